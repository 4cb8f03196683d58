/*
 * Maps weekday and month numbers and the kinds of special days to fixed German words, without
 * asking QLocale. The weekday and month functions check their argument and then index a constant
 * table. The kinds are matched case by case, once from the enum and once from the field's letter,
 * so a change to a word has to be made in both overloads.
 */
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

QString SpecialDayKindName(SpecialDayKind kind) {
    switch (kind) {
    case SpecialDayKind::Holiday:
        return QStringLiteral("Feiertag");
    case SpecialDayKind::Memorial:
        return QStringLiteral("Gedenktag");
    case SpecialDayKind::Action:
        return QStringLiteral("Aktionstag");
    case SpecialDayKind::Custom:
        return QStringLiteral("Brauchtum");
    case SpecialDayKind::Private:
        return QStringLiteral("Privat");
    // Listed instead of a default label, so that a compiler can warn about a kind added later.
    case SpecialDayKind::None:
        break;
    }
    return QString();
}

// The comparison is case-sensitive: " F " gives "Feiertag", "f" an empty string.
QString SpecialDayKindName(QStringView kind) {
    const QStringView letter = kind.trimmed();
    if (letter == u"F")
        return QStringLiteral("Feiertag");
    if (letter == u"D")
        return QStringLiteral("Gedenktag");
    if (letter == u"A")
        return QStringLiteral("Aktionstag");
    if (letter == u"B")
        return QStringLiteral("Brauchtum");
    if (letter == u"P")
        return QStringLiteral("Privat");
    return QString();
}

} // namespace kalender
