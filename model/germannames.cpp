#include "model/germannames.h"

#include <array>

namespace kalender {

namespace {

// Indexed by QDate::dayOfWeek(): 1 = Monday ... 7 = Sunday.
constexpr std::array<const char16_t*, 8> LongNames = {
    u"", u"Montag", u"Dienstag", u"Mittwoch", u"Donnerstag", u"Freitag", u"Samstag", u"Sonntag"};
// Indexed like LongNames, with slot 0 as a filler so that dayOfWeek() needs no subtraction.
constexpr std::array<const char16_t*, 8> ShortNames = {u"",   u"Mo", u"Di", u"Mi",
                                                       u"Do", u"Fr", u"Sa", u"So"};
constexpr std::array<const char16_t*, 13> MonthNames = {
    u"",     u"Januar", u"Februar",   u"März",    u"April",    u"Mai",     u"Juni",
    u"Juli", u"August", u"September", u"Oktober", u"November", u"Dezember"};

} // namespace

QString GermanWeekdayLong(QDate date) {
    return date.isValid()
               ? QString::fromUtf16(LongNames[static_cast<std::size_t>(date.dayOfWeek())])
               : QString();
}

QString GermanWeekdayShort(QDate date) {
    return date.isValid()
               ? QString::fromUtf16(ShortNames[static_cast<std::size_t>(date.dayOfWeek())])
               : QString();
}

QString GermanMonthName(int month) {
    // The table's operator[] checks no bounds: 13 would read past the end, and -1 would become a
    // huge index in the cast.
    if (month < 1 || month > 12)
        return QString();
    return QString::fromUtf16(MonthNames[static_cast<std::size_t>(month)]);
}

} // namespace kalender
