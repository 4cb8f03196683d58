// The windows' icon is drawn at the build from desktop/kalender.svg: each size it carries has the
// pixels Qt's SVG icon engine gives at that size, and the sizes are those X11 puts into a window's
// icon.

#include "windows/controls/programicon.h"

#include <QApplication>
#include <QImage>
#include <QTest>

class ProgramIconTest : public QObject {
    Q_OBJECT

private slots:
    void carriesTheSvgsPixelsAtEachSize() {
        const QIcon icon = kalender::ProgramIcon();
        const QIcon svg(QStringLiteral(KALENDER_ICON_SVG));
        QVERIFY(!svg.isNull());
        QCOMPARE(icon.availableSizes(), (QList<QSize>{{16, 16}, {32, 32}, {64, 64}, {128, 128}}));
        for (const QSize& size : icon.availableSizes()) {
            const QImage drawn =
                svg.pixmap(size).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
            const QImage carried =
                icon.pixmap(size).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
            QCOMPARE(carried.size(), size);
            QVERIFY2(carried == drawn, qPrintable(QStringLiteral("size %1").arg(size.width())));
            // Not a blank image: the sheet covers the middle.
            QCOMPARE(carried.pixelColor(size.width() / 2, size.height() / 2).alpha(), 255);
        }
    }
};

QTEST_MAIN(ProgramIconTest)
#include "test_programicon.moc"
