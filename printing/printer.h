#pragma once

#include "views/printdocument.h"

#include <QDate>

#include <functional>

class QPrinter;
class QWidget;

namespace kalender {

// The printer the program keeps for its whole run: the print dialog, the page set-up and every
// printout use this one, so a page set-up holds for the next print. Starts on A4 portrait.
// Needs a QGuiApplication; it lives until the application object ends.
QPrinter& ProgramPrinter();

// The dialogs that ask the user about the printer; each returns whether the user accepted.
// The defaults run QPrintDialog and QPageSetupDialog modal; the window tests put in their own
// answers.
using PrinterDialog = std::function<bool(QPrinter& printer, QWidget* parent)>;
struct PrinterDialogs {
    PrinterDialog print;
    PrinterDialog pageSetup;
};
PrinterDialogs& ProgramPrinterDialogs();

// Asks with the print dialog, then prints the document on the program's printer (to the chosen
// printer or PDF file, the chosen pages). Returns whether anything was printed.
bool PrintWithDialog(const PrintDocument& document, QDate printed, QWidget* parent);

// The page set-up of the program's printer; what it sets holds for the next print.
bool SetUpPrinterPage(QWidget* parent);

} // namespace kalender
