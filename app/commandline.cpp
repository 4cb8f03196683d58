#include "app/commandline.h"

#include "files/datadirectory.h"
#include "model/datetext.h"
#include "model/zoomlevel.h"

#include <QCommandLineParser>

#include <vector>

namespace kalender {

namespace {

struct Options {
    QCommandLineOption dataDir{QStringLiteral("data-dir"),
                               QStringLiteral("Liest SETTING.TXT, die Basis-Dateien und INFO.TXT "
                                              "aus VERZEICHNIS statt aus dem Programmverzeichnis."),
                               QStringLiteral("VERZEICHNIS")};
    QCommandLineOption date{QStringLiteral("date"),
                            QStringLiteral("Setzt das heutige Datum für den ganzen Lauf."),
                            QStringLiteral("TT.MM.JJJJ")};
    QCommandLineOption time{QStringLiteral("time"),
                            QStringLiteral("Setzt die Uhrzeit für den ganzen Lauf."),
                            QStringLiteral("HH:MM")};
    QCommandLineOption list{QStringLiteral("list"),
                            QStringLiteral("Gibt die gemeldeten Termine, Geburtstage und "
                                           "Feiertage aus und beendet das Programm.")};
    QCommandLineOption todayOnly{QStringLiteral("today-only"),
                                 QStringLiteral("Mit --list oder --notify: nur die Einträge für "
                                                "heute.")};
    QCommandLineOption notify{QStringLiteral("notify"),
                              QStringLiteral("Meldet die fälligen Einträge als "
                                             "Desktop-Benachrichtigung; ein Klick darauf öffnet "
                                             "das Fenster der Terminerinnerung.")};
    QCommandLineOption resident{
        QStringLiteral("erinnern"),
        QStringLiteral("Bleibt für die Sitzung: meldet wie --notify die fälligen "
                       "Einträge, dann die jedes neuen Tages, und erinnert mit einer "
                       "Benachrichtigung vor jedem Termin mit Uhrzeit (Vorwarnung in "
                       "SETTING.TXT). So startet ihn die Anmeldung.")};
    QCommandLineOption month{QStringLiteral("month"),
                             QStringLiteral("Gibt das Monatsblatt des Monats aus und beendet das "
                                            "Programm."),
                             QStringLiteral("MM.JJJJ")};
    QCommandLineOption check{QStringLiteral("check"),
                             QStringLiteral("Prüft die Basis-Dateien und nennt jede Zeile, die "
                                            "nicht gelesen werden kann; Status 1, wenn es welche "
                                            "gibt.")};
    QCommandLineOption where{
        QStringLiteral("where"),
        QStringLiteral("Nennt das Datenverzeichnis und warum es gewählt wurde.")};
    QCommandLineOption ics{QStringLiteral("ics"),
                           QStringLiteral("Gibt Termine, Geburtstage und Feiertage als "
                                          "iCalendar-Datei (RFC 5545) aus und beendet das "
                                          "Programm.")};
    QCommandLineOption icsYears{QStringLiteral("ics-years"),
                                QStringLiteral("Mit --ics: die Jahre, für die von Ostern "
                                               "abhängige Tage ausgegeben werden (Vorgabe: das "
                                               "laufende Jahr und die vier folgenden)."),
                                QStringLiteral("JJJJ-JJJJ")};
    QCommandLineOption zoom{QStringLiteral("zoom"),
                            QStringLiteral("Zeigt die Fenster für diesen Lauf in PROZENT ihrer "
                                           "Größe (100 bis 300), ohne den Wert zu behalten."),
                            QStringLiteral("PROZENT")};
    QCommandLineOption print{QStringLiteral("print"),
                             QStringLiteral("Gibt die Terminliste, die Geburtstagsliste, die "
                                            "astronomischen Daten, die Feiertagsliste oder (mit "
                                            "--pdf) das Monatsblatt des laufenden Jahres aus und "
                                            "beendet das Programm."),
                             QStringLiteral("termine|geburtstage|astro|feiertage|monatsblatt")};
    QCommandLineOption printMonth{QStringLiteral("print-month"),
                                  QStringLiteral("Mit --print: nur dieser Monat."),
                                  QStringLiteral("MM.JJJJ")};
    QCommandLineOption pdf{QStringLiteral("pdf"),
                           QStringLiteral("Mit --print oder --list: schreibt die gedruckten "
                                          "Seiten (A4) als PDF in DATEI statt Text auszugeben."),
                           QStringLiteral("DATEI")};
    QCommandLineOption landscape{QStringLiteral("querformat"),
                                 QStringLiteral("Mit --pdf: die Seiten im Querformat (A4 quer); "
                                                "das Monatsblatt hat dann seine Listen neben "
                                                "dem Monat.")};
    QCommandLineOption help{{QStringLiteral("h"), QStringLiteral("help")},
                            QStringLiteral("Zeigt diese Hilfe an.")};
    QCommandLineOption version{{QStringLiteral("v"), QStringLiteral("version")},
                               QStringLiteral("Zeigt die Version an.")};

