#include "windows/controls/plainmessagebox.h"

#include <QLabel>

namespace kalender {

void ShowPlainMessageBox(QWidget* parent, QMessageBox::Icon icon, const QString& title,
                         const QString& text, const QString& informativeText) {
    QMessageBox box(icon, title, text, QMessageBox::Ok, parent);
    box.setTextFormat(Qt::PlainText);
    box.setInformativeText(informativeText);
    // The informative text's label does not follow the box's format in every Qt version.
    for (QLabel* label : box.findChildren<QLabel*>())
        label->setTextFormat(Qt::PlainText);
    box.exec();
}

} // namespace kalender
