// The pages' layout read back from PDF files: the header row on every page a section reaches, a
// section that begins a page of its own, and the pages' count at the foot.

#include "printing/pagepainter.h"
#include "printing/pdffile.h"
#include "support/pdftext.h"

#include <QPageLayout>
#include <QTemporaryDir>
#include <QTest>

using namespace kalender;

namespace {

const QDate Printed(2026, 12, 20);

// A5 portrait: a page holds about 40 rows.
QPageLayout SmallPages() {
    return QPageLayout(QPageSize(QPageSize::A5), QPageLayout::Portrait, QMarginsF(10, 10, 10, 10),
                       QPageLayout::Millimeter);
}

PrintSection Numbered(int rows, const QString& prefix) {
    PrintSection section;
    section.columnHeadings = {QStringLiteral("Nummer"), QStringLiteral("Text")};
    section.rightAligned = {0};
    for (int i = 1; i <= rows; ++i)
        section.rows.append({QString::number(i), prefix + QString::number(i)});
    return section;
}

// The lines of each page of the file.
QList<QStringList> Pages(const QString& path) {
    QList<QStringList> pages;
    for (const QString& page : pdftext::PdfText(path).split(u'\f')) {
        QStringList lines;
        for (QString line : page.split(u'\n')) {
            line = line.simplified();
            if (!line.isEmpty())
                lines << line;
        }
        if (!lines.isEmpty())
            pages << lines;
    }
    return pages;
}

} // namespace

class TestPagePainter : public QObject {
    Q_OBJECT
private slots:
    void headerRowOnEveryPageTheRowsReach();
    void aSectionBeginsAPageOfItsOwn();
    void aListOfEventsWrapsBetweenEvents();

private:
    QTemporaryDir dir_;
};

void TestPagePainter::headerRowOnEveryPageTheRowsReach() {
    PrintSection section = Numbered(150, QStringLiteral("Zeile "));
    section.heading = QStringLiteral("Januar 2026");
    const PrintDocument document{{QStringLiteral("Liste")}, {section}};
    const QString path = dir_.filePath(QStringLiteral("long.pdf"));
    QCOMPARE(WritePdfFile(path, document, Printed, SmallPages()), QString());
    const QList<QStringList> pages = Pages(path);
    QVERIFY(pages.size() >= 3);
    int rows = 0;
    for (int p = 0; p < pages.size(); ++p) {
        const QStringList& lines = pages[p];
        QCOMPARE(lines.value(0), QStringLiteral("Liste"));
        // The section's heading, said to go on after the first page, and the header row stand
        // before the page's first row.
        QCOMPARE(lines.value(1), p == 0 ? QStringLiteral("Januar 2026")
                                        : QStringLiteral("Januar 2026 (Fortsetzung)"));
        QCOMPARE(lines.value(2), QStringLiteral("Nummer Text"));
        QVERIFY(lines.value(3).endsWith(QStringLiteral(" Zeile ") + QString::number(rows + 1)));
        rows += static_cast<int>(lines.filter(QStringLiteral("Zeile ")).size());
        QCOMPARE(
            lines.constLast(),
            QStringLiteral("Gedruckt am 20.12.2026 Seite %1 von %2").arg(p + 1).arg(pages.size()));
    }
    QCOMPARE(rows, 150); // every row once
}

void TestPagePainter::aSectionBeginsAPageOfItsOwn() {
    PrintSection first = Numbered(3, QStringLiteral("Januar "));
    PrintSection second = Numbered(3, QStringLiteral("Februar "));
    second.heading = QStringLiteral("Februar 2026");
    second.newPage = true;
    PrintSection third = Numbered(3, QStringLiteral("März "));
    third.heading = QStringLiteral("März 2026"); // runs on below the second
    const PrintDocument document{{QStringLiteral("Liste")}, {first, second, third}};
    const QString path = dir_.filePath(QStringLiteral("sections.pdf"));
    QCOMPARE(WritePdfFile(path, document, Printed, SmallPages()), QString());
    const QList<QStringList> pages = Pages(path);
    QCOMPARE(pages.size(), 2);
    QVERIFY(pages[0].filter(QStringLiteral("Februar")).isEmpty());
    QCOMPARE(pages[1].value(1), QStringLiteral("Februar 2026"));
    QVERIFY(pages[1].contains(QStringLiteral("März 2026")));
    QCOMPARE(pages[1].filter(QStringLiteral("Nummer Text")).size(), 2);
}

// A day's events in a column too narrow for all of them: the line breaks after an event's comma,
// never between the words of one ("Erstes / Viertel"), and a column wide enough keeps them on
// one line.
void TestPagePainter::aListOfEventsWrapsBetweenEvents() {
    PrintSection section;
    section.columnHeadings = {QStringLiteral("Tag"), QStringLiteral("Ereignisse")};
    section.itemLists = {1};
    section.rows = {
        {QStringLiteral("So"), QStringLiteral("Sommeranfang 10:24, Erstes Viertel 23:55")},
        {QStringLiteral("Di"), QStringLiteral("Ende der Sommerzeit 03:00, Letztes Viertel 08:12, "
                                              "Herbstanfang 16:05")}};
    const PrintDocument document{{QStringLiteral("Liste")}, {section}};
    const auto linesAt = [&](qreal widthPoints) {
        const QString path = dir_.filePath(QStringLiteral("events%1.pdf").arg(widthPoints));
        const QPageLayout narrow(QPageSize(QSizeF(widthPoints, 400), QPageSize::Point),
                                 QPageLayout::Portrait, QMarginsF(20, 20, 20, 20),
                                 QPageLayout::Point);
        const QString written = WritePdfFile(path, document, Printed, narrow);
        return written.isEmpty() ? pdftext::PdfLines(path) : QStringList{written};
    };
    // Room for "Sommeranfang 10:24, Erstes" and for "Ende der Sommerzeit 03:00,", not for an event
    // more.
    const QStringList narrow = linesAt(250);
    const QString shown = narrow.join(u'|');
    QVERIFY2(narrow.contains(QStringLiteral("So  Sommeranfang 10:24,")), qPrintable(shown));
    QVERIFY2(narrow.contains(QStringLiteral("Erstes Viertel 23:55")), qPrintable(shown));
    QVERIFY2(narrow.contains(QStringLiteral("Di  Ende der Sommerzeit 03:00,")), qPrintable(shown));
    QVERIFY2(narrow.contains(QStringLiteral("Letztes Viertel 08:12,")), qPrintable(shown));
    QVERIFY2(narrow.contains(QStringLiteral("Herbstanfang 16:05")), qPrintable(shown));
    const QStringList wide = linesAt(800);
    QVERIFY2(wide.contains(QStringLiteral("So  Sommeranfang 10:24, Erstes Viertel 23:55")),
             qPrintable(wide.join(u'|')));
}

QTEST_MAIN(TestPagePainter)
#include "test_pagepainter.moc"
