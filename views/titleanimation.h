#pragma once

#include <QDateTime>
#include <QString>

namespace kalender {

// The reminder window's title: the word "Termineinträge" sliding right through 116 blanks and
// back, followed by the date and time at a fixed place.
class TitleAnimation {
public:
    static constexpr int TitleLength = 139;

    // The caption right after loading: the word, 118 blanks, then the date and time.
    static QString LoadCaption(const QDateTime& now);

    void step();
    QString caption(const QDateTime& now) const;

    const QString& titleText() const { return TitleText; }
    bool movingRight() const { return TitleMovingRight; }
    int titleStep() const { return TitleStep; }

private:
    QString TitleText = InitialTitleText();
    bool TitleMovingRight = true;
    int TitleStep = 1;

    static QString InitialTitleText();
};

// "dd.mm.yyyy hh:mm".
QString CaptionDateTime(const QDateTime& now);

} // namespace kalender
