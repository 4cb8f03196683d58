#include "files/textfile.h"

#include "support/fifo.h"
#include "support/testdata.h"

#include <QDir>
#include <QFile>
#include <QStringDecoder>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

using namespace kalender;
using kalender::fixtures::MakeFifo;
using kalender::fixtures::WithoutBlockingOn;

TEST(DecodeBaseFileText, Windows1252ByDefault) {
    EXPECT_EQ(DecodeBaseFileText(QByteArray("M\xfcller \x80")), QStringLiteral("Müller €"));
}

TEST(DecodeBaseFileText, Utf8WhenValidAndNonAscii) {
    EXPECT_EQ(DecodeBaseFileText(QByteArray("M\xc3\xbcller")), QStringLiteral("Müller"));
    // A byte-order mark is dropped.
    EXPECT_EQ(DecodeBaseFileText(QByteArray("\xef\xbb\xbfShowBoth")), QStringLiteral("ShowBoth"));
}

TEST(DecodeBaseFileText, InvalidUtf8FallsBackToWindows1252) {
    EXPECT_EQ(DecodeBaseFileText(QByteArray("\xc3\xbc \xfc")), QStringLiteral("Ã¼ ü"));
}

TEST(SplitTextLines, AllThreeLineEndsAndNoExtraLastLine) {
    EXPECT_EQ(SplitTextLines(QStringLiteral("a\r\nb\rc\nd")), (QStringList{"a", "b", "c", "d"}));
    EXPECT_EQ(SplitTextLines(QStringLiteral("a\r\n")), (QStringList{"a"}));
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

namespace {

QStringList AllLines(TextLineReader& reader) {
    QStringList lines;
    QString line;
    while (reader.next(line))
        lines << line;
    return lines;
}

} // namespace

TEST(TextLineReader, ReadsNulBytesAsCharacters) {
    fixtures::DataDirectory dir;
    dir.writeBytes(QStringLiteral("A.TXT"), QByteArray("x\0y", 3));
    TextLineReader reader(dir.path() + QStringLiteral("/A.TXT"), 10);
    EXPECT_EQ(AllLines(reader), QStringList{QString::fromLatin1("x\0y", 3)});
}

struct SplitCase {
    const char* name;
    QByteArray bytes;
};

class TextLineReaderTest : public ::testing::TestWithParam<SplitCase> {};

// The whole file with each line cut to its first 64 KiB, less a UTF-8 sequence the cut would
// split: the rule a reader that bounds its lines must follow.
static QByteArray CutLongLines(const QByteArray& bytes) {
    constexpr qsizetype limit = 64 * 1024;
    QByteArray cut;
    qsizetype start = 0;
    while (start < bytes.size()) {
        qsizetype end = start;
        while (end < bytes.size() && bytes[end] != '\r' && bytes[end] != '\n')
            ++end;
        qsizetype keep = std::min(end - start, limit);
        if (keep < end - start) {
            qsizetype lead = start + keep;
            while (lead > start + keep - 3 &&
                   (static_cast<unsigned char>(bytes[lead]) & 0xC0) == 0x80)
                --lead;
            const auto byte = static_cast<unsigned char>(bytes[lead]);
            if (byte >= 0xC2 && byte <= 0xF4)
                keep = lead - start;
        }
        cut += bytes.mid(start, keep);
        qsizetype next = end;
        if (next < bytes.size())
            next +=
                bytes[next] == '\r' && next + 1 < bytes.size() && bytes[next + 1] == '\n' ? 2 : 1;
        cut += bytes.mid(end, next - end);
        start = next;
    }
    return cut;
}

// Whole files in memory are the reference; the reader must split and decode them alike.
TEST_P(TextLineReaderTest, GivesTheLinesOfTheWholeFileRule) {
    const QByteArray& bytes = GetParam().bytes;
    const QStringList expected = SplitTextLines(DecodeBaseFileText(CutLongLines(bytes)));
    fixtures::DataDirectory dir;
    dir.writeBytes(QStringLiteral("F.TXT"), bytes);
    TextLineReader reader(dir.path() + QStringLiteral("/F.TXT"), 1 << 30);
    ASSERT_TRUE(reader.opened());
    const QStringList fromFile = AllLines(reader);
    EXPECT_TRUE(fromFile == expected) << "from the file";
    TextLineReader fromBytes(bytes, 1 << 30);
    EXPECT_TRUE(AllLines(fromBytes) == expected) << "from memory";
}

INSTANTIATE_TEST_SUITE_P(
    Files, TextLineReaderTest,
    ::testing::Values(
        SplitCase{"empty", QByteArray()}, SplitCase{"line_ends", "a\r\nb\rc\nd"},
        SplitCase{"trailing_crlf", "a\r\n\r\n"}, SplitCase{"only_crs", "\r\r\r"},
        SplitCase{"utf8_with_bom", "\xef\xbb\xbf"
                                   "Gl\xc3\xbchwein\r\nM\xc3\xbcller\r\n"},
        // Found by fuzzing: a mark at the start of a later line is a character of that line.
        SplitCase{"bom_on_second_line", "ShowBoth\r\n\xef\xbb\xbf"
                                        "1\r\nGl\xc3\xbchwein"},
        SplitCase{"only_a_bom", "\xef\xbb\xbf"}, SplitCase{"bom_and_line_end", "\xef\xbb\xbf\r\n"},
        SplitCase{"bom_in_windows1252", "\xef\xbb\xbf"
                                        "M\xfcller"},
        SplitCase{"windows1252", "M\xfcller \x80\r\nGl\xc3\xbchwein\r\n"},
        SplitCase{"utf8_cut_off", "M\xc3\xbcller \xc3"},
        // A CR as the last byte of the first chunk and its LF as the first of the next.
        SplitCase{"crlf_across_chunks", QByteArray(64 * 1024 - 1, 'a') + "\r\nb"},
        SplitCase{"cr_at_end_of_chunk", QByteArray(64 * 1024 - 1, 'a') + "\rb"},
        SplitCase{"line_over_chunks",
                  QByteArray(200 * 1024, 'x') + "\r\n" + QByteArray(70 * 1024, 'y')},
        // The encoding is chosen where the first non-ASCII line comes, reading ahead from there:
        // within the chunk, past it, and back over a chunk already dropped.
        SplitCase{"ascii_then_utf8", "a\r\nb\r\nGl\xc3\xbchwein\r\nc"},
        SplitCase{"ascii_then_utf8_then_windows1252", "a\r\nGl\xc3\xbchwein\r\nb\r\nM\xfcller\r\n"},
        SplitCase{"utf8_after_a_chunk_of_ascii",
                  QByteArray(70 * 1024, 'a') + "\r\nGl\xc3\xbchwein\r\n"},
        SplitCase{"windows1252_two_chunks_after_utf8",
                  "a\nGl\xc3\xbchwein\n" + QByteArray(150 * 1024, 'b') + "\nM\xfcller\n"},
        // Lines past 64 KiB keep their first 64 KiB; the encoding is still chosen, reading
        // back over a line whose tail was dropped.
        SplitCase{"line_of_exactly_64_kib", QByteArray(64 * 1024, 'a') + "\nb"},
        SplitCase{"line_one_byte_too_long", QByteArray(64 * 1024 + 1, 'a') + "\r\nb"},
        SplitCase{"long_line_then_utf8", QByteArray(1000 * 1000, 'a') + "\r\nGl\xc3\xbchwein\r\n"},
        SplitCase{"long_utf8_line_first", "Gl\xc3\xbchwein" + QByteArray(300 * 1024, 'a') + "\nb"},
        SplitCase{"long_windows1252_line_after_utf8",
                  "Gl\xc3\xbchwein\n" + QByteArray(200 * 1024, 'a') + "\xfc\nb\n"},
        SplitCase{"cut_would_split_a_utf8_sequence",
                  QByteArray(64 * 1024 - 1, 'a') + "\xe2\x82\xac\xc3\xbc\nb"},
        SplitCase{"two_long_lines_without_end",
                  QByteArray(70000, 'a') + "\r" + QByteArray(1000 * 1000, 'b')}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TextLineReader, KeepsTheLineBytesWhileTheEncodingIsChosenAhead) {
    // The encoding is first asked after line 1; choosing it reads on through a line of 1 MB,
    // one with a line end and a third line behind, and one that ends the file (found by
    // fuzzing: from memory that line was lost).
    QByteArray first = QByteArray(70000, 'a');
    for (qsizetype i = 0; i < first.size(); i += 7)
        first[i] = static_cast<char>('b' + i % 20);
    const QByteArray files[] = {
        first + "\r\n" + QByteArray(1000 * 1000, 'c') + "\r\nd\r\n",
        first + "\r\n" + QByteArray(1000 * 1000, 'c') + "\xf2\xf5\x01" + QByteArray(6, '\0'),
    };
    for (const QByteArray& bytes : files) {
        fixtures::DataDirectory dir;
        dir.writeBytes(QStringLiteral("CALENDAR.TXT"), bytes);
        TextLineReader fromFile(dir.path() + QStringLiteral("/CALENDAR.TXT"), 2049);
        TextLineReader fromMemory(bytes, 2049);
        const bool thirdLine = bytes.endsWith("d\r\n");
        for (TextLineReader* reader : {&fromFile, &fromMemory}) {
            SCOPED_TRACE(reader == &fromFile ? "from the file" : "from memory");
            QString line;
            ASSERT_TRUE(reader->next(line));
            EXPECT_FALSE(reader->isUtf8());
            EXPECT_TRUE(reader->lineBytes() == first.left(64 * 1024));
            EXPECT_TRUE(reader->lineCut());
            ASSERT_TRUE(reader->next(line));
            EXPECT_EQ(line, QString(64 * 1024, u'c'));
            EXPECT_TRUE(reader->lineCut());
            if (thirdLine) {
                ASSERT_TRUE(reader->next(line));
                EXPECT_EQ(line, QStringLiteral("d"));
                EXPECT_FALSE(reader->lineCut());
            }
            EXPECT_FALSE(reader->next(line));
        }
    }
}

TEST(TextLineReader, ChoosesTheEncodingFromTheLinesItDecidesOn) {
    // Two UTF-8 lines, then a Windows-1252 line: deciding on two lines gives UTF-8 for them.
    const QByteArray bytes = "Gl\xc3\xbchwein\r\nM\xc3\xbcller\r\nM\xfcller\r\n";
    TextLineReader two(bytes, 2);
    EXPECT_TRUE(two.isUtf8());
    QString line;
    ASSERT_TRUE(two.next(line));
    EXPECT_EQ(line, QStringLiteral("Glühwein"));
    ASSERT_TRUE(two.next(line));
    EXPECT_EQ(line, QStringLiteral("Müller"));
    TextLineReader three(bytes, 3);
    EXPECT_FALSE(three.isUtf8());
    ASSERT_TRUE(three.next(line));
    EXPECT_EQ(line, QStringLiteral("GlÃ¼hwein"));
    EXPECT_EQ(three.lineBytes(), QByteArray("Gl\xc3\xbchwein"));
}

TEST(TextLineReader, AsksForTheEncodingAtAnyTimeAndReadsAnAsciiFileOnce) {
    const QByteArray mixed = "a\r\nGl\xc3\xbchwein\r\nM\xfcller\r\n";
    TextLineReader asked(mixed, 10);
    EXPECT_FALSE(asked.isUtf8()); // before any line is taken
    EXPECT_EQ(asked.firstNonUtf8Line(), 3);
    TextLineReader taken(mixed, 10);
    QString line;
    ASSERT_TRUE(taken.next(line));
    EXPECT_EQ(line, QStringLiteral("a"));
    ASSERT_TRUE(taken.next(line));
    EXPECT_EQ(line, QStringLiteral("GlÃ¼hwein"));
    EXPECT_EQ(taken.firstNonUtf8Line(), 3);

    fixtures::DataDirectory dir;
    const QString path = dir.path() + QStringLiteral("/CALENDAR.TXT");
    const QByteArray ascii = QByteArray("24.12.xx;20.12.xx;18:00;Bescherung\r\n").repeated(3000);
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(ascii);
    }
    TextLineReader reader(path, 2049);
    qint64 lines = 0;
    while (reader.next(line))
        ++lines;
    EXPECT_EQ(lines, 3000);
    EXPECT_EQ(reader.bytesRead(), ascii.size());
    EXPECT_FALSE(reader.isUtf8());
}

TEST(TextLineReader, StopsReadingWhereTheReaderStops) {
    // 60 MiB of empty lines: taking 513 of them reads a chunk or two, not the file.
    fixtures::DataDirectory dir;
    const QString path = dir.path() + QStringLiteral("/XTRADATE.TXT");
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        const QByteArray block(1024 * 1024, '\n');
        for (int i = 0; i < 60; ++i)
            file.write(block);
    }
    TextLineReader reader(path, 513);
    QString line;
    int taken = 0;
    while (taken < 513 && reader.next(line))
        ++taken;
    EXPECT_EQ(taken, 513);
    EXPECT_LE(reader.bytesRead(), 2 * 64 * 1024);
    // Counting the rest keeps nothing.
    EXPECT_EQ(reader.skipRest(), 60 * 1024 * 1024 - 513);
    EXPECT_FALSE(reader.next(line));
}

