#pragma once

#include "model/clock.h"

#include <QDate>
#include <QObject>
#include <QTimer>

#include <chrono>
#include <cstdint>
#include <functional>

namespace kalender {

// Notices when today changes while the program runs: at local midnight, and when the wall clock
// jumps (a resume from suspend, a clock set, a changed time zone). Every part of the program that
// shows today follows its one signal. A clock with a fixed date never changes its day: then it
// sets no timer at all.
class DayWatch : public QObject {
    Q_OBJECT
public:
    // Milliseconds of a clock that never jumps and stands still while the machine sleeps.
    using Steady = std::function<std::int64_t()>;

    // Watches `clock`, which must outlive it; starts at once unless the clock's date is fixed.
    explicit DayWatch(const Clock& clock, QObject* parent = nullptr);
    DayWatch(const Clock& clock, Steady steady, QObject* parent = nullptr);

    // How often the wall clock is compared with the steady one, to catch its jumps; zero for
    // never, where only the midnight timer may wake the process. One second at first, the pace
    // of the Calendar window's clock.
    void setJumpCheckInterval(std::chrono::milliseconds interval);

    bool watching() const { return watching_; }
    // The day last seen: the one every view shows.
    QDate today() const { return today_; }
    // How long the midnight timer waits from the last look at the clock, in milliseconds.
    std::int64_t msToMidnight() const { return msToMidnight_; }

    // Looks at the clock now: a new day (forward or back) emits dayChanged, and the midnight
    // timer is set again from the time read.
    void check();
    // Compares the wall clock with the steady one; when they moved apart since the last look,
    // the clock jumped: check(). So does a new day the midnight timer has not seen yet.
    void checkForJump();

signals:
    void dayChanged(QDate previous, QDate today);

private:
    // The local wall time as milliseconds, less the steady clock: constant while nothing jumps.
    std::int64_t WallLessSteady(const QDateTime& wall) const;

    const Clock& clock_;
    Steady steady_;
    QTimer midnight_;
    QTimer jumpCheck_;
    QDate today_;
    std::int64_t wallLessSteady_ = 0;
    std::int64_t msToMidnight_ = 0;
    bool watching_ = false;
};

} // namespace kalender
