#include "model/fieldtext.h"

#include "tests/support/printers.h"

#include <gtest/gtest.h>

#include <utility>

using namespace kalender;

namespace {

// Texts on both sides of the inline capacity: ten units stay in a date's field, eleven need a
// QString.
const QString Short = QStringLiteral("24.12.xx");
const QString Full = QStringLiteral("24.12.2027");
const QString Long = QStringLiteral("24.12.20270");
const QString Umlauts = QStringLiteral("Weihnachtsmärkte und Glühwein");

} // namespace

TEST(FieldText, HoldsTextsOfEveryLength) {
    for (const QString& text : {QString(), Short, Full, Long, Umlauts}) {
        const FieldText field(text);
        EXPECT_EQ(field.size(), text.size()) << text.toStdString();
        EXPECT_EQ(field.toString(), text);
        EXPECT_EQ(field, text);
        EXPECT_EQ(field.isEmpty(), text.isEmpty());
        EXPECT_EQ(FieldText(QStringView(text)), text);
    }
    EXPECT_EQ(FieldText(Long)[10], u'0');
    EXPECT_NE(FieldText(Full), FieldText(Long));
}

TEST(FieldText, CopiesAndMovesKeepTheTextAndLeaveTheOriginal) {
    for (const QString& text : {Short, Full, Long}) {
        FieldText original(text);
        FieldText copy = original;
        EXPECT_EQ(copy, text);
        EXPECT_EQ(original, text);
        FieldText moved = std::move(copy);
        EXPECT_EQ(moved, text);
        // Assigning over a long text and a short one alike.
        FieldText target(Long);
        target = original;
        EXPECT_EQ(target, text);
        target = FieldText(Short);
        EXPECT_EQ(target, Short);
        target = std::move(moved);
        EXPECT_EQ(target, text);
        target = target; // NOLINT: self-assignment keeps the text
        EXPECT_EQ(target, text);
    }
}

TEST(FieldText, AShortFieldHoldsLongerTextsToo) {
    for (const QString& text : {QString(), QStringLiteral("18:00"), QStringLiteral("18:00 Uhr")}) {
        ShortFieldText field(text);
        const ShortFieldText copy = field;
        ShortFieldText moved = std::move(field);
        EXPECT_EQ(copy, text);
        EXPECT_EQ(moved, text);
    }
}

TEST(FieldText, JoinedFitsInlineOrFallsBackToAString) {
    EXPECT_EQ(FieldText::joined({u"24.12.", u"2027"}), QStringLiteral("24.12.2027"));
    EXPECT_EQ(FieldText::joined({u"24.12.", u"1234"}), QStringLiteral("24.12.1234"));
    EXPECT_EQ(FieldText::joined({u"24.12.", u"12345"}), QStringLiteral("24.12.12345"));
    EXPECT_EQ(FieldText::joined({}), QString());
}

TEST(FieldText, WrittenInPlace) {
    FieldText field(Long);
    QChar* out = field.writeInline(FieldText::Capacity);
    for (int i = 0; i < 5; ++i)
        out[i] = QChar(u'a' + i);
    field.writeInline(5);
    EXPECT_EQ(field, QStringLiteral("abcde"));
}

TEST(FieldText, AppendsToAStringBeingBuilt) {
    const FieldText date(QStringLiteral("24.12.2027"));
    EXPECT_EQ(QStringLiteral("Fr,") + date + QStringLiteral(",Heiligabend"),
              QStringLiteral("Fr,24.12.2027,Heiligabend"));
    const QString prefix = QStringLiteral("Fr,");
    EXPECT_EQ(prefix + FieldText(Long), QStringLiteral("Fr,") + Long);
}
