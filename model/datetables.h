#pragma once

#include "model/entries.h"
#include "model/fieldtext.h"

#include <QString>

#include <cstdint>
#include <vector>

namespace kalender {

// One line of CALENDAR.TXT, or one occurrence of a repeated appointment.
struct AppointmentEntry {
    FieldText Date;
    FieldText RemindFrom;
    QString Text;
    ShortFieldText Time;
    FieldText ResolvedDate;
    FieldText ResolvedRemindFrom;
    QString ResolvedText;
    // The number of the file line the entry comes from (1 for the first line); all occurrences
    // of a repeated appointment share it. The line itself is kept beside the table
    // (AppointmentTableType::FileLine).
    int SourceLine = 0;
};

// One line of BIRTHDAY.TXT.
struct BirthdayEntry {
    FieldText Date;
    FieldText RemindFrom;
    QString Text;
    ShortFieldText BirthYear;
    // Date and RemindFrom as the file gives them; the resolution for a year never rewrites these.
    FieldText FileDate;
    FieldText FileRemindFrom;
};

// One line of XTRADATE.TXT.
struct SpecialDayEntry {
    FieldText Date;
    FieldText RemindFrom;
    ShortFieldText Offset;
    ShortFieldText Kind;
    QString Text;
    // Date and RemindFrom as the file gives them; the resolution for a year never rewrites these.
    FieldText FileDate;
    FieldText FileRemindFrom;
};

// A fixed-capacity table: index 0 is never used, entries occupy 1..Count. Every index up to the
// capacity reads as an entry; one never written reads as empty. The storage for the capacity is
// reserved at once but an entry is made only when written, so that a table touches the memory
// of the entries it holds alone (a full appointment table takes 400 KB).
template <typename Entry, int Capacity> struct DateTable {
    static constexpr int capacity = Capacity;
    std::int16_t count = 0;

    DateTable() { entries_.reserve(Capacity + 1); }

    // Writing goes through here: it makes the entries up to `index`.
    Entry& operator[](int index) {
        const auto i = static_cast<std::size_t>(index);
        if (i >= entries_.size()) {
            // A no-op but after a move: the entries never move once made.
            entries_.reserve(Capacity + 1);
            entries_.resize(i + 1);
        }
        return entries_[i];
    }
    const Entry& operator[](int index) const {
        const auto i = static_cast<std::size_t>(index);
        return i < entries_.size() ? entries_[i] : Empty();
    }

    // Every entry empty again. The entries made stay made, so that a reading again fills them
    // in place.
    void clear() {
        for (Entry& entry : entries_)
            entry = Entry{};
        count = 0;
    }

private:
    static const Entry& Empty() {
        static const Entry empty{};
        return empty;
    }

    std::vector<Entry> entries_; // the entries made so far, from index 0
};

// The appointments, and beside them the file line each entry comes from, when the reading keeps
// them: only the iCalendar export reads them, and keeping them out of the entries spares every
// other reading their room.
struct AppointmentTableType : DateTable<AppointmentEntry, AppointmentCapacity> {
    // The line entry `index` comes from; empty when the lines are not kept.
    const QString& FileLine(int index) const {
        const auto i = static_cast<std::size_t>(index);
        static const QString none;
        return i < fileLines_.size() ? fileLines_[i] : none;
    }
    void SetFileLine(int index, const QString& line) {
        const auto i = static_cast<std::size_t>(index);
        if (i >= fileLines_.size())
            fileLines_.resize(i + 1);
        fileLines_[i] = line;
    }
    void clear() {
        DateTable::clear();
        fileLines_.clear();
    }

private:
    std::vector<QString> fileLines_; // by entry index
};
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

    // Whether reading CALENDAR.TXT keeps each entry's file line. Only the iCalendar export reads
    // them; the terminal's reminder list leaves them out, as keeping every line of a full file
    // costs it a sixth of its memory.
    bool KeepAppointmentFileLines = true;
};

} // namespace kalender
