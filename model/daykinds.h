#pragma once

#include "model/entries.h"
#include "model/rgb.h"

#include <QString>
#include <QStringView>

#include <array>

namespace kalender {

// A special day's kind as the files write it (its letter), as the lists and the export name it,
// and as the sheet colours its day: the hue the kind stands for and the shade its day number is
// drawn in, of the same hue and dark enough to be read on every ground of a day number.
struct SpecialDayKindFacts {
    SpecialDayKind kind;
    char16_t letter;
    const char16_t* name;
    Rgb hue;
    Rgb shade;
};

// The one table of the kinds, in the order the help text gives their letters.
inline constexpr std::array<SpecialDayKindFacts, 5> SpecialDayKinds{{
    {SpecialDayKind::Holiday, u'F', u"Feiertag", {192, 0, 0}, {192, 0, 0}},
    {SpecialDayKind::Memorial, u'D', u"Gedenktag", {0, 128, 0}, {0, 128, 0}},
    {SpecialDayKind::Action, u'A', u"Aktionstag", {255, 255, 0}, {118, 118, 0}},
    {SpecialDayKind::Custom, u'B', u"Brauchtum", {255, 128, 0}, {176, 88, 0}},
    {SpecialDayKind::Private, u'P', u"Privat", {0, 255, 255}, {0, 122, 122}},
}};

// The facts of a kind; none for SpecialDayKind::None.
const SpecialDayKindFacts* FactsOf(SpecialDayKind kind);

// The kind a kind field names: exactly one of the upper-case letters, else None.
SpecialDayKind KindOfLetter(QStringView field);

// "Feiertag" and the like; empty for None.
QString SpecialDayKindName(SpecialDayKind kind);

// The letters joined, "F, D, A, B" with `last` before the last one ("oder P", ", P").
QString KindLetterList(QStringView beforeLast);

} // namespace kalender
