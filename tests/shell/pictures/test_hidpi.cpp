// At a device-pixel ratio of 2 a screen is twice the size with the same layout, and its picture
// is rendered from the vector asset at device resolution rather than upscaled.
#include "all_screens.h"
#include "controls.h"
#include "menu_screens.h"
#include "pictures.h"
#include "screen.h"
#include "screen_registry.h"
#include "startup.h"

#include <QPainter>
#include <QtTest>

using namespace shell;

namespace {

// The device pixels of the screen that a control covers; what is left shows the picture alone.
QImage controlsMask(const Screen &screen, qreal ratio)
{
    QImage mask(screen.size() * ratio, QImage::Format_Grayscale8);
    mask.fill(Qt::black);
    QPainter painter(&mask);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    for (const QWidget *w : screen.findChildren<QWidget *>()) {
        if (w->isVisibleTo(&screen)) {
            const QRect r(w->mapTo(&screen, QPoint(0, 0)), w->size());
            painter.drawRect(QRectF(r.topLeft() * ratio, r.size() * ratio));
        }
    }
    return mask;
}

// The picture as it lies on the screen: from the top-left corner, `repeat` times across and down.
QRgb pictureAt(const QImage &picture, int repeat, int x, int y)
{
    if (x >= repeat * picture.width() || y >= repeat * picture.height())
        return 0;
    return picture.pixel(x % picture.width(), y % picture.height());
}

} // namespace

class HighDensityTest : public QObject
{
    Q_OBJECT

    ScreenRegistry registry;

    Screen &shown(const QString &name)
    {
        Screen &screen = registry.get(name.toStdString());
        screen.show();
        [&] { QVERIFY(QTest::qWaitForWindowExposed(&screen)); }();
        return screen;
    }

    // Every screen: its size at 96 dpi in logical pixels, and its picture.
    static void addScreenRows()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QString>("resource");
        QTest::addColumn<int>("repeat");
        QTest::newRow("frmMainMenu") << "frmMainMenu" << QSize(358, 400) << ":/tile.svg" << 1;
        QTest::newRow("frmFuture") << "frmFuture" << QSize(312, 213) << ":/tile.svg" << 1;
        QTest::newRow("frmResistorMenu")
            << "frmResistorMenu" << QSize(312, 213) << ":/tile.svg" << 1;
        QTest::newRow("frmOpampMenu") << "frmOpampMenu" << QSize(312, 213) << ":/tile.svg" << 1;
        QTest::newRow("frmTimerMenu") << "frmTimerMenu" << QSize(312, 213) << ":/tile.svg" << 1;
        QTest::newRow("frmOhms") << "frmOhms" << QSize(407, 388) << ":/tile.svg" << 2;
        QTest::newRow("frmResistorColor")
            << "frmResistorColor" << QSize(538, 402) << ":/tile.svg" << 2;
        QTest::newRow("frmResistorValue")
            << "frmResistorValue" << QSize(359, 373) << ":/tile.svg" << 1;
        QTest::newRow("frmOpamp") << "frmOpamp" << QSize(390, 414) << ":/diagram_inverting.svg"
                                  << 1;
        QTest::newRow("frmOpamp1")
            << "frmOpamp1" << QSize(395, 391) << ":/diagram_noninverting.svg" << 1;
        QTest::newRow("frmMonoTimer")
            << "frmMonoTimer" << QSize(399, 486) << ":/diagram_monostable.svg" << 1;
        QTest::newRow("frmAstableTimer")
            << "frmAstableTimer" << QSize(426, 500) << ":/diagram_astable.svg" << 1;
    }

