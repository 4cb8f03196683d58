#pragma once

#include <QDate>
#include <QTime>

namespace kalender {

// The one source of today's date and the time of day; either can be fixed for a whole run.
class Clock {
public:
    QDate today() const;
    QTime now() const;

    void fixDate(QDate date) { fixedDate_ = date; }
    void fixTime(QTime time) { fixedTime_ = time; }
    bool dateFixed() const { return fixedDate_.isValid(); }
    bool timeFixed() const { return fixedTime_.isValid(); }

private:
    QDate fixedDate_;
    QTime fixedTime_;
};

} // namespace kalender
