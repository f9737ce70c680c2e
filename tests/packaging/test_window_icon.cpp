// The program's icon: set once as the program starts, shown by every screen's window, and drawn
// from the vector picture at each size the desktop asks for.
#include "all_screens.h"
#include "screen.h"
#include "screen_registry.h"
#include "startup.h"

#include <QApplication>
#include <QIcon>
#include <QImage>
#include <QWindow>
#include <QtTest>

#include <cmath>

namespace {

// The icon's picture is 64 units square; each probe is the middle of a region, in those units,
// and lands on a pixel wholly inside it at 16, 32 and 48 pixels.
constexpr double kUnits = 64.0;

QImage imageOf(const QIcon &icon, int size)
{
    return icon.pixmap(QSize(size, size)).toImage().convertToFormat(QImage::Format_ARGB32);
}

} // namespace

class TestWindowIcon : public QObject
{
    Q_OBJECT

private:
    shell::ScreenRegistry registry;

private slots:
    void initTestCase()
    {
        shell::init();
        shell::addAllScreens(registry);
        // As the program starts: the icon comes with the start-up screen.
        shell::start(registry, "frmMainMenu").hide();
    }

    void iconShowsTheResistorAtEverySize_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<QPointF>("where");
        QTest::addColumn<QColor>("colour");
        const QColor teal(0x00, 0x80, 0x80), body(0xf2, 0xd9, 0xa6), brown(0x7b, 0x3f, 0x12),
            black(0, 0, 0), red(0xe0, 0x10, 0x10), gold(0xc0, 0x8a, 0x10), lead(0xd8, 0xd8, 0xd8);
        for (int size : {16, 32, 48}) {
            const auto row = [size](const char *what) -> QTestData & {
                return QTest::addRow("%d px: %s", size, what) << size;
            };
            row("teal tile above the resistor") << QPointF(32, 10) << teal;
            row("lead on the left") << QPointF(6, 32) << lead;
            row("lead on the right") << QPointF(58, 32) << lead;
            row("body between the bands") << QPointF(22, 32) << body;
            row("first band brown") << QPointF(18, 32) << brown;
            row("second band black") << QPointF(26, 32) << black;
            row("third band red") << QPointF(34, 32) << red;
            row("fourth band gold") << QPointF(46, 32) << gold;
            row("corner outside the tile transparent") << QPointF(1, 1) << QColor(Qt::transparent);
        }
    }
    void iconShowsTheResistorAtEverySize()
    {
        QFETCH(int, size);
        QFETCH(QPointF, where);
        QFETCH(QColor, colour);
        const QIcon icon = QApplication::windowIcon();
        QVERIFY(!icon.isNull());
        const QImage image = imageOf(icon, size);
        QCOMPARE(image.size(), QSize(size, size));
        const QPointF scaled = where * (size / kUnits);
        const QPoint pixel(int(std::floor(scaled.x())), int(std::floor(scaled.y())));
        QCOMPARE(image.pixelColor(pixel).rgba(), colour.rgba());
    }

    void everyScreenShowsTheIcon_data()
    {
        QTest::addColumn<QString>("screen");
        for (const char *name : {"frmMainMenu", "frmFuture", "frmResistorMenu", "frmOpampMenu",
                 "frmTimerMenu", "frmOhms", "frmResistorColor", "frmResistorValue", "frmOpamp",
                 "frmOpamp1", "frmMonoTimer", "frmAstableTimer"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }
    void everyScreenShowsTheIcon()
    {
        QFETCH(QString, screen);
        const std::string name = screen.toStdString();
        QVERIFY2(registry.knows(name), qPrintable(screen));
        shell::Screen &shown = registry.get(name);
        shown.present(nullptr);
        QVERIFY(QTest::qWaitForWindowExposed(&shown));
        QWindow *window = shown.windowHandle();
        QVERIFY(window);
        const QImage expected = imageOf(QApplication::windowIcon(), 32);
        QVERIFY(!expected.isNull());
        QCOMPARE(imageOf(window->icon(), 32), expected);
        QCOMPARE(imageOf(shown.windowIcon(), 32), expected);
        shown.hide();
    }
};

QTEST_MAIN(TestWindowIcon)
#include "test_window_icon.moc"
