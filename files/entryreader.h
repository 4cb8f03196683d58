#pragma once

#include "model/entries.h"

#include <QStringList>

#include <cstdint>
#include <optional>

namespace kalender {

class DataLocation;

// What a reading needs besides the lines: the year a repeat's table indexes are counted in (the
// year of reading), the repeat horizon of SETTING.TXT in years (0 counts as 1), whether the
// entries' sources are kept for the export, and whether the reading keeps its findings (what it
// could not read as meant, judged for the year and month of reading) in the model.
struct ReadingContext {
    int currentYear = 2000;
    double repeatYears = 1.0;
    bool keepSources = false;
    bool keepFindings = false;
    int currentMonth = 1;
    // The file of the statewide holidays of the Land that SETTING.TXT names ("…/feiertage/HE.TXT");
    // empty without a Land.
    QString federalHolidayFile{};
};

// Each reads one file's lines into its part of the model, replacing what was there; std::nullopt
// stands for a file that could not be opened. A reader stops at the line that finds its table
// full.
void ReadAppointmentEntries(const std::optional<QStringList>& lines, const ReadingContext& context,
                            CalendarModel& model);
void ReadBirthdayEntries(const std::optional<QStringList>& lines, const ReadingContext& context,
                         CalendarModel& model);
void ReadSpecialDayEntries(const std::optional<QStringList>& lines, const ReadingContext& context,
                           CalendarModel& model);

// The holidays of a Land, lines in XTRADATE.TXT's format, put behind the special days read
// before: each gives way on a day that one of XTRADATE.TXT's days of kind F falls on. Their
// table indexes follow the file's; what they cannot read as meant is not kept.
void AddFederalHolidayEntries(const std::optional<QStringList>& lines,
                              const ReadingContext& context, CalendarModel& model);

// The three base files of the data directory, in the order appointments, birthdays, special
// days, then the Land's holidays of `context`: the whole model made anew.
void ReadCalendarModel(const DataLocation& files, const ReadingContext& context,
                       CalendarModel& model);

// "CALENDAR.TXT", "BIRTHDAY.TXT", "XTRADATE.TXT".
QString BaseFileName(BaseFile file);

// How many base files the model's readers have opened in this process: a view that must read
// none can be checked by it.
std::uint64_t BaseFileOpenings();

} // namespace kalender
