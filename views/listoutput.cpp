/*
 * Joins headings and items line by line; an empty list still shows its heading, and the empty
 * strings make the separating blank lines.
 */
#include "views/listoutput.h"

namespace kalender {

QString FormatReminderListText(const QString& appointmentHeading, const ReminderLists& lists) {
    QStringList lines;
    lines << appointmentHeading << lists.appointments;
    lines << QString() << QStringLiteral("Geburtstage") << lists.birthdays;
    lines << QString() << QStringLiteral("Feiertage, besondere Tage") << lists.specialDays;
    return lines.join(u'\n') + u'\n';
}

} // namespace kalender
