#pragma once

// A Calendar window over a data directory of its own, with today and the time fixed, owned by a
// host that records what the window asks of the program.

#include "files/programstate.h"
#include "support/sheetparts.h"
#include "support/windowtests.h"
#include "views/reminders.h"
#include "windows/calendar/calendarwindow.h"
#include "windows/windowhost.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QPointer>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace kalender::testing {

class FakeHost : public WindowHost {
public:
    ProgramState& state() override { return state_; }
    void computeReminders(ReminderMode mode) override {
        computed.append(mode);
        ComputeReminders(mode, state_.model, state_.clock.today(), state_.clock.now(), lists);
    }
    void openReminderWindow() override {
        ++reminderOpened;
        reminderActive = true;
    }
    void openCalendarWindow() override {}
    bool reminderWindowIsActive() const override { return reminderActive; }
    void endProgram() override { ++endCalls; }

    ProgramState state_;
    ReminderLists lists;
    QList<ReminderMode> computed;
    int reminderOpened = 0;
    bool reminderActive = false;
    int endCalls = 0;
};

using windowtests::WriteDataFile;

// February 2015 begins on a Sunday: cell k shows day k + 1. The 10th is a holiday, the 11th a
// birthday, the 12th has two special days and an appointment, the 13th an appointment.
inline void WriteFebruary2015(const QString& directory) {
    WriteDataFile(directory, QStringLiteral("SETTING.TXT"), {"0", "1"});
    WriteDataFile(
        directory, QStringLiteral("XTRADATE.TXT"),
        {"10.02.xx;;0000;F;Feiertag", "12.02.xx;;0000;D;Gedenktag", "12.02.xx;;0000;P;Privattag"});
    WriteDataFile(directory, QStringLiteral("BIRTHDAY.TXT"),
                  {"11.02.xx;;1980;Anna", "12.02.xx;;1990;Bernd"});
    WriteDataFile(directory, QStringLiteral("CALENDAR.TXT"),
                  {"13.02.2015;;10:00;Zahnarzt", "12.02.2015;;;Treffen"});
}

struct Session {
    // `settings`: the lines of SETTING.TXT in place of the fixture's.
    explicit Session(QDate today, QTime now = QTime(14, 5, 9), const QString& subdirectory = {},
                     const QStringList& settings = {}) {
        directory = subdirectory.isEmpty() ? dir.path() : dir.filePath(subdirectory);
        QDir().mkpath(directory);
        WriteFebruary2015(directory);
        if (!settings.isEmpty())
            WriteDataFile(directory, QStringLiteral("SETTING.TXT"), settings);
        host.state_.files = DataLocation(directory);
        host.state_.clock.fixDate(today);
        host.state_.clock.fixTime(now);
        ReadStartupFiles(host.state_);
        host.computeReminders(AllRelevant);
        host.computed.clear();
        window = new CalendarWindow(host);
        window->show();
    }
    ~Session() { delete window.data(); }
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    template <typename T = QWidget> T* child(const QString& name) const {
        return windowtests::Control<T>(window.data(), name);
    }
    // The day cells and the week numbers are parts of the one day sheet.
    windowtests::SheetPart day(int k) const { return windowtests::DayCellOf(window.data(), k); }
    windowtests::SheetPart week(int r) const { return windowtests::WeekNumberOf(window.data(), r); }
    void click(const QString& name) const { QTest::mouseClick(child(name), Qt::LeftButton); }
    void clickDay(int k) const { windowtests::ClickPart(day(k)); }
    QString selectedDate() const { return SelectedDateText(window->view()); }

    QTemporaryDir dir;
    QString directory;
    FakeHost host;
    QPointer<CalendarWindow> window;
};

inline QString ClipboardText() {
    return QGuiApplication::clipboard()->text();
}

} // namespace kalender::testing
