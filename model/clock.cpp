#include "model/clock.h"

namespace kalender {

QDateTime Clock::running() const {
    return source_ ? source_() : QDateTime::currentDateTime();
}

QDate Clock::today() const {
    if (fixedDate_.isValid())
        return fixedDate_;
    return source_ ? source_().date() : QDate::currentDate();
}

QTime Clock::now() const {
    if (fixedTime_.isValid())
        return fixedTime_;
    return source_ ? source_().time() : QTime::currentTime();
}

} // namespace kalender
