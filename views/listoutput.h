#pragma once

#include "views/reminders.h"

namespace kalender {

// The three reminder lists under their headings, one line each, as --list prints them.
QString FormatReminderListText(const QString& appointmentHeading, const ReminderLists& lists);

} // namespace kalender
