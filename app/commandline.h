#pragma once

#include "views/printrange.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QTime>

#include <optional>

namespace kalender {

struct CommandLine {
    enum class Action {
        Windows,
        List,
        Month,
        Check,
        Where,
        Notify,
        Resident, // --erinnern
        Ics,
        Print,
        Help,
        Version,
        Error
    };

    Action action = Action::Windows;
    QString error; // for Action::Error: names the bad option or value
    std::optional<QString> dataDirectory;
    QDate date; // invalid: today's real date
    QTime time; // invalid: the real time of day
    bool todayOnly = false;
    int month = 0;
    int year = 0;
    // --ics: the years in which days relative to Easter are written out, both included.
    int icsFirstYear = 0;
    int icsLastYear = 0;
    std::optional<int> zoomPercent; // --zoom: the windows' zoom for this run, not kept
    // --print: the list, and its month (0: the whole year; year 0: the year of today).
    PrintListKind printKind = PrintListKind::Appointments;
    PrintRange printRange;
    QString pdfFile;        // --pdf with --print or --list: the pages go to this file; empty: none
    bool landscape = false; // --querformat with --pdf: A4 landscape pages
};

// Parses the program's arguments (the program name first). Needs no application object.
CommandLine ParseCommandLine(const QStringList& arguments);

// The arguments as main() got them, in the system's 8-bit encoding, as texts.
QStringList ArgumentsOf(int argc, char** argv);

// The --help text.
QString CommandLineHelpText();

// "Version 4.00, 08.08.1999".
QString VersionText();

} // namespace kalender
