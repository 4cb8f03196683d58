#include "model/clock.h"

#include <QDateTime>

namespace kalender {

QDate Clock::today() const {
    return fixedDate_.isValid() ? fixedDate_ : QDate::currentDate();
}

QTime Clock::now() const {
    return fixedTime_.isValid() ? fixedTime_ : QTime::currentTime();
}

} // namespace kalender
