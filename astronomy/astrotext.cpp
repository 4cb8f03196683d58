#include "astronomy/astronomy.h"

namespace kalender {

QString AstroEventName(AstroEventKind kind) {
    switch (kind) {
    case AstroEventKind::NewMoon:
        return QStringLiteral("Neumond");
    case AstroEventKind::FirstQuarter:
        return QStringLiteral("Erstes Viertel");
    case AstroEventKind::FullMoon:
        return QStringLiteral("Vollmond");
    case AstroEventKind::LastQuarter:
        return QStringLiteral("Letztes Viertel");
    case AstroEventKind::MarchEquinox:
        return QStringLiteral("Frühlingsanfang");
    case AstroEventKind::JuneSolstice:
        return QStringLiteral("Sommeranfang");
    case AstroEventKind::SeptemberEquinox:
        return QStringLiteral("Herbstanfang");
    case AstroEventKind::DecemberSolstice:
        return QStringLiteral("Winteranfang");
    case AstroEventKind::SummerTimeBegins:
        return QStringLiteral("Beginn der Sommerzeit");
    case AstroEventKind::SummerTimeEnds:
        return QStringLiteral("Ende der Sommerzeit");
    }
    return QString();
}

QString ClockText(const std::optional<QTime>& time) {
    if (!time || !time->isValid())
        return QStringLiteral("--:--");
    return time->toString(QStringLiteral("HH:mm"));
}

QString DayLengthText(int minutes) {
    return QStringLiteral("%1:%2").arg(minutes / 60).arg(minutes % 60, 2, 10, QChar(u'0'));
}

} // namespace kalender
