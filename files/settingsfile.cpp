#include "files/settingsfile.h"

#include "files/datalocation.h"
#include "files/textfile.h"
#include "model/numbertext.h"

namespace kalender {

namespace {

std::uint8_t DisplayModeFromLine(const QString& line) {
    if (line.startsWith(u'[') || line.startsWith(u';'))
        return ShowBoth;
    // Exact comparison: other letter case or a trailing blank selects the calendar alone.
    if (line == u"ShowBoth")
        return ShowBoth;
    if (line == u"ShowMessage")
        return ShowMessage;
    return ShowCalendar;
}

// Only the first three lines are read, and the encoding is chosen from them alone.
constexpr qsizetype SettingLines = 3;

void ReadSettingsFrom(TextLineReader& file, Settings& settings) {
    settings.DisplayMode = ShowBoth;
    settings.place = DefaultPlace();
    settings.placeLineUnreadable = false;
    if (!file.opened()) {
        // Both lines count as empty.
        settings.DisplayMode = ShowCalendar;
        settings.RepeatYears = 0.0;
        return;
    }
    QString first;
    QString second;
    QString third;
    if (file.next(first) && file.next(second))
        file.next(third);
    settings.DisplayMode = DisplayModeFromLine(first);
    settings.RepeatYears = LeadingNumber(second);
    // Files of two lines, or with an empty third one, keep the default place.
    if (third.trimmed().isEmpty())
        return;
    if (const std::optional<Place> place = ParsePlace(third))
        settings.place = *place;
    else
        settings.placeLineUnreadable = true;
}

} // namespace

void ReadSettingsFromBytes(const QByteArray& bytes, bool opened, Settings& settings) {
    TextLineReader file(opened ? bytes : QByteArray(), SettingLines);
    if (opened) {
        ReadSettingsFrom(file, settings);
        return;
    }
    TextLineReader missing{QString(), SettingLines};
    ReadSettingsFrom(missing, settings);
}

void ReadSettings(const DataLocation& files, Settings& settings) {
    TextLineReader file(files.path(QStringLiteral("SETTING.TXT")), SettingLines);
    ReadSettingsFrom(file, settings);
}

} // namespace kalender
