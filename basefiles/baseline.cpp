#include "basefiles/baseline.h"

namespace kalender {

namespace {

constexpr int LastFirstSeparatorPosition = 11;
constexpr int LastSecondSeparatorPosition = 30;

} // namespace

BaseLine ParseBaseLine(const QString& line) {
    BaseLine result;
    if (line.startsWith(u'[') || line.startsWith(u';')) {
        result.status = BaseLineStatus::Comment;
        return result;
    }
    if (line.trimmed().isEmpty()) {
        result.status = BaseLineStatus::Blank;
        return result;
    }

    const int size = static_cast<int>(line.size());
    int first = 0;
    QString collected;
    for (int position = 1; position <= LastFirstSeparatorPosition && position <= size; ++position) {
        const QChar c = line[position - 1];
        if (c == u';') {
            first = position;
            break;
        }
        collected += c == u'/' ? QChar(u'.') : c;
    }
    if (first == 0) {
        result.status = BaseLineStatus::FirstSeparatorMissing;
        return result;
    }
    const QString date = collected.trimmed();

    collected.clear();
    int second = 0;
    for (int position = first + 1; position <= LastSecondSeparatorPosition && position <= size;
         ++position) {
        const QChar c = line[position - 1];
        if (c == u';') {
            second = position;
            break;
        }
        collected += c;
    }
    if (second == 0) {
        result.status = BaseLineStatus::SecondSeparatorMissing;
        return result;
    }

    result.status = BaseLineStatus::Parsed;
    result.date = date;
    const QString remindFrom = collected.trimmed();
    result.remindFrom = remindFrom.isEmpty() ? date : remindFrom;
    result.p = second;
    return result;
}

} // namespace kalender
