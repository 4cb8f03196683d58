// The text readers: dates, leading numbers, number texts.

#include "fuzzsupport.h"
#include "model/datetext.h"
#include "model/numbertext.h"
#include "views/movabledays.h"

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

    // The two readings of a special day's date plus offset.
    SpecialDayEntry entry;
    entry.Date = text.left(10);
    entry.Offset = text.mid(10, 4);
    const QDate grid = GridEffectiveDate(entry);
    const QDate reminder = ReminderEffectiveDate(entry);
    if (reminder.isValid() && reminder != grid)
        __builtin_trap();

    QString marked = text.left(8);
    ReplaceYearMarker(marked, static_cast<int>(LeadingInteger(text) % 20000) - 5000);
    return 0;
}