    void addTo(QCommandLineParser& parser) const {
        parser.setApplicationDescription(
            QStringLiteral("Kalender: Monatsblatt, Terminerinnerung, Geburtstage und Feiertage."));
        parser.addOptions({dataDir, date, time, list, todayOnly, notify, resident, month, check,
                           where, ics, icsYears, zoom, print, printMonth, pdf, landscape, help,
                           version});
    }
};

// Where a command line that is not understood sends the user.
QString HelpPointer() {
    // Begins with a line break because it is appended to a finished message. It follows syntax
    // errors and stray arguments; messages about a bad value or combination do without it, as they
    // already say what was expected.
    return QStringLiteral("\n\u201ekalender --help\u201c nennt alle Optionen.");
}

// Starts from a fresh CommandLine, so values read before the error was found are dropped and the
// caller sees nothing but the action and the message.
CommandLine Error(const QString& message) {
    CommandLine result;
    result.action = CommandLine::Action::Error;
    result.error = message;
    return result;
}

// Which options go together, one rule a row; an option of a new mode joins the rows it obeys.
struct CombinationRule {
    // The kind decides how BrokenCombinationRule reads the other two fields. A new kind needs a
    // case in the switch there, or its rows would be passed over.
    enum class Kind {
        AtMostOne, // at most one of `others` per run
        NeedsOne,  // `option` only beside at least one of `others`
        NotWith,   // `option` not beside any of `others`
    };
    Kind kind;
    // Names are written without dashes, as the parser knows them, and must match those in Options.
    // A misspelt name counts as not set, with only a warning from Qt, so the rule would not work
    // as intended.
    QString option; // unused for AtMostOne
    QStringList others;
};

const std::vector<CombinationRule>& CombinationRules() {
    using Kind = CombinationRule::Kind;
    static const std::vector<CombinationRule> rules{
        {Kind::AtMostOne,
         {},
         {QStringLiteral("list"), QStringLiteral("month"), QStringLiteral("check"),
          QStringLiteral("where"), QStringLiteral("notify"), QStringLiteral("erinnern"),
          QStringLiteral("ics"), QStringLiteral("print")}},
        {Kind::NeedsOne,
         QStringLiteral("today-only"),
         {QStringLiteral("list"), QStringLiteral("notify")}},
        {Kind::NeedsOne, QStringLiteral("ics-years"), {QStringLiteral("ics")}},
        {Kind::NeedsOne, QStringLiteral("print-month"), {QStringLiteral("print")}},
        {Kind::NeedsOne, QStringLiteral("pdf"), {QStringLiteral("print"), QStringLiteral("list")}},
        {Kind::NeedsOne, QStringLiteral("querformat"), {QStringLiteral("pdf")}},
        // The zoom is the windows' (--notify opens them on a click).
        {Kind::NotWith,
         QStringLiteral("zoom"),
         {QStringLiteral("list"), QStringLiteral("month"), QStringLiteral("check"),
          QStringLiteral("where"), QStringLiteral("ics"), QStringLiteral("print"),
          QStringLiteral("erinnern")}},
        // The resident process follows the running clock: a fixed day or time would stop it.
        {Kind::NotWith,
         QStringLiteral("erinnern"),
         {QStringLiteral("date"), QStringLiteral("time"), QStringLiteral("today-only")}},
    };
    return rules;
}

QString Dashed(const QString& name) {
    return QStringLiteral("--") + name;
}

// Joins names for a sentence, with `lastJoint` before the last one: list, month and ics with " und
// " give "--list, --month und --ics".
QString DashedList(const QStringList& names, const QString& lastJoint) {
    QStringList dashed;
    for (const QString& name : names)
        dashed << Dashed(name);
    // A single name needs no joint, and takeLast() below must not be called on an empty list.
    if (dashed.size() < 2)
        return dashed.join(QString());
    const QString last = dashed.takeLast();
    return dashed.join(QStringLiteral(", ")) + lastJoint + last;
}

// The first rule the given options break, as a German message; empty when all rules hold.
QString BrokenCombinationRule(const QCommandLineParser& parser) {
    // `given` keeps the order of the row, not that of the command line, so the same set of options
    // gives the same message however it was typed.
    for (const CombinationRule& rule : CombinationRules()) {
        QStringList given;
        for (const QString& other : rule.others)
            if (parser.isSet(other))
                given << other;
        switch (rule.kind) {
        case CombinationRule::Kind::AtMostOne:
            // One mode is fine and so is none, which leaves the action at Windows.
            if (given.size() > 1)
                return QStringLiteral("Die Optionen %1 gehen nicht zusammen; nur eine davon ist "
                                      "erlaubt.")
                    .arg(DashedList(given, QStringLiteral(" und ")));
            break;
        case CombinationRule::Kind::NeedsOne:
            // The message names all the options that would satisfy the rule, since none of them
            // was given. The NotWith message below names only the ones actually in the way.
            if (parser.isSet(rule.option) && given.isEmpty())
                return QStringLiteral("Die Option %1 geht nur zusammen mit %2.")
                    .arg(Dashed(rule.option), DashedList(rule.others, QStringLiteral(" oder ")));
            break;
        case CombinationRule::Kind::NotWith:
            if (parser.isSet(rule.option) && !given.isEmpty())
                return QStringLiteral("Die Option %1 geht nicht zusammen mit %2.")
                    .arg(Dashed(rule.option), DashedList(given, QStringLiteral(" und ")));
            break;
        }
    }
    return QString();
}

// Whether `text` has the shape of `pattern`, where "9" stands for an ASCII digit and any other
// character for itself; one line end may follow, as a regular expression's "$" allows. Cheaper
// than a regular expression, whose compiling a start-up would pay for.
bool HasShape(QStringView text, QStringView pattern) {
    // Only one line end is dropped; a second one makes the lengths differ and the text is refused.
    if (text.size() == pattern.size() + 1 && text.back() == u'\n')
        text.chop(1);
    // Equal lengths are also what keeps pattern[i] in range in the loop.
    if (text.size() != pattern.size())
        return false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const bool digit = text[i] >= u'0' && text[i] <= u'9';
        // A "9" in the pattern asks for a digit, anything else for that very character. With
        // "99.9999", "07.1999" fits, while "7.1999" has already failed on its length and "07-1999"
        // fails at the third character.
        if (pattern[i] == u'9' ? !digit : text[i] != pattern[i])
            return false;
    }
    return true;
}

// "HH:MM" read by hand where it is two digits, a colon and two digits; anything else as
// QTime::fromString reads it, whose first call sets up a whole date-time parser.
QTime ReadTimeText(const QString& text) {
    // The length is tested as well because HasShape alone would let "12:30" with a line end
    // through to the quick path.
    if (text.size() != 5 || !HasShape(text, u"99:99"))
        return QTime::fromString(text, QStringLiteral("hh:mm"));
    const int hour = QStringView(text).first(2).toInt();
    const int minute = QStringView(text).sliced(3, 2).toInt();
    // The shape says nothing about the range: "24:00" and "12:60" get this far and become an
    // invalid QTime, which the caller reports.
    return QTime::isValid(hour, minute, 0) ? QTime(hour, minute) : QTime();
}

// "MM.JJJJ" as month and year; month 0 when the text is not a month of a supported year.
std::pair<int, int> ReadMonthText(const QString& text) {
    // A text of the wrong shape yields month 0 and so fails the range test below together with
    // months such as 13. For "07.1999" the first two characters give 7 and the four from index 3
    // give 1999. Callers need to test the month only.
    const bool shaped = HasShape(text, u"99.9999");
    const int month = shaped ? QStringView(text).first(2).toInt() : 0;
    const int year = shaped ? QStringView(text).sliced(3, 4).toInt() : 0;
    if (month < 1 || month > 12 || year < FirstSupportedYear)
        return {0, 0};
    return {month, year};
}

// The values of --print, --print-month and --pdf into `result` (which options go together is
// the combination table's); the error message when a value is bad, else empty.
QString ReadPrintOptions(const QCommandLineParser& parser, const Options& options,
                         CommandLine& result) {
    if (parser.isSet(options.print)) {
        const QString kind = parser.value(options.print);
        if (kind == QLatin1String("termine"))
            result.printKind = PrintListKind::Appointments;
        else if (kind == QLatin1String("geburtstage"))
            result.printKind = PrintListKind::Birthdays;
        else if (kind == QLatin1String("astro"))
            result.printKind = PrintListKind::Astronomy;
        else if (kind == QLatin1String("feiertage"))
            result.printKind = PrintListKind::SpecialDays;
        else if (kind == QLatin1String("monatsblatt"))
            result.printKind = PrintListKind::MonthSheet;
        else
            return QStringLiteral("Unbekannte Liste für --print: ") + kind +
                   QStringLiteral(" (erwartet termine, geburtstage, astro, feiertage oder "
                                  "monatsblatt)");
        result.action = CommandLine::Action::Print;
    }
    if (parser.isSet(options.printMonth)) {
        const QString text = parser.value(options.printMonth);
        const auto [month, year] = ReadMonthText(text);
        if (month == 0)
            return QStringLiteral("Ungültiger Monat für --print-month: ") + text +
                   QStringLiteral(" (erwartet MM.JJJJ, Jahr ab 0100)");
        result.printRange = {year, month};
    }
    if (parser.isSet(options.pdf)) {
        result.pdfFile = parser.value(options.pdf);
        if (result.pdfFile.isEmpty())
            return QStringLiteral("Leerer Dateiname für --pdf");
    }
    result.landscape = parser.isSet(options.landscape);
    // The month sheet is a drawing: it has pages and no text form.
    if (result.action == CommandLine::Action::Print &&
        result.printKind == PrintListKind::MonthSheet && result.pdfFile.isEmpty())
        return QStringLiteral("Das Monatsblatt gibt es nur als PDF: --print monatsblatt braucht "
                              "--pdf DATEI");
    return QString();
}

// "FROM-TO", two years of four digits, the first not after the second.
bool ReadIcsYears(const QString& text, CommandLine& result) {
    // The shape guarantees four digits on each side of the dash, so the conversions below cannot
    // fail: "1999-2003" gives 1999 and 2003.
    if (!HasShape(text, u"9999-9999"))
        return false;
    result.icsFirstYear = QStringView(text).first(4).toInt();
    result.icsLastYear = QStringView(text).sliced(5, 4).toInt();
    // The same year twice is a valid range of one year. Both fields are already written when this
    // is false, which does no harm because the caller then returns a fresh error value.
    return result.icsFirstYear >= FirstSupportedYear && result.icsFirstYear <= result.icsLastYear;
}

} // namespace

