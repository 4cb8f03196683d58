#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <QWidget>

namespace kalender {

// A panel with a three-dimensional bevel and a caption.
//
// The caption is drawn as it stands, "&" included, with carriage returns shown as line breaks.
// A command panel whose caption marks an access-key letter with "&" (shown underlined, "&&" a
// literal ampersand) turns accessKeys on. Every property change repaints the panel at once. The
// caption as drawn is the panel's accessible name.
class SSPanel : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString caption READ caption WRITE setCaption)
    Q_PROPERTY(int bevelOuter READ bevelOuter WRITE setBevelOuter)
    Q_PROPERTY(int bevelWidth READ bevelWidth WRITE setBevelWidth)
    Q_PROPERTY(int highlight READ highlight WRITE setHighlight)
    Q_PROPERTY(bool bold READ isBold WRITE setBold)
    Q_PROPERTY(QFont captionFont READ captionFont WRITE setCaptionFont)
    Q_PROPERTY(Qt::Alignment alignment READ alignment WRITE setAlignment)
    Q_PROPERTY(bool wordWrap READ wordWrap WRITE setWordWrap)
    Q_PROPERTY(bool accessKeys READ accessKeys WRITE setAccessKeys)
    Q_PROPERTY(QColor textColor READ textColor WRITE setTextColor)
    Q_PROPERTY(QColor backColor READ backColor WRITE setBackColor)

public:
    // Values of the bevelOuter property.
    enum Bevel { BevelNone = 0, BevelInset = 1, BevelRaised = 2 };

    explicit SSPanel(QWidget* parent = nullptr);
    explicit SSPanel(const QString& objectName, QWidget* parent = nullptr);

    QString caption() const { return m_caption; }
    void setCaption(const QString& caption);

    // The text as drawn: carriage returns (alone or followed by a line feed) become "\n".
    // With accessKeys the markers are kept and the style underlines the marked letter.
    static QString displayText(const QString& caption);

    // 0 flat, 1 inset, 2 raised; other values are clamped into that range.
    int bevelOuter() const { return m_bevelOuter; }
    void setBevelOuter(int bevel);

    // Width of the bevel in pixels at 100 % zoom (at least 1, default 1).
    int bevelWidth() const { return m_bevelWidth; }
    void setBevelWidth(int width);

    // 0 normal, 1 highlighted (drawn in the palette's highlight colours); any non-zero value
    // counts as 1.
    int highlight() const { return m_highlight; }
    void setHighlight(int highlight);

    // The caption font is the widget's font.
    QFont captionFont() const { return font(); }
    void setCaptionFont(const QFont& font);
    bool isBold() const { return font().bold(); }
    void setBold(bool bold);

    // Alignment of the caption inside the bevel; default Qt::AlignCenter.
    Qt::Alignment alignment() const { return m_alignment; }
    void setAlignment(Qt::Alignment alignment);

    bool wordWrap() const { return m_wordWrap; }
    void setWordWrap(bool wrap);

    // Whether "&" in the caption marks an access key (off: "&" is drawn as a character).
    bool accessKeys() const { return m_accessKeys; }
    void setAccessKeys(bool on);

    // An invalid colour (the default) means the palette's colour.
    QColor textColor() const { return m_textColor; }
    void setTextColor(const QColor& color);
    QColor backColor() const { return m_backColor; }
    void setBackColor(const QColor& color);

    // Position helpers in logical pixels; they keep the other coordinates.
    int top() const { return y(); }
    void setTop(int top);
    int left() const { return x(); }
    void setLeft(int left);
    int panelWidth() const { return width(); }
    void setPanelWidth(int width);
    int panelHeight() const { return height(); }
    void setPanelHeight(int height);

    // Whether the whole caption fits inside the bevel at the panel's size and font.
    bool captionFits() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    // Left button pressed on and released over the panel.
    void clicked();
    // Every mouse move over the panel, with or without buttons held.
    void mouseMoved();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    int textFlags() const;
    int inset() const;
    QRect contentsArea() const;
    void changed();
    void UpdateAccessibleName();

    QString m_caption;
    int m_bevelOuter = BevelRaised;
    int m_bevelWidth = 1;
    int m_highlight = 0;
    Qt::Alignment m_alignment = Qt::AlignCenter;
    bool m_wordWrap = false;
    bool m_accessKeys = false;
    QColor m_textColor;
    QColor m_backColor;
    bool m_pressed = false;
};

} // namespace kalender
