#include "model/zoomlevel.h"

#include <QRegularExpression>

#include <algorithm>

namespace kalender {

ZoomCommand ZoomCommandForKey(int key, Qt::KeyboardModifiers modifiers) {
    const Qt::KeyboardModifiers held = modifiers & ~(Qt::KeypadModifier | Qt::ShiftModifier);
    if (held != Qt::ControlModifier)
        return ZoomCommand::None;
    switch (key) {
    case Qt::Key_Plus:
    case Qt::Key_Equal:
        return ZoomCommand::In;
    case Qt::Key_Minus:
        return ZoomCommand::Out;
    case Qt::Key_0:
        return (modifiers & Qt::ShiftModifier) ? ZoomCommand::None : ZoomCommand::Reset;
    default:
        return ZoomCommand::None;
    }
}

int ApplyZoomCommand(int percent, ZoomCommand command) {
    percent = std::clamp(percent, LowestZoomPercent, HighestZoomPercent);
    // Steps counted from 0 %: 4 is 100 %, 12 is 300 %.
    switch (command) {
    case ZoomCommand::In:
        percent = (percent / ZoomStepPercent + 1) * ZoomStepPercent;
        break;
    case ZoomCommand::Out:
        percent = ((percent + ZoomStepPercent - 1) / ZoomStepPercent - 1) * ZoomStepPercent;
        break;
    case ZoomCommand::Reset:
        percent = DefaultZoomPercent;
        break;
    case ZoomCommand::None:
        break;
    }
    return std::clamp(percent, LowestZoomPercent, HighestZoomPercent);
}

std::optional<int> ParseZoomPercent(const QString& text) {
    static const QRegularExpression digits(QStringLiteral("^\\d{1,4}$"));
    if (!digits.match(text).hasMatch())
        return std::nullopt;
    const int percent = text.toInt();
    if (percent < LowestZoomPercent || percent > HighestZoomPercent)
        return std::nullopt;
    return percent;
}

} // namespace kalender
