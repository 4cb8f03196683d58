#include "model/daywatch.h"

#include <cstdlib>

namespace kalender {

namespace {

// A drift of the wall clock this small is its own adjustment, not a jump.
constexpr std::int64_t JumpMs = 2000;

std::int64_t SystemSteadyMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

} // namespace

DayWatch::DayWatch(const Clock& clock, QObject* parent) : DayWatch(clock, SystemSteadyMs, parent) {}

DayWatch::DayWatch(const Clock& clock, Steady steady, QObject* parent)
    : QObject(parent), clock_(clock), steady_(std::move(steady)) {
    today_ = clock_.today();
    if (clock_.dateFixed())
        return;
    watching_ = true;
    // Once a day: exact to the millisecond, so that the lists turn with the title's date.
    midnight_.setSingleShot(true);
    midnight_.setTimerType(Qt::PreciseTimer);
    connect(&midnight_, &QTimer::timeout, this, &DayWatch::check);
    jumpCheck_.setInterval(std::chrono::seconds(1));
    connect(&jumpCheck_, &QTimer::timeout, this, &DayWatch::checkForJump);
    check();
    jumpCheck_.start();
}

void DayWatch::setJumpCheckInterval(std::chrono::milliseconds interval) {
    if (!watching_)
        return;
    if (interval.count() <= 0) {
        jumpCheck_.stop();
        return;
    }
    jumpCheck_.start(interval);
}

std::int64_t DayWatch::WallLessSteady(const QDateTime& wall) const {
    // Local, so that a changed zone or a change of summer time counts as a jump too.
    const std::int64_t localMs =
        wall.toMSecsSinceEpoch() + static_cast<std::int64_t>(wall.offsetFromUtc()) * 1000;
    return localMs - steady_();
}

void DayWatch::check() {
    if (!watching_)
        return;
    const QDateTime wall = clock_.running();
    wallLessSteady_ = WallLessSteady(wall);
    QDateTime midnight = wall;
    midnight.setDate(wall.date().addDays(1));
    midnight.setTime(QTime(0, 0));
    // At least a millisecond: a timer that fired a little early looks again at once.
    msToMidnight_ = std::max<std::int64_t>(wall.msecsTo(midnight), 1);
    midnight_.start(std::chrono::milliseconds(msToMidnight_));
    const QDate today = clock_.today();
    if (today == today_)
        return;
    const QDate previous = today_;
    today_ = today;
    emit dayChanged(previous, today);
}

void DayWatch::checkForJump() {
    if (!watching_)
        return;
    // A day that came without the midnight timer (a slow timer, a slewed clock) counts too.
    if (std::abs(WallLessSteady(clock_.running()) - wallLessSteady_) >= JumpMs ||
        clock_.today() != today_)
        check();
}

} // namespace kalender
