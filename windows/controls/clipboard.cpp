/*
 * Hands a text to the system clipboard through Qt, which needs a QGuiApplication to exist first.
 */
#include "windows/controls/clipboard.h"

#include <QClipboard>
#include <QGuiApplication>

namespace kalender {

void PutOnClipboard(const QString& text) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (!clipboard)
        return;
    clipboard->clear();
    clipboard->setText(text);
}

} // namespace kalender
