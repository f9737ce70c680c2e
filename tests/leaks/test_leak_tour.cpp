// A whole session with the program: every one of the twelve screens opened through the menus by
// mouse, values typed, each calculator's Calculate pressed, one fault answered in its message
// box, then Quit, and every screen released with the registry. Under the sanitizer build the
// leak checker looks at what is left when the process ends; in every build the tour checks that
// each stop showed what a user expects, so a leak-free run is also a working one.
#include "all_screens.h"
#include "list_field.h"
#include "runtime.h"
#include "screen.h"
#include "screen_registry.h"
#include "screen_session.h"
#include "startup.h"
#include "text_field.h"

#include <QAbstractItemView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QtTest>

#include <memory>
#include <utility>

namespace {

/** Stands in a row for the desktop's window-background colour, whatever it is. */
const QColor kWindowBackground = QColor();

using Entries = QList<std::pair<const char *, QString>>;

/** One stop of the tour, reached from the main menu and left back to it. */
struct Stop
{
    QStringList path; // buttons clicked from the main menu, each on the screen shown then
    const char *screen; // the screen the path leads to
    const char *pick = nullptr; // an option clicked before typing
    Entries typed = {}; // boxes typed into, or lists picked from, in this order
    QStringList press = {}; // buttons pressed then, in this order
    Entries shown = {}; // boxes and the texts they show afterwards
    QList<std::pair<const char *, QColor>> painted = {}; // controls and their painted colour
    QString fault = {}; // the message of the fault the presses meet, if any
    QStringList back = {"cmdMainMenu"}; // buttons that lead back to the main menu
};

// clang-format off
const QList<Stop> kTour = {
    {.path = {"cmdInterface"}, .screen = "frmFuture", .back = {"cmMainMenu"}},
    {.path = {"cmdOhmsLaw"}, .screen = "frmOhms", .pick = "optVoltage",
     .typed = {{"txtCurrent", "2"}, {"txtResistance", "5"}}, .press = {"cmdCalculate"},
     .shown = {{"txtFormula", "V= I * R"}, {"txtAnswer", "1.00E+01"}}},
    {.path = {"cmdResistorMenu", "cmdResistorValueForm"}, .screen = "frmResistorColor",
     .typed = {{"cboColor1", "Yellow"}, {"cboColor2", "Violet"}, {"cboColor3", "Orange"},
               {"cboColor4", "Gold"}},
     .press = {"cmdCalculate"},
     .shown = {{"txtResistor", "47000 Ohms"}, {"txtTolerance", "5 %"}},
     .back = {"cmdResistorMenu", "cmdMainMenu"}},
    {.path = {"cmdResistorMenu", "cmdResistorColorCodeForm"}, .screen = "frmResistorValue",
     .pick = "optTolerance1", .typed = {{"txtResistor", "4700"}}, .press = {"cmdCalculate"},
     .painted = {{"shpBand1", QColor(255, 255, 0)}, {"shpBand2", QColor(255, 0, 255)},
                 {"shpBand3", QColor(255, 0, 0)}, {"shpBand4", QColor(255, 192, 128)}}},
    // The fault: a value of one character has no second digit. It does not hang on the
    // floating-point flags, so it is the same under valgrind, which does not raise them.
    {.path = {"cmdResistorMenu", "cmdResistorColorCodeForm"}, .screen = "frmResistorValue",
     .typed = {{"txtResistor", "4"}}, .press = {"cmdCalculate"},
     .painted = {{"shpBand1", QColor(255, 255, 0)}, {"shpBand2", kWindowBackground}},
     .fault = "Type mismatch"},
    {.path = {"cmdOpampMenu", "cmdOpamp"}, .screen = "frmOpamp",
     .typed = {{"txtResistor1", "1000"}, {"txtResistor2", "10000"}},
     .press = {"cmdGain", "cmdR3"},
     .shown = {{"txtGain", "-1.00E+01"}, {"txtResistor3", "9.09E+02"}},
     .back = {"cmdOpAmpMenu", "cmdMainMenu"}},
    {.path = {"cmdOpampMenu", "cmdOpamp1"}, .screen = "frmOpamp1",
     .typed = {{"txtResistor1", "1000"}, {"txtResistor2", "9000"}}, .press = {"cmdGain"},
     .shown = {{"txtGain", "1.00E+01"}}},
    {.path = {"cmdTimerMenu", "cmdMonoTimer"}, .screen = "frmMonoTimer",
     .typed = {{"txtR1", "100000"}, {"txtC1", "10"}}, .press = {"cmdCalculate"},
     .shown = {{"txtCalculate", "1.00E+00"}}, .back = {"cmdTimerMenu", "cmdMainMenu"}},
    {.path = {"cmdTimerMenu", "cmdAstableTimer"}, .screen = "frmAstableTimer",
     .typed = {{"txtC1", "1"}, {"txtR1", "1000"}, {"txtR2", "1000"}}, .press = {"cmdCalculate"},
     .shown = {{"txtT1", "1.39E-03"}, {"txtT2", "6.93E-04"}, {"txtFrequency", "7.20E+02"}}},
};
// clang-format on

} // namespace

class LeakTourTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<shell::ScreenRegistry> registry;
    QStringList faultsSeen; // the texts the fault message boxes showed

    // The one visible screen, or null when there is not exactly one.
    shell::Screen *shown() const
    {
        shell::Screen *visible = nullptr;
        for (shell::Screen *s : registry->builtScreens()) {
            if (s->isVisible()) {
                if (visible)
                    return nullptr;
                visible = s;
            }
        }
        return visible;
    }

    // Clicks the buttons by mouse, each on the screen shown at that moment.
    bool follow(const QStringList &buttons)
    {
        for (const QString &name : buttons) {
            shell::Screen *screen = shown();
            if (!screen)
                return false;
            QTest::mouseClick(screen->control<QAbstractButton>(name.toStdString()), Qt::LeftButton);
        }
        return shown() && QTest::qWaitForWindowActive(shown());
    }

    // Replaces a box's text by typing it, as a user does after selecting what is there.
    static void type(shell::TextField *box, const QString &text)
    {
        QTest::mouseClick(box, Qt::LeftButton);
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(box, Qt::Key_Backspace);
        QTest::keyClicks(box, text);
    }

    // Picks the item from the list's drop-down by mouse.
    static bool pick(shell::ListField *list, const QString &item)
    {
        QTest::mouseClick(list->lineEdit(), Qt::LeftButton);
        QTest::keyClick(list, Qt::Key_F4);
        QAbstractItemView *view = list->view();
        if (!QTest::qWaitFor([view] { return view->isVisible(); }))
            return false;
        const int row = list->findText(item, Qt::MatchExactly | Qt::MatchCaseSensitive);
        if (row < 0)
            return false;
        const QModelIndex index = view->model()->index(row, 0);
        view->scrollTo(index);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(index).center());
        return QTest::qWaitFor([view] { return !view->isVisible(); })
            && list->currentText() == item;
    }

    // Answers the fault message box as a user does, with Enter, noting what it said.
    void answerFaultBoxWhenShown()
    {
        QTimer::singleShot(0, this, [this] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box)
                return;
            faultsSeen.append(box->text());
            QTest::keyClick(box, Qt::Key_Return);
        });
    }

private slots:
    void initTestCase()
    {
        quietListPopupNotes();
        shell::init();
    }

    void everyScreenWithACalculateAndAFaultThenQuit()
    {
        rt::resetEnded();
        registry = std::make_unique<shell::ScreenRegistry>();
        shell::addAllScreens(*registry);
        shell::start(*registry, "frmMainMenu");
        QVERIFY(QTest::qWaitForWindowActive(shown()));

        for (const Stop &stop : kTour) {
            const QByteArray where = QByteArray(stop.screen);
            QVERIFY2(follow(stop.path), where.constData());
            shell::Screen *screen = shown();
            QCOMPARE(QString::fromLatin1(screen->name()), QString::fromLatin1(stop.screen));

            if (stop.pick)
                QTest::mouseClick(screen->control<QAbstractButton>(stop.pick), Qt::LeftButton);
            for (const auto &[name, text] : stop.typed) {
                if (auto *list = qobject_cast<shell::ListField *>(screen->control<QWidget>(name)))
                    QVERIFY2(pick(list, text), name);
                else
                    type(screen->control<shell::TextField>(name), text);
            }
            faultsSeen.clear();
            for (const QString &name : stop.press) {
                answerFaultBoxWhenShown();
                QTest::mouseClick(
                    screen->control<QAbstractButton>(name.toStdString()), Qt::LeftButton);
            }
            QCOMPARE(faultsSeen, stop.fault.isEmpty() ? QStringList() : QStringList{stop.fault});
            QVERIFY(QApplication::activeModalWidget() == nullptr);

            for (const auto &[name, text] : stop.shown)
                QCOMPARE(screen->control<shell::TextField>(name)->text(), text);
            if (!stop.painted.isEmpty()) {
                const QImage image = screen->grab().toImage();
                for (const auto &[name, colour] : stop.painted) {
                    QWidget *control = screen->control<QWidget>(name);
                    const QColor expected = colour.isValid()
                        ? colour
                        : QApplication::palette().color(QPalette::Active, QPalette::Base);
                    QCOMPARE(image.pixelColor(control->mapTo(screen, control->rect().center())),
                        expected);
                }
            }

            QVERIFY2(follow(stop.back), where.constData());
            QCOMPARE(QString::fromLatin1(shown()->name()), QStringLiteral("frmMainMenu"));
        }

        // Every screen was built once, and only once.
        QCOMPARE(registry->builtScreens().size(), std::size_t(12));

        // Quit with the program's own ending: every screen hidden; then the registry goes.
        QTest::mouseClick(shown()->control<QAbstractButton>("cmdQuit"), Qt::LeftButton);
        QVERIFY(rt::ended());
        for (shell::Screen *s : registry->builtScreens())
            QVERIFY(!s->isVisible());
        registry.reset();
        rt::resetEnded();
    }
};

QTEST_MAIN(LeakTourTest)
#include "test_leak_tour.moc"
