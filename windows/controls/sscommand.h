#pragma once

#include <QPushButton>
#include <QString>

namespace kalender {

// A command button. A "&" in the caption marks the access key (e.g. "&Beenden" is clicked
// by Alt+B). The inherited signal clicked() is emitted for mouse clicks, the access key and
// the space bar.
class SSCommand : public QPushButton {
    Q_OBJECT
    Q_PROPERTY(QString caption READ caption WRITE setCaption)
    Q_PROPERTY(int highlight READ highlight WRITE setHighlight)

public:
    explicit SSCommand(QWidget* parent = nullptr);
    explicit SSCommand(const QString& objectName, QWidget* parent = nullptr);

    QString caption() const { return text(); }
    void setCaption(const QString& caption);

    // 0 normal, 1 highlighted (bold caption and a focus frame); any non-zero value counts
    // as 1.
    int highlight() const { return m_highlight; }
    void setHighlight(int highlight);

    QSize sizeHint() const override;

signals:
    // Every mouse move over the button, with or without buttons held.
    void mouseMoved();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    int m_highlight = 0;
};

} // namespace kalender
