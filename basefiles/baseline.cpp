#include "basefiles/baseline.h"

#include <algorithm>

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
    const QStringView view(line);
    if (view.trimmed().isEmpty()) {
        result.status = BaseLineStatus::Blank;
        return result;
    }

    // The fields are cut out as views and copied once: collecting them character by character
    // made the reading of a full table several times slower.
    const qsizetype first =
        view.first(std::min<qsizetype>(view.size(), LastFirstSeparatorPosition)).indexOf(u';') + 1;
    if (first == 0) {
        result.status = BaseLineStatus::FirstSeparatorMissing;
        return result;
    }
    QString date = view.first(first - 1).trimmed().toString();
    date.replace(u'/', u'.');

    const qsizetype secondEnd = std::min<qsizetype>(view.size(), LastSecondSeparatorPosition);
    const qsizetype found = view.first(secondEnd).sliced(first).indexOf(u';');
    if (found < 0) {
        result.status = BaseLineStatus::SecondSeparatorMissing;
        return result;
    }
    const qsizetype second = first + found + 1;

    result.status = BaseLineStatus::Parsed;
    const QStringView remindFrom = view.sliced(first, second - first - 1).trimmed();
    result.remindFrom = remindFrom.isEmpty() ? date : remindFrom.toString();
    result.date = std::move(date);
    result.p = static_cast<int>(second);
    return result;
}

} // namespace kalender
