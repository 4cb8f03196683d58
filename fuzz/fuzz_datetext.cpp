// The text readers: dates, leading numbers, number texts.

#include "files/entryreader.h"
#include "fuzzsupport.h"
#include "model/datetext.h"
#include "model/numbertext.h"
#include "rules/calendarrules.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace kalender;
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const QString text = DecodeBaseFileText(bytes);

    const QDate date = ReadDateText(text);
    if (date.isValid()) {
        if (!IsSupportedDate(date))
            __builtin_trap();
        // A date that was read is written back and read again unchanged.
        if (ReadDateText(FormatDate(date)) != date)
            __builtin_trap();
        (void)AddDaysSupported(date, LeadingInteger(text.mid(10)));
    }

    const double number = LeadingNumber(text);
    (void)RoundHalfEven(number);
    (void)LeadingInteger(text);
    if (IsNumberText(text) && !BeginsWithNumber(text))
        __builtin_trap();

    // The two readings of a special day's date plus offset: where the reminders find a day, the
    // sheet finds the same.
    CalendarModel model;
    ReadSpecialDayEntries(QStringList{text.left(10) + QStringLiteral(";;") + text.mid(10, 4) +
                                      QStringLiteral(";F;X")},
                          ReadingContext{}, model);
    if (!model.specialDays.empty()) {
        const SpecialDay& entry = model.specialDays.front();
        const QDate from(2026, 1, 1);
        const auto sheet = NextOccurrence(DatesOf(entry, OffsetReading::Sheet), from);
        const auto reminders = NextOccurrence(DatesOf(entry, OffsetReading::Reminders), from);
        if (reminders && (!sheet || sheet->date != reminders->date))
            __builtin_trap();
    }
    return 0;
}
