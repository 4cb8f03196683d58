#include "printing/printer.h"

#include "printing/pageframe.h"
#include "printing/pagepainter.h"

#include <QCoreApplication>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>

namespace kalender {

namespace {

QPrinter* printer = nullptr;

void DropPrinter() {
    delete printer;
    printer = nullptr;
}

bool RunPrintDialog(QPrinter& target, QWidget* parent) {
    QPrintDialog dialog(&target, parent);
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
    return dialog.exec() == QDialog::Accepted;
}

bool RunPageSetupDialog(QPrinter& target, QWidget* parent) {
    QPageSetupDialog dialog(&target, parent);
    return dialog.exec() == QDialog::Accepted;
}

} // namespace

QPrinter& ProgramPrinter() {
    if (printer == nullptr) {
        printer = new QPrinter(QPrinter::HighResolution);
        printer->setPageLayout(pageframe::DefaultPageLayout());
        printer->setDocName(QStringLiteral("Kalender"));
        printer->setCreator(QStringLiteral("Kalender"));
        // Gone with the application object, before the platform's printing support.
        qAddPostRoutine(DropPrinter);
    }
    return *printer;
}

PrinterDialogs& ProgramPrinterDialogs() {
    static PrinterDialogs dialogs{RunPrintDialog, RunPageSetupDialog};
    return dialogs;
}

bool PrintWithDialog(const PrintDocument& document, QDate printed, QWidget* parent) {
    QPrinter& target = ProgramPrinter();
    target.setPrintRange(QPrinter::AllPages);
    target.setFromTo(0, 0);
    // The list's name names the job and, until a file is chosen, the dialog's PDF file.
    target.setDocName(document.heading.value(0));
    if (!ProgramPrinterDialogs().print(target, parent))
        return false;
    const bool range = target.printRange() == QPrinter::PageRange;
    PaintDocument(document, printed, target, range ? target.fromPage() : 0,
                  range ? target.toPage() : 0);
    return true;
}

bool SetUpPrinterPage(QWidget* parent) {
    return ProgramPrinterDialogs().pageSetup(ProgramPrinter(), parent);
}

} // namespace kalender
