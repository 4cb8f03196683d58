#include "startup/settings.h"

#include "basefiles/numbertext.h"
#include "basefiles/textfile.h"
#include "startup/datalocation.h"

namespace kalender {

namespace {

std::uint8_t DisplayModeFromLine(const QString& line) {
    if (line.startsWith(u'[') || line.startsWith(u';'))
        return ShowBoth;
    // Exact comparison: other letter case or a trailing blank selects the calendar alone.
    if (line == u"ShowBoth")
        return ShowBoth;
    if (line == u"ShowMessage")
        return ShowMessage;
    return ShowCalendar;
}

} // namespace

void ReadSettingsFromBytes(const QByteArray& bytes, bool opened, Settings& settings) {
    settings.DisplayMode = ShowBoth;
    settings.place = DefaultPlace();
    settings.placeLineUnreadable = false;
    settings.placeLine.clear();
    if (!opened) {
        // Both lines count as empty.
        settings.DisplayMode = ShowCalendar;
        settings.RepeatYears = 0.0;
        return;
    }
    const QStringList lines = SplitTextLines(DecodeBaseFileText(bytes));
    const QString first = lines.size() > 0 ? lines[0] : QString();
    const QString second = lines.size() > 1 ? lines[1] : QString();
    settings.DisplayMode = DisplayModeFromLine(first);
    settings.RepeatYears = LeadingNumber(second);
    // Files of two lines, or with an empty third one, keep the default place.
    const QString third = lines.size() > 2 ? lines[2] : QString();
    if (third.trimmed().isEmpty())
        return;
    settings.placeLine = third;
    if (const std::optional<Place> place = ParsePlace(third))
        settings.place = *place;
    else
        settings.placeLineUnreadable = true;
}

void ReadSettings(const DataLocation& files, Settings& settings) {
    const FileBytes file = ReadFileBytes(files.path(QStringLiteral("SETTING.TXT")));
    ReadSettingsFromBytes(file.bytes, file.opened, settings);
}

} // namespace kalender