QString VersionText() {
    return QStringLiteral("Version 4.00, 08.08.1999");
}

// Uses a parser of its own that never parses anything. Qt's headings in the text are translated
// while it is being made, so a GermanTranslator has to be installed beforehand for them to be
// German.
QString CommandLineHelpText() {
    QCommandLineParser parser;
    const Options options;
    options.addTo(parser);
    return parser.helpText() + u'\n' + DataDirectoryOrderText() +
           QStringLiteral("\nUmgebung: KALENDER_VIEWER nennt das Programm, das INFO.TXT zeigt, "
                          "KALENDER_EDITOR das Programm, das die Basis-Dateien bearbeitet "
                          "(sonst xdg-open).\n");
}

// The program name at index 0 is kept, because the parser skips the first entry of the list;
// without it the first real argument would be lost.
QStringList ArgumentsOf(int argc, char** argv) {
    QStringList arguments;
    arguments.reserve(argc);
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    return arguments;
}

CommandLine ParseCommandLine(const QStringList& arguments) {
    QCommandLineParser parser;
    const Options options;
    options.addTo(parser);
    if (!parser.parse(arguments))
        return Error(parser.errorText() + HelpPointer());
    if (!parser.positionalArguments().isEmpty())
        return Error(QStringLiteral("Unerwartetes Argument \u201e") +
                     parser.positionalArguments()[0] + QStringLiteral("\u201c.") + HelpPointer());

    CommandLine result;
    if (parser.isSet(options.help)) {
        result.action = CommandLine::Action::Help;
        return result;
    }
    if (parser.isSet(options.version)) {
        result.action = CommandLine::Action::Version;
        return result;
    }
    if (const QString broken = BrokenCombinationRule(parser); !broken.isEmpty())
        return Error(broken);
    if (parser.isSet(options.dataDir))
        result.dataDirectory = parser.value(options.dataDir);
    if (parser.isSet(options.date)) {
        const QString text = parser.value(options.date);
        result.date = HasShape(text, u"99.99.9999") ? ReadDateText(text) : QDate();
        if (!result.date.isValid())
            return Error(QStringLiteral("Ungültiges Datum für --date: ") + text +
                         QStringLiteral(" (erwartet TT.MM.JJJJ)"));
    }
    if (parser.isSet(options.time)) {
        const QString text = parser.value(options.time);
        result.time = ReadTimeText(text);
        if (!result.time.isValid())
            return Error(QStringLiteral("Ungültige Uhrzeit für --time: ") + text +
                         QStringLiteral(" (erwartet HH:MM)"));
    }
    if (parser.isSet(options.zoom)) {
        const QString text = parser.value(options.zoom);
        result.zoomPercent = ParseZoomPercent(text);
        if (!result.zoomPercent)
            return Error(QStringLiteral("Ungültiger Zoom für --zoom: ") + text +
                         QStringLiteral(" (erwartet eine ganze Zahl von 100 bis 300)"));
    }
    result.todayOnly = parser.isSet(options.todayOnly);
    if (parser.isSet(options.month)) {
        const QString text = parser.value(options.month);
        const auto [month, year] = ReadMonthText(text);
        if (month == 0)
            return Error(QStringLiteral("Ungültiger Monat für --month: ") + text +
                         QStringLiteral(" (erwartet MM.JJJJ, Jahr ab 0100)"));
        result.action = CommandLine::Action::Month;
        result.month = month;
        result.year = year;
    }
    if (parser.isSet(options.ics)) {
        result.action = CommandLine::Action::Ics;
        if (parser.isSet(options.icsYears) && !ReadIcsYears(parser.value(options.icsYears), result))
            return Error(QStringLiteral("Ungültige Jahre für --ics-years: ") +
                         parser.value(options.icsYears) +
                         QStringLiteral(" (erwartet JJJJ-JJJJ, das erste Jahr nicht nach dem "
                                        "zweiten)"));
    }
    if (parser.isSet(options.list))
        result.action = CommandLine::Action::List;
    if (parser.isSet(options.check))
        result.action = CommandLine::Action::Check;
    if (parser.isSet(options.where))
        result.action = CommandLine::Action::Where;
    if (parser.isSet(options.notify))
        result.action = CommandLine::Action::Notify;
    if (parser.isSet(options.resident))
        result.action = CommandLine::Action::Resident;
    if (const QString error = ReadPrintOptions(parser, options, result); !error.isEmpty())
        return Error(error);
    return result;
}

} // namespace kalender
