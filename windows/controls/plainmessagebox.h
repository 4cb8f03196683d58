#pragma once

#include <QMessageBox>
#include <QString>

class QWidget;

namespace kalender {

// Shows a modal box with a single OK button and waits until it is dismissed. Its texts show as
// written, never read as markup: a program name or an author text such as "<h1>X</h1><img …>"
// is text, not a heading or a picture. A null parent gives a box of its own.
void ShowPlainMessageBox(QWidget* parent, QMessageBox::Icon icon, const QString& title,
                         const QString& text, const QString& informativeText = QString());

} // namespace kalender
