/*
 * Drives the panel, command button and frame controls the way a program would, then checks their
 * state, their signals and the pixels they draw. Most drawing checks follow one path: a widget is
 * grabbed into a fixed image format, and the image is compared whole, searched for a colour, or
 * reduced to the bounding box of its ink. Those comparisons are relative, one rendering against
 * another, so they don't depend on the exact glyphs of an installed font. Test functions build
 * their own widgets and share only the program-wide zoom, which is put back to 100 after each of
 * them. Mouse and shortcut checks first wait until the window is exposed or active, because events
 * sent earlier could be lost.
 */
#include "windows/controls/fonts.h"
#include "windows/controls/sscommand.h"
#include "windows/controls/ssframe.h"
#include "windows/controls/sspanel.h"
#include "windows/controls/twips.h"
#include "windows/controls/zoom.h"

#include <QAccessible>
#include <QApplication>
#include <QImage>
#include <QKeySequence>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include <cmath>
#include <memory>

using namespace kalender;

namespace {

// Bounding box of the pixels that differ from the colour of the top-left pixel.
QRect inkBounds(const QImage& image) {
    // In this format alpha is fixed at 255, so two pixels are equal exactly when their red, green
    // and blue are. The image must not be empty, and its top-left pixel must be plain background,
    // or the box is measured against the wrong colour.
    const QImage img = image.convertToFormat(QImage::Format_RGB32);
    const QRgb background = img.pixel(0, 0);
    // The limits start inverted, so the first differing pixel sets all four. If no pixel differs,
    // right stays at -1, which marks the image as blank.
    int left = img.width(), top = img.height(), right = -1, bottom = -1;
    for (int y = 0; y < img.height(); ++y) {
        for (int x = 0; x < img.width(); ++x) {
            if (img.pixel(x, y) != background) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    if (right < 0)
        return QRect();
    // The two-point constructor includes both corners: ink from column 5 to column 9 gives a width
    // of 5.
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

// The match is exact, so an antialiased edge that only comes near the colour does not count.
// Callers looking for a text colour must turn antialiasing off.
bool containsColour(const QImage& image, const QColor& colour) {
    const QImage img = image.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (img.pixel(x, y) == colour.rgb())
                return true;
    return false;
}

// grab() paints the widget even if it was never shown, so drawing tests need no exposed window.
// The common format lets whole images be compared with == and read pixel by pixel.
QImage render(QWidget& widget) {
    return widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// A flat panel that shows only its caption, for measuring where the text lands.
std::unique_ptr<SSPanel> captionPanel(const QString& caption) {
    auto panel = std::make_unique<SSPanel>();
    // Without a bevel the corner pixel is plain background, which inkBounds() takes as its
    // reference. An edge line would otherwise be measured as ink.
    panel->setBevelOuter(SSPanel::BevelNone);
    panel->setCaption(caption);
    // The alignment test relies on this width of 160 when it works out where the centre lies.
    panel->resize(160, 80);
    return panel;
}

} // namespace

class TestControls : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this after every test function and every data row. A failed QCOMPARE or
    // QVERIFY returns from the function at once, so a reset at the end of a test would be skipped.
    void cleanup() { SetZoomPercent(100); } // a failed check leaves no zoom behind
    void twipsConvertToPixels();
    void zoomedFontSizesComeBack();
    void zoomLaysOutAgain();

    void panelNamesAndProperties();
    void panelBoldAndFont();
    void panelClick();
    void panelMouseMove();
    void panelBevelsRenderDifferently();
    void panelHighlightRendersDifferently();
    void panelColours();
    void panelCaptionLineBreaks();
    void panelAlignmentAndWordWrap();
    void panelMnemonicIsNotDrawnAsAmpersand();
    void panelDrawsAmpersandsAsTheyStand();
    void panelGeometryHelpers();

    void commandNamesAndProperties();
    void commandClick();
    void commandMouseMove();
    void commandHighlightRendersDifferently();
    void commandMnemonic();

    void frameCaptionAndVisibility();
    // Qt Test pairs this slot with the test of the same name by its _data suffix and runs that
    // test once for each row.
    void captionsAreAccessibleNames_data();
    void captionsAreAccessibleNames();
};

// What a screen reader reads as the control's name.
QString ReadAloud(QWidget* widget) {
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
    // The placeholder keeps a control with no accessible interface apart from one whose name is
    // empty, so the row with the empty caption can't pass by accident.
    return accessible ? accessible->text(QAccessible::Name) : QStringLiteral("(none)");
}

void TestControls::captionsAreAccessibleNames_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("caption");
    // Only the panel branch of the test applies this flag. In the command and frame rows it has no
    // effect.
    QTest::addColumn<bool>("accessKeys");
    QTest::addColumn<QString>("read");
    QTest::newRow("panel letter") << "panel"
                                  << "F" << false << "F";
    QTest::newRow("panel ampersand") << "panel"
                                     << "Tom & Jerry" << false << "Tom & Jerry";
    // A lone \r and the pair \r\n each count as one line break, so the name has three lines and no
    // empty one.
    QTest::newRow("panel lines") << "panel"
                                 << "eins\rzwei\r\ndrei" << false << "eins\nzwei\ndrei";
    // The single ampersand marks the access key and is dropped from the name, while the doubled
    // one is read as one ampersand.
    QTest::newRow("panel access key") << "panel"
                                      << "&Drucken && Sehen" << true << "Drucken & Sehen";
    QTest::newRow("panel empty") << "panel"
                                 << "" << false << "";
    QTest::newRow("command") << "command"
                             << "&Beenden" << true << "Beenden";
    QTest::newRow("command ampersand") << "command"
                                       << "Listen && Tage" << true << "Listen & Tage";
    QTest::newRow("frame") << "frame"
                           << "Direkt-Eingabe" << false << "Direkt-Eingabe";
}

void TestControls::captionsAreAccessibleNames() {
    QFETCH(QString, kind);
    QFETCH(QString, caption);
    QFETCH(bool, accessKeys);
    QFETCH(QString, read);
    // The window owns the control created below and deletes it when the test returns, so the raw
    // pointer needs no delete.
    QWidget window;
    QWidget* control = nullptr;
    // The capture is by reference because control is still null here and is assigned further down.
    // The last branch uses the result of its cast unchecked, so every kind other than "panel" and
    // "command" must create an SSFrame.
    const auto setCaption = [&](const QString& text) {
        if (auto* panel = qobject_cast<SSPanel*>(control))
            panel->setCaption(text);
        else if (auto* command = qobject_cast<SSCommand*>(control))
            command->setCaption(text);
        else
            qobject_cast<SSFrame*>(control)->setCaption(text);
    };
    if (kind == u"panel") {
        auto* panel = new SSPanel(QStringLiteral("SSPanel1"), &window);
        panel->setAccessKeys(accessKeys);
        control = panel;
    } else if (kind == u"command") {
        control = new SSCommand(QStringLiteral("SSCommand1"), &window);
    } else {
        control = new SSFrame(QStringLiteral("Frame1"), &window);
    }
    // An earlier caption is set first so that the empty row proves something: the old name has to
    // be cleared. A fresh control would have an empty name anyway.
    setCaption(QStringLiteral("vorher"));
    setCaption(caption);
    window.show();
    QCOMPARE(control->accessibleName(), read);
    QCOMPARE(ReadAloud(control), read);
    // A new caption is read at once.
    setCaption(QStringLiteral("Neu"));
    QCOMPARE(ReadAloud(control), QStringLiteral("Neu"));
}

// One pixel is 15 twips at 100 % (1440 twips to 96 pixels), and results go to the nearest pixel.
// So 7 twips (0.47) give 0 and 8 twips (0.53) give 1. Negative values mirror this: -8 gives -1 and
// -7 gives 0.
void TestControls::twipsConvertToPixels() {
    QCOMPARE(TwipsToPixels(0), 0);
    QCOMPARE(TwipsToPixels(15), 1);
    QCOMPARE(TwipsToPixels(7), 0);
    QCOMPARE(TwipsToPixels(8), 1);
    QCOMPARE(TwipsToPixels(22), 1);
    QCOMPARE(TwipsToPixels(23), 2);
    QCOMPARE(TwipsToPixels(1440), 96);
    QCOMPARE(TwipsToPixels(-8), -1);
    QCOMPARE(TwipsToPixels(-7), 0);
    // These are checked while compiling, so the two-argument form has to stay usable in constant
    // expressions.
    static_assert(TwipsToPixels(300, 100) == 20);
    static_assert(TwipsToPixels(300, 150) == 30);
    static_assert(TwipsToPixels(4725, 100) == 315 && TwipsToPixels(4485, 100) == 299);
    QCOMPARE(TwipsRect(150, 300, 1500, 452), QRect(10, 20, 100, 30));
    QCOMPARE(TwipsSize(1200, 367), QSize(80, 24));
    // At a zoom: the Calendar window's outer size at 150 % and 300 %.
    QCOMPARE(TwipsToPixels(4725, 150), 473);
    // The zoom is applied before rounding. 4725 twips at 150 % are 472.5 pixels and round up to
    // 473, and 7 twips at 125 % are 0.58 pixels and give 1, where 100 % gives 0.
    QCOMPARE(TwipsToPixels(4485, 300), 897);
    QCOMPARE(TwipsToPixels(-8, 200), -1);
    QCOMPARE(TwipsToPixels(7, 125), 1);
}

// Sizes move in steps of 0.75 points, which is one pixel at 96 dpi. A zoomed size is rounded down
// to such a step, and the design size must be recoverable from the result and the zoom alone.
void TestControls::zoomedFontSizesComeBack() {
    // The designed sizes of the windows, at every zoom the program can take.
    for (const double points : {7.5, 8.25, 9.75, 12.0, 48.0}) {
        QCOMPARE(ZoomedPoints(points, 100), points);
        double previous = points;
        for (int zoom = 100; zoom <= 300; ++zoom) {
            // For example, 8.25 points at 150 % are 12.375 exactly and become 12.0, which is 16
            // pixels. Multiples of 0.75 are exact in binary, so the remainder below can be
            // compared with zero.
            const double zoomed = ZoomedPoints(points, zoom);
            // Whole pixels, never more than the exact size, growing with the zoom.
            QCOMPARE(std::fmod(zoomed, 0.75), 0.0);
            // The tiny allowance covers rounding in the floating-point product when the exact size
            // is itself a whole number of pixels.
            QVERIFY(zoomed <= points * zoom / 100.0 + 1e-9);
            QVERIFY(zoomed > points * zoom / 100.0 - 0.75);
            QVERIFY(zoomed >= previous);
            previous = zoomed;
            // The way back has to undo the rounding: 12.0 points at 150 % are 16 pixels, and 16 /
            // 1.5 is 10.67, which must return as 11 pixels, or 8.25 points.
            QCOMPARE(DesignPoints(zoomed, zoom), points);
        }
    }
}

void TestControls::zoomLaysOutAgain() {
    QWidget window;
    window.setFont(DesignFont(QStringLiteral("MS Sans Serif"), 8.25));
    // The window is registered before its panels exist, so the checks below also show that
    // children added later follow the zoom.
    ZoomWithTheProgram(&window);
    auto* panel = new SSPanel(QStringLiteral("SSPanel1"), &window);
    // At 100 % this is 10, 20, 100, 30 in pixels, and at 200 % each of the four numbers doubles.
    PlaceInTwips(panel, QRect(150, 300, 1500, 450));
    panel->setBevelOuter(SSPanel::BevelRaised);
    auto* bold = new SSPanel(QStringLiteral("SSPanel2"), &window);
    PlaceInTwips(bold, QRect(150, 900, 1500, 450));
    bold->setBold(true); // a copy of the inherited font, made explicit
    auto* arrow = new SSPanel(QStringLiteral("SSPanel3"), &window);
    arrow->setCaptionFont(DesignFont(QStringLiteral("Arial"), 7.5, true));
    QWidget other; // a widget of no window of the program
    other.setFont(DesignFont(QStringLiteral("Arial"), 12));
    // Taken at 100 % before any zoom change, as the reference for both the bevel width and the
    // final return.
    const QImage before = render(*panel);

    SetZoomPercent(200);
    QCOMPARE(ZoomPercent(), 200);
    QCOMPARE(panel->geometry(), QRect(20, 40, 200, 60));
    QCOMPARE(bold->geometry(), QRect(20, 120, 200, 60));
    // 8.25 points are 11 pixels, doubled to 22 pixels or 16.5 points. The first panel inherits
    // this from the window. The other two hold fonts of their own, which must be scaled separately
    // and keep their weight.
    QCOMPARE(window.font().pointSizeF(), 16.5);
    QCOMPARE(panel->font().pointSizeF(), 16.5);
    QCOMPARE(bold->font().pointSizeF(), 16.5);
    QVERIFY(bold->font().bold());
    QCOMPARE(arrow->font().pointSizeF(), 15.0);
    QCOMPARE(other.font().pointSizeF(), 12.0);
    // The bevel is twice as wide: the raised panel's light edge covers two columns.
    const QImage zoomed = render(*panel);
    QCOMPARE(zoomed.size(), QSize(200, 60));
    // Both images are sampled at half height, row 30 of 60 and row 15 of 30, to stay clear of the
    // corners and the top and bottom edges. At 100 % the light edge is one column wide, so columns
    // 0 and 1 differ there.
    QCOMPARE(zoomed.pixel(1, 30), zoomed.pixel(0, 30));
    QVERIFY(before.pixel(1, 15) != before.pixel(0, 15));

    SetZoomPercent(150);
    QCOMPARE(window.font().pointSizeF(), 12.0); // 16.5 px rounded down to 16
    // The route back passes through sizes that were rounded down. At 125 % the 11 pixels become
    // 13.75 and then 13. Reaching exactly 8.25 again shows that rounding losses don't add up from
    // one zoom to the next.
    SetZoomPercent(125);
    SetZoomPercent(100);
    QCOMPARE(panel->geometry(), QRect(10, 20, 100, 30));
    QCOMPARE(window.font().pointSizeF(), 8.25);
    QCOMPARE(bold->font().pointSizeF(), 8.25);
    QCOMPARE(arrow->font().pointSizeF(), 7.5);
    QCOMPARE(render(*panel), before);
}

// The name given to the constructor and the one set later must both work as the object name, since
// findChild() looks controls up by it.
void TestControls::panelNamesAndProperties() {
    QWidget window;
    auto* named = new SSPanel(QStringLiteral("SSPanel7"), &window);
    auto* other = new SSPanel(&window);
    other->setObjectName(QStringLiteral("SSPanel8"));
    QCOMPARE(window.findChild<SSPanel*>(QStringLiteral("SSPanel7")), named);
    QCOMPARE(window.findChild<SSPanel*>(QStringLiteral("SSPanel8")), other);

    named->setCaption(QStringLiteral("Januar"));
    QCOMPARE(named->caption(), QStringLiteral("Januar"));
    QCOMPARE(named->property("caption").toString(), QStringLiteral("Januar"));

    QCOMPARE(named->alignment(), Qt::Alignment(Qt::AlignCenter));
    // A new panel is centred, raised and not highlighted. Callers that want a flat panel have to
    // say so.
    QCOMPARE(named->bevelOuter(), int(SSPanel::BevelRaised));
    named->setBevelOuter(1);
    QCOMPARE(named->bevelOuter(), 1);
    QCOMPARE(named->property("bevelOuter").toInt(), 1);
    // setProperty() returns true only for a property declared in the class. For an unknown name it
    // would store a dynamic property and return false, so this line also guards the declaration.
    QVERIFY(named->setProperty("bevelOuter", 0));
    QCOMPARE(named->bevelOuter(), 0);
    // Values out of range are clamped, not rejected: 7 becomes 2 and -3 becomes 0. The highlight
    // below is limited to 0 and 1 in the same way.
    named->setBevelOuter(7);
    QCOMPARE(named->bevelOuter(), 2);
    named->setBevelOuter(-3);
    QCOMPARE(named->bevelOuter(), 0);

    QCOMPARE(named->highlight(), 0);
    named->setHighlight(1);
    QCOMPARE(named->highlight(), 1);
    QCOMPARE(named->property("highlight").toInt(), 1);
    named->setHighlight(5);
    QCOMPARE(named->highlight(), 1);
    named->setHighlight(0);
    QCOMPARE(named->highlight(), 0);

    // Mouse tracking is needed for mouseMoved() without buttons.
    QVERIFY(named->hasMouseTracking());
}

// The bold flag and the caption font must agree whichever way the change comes in, by setter or by
// property, and switching the weight must leave the point size alone.
void TestControls::panelBoldAndFont() {
    SSPanel panel;
    QFont font(QStringLiteral("DejaVu Sans"), 11);
    font.setBold(false);
    panel.setCaptionFont(font);
    QVERIFY(!panel.isBold());
    QVERIFY(!panel.captionFont().bold());
    QCOMPARE(panel.captionFont().pointSize(), 11);

    panel.setBold(true);
    QVERIFY(panel.isBold());
    QVERIFY(panel.captionFont().bold());
    QVERIFY(panel.property("bold").toBool());
    QCOMPARE(panel.captionFont().pointSize(), 11);

    QVERIFY(panel.setProperty("bold", false));
    QVERIFY(!panel.captionFont().bold());

    // The bold caption is drawn differently.
    panel.setCaption(QStringLiteral("Kalender"));
    panel.resize(160, 40);
    const QImage normal = render(panel);
    panel.setBold(true);
    QVERIFY(render(panel) != normal);
}

void TestControls::panelClick() {
    SSPanel panel(QStringLiteral("SSPanel1"));
    panel.resize(100, 40);
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    // The spy counts from here to the end of the test, so the expected numbers below are running
    // totals.
    QSignalSpy spy(&panel, &SSPanel::clicked);

    QTest::mouseClick(&panel, Qt::LeftButton, Qt::NoModifier, QPoint(50, 20));
    QCOMPARE(spy.count(), 1);

    // Pressed inside, released outside: no click.
    QTest::mousePress(&panel, Qt::LeftButton, Qt::NoModifier, QPoint(50, 20));
    // The panel is 100 pixels wide, so x = 150 lies outside it.
    QTest::mouseRelease(&panel, Qt::LeftButton, Qt::NoModifier, QPoint(150, 20));
    QCOMPARE(spy.count(), 1);

    // Other buttons do not click.
    QTest::mouseClick(&panel, Qt::RightButton, Qt::NoModifier, QPoint(50, 20));
    QCOMPARE(spy.count(), 1);

    // The area near the edge clicks just like the middle, and the panel still reacts after the
    // abandoned press above.
    QTest::mouseClick(&panel, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    QCOMPARE(spy.count(), 2);
}

void TestControls::panelMouseMove() {
    QWidget window;
    window.resize(200, 100);
    auto* panel = new SSPanel(QStringLiteral("SSPanel2"), &window);
    panel->setGeometry(20, 20, 100, 40);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QSignalSpy spy(panel, &SSPanel::mouseMoved);

    // The point lies in the window but outside the panel, which starts at 20, 20, so nothing may
    // be reported.
    QTest::mouseMove(&window, QPoint(5, 5));
    QCOMPARE(spy.count(), 0);
    QTest::mouseMove(panel, QPoint(10, 10));
    // Moves can arrive through the event loop and the platform may add some of its own, so the
    // test waits and asks for a minimum, not an exact count.
    QTRY_VERIFY(spy.count() >= 1);
    const int afterFirst = spy.count();
    QTest::mouseMove(panel, QPoint(30, 15));
    QTRY_VERIFY(spy.count() > afterFirst);

    // Moves with a button held count too.
    const int beforeDrag = spy.count();
    // A move event names no button as its cause. The held button appears only in the set of
    // pressed buttons, which is the second of the two button arguments.
    QMouseEvent drag(QEvent::MouseMove, QPointF(40, 20), panel->mapToGlobal(QPointF(40, 20)),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(panel, &drag);
    // sendEvent() delivers the event before it returns, so here the count can be exact.
    QCOMPARE(spy.count(), beforeDrag + 1);
}

void TestControls::panelBevelsRenderDifferently() {
    SSPanel panel;
    panel.resize(80, 30);
    panel.setCaption(QStringLiteral("Mo"));
    QImage images[3];
    for (int bevel = 0; bevel < 3; ++bevel) {
        panel.setBevelOuter(bevel);
        images[bevel] = render(panel);
    }
    QVERIFY(images[0] != images[1]);
    QVERIFY(images[0] != images[2]);
    QVERIFY(images[1] != images[2]);

    // Inset and raised swap light and dark edges: the top-left corners differ.
    QVERIFY(images[1].pixel(0, 0) != images[2].pixel(0, 0));
    // 79, 29 is the last pixel of the 80 by 30 panel, the corner opposite to 0, 0.
    QVERIFY(images[1].pixel(79, 29) != images[2].pixel(79, 29));

    // A wider bevel is drawn wider.
    panel.setBevelOuter(SSPanel::BevelRaised);
    panel.setBevelWidth(3);
    QCOMPARE(panel.bevelWidth(), 3);
    QVERIFY(render(panel) != images[2]);
}

void TestControls::panelHighlightRendersDifferently() {
    SSPanel panel;
    panel.resize(80, 30);
    panel.setCaption(QStringLiteral("Di"));
    panel.setHighlight(0);
    const QImage normal = render(panel);
    panel.setHighlight(1);
    const QImage highlighted = render(panel);
    QVERIFY(normal != highlighted);
    QVERIFY(containsColour(highlighted, panel.palette().color(QPalette::Highlight)));
    panel.setHighlight(0);
    // Switching the highlight off has to restore the first picture pixel for pixel, with no
    // leftover colour or weight.
    QCOMPARE(render(panel), normal);
}

void TestControls::panelColours() {
    auto panel = captionPanel(QStringLiteral("Feiertag"));
    QFont font = panel->captionFont();
    font.setPixelSize(20);
    // Without antialiasing the glyph pixels carry the exact text colour. Blended edges could leave
    // no pure red pixel for containsColour() to find.
    font.setStyleStrategy(QFont::NoAntialias);
    panel->setCaptionFont(font);
    // Checked before the colour is set, so the red found afterwards can only come from
    // setTextColor().
    QVERIFY(!containsColour(render(*panel), QColor(255, 0, 0)));
    panel->setTextColor(QColor(255, 0, 0));
    QCOMPARE(panel->textColor(), QColor(255, 0, 0));
    QVERIFY(containsColour(render(*panel), QColor(255, 0, 0)));

    panel->setBackColor(QColor(0, 0, 255));
    const QImage blue = render(*panel);
    // Pixel 1, 1 is background here because the panel has no bevel and its caption is centred far
    // from the corner.
    QCOMPARE(QColor(blue.pixel(1, 1)), QColor(0, 0, 255));
    // An invalid colour removes the override, and the panel goes back to the window colour of its
    // palette.
    panel->setBackColor(QColor());
    QCOMPARE(QColor(render(*panel).pixel(1, 1)), panel->palette().color(QPalette::Window));
}

// \r\n has to be taken as one pair. Replacing each character by itself would turn it into two line
// breaks, while \r\r really is two.
void TestControls::panelCaptionLineBreaks() {
    QCOMPARE(SSPanel::displayText(QStringLiteral("A\rB")), QStringLiteral("A\nB"));
    QCOMPARE(SSPanel::displayText(QStringLiteral("A\r\nB")), QStringLiteral("A\nB"));
    QCOMPARE(SSPanel::displayText(QStringLiteral("A\r\rB")), QStringLiteral("A\n\nB"));
    QCOMPARE(SSPanel::displayText(QStringLiteral("AB")), QStringLiteral("AB"));

    auto oneLine = captionPanel(QStringLiteral("AB"));
    auto twoLines = captionPanel(QStringLiteral("A\rB"));
    const QRect one = inkBounds(render(*oneLine));
    const QRect two = inkBounds(render(*twoLines));
    QVERIFY(!one.isEmpty());
    QVERIFY(!two.isEmpty());
    const int lineHeight = oneLine->fontMetrics().height();
    // Half a line height is the margin: a second line adds about a full one, and small differences
    // between the glyphs stay well below half.
    QVERIFY2(
        two.height() > one.height() + lineHeight / 2,
        qPrintable(
            QStringLiteral("one line %1 px, two lines %2 px").arg(one.height()).arg(two.height())));
    // Stacked letters take less width than side by side.
    QVERIFY(two.width() < one.width());
    QVERIFY(twoLines->sizeHint().height() > oneLine->sizeHint().height());
}

void TestControls::panelAlignmentAndWordWrap() {
    auto centred = captionPanel(QStringLiteral("Mai"));
    auto topLeft = captionPanel(QStringLiteral("Mai"));
    topLeft->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QCOMPARE(topLeft->alignment(), Qt::AlignLeft | Qt::AlignTop);
    const QRect c = inkBounds(render(*centred));
    const QRect tl = inkBounds(render(*topLeft));
    // The same text in the same font has the same ink size wherever it is placed. One pixel is
    // allowed for rounding of the position.
    QVERIFY(qAbs(tl.width() - c.width()) <= 1);
    QVERIFY(qAbs(tl.height() - c.height()) <= 1);
    QVERIFY(tl.left() < c.left());
    QVERIFY(tl.top() < c.top());
    QVERIFY(tl.left() < 10);
    QVERIFY(tl.top() < 10);
    // Left plus right is twice the centre of the ink, and the panel's centre is at 80. A tolerance
    // of 4 on the sum allows the text to be 2 pixels off.
    QVERIFY(qAbs((c.left() + c.right()) - 160) <= 4);

    const QString longText = QStringLiteral("Heute ist ein schöner Tag im Mai");
    auto unwrapped = captionPanel(longText);
    auto wrapped = captionPanel(longText);
    wrapped->setWordWrap(true);
    QVERIFY(wrapped->wordWrap());
    const QRect u = inkBounds(render(*unwrapped));
    const QRect w = inkBounds(render(*wrapped));
    QVERIFY(w.height() > u.height());
    QVERIFY(w.width() <= 160);
}

void TestControls::panelMnemonicIsNotDrawnAsAmpersand() {
    auto marked = captionPanel(QStringLiteral("&Datei"));
    auto plain = captionPanel(QStringLiteral("Datei"));
    auto literal = captionPanel(QStringLiteral("&&Datei"));
    // Access keys are off in a new panel, so all three need them switched on, the plain one too,
    // to keep the comparison equal.
    for (SSPanel* panel : {marked.get(), plain.get(), literal.get()})
        panel->setAccessKeys(true);
    const QImage markedImage = render(*marked);
    const QImage plainImage = render(*plain);
    // No ampersand drawn: same width of ink, but the letter is underlined.
    QVERIFY(qAbs(inkBounds(markedImage).width() - inkBounds(plainImage).width()) <= 1);
    QVERIFY(markedImage != plainImage);
    // None of the letters in "Datei" reaches below the baseline, so ink further down can only be
    // the underline.
    QVERIFY(inkBounds(markedImage).bottom() > inkBounds(plainImage).bottom());
    // A doubled ampersand is drawn as one.
    QVERIFY(inkBounds(render(*literal)).width() > inkBounds(plainImage).width() + 2);
}

void TestControls::panelDrawsAmpersandsAsTheyStand() {
    // A panel without access keys shows its caption as it stands: "Tom & Jerry" is neither
    // "Tom _Jerry" (the J underlined) nor "Tom Jerry".
    auto text = captionPanel(QStringLiteral("Tom & Jerry"));
    QVERIFY(!text->accessKeys());
    auto marked = captionPanel(QStringLiteral("Tom & Jerry"));
    marked->setAccessKeys(true);
    // Dropping the ampersand leaves the space on each side of it, hence the two spaces in this
    // reference caption.
    auto without = captionPanel(QStringLiteral("Tom  Jerry"));
    const QImage shown = render(*text);
    const QRect ink = inkBounds(shown);
    QVERIFY(shown != render(*marked));
    QVERIFY(shown != render(*without));
    // The ampersand is ink of its own between the words; as an access key it took no room.
    QVERIFY(ink.width() > inkBounds(render(*without)).width() + 2);
    QVERIFY(qAbs(inkBounds(render(*marked)).width() - inkBounds(render(*without)).width()) <= 1);
    // "&&" stays two characters.
    auto doubled = captionPanel(QStringLiteral("Tom && Jerry"));
    QVERIFY(inkBounds(render(*doubled)).width() > ink.width() + 2);
}

void TestControls::panelGeometryHelpers() {
    QWidget window;
    auto* panel = new SSPanel(QStringLiteral("SSPanel3"), &window);
    // Converted to pixels once at placement. The setters that follow take pixels, not twips.
    panel->setGeometry(TwipsRect(150, 300, 1500, 450));
    QCOMPARE(panel->geometry(), QRect(10, 20, 100, 30));

    // Setting the top moves the panel and keeps its height. QRect::setTop() behaves differently:
    // it holds the bottom edge and changes the height.
    panel->setTop(50);
    QCOMPARE(panel->geometry(), QRect(10, 50, 100, 30));
    QCOMPARE(panel->top(), 50);

    panel->setPanelHeight(44);
    QCOMPARE(panel->geometry(), QRect(10, 50, 100, 44));
    QCOMPARE(panel->panelHeight(), 44);

    panel->setLeft(3);
    panel->setPanelWidth(70);
    QCOMPARE(panel->geometry(), QRect(3, 50, 70, 44));
    QCOMPARE(panel->left(), 3);
    QCOMPARE(panel->panelWidth(), 70);

    // Visibility is the widget's own.
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(panel->isVisible());
    panel->setVisible(false);
    QVERIFY(!panel->isVisible());
}

void TestControls::commandNamesAndProperties() {
    QWidget window;
    auto* command = new SSCommand(QStringLiteral("btnAddMonth"), &window);
    auto* other = new SSCommand(&window);
    other->setObjectName(QStringLiteral("btnSubMonth"));
    QCOMPARE(window.findChild<SSCommand*>(QStringLiteral("btnAddMonth")), command);
    QCOMPARE(window.findChild<SSCommand*>(QStringLiteral("btnSubMonth")), other);

    command->setCaption(QStringLiteral(">>"));
    QCOMPARE(command->caption(), QStringLiteral(">>"));
    // The caption is the button's own text under a second name, so both must return the same
    // string.
    QCOMPARE(command->text(), QStringLiteral(">>"));
    QCOMPARE(command->property("caption").toString(), QStringLiteral(">>"));

    QCOMPARE(command->highlight(), 0);
    command->setHighlight(1);
    QCOMPARE(command->highlight(), 1);
    QCOMPARE(command->property("highlight").toInt(), 1);
    command->setHighlight(3);
    QCOMPARE(command->highlight(), 1);
    QVERIFY(command->hasMouseTracking());
}

void TestControls::commandClick() {
    SSCommand command(QStringLiteral("btnOk"));
    command.setCaption(QStringLiteral("OK"));
    command.resize(100, 30);
    command.show();
    QVERIFY(QTest::qWaitForWindowExposed(&command));
    QSignalSpy spy(&command, &SSCommand::clicked);

    QTest::mouseClick(&command, Qt::LeftButton, Qt::NoModifier, QPoint(50, 15));
    QCOMPARE(spy.count(), 1);

    QTest::mousePress(&command, Qt::LeftButton, Qt::NoModifier, QPoint(50, 15));
    // The button is 100 pixels wide, so this release at x = 250 lies outside it and the press is
    // abandoned.
    QTest::mouseRelease(&command, Qt::LeftButton, Qt::NoModifier, QPoint(250, 15));
    QCOMPARE(spy.count(), 1);
}

void TestControls::commandMouseMove() {
    QWidget window;
    window.resize(200, 100);
    auto* command = new SSCommand(QStringLiteral("btnMove"), &window);
    command->setGeometry(20, 20, 100, 30);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QSignalSpy spy(command, &SSCommand::mouseMoved);

    QTest::mouseMove(&window, QPoint(5, 5));
    QCOMPARE(spy.count(), 0);
    QTest::mouseMove(command, QPoint(10, 10));
    QTRY_VERIFY(spy.count() >= 1);
    const int afterFirst = spy.count();
    QTest::mouseMove(command, QPoint(40, 12));
    QTRY_VERIFY(spy.count() > afterFirst);
}

void TestControls::commandHighlightRendersDifferently() {
    SSCommand command;
    command.setCaption(QStringLiteral("Heute"));
    // The size is fixed while the highlight is off and not changed again, so the two images can
    // differ only in what is drawn.
    command.resize(command.sizeHint());
    const QImage normal = render(command);
    command.setHighlight(1);
    const QImage highlighted = render(command);
    QCOMPARE(highlighted.size(), normal.size());
    QVERIFY(highlighted != normal);
    command.setHighlight(0);
    QCOMPARE(render(command), normal);

    // Room for the bold caption is kept.
    QFont bold = command.font();
    bold.setBold(true);
    // The hint is read with the highlight off and must already fit the bold text, so a layout need
    // not move when the highlight is switched on.
    QVERIFY(command.sizeHint().width() >=
            QFontMetrics(bold).horizontalAdvance(QStringLiteral("Heute")));
}

void TestControls::commandMnemonic() {
    // Confirms which key Qt derives from the caption, so that a failure further down points at the
    // button and not at the key sequence.
    QCOMPARE(QKeySequence::mnemonic(QStringLiteral("&Beenden")), QKeySequence(Qt::ALT | Qt::Key_B));

    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* quit = new SSCommand(QStringLiteral("btnQuit"), &window);
    quit->setCaption(QStringLiteral("&Beenden"));
    auto* other = new SSCommand(QStringLiteral("btnOther"), &window);
    other->setCaption(QStringLiteral("&Heute"));
    layout->addWidget(quit);
    layout->addWidget(other);
    window.show();
    window.activateWindow();
    // Qt matches shortcuts only for the active window, so being exposed is not enough here.
    QVERIFY(QTest::qWaitForWindowActive(&window));

    QSignalSpy quitSpy(quit, &SSCommand::clicked);
    QSignalSpy otherSpy(other, &SSCommand::clicked);
    // The key goes to the window, not to a button, so the click has to come through the shortcut.
    // The count is polled because the click may follow after the key event has returned.
    QTest::keyClick(&window, Qt::Key_B, Qt::AltModifier);
    QTRY_COMPARE(quitSpy.count(), 1);
    // The second button has a different letter and must stay silent. The check is repeated the
    // other way round below.
    QCOMPARE(otherSpy.count(), 0);

    QTest::keyClick(&window, Qt::Key_H, Qt::AltModifier);
    QTRY_COMPARE(otherSpy.count(), 1);
    QCOMPARE(quitSpy.count(), 1);
}

void TestControls::frameCaptionAndVisibility() {
    QWidget window;
    auto* frame = new SSFrame(QStringLiteral("Frame1"), &window);
    auto* other = new SSFrame(&window);
    other->setObjectName(QStringLiteral("Frame2"));
    QCOMPARE(window.findChild<SSFrame*>(QStringLiteral("Frame1")), frame);
    QCOMPARE(window.findChild<SSFrame*>(QStringLiteral("Frame2")), other);

    auto* inner = new SSPanel(QStringLiteral("SSPanel9"), frame);
    // The panel is a grandchild of the window. findChild() searches the whole tree, so controls
    // inside a frame are found by name as well.
    QCOMPARE(window.findChild<SSPanel*>(QStringLiteral("SSPanel9")), inner);

    frame->setGeometry(10, 10, 150, 80);
    inner->setGeometry(10, 25, 100, 30);
    // Taken before the caption is set, so the later comparison shows that the title is really
    // drawn.
    const QImage untitled = render(*frame);
    frame->setCaption(QStringLiteral("Erinnerungen"));
    QCOMPARE(frame->caption(), QStringLiteral("Erinnerungen"));
    QCOMPARE(frame->title(), QStringLiteral("Erinnerungen"));
    QCOMPARE(frame->property("caption").toString(), QStringLiteral("Erinnerungen"));
    QVERIFY(render(*frame) != untitled);

    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(frame->isVisible());
    QVERIFY(inner->isVisible());
    frame->setVisible(false);
    QVERIFY(!frame->isVisible());
    // A child counts as visible only while its parents are. The panel was never hidden itself, so
    // showing the frame again is enough to bring it back.
    QVERIFY(!inner->isVisible());
    frame->show();
    QVERIFY(inner->isVisible());
}

// Creates the application object that widgets need and runs the slots. The .moc include after it
// is required because the Q_OBJECT class is defined in a source file, not in a header.
QTEST_MAIN(TestControls)
#include "test_controls.moc"
