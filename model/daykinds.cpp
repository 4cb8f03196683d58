#include "model/daykinds.h"

namespace kalender {

const SpecialDayKindFacts* FactsOf(SpecialDayKind kind) {
    for (const SpecialDayKindFacts& facts : SpecialDayKinds)
        if (facts.kind == kind)
            return &facts;
    return nullptr;
}

SpecialDayKind KindOfLetter(QStringView field) {
    if (field.size() != 1)
        return SpecialDayKind::None;
    for (const SpecialDayKindFacts& facts : SpecialDayKinds)
        if (facts.letter == field[0].unicode())
            return facts.kind;
    return SpecialDayKind::None;
}

QString SpecialDayKindName(SpecialDayKind kind) {
    const SpecialDayKindFacts* facts = FactsOf(kind);
    return facts ? QString::fromUtf16(facts->name) : QString();
}

QString KindLetterList(QStringView beforeLast) {
    QString list;
    for (std::size_t i = 0; i < SpecialDayKinds.size(); ++i) {
        if (i + 1 == SpecialDayKinds.size())
            list += beforeLast;
        else if (i > 0)
            list += QStringLiteral(", ");
        list += QChar(SpecialDayKinds[i].letter);
    }
    return list;
}

} // namespace kalender
