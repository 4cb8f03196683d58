#include "model/daywatch.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <optional>
#include <utility>

using namespace kalender;

namespace {

constexpr std::int64_t Second = 1000;
constexpr std::int64_t Hour = 3600 * Second;
constexpr std::int64_t Day = 24 * Hour;

const QTimeZone Utc = QTimeZone::utc();

QDateTime At(int day, int month, int year, int hour, int minute, int second = 0,
             const QTimeZone& zone = Utc) {
    return QDateTime(QDate(year, month, day), QTime(hour, minute, second), zone);
}

// A wall clock and a steady clock that a test moves by hand.
struct FakeTime {
    QDateTime wall;
    std::int64_t steady = 5 * Day;
};

// The watch over a fake clock, with what it said.
class DayWatchTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        static int argc = 1;
        static char name[] = "test_daywatch";
        static char* argv[] = {name, nullptr};
        static QCoreApplication application(argc, argv); // the timers' event loop
    }

    void Watch(QDateTime start) {
        time_.wall = std::move(start);
        clock_.setSource([this] { return time_.wall; });
        watch_.emplace(clock_, [this] { return time_.steady; });
        QObject::connect(&*watch_, &DayWatch::dayChanged, [this](QDate previous, QDate today) {
            turns_.emplace_back(previous, today);
        });
    }

    // The clock moves: its wall by `wallMs`, the steady clock by `steadyMs`.
    void Move(std::int64_t wallMs, std::int64_t steadyMs) {
        time_.wall = time_.wall.addMSecs(wallMs);
        time_.steady += steadyMs;
    }

    FakeTime time_;
    Clock clock_;
    std::optional<DayWatch> watch_;
    std::vector<std::pair<QDate, QDate>> turns_;
};

TEST_F(DayWatchTest, TheMidnightTimerWaitsForTheNextMidnight) {
    Watch(At(31, 12, 2027, 23, 59, 30));
    EXPECT_TRUE(watch_->watching());
    EXPECT_EQ(watch_->today(), QDate(2027, 12, 31));
    EXPECT_EQ(watch_->msToMidnight(), 30 * Second);
    EXPECT_TRUE(turns_.empty()); // starting is no new day
}

TEST_F(DayWatchTest, TheClockMovesOn) {
    // How the wall clock and the steady clock move, and which look notices it: the midnight
    // timer's (check) or the regular comparison (checkForJump).
    enum class Look { MidnightTimer, JumpCheck };
    struct Row {
        const char* name;
        QDateTime start;
        std::int64_t wallMs;
        std::int64_t steadyMs;
        Look look;
        std::optional<std::pair<QDate, QDate>> turn; // none: no new day
        std::int64_t msToMidnight;
    };
    const QDate Dec31(2027, 12, 31);
    const QDate Jan1(2028, 1, 1);
    const Row rows[] = {
        {"midnight passes", At(31, 12, 2027, 23, 59, 30), 30 * Second, 30 * Second,
         Look::MidnightTimer, std::pair(Dec31, Jan1), Day},
        {"the midnight timer a little early", At(31, 12, 2027, 23, 59, 30), 29 * Second,
         29 * Second, Look::MidnightTimer, std::nullopt, 1 * Second},
        {"resume after a night asleep", At(31, 12, 2027, 22, 0), 10 * Hour, 0, Look::JumpCheck,
         std::pair(Dec31, Jan1), 16 * Hour},
        {"the clock set a day forward", At(31, 12, 2027, 10, 0), Day, Second, Look::JumpCheck,
         std::pair(Dec31, Jan1), 14 * Hour},
        {"the clock set a day back", At(1, 1, 2028, 10, 0), -Day, Second, Look::JumpCheck,
         std::pair(Jan1, Dec31), 14 * Hour},
        {"the clock set two hours on within the day", At(31, 12, 2027, 10, 0), 2 * Hour, 0,
         Look::JumpCheck, std::nullopt, 12 * Hour},
        {"a drift under two seconds is no jump", At(31, 12, 2027, 10, 0), 1500, 0, Look::JumpCheck,
         std::nullopt, 14 * Hour},
        {"a midnight the timer missed is seen by the regular look", At(31, 12, 2027, 23, 59, 59),
         2 * Second, 2 * Second, Look::JumpCheck, std::pair(Dec31, Jan1), Day - Second},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        turns_.clear();
        Watch(row.start);
        Move(row.wallMs, row.steadyMs);
        if (row.look == Look::MidnightTimer)
            watch_->check();
        else
            watch_->checkForJump();
        if (row.turn) {
            ASSERT_EQ(turns_.size(), 1u);
            EXPECT_EQ(turns_.front(), *row.turn);
            EXPECT_EQ(watch_->today(), row.turn->second);
        } else {
            EXPECT_TRUE(turns_.empty());
        }
        EXPECT_EQ(watch_->msToMidnight(), row.msToMidnight);
    }
}

TEST_F(DayWatchTest, AChangedTimeZoneIsAJump) {
    // 23:30 in UTC is 00:30 of the next day an hour east: the same moment, another day.
    Watch(At(31, 12, 2027, 23, 30));
    time_.wall = time_.wall.toTimeZone(QTimeZone(3600));
    watch_->checkForJump();
    ASSERT_EQ(turns_.size(), 1u);
    EXPECT_EQ(turns_.front(), std::pair(QDate(2027, 12, 31), QDate(2028, 1, 1)));
    EXPECT_EQ(watch_->msToMidnight(), 23 * Hour + 30 * 60 * Second);
}

TEST_F(DayWatchTest, TheDayTurnsOnceAtMidnightOnItsOwnTimer) {
    // The fake clock runs at the real pace from 200 ms before midnight.
    QElapsedTimer elapsed;
    elapsed.start();
    const QDateTime start = At(31, 12, 2027, 23, 59, 59).addMSecs(800);
    clock_.setSource([&] { return start.addMSecs(elapsed.elapsed()); });
    watch_.emplace(clock_, [&] { return 5 * Day + elapsed.elapsed(); });
    QEventLoop loop;
    QObject::connect(&*watch_, &DayWatch::dayChanged, [&](QDate previous, QDate today) {
        turns_.emplace_back(previous, today);
        QTimer::singleShot(1500, &loop, &QEventLoop::quit); // time for a second turn, if any
    });
    QTimer::singleShot(10000, &loop, &QEventLoop::quit); // a watch that never turns
    loop.exec();
    ASSERT_EQ(turns_.size(), 1u);
    EXPECT_EQ(turns_.front(), std::pair(QDate(2027, 12, 31), QDate(2028, 1, 1)));
    EXPECT_GE(clock_.running(), At(1, 1, 2028, 0, 0));
}

TEST_F(DayWatchTest, AFixedDateNeverTurns) {
    clock_.fixDate(QDate(2027, 12, 31));
    Watch(At(31, 12, 2027, 23, 59, 30));
    EXPECT_FALSE(watch_->watching());
    Move(Day, 0);
    watch_->check();
    watch_->checkForJump();
    EXPECT_TRUE(turns_.empty());
    EXPECT_EQ(watch_->today(), QDate(2027, 12, 31));
}

} // namespace
