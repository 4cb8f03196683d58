// Input parts: SETTING.TXT, CALENDAR.TXT, BIRTHDAY.TXT, XTRADATE.TXT, then a control part whose
// bytes give the day to check on. In the four files the byte 0x1F followed by a count byte n
// stands for the byte before it repeated n × 4096 times, so that a short input makes lines of a
// megabyte: lines past the reader's limit, and reading ahead to choose the encoding through them.
// Runs the whole --check on the files written to a directory, and the line reader on each file
// both from the disk and from memory, asking for the encoding after every line.

#include "check/basefilecheck.h"
#include "files/programstate.h"
#include "files/textfile.h"
#include "fuzzsupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <memory>

namespace {

constexpr char RepeatMark = '\x1f';
constexpr qsizetype RepeatUnit = 4096;
constexpr qsizetype MaximumExpandedBytes = 4 * 1024 * 1024; // per file, to keep runs fast

QByteArray Expanded(const QByteArray& part) {
    QByteArray bytes;
    for (qsizetype i = 0; i < part.size(); ++i) {
        if (part[i] == RepeatMark && i + 1 < part.size() && !bytes.isEmpty()) {
            const auto count = static_cast<unsigned char>(part[++i]);
            const qsizetype room = MaximumExpandedBytes - bytes.size();
            bytes += QByteArray(std::clamp<qsizetype>(count * RepeatUnit, 0, room), bytes.back());
            continue;
        }
        bytes += part[i];
    }
    return bytes;
}

const QTemporaryDir& DataDirectory() {
    static QTemporaryDir dir;
    return dir;
}

QString PathOf(const char* name) {
    return QDir(DataDirectory().path()).filePath(QString::fromLatin1(name));
}

void WriteFile(const char* name, const QByteArray& bytes) {
    QFile file(PathOf(name));
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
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
    for (int i = 0; i < 4; ++i) {
        files.append(Expanded(parts[i]));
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
