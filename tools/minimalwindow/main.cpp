// A minimal Qt Widgets program with the two windows of Kalender's start-up: a 315x299 window of
// 42 labels named "Calendar" and a 775x372 window. It is the floor that scripts/measure_startup.sh
// and scripts/measure_idle.sh compare the program with.
//
//   minimalwindow            shows the two windows
//   minimalwindow --titles   also sets the two window titles every 70 ms and every second

#include "windows/application/firstpaintreport.h"

#include <QApplication>
#include <QDateTime>
#include <QLabel>
#include <QTimer>
#include <QWidget>

namespace {

// A title as long as the reminder window's: a word sliding through blanks, then date and time.
QString SlidingTitle(int step) {
    const QString word = QStringLiteral("Termineinträge");
    QString title(116, u' ');
    title.insert(step % 117, word);
    return title + QDateTime::currentDateTime().toString(QStringLiteral("dd.MM.yyyy hh:mm"));
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (qEnvironmentVariableIsSet("KALENDER_REPORT_FIRST_PAINT"))
        app.installEventFilter(new kalender::FirstPaintReport(&app));
    const bool titles = app.arguments().contains(QStringLiteral("--titles"));

    QWidget calendar;
    calendar.setObjectName(QStringLiteral("Calendar"));
    calendar.setFixedSize(315, 299);
    calendar.move(142, 106);
    for (int k = 0; k < 42; ++k) {
        auto* label = new QLabel(QString::number(k % 31 + 1), &calendar);
        label->setGeometry(75 + 28 * (k % 7), 30 + 24 * (k / 7), 18, 18);
        label->setAlignment(Qt::AlignCenter);
    }
    calendar.setWindowTitle(QStringLiteral("Sonntag, 20.12.26 10:00:00"));

    QWidget reminder;
    reminder.setFixedSize(775, 372);
    reminder.setWindowTitle(SlidingTitle(0));

    QTimer clock;
    QTimer slide;
    int step = 0;
    if (titles) {
        QObject::connect(&clock, &QTimer::timeout, &calendar, [&calendar] {
            calendar.setWindowTitle(QStringLiteral("Sonntag, 20.12.26 ") +
                                    QTime::currentTime().toString(QStringLiteral("hh:mm:ss")));
        });
        QObject::connect(&slide, &QTimer::timeout, &reminder,
                         [&reminder, &step] { reminder.setWindowTitle(SlidingTitle(++step)); });
        clock.start(1000);
        slide.start(70);
    }

    calendar.show();
    reminder.show();
    reminder.raise();
    reminder.activateWindow();
    return QApplication::exec();
}
