// The two amplifier designers, reached through the real menus and driven by mouse and keyboard.
#include "frmOpamp.h"
#include "frmOpamp1.h"
#include "pictures.h"
#include "screen_session.h"
#include "startup.h"
#include "text_field.h"

#include <QLabel>
#include <QPainter>
#include <QtTest>

#include <utility>

using namespace shell;

namespace {

const QColor kTeal(0, 128, 128);
const QColor kLightBlue(128, 128, 255);
const QColor kLightRed(255, 128, 128);

// What the box shows before a calculation, so that a fault is seen to leave it alone.
const QString kBefore = QStringLiteral("before");

} // namespace

class OpampTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<ScreenSession> session;

    void openInverting() { QVERIFY(session->follow({"cmdOpampMenu", "cmdOpamp"})); }
    void openNonInverting() { QVERIFY(session->follow({"cmdOpampMenu", "cmdOpamp1"})); }

    // Types the text over what the box holds, and sees that the box shows it.
    void type(const char *name, const QString &text)
    {
        session->type(name, text);
        QCOMPARE(session->box(name)->text(), text);
    }

    void alt(Qt::Key key) { QTest::keyClick(QApplication::focusWidget(), key, Qt::AltModifier); }
    // Presses an access key that leads to another screen, and waits for that screen as a user
    // would before going on.
    void altAway(Qt::Key key)
    {
        Screen *here = session->shown();
        alt(key);
        QVERIFY(session->shown());
        QVERIFY(session->shown() != here);
        QVERIFY(session->waitUntilActive());
    }

    // The captions the screen shows.
    void expectCaptions(std::initializer_list<std::pair<const char *, const char *>> captions)
    {
        for (const auto &[name, caption] : captions) {
            QWidget *w = session->get(name);
            QString text;
            if (auto *label = qobject_cast<QLabel *>(w))
                text = label->text();
            else if (auto *button = qobject_cast<QAbstractButton *>(w))
                text = button->text();
            QCOMPARE(text, QString::fromLatin1(caption));
        }
    }

    // The controls of a row as a user reads it: each starting right of the one before, their
    // heights overlapping. (A prompt may run under its box; which controls may not overlap at
    // all is layoutFaults' to say.)
    void expectRow(std::initializer_list<const char *> names)
    {
        const QWidget *before = nullptr;
        for (const char *name : names) {
            const QWidget *w = session->get(name);
            if (before) {
                QVERIFY2(before->geometry().left() < w->geometry().left(),
                    qPrintable(before->objectName() + " is not left of " + w->objectName()));
                QVERIFY2(before->geometry().top() <= w->geometry().bottom()
                        && w->geometry().top() <= before->geometry().bottom(),
                    qPrintable(before->objectName() + " and " + w->objectName()
                        + " are not in one row"));
            }
            before = w;
        }
    }

    // One row above the next: every control of the first wholly above every one of the second.
    void expectAbove(std::initializer_list<const char *> upper, std::initializer_list<const char *> lower)
    {
        for (const char *u : upper) {
            for (const char *l : lower)
                QVERIFY2(session->get(u)->geometry().bottom() < session->get(l)->geometry().top(),
                    qPrintable(QString::fromLatin1(u) + " is not above " + l));
        }
    }

    // Tabs from the focus through the whole cycle and back to where it started.
    QStringList tabCycle()
    {
        QStringList names;
        const QString start = session->focusName();
        for (int i = 0; i < 20; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            names << session->focusName();
            if (names.last() == start)
                break;
        }
        return names;
    }

    // The diagram as the screen must show it: pixel for pixel from the top-left corner over the
    // teal, whatever lies beyond the client area cut off; compared over its top `rows`.
    void expectDiagram(const char *resource, QSize natural, int rows)
    {
        const QPixmap diagram = shell::picture(resource, 1.0);
        QCOMPARE(diagram.size(), natural);
        const QImage shown =
            session->shown()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        QVERIFY(shown.width() < natural.width());
        QImage expected(shown.size(), QImage::Format_RGB32);
        expected.fill(kTeal);
        QPainter(&expected).drawPixmap(0, 0, diagram);
        const QRect top(0, 0, shown.width(), rows);
        QCOMPARE(shown.copy(top), expected.copy(top));
    }

    // A calculation whose result box first holds kBefore; a fault must leave that standing.
    void expectCalculation(
        const char *button, const char *resultBox, const QString &result, const QString &fault)
    {
        type(resultBox, kBefore);
        session->faults.clear();
        session->click(button);
        if (fault.isEmpty()) {
            QCOMPARE(session->faultMessages(), QStringList());
            QCOMPARE(session->box(resultBox)->text(), result);
        } else {
            QCOMPARE(session->faultMessages(), QStringList{fault});
            QCOMPARE(session->faults.last().screen, session->shown());
            QCOMPARE(session->box(resultBox)->text(), kBefore);
        }
    }

