#include "views/titleanimation.h"

namespace kalender {

namespace {

const QString Word = QStringLiteral("Termineinträge");

} // namespace

QString CaptionDateTime(const QDateTime& now) {
    return now.toString(QStringLiteral("dd.MM.yyyy hh:mm"));
}

QString TitleAnimation::InitialText() {
    return Word + QString(TitleLength - Word.size(), u' ');
}

QString TitleAnimation::LoadCaption(const QDateTime& now) {
    return Word + QString(118, u' ') + CaptionDateTime(now);
}

void TitleAnimation::step() {
    // The direction turns after the move of the tick that tests it.
    if (movingRight_) {
        if (step_ > 115)
            movingRight_ = false;
        ++step_;
        text_.chop(1);
        text_.prepend(u' ');
    } else {
        if (step_ < 3)
            movingRight_ = true;
        --step_;
        text_.remove(0, 1);
        text_.append(u' ');
    }
}

QString TitleAnimation::caption(const QDateTime& now) const {
    return text_ + CaptionDateTime(now);
}

} // namespace kalender
