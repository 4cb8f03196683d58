// ParseBaseLine on every line of the decoded input; the result must keep its own invariants.

#include "files/baseline.h"
#include "fuzzsupport.h"
#include "model/ruletext.h"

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
        // The second separator is a ";" in 2..30, and field 1 has at most 10 characters; a
        // weekday form or a date of some years may be longer (up to 18), and then the second
        // separator moves with it (by at most 8).
        const QStringView date = parsed.date;
        const bool longForm = IsWeekdayForm(date) || IsDateOfYears(date);
        if (parsed.p < 2 || parsed.p > line.size() || line[parsed.p - 1] != u';')
            __builtin_trap();
        if (!longForm && (parsed.p > 30 || date.size() > 10))
            __builtin_trap();
        if (longForm && (parsed.p > 38 || date.size() > 18))
            __builtin_trap();
        if (!parsed.date.isEmpty() && parsed.remindFrom.isEmpty())
            __builtin_trap();
    }
    return 0;
}
