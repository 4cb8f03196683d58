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

    const QString& titleText() const { return text_; }
    bool movingRight() const { return movingRight_; }
    int titleStep() const { return step_; }

private:
    QString text_ = InitialText(); // the word at its place among the blanks
    bool movingRight_ = true;
    int step_ = 1; // the blanks before the word, plus one

    static QString InitialText();
};

// "dd.mm.yyyy hh:mm".
QString CaptionDateTime(const QDateTime& now);

} // namespace kalender
