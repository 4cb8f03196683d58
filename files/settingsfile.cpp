#include "files/settingsfile.h"

#include "files/datalocation.h"
#include "files/textfile.h"
#include "model/numbertext.h"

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

bool IsCommentLine(const QString& line) {
    return line.startsWith(u'[') || line.startsWith(u';');
}

// The key and the value of a keyed line, both trimmed; false for a line of another form.
bool SplitKeyedLine(const QString& line, QString& key, QString& value) {
    qsizetype i = 0;
    const qsizetype size = line.size();
    while (i < size && line[i].isSpace())
        ++i;
    const qsizetype keyStart = i;
    while (i < size && line[i].isLetter())
        ++i;
    const qsizetype keyEnd = i;
    if (keyEnd == keyStart)
        return false;
    while (i < size && line[i].isSpace())
        ++i;
    if (i == size || line[i] != u':')
        return false;
    key = line.mid(keyStart, keyEnd - keyStart);
    value = line.mid(i + 1).trimmed();
    return true;
}

bool SameWord(const QString& a, QLatin1StringView b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

enum class Key { AlarmLead, FederalState, WeekStart, Count };

constexpr QLatin1StringView KeyNames[] = {QLatin1StringView("Vorwarnung"),
                                          QLatin1StringView("Bundesland"),
                                          QLatin1StringView("Wochenbeginn")};

// The reason a value is not read; empty when it was, and then the value is in `settings`.
QString ReadAlarmLead(const QString& value, Settings& settings) {
    if (SameWord(value, QLatin1StringView("aus"))) {
        settings.alarmLeadMinutes = std::nullopt;
        return {};
    }
    bool allDigits = !value.isEmpty() && value.size() <= 4;
    for (const QChar c : value)
        allDigits = allDigits && c >= u'0' && c <= u'9';
    const int minutes = allDigits ? value.toInt() : -1;
    if (minutes >= 0 && minutes <= MaximumAlarmLeadMinutes) {
        settings.alarmLeadMinutes = minutes;
        return {};
    }
    return QStringLiteral("„Vorwarnung“ erwartet die Minuten vor dem Termin (0 bis %1, 0 zur "
                          "Uhrzeit selbst) oder „aus“; es gilt %2")
        .arg(MaximumAlarmLeadMinutes)
        .arg(DefaultAlarmLeadMinutes);
}

QString ReadFederalState(const QString& value, Settings& settings) {
    if (const std::optional<FederalState> state = FederalStateFromCode(value)) {
        settings.federalState = state;
        return {};
    }
    return QStringLiteral("„%1“ ist kein Bundesland; erwartet %2; es gilt keines")
        .arg(value, FederalStateCodeList());
}

QString ReadWeekStart(const QString& value, Settings& settings) {
    if (SameWord(value, QLatin1StringView("Montag"))) {
        settings.weekStart = WeekStart::Monday;
        return {};
    }
    if (SameWord(value, QLatin1StringView("Sonntag"))) {
        settings.weekStart = WeekStart::Sunday;
        return {};
    }
    return QStringLiteral("„Wochenbeginn“ erwartet „Montag“ oder „Sonntag“; es gilt Sonntag");
}

// Reads keyed lines one at a time into the settings, noting those it cannot read.
class KeyedLines {
public:
    KeyedLines(Settings& settings, std::vector<SettingsFinding>* findings)
        : settings_(settings), findings_(findings) {}

    void read(qint64 number, const QString& line) {
        if (line.trimmed().isEmpty() || IsCommentLine(line))
            return;
        QString key;
        QString value;
        if (!SplitKeyedLine(line, key, value)) {
            note(number, line,
                 QStringLiteral("ist keine Einstellung „Wort: Wert“ (etwa „Vorwarnung: 15“) und "
                                "kein Kommentar; die Zeile gilt nicht"));
            return;
        }
        const int index = KeyIndex(key);
        if (index < 0) {
            note(number, line,
                 QStringLiteral("„%1“ ist keine bekannte Einstellung (bekannt: Vorwarnung, "
                                "Bundesland, Wochenbeginn); die Zeile gilt nicht")
                     .arg(key));
            return;
        }
        if (seenAt_[index] != 0) {
            note(number, line,
                 QStringLiteral("„%1“ steht schon in Zeile %2; es gilt die erste")
                     .arg(KeyNames[index])
                     .arg(seenAt_[index]));
            return;
        }
        seenAt_[index] = number;
        QString reason;
        switch (static_cast<Key>(index)) {
        case Key::AlarmLead:
            reason = ReadAlarmLead(value, settings_);
            break;
        case Key::FederalState:
            reason = ReadFederalState(value, settings_);
            break;
        case Key::WeekStart:
            reason = ReadWeekStart(value, settings_);
            break;
        case Key::Count:
            break;
        }
        if (!reason.isEmpty())
            note(number, line, reason);
    }

    void note(qint64 number, const QString& line, const QString& reason) {
        if (findings_)
            findings_->push_back({number, line, reason});
    }

private:
    static int KeyIndex(const QString& key) {
        for (int i = 0; i < static_cast<int>(Key::Count); ++i)
            if (SameWord(key, KeyNames[i]))
                return i;
        return -1;
    }

    Settings& settings_;
    std::vector<SettingsFinding>* findings_;
    qint64 seenAt_[static_cast<int>(Key::Count)] = {};
};

void ReadSettingsFrom(TextLineReader& file, Settings& settings,
                      std::vector<SettingsFinding>* findings) {
    settings.DisplayMode = ShowBoth;
    settings.place = DefaultPlace();
    settings.placeLineUnreadable = false;
    settings.alarmLeadMinutes = DefaultAlarmLeadMinutes;
    settings.federalState = std::nullopt;
    settings.weekStart = WeekStart::Sunday;
    if (!file.opened()) {
        // Both lines count as empty.
        settings.DisplayMode = ShowCalendar;
        settings.RepeatYears = 0.0;
        return;
    }
    QString first;
    QString second;
    QString third;
    if (file.next(first) && file.next(second))
        file.next(third);
    settings.DisplayMode = DisplayModeFromLine(first);
    settings.RepeatYears = LeadingNumber(second);
    KeyedLines keyed(settings, findings);
    if (IsKeyedSettingLine(third)) {
        keyed.read(3, third);
    } else if (!third.trimmed().isEmpty()) {
        // Files of two lines, or with an empty third one, keep the default place.
        if (const std::optional<Place> place = ParsePlace(third))
            settings.place = *place;
        else
            settings.placeLineUnreadable = true;
    }
    QString line;
    while (file.lineNumber() < MaximumSettingLines && file.next(line))
        keyed.read(file.lineNumber(), line);
    if (file.lineNumber() == MaximumSettingLines && file.next(line))
        keyed.note(file.lineNumber(), line,
                   QStringLiteral("von hier an wird nichts mehr gelesen (h\u00f6chstens %1 Zeilen)")
                       .arg(MaximumSettingLines));
}

} // namespace

bool IsKeyedSettingLine(const QString& line) {
    QString key;
    QString value;
    return SplitKeyedLine(line, key, value);
}

void ReadSettingsFromBytes(const QByteArray& bytes, bool opened, Settings& settings,
                           std::vector<SettingsFinding>* findings) {
    if (opened) {
        TextLineReader file(bytes, MaximumSettingLines);
        ReadSettingsFrom(file, settings, findings);
        return;
    }
    TextLineReader missing{QString(), MaximumSettingLines};
    ReadSettingsFrom(missing, settings, findings);
}

void ReadSettings(const DataLocation& files, Settings& settings,
                  std::vector<SettingsFinding>* findings) {
    TextLineReader file(files.path(QStringLiteral("SETTING.TXT")), MaximumSettingLines);
    ReadSettingsFrom(file, settings, findings);
}

} // namespace kalender
