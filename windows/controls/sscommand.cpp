/*
 * Draws a push button whose highlight is a state of its own, apart from the keyboard focus. The
 * setters store the caption or the highlight and ask for a repaint; paintEvent then alters the
 * style option before the style draws it. sizeHint already allows for the bold caption, so
 * switching the highlight needs no new layout.
 */
#include "windows/controls/sscommand.h"

#include "windows/controls/accessiblename.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QStyleOptionButton>
#include <QStylePainter>

namespace kalender {

namespace {
QFont boldFont(QFont font) {
    font.setBold(true);
    return font;
}
} // namespace

SSCommand::SSCommand(QWidget* parent) : QPushButton(parent) {
    // Without tracking, Qt reports moves only while a button is held, and mouseMoved would miss
    // plain hovering.
    setMouseTracking(true);
}

SSCommand::SSCommand(const QString& objectName, QWidget* parent) : SSCommand(parent) {
    setObjectName(objectName);
}

void SSCommand::setCaption(const QString& caption) {
    setText(caption);
    setAccessibleName(WithoutAccessKeyMarks(caption)); // what the button shows
    update();
}

void SSCommand::setHighlight(int highlight) {
    highlight = highlight != 0 ? 1 : 0;
    if (highlight == m_highlight)
        return;
    m_highlight = highlight;
    update();
}

QSize SSCommand::sizeHint() const {
    // Leave room for the bold caption of the highlighted state, so that the size stays put.
    QSize size = QPushButton::sizeHint();
    QString plain = text();
    // "&&" is parked as \x01 while the single marks are removed: "A && &B" is measured as "A & B".
    plain.replace(QLatin1String("&&"), QLatin1String("\x01"))
        .remove(QLatin1Char('&'))
        .replace(QLatin1Char('\x01'), QLatin1Char('&'));
    const int extra = QFontMetrics(boldFont(font())).horizontalAdvance(plain) -
                      fontMetrics().horizontalAdvance(plain);
    if (extra > 0)
        size.rwidth() += extra;
    return size;
}

void SSCommand::paintEvent(QPaintEvent* /*event*/) {
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    if (m_highlight != 0) {
        const QFont bold = boldFont(font());
        painter.setFont(bold);
        option.fontMetrics = QFontMetrics(bold);
        // Asks the style for the focus frame, whether or not the button has the keyboard focus.
        option.state |= QStyle::State_HasFocus;
        option.features |= QStyleOptionButton::DefaultButton;
    }
    painter.drawControl(QStyle::CE_PushButton, option);
}

void SSCommand::mouseMoveEvent(QMouseEvent* event) {
    emit mouseMoved();
    QPushButton::mouseMoveEvent(event);
}

} // namespace kalender
