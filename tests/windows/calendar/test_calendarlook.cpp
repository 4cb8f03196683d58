// What the Calendar window draws: the pixels of QWidget::grab() on the offscreen platform.

#include "windows/calendar/calendarwindowfixture.h"

#include "views/celllook.h"
#include "windows/controls/ssframe.h"
#include "windows/controls/sspanel.h"
#include "windows/controls/twips.h"
#include "windows/controls/zoom.h"

#include <QAccessible>
#include <QApplication>
#include <QCursor>
#include <QHash>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QtGui/private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

#include <algorithm>
#include <vector>

using namespace kalender;
using kalender::testing::Session;

namespace {

const QColor DarkRed(0xC0, 0x00, 0x00);
const QColor Yellow(0xFF, 0xFF, 0x00);
const QColor White(0xFF, 0xFF, 0xFF);

QImage Shot(QWidget* widget) {
    return widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

QImage Shot(const windowtests::SheetPart& part) {
    return part.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// The pixels of `area` (in the image's coordinates) that have the colour.
int CountColour(const QImage& image, const QRect& area, const QColor& colour) {
    int count = 0;
    const QRect inside = area.intersected(image.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            count += image.pixel(x, y) == colour.rgb() ? 1 : 0;
    return count;
}

// Pixels that differ from the image's most common colour, its background: the ink of a text.
int Ink(const QImage& image) {
    QHash<QRgb, int> counts;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ++counts[image.pixel(x, y)];
    int background = 0;
    for (const int count : std::as_const(counts))
        background = std::max(background, count);
    return image.width() * image.height() - background;
}

// Moves the mouse pointer onto the widget, as the window system reports it.
void MoveOnto(QWidget* widget) {
    QCursor::setPos(QPoint(-1000, -1000));
    QTest::mouseMove(widget, widget->rect().center());
}

void MoveOnto(const windowtests::SheetPart& part) {
    QCursor::setPos(QPoint(-1000, -1000));
    QTest::mouseMove(part.sheet, part.centre());
}

QColor ToQColor(Rgb rgb) {
    return QColor(rgb.r, rgb.g, rgb.b);
}

Rgb ToRgb(QRgb pixel) {
    return {static_cast<std::uint8_t>(qRed(pixel)), static_cast<std::uint8_t>(qGreen(pixel)),
            static_cast<std::uint8_t>(qBlue(pixel))};
}

// Replaces the appointments and reads the files again through the return to today.
void UseAppointments(Session& s, const QStringList& lines) {
    testing::WriteDataFile(s.directory, QStringLiteral("CALENDAR.TXT"), lines);
    s.click(QStringLiteral("SSPanel1"));
}

// What the day sheet told a listening screen reader: selection changes and new descriptions,
// by the cell they name.
struct SheetAnnouncements {
    static inline QObject* sheet = nullptr;
    static inline std::vector<int> selectionChanged;
    static inline std::vector<int> descriptionChanged;
    static void Record(QAccessibleEvent* event) {
        if (event->object() != sheet)
            return;
        if (event->type() == QAccessible::StateChanged &&
            static_cast<QAccessibleStateChangeEvent*>(event)->changedStates().selected)
            selectionChanged.push_back(event->child());
        else if (event->type() == QAccessible::DescriptionChanged)
            descriptionChanged.push_back(event->child());
    }
};

std::vector<int> Sorted(std::vector<int> cells) {
    std::sort(cells.begin(), cells.end());
    return cells;
}

} // namespace

class TestCalendarLook : public QObject {
    Q_OBJECT

private slots:
    void inputFrameHidesTheGrid();
    void inputFrameCoversWholeCells();
    void bothMarksShareADay();
    void kindNumbersCanBeRead();
    void darkDesktopGetsALightSheet();
    void versionNumberShowsThroughPlainCells();
    void captionsCanBeReadAloud();
    void movedSelectionIsAnnounced_data();
    void movedSelectionIsAnnounced();
    void cellsShowTheirColoursAndFrames_data();
    void cellsShowTheirColoursAndFrames();
    void hintLineDrawsAmpersands();
    void tooltipShowsTheWholeDayWhereTheHintLineIsTooSmall();
};

void TestCalendarLook::inputFrameHidesTheGrid() {
    // 9 February 2015 is selected (dark red) in cell 8 and the 11th has a birthday (yellow) in
    // cell 10: both lie under the direct-input frame.
    Session s(QDate(2015, 2, 9));
    QVERIFY(QTest::qWaitForWindowExposed(s.window));
    QWidget* frame = s.window->DirectInputFrame(); // made, still hidden
    QVERIFY(frame->isHidden());
    const QRect covered = frame->geometry();
    for (int k : {8, 10})
        QVERIFY(covered.contains(s.day(k).geometry()));
    // The pixels of the frame's area outside its own controls (the box's caret blinks).
    const auto frameArea = [&](const QImage& shot) {
        QList<QRgb> pixels;
        for (int y = covered.top(); y <= covered.bottom(); ++y)
            for (int x = covered.left(); x <= covered.right(); ++x)
                if (!frame->childAt(frame->mapFrom(s.window, QPoint(x, y))))
                    pixels.append(shot.pixel(x, y));
        return pixels;
    };
    const QImage february = Shot(s.window);
    QVERIFY(CountColour(february, covered, DarkRed) > 50);
    QVERIFY(CountColour(february, covered, Yellow) > 50);
    s.click(QStringLiteral("btnAddMonth"));
    const QList<QRgb> marchClosed = frameArea(Shot(s.window));
    s.click(QStringLiteral("btnReduceMonth"));
    QVERIFY(frameArea(february) != marchClosed); // the two months differ there

    s.click(QStringLiteral("DisplayYear"));
    QVERIFY(frame->isVisible());
    const QImage open = Shot(s.window);
    QCOMPARE(CountColour(open, covered, DarkRed), 0);
    QCOMPARE(CountColour(open, covered, Yellow), 0);
    // With the frame open, what lies under it no longer shows: another month looks the same.
    s.click(QStringLiteral("btnAddMonth"));
    QVERIFY(frame->isVisible());
    QCOMPARE(s.window->view().SelectedMonth, 3);
    QVERIFY(frameArea(open) == frameArea(Shot(s.window)));
}

void TestCalendarLook::inputFrameCoversWholeCells() {
    Session s(QDate(2015, 2, 9));
    QVERIFY(QTest::qWaitForWindowExposed(s.window));
    s.click(QStringLiteral("DisplayYear"));
    QWidget* frame = s.child(QStringLiteral("CalendarEingabeFrame"));
    QVERIFY(frame->isVisible());
    // The pixels of every cell that the frame touches, outside the frame's own controls: with the
    // cells covered whole, nothing of another month shows there.
    const auto touched = [&](const QImage& shot) {
        QList<QRgb> pixels;
        for (int k = 0; k < 42; ++k) {
            const QRect cell = s.day(k).geometry();
            if (!cell.intersects(frame->geometry()))
                continue;
            for (int y = cell.top(); y <= cell.bottom(); ++y)
                for (int x = cell.left(); x <= cell.right(); ++x)
                    if (!frame->childAt(frame->mapFrom(s.window, QPoint(x, y))))
                        pixels.append(shot.pixel(x, y));
        }
        return pixels;
    };
    for (const int zoom : {100, 125, 150, 175, 200, 250, 300}) {
        SetZoomPercent(zoom);
        const QString at = QStringLiteral(" at %1 %").arg(zoom);
        int covered = 0;
        for (int k = 0; k < 42; ++k) {
            const QRect cell = s.day(k).geometry();
            if (!cell.intersects(frame->geometry()))
                continue;
            QVERIFY2(frame->geometry().contains(cell),
                     qPrintable(QStringLiteral("cell %1 half covered").arg(k) + at));
            ++covered;
        }
        QVERIFY2(covered == 28, qPrintable(QString::number(covered) + at)); // rows 1 to 4
        // Frame and cells as the eye sees them: February and March alike around the box.
        const QList<QRgb> february = touched(Shot(s.window));
        s.click(QStringLiteral("btnAddMonth"));
        const QList<QRgb> march = touched(Shot(s.window));
        s.click(QStringLiteral("btnReduceMonth"));
        QVERIFY2(february == march, qPrintable(QStringLiteral("cells show") + at));
    }
    SetZoomPercent(100);
}

void TestCalendarLook::bothMarksShareADay() {
    // The 12th of February 2015 has a birthday, an appointment and two special days.
    Session s(QDate(2015, 2, 9));
    QVERIFY(QTest::qWaitForWindowExposed(s.window));
    for (const int zoom : {100, 200}) {
        SetZoomPercent(zoom);
        const QImage cell = Shot(s.day(11));
        const QRect inside = cell.rect().adjusted(2, 2, -2, -2);
        // The birthday's yellow above the diagonal, the appointment's white below it.
        QCOMPARE(QColor(cell.pixel(inside.topLeft())), Yellow);
        QCOMPARE(QColor(cell.pixel(inside.bottomRight())), White);
        QCOMPARE(QColor(cell.pixel(inside.topRight() + QPoint(-3, 0))), Yellow);
        QCOMPARE(QColor(cell.pixel(inside.bottomLeft() + QPoint(3, 0))), White);
        const int area = inside.width() * inside.height();
        for (const QColor& fill : {Yellow, White})
            QVERIFY2(CountColour(cell, inside, fill) > area / 4, qPrintable(fill.name()));
        // Inside the black frame.
        const int black = CountColour(cell, cell.rect(), QColor(Qt::black));
        QVERIFY(black >= 2 * (cell.width() + cell.height()) - 4);
    }
    SetZoomPercent(100);
}

void TestCalendarLook::kindNumbersCanBeRead() {
    // Each kind on a plain day, a birthday, an appointment and a day with both.
    Session s(QDate(2015, 2, 9));
    QVERIFY(QTest::qWaitForWindowExposed(s.window));
    const QString kinds = QStringLiteral("FDABP");
    const std::array<int, 4> firstDays{2, 16, 23, 10}; // plain, birthday, appointment, both
    QStringList specialDays;
    QStringList birthdays;
    QStringList appointments;
    for (int group = 0; group < 4; ++group) {
        for (int i = 0; i < 5; ++i) {
            const QString date =
                QStringLiteral("%1.02.").arg(firstDays[group] + i, 2, 10, QLatin1Char('0'));
            specialDays << date + QStringLiteral("xx;;0000;%1;Tag").arg(kinds[i]);
            if (group == 1 || group == 3)
                birthdays << date + QStringLiteral("xx;;1980;Anna");
            if (group == 2 || group == 3)
                appointments << date + QStringLiteral("2015;;;Treffen");
        }
    }
    testing::WriteDataFile(s.directory, QStringLiteral("XTRADATE.TXT"), specialDays);
    testing::WriteDataFile(s.directory, QStringLiteral("BIRTHDAY.TXT"), birthdays);
    UseAppointments(s, appointments);
    const QColor surface = s.window->palette().color(QPalette::Window);
    for (const int zoom : {100, 250}) {
        SetZoomPercent(zoom);
        const QImage shot = Shot(s.window);
        for (int group = 0; group < 4; ++group) {
            QList<QColor> grounds{surface};
            if (group == 1)
                grounds = {Yellow};
            else if (group == 2)
                grounds = {White};
            else if (group == 3)
                grounds = {Yellow, White};
            for (int i = 0; i < 5; ++i) {
                const int k = firstDays[group] + i - 1; // February 2015 begins on a Sunday
                const QRect inside = s.day(k).geometry().adjusted(2, 2, -2, -2);
                const QString what =
                    QStringLiteral("kind %1 in cell %2 at %3 %").arg(kinds[i]).arg(k).arg(zoom);
                // The cell shows its grounds ...
                for (const QColor& ground : grounds)
                    QVERIFY2(CountColour(shot, inside, ground) > inside.width(), qPrintable(what));
                // ... and the digits' ink, as drawn, stands out from each of them by at least 3:1.
                double best = 0;
                for (int y = inside.top(); y <= inside.bottom(); ++y)
                    for (int x = inside.left(); x <= inside.right(); ++x) {
                        double least = 21;
                        for (const QColor& ground : grounds)
                            least = std::min(
                                least, ContrastRatio(ToRgb(shot.pixel(x, y)), ToRgb(ground.rgb())));
                        best = std::max(best, least);
                    }
                QVERIFY2(best >= 3.0, qPrintable(what + QStringLiteral(": %1").arg(best)));
            }
        }
    }
    SetZoomPercent(100);
}

void TestCalendarLook::darkDesktopGetsALightSheet() {
    const QPalette desktop = QApplication::palette();
    QApplication::setPalette(QPalette(QColor(49, 54, 59))); // a dark theme's window colour
    {
        Session s(QDate(2015, 2, 9));
        QVERIFY(QTest::qWaitForWindowExposed(s.window));
        const QColor ground = s.window->palette().color(QPalette::Window);
        QCOMPARE(ground, ToQColor(colours::SheetGrey));
        // A plain day's number of the displayed month is dark on it; the drawn cell shows it.
        const QColor text = s.window->palette().color(QPalette::ButtonText);
        QVERIFY(ContrastRatio(ToRgb(text.rgb()), colours::SheetGrey) >= 3.0);
        const QImage plain = Shot(s.day(19));
        QVERIFY(CountColour(plain, plain.rect(), ground) > plain.width() * plain.height() / 2);
    }
    QApplication::setPalette(desktop);
}

void TestCalendarLook::versionNumberShowsThroughPlainCells() {
    // The cells draw the surface beneath them themselves: the version number lies under the
    // grid and shows through every cell without a mark, in its place, at every zoom.
    Session s(QDate(2015, 2, 9));
    QVERIFY(QTest::qWaitForWindowExposed(s.window));
    const auto* version = s.window->findChild<QLabel*>(QStringLiteral("Label2"));
    QVERIFY(version);
    const QColor ink(0xC0, 0xC0, 0xFF);
    for (const int zoom : {100, 200}) {
        SetZoomPercent(zoom);
        const QImage shown = Shot(s.window);
        std::vector<windowtests::SheetPart> cells;
        for (int k = 0; k < CellCount; ++k)
            if (!s.day(k).background().isValid() &&
                s.day(k).geometry().intersects(version->geometry()))
                cells.push_back(s.day(k));
        QVERIFY(cells.size() >= 4);
        // What lies beneath the sheet, the version number drawn by its own label.
        QWidget* sheet = cells.front().sheet;
        sheet->hide();
        const QImage beneath = Shot(s.window);
        sheet->show();
        int under = 0;
        int through = 0;
        for (const windowtests::SheetPart& cell : cells) {
            const QRect area = cell.geometry();
            for (int y = area.top(); y <= area.bottom(); ++y)
                for (int x = area.left(); x <= area.right(); ++x)
                    if (beneath.pixel(x, y) == ink.rgb()) {
                        ++under;
                        through += shown.pixel(x, y) == ink.rgb() ? 1 : 0;
                    }
        }
        QVERIFY2(under > 0, qPrintable(QString::number(zoom)));
        // Only the day numbers hide some of it.
        QVERIFY2(through > under * 3 / 4,
                 qPrintable(QStringLiteral("%1: %2 of %3").arg(zoom).arg(through).arg(under)));
    }
    SetZoomPercent(100);
}

void TestCalendarLook::captionsCanBeReadAloud() {
    // A screen reader reads each panel, frame and label by what it shows.
    Session s(QDate(2015, 2, 9));
    QVERIFY(QTest::qWaitForWindowExposed(s.window));
    s.window->DirectInputFrame(); // made when first asked for: its captions are read too
    const auto readAloud = [](QWidget* widget) {
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
        return accessible ? accessible->text(QAccessible::Name) : QStringLiteral("(none)");
    };
    QAccessibleInterface* sheet = QAccessible::queryAccessibleInterface(s.day(0).sheet);
    QVERIFY(sheet);
    const auto checkAll = [&] {
        int checked = 0;
        for (auto* panel : s.window->findChildren<SSPanel*>()) {
            QCOMPARE(readAloud(panel), SSPanel::displayText(panel->caption()));
            ++checked;
        }
        for (auto* frame : s.window->findChildren<SSFrame*>()) {
            QCOMPARE(readAloud(frame), frame->caption());
            ++checked;
        }
        for (auto* label : s.window->findChildren<QLabel*>()) {
            if (label->text().isEmpty())
                continue; // draws nothing; the box's title before the box was first opened
            QCOMPARE(readAloud(label), label->text());
            ++checked;
        }
        // The day cells and week numbers: children of the day sheet, each read by its number.
        QCOMPARE(sheet->childCount(), 42 + 6);
        for (int k = 0; k < 42; ++k) {
            QAccessibleInterface* cell = s.day(k).accessible();
            QCOMPARE(cell->text(QAccessible::Name), s.day(k).caption());
            QCOMPARE(cell->role(), QAccessible::Cell);
            QCOMPARE(cell->rect(),
                     QRect(s.window->mapToGlobal(s.day(k).geometry().topLeft()), s.day(k).size()));
            QCOMPARE(sheet->indexOfChild(cell), k);
            ++checked;
        }
        for (int r = 0; r < 6; ++r) {
            QCOMPARE(s.week(r).accessible()->text(QAccessible::Name), s.week(r).caption());
            QVERIFY(!s.week(r).caption().isEmpty());
            ++checked;
        }
        // 13 panels, the frame, 42 days, 6 week numbers, header, month, year, version, the
        // box's explanation.
        QCOMPARE(checked, 13 + 1 + 42 + 6 + 1 + 2 + 1 + 1);
    };
    checkAll();
    QCOMPARE(readAloud(s.child(QStringLiteral("SSPanel5"))), QStringLiteral("F"));
    QCOMPARE(readAloud(s.child(QStringLiteral("CalendarEingabeFrame"))),
             QStringLiteral("Direkt-Eingabe"));
    QCOMPARE(s.day(8).accessible()->text(QAccessible::Name), QStringLiteral("9"));
    // A cell tells its date and its marks: 9 February is the selected day, the 12th carries
    // two special days, a birthday and an appointment, the 10th a holiday.
    QCOMPARE(s.day(8).accessible()->text(QAccessible::Description),
             QStringLiteral("Montag, 09.02.2015; gesetztes Datum"));
    QVERIFY(s.day(8).accessible()->state().selected);
    QCOMPARE(s.day(11).accessible()->text(QAccessible::Description),
             QStringLiteral("Donnerstag, 12.02.2015; 12.  Gedenktag; 12.  Privattag; "
                            "Geb. 12.  Bernd [25]; Termin 12. Treffen"));
    QCOMPARE(s.day(9).accessible()->text(QAccessible::Description),
             QStringLiteral("Dienstag, 10.02.2015; 10.  Feiertag"));
    QCOMPARE(s.week(0).accessible()->text(QAccessible::Description),
             QStringLiteral("Kalenderwoche 6: 02.02.2015 bis 07.02.2015 (So 01.02.2015 in KW 5)"));
    // The cell under a point, as a screen reader's mouse review asks.
    const QPoint onTenth = s.window->mapToGlobal(s.day(9).geometry().center());
    QCOMPARE(sheet->childAt(onTenth.x(), onTenth.y())->text(QAccessible::Name),
             QStringLiteral("10"));
    // What changes is read as it changes: the hint line, the day-type letter, the month.
    MoveOnto(s.child(QStringLiteral("SSPanel8")));
    QCOMPARE(readAloud(s.child(QStringLiteral("SSPanel7"))),
             QStringLiteral("Bearbeitet die Basis-Dateien"));
    s.click(QStringLiteral("SSPanel5"));
    QCOMPARE(readAloud(s.child(QStringLiteral("SSPanel5"))), QStringLiteral("G"));
    s.click(QStringLiteral("btnAddMonth"));
    QCOMPARE(readAloud(s.child(QStringLiteral("DisplayMonth"))), QStringLiteral("März"));
    checkAll();
}

// A reader that keeps what it was told (Orca) hears the selection move: the cell left and the
// cell reached each report their selected state and their new description.
void TestCalendarLook::movedSelectionIsAnnounced_data() {
    QTest::addColumn<bool>("byKey");
    QTest::newRow("click on the 13th") << false;
    QTest::newRow("arrow key to the 10th") << true;
}

void TestCalendarLook::movedSelectionIsAnnounced() {
    QFETCH(bool, byKey);
    Session s(QDate(2015, 2, 9)); // cell 8 selected
    SheetAnnouncements::sheet = s.day(0).sheet;
    // A reader arrives, as the AT-SPI bridge tells the platform on a desktop.
    QPlatformAccessibility* platform =
        QGuiApplicationPrivate::platformIntegration()->accessibility();
    if (!platform)
        QSKIP("this platform plugin has no accessibility");
    QAccessible::installUpdateHandler(&SheetAnnouncements::Record);
    platform->setActive(true);
    QVERIFY(QAccessible::isActive());
    SheetAnnouncements::selectionChanged.clear();
    SheetAnnouncements::descriptionChanged.clear();
    const int reached = byKey ? 9 : 12;
    if (byKey) {
        s.window->activateWindow();
        QTest::keyClick(s.window, Qt::Key_Right);
    } else {
        s.clickDay(reached);
    }
    const std::vector<int> selection = SheetAnnouncements::selectionChanged;
    const std::vector<int> descriptions = SheetAnnouncements::descriptionChanged;
    QAccessible::installUpdateHandler(nullptr);
    platform->setActive(false);
    SheetAnnouncements::sheet = nullptr;

    QCOMPARE(Sorted(selection), (std::vector<int>{8, reached}));
    QCOMPARE(Sorted(descriptions), (std::vector<int>{8, reached}));
    QVERIFY(!s.day(8).accessible()->state().selected);
    QVERIFY(s.day(reached).accessible()->state().selected);
    QCOMPARE(s.day(8).accessible()->text(QAccessible::Description),
             QStringLiteral("Montag, 09.02.2015"));
    QVERIFY(s.day(reached)
                .accessible()
                ->text(QAccessible::Description)
                .endsWith(QStringLiteral("gesetztes Datum")));
}

void TestCalendarLook::cellsShowTheirColoursAndFrames_data() {
    QTest::addColumn<int>("cell");
    QTest::addColumn<QColor>("fill"); // invalid: transparent, the window's background
    QTest::addColumn<bool>("frame");
    // February 2015: cell k shows day k + 1; the 9th is selected.
    QTest::newRow("selected") << 8 << DarkRed << true;
    QTest::newRow("birthday") << 10 << Yellow << true;
    QTest::newRow("appointment") << 12 << White << true;
    QTest::newRow("plain day") << 19 << QColor() << false;
    QTest::newRow("holiday") << 9 << QColor() << false;
}

void TestCalendarLook::cellsShowTheirColoursAndFrames() {
    QFETCH(int, cell);
    QFETCH(QColor, fill);
    QFETCH(bool, frame);
    Session s(QDate(2015, 2, 9));
    QVERIFY(QTest::qWaitForWindowExposed(s.window));
    const QImage shot = Shot(s.window);
    const QRect area = s.day(cell).geometry();
    const QColor background = s.window->palette().color(QPalette::Window);
    const QColor expectedFill = fill.isValid() ? fill : background;
    // The cell's corners inside the frame line, and its edges, away from the digits.
    for (const QPoint inner : {area.topLeft() + QPoint(2, 2), area.bottomRight() - QPoint(2, 2),
                               area.topRight() + QPoint(-2, 2)})
        QCOMPARE(QColor(shot.pixel(inner)), expectedFill);
    // The frame is a black line around the cell.
    int black = 0;
    for (int x = area.left(); x <= area.right(); ++x)
        black += (shot.pixel(x, area.top()) == QColor(Qt::black).rgb() ? 1 : 0) +
                 (shot.pixel(x, area.bottom()) == QColor(Qt::black).rgb() ? 1 : 0);
    for (int y = area.top(); y <= area.bottom(); ++y)
        black += (shot.pixel(area.left(), y) == QColor(Qt::black).rgb() ? 1 : 0) +
                 (shot.pixel(area.right(), y) == QColor(Qt::black).rgb() ? 1 : 0);
    const int perimeter = 2 * area.width() + 2 * area.height();
    if (frame)
        QCOMPARE(black, perimeter);
    else
        QCOMPARE(black, 0);
    // The digits are drawn inside: ink of another colour than the fill.
    const int fillPixels = CountColour(shot, area.adjusted(1, 1, -1, -1), expectedFill);
    QVERIFY(fillPixels < (area.width() - 2) * (area.height() - 2));
    QVERIFY(fillPixels > (area.width() - 2) * (area.height() - 2) / 2);
}

void TestCalendarLook::hintLineDrawsAmpersands() {
    Session s(QDate(2015, 2, 9));
    QVERIFY(QTest::qWaitForWindowExposed(s.window));
    UseAppointments(s, {"20.02.2015;;;Tom & Jerry"});
    auto* hint = s.child<SSPanel>(QStringLiteral("SSPanel7"));
    MoveOnto(s.day(19));
    QCOMPARE(hint->caption(), QStringLiteral("Termin 20. Tom & Jerry\r"));
    const QImage shown = Shot(hint);

    // The same line without the ampersand, drawn by the same panel.
    hint->setCaption(QStringLiteral("Termin 20. Tom  Jerry\r"));
    const QImage without = Shot(hint);
    // The ink of one "&" in the hint line's font, drawn on its own.
    QImage glyph(100, 60, QImage::Format_RGB32);
    glyph.fill(Qt::white);
    {
        QPainter painter(&glyph);
        painter.setFont(hint->font());
        painter.setPen(Qt::black);
        painter.drawText(glyph.rect(), Qt::AlignCenter, QStringLiteral("&"));
    }
    const int ampersand = Ink(glyph);
    QVERIFY(ampersand > 10);
    // Drawn as an access key, the "&" would leave at most an underline of a blank.
    const int extra = Ink(shown) - Ink(without);
    QVERIFY2(extra > ampersand * 7 / 10 && extra < ampersand * 13 / 10,
             qPrintable(QStringLiteral("%1 more pixels, an & has %2").arg(extra).arg(ampersand)));
}

void TestCalendarLook::tooltipShowsTheWholeDayWhereTheHintLineIsTooSmall() {
    Session s(QDate(2015, 2, 9));
    QVERIFY(QTest::qWaitForWindowExposed(s.window));
    QStringList lines{"16.02.2015;;;Nur einer"};
    for (int i = 1; i <= 9; ++i)
        lines << QStringLiteral("20.02.2015;;%1:00;Termin Nummer %1").arg(10 + i);
    UseAppointments(s, lines);
    auto* hint = s.child<SSPanel>(QStringLiteral("SSPanel7"));

    MoveOnto(s.day(19)); // nine appointments: more lines than the hint line has room for
    QVERIFY(!hint->captionFits());
    QCOMPARE(hint->caption().count(u'\r'), 9);
    // The hint as the hint line would show it, without the last entry's line break.
    QCOMPARE(s.day(19).toolTip() + u'\n', SSPanel::displayText(hint->caption()));
    QVERIFY(s.day(19).toolTip().contains(QStringLiteral("Termin 20. 11:00. Termin Nummer 11")));

    MoveOnto(s.day(15)); // one appointment: the hint line shows it all, no tooltip
    QCOMPARE(hint->caption(), QStringLiteral("Termin 16. Nur einer\r"));
    QVERIFY(hint->captionFits());
    QCOMPARE(s.day(15).toolTip(), QString());
}

QTEST_MAIN(TestCalendarLook)
#include "test_calendarlook.moc"
