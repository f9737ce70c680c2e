// The main menu, the three sub-menus and the notice: start-up, every move among them, Quit.
#include "controls.h"
#include "screen_session.h"
#include "startup.h"

#include <QAccessible>
#include <QLabel>
#include <QtTest>

using namespace shell;

class MenusTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<ScreenSession> session;

    QAbstractButton *button(const char *name) { return session->get<QAbstractButton>(name); }

    // One row per menu screen, with the buttons that lead there from the main menu.
    static void addMenuScreenRows()
    {
        QTest::addColumn<QStringList>("path");
        QTest::newRow("frmMainMenu") << QStringList{};
        QTest::newRow("frmFuture") << QStringList{"cmdInterface"};
        QTest::newRow("frmResistorMenu") << QStringList{"cmdResistorMenu"};
        QTest::newRow("frmOpampMenu") << QStringList{"cmdOpampMenu"};
        QTest::newRow("frmTimerMenu") << QStringList{"cmdTimerMenu"};
    }

    using Way = ScreenSession::Press;

private slots:
    void initTestCase() { shell::init(); }

    void init()
    {
        session = std::make_unique<ScreenSession>(); // the menu screens alone
        QVERIFY(session->waitUntilActive());
    }

    void cleanup() { session.reset(); }

    void startUpShowsOnlyTheMainMenuCentred()
    {
        QCOMPARE(session->registry().builtScreens().size(), std::size_t(1));
        Screen *main = session->shown();
        QVERIFY(main);
        QCOMPARE(main->name(), std::string_view("frmMainMenu"));
        QCOMPARE(main->windowTitle(), QStringLiteral("Ohmworks Programs"));
        QCOMPARE(main->size(), QSize(358, 400));
        const QRect available = main->screen()->availableGeometry();
        QVERIFY((main->geometry().center() - available.center()).manhattanLength() <= 2);
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("cmdResistorMenu"));
    }

    void enterRightAfterStartOpensTheResistorMenu()
    {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QVERIFY(session->shown());
        QCOMPARE(session->shown()->name(), std::string_view("frmResistorMenu"));
    }

    void everyMoveAmongTheMenus_data()
    {
        QTest::addColumn<QStringList>("path"); // buttons pressed by mouse to get there
        QTest::addColumn<QString>("button"); // the button that moves
        QTest::addColumn<QString>("target"); // the screen shown afterwards
        QTest::addColumn<QString>("caption"); // its window caption
        QTest::addColumn<int>("way");
        struct Edge
        {
            QStringList path;
            const char *button, *target, *caption;
        };
        const Edge edges[] = {
            {{}, "cmdResistorMenu", "frmResistorMenu", "Resistor Program "},
            {{}, "cmdTimerMenu", "frmTimerMenu", "555 Timer Menu "},
            {{}, "cmdOpampMenu", "frmOpampMenu", "OpAmp Menu"},
            {{}, "cmdInterface", "frmFuture", "Computer Interface Program"},
            {{"cmdInterface"}, "cmMainMenu", "frmMainMenu", "Ohmworks Programs"},
            {{"cmdResistorMenu"}, "cmdMainMenu", "frmMainMenu", "Ohmworks Programs"},
            {{"cmdTimerMenu"}, "cmdMainMenu", "frmMainMenu", "Ohmworks Programs"},
            {{"cmdOpampMenu"}, "cmdMainMenu", "frmMainMenu", "Ohmworks Programs"},
        };
        const std::pair<Way, const char *> ways[] = {{Way::Mouse, "mouse"},
            {Way::TabAndSpace, "Tab and Space"}, {Way::TabAndEnter, "Tab and Enter"},
            {Way::AccessKey, "Alt key"}};
        for (const Edge &e : edges) {
            for (const auto &[way, wayName] : ways) {
                const QString from = e.path.isEmpty() ? QStringLiteral("main menu") : e.path.last();
                QTest::addRow("%s %s by %s", qPrintable(from), e.button, wayName)
                    << e.path << QString::fromLatin1(e.button) << QString::fromLatin1(e.target)
                    << QString::fromLatin1(e.caption) << int(way);
            }
        }
    }

    void everyMoveAmongTheMenus()
    {
        QFETCH(QStringList, path);
        QFETCH(QString, button);
        QFETCH(QString, target);
        QFETCH(QString, caption);
        QFETCH(int, way);
        QVERIFY(session->follow(path));
        Screen *from = session->shown();
        QVERIFY(from);
        QVERIFY(session->waitUntilActive());
        QVERIFY2(session->press(button.toStdString(), Way(way)), qPrintable(button));
        Screen *to = session->shown();
        QVERIFY2(to, "exactly one screen is visible");
        QCOMPARE(QString::fromLatin1(to->name()), target);
        QCOMPARE(to->windowTitle(), caption);
        QVERIFY(!from->isVisible());
        QCOMPARE(session->registry().built(from->name()), from); // hidden, not destroyed
    }

    void returningShowsTheSameInstanceUnchanged()
    {
        Screen *main = session->shown();
        QVERIFY(session->follow({"cmdInterface"}));
        Screen *notice = session->shown();
        QVERIFY(session->follow({"cmMainMenu"}));
        QCOMPARE(session->shown(), main);
        QVERIFY(session->follow({"cmdInterface"}));
        QCOMPARE(session->shown(), notice);
        QCOMPARE(session->registry().builtScreens().size(), std::size_t(2));
    }

    void programButtonsWithoutAScreenYetDoNothing_data()
    {
        QTest::addColumn<QStringList>("path");
        QTest::addColumn<QString>("button");
        QTest::newRow("Ohms Law Program") << QStringList{} << "cmdOhmsLaw";
        QTest::newRow("colour bands to value")
            << QStringList{"cmdResistorMenu"} << "cmdResistorValueForm";
        QTest::newRow("value to colour bands")
            << QStringList{"cmdResistorMenu"} << "cmdResistorColorCodeForm";
        QTest::newRow("inverting op-amp") << QStringList{"cmdOpampMenu"} << "cmdOpamp";
        QTest::newRow("non-inverting op-amp") << QStringList{"cmdOpampMenu"} << "cmdOpamp1";
        QTest::newRow("555 monostable") << QStringList{"cmdTimerMenu"} << "cmdMonoTimer";
        QTest::newRow("555 astable") << QStringList{"cmdTimerMenu"} << "cmdAstableTimer";
    }

    void programButtonsWithoutAScreenYetDoNothing()
    {
        QFETCH(QStringList, path);
        QFETCH(QString, button);
        QVERIFY(session->follow(path));
        Screen *before = session->shown();
        QVERIFY2(session->press(button.toStdString(), Way::Mouse), qPrintable(button));
        QCOMPARE(session->shown(), before);
    }

    void accessKeysAreShownWithoutTheAmpersand()
    {
        auto name = [](QWidget *w) {
            return QAccessible::queryAccessibleInterface(w)->text(QAccessible::Name);
        };
        QCOMPARE(name(button("cmdTimerMenu")), QStringLiteral("555 Programs"));
        QVERIFY(session->follow({"cmdResistorMenu"}));
        QCOMPARE(name(button("cmdMainMenu")), QStringLiteral("MainMenu"));
        // The large buttons have no access key at all.
        QVERIFY(QKeySequence::mnemonic(button("cmdResistorValueForm")->text()).isEmpty());
    }

    void noCaptionIsCut_data() { addMenuScreenRows(); }

    void noCaptionIsCut()
    {
        QFETCH(QStringList, path);
        QVERIFY(session->follow(path));
        QCOMPARE(layoutFaults(session->shown()), QStringList());
    }

    void theSchematicTileFillsEveryMenuScreen_data() { addMenuScreenRows(); }

    void theSchematicTileFillsEveryMenuScreen()
    {
        QFETCH(QStringList, path);
        QVERIFY(session->follow(path));
        const QImage image = session->shown()->grab().toImage();
        int ground = 0, green = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                ground += c == QColor(16, 16, 16);
                green += c.green() > c.red() + 20 && c.green() > c.blue() + 20 && c.green() < 110;
            }
        }
        const int all = image.width() * image.height();
        QVERIFY2(ground > all / 2, "a near-black ground");
        QVERIFY2(green > all / 100, "thin green lines");
    }

    void theNoticeEndsWithTheMakersAddress()
    {
        QVERIFY(session->follow({"cmdInterface"}));
        const QString notice = session->shown()->control<QLabel>("Label1")->text();
        QCOMPARE(notice,
            QStringLiteral("The Computer Interface Program is not complete. Please "
                           "check back to Ohmworks web site for furthur updates. "
                           "www.ohmworks.example"));
    }

    void quitEndsTheProgramFromEveryScreen_data() { addMenuScreenRows(); }

    void quitEndsTheProgramFromEveryScreen()
    {
        QFETCH(QStringList, path);
        QVERIFY(session->follow(path));
        Screen *here = session->shown();
        QTest::keyClick(here, Qt::Key_Q, Qt::AltModifier);
        QCOMPARE(session->ends, 1);
        // Once ended, no further handler runs.
        QVERIFY(session->follow({}));
        QTest::mouseClick(here->findChildren<CommandButton *>().first(), Qt::LeftButton);
        QCOMPARE(session->shown(), here);
    }

    void closingAWindowEndsTheProgramAsQuitDoes()
    {
        QVERIFY(session->follow({"cmdTimerMenu"}));
        session->shown()->close();
        QCOMPARE(session->ends, 1);
    }
};

QTEST_MAIN(MenusTest)
#include "test_menus.moc"
