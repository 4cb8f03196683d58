// ParseBaseLine on every line of the decoded input; the result must keep its own invariants.

#include "files/baseline.h"
#include "fuzzsupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace kalender;
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const QString whole = DecodeBaseFileText(bytes);
    QStringList lines = SplitTextLines(whole);
    lines.append(whole); // the undivided text too: line ends inside a line
    for (const QString& line : lines) {
        const BaseLine parsed = ParseBaseLine(line);
        if (!parsed.parsed())
            continue;
        // The second separator lies in 2..30 and is a ";"; field 1 has at most 10 characters.
        if (parsed.p < 2 || parsed.p > 30 || parsed.p > line.size() || line[parsed.p - 1] != u';' ||
            parsed.date.size() > 10)
            __builtin_trap();
        if (!parsed.date.isEmpty() && parsed.remindFrom.isEmpty())
            __builtin_trap();
    }
    return 0;
}
