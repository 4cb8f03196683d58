#pragma once

#include "model/datetables.h"

#include <QStringList>

namespace kalender {

// The full contents of a table as the reminder window lists them, in table order. Rows whose
// text is blank, or whose date (for special days: or offset) cannot be read, are left out.
QStringList FullAppointmentList(const DateTables& tables);
QStringList FullBirthdayList(const DateTables& tables, int currentYear);
QStringList FullSpecialDayList(const DateTables& tables);

} // namespace kalender
