#include "files/baseline.h"

#include "model/ruletext.h"

#include <algorithm>

namespace kalender {

namespace {

constexpr int LastFirstSeparatorPosition = 11;
constexpr int LastSecondSeparatorPosition = 30;
// A weekday form may be longer than a date ("Mi>16.11.2027" has 13 characters), and so may a
// date of some years ("Mi>16.11.1995-2200" has 18): the separators move with it.
constexpr int LastWeekdayFormSeparatorPosition = 19;
static_assert(LastFirstSeparatorPosition - 1 <= FieldText::Capacity,
              "field 1 always fits a field text");

// QStringView::trimmed, with the usual case of nothing to trim decided inline.
QStringView Trimmed(QStringView text) {
    if (!text.isEmpty() && !text.front().isSpace() && !text.back().isSpace())
        return text;
    return text.trimmed();
}

} // namespace

BaseLine ParseBaseLine(const QString& line) {
    BaseLine result;
    if (!line.isEmpty() && (line.front() == u'[' || line.front() == u';')) {
        result.status = BaseLineStatus::Comment;
        return result;
    }
    const QStringView view(line);
    if (Trimmed(view).isEmpty()) {
        result.status = BaseLineStatus::Blank;
        return result;
    }

    // Plain loops over the few characters that can hold the separators, and each field copied
    // once: the reading of a full table runs through here for every line.
    const QChar* data = line.constData();
    const qsizetype size = line.size();
    const qsizetype firstEnd = std::min<qsizetype>(size, LastFirstSeparatorPosition);
    qsizetype first = 0; // 1-based position of the first ";", 0 when there is none
    for (qsizetype i = 0; i < firstEnd; ++i) {
        if (data[i] == u';') {
            first = i + 1;
            break;
        }
    }
    if (first == 0) {
        const qsizetype longEnd = std::min<qsizetype>(size, LastWeekdayFormSeparatorPosition);
        for (qsizetype i = firstEnd; i < longEnd; ++i) {
            if (data[i] == u';') {
                const QStringView field = Trimmed(view.first(i));
                if (IsWeekdayForm(field) || IsDateOfYears(field))
                    first = i + 1;
                break;
            }
        }
    }
    if (first == 0) {
        result.status = BaseLineStatus::FirstSeparatorMissing;
        return result;
    }
    const qsizetype moved = std::max<qsizetype>(0, first - LastFirstSeparatorPosition);
    const qsizetype secondEnd = std::min<qsizetype>(size, LastSecondSeparatorPosition + moved);
    qsizetype second = 0;
    for (qsizetype i = first; i < secondEnd; ++i) {
        if (data[i] == u';') {
            second = i + 1;
            break;
        }
    }

    // Field 1 mostly lies before position 11, so it fits a field text without an allocation.
    const QStringView dateField = Trimmed(view.first(first - 1));
    if (dateField.size() <= FieldText::Capacity) {
        QChar* date = result.date.writeInline(dateField.size());
        for (const QChar c : dateField)
            *date++ = c == u'/' ? QChar(u'.') : c;
    } else {
        QString date = dateField.toString();
        date.replace(u'/', u'.');
        result.date = FieldText(date);
    }
    if (second == 0) {
        result.status = BaseLineStatus::SecondSeparatorMissing;
        return result;
    }

    result.status = BaseLineStatus::Parsed;
    const QStringView remindFrom = Trimmed(view.sliced(first, second - first - 1));
    result.remindFrom = remindFrom.isEmpty() ? result.date : FieldText(remindFrom);
    result.p = static_cast<int>(second);
    return result;
}

} // namespace kalender
