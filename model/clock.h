#pragma once

#include <QDate>
#include <QDateTime>
#include <QTime>

#include <functional>

namespace kalender {

// The one source of today's date and the time of day; either can be fixed for a whole run.
class Clock {
public:
    // The local date and time of the system, or of a test that stands in for it.
    using Source = std::function<QDateTime()>;

    QDate today() const;
    QTime now() const;
    // The local date and time as the clock runs, whatever --date or --time fixed: what the
    // watch for a new day schedules by.
    QDateTime running() const;

    void fixDate(QDate date) { fixedDate_ = date; }
    void fixTime(QTime time) { fixedTime_ = time; }
    bool dateFixed() const { return fixedDate_.isValid(); }
    bool timeFixed() const { return fixedTime_.isValid(); }

    // Replaces the system's clock (tests); an empty source restores it.
    void setSource(Source source) { source_ = std::move(source); }

private:
    QDate fixedDate_;
    QTime fixedTime_;
    Source source_;
};

} // namespace kalender
