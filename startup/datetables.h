#pragma once

#include <QString>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace kalender {

// One line of CALENDAR.TXT, or one occurrence of a repeated appointment.
struct AppointmentEntry {
    QString Date;
    QString RemindFrom;
    QString Text;
    QString Time;
    QString ResolvedDate;
    QString ResolvedRemindFrom;
    QString ResolvedText;
    // Where the entry comes from: the file line as read and its number (1 for the first line).
    // All occurrences of a repeated appointment share both.
    QString FileLine;
    int SourceLine = 0;
};

// One line of BIRTHDAY.TXT.
struct BirthdayEntry {
    QString Date;
    QString RemindFrom;
    QString Text;
    QString BirthYear;
    // Date and RemindFrom as the file gives them; the resolution for a year never rewrites these.
    QString FileDate;
    QString FileRemindFrom;
};

// One line of XTRADATE.TXT.
struct SpecialDayEntry {
    QString Date;
    QString RemindFrom;
    QString Offset;
    QString Kind;
    QString Text;
    // Date and RemindFrom as the file gives them; the resolution for a year never rewrites these.
    QString FileDate;
    QString FileRemindFrom;
};

inline constexpr int AppointmentCapacity = 2048;
inline constexpr int BirthdayCapacity = 1024;
inline constexpr int SpecialDayCapacity = 512;

// A fixed-capacity table: index 0 is never used, entries occupy 1..Count.
template <typename Entry, int Capacity> struct DateTable {
    static constexpr int capacity = Capacity;
    std::vector<Entry> entries = std::vector<Entry>(Capacity + 1);
    std::int16_t count = 0;

    // Writing goes through here, so the table knows how far it may hold anything.
    Entry& operator[](int index) {
        touched_ = std::max(touched_, index);
        return entries[static_cast<std::size_t>(index)];
    }
    const Entry& operator[](int index) const { return entries[static_cast<std::size_t>(index)]; }

    void clear() {
        // Only the entries that may hold anything: a reading clears the table first, and most
        // tables are far from full.
        const int last = std::min(touched_, Capacity);
        for (int i = 0; i <= last; ++i)
            entries[static_cast<std::size_t>(i)] = Entry{};
        touched_ = 0;
        count = 0;
    }

private:
    int touched_ = 0; // the highest index handed out for writing since the last clear()
};

using AppointmentTableType = DateTable<AppointmentEntry, AppointmentCapacity>;
using BirthdayTableType = DateTable<BirthdayEntry, BirthdayCapacity>;
using SpecialDayTableType = DateTable<SpecialDayEntry, SpecialDayCapacity>;

// All that the calendar knows about dates: the three tables and the scalars beside them.
struct DateTables {
    AppointmentTableType AppointmentTable;
    BirthdayTableType BirthdayTable;
    SpecialDayTableType SpecialDayTable;

    std::int16_t LoadStartIndex = 0;

    QString ReferenceDay;
    QString ReferenceMonth;
    QString ReferenceYear;

    int EasterDay = 0;
    std::int16_t EasterMonth = 0;

    // Full-list switches of the reminder window; they outlive the window.
    std::int16_t ShowAllAppointments = 0;
    bool ShowAllBirthdays = false;
    bool ShowAllSpecialDays = false;

    // Whether reading CALENDAR.TXT keeps each entry's FileLine. Only the iCalendar export reads
    // them; the terminal's reminder list leaves them out, as keeping every line of a full file
    // costs it a sixth of its memory.
    bool KeepAppointmentFileLines = true;
};

} // namespace kalender
