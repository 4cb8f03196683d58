#pragma once

// Shared by the fuzz targets: turns one fuzz input into the files and values of a run.

#include "files/entryreader.h"
#include "files/textfile.h"

#include <QByteArray>
#include <QList>

#include <cstddef>
#include <cstdint>

namespace kalender::fuzzing {

// Parts of an input are separated by the record-separator byte, so that a seed is simply the
// sample files joined by it and the fuzzer can move bytes between the parts.
inline constexpr char PartSeparator = '\x1e';

inline QList<QByteArray> SplitParts(const std::uint8_t* data, std::size_t size, int count) {
    const QByteArray all(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    QList<QByteArray> parts;
    qsizetype start = 0;
    for (int i = 0; i < count - 1; ++i) {
        const qsizetype end = all.indexOf(PartSeparator, start);
        if (end < 0)
            break;
        parts.append(all.mid(start, end - start));
        start = end + 1;
    }
    parts.append(all.mid(start));
    while (parts.size() < count)
        parts.append(QByteArray());
    return parts;
}

inline QStringList LinesOfBytes(const QByteArray& bytes) {
    return SplitTextLines(DecodeBaseFileText(bytes));
}

// The model from the bytes of the three base files, as start-up reads it.
inline void ReadModel(const QByteArray& calendar, const QByteArray& birthdays,
                      const QByteArray& specialDays, double repeatYears, int currentYear,
                      CalendarModel& model) {
    const ReadingContext context{currentYear, repeatYears, true};
    ReadAppointmentEntries(LinesOfBytes(calendar), context, model);
    ReadBirthdayEntries(LinesOfBytes(birthdays), context, model);
    ReadSpecialDayEntries(LinesOfBytes(specialDays), context, model);
}

// Every count stays within its table, and so does every entry's first index.
inline void CheckCounts(const CalendarModel& model) {
    const auto check = [](int count, int capacity, const auto& entries) {
        if (count < 0 || count > capacity)
            __builtin_trap();
        for (const auto& entry : entries)
            if (entry.place.index < 1 || entry.place.index > count)
                __builtin_trap();
    };
    check(model.appointmentCount, AppointmentCapacity, model.appointments);
    check(model.birthdayCount, BirthdayCapacity, model.birthdays);
    check(model.specialDayCount, SpecialDayCapacity, model.specialDays);
}

} // namespace kalender::fuzzing
