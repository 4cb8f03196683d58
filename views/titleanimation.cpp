#include "views/titleanimation.h"

namespace kalender {

namespace {

const QString Word = QStringLiteral("Termineinträge");

} // namespace

QString CaptionDateTime(const QDateTime& now) {
    return now.toString(QStringLiteral("dd.MM.yyyy hh:mm"));
}

QString TitleAnimation::InitialTitleText() {
    return Word + QString(TitleLength - Word.size(), u' ');
}

QString TitleAnimation::LoadCaption(const QDateTime& now) {
    return Word + QString(118, u' ') + CaptionDateTime(now);
}

void TitleAnimation::step() {
    // The direction turns after the move of the tick that tests it.
    if (TitleMovingRight) {
        if (TitleStep > 115)
            TitleMovingRight = false;
        ++TitleStep;
        TitleText.chop(1);
        TitleText.prepend(u' ');
    } else {
        if (TitleStep < 3)
            TitleMovingRight = true;
        --TitleStep;
        TitleText.remove(0, 1);
        TitleText.append(u' ');
    }
}

QString TitleAnimation::caption(const QDateTime& now) const {
    return TitleText + CaptionDateTime(now);
}

} // namespace kalender
