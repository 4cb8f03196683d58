// Input parts: CALENDAR.TXT, BIRTHDAY.TXT, XTRADATE.TXT, SETTING.TXT, today ("dd.mm.yyyy"), the
// time ("hh:mm") and the mode (first byte odd: TodayOnly).

#include "files/programstate.h"
#include "files/settingsfile.h"
#include "fuzzsupport.h"
#include "model/datetext.h"
#include "views/fulllists.h"
#include "views/reminders.h"

#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace kalender;
    const QList<QByteArray> parts = fuzzing::SplitParts(data, size, 7);

    auto state = std::make_unique<ProgramState>();
    ReadSettingsFromBytes(parts[3], true, state->settings);
    QDate today = ReadDateText(QString::fromLatin1(parts[4]));
    if (!today.isValid())
        today = QDate(2026, 12, 20);
    QTime now = QTime::fromString(QString::fromLatin1(parts[5]), QStringLiteral("hh:mm"));
    if (!now.isValid())
        now = QTime(10, 0);
    state->clock.fixDate(today);
    state->clock.fixTime(now);
    const ReminderMode mode = !parts[6].isEmpty() && (parts[6][0] & 1) ? TodayOnly : AllRelevant;

    fuzzing::ReadModel(parts[0], parts[1], parts[2], state->settings.RepeatYears, today.year(),
                       state->model);
    fuzzing::CheckCounts(state->model);

    ReminderLists lists;
    ComputeReminders(mode, state->model, state->clock.today(), state->clock.now(), lists);
    // A second run in the other mode, on the same model.
    ComputeReminders(mode == TodayOnly ? AllRelevant : TodayOnly, state->model,
                     state->clock.today(), state->clock.now(), lists);
    (void)AppointmentHeading(today);
    (void)FullAppointmentList(state->model, today);
    (void)FullBirthdayList(state->model, today);
    (void)FullSpecialDayList(state->model, today);
    return 0;
}
