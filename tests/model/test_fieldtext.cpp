#include "model/fieldtext.h"

#include "tests/support/printers.h"

#include <gtest/gtest.h>

#include <cstdint>

#include <utility>

#if defined(__SANITIZE_ADDRESS__) || (defined(__has_feature) && __has_feature(address_sanitizer))
#include <sanitizer/lsan_interface.h>
#define KALENDER_LEAK_CHECKER 1
#endif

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

// A long text is reachable only through the address kept in the field: the leak checker must
// see it there, wherever the field lies in an entry, so that it reports no leak for texts still
// in use (and a real leak still shows).
TEST(FieldText, ALongTextIsSeenAsReachable) {
    struct Entry {
        char kind;
        FieldText date;
        ShortFieldText time;
        char mark;
        FieldText remindFrom;
    };
    for (const qsizetype length : {11, 12, 28, 200}) {
        auto* entries = new Entry[3];
        for (int i = 0; i < 3; ++i) {
            entries[i].remindFrom = QString(length, QChar(static_cast<char16_t>(u'0' + i)));
            entries[i].time = QString(length, u'a');
            EXPECT_EQ(reinterpret_cast<std::uintptr_t>(&entries[i].remindFrom) % alignof(void*),
                      0u);
            EXPECT_EQ(reinterpret_cast<std::uintptr_t>(&entries[i].time) % alignof(void*), 0u);
        }
#ifdef KALENDER_LEAK_CHECKER
        EXPECT_EQ(__lsan_do_recoverable_leak_check(), 0) << "remind-from of " << length;
#endif
        EXPECT_EQ(entries[2].remindFrom.view(), QString(length, u'2'));
        delete[] entries;
    }
}