TEST(TextLineReader, ReadsOnlyRegularFiles) {
    fixtures::DataDirectory dir;
    const QString fifo = MakeFifo(dir, QStringLiteral("CALENDAR.TXT"));
    WithoutBlockingOn(fifo, [&] {
        TextLineReader reader(fifo, 10);
        EXPECT_EQ(reader.status(), FileOpenStatus::NotRegularFile);
        QString line;
        EXPECT_FALSE(reader.next(line));
    });
    // A link to an endless device, a directory, a dangling link, nothing at all.
    const QString device = dir.path() + QStringLiteral("/ZERO.TXT");
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), device));
    EXPECT_EQ(TextLineReader(device, 10).status(), FileOpenStatus::NotRegularFile);
    EXPECT_EQ(TextLineReader(dir.path(), 10).status(), FileOpenStatus::NotRegularFile);
    const QString dangling = dir.path() + QStringLiteral("/GONE.TXT");
    ASSERT_TRUE(QFile::link(dir.path() + QStringLiteral("/nowhere"), dangling));
    EXPECT_EQ(TextLineReader(dangling, 10).status(), FileOpenStatus::Missing);
    EXPECT_EQ(TextLineReader(dir.path() + QStringLiteral("/NONE.TXT"), 10).status(),
              FileOpenStatus::Missing);
}

