// Quit and the window's close box end the real event loop at once, from any depth.
#include "menu_screens.h"
#include "runtime.h"
#include "screen.h"
#include "screen_registry.h"
#include "startup.h"

#include <QtTest>

using namespace shell;

class QuitTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { shell::init(); }
    void init() { rt::resetEnded(); }

    void quitFromASubMenuLeavesTheEventLoop()
    {
        ScreenRegistry registry;
        addMenuScreens(registry);
        Screen &main = start(registry, "frmMainMenu");
        QTest::mouseClick(main.control<QAbstractButton>("cmdOpampMenu"), Qt::LeftButton);
        Screen *menu = registry.built("frmOpampMenu");
        QVERIFY(menu && menu->isVisible());

        bool laterHandlerRan = false;
        QTimer::singleShot(0, menu, [menu] {
            QTest::mouseClick(menu->control<QAbstractButton>("cmdQuit"), Qt::LeftButton);
        });
        // An event already queued behind Quit must not reach its handler.
        QTimer::singleShot(0, menu, [menu, &laterHandlerRan] {
            laterHandlerRan = true;
            QTest::mouseClick(menu->control<QAbstractButton>("cmdMainMenu"), Qt::LeftButton);
        });
        QCOMPARE(QCoreApplication::exec(), 0);
        QVERIFY(rt::ended());
        QVERIFY(!menu->isVisible());
        // The click queued behind Quit is delivered all the same, and reaches no handler: the
        // main menu it would have shown stays hidden.
        QCoreApplication::processEvents();
        QVERIFY(laterHandlerRan);
        QVERIFY(!main.isVisible());
    }

    void closeBoxLeavesTheEventLoop()
    {
        ScreenRegistry registry;
        addMenuScreens(registry);
        Screen &main = start(registry, "frmMainMenu");
        QTimer::singleShot(0, &main, [&main] { main.close(); });
        QCOMPARE(QCoreApplication::exec(), 0);
        QVERIFY(rt::ended());
        for (Screen *s : registry.builtScreens())
            QVERIFY(!s->isVisible());
    }
};

QTEST_MAIN(QuitTest)
#include "test_quit.moc"
