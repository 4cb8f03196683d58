#pragma once

#include "views/monthgrid.h"

namespace kalender {

// The month as --month prints it: the name and year, the weekday header, six rows of week
// number and days, then each month list that is not empty under its heading.
QString FormatMonthText(const MonthGrid& grid);

} // namespace kalender