TEST(TextLineReader, ASocketIsNotRead) {
    fixtures::DataDirectory dir;
    const QByteArray path = QFile::encodeName(dir.path() + QStringLiteral("/BIRTHDAY.TXT"));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    ASSERT_LT(static_cast<std::size_t>(path.size()), sizeof(address.sun_path));
    std::memcpy(address.sun_path, path.constData(), static_cast<std::size_t>(path.size()));
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
    EXPECT_EQ(TextLineReader(QFile::decodeName(path), 10).status(), FileOpenStatus::NotRegularFile);
    ::close(fd);
}

TEST(ContainsUtf8Sequence, FindsValidMultiByteSequencesOnly) {
    EXPECT_TRUE(ContainsUtf8Sequence("Gl\xc3\xbchwein"));
    EXPECT_TRUE(ContainsUtf8Sequence("\xe2\x82\xac"));         // €
    EXPECT_TRUE(ContainsUtf8Sequence("x \xf0\x9f\x8e\x84 y")); // a four-byte sequence
    EXPECT_FALSE(ContainsUtf8Sequence("M\xfcller \xe4 \xc4rger"));
    EXPECT_FALSE(ContainsUtf8Sequence("\xc0\xaf"));     // overlong
    EXPECT_FALSE(ContainsUtf8Sequence("\xed\xa0\x80")); // a surrogate
    EXPECT_FALSE(ContainsUtf8Sequence("\xc3"));         // cut off
    EXPECT_FALSE(ContainsUtf8Sequence("plain ASCII"));
}
