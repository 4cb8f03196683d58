// Input parts: SETTING.TXT, CALENDAR.TXT, BIRTHDAY.TXT, XTRADATE.TXT, then a control part whose
// bytes give the day to check on. In the four files the bytes 0x1F 0x1F followed by a count byte
// n stand for the byte before them repeated n × 512 times, so that a short input makes lines of up
// to 127.5 KiB: lines on both sides of the reader's 64 KiB limit and across its 64 KiB chunks, and
// reading ahead to choose the encoding through them. Larger lines would take the same paths at a
// fraction of the runs; the mark is two bytes so that a stray 0x1F of a mutation makes no long
// line, which would slow every run down to the speed of the long-line cases.
// Runs the whole --check on the files written to a directory, and the line reader on each file
// both from the disk and from memory, asking for the encoding after every line.

#include "check/basefilecheck.h"
#include "files/programstate.h"
#include "files/textfile.h"
#include "fuzzsupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <memory>

namespace {

constexpr char RepeatMark = '\x1f';
constexpr qsizetype RepeatUnit = 512;
// Of all four files together: room for two lines just past the reader's 64 KiB line limit, each
// across one of its 64 KiB chunks, or one of up to 127.5 KiB; more would take the same paths (a
// seed holds one case of long lines each).
constexpr qsizetype MaximumExpandedBytes = 136 * 1024;

// Expands the marks of a part while `budget` lasts, taking what it adds from it.
QByteArray Expanded(const QByteArray& part, qsizetype& budget) {
    QByteArray bytes;
    for (qsizetype i = 0; i < part.size(); ++i) {
        if (part[i] == RepeatMark && i + 2 < part.size() && part[i + 1] == RepeatMark &&
            !bytes.isEmpty()) {
            i += 2;
            const auto count = static_cast<unsigned char>(part[i]);
            const qsizetype added = std::clamp<qsizetype>(count * RepeatUnit, 0, budget);
            budget -= added;
            bytes.append(added, bytes.back());
            continue;
        }
        bytes += part[i];
    }
    return bytes;
}

// In memory where the system has a tmpfs: creating and writing four files a run on a disk's file
// system cost more than the check of a small input.
const QTemporaryDir& DataDirectory() {
    static QTemporaryDir dir(QFileInfo(QStringLiteral("/dev/shm")).isWritable()
                                 ? QStringLiteral("/dev/shm/kalender-fuzz-check-XXXXXX")
                                 : QDir::tempPath() +
                                       QStringLiteral("/kalender-fuzz-check-XXXXXX"));
    return dir;
}

QString PathOf(const char* name) {
    return QDir(DataDirectory().path()).filePath(QString::fromLatin1(name));
}

void WriteFile(const char* name, const QByteArray& bytes) {
    // A new file each run: truncating the old one makes ext4 flush it to the disk on close.
    QFile::remove(PathOf(name));
    QFile file(PathOf(name));
    if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        file.write(bytes);
}

// The reader gives the same lines and bytes from the disk as from memory, whenever the encoding
// is asked for, and never a line past its limit.
void CheckReader(const char* name, const QByteArray& bytes, qsizetype decidingLines) {
    using kalender::TextLineReader;
    TextLineReader fromFile(PathOf(name), decidingLines);
    TextLineReader fromMemory(bytes, decidingLines);
    QString fileLine;
    QString memoryLine;
    for (;;) {
        const bool more = fromFile.next(fileLine);
        if (more != fromMemory.next(memoryLine))
            __builtin_trap();
        if (!more)
            break;
        if (fromFile.isUtf8() != fromMemory.isUtf8() ||
            fromFile.firstNonUtf8Line() != fromMemory.firstNonUtf8Line())
            __builtin_trap();
        const QByteArray lineBytes = fromFile.lineBytes();
        if (fileLine != memoryLine || lineBytes != fromMemory.lineBytes() ||
            fromFile.lineCut() != fromMemory.lineCut() ||
            lineBytes.size() > TextLineReader::MaximumLineBytes ||
            fromFile.decode(lineBytes) != fileLine)
            __builtin_trap();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace kalender;
    const QList<QByteArray> parts = fuzzing::SplitParts(data, size, 5);
    const char* const names[] = {"SETTING.TXT", "CALENDAR.TXT", "BIRTHDAY.TXT", "XTRADATE.TXT"};
    const qsizetype decidingLines[] = {3, AppointmentCapacity + 1, BirthdayCapacity + 1,
                                       SpecialDayCapacity + 1};
    QList<QByteArray> files;
    qsizetype budget = MaximumExpandedBytes;
    for (int i = 0; i < 4; ++i) {
        files.append(Expanded(parts[i], budget));
        WriteFile(names[i], files.back());
    }
    FuzzedDataProvider control(reinterpret_cast<const std::uint8_t*>(parts[4].constData()),
                               static_cast<std::size_t>(parts[4].size()));
    const QDate today = QDate(1, 1, 1).addDays(
        control.ConsumeIntegralInRange<qint64>(0, QDate(1, 1, 1).daysTo(QDate(9999, 12, 31))));

    auto state = std::make_unique<ProgramState>();
    state->files = DataLocation(DataDirectory().path());
    state->clock.fixDate(today);
    state->clock.fixTime(QTime(10, 0));
    const CheckResult check = CheckBaseFiles(*state);
    if (check.findings < 0 || !check.report.endsWith(u'\n'))
        __builtin_trap();
    // At most one line per finding, each showing the file's line cut short, then one summary
    // per file in their order.
    const QStringList lines = check.report.split(u'\n', Qt::SkipEmptyParts);
    if (lines.size() < 4 || lines.size() > check.findings + 4)
        __builtin_trap();
    for (int i = 0; i < 4; ++i)
        if (!lines[lines.size() - 4 + i].startsWith(QString::fromLatin1(names[i]) + u':'))
            __builtin_trap();
    for (const QString& line : lines)
        if (line.size() > 4000)
            __builtin_trap();

    for (int i = 0; i < 4; ++i)
        CheckReader(names[i], files[i], decidingLines[i]);
    return 0;
}
