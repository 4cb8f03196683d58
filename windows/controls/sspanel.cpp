/*
 * Paints a bevelled caption panel and turns a left press and release into a click. Setters that
 * can alter the space needed go through changed(), which tells the layout and repaints; those that
 * touch only colours, highlight or alignment just repaint. Measuring and painting share
 * displayText, textFlags and inset, so captionFits and sizeHint judge the same text that
 * paintEvent draws. A change to one of these helpers therefore affects both sides.
 */
#include "windows/controls/sspanel.h"

#include "windows/controls/accessiblename.h"
#include "windows/controls/twips.h"

#include <QEvent>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <qdrawutil.h>

#include <algorithm>

namespace kalender {

namespace {
// Space between the bevel and the caption, in pixels.
constexpr int CaptionMargin = 2;
} // namespace

SSPanel::SSPanel(QWidget* parent) : QWidget(parent) {
    setMouseTracking(true);
    // Qt no longer clears the background before a paint, so paintEvent has to fill the whole
    // rectangle itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

SSPanel::SSPanel(const QString& objectName, QWidget* parent) : SSPanel(parent) {
    setObjectName(objectName);
}

void SSPanel::setCaption(const QString& caption) {
    if (caption == m_caption)
        return;
    m_caption = caption;
    UpdateAccessibleName();
    changed();
}

void SSPanel::UpdateAccessibleName() {
    // What the panel draws, for a screen reader.
    const QString shown = displayText(m_caption);
    // The name depends on the caption and on m_accessKeys, so the setters of both call this
    // method.
    setAccessibleName(m_accessKeys ? WithoutAccessKeyMarks(shown) : shown);
}

QString SSPanel::displayText(const QString& caption) {
    QString text = caption;
    // Pairs go first: replacing lone returns before them would turn "A\r\nB" into "A\n\nB", with
    // an empty line between.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

void SSPanel::setBevelOuter(int bevel) {
    bevel = std::clamp(bevel, int(BevelNone), int(BevelRaised));
    if (bevel == m_bevelOuter)
        return;
    m_bevelOuter = bevel;
    changed();
}

void SSPanel::setBevelWidth(int width) {
    width = std::max(width, 1);
    if (width == m_bevelWidth)
        return;
    m_bevelWidth = width;
    changed();
}

void SSPanel::setHighlight(int highlight) {
    // Reduced to 0 or 1 before the comparison, so going from 1 to 5 counts as no change.
    highlight = highlight != 0 ? 1 : 0;
    if (highlight == m_highlight)
        return;
    m_highlight = highlight;
    update();
}

void SSPanel::setCaptionFont(const QFont& font) {
    setFont(font);
    changed();
}

void SSPanel::setBold(bool bold) {
    // Works on a copy of the current font, so family and size stay as they are.
    QFont f = font();
    f.setBold(bold);
    setCaptionFont(f);
}

void SSPanel::setAlignment(Qt::Alignment alignment) {
    if (alignment == m_alignment)
        return;
    m_alignment = alignment;
    update();
}

void SSPanel::setWordWrap(bool wrap) {
    if (wrap == m_wordWrap)
        return;
    m_wordWrap = wrap;
    changed();
}

void SSPanel::setAccessKeys(bool on) {
    if (on == m_accessKeys)
        return;
    m_accessKeys = on;
    UpdateAccessibleName();
    changed();
}

void SSPanel::setTextColor(const QColor& color) {
    m_textColor = color;
    update();
}

void SSPanel::setBackColor(const QColor& color) {
    m_backColor = color;
    update();
}

void SSPanel::setTop(int top) {
    move(x(), top);
}

void SSPanel::setLeft(int left) {
    move(left, y());
}

void SSPanel::setPanelWidth(int width) {
    resize(width, height());
}

void SSPanel::setPanelHeight(int height) {
    resize(width(), height);
}

int SSPanel::textFlags() const {
    int flags = int(m_alignment);
    if (m_accessKeys)
        flags |= Qt::TextShowMnemonic;
    if (m_wordWrap)
        flags |= Qt::TextWordWrap;
    return flags;
}

// Distance from the panel's edge to the caption on each side. A raised panel with bevel width 1
// has 1 + 2 = 3 pixels at 100 % and 2 + 3 = 5 at 150 %, each part being rounded by itself.
int SSPanel::inset() const {
    // The bevel and the margin grow with the program's zoom, as the layout does.
    return (m_bevelOuter == BevelNone ? 0 : ZoomedPixels(m_bevelWidth)) +
           ZoomedPixels(CaptionMargin);
}

QRect SSPanel::contentsArea() const {
    const int inset = this->inset();
    return rect().adjusted(inset, inset, -inset, -inset);
}

bool SSPanel::captionFits() const {
    const QRect area = contentsArea();
    // The bounding rectangle may grow beyond the area passed in, which is how a caption that is
    // too long or too high shows up.
    const QRect needed = fontMetrics().boundingRect(area, textFlags(), displayText(m_caption));
    return needed.width() <= area.width() && needed.height() <= area.height();
}

QSize SSPanel::sizeHint() const {
    const int inset = this->inset();
    const QFontMetrics fm = fontMetrics();
    const QString text = displayText(m_caption);
    QRect bounds;
    // With wrapping, the height is worked out for the panel's present width. A panel too narrow to
    // leave room inside the inset is measured without wrapping instead.
    if (m_wordWrap && width() > 2 * inset)
        bounds = fm.boundingRect(QRect(0, 0, width() - 2 * inset, 0), textFlags(), text);
    else
        bounds = fm.boundingRect(QRect(), textFlags() & ~Qt::TextWordWrap, text);
    // An empty caption still gets room for one average character and one line.
    const int w = std::max(bounds.width(), fm.averageCharWidth());
    const int h = std::max(bounds.height(), fm.height());
    return QSize(w + 2 * inset, h + 2 * inset);
}

QSize SSPanel::minimumSizeHint() const {
    const int inset = this->inset();
    // Leaves out the caption, so a layout may shrink the panel until the text is clipped.
    return QSize(2 * inset, 2 * inset);
}

void SSPanel::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    QPalette pal = palette();

    QColor back;
    QColor fore;
    // The highlight takes precedence over colours set with setTextColor and setBackColor; they
    // return when it is switched off.
    if (m_highlight != 0) {
        back = pal.color(QPalette::Highlight);
        fore = pal.color(QPalette::HighlightedText);
    } else {
        back = m_backColor.isValid() ? m_backColor : pal.color(QPalette::Window);
        fore = m_textColor.isValid() ? m_textColor : pal.color(QPalette::WindowText);
    }
    painter.fillRect(rect(), back);

    if (m_bevelOuter != BevelNone)
        qDrawShadePanel(&painter, rect(), pal, m_bevelOuter == BevelInset,
                        ZoomedPixels(m_bevelWidth));

    if (!m_caption.isEmpty()) {
        // drawItemText takes its colour from a palette role, so the chosen one is put into this
        // local copy; the widget's own palette stays unchanged.
        pal.setColor(QPalette::WindowText, fore);
        painter.setFont(font());
        painter.setClipRect(contentsArea());
        style()->drawItemText(&painter, contentsArea(), textFlags(), pal, isEnabled(),
                              displayText(m_caption), QPalette::WindowText);
    }
}

void SSPanel::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        // Remembers that the press began here; accepting the event keeps it from going on to the
        // parent.
        m_pressed = true;
        event->accept();
        return;
    }
    QWidget::mousePressEvent(event);
}

void SSPanel::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        const bool wasPressed = m_pressed;
        // Cleared before clicked() is emitted, so a slot that opens a modal window finds no press
        // pending. A release outside the panel clears it too, without a click.
        m_pressed = false;
        event->accept();
        if (wasPressed && rect().contains(event->position().toPoint()))
            emit clicked();
        return;
    }
    QWidget::mouseReleaseEvent(event);
}

void SSPanel::mouseMoveEvent(QMouseEvent* event) {
    emit mouseMoved();
    QWidget::mouseMoveEvent(event);
}

void SSPanel::changeEvent(QEvent* event) {
    switch (event->type()) {
    case QEvent::FontChange:
    case QEvent::StyleChange:
        // A new font changes the text measurements behind the size hints, while palette and
        // enabled state affect only the drawing.
        updateGeometry();
        update();
        break;
    case QEvent::PaletteChange:
    case QEvent::EnabledChange:
        update();
        break;
    default:
        break;
    }
    QWidget::changeEvent(event);
}

void SSPanel::changed() {
    updateGeometry();
    update();
}

} // namespace kalender
