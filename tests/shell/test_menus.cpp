// The main menu, the three sub-menus and the notice: start-up, every move among them, Quit.
#include "controls.h"
#include "menu_screens.h"
#include "navigation.h"
#include "runtime.h"
#include "screen.h"
#include "screen_registry.h"

#include <QAccessible>
#include <QLabel>
#include <QtTest>

using namespace shell;

class MenusTest : public QObject
{
    Q_OBJECT

private:
    ScreenRegistry *registry = nullptr;
    int ends = 0;

    // The one visible screen; fails the test when there is not exactly one.
    Screen *shown()
    {
        Screen *visible = nullptr;
        for (Screen *s : registry->builtScreens()) {
            if (s->isVisible()) {
                if (visible)
                    return nullptr;
                visible = s;
            }
        }
        return visible;
    }
    QAbstractButton *button(const char *name) { return shown()->control<QAbstractButton>(name); }

    // Goes down a path of buttons from the main menu by mouse.
    void follow(const QStringList &path)
    {
        for (const QString &name : path)
            QTest::mouseClick(button(name.toLatin1().constData()), Qt::LeftButton);
        QVERIFY(shown());
        QVERIFY(QTest::qWaitForWindowActive(shown()));
    }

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

    enum class Way { Mouse, TabAndSpace, TabAndEnter, AccessKey };

    void press(const char *name, Way way)
    {
        Screen *screen = shown();
        QAbstractButton *target = screen->control<QAbstractButton>(name);
        switch (way) {
        case Way::Mouse:
            QTest::mouseClick(target, Qt::LeftButton);
            return;
        case Way::AccessKey: {
            const QKeySequence key = QKeySequence::mnemonic(target->text());
            QVERIFY2(!key.isEmpty(), name);
            QTest::keyClick(screen, key[0].key(), key[0].keyboardModifiers());
            return;
        }
        case Way::TabAndSpace:
        case Way::TabAndEnter:
            for (int i = 0; i < 10 && QApplication::focusWidget() != target; ++i)
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), target);
            QTest::keyClick(target, way == Way::TabAndSpace ? Qt::Key_Space : Qt::Key_Return);
            return;
        }
    }

private slots:
    void initTestCase()
    {
        shell::init();
        rt::setEndAction([this] { ++ends; });
    }

    void init()
    {
        ends = 0;
        rt::resetEnded();
        registry = new ScreenRegistry;
        addMenuScreens(*registry);
        start(*registry, "frmMainMenu");
        QVERIFY(QTest::qWaitForWindowActive(shown()));
    }

    void cleanup() { delete registry; }

    void startUpShowsOnlyTheMainMenuCentred()
    {
        QCOMPARE(registry->builtScreens().size(), std::size_t(1));
        Screen *main = shown();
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
        QVERIFY(shown());
        QCOMPARE(shown()->name(), std::string_view("frmResistorMenu"));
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
        follow(path);
        Screen *from = shown();
        QVERIFY(from);
        QVERIFY(QTest::qWaitForWindowActive(from));
        press(button.toLatin1().constData(), Way(way));
        Screen *to = shown();
        QVERIFY2(to, "exactly one screen is visible");
        QCOMPARE(QString::fromLatin1(to->name()), target);
        QCOMPARE(to->windowTitle(), caption);
        QVERIFY(!from->isVisible());
        QCOMPARE(registry->built(from->name()), from); // hidden, not destroyed
    }

    void returningShowsTheSameInstanceUnchanged()
    {
        Screen *main = shown();
        follow({"cmdInterface"});
        Screen *notice = shown();
        follow({"cmMainMenu"});
        QCOMPARE(shown(), main);
        follow({"cmdInterface"});
        QCOMPARE(shown(), notice);
        QCOMPARE(registry->builtScreens().size(), std::size_t(2));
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
        follow(path);
        Screen *before = shown();
        press(button.toLatin1().constData(), Way::Mouse);
        QCOMPARE(shown(), before);
    }

    void accessKeysAreShownWithoutTheAmpersand()
    {
        auto name = [](QWidget *w) {
            return QAccessible::queryAccessibleInterface(w)->text(QAccessible::Name);
        };
        QCOMPARE(name(button("cmdTimerMenu")), QStringLiteral("555 Programs"));
        follow({"cmdResistorMenu"});
        QCOMPARE(name(button("cmdMainMenu")), QStringLiteral("MainMenu"));
        // The large buttons have no access key at all.
        QVERIFY(QKeySequence::mnemonic(button("cmdResistorValueForm")->text()).isEmpty());
    }

    void noCaptionIsCut_data() { addMenuScreenRows(); }

    void noCaptionIsCut()
    {
        QFETCH(QStringList, path);
        follow(path);
        for (QWidget *w : shown()->findChildren<QWidget *>()) {
            QString text;
            QRect room = w->rect();
            int flags = Qt::TextWordWrap;
            if (auto *b = dynamic_cast<CommandButton *>(w)) {
                text = b->text();
                room = room.adjusted(3, 3, -3, -3);
                flags |= Qt::AlignCenter | Qt::TextShowMnemonic;
            } else if (auto *l = qobject_cast<QLabel *>(w)) {
                text = l->text();
                flags |= int(l->alignment());
            } else {
                continue;
            }
            const QRect needed = QFontMetrics(w->font()).boundingRect(room, flags, text);
            QVERIFY2(room.contains(needed), qPrintable(w->objectName() + ": " + text));
        }
    }

    void theSchematicTileFillsEveryMenuScreen_data() { addMenuScreenRows(); }

    void theSchematicTileFillsEveryMenuScreen()
    {
        QFETCH(QStringList, path);
        follow(path);
        const QImage image = shown()->grab().toImage();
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
        follow({"cmdInterface"});
        const QString notice = shown()->control<QLabel>("Label1")->text();
        QCOMPARE(notice,
            QStringLiteral("The Computer Interface Program is not complete. Please "
                           "check back to Ohmworks web site for furthur updates. "
                           "www.ohmworks.example"));
    }

    void quitEndsTheProgramFromEveryScreen_data() { addMenuScreenRows(); }

    void quitEndsTheProgramFromEveryScreen()
    {
        QFETCH(QStringList, path);
        follow(path);
        Screen *here = shown();
        QTest::keyClick(here, Qt::Key_Q, Qt::AltModifier);
        QCOMPARE(ends, 1);
        // Once ended, no further handler runs.
        follow({});
        QTest::mouseClick(here->findChildren<CommandButton *>().first(), Qt::LeftButton);
        QCOMPARE(shown(), here);
    }

    void closingAWindowEndsTheProgramAsQuitDoes()
    {
        follow({"cmdTimerMenu"});
        shown()->close();
        QCOMPARE(ends, 1);
    }
};

QTEST_MAIN(MenusTest)
#include "test_menus.moc"
