#include "windows/application/residentcompanion.h"

#include <QCoreApplication>
#include <QEvent>
#include <QProcess>
#include <QProcessEnvironment>

namespace kalender {

ReminderShownNote::ReminderShownNote(ResidentPlaces places, QObject* parent)
    : QObject(parent), places_(std::move(places)) {}

bool ReminderShownNote::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Show && watched->isWidgetType() &&
        watched->objectName() == QLatin1StringView("CalMsgWindow"))
        NoteReminderWindowShown(places_);
    return false;
}

void StartResidentCompanion(const QString& program, const QString& dataDirectory, QObject* owner) {
    auto* companion = new QProcess(owner);
    companion->setProgram(program);
    companion->setArguments(
        {QStringLiteral("--erinnern"), QStringLiteral("--data-dir"), dataDirectory});
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("KALENDER_RESIDENT_COMPANION"), QStringLiteral("1"));
    environment.remove(QStringLiteral("KALENDER_WINDOW"));
    companion->setProcessEnvironment(environment);
    // What it says goes where this program's messages go; its input stays the pipe.
    companion->setProcessChannelMode(QProcess::ForwardedChannels);
    QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, companion,
                     [companion] {
                         // The end of its input ends it, with its notifications withdrawn.
                         companion->closeWriteChannel();
                         companion->waitForFinished(2000);
                     });
    companion->start();
}

} // namespace kalender