private slots:
    void initTestCase()
    {
        shell::init();
        addAllScreens(registry);
    }

    void screenAndPictureAtTwiceTheDensity()
    {
        ScreenRegistry registry;
        addMenuScreens(registry);
        Screen &main = start(registry, "frmMainMenu");
        QCOMPARE(main.devicePixelRatioF(), 2.0);
        QCOMPARE(main.size(), QSize(358, 400)); // the layout in logical pixels is unchanged

        const QImage grabbed = main.grab().toImage();
        QCOMPARE(grabbed.size(), QSize(716, 800));
        QCOMPARE(grabbed.devicePixelRatio(), 2.0);

        // The strip left of the buttons shows the picture alone: it must match the vector
        // render at ratio 2 pixel for pixel, and not the 96-dpi render scaled up.
        const QImage sharp = picture(":/tile.svg", 2.0).toImage().convertToFormat(grabbed.format());
        const QImage upscaled =
            picture(":/tile.svg", 1.0).toImage().scaled(720, 800).convertToFormat(grabbed.format());
        const QRect strip(0, 150, 180, 600); // device pixels, clear of every control
        int differsFromSharp = 0, differsFromUpscaled = 0;
        for (int y = strip.top(); y <= strip.bottom(); ++y) {
            for (int x = strip.left(); x <= strip.right(); ++x) {
                differsFromSharp += grabbed.pixel(x, y) != sharp.pixel(x, y);
                differsFromUpscaled += grabbed.pixel(x, y) != upscaled.pixel(x, y);
            }
        }
        QCOMPARE(differsFromSharp, 0);
        QVERIFY(differsFromUpscaled > 100);
    }

    void everyScreenIsTwiceItsSize_data() { addScreenRows(); }

    void everyScreenIsTwiceItsSize()
    {
        QFETCH(QString, screen);
        QFETCH(QSize, size);
        Screen &s = shown(screen);
        QCOMPARE(s.devicePixelRatioF(), 2.0);
        QCOMPARE(s.size(), size); // the layout in logical pixels is unchanged
        const QImage grabbed = s.grab().toImage();
        QCOMPARE(grabbed.devicePixelRatio(), 2.0);
        QCOMPARE(grabbed.size(), size * 2);
        s.hide();
    }

    // Wherever no control lies, a screen shows its picture exactly as the vector asset renders
    // at ratio 2, and not as the 96-dpi render scaled up.
    void everyPictureIsRenderedAtDeviceResolution_data() { addScreenRows(); }

    void everyPictureIsRenderedAtDeviceResolution()
    {
        QFETCH(QString, screen);
        QFETCH(QString, resource);
        QFETCH(int, repeat);
        Screen &s = shown(screen);
        const QImage grabbed = s.grab().toImage();
        const QImage mask = controlsMask(s, 2.0);
        const std::string path = resource.toStdString();
        const QImage sharp = picture(path, 2.0).toImage().convertToFormat(grabbed.format());
        const QImage natural = picture(path, 1.0).toImage();
        const QImage upscaled =
            natural.scaled(natural.size() * 2).convertToFormat(grabbed.format());
        QCOMPARE(sharp.size(), natural.size() * 2);

        int compared = 0, differsFromSharp = 0, differsFromUpscaled = 0;
        QPoint firstDifference(-1, -1);
        for (int y = 0; y < grabbed.height(); ++y) {
            for (int x = 0; x < grabbed.width(); ++x) {
                const QRgb expected = pictureAt(sharp, repeat, x, y);
                if (qGray(mask.pixel(x, y)) != 0 || expected == 0)
                    continue; // under a control, or beyond the picture
                ++compared;
                if (grabbed.pixel(x, y) != expected && differsFromSharp++ == 0)
                    firstDifference = QPoint(x, y);
                differsFromUpscaled += grabbed.pixel(x, y) != pictureAt(upscaled, repeat, x, y);
            }
        }
        QVERIFY(compared > 10000);
        QVERIFY2(differsFromSharp == 0,
            qPrintable(QStringLiteral("%1 pixels differ, the first at %2,%3")
                           .arg(differsFromSharp)
                           .arg(firstDifference.x())
                           .arg(firstDifference.y())));
        QVERIFY(differsFromUpscaled > 100);
        s.hide();
    }

    // A line one pixel wide at 96 dpi is two device pixels of full colour with a clean edge on
    // each side. On the tile the chosen line lies between two pixel rows at 96 dpi, where it is
    // drawn as two half-strength rows; at ratio 2 it starts on an odd device row, which no
    // picture scaled up from 96 dpi can do.
    void thinLinesStayThin_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QPoint>("from"); // device pixels: the first column and the top row
        QTest::addColumn<int>("length");
        QTest::addColumn<QColor>("ink");
        QTest::addColumn<QColor>("ground");
        QTest::addColumn<bool>("betweenRows"); // at 96 dpi
        const QColor trace(0x1E, 0x5A, 0x1E), board(0x10, 0x10, 0x10);
        const QColor black(Qt::black), white(Qt::white);
        // The short bar under the ground symbol below the interface chip.
        for (const char *menu : {"frmMainMenu", "frmFuture", "frmResistorMenu", "frmOpampMenu",
                 "frmTimerMenu", "frmResistorColor", "frmResistorValue"})
            QTest::newRow(menu) << menu << QPoint(320, 361) << 10 << trace << board << true;
        // The Ohm's law headings cover that one; the bar of the ground symbol at the top right.
        QTest::newRow("frmOhms") << "frmOhms" << QPoint(476, 97) << 10 << trace << board << true;
        // Wires of the diagrams, one pixel on pixel centres.
        QTest::newRow("frmOpamp input")
            << "frmOpamp" << QPoint(60, 172) << 50 << black << white << false;
        QTest::newRow("frmOpamp1 input")
            << "frmOpamp1" << QPoint(60, 100) << 140 << black << white << false;
        QTest::newRow("frmMonoTimer output")
            << "frmMonoTimer" << QPoint(490, 300) << 80 << black << white << false;
        QTest::newRow("frmAstableTimer output")
            << "frmAstableTimer" << QPoint(490, 300) << 80 << black << white << false;
    }

    void thinLinesStayThin()
    {
        QFETCH(QString, screen);
        QFETCH(QPoint, from);
        QFETCH(int, length);
        QFETCH(QColor, ink);
        QFETCH(QColor, ground);
        QFETCH(bool, betweenRows);
        Screen &s = shown(screen);
        const QImage grabbed = s.grab().toImage();
        const QImage natural = picture(s.layout().picture->resource, 1.0).toImage();
        const QImage upscaled = natural.scaled(natural.size() * 2);
        for (int x = from.x(); x < from.x() + length; ++x) {
            QCOMPARE(grabbed.pixelColor(x, from.y() - 1), ground);
            QCOMPARE(grabbed.pixelColor(x, from.y()), ink);
            QCOMPARE(grabbed.pixelColor(x, from.y() + 1), ink);
            QCOMPARE(grabbed.pixelColor(x, from.y() + 2), ground);
            if (betweenRows) // scaled up, the line would be four rows of neither colour
                QVERIFY(upscaled.pixelColor(x, from.y()) != ink);
        }
        s.hide();
    }
};

QTEST_MAIN(HighDensityTest)
#include "test_hidpi.moc"
