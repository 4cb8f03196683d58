#pragma once

#include <QGroupBox>
#include <QString>

namespace kalender {

// A frame with a caption, grouping other controls; opaque in the window's background colour.
class SSFrame : public QGroupBox {
    Q_OBJECT
    Q_PROPERTY(QString caption READ caption WRITE setCaption)

public:
    explicit SSFrame(QWidget* parent = nullptr);
    explicit SSFrame(const QString& objectName, QWidget* parent = nullptr);

    QString caption() const { return title(); }
    void setCaption(const QString& caption);
};

} // namespace kalender