private slots:
    void initTestCase() { shell::init(); }

    void init()
    {
        session = std::make_unique<ScreenSession>(ScreenSession::menusAnd<frmOpamp, frmOpamp1>);
        QVERIFY(session->waitUntilActive());
    }

    void cleanup() { session.reset(); }

    // --- frmOpamp: the inverting amplifier ------------------------------------------------

    void invertingOpensFromTheMenuWithTheFocusInR1()
    {
        QVERIFY(session->follow({"cmdOpampMenu"}));
        altAway(Qt::Key_I);
        QCOMPARE(session->shown()->name(), std::string_view("frmOpamp"));
        QCOMPARE(session->shown()->windowTitle(), QStringLiteral("OpAmp Design Program"));
        QCOMPARE(session->shown()->size(), QSize(390, 414));
        QCOMPARE(session->focusName(), QStringLiteral("txtResistor1"));
        for (const char *name : {"txtResistor1", "txtResistor2", "txtResistor3", "txtGain"})
            QCOMPARE(session->box(name)->text(), QString());
    }

    void invertingControls()
    {
        openInverting();
        expectCaptions({{"Label1", "Enter different values for R1and R2 for different Gains."},
            {"Label2", "Enter R1"}, {"Label3", "Enter R2"}, {"cmdMainMenu", "&Main Menu"},
            {"cmdOpAmpMenu", "&Op Amp Menu"}, {"cmdQuit", "&Quit"}, {"cmdR3", "&Calculate R3"},
            {"cmdGain", "&Calculate Gain"}});
        // Under the diagram the hint, then R1 and R3, R2 and the gain, and the leave buttons.
        expectRow({"Label2", "txtResistor1", "cmdR3", "txtResistor3"});
        expectRow({"Label3", "txtResistor2", "cmdGain", "txtGain"});
        expectRow({"cmdMainMenu", "cmdOpAmpMenu", "cmdQuit"});
        expectAbove({"Label1"}, {"Label2", "txtResistor1", "cmdR3", "txtResistor3"});
        expectAbove({"Label2", "txtResistor1", "cmdR3", "txtResistor3"},
            {"Label3", "txtResistor2", "cmdGain", "txtGain"});
        expectAbove({"Label3", "txtResistor2", "cmdGain", "txtGain"},
            {"cmdMainMenu", "cmdOpAmpMenu", "cmdQuit"});
        QCOMPARE(session->get<QLabel>("Label1")->alignment() & Qt::AlignHorizontal_Mask,
            Qt::AlignHCenter);
        QCOMPARE(
            session->get<QLabel>("Label2")->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
        QCOMPARE(session->box("txtResistor1")->font().pixelSize(), 13); // 9.75 pt at 96 dpi
        QCOMPARE(session->get("cmdR3")->font().pixelSize(), 11); // 8.25 pt
        QVERIFY(session->get("cmdR3")->font().bold());
        QCOMPARE(layoutFaults(session->shown()), QStringList());
    }

    void invertingTabOrderPutsTheLeaveButtonsEarlyAndTheGainBoxBeforeR3()
    {
        openInverting();
        QCOMPARE(tabCycle(),
            QStringList({"txtResistor2", "cmdMainMenu", "cmdOpAmpMenu", "cmdQuit", "cmdR3",
                "cmdGain", "txtGain", "txtResistor3", "txtResistor1"}));
    }

    void invertingLooksTealBelowTheDiagram()
    {
        openInverting();
        const QImage image = session->shown()->grab().toImage();
        QCOMPARE(image.size(), QSize(390, 414));
        // The diagram covers the top 203 rows, its right end cut off; the teal starts below.
        expectDiagram(":/diagram_inverting.svg", QSize(400, 203), 203);
        QCOMPARE(pixelsOf(image, {0, 203, 390, 5}, kTeal), 390 * 5);
        // Line1 across the screen above the button row, in the window-text colour.
        const QColor line = image.pixelColor(100, 336);
        QCOMPARE(line, QApplication::palette().color(QPalette::Text));
        QCOMPARE(image.pixelColor(100, 335), kTeal);
        QCOMPARE(image.pixelColor(100, 337), kTeal);
        QCOMPARE(image.pixelColor(389, 336), line); // up to the right edge
        // Light blue button faces; light red prompts and hint over the teal.
        for (const char *name : {"cmdMainMenu", "cmdOpAmpMenu", "cmdQuit", "cmdR3", "cmdGain"})
            QCOMPARE(image.pixelColor(session->get(name)->geometry().topLeft() + QPoint(6, 4)),
                kLightBlue);
        for (const char *name : {"Label1", "Label2", "Label3"})
            QVERIFY2(pixelsOf(image, session->get(name)->geometry(), kLightRed) > 20, name);
    }

    void invertingCalculations_data()
    {
        QTest::addColumn<QString>("r1");
        QTest::addColumn<QString>("r2");
        QTest::addColumn<QString>("r3"); // what Calculate R3 shows, or
        QTest::addColumn<QString>("r3Fault"); // the fault it reports
        QTest::addColumn<QString>("gain");
        QTest::addColumn<QString>("gainFault");
        const QString ok;
        // clang-format off
        QTest::newRow("gain of ten, R3 the parallel value")
            << "1000"   << "10000"  << "9.09E+02"  << ok                 << "-1.00E+01" << ok;
        QTest::newRow("equal resistors halve R3, gain minus one")
            << "4700"   << "4700"   << "2.35E+03"  << ok                 << "-1.00E+00" << ok;
        QTest::newRow("gain not a whole number, rounded to three digits")
            << "2.2e3"  << "4.7E3"  << "1.50E+03"  << ok                 << "-2.14E+00" << ok;
        QTest::newRow("negative R2 gives a positive gain, R1 + R2 = 0 divides by zero")
            << "1000"   << "-1000"  << kBefore     << "Division by zero" << "1.00E+00"  << ok;
        QTest::newRow("both negative")
            << "-1000"  << "-1000"  << "-5.00E+02" << ok                 << "-1.00E+00" << ok;
        QTest::newRow("empty R1: R3 is zero, the gain divides by zero")
            << ""       << "1000"   << "0.00E+00"  << ok                 << kBefore     << "Division by zero";
        QTest::newRow("empty R2: zero gain shown without a minus")
            << "1000"   << ""       << "0.00E+00"  << ok                 << "0.00E+00"  << ok;
        QTest::newRow("both empty: zero over zero in both")
            << ""       << ""       << kBefore     << "Invalid operation" << kBefore    << "Invalid operation";
        QTest::newRow("unit suffixes are ignored")
            << "10k"    << "100k"   << "9.09E+00"  << ok                 << "-1.00E+01" << ok;
        QTest::newRow("product too large overflows R3")
            << "1e200"  << "1e200"  << kBefore     << "Overflow"         << "-1.00E+00" << ok;
        QTest::newRow("very small R1 overflows the gain")
            << "1e-200" << "1e200"  << "1.00E-200" << ok                 << kBefore     << "Overflow";
        QTest::newRow("underflowing gain shows zero")
            << "1e300"  << "1e-300" << "1.00E-300" << ok                 << "0.00E+00"  << ok;
        QTest::newRow("number beyond a double overflows on reading")
            << "1e400"  << "1"      << kBefore     << "Overflow"         << kBefore     << "Overflow";
        // clang-format on
    }

    void invertingCalculations()
    {
        QFETCH(QString, r1);
        QFETCH(QString, r2);
        QFETCH(QString, r3);
        QFETCH(QString, r3Fault);
        QFETCH(QString, gain);
        QFETCH(QString, gainFault);
        openInverting();
        type("txtResistor1", r1);
        type("txtResistor2", r2);
        expectCalculation("cmdR3", "txtResistor3", r3, r3Fault);
        expectCalculation("cmdGain", "txtGain", gain, gainFault);
        QCOMPARE(session->box("txtResistor1")->text(), r1); // the inputs stay as typed
        QCOMPARE(session->box("txtResistor2")->text(), r2);
    }

    void eachCalculateLeavesTheOtherResultAsItWas()
    {
        openInverting();
        type("txtResistor1", "1000");
        type("txtResistor2", "10000");
        session->click("cmdR3");
        QCOMPARE(session->box("txtResistor3")->text(), QStringLiteral("9.09E+02"));
        QCOMPARE(session->box("txtGain")->text(), QString());
        // A fresh gain beside the R3 of the old inputs.
        type("txtResistor2", "4700");
        session->click("cmdGain");
        QCOMPARE(session->box("txtGain")->text(), QStringLiteral("-4.70E+00"));
        QCOMPARE(session->box("txtResistor3")->text(), QStringLiteral("9.09E+02"));
        // And a fresh R3 beside the old gain.
        type("txtResistor1", "4700");
        session->click("cmdR3");
        QCOMPARE(session->box("txtResistor3")->text(), QStringLiteral("2.35E+03"));
        QCOMPARE(session->box("txtGain")->text(), QStringLiteral("-4.70E+00"));
        // A failing gain leaves both results standing.
        type("txtResistor1", "0");
        session->click("cmdGain");
        QCOMPARE(session->faultMessages(), QStringList{"Division by zero"});
        QCOMPARE(session->box("txtGain")->text(), QStringLiteral("-4.70E+00"));
        QCOMPARE(session->box("txtResistor3")->text(), QStringLiteral("2.35E+03"));
    }

    void altCIsSharedByBothCalculateButtons()
    {
        QVERIFY(session->follow({"cmdOpampMenu"}));
        altAway(Qt::Key_I);
        type("txtResistor1", "1000");
        type("txtResistor2", "10000");
        // From a text box, the first press goes to Calculate R3, the next to Calculate Gain,
        // and round again; none of them calculates, and no letter is typed.
        for (const char *expected : {"cmdR3", "cmdGain", "cmdR3"}) {
            alt(Qt::Key_C);
            QCOMPARE(session->focusName(), QString::fromLatin1(expected));
        }
        QCOMPARE(session->box("txtResistor2")->text(), QStringLiteral("10000"));
        QCOMPARE(session->box("txtResistor3")->text(), QString());
        QCOMPARE(session->box("txtGain")->text(), QString());
        QCOMPARE(session->faultMessages(), QStringList());
        // Space, or Enter, then clicks the one that has the focus.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        QCOMPARE(session->box("txtResistor3")->text(), QStringLiteral("9.09E+02"));
        QCOMPARE(session->box("txtGain")->text(), QString());
        alt(Qt::Key_C);
        QCOMPARE(session->focusName(), QStringLiteral("cmdGain"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(session->box("txtGain")->text(), QStringLiteral("-1.00E+01"));
        // With Shift held too.
        QTest::keyClick(
            QApplication::focusWidget(), Qt::Key_C, Qt::AltModifier | Qt::ShiftModifier);
        QCOMPARE(session->focusName(), QStringLiteral("cmdR3"));
        QCOMPARE(session->box("txtResistor3")->text(), QStringLiteral("9.09E+02"));
    }

    // --- frmOpamp1: the non-inverting amplifier ---------------------------------------------

    void nonInvertingOpensFromTheMenuWithTheFocusInR1()
    {
        QVERIFY(session->follow({"cmdOpampMenu"}));
        altAway(Qt::Key_N);
        QCOMPARE(session->shown()->name(), std::string_view("frmOpamp1"));
        QCOMPARE(session->shown()->windowTitle(), QStringLiteral("OpAmp Design Program"));
        QCOMPARE(session->shown()->size(), QSize(395, 391));
        QCOMPARE(session->focusName(), QStringLiteral("txtResistor1"));
        // Typing goes straight into R1.
        QTest::keyClicks(QApplication::focusWidget(), "22");
        QCOMPARE(session->box("txtResistor1")->text(), QStringLiteral("22"));
    }

    void nonInvertingControls()
    {
        openNonInverting();
        expectCaptions({{"cmdMainMenu", "&Main Menu"}, {"cmdOpAmpMenu", "&Op Amp Menu"},
            {"cmdQuit", "&Quit"}, {"Label1", "Enter Value of R1"}, {"Label2", "Enter Value of R2"},
            {"cmdGain", "&Calculate Gain"}});
        // R1 and R2 one above the other, the tall Calculate Gain and the gain beside both, and
        // the leave buttons below.
        expectRow({"Label1", "txtResistor1", "cmdGain", "txtGain"});
        expectRow({"Label2", "txtResistor2", "cmdGain"});
        expectRow({"cmdMainMenu", "cmdOpAmpMenu", "cmdQuit"});
        expectAbove({"txtResistor1"}, {"txtResistor2"});
        expectAbove({"cmdGain", "txtGain", "txtResistor2"}, {"cmdMainMenu", "cmdOpAmpMenu", "cmdQuit"});
        QCOMPARE(
            session->get<QLabel>("Label1")->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
        // The buttons and labels take the screen font, the boxes their own.
        QCOMPARE(session->get("cmdGain")->font().pixelSize(), 11);
        QVERIFY(session->get("cmdGain")->font().bold());
        QCOMPARE(session->get("Label1")->font().pixelSize(), 11);
        QCOMPARE(session->box("txtResistor2")->font().pixelSize(), 13);
        // The boxes stand above the labels they overlap.
        QCOMPARE(session->shown()->childAt(115, 230), session->get("txtResistor1"));
        QCOMPARE(layoutFaults(session->shown()), QStringList());
    }

    void nonInvertingTabOrderStartsWithTheLeaveButtons()
    {
        openNonInverting();
        QCOMPARE(tabCycle(),
            QStringList({"cmdGain", "txtGain", "txtResistor2", "cmdMainMenu", "cmdOpAmpMenu",
                "cmdQuit", "txtResistor1"}));
    }

    void nonInvertingLooksTealWithTwoLines()
    {
        openNonInverting();
        const QImage image = session->shown()->grab().toImage();
        QCOMPARE(image.size(), QSize(395, 391));
        const QColor line = QApplication::palette().color(QPalette::Text);
        // The diagram covers the top 209 rows, its right end cut off; Line1 runs along its
        // last row, 208, and the teal starts right below it.
        expectDiagram(":/diagram_noninverting.svg", QSize(400, 209), 208);
        QCOMPARE(image.pixelColor(100, 208), line);
        QCOMPARE(image.pixelColor(391, 208), line);
        QCOMPARE(pixelsOf(image, {0, 209, 395, 15}, kTeal), 395 * 15);
        // Line2 between the working area and the button row.
        QCOMPARE(image.pixelColor(100, 304), line);
        QCOMPARE(image.pixelColor(100, 303), kTeal);
        QCOMPARE(image.pixelColor(100, 305), kTeal);
        for (const char *name : {"cmdMainMenu", "cmdOpAmpMenu", "cmdQuit", "cmdGain"})
            QCOMPARE(image.pixelColor(session->get(name)->geometry().topLeft() + QPoint(6, 4)),
                kLightBlue);
        for (const char *name : {"Label1", "Label2"})
            QVERIFY2(pixelsOf(image, session->get(name)->geometry(), kLightRed) > 20, name);
    }

    void nonInvertingGain_data()
    {
        QTest::addColumn<QString>("r1");
        QTest::addColumn<QString>("r2");
        QTest::addColumn<QString>("gain");
        QTest::addColumn<QString>("fault");
        const QString ok;
        // clang-format off
        QTest::newRow("gain of ten")                      << "1000"   << "9000"   << "1.00E+01"  << ok;
        QTest::newRow("equal resistors give two")         << "10000"  << "10000"  << "2.00E+00"  << ok;
        QTest::newRow("gain not a whole number")          << "2200"   << "4.7e3"  << "3.14E+00"  << ok;
        QTest::newRow("empty R2 gives unity gain")        << "1000"   << ""       << "1.00E+00"  << ok;
        QTest::newRow("R2 = -R1 gives zero")              << "1000"   << "-1000"  << "0.00E+00"  << ok;
        QTest::newRow("negative R2 gives a negative gain") << "1000"  << "-3000"  << "-2.00E+00" << ok;
        QTest::newRow("negative R1")                      << "-2000"  << "1000"   << "5.00E-01"  << ok;
        QTest::newRow("unit suffixes are ignored")        << "10k"    << "90k"    << "1.00E+01"  << ok;
        QTest::newRow("empty R1 divides by zero")         << ""       << "1000"   << kBefore     << "Division by zero";
        QTest::newRow("both empty: zero over zero")       << ""       << ""       << kBefore     << "Invalid operation";
        QTest::newRow("very small R1 overflows")          << "1e-200" << "1e200"  << kBefore     << "Overflow";
        QTest::newRow("underflowing quotient leaves one") << "1e300"  << "1e-300" << "1.00E+00"  << ok;
        QTest::newRow("number beyond a double overflows on reading")
                                                          << "1000"   << "1e400"  << kBefore     << "Overflow";
        // clang-format on
    }

    void nonInvertingGain()
    {
        QFETCH(QString, r1);
        QFETCH(QString, r2);
        QFETCH(QString, gain);
        QFETCH(QString, fault);
        openNonInverting();
        type("txtResistor1", r1);
        type("txtResistor2", r2);
        expectCalculation("cmdGain", "txtGain", gain, fault);
    }

    void nonInvertingAltCCalculatesAtOnce()
    {
        openNonInverting();
        QTest::keyClicks(QApplication::focusWidget(), "1000");
        type("txtResistor2", "9000");
        alt(Qt::Key_C);
        QCOMPARE(session->box("txtGain")->text(), QStringLiteral("1.00E+01"));
        QCOMPARE(session->box("txtResistor2")->text(), QStringLiteral("9000"));
        // A further calculation overwrites the gain.
        type("txtResistor2", "1000");
        alt(Qt::Key_C);
        QCOMPARE(session->box("txtGain")->text(), QStringLiteral("2.00E+00"));
    }

    // --- Leaving and coming back, on both screens -------------------------------------------

    void leavingClearsTheBoxes_data()
    {
        QTest::addColumn<QStringList>("way"); // buttons pressed from the main menu
        QTest::addColumn<QString>("leave");
        QTest::addColumn<int>("accessKey"); // pressed with Alt; 0: the button is clicked
        QTest::addColumn<QString>("target");
        QTest::addColumn<QStringList>("back"); // buttons back to the screen from there
        const QStringList inverting{"cmdOpampMenu", "cmdOpamp"};
        const QStringList nonInverting{"cmdOpampMenu", "cmdOpamp1"};
        QTest::newRow("inverting, Op Amp Menu by mouse")
            << inverting << "cmdOpAmpMenu" << 0 << "frmOpampMenu" << QStringList{"cmdOpamp"};
        QTest::newRow("inverting, Main Menu by Alt+M")
            << inverting << "cmdMainMenu" << int(Qt::Key_M) << "frmMainMenu" << inverting;
        QTest::newRow("non-inverting, Op Amp Menu by Alt+O")
            << nonInverting << "cmdOpAmpMenu" << int(Qt::Key_O) << "frmOpampMenu"
            << QStringList{"cmdOpamp1"};
        QTest::newRow("non-inverting, Main Menu by mouse")
            << nonInverting << "cmdMainMenu" << 0 << "frmMainMenu" << nonInverting;
    }

    void leavingClearsTheBoxes()
    {
        QFETCH(QStringList, way);
        QFETCH(QString, leave);
        QFETCH(int, accessKey);
        QFETCH(QString, target);
        QFETCH(QStringList, back);
        QVERIFY(session->follow(way));
        Screen *screen = session->shown();
        const bool inverting = screen->name() == "frmOpamp";
        const QStringList boxes = inverting
            ? QStringList{"txtResistor1", "txtResistor2", "txtResistor3", "txtGain"}
            : QStringList{"txtResistor1", "txtResistor2", "txtGain"};
        type("txtResistor1", "1000");
        type("txtResistor2", "9000");
        if (inverting)
            session->click("cmdR3");
        session->click("cmdGain");
        for (const QString &name : boxes)
            QVERIFY(!session->box(qPrintable(name))->text().isEmpty());
        type("txtResistor2", "47");

        if (accessKey)
            altAway(Qt::Key(accessKey));
        else
            QVERIFY(session->follow({leave}));
        QVERIFY(session->shown());
        QCOMPARE(QString::fromLatin1(session->shown()->name()), target);
        QVERIFY(!screen->isVisible());
        QCOMPARE(session->registry().built(screen->name()), screen); // hidden, not destroyed

        QVERIFY(session->follow(back));
        QCOMPARE(session->shown(), screen); // the same instance, not rebuilt
        for (const QString &name : boxes)
            QCOMPARE(session->box(qPrintable(name))->text(), QString());
        if (!inverting)
            QCOMPARE(session->focusName(), QStringLiteral("txtResistor1"));
        // The screen works as before.
        type("txtResistor1", "1000");
        type("txtResistor2", "10000");
        session->click("cmdGain");
        QCOMPARE(session->box("txtGain")->text(), inverting ? "-1.00E+01" : "1.10E+01");
    }

    void nonInvertingPutsTheFocusInR1OnEveryShow()
    {
        openNonInverting();
        session->click("cmdGain"); // the focus leaves the box
        QCOMPARE(session->focusName(), QStringLiteral("cmdGain"));
        session->faults.clear();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(session->focusName(), QStringLiteral("txtGain"));
        altAway(Qt::Key_O);
        QCOMPARE(session->shown()->name(), std::string_view("frmOpampMenu"));
        QVERIFY(session->follow({"cmdOpamp1"}));
        QCOMPARE(session->focusName(), QStringLiteral("txtResistor1"));
        QVERIFY(session->follow({"cmdOpAmpMenu"}));
        altAway(Qt::Key_N);
        QCOMPARE(session->shown()->name(), std::string_view("frmOpamp1"));
        QCOMPARE(session->focusName(), QStringLiteral("txtResistor1"));
    }

    void invertingKeepsTheFocusWhereTheUserLeftIt()
    {
        openInverting();
        type("txtResistor2", "10");
        altAway(Qt::Key_O); // the access key leaves without moving the focus
        QCOMPARE(session->shown()->name(), std::string_view("frmOpampMenu"));
        QVERIFY(session->follow({"cmdOpamp"}));
        QCOMPARE(session->shown()->name(), std::string_view("frmOpamp"));
        QCOMPARE(session->focusName(), QStringLiteral("txtResistor2"));
        QCOMPARE(session->box("txtResistor2")->text(), QString());
    }

    void quitEndsTheProgramWithoutClearing_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QString>("gain"); // of R1 1000 and R2 9000
        QTest::newRow("inverting") << "cmdOpamp"
                                   << "-9.00E+00";
        QTest::newRow("non-inverting") << "cmdOpamp1"
                                       << "1.00E+01";
    }

    void quitEndsTheProgramWithoutClearing()
    {
        QFETCH(QString, program);
        QFETCH(QString, gain);
        QVERIFY(session->follow({"cmdOpampMenu", program}));
        Screen *screen = session->shown();
        type("txtResistor1", "1000");
        type("txtResistor2", "9000");
        session->click("cmdGain");
        QCOMPARE(session->box("txtGain")->text(), gain);
        alt(Qt::Key_Q);
        QCOMPARE(session->ends, 1);
        QCOMPARE(screen->control<shell::TextField>("txtResistor1")->text(), QStringLiteral("1000"));
        QCOMPARE(screen->control<shell::TextField>("txtGain")->text(), gain);
        // No handler runs after the end.
        QTest::mouseClick(screen->control<QWidget>("cmdMainMenu"), Qt::LeftButton);
        QCOMPARE(session->ends, 1);
        QVERIFY(screen->isVisible());
        QCOMPARE(screen->control<shell::TextField>("txtResistor1")->text(), QStringLiteral("1000"));
    }
};

QTEST_MAIN(OpampTest)
#include "test_opamp.moc"
