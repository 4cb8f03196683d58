// Input parts: CALENDAR.TXT, BIRTHDAY.TXT, XTRADATE.TXT, then a control part whose bytes give the
// month, year and day to lay out (any 16-bit values, invalid ones included), the direct input's
// text and the cells to click. The --check report runs on the same files.

#include "check/basefilecheck.h"
#include "files/programstate.h"
#include "fuzzsupport.h"
#include "views/monthgrid.h"
#include "views/monthtext.h"
#include "views/monthview.h"
#include "views/reminders.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <fuzzer/FuzzedDataProvider.h>

#include <memory>

namespace {

// BuildMonthGrid re-reads XTRADATE.TXT and the check reads all three files, so the parts are
// written to a directory of the fuzzer's own for each input.
const QTemporaryDir& DataDirectory() {
    static QTemporaryDir dir;
    return dir;
}

void WriteFile(const char* name, const QByteArray& bytes) {
    QFile file(QDir(DataDirectory().path()).filePath(QString::fromLatin1(name)));
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(bytes);
}

void CheckGrid(const kalender::MonthGrid& grid) {
    if (!grid.laidOut)
        return;
    if (grid.firstDayCell < 0 || grid.firstDayCell > 6 || grid.lastDayCell < 27 ||
        grid.lastDayCell > 36)
        __builtin_trap();
    if (grid.requestedCell < -1 || grid.requestedCell >= kalender::CellCount)
        __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace kalender;
    const QList<QByteArray> parts = fuzzing::SplitParts(data, size, 4);
    FuzzedDataProvider control(reinterpret_cast<const std::uint8_t*>(parts[3].constData()),
                               static_cast<std::size_t>(parts[3].size()));
    const int month = control.ConsumeIntegral<std::int16_t>();
    const int year = control.ConsumeIntegral<std::int16_t>();
    const int day = control.ConsumeIntegral<std::int16_t>();

    auto state = std::make_unique<ProgramState>();
    state->files = DataLocation(DataDirectory().path());
    state->clock.fixDate(QDate(2026, 12, 20));
    state->clock.fixTime(QTime(10, 0));
    double repeatYears = 1.0;
    fuzzing::ReadModel(parts[0], parts[1], parts[2], repeatYears, 2026, state->model);
    WriteFile("CALENDAR.TXT", parts[0]);
    WriteFile("BIRTHDAY.TXT", parts[1]);
    WriteFile("XTRADATE.TXT", parts[2]);

    // The --check report reads the same files.
    const CheckResult check = CheckBaseFiles(*state);
    if (check.findings < 0 || check.report.isEmpty())
        __builtin_trap();
    ReminderLists lists;
    ComputeReminders(AllRelevant, state->model, state->clock.today(), state->clock.now(), lists);

    // The pure layout on the model.
    MonthGrid grid = LayOutMonthGrid(month, year, day, state->model);
    CheckGrid(grid);
    ApplySpecialDayColours(grid, state->model);
    (void)FormatMonthText(grid);

    // The month view as the window drives it.
    MonthViewState view;
    view.SelectedMonth = month;
    view.SelectedYear = year;
    view.SelectedDay = day;
    ShowSelectedMonth(view, state->model);
    CheckGrid(view.grid);
    for (int step = 0; step < 8 && control.remaining_bytes() > 0; ++step) {
        switch (control.ConsumeIntegralInRange(0, 4)) {
        case 0:
            SelectDayCell(view, control.ConsumeIntegralInRange(-2, CellCount + 1), state->model);
            break;
        case 1:
            if (StepMonth(view, control.ConsumeBool() ? 1 : -1))
                ShowSelectedMonth(view, state->model);
            break;
        case 2:
            StepYear(view, control.ConsumeBool() ? 1 : -1);
            ShowSelectedMonth(view, state->model);
            break;
        default: {
            const InputMode mode = control.ConsumeBool() ? InputMode::Month : InputMode::Year;
            const QString text = QString::fromLatin1(control.ConsumeRandomLengthString(24));
            if (ApplyDirectInput(view, mode, text))
                ShowSelectedMonth(view, state->model);
            break;
        }
        }
        CheckGrid(view.grid);
        (void)SelectedDateText(view);
    }
    return 0;
}
