/*
 * Pins down how the raw bytes of a base file become text and lines: reading the file, decoding it,
 * splitting it and taking fields by position. The decoder chooses one encoding for the whole
 * input, UTF-8 when all of it is valid and Windows-1252 otherwise, so a single bad byte changes
 * how the others are read.
 */
#include "basefiles/textfile.h"

#include "support/testdata.h"

#include <QStringDecoder>

#include <gtest/gtest.h>

using namespace kalender;

TEST(DecodeBaseFileText, Windows1252ByDefault) {
    EXPECT_EQ(DecodeBaseFileText(QByteArray("M\xfcller \x80")), QStringLiteral("Müller €"));
}

TEST(DecodeBaseFileText, Utf8WhenValidAndNonAscii) {
    EXPECT_EQ(DecodeBaseFileText(QByteArray("M\xc3\xbcller")), QStringLiteral("Müller"));
    // A byte-order mark is dropped.
    EXPECT_EQ(DecodeBaseFileText(QByteArray("\xef\xbb\xbfShowBoth")), QStringLiteral("ShowBoth"));
}

TEST(DecodeBaseFileText, InvalidUtf8FallsBackToWindows1252) {
    // The first two bytes alone would be "ü" in UTF-8, but the lone fc is not valid there, so they
    // too are read as Windows-1252 and give "Ã¼".
    EXPECT_EQ(DecodeBaseFileText(QByteArray("\xc3\xbc \xfc")), QStringLiteral("Ã¼ ü"));
}

TEST(SplitTextLines, AllThreeLineEndsAndNoExtraLastLine) {
    EXPECT_EQ(SplitTextLines(QStringLiteral("a\r\nb\rc\nd")), (QStringList{"a", "b", "c", "d"}));
    EXPECT_EQ(SplitTextLines(QStringLiteral("a\r\n")), (QStringList{"a"}));
    // A line end closes a line and starts none: two of them give two lines, the second empty, and
    // no third.
    EXPECT_EQ(SplitTextLines(QStringLiteral("a\r\n\r\n")), (QStringList{"a", ""}));
    EXPECT_EQ(SplitTextLines(QStringLiteral("\r\r\r")), (QStringList{"", "", ""}));
    EXPECT_TRUE(SplitTextLines(QString()).isEmpty());
}

TEST(Mid, CountsFromOneAndYieldsNothingPastTheEnd) {
    EXPECT_EQ(Mid(QStringLiteral("abcdef"), 2, 3), QStringLiteral("bcd"));
    EXPECT_EQ(Mid(QStringLiteral("abc"), 3), QStringLiteral("c"));
    EXPECT_EQ(Mid(QStringLiteral("abc"), 4), QString());
    EXPECT_EQ(Mid(QStringLiteral("abc"), 0), QString());
}

TEST(ReadFileBytes, MissingFileAndDirectoryAreNotOpened) {
    fixtures::DataDirectory dir;
    EXPECT_FALSE(ReadFileBytes(dir.path() + QStringLiteral("/NONE.TXT")).opened);
    EXPECT_FALSE(ReadFileBytes(dir.path()).opened);
    // The explicit size keeps the zero byte in the middle, where a plain C string would end.
    dir.writeBytes(QStringLiteral("A.TXT"), QByteArray("x\0y", 3));
    const FileBytes file = ReadFileBytes(dir.path() + QStringLiteral("/A.TXT"));
    EXPECT_TRUE(file.opened);
    EXPECT_EQ(file.bytes.size(), 3);
}

TEST(DecodeBaseFileText, Windows1252AgreesWithTheSystemConverterForEveryByte) {
    QStringDecoder system("windows-1252");
    ASSERT_TRUE(system.isValid());
    for (int byte = 0x80; byte <= 0xFF; ++byte) {
        // A lone byte of 0x80..0xFF is never valid UTF-8, so the Windows-1252 path decodes it.
        const QByteArray bytes(1, static_cast<char>(byte));
        const QString expected = system.decode(bytes);
        if (expected == QString(QChar::ReplacementCharacter))
            continue; // unassigned in Windows-1252; we keep the C1 control
        EXPECT_EQ(DecodeBaseFileText(bytes), expected) << "byte " << byte;
    }
}

TEST(DecodeBaseFileText, Utf8SequenceCutOffAtTheEndIsNotUtf8) {
    EXPECT_EQ(DecodeBaseFileText(QByteArray("M\xc3\xbcller \xc3")), QStringLiteral("MÃ¼ller Ã"));
}
