// At a device-pixel ratio of 2 a screen is twice the size with the same layout, and its picture
// is rendered from the vector asset at device resolution rather than upscaled.
#include "menu_screens.h"
#include "navigation.h"
#include "pictures.h"
#include "screen.h"
#include "screen_registry.h"

#include <QtTest>

using namespace shell;

class HighDensityTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { shell::init(); }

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
};

QTEST_MAIN(HighDensityTest)
#include "test_hidpi.moc"
