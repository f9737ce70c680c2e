// What a screen reader is told about every control, read through Qt's accessibility interface:
// buttons and options by their caption without the "&", text boxes and lists by the caption
// that prompts them, result boxes by their unit label or tooltip, tooltips as descriptions.
#include "all_screens.h"
#include "list_field.h"
#include "screen.h"
#include "screen_registry.h"
#include "startup.h"
#include "text_field.h"

#include <QAccessible>
#include <QtTest>

using namespace shell;

namespace {

// A table names each box for a screen reader through a control of its own that has a caption.
// clang-format off
constexpr ControlSpec kPrompt{.name = "Label1", .kind = Kind::Label, .caption = "Enter R1"};
constexpr ControlSpec kBlank{.name = "Label2", .kind = Kind::Label};
constexpr ControlSpec kButton{.name = "cmdGo", .kind = Kind::CommandButton, .caption = "&Go",
                              .tabIndex = 1};
constexpr ControlSpec kByPrompt[] = {kPrompt,
    {.name = "txtR1", .kind = Kind::TextBox, .tabIndex = 0, .labelledBy = "Label1"}};
constexpr ControlSpec kByButton[] = {kButton,
    {.name = "txtR1", .kind = Kind::TextBox, .tabIndex = 0, .labelledBy = "cmdGo"}};
constexpr ControlSpec kByTooltip[] = {
    {.name = "txtR1", .kind = Kind::TextBox, .tabIndex = 0, .toolTipText = "R1 in ohms."}};
constexpr ControlSpec kUnnamed[] = {kPrompt, {.name = "txtR1", .kind = Kind::TextBox, .tabIndex = 0}};
constexpr ControlSpec kUnnamedList[] = {{.name = "cboColor1", .kind = Kind::ComboBox, .tabIndex = 0}};
constexpr ControlSpec kByMissing[] = {kPrompt,
    {.name = "txtR1", .kind = Kind::TextBox, .tabIndex = 0, .labelledBy = "Label9"}};
constexpr ControlSpec kByCaptionless[] = {kBlank,
    {.name = "txtR1", .kind = Kind::TextBox, .tabIndex = 0, .labelledBy = "Label2"}};
constexpr ControlSpec kBySelf[] = {
    {.name = "txtR1", .kind = Kind::TextBox, .tabIndex = 0, .labelledBy = "txtR1"}};
constexpr ControlSpec kTwoNames[] = {kPrompt,
    {.name = "txtR1", .kind = Kind::TextBox, .tabIndex = 0, .labelledBy = "Label1",
     .accessibleName = "R1"}};
constexpr ControlSpec kOwnNameAndTooltip[] = {
    {.name = "txtR1", .kind = Kind::TextBox, .tabIndex = 0, .toolTipText = "R1 in ohms.",
     .accessibleName = "R1"}};
constexpr ControlSpec kLabelledButton[] = {kPrompt,
    {.name = "cmdGo", .kind = Kind::CommandButton, .caption = "&Go", .tabIndex = 0,
     .labelledBy = "Label1"}};
// A group of options is named by a label; it stands on the screen itself.
constexpr ControlSpec kOption{.name = "optA", .kind = Kind::OptionButton, .container = "grpA",
                              .caption = "A", .tabIndex = 0};
constexpr ControlSpec kGroup[] = {kPrompt,
    {.name = "grpA", .kind = Kind::Group, .labelledBy = "Label1"}, kOption};
constexpr ControlSpec kUnnamedGroup[] = {{.name = "grpA", .kind = Kind::Group}, kOption};
constexpr ControlSpec kGroupByButton[] = {kButton,
    {.name = "grpA", .kind = Kind::Group, .labelledBy = "cmdGo"}, kOption};
constexpr ControlSpec kGroupInFrame[] = {kPrompt,
    {.name = "Frame1", .kind = Kind::Frame, .caption = "Frame", .tabIndex = 2},
    {.name = "grpA", .kind = Kind::Group, .container = "Frame1", .labelledBy = "Label1"}, kOption};
// What is announced is a box's text or a band's colour name.
constexpr ControlSpec kAnnouncedBox[] = {{.name = "txtR1", .kind = Kind::TextBox, .tabIndex = 0,
    .toolTipText = "R1 in ohms.", .announced = true}};
constexpr ControlSpec kAnnouncedBand[] = {{.name = "shpBand1", .kind = Kind::Shape,
    .announced = true}};
constexpr ControlSpec kAnnouncedLabel[] = {{.name = "Label1", .kind = Kind::Label,
    .caption = "Answer", .announced = true}};
// clang-format on
static_assert(wellFormed(kGroup) && wellFormed(kAnnouncedBox) && wellFormed(kAnnouncedBand));
static_assert(!wellFormed(kUnnamedGroup) && !wellFormed(kGroupByButton));
static_assert(!wellFormed(kGroupInFrame) && !wellFormed(kAnnouncedLabel));
static_assert(wellFormed(kByPrompt) && wellFormed(kByButton) && wellFormed(kByTooltip));
static_assert(!wellFormed(kUnnamed) && !wellFormed(kUnnamedList));
static_assert(!wellFormed(kByMissing) && !wellFormed(kByCaptionless) && !wellFormed(kBySelf));
static_assert(!wellFormed(kTwoNames) && !wellFormed(kOwnNameAndTooltip));
static_assert(!wellFormed(kLabelledButton)); // a button has its caption

} // namespace

/** Asks for a window's accessible interface the moment its title changes, as a listening screen
 * reader's bridge does. */
class AskedAtItsTitle : public QObject
{
public:
    QList<QObject *> asked;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::WindowTitleChange && watched->isWidgetType()
            && static_cast<QWidget *>(watched)->isWindow()) {
            QAccessible::queryAccessibleInterface(watched);
            asked.append(watched);
        }
        return false;
    }
};

class AccessibleNamesTest : public QObject
{
    Q_OBJECT

private:
    ScreenRegistry registry;

    static constexpr std::string_view kScreens[] = {"frmMainMenu", "frmFuture", "frmResistorMenu",
        "frmOpampMenu", "frmTimerMenu", "frmOhms", "frmResistorColor", "frmResistorValue",
        "frmOpamp", "frmOpamp1", "frmMonoTimer", "frmAstableTimer"};

    QWidget *widget(const QString &screen, const QString &control)
    {
        return registry.get(screen.toStdString()).control<QWidget>(control.toStdString());
    }
    QAccessibleInterface *accessible(const QString &screen, const QString &control)
    {
        return QAccessible::queryAccessibleInterface(widget(screen, control));
    }
    Screen &shownScreen(std::string_view name)
    {
        Screen &screen = registry.get(name);
        screen.show();
        [&] { QVERIFY(QTest::qWaitForWindowExposed(&screen)); }();
        return screen;
    }

    static void row(const char *screen, const char *control, QAccessible::Role role,
        const char *name, const char *description)
    {
        QTest::addRow("%s.%s", screen, control)
            << QString::fromLatin1(screen) << QString::fromLatin1(control) << role
            << QString::fromLatin1(name) << QString::fromLatin1(description);
    }

private slots:
    void initTestCase()
    {
        shell::init();
        addAllScreens(registry);
    }

    // A screen reader that is listening asks for a window's interface as soon as its title is
    // set, while the screen is still being built, and Qt keeps the interface it made then. This
    // runs first, so the main menu is the first screen this process builds.
    void theFirstScreenBuiltIsAWindowFromItsFirstQuestion()
    {
        AskedAtItsTitle listener;
        qApp->installEventFilter(&listener);
        Screen &menu = registry.get("frmMainMenu");
        qApp->removeEventFilter(&listener);
        QVERIFY(listener.asked.contains(&menu));
        QAccessibleInterface *window = QAccessible::queryAccessibleInterface(&menu);
        QCOMPARE(window->role(), QAccessible::Window);
        QCOMPARE(window->text(QAccessible::Name), QStringLiteral("Ohmworks Programs"));
    }

    void windowsAreNamedByTheirCaption_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("caption");
        // Trailing blanks are part of two captions and are kept.
        QTest::newRow("frmMainMenu") << "frmMainMenu"
                                     << "Ohmworks Programs";
        QTest::newRow("frmFuture") << "frmFuture"
                                   << "Computer Interface Program";
        QTest::newRow("frmResistorMenu") << "frmResistorMenu"
                                         << "Resistor Program ";
        QTest::newRow("frmOpampMenu") << "frmOpampMenu"
                                      << "OpAmp Menu";
        QTest::newRow("frmTimerMenu") << "frmTimerMenu"
                                      << "555 Timer Menu ";
        QTest::newRow("frmOhms") << "frmOhms"
                                 << "Ohms Law Program";
        QTest::newRow("frmResistorColor") << "frmResistorColor"
                                          << "Resistor Value Program";
        QTest::newRow("frmResistorValue") << "frmResistorValue"
                                          << "Resistor Value Program";
        QTest::newRow("frmOpamp") << "frmOpamp"
                                  << "OpAmp Design Program";
        QTest::newRow("frmOpamp1") << "frmOpamp1"
                                   << "OpAmp Design Program";
        QTest::newRow("frmMonoTimer") << "frmMonoTimer"
                                      << "555 Monostable Timer Program";
        QTest::newRow("frmAstableTimer") << "frmAstableTimer"
                                         << "555 Astable Timer Program";
    }

    void windowsAreNamedByTheirCaption()
    {
        QFETCH(QString, screen);
        QFETCH(QString, caption);
        Screen &s = registry.get(screen.toStdString());
        QAccessibleInterface *window = QAccessible::queryAccessibleInterface(&s);
        QCOMPARE(window->role(), QAccessible::Window);
        QCOMPARE(window->text(QAccessible::Name), caption);
    }

    void controlsAreNamed_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QAccessible::Role>("role");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("description");
        row("frmMainMenu", "cmdResistorMenu", QAccessible::Button, "Resistor Program", "");
        row("frmMainMenu", "cmdTimerMenu", QAccessible::Button, "555 Programs", "");
        row("frmMainMenu", "cmdOpampMenu", QAccessible::Button, "Opamp Program", "");
        row("frmMainMenu", "cmdOhmsLaw", QAccessible::Button, "Ohms Law Program", "");
        row("frmMainMenu", "cmdInterface", QAccessible::Button, "Computer Interface Program", "");
        row("frmMainMenu", "cmdQuit", QAccessible::Button, "Quit", "");

        row("frmFuture", "cmMainMenu", QAccessible::Button, "Main Menu", "");
        row("frmFuture", "cmdQuit", QAccessible::Button, "Quit", "");

        row("frmResistorMenu", "cmdResistorValueForm", QAccessible::Button,
            "Find the Resistor Value from the Color Code.", "");
        row("frmResistorMenu", "cmdResistorColorCodeForm", QAccessible::Button,
            "Find Resistor Color Code from Value.", "");
        row("frmResistorMenu", "cmdMainMenu", QAccessible::Button, "MainMenu", "");
        row("frmResistorMenu", "cmdQuit", QAccessible::Button, "Quit", "");

        row("frmOpampMenu", "cmdOpamp", QAccessible::Button, "Inverting Opamp Design", "");
        row("frmOpampMenu", "cmdOpamp1", QAccessible::Button, "Non-Inverting Opamp Design", "");
        row("frmOpampMenu", "cmdMainMenu", QAccessible::Button, "Main Menu", "");
        row("frmOpampMenu", "cmdQuit", QAccessible::Button, "Quit", "");

        row("frmTimerMenu", "cmdMonoTimer", QAccessible::Button, "555 MonoStable Program", "");
        row("frmTimerMenu", "cmdAstableTimer", QAccessible::Button, "555 Astable Program", "");
        row("frmTimerMenu", "cmdMainMenu", QAccessible::Button, "Main Menu", "");
        row("frmTimerMenu", "cmdQuit", QAccessible::Button, "Quit", "");

        row("frmOhms", "txtFormula", QAccessible::EditableText, "Formula", "");
        row("frmOhms", "optVoltage", QAccessible::RadioButton, "Voltage", "");
        row("frmOhms", "optCurrent", QAccessible::RadioButton, "Current", "");
        row("frmOhms", "optResistance", QAccessible::RadioButton, "Resistance", "");
        row("frmOhms", "optPower", QAccessible::RadioButton, "Power", "");
        row("frmOhms", "txtVoltage", QAccessible::EditableText, "Voltage", "");
        row("frmOhms", "txtCurrent", QAccessible::EditableText, "Current", "");
        row("frmOhms", "txtResistance", QAccessible::EditableText, "Resistance", "");
        row("frmOhms", "txtPower", QAccessible::EditableText, "Power", "");
        row("frmOhms", "txtAnswer", QAccessible::EditableText, "Answer", "");
        row("frmOhms", "cmdCalculate", QAccessible::Button, "Calculate", "");
        row("frmOhms", "cmdMainMenu", QAccessible::Button, "Main Menu", "");
        row("frmOhms", "cmdQuit", QAccessible::Button, "Quit", "");

        row("frmResistorColor", "cboColor1", QAccessible::ComboBox, "Color of 1st  Band",
            "Color of 1st  Band");
        row("frmResistorColor", "cboColor2", QAccessible::ComboBox, "Color of 2nd Band",
            "Color of 2nd Band");
        row("frmResistorColor", "cboColor3", QAccessible::ComboBox, "Color of 3rd Band",
            "Color of 3rd Band");
        row("frmResistorColor", "cboColor4", QAccessible::ComboBox, "Color of 4th Band",
            "Color of 4th Band");
        row("frmResistorColor", "txtMessage", QAccessible::EditableText, "Resistor Bands", "");
        row("frmResistorColor", "cmdCalculate", QAccessible::Button, "Calculate", "");
        row("frmResistorColor", "cmdMainMenu", QAccessible::Button, "Main Menu", "");
        row("frmResistorColor", "cmdResistorMenu", QAccessible::Button, "Resistor Menu", "");
        row("frmResistorColor", "cmdQuit", QAccessible::Button, "Quit", "");
        row("frmResistorColor", "txtResistor", QAccessible::EditableText, "Resistor Value", "");
        row("frmResistorColor", "txtTolerance", QAccessible::EditableText, "Tolerance", "");

        row("frmResistorValue", "txtResistor", QAccessible::EditableText,
            "Enter the value of the resistor.", "Enter value of resistor to find color bands.");
        row("frmResistorValue", "cmdCalculate", QAccessible::Button, "Calculate",
            "Click to see Color Code");
        row("frmResistorValue", "cmdMainMenu", QAccessible::Button, "Main Menu", "");
        row("frmResistorValue", "cmdResistorMenu", QAccessible::Button, "Resistor Menu", "");
        row("frmResistorValue", "cmdQuit", QAccessible::Button, "Quit", "");
        row("frmResistorValue", "optTolerance1", QAccessible::RadioButton, "5%", "");
        row("frmResistorValue", "optTolerance2", QAccessible::RadioButton, "10%", "");
        row("frmResistorValue", "grpTolerance", QAccessible::Grouping, "Click on tolerance.", "");

        row("frmOpamp", "txtResistor1", QAccessible::EditableText, "Enter R1", "");
        row("frmOpamp", "txtResistor2", QAccessible::EditableText, "Enter R2", "");
        row("frmOpamp", "cmdMainMenu", QAccessible::Button, "Main Menu", "");
        row("frmOpamp", "cmdOpAmpMenu", QAccessible::Button, "Op Amp Menu", "");
        row("frmOpamp", "cmdQuit", QAccessible::Button, "Quit", "");
        row("frmOpamp", "cmdR3", QAccessible::Button, "Calculate R3", "");
        row("frmOpamp", "cmdGain", QAccessible::Button, "Calculate Gain", "");
        row("frmOpamp", "txtGain", QAccessible::EditableText, "Calculate Gain", "");
        row("frmOpamp", "txtResistor3", QAccessible::EditableText, "Calculate R3", "");

        row("frmOpamp1", "cmdMainMenu", QAccessible::Button, "Main Menu", "");
        row("frmOpamp1", "cmdOpAmpMenu", QAccessible::Button, "Op Amp Menu", "");
        row("frmOpamp1", "cmdQuit", QAccessible::Button, "Quit", "");
        row("frmOpamp1", "txtResistor1", QAccessible::EditableText, "Enter Value of R1", "");
        row("frmOpamp1", "cmdGain", QAccessible::Button, "Calculate Gain", "");
        row("frmOpamp1", "txtGain", QAccessible::EditableText, "Calculate Gain", "");
        row("frmOpamp1", "txtResistor2", QAccessible::EditableText, "Enter Value of R2", "");

        row("frmMonoTimer", "txtR1", QAccessible::EditableText, "Enter R1 Value in Ohms",
            "Enter R1 value in ohms.");
        row("frmMonoTimer", "txtC1", QAccessible::EditableText, "Enter C1 Value in uf.",
            "Enter C1 value in microfarads.");
        row("frmMonoTimer", "cmdCalculate", QAccessible::Button, "Calculate T1 Value in Seconds.",
            "");
        row("frmMonoTimer", "txtCalculate", QAccessible::EditableText, "T1 value in seconds.",
            "T1 value in seconds.");
        row("frmMonoTimer", "cmdMainMenu", QAccessible::Button, "Main Menu", "");
        row("frmMonoTimer", "cmdTimerMenu", QAccessible::Button, "Timer Menu", "");
        row("frmMonoTimer", "cmdQuit", QAccessible::Button, "Quit", "");

        row("frmAstableTimer", "txtC1", QAccessible::EditableText, "Enter C1 Value in uf.",
            "Enter C1 value in microfarads.");
        row("frmAstableTimer", "txtR1", QAccessible::EditableText, "Enter R1 Value in Ohms",
            "Enter the R1 value in ohms.");
        row("frmAstableTimer", "txtR2", QAccessible::EditableText, "Enter R2 Value in Ohms",
            "Enter the R2 value in ohms.");
        row("frmAstableTimer", "cmdCalculate", QAccessible::Button,
            "Calculate  T1, T2 and Frequency Values", "Press to calculate T1, T2 and Frequency.");
        row("frmAstableTimer", "txtT1", QAccessible::EditableText, "T1 in Seconds",
            "T1 value in seconds.");
        row("frmAstableTimer", "txtT2", QAccessible::EditableText, "T2 in Seconds",
            "T2 value in seconds.");
        row("frmAstableTimer", "cmdMainMenu", QAccessible::Button, "Main Menu", "");
        row("frmAstableTimer", "cmdTimerMenu", QAccessible::Button, "Timer Menu", "");
        row("frmAstableTimer", "cmdQuit", QAccessible::Button, "Quit", "");
        row("frmAstableTimer", "txtFrequency", QAccessible::EditableText, "Frequency Hz.",
            "Frequency value in Hz.");
    }

    void controlsAreNamed()
    {
        QFETCH(QString, screen);
        QFETCH(QString, control);
        QFETCH(QAccessible::Role, role);
        QFETCH(QString, name);
        QFETCH(QString, description);
        QAccessibleInterface *iface = accessible(screen, control);
        QVERIFY(iface);
        QCOMPARE(iface->role(), role);
        QCOMPARE(iface->text(QAccessible::Name), name);
        QCOMPARE(iface->text(QAccessible::Description), description);
    }

    // Whatever a table holds, nothing the keyboard can reach is left for a screen reader to
    // announce by its kind alone, and no access-key mark is ever spoken.
    void everyControlThatTakesTheFocusHasAName()
    {
        for (std::string_view name : kScreens) {
            Screen &screen = registry.get(name);
            for (const ControlSpec &c : screen.layout().controls) {
                if (!takesFocus(c.kind))
                    continue;
                const QString spoken =
                    QAccessible::queryAccessibleInterface(screen.control<QWidget>(c.name))
                        ->text(QAccessible::Name);
                const QString where = QString::fromLatin1(name.data(), qsizetype(name.size()))
                    + QLatin1Char('.')
                    + QString::fromLatin1(c.name.data(), qsizetype(c.name.size()));
                QVERIFY2(!spoken.trimmed().isEmpty(), qPrintable(where));
                QVERIFY2(!spoken.contains(QLatin1Char('&')), qPrintable(where));
            }
        }
    }

    // A label that prompts a box is also reported as the box's label, so a screen reader can
    // move from one to the other; a box named by a button or an option has no label of its own.
    void boxesAreLabelledByTheirPrompt_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("label");
        QTest::newRow("prompt left of the box") << "frmMonoTimer"
                                                << "txtR1"
                                                << "label1";
        QTest::newRow("unit right of a result") << "frmAstableTimer"
                                                << "txtFrequency"
                                                << "Label7";
        QTest::newRow("heading above a list") << "frmResistorColor"
                                              << "cboColor4"
                                              << "Label4";
        QTest::newRow("caption above a result") << "frmOhms"
                                                << "txtAnswer"
                                                << "Label3";
        QTest::newRow("named by its button") << "frmOpamp"
                                             << "txtResistor3"
                                             << "";
        // In the frame Qt reports the frame's caption as the label.
        QTest::newRow("named by the option on its row") << "frmOhms"
                                                        << "txtCurrent"
                                                        << "Frame1";
    }

    void boxesAreLabelledByTheirPrompt()
    {
        QFETCH(QString, screen);
        QFETCH(QString, control);
        QFETCH(QString, label);
        const auto relations = accessible(screen, control)->relations(QAccessible::Label);
        QStringList labels;
        for (const auto &[iface, relation] : relations)
            labels << iface->object()->objectName();
        QCOMPARE(labels, label.isEmpty() ? QStringList{} : QStringList{label});
    }

    // A screen reader names the group of the focused option by the option's panel, or by what
    // the option is labelled by: Ohm's law's frame, and the value screen's tolerance options,
    // which stand in no frame, by the caption above them.
    void optionsAreHeardInTheirGroup_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("option");
        QTest::addColumn<QString>("group");
        QTest::newRow("in a frame") << "frmOhms"
                                    << "optPower"
                                    << "Calculate What?";
        QTest::newRow("5%") << "frmResistorValue"
                            << "optTolerance1"
                            << "Click on tolerance.";
        QTest::newRow("10%") << "frmResistorValue"
                             << "optTolerance2"
                             << "Click on tolerance.";
    }

    void optionsAreHeardInTheirGroup()
    {
        QFETCH(QString, screen);
        QFETCH(QString, option);
        QFETCH(QString, group);
        QAccessibleInterface *iface = accessible(screen, option);
        QAccessibleInterface *parent = iface->parent();
        QCOMPARE(parent->role(), QAccessible::Grouping);
        QCOMPARE(parent->text(QAccessible::Name), group);
        QStringList labels;
        for (const auto &[label, relation] : iface->relations(QAccessible::Label))
            labels << label->text(QAccessible::Name);
        QCOMPARE(labels, QStringList{group});
    }

    // Qt names an editable list by its text once it has one; the prompt stays its description.
    void aListKeepsItsPromptAsDescriptionWhateverItShows()
    {
        Screen &screen = shownScreen("frmResistorColor");
        auto *list = screen.control<shell::ListField>("cboColor1");
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(list);
        QTest::keyClicks(list, QStringLiteral("Brown"));
        QCOMPARE(iface->text(QAccessible::Value), QStringLiteral("Brown"));
        QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("Brown"));
        QCOMPARE(iface->text(QAccessible::Description), QStringLiteral("Color of 1st  Band"));
        list->setCurrentIndex(3);
        QCOMPARE(iface->text(QAccessible::Value), list->itemText(3));
        QCOMPARE(iface->text(QAccessible::Description), QStringLiteral("Color of 1st  Band"));
        list->clearEditText();
        QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("Color of 1st  Band"));
        screen.hide();
    }

    // A screen reader selects an option with its toggle action: the screen is set up as by a
    // click, with the formula written, the computed quantity's box hidden and the focus moved.
    void anOptionSelectedByItsActionRaisesClick()
    {
        Screen &screen = shownScreen("frmOhms");
        QVERIFY(QTest::qWaitForWindowActive(&screen));
        auto *voltage = screen.control<QAbstractButton>("optVoltage");
        QAccessibleActionInterface *action =
            QAccessible::queryAccessibleInterface(voltage)->actionInterface();
        QVERIFY(action);
        QVERIFY(action->actionNames().contains(QAccessibleActionInterface::toggleAction()));
        action->doAction(QAccessibleActionInterface::toggleAction());
        QVERIFY(voltage->isChecked());
        QCOMPARE(screen.control<shell::TextField>("txtFormula")->text(), QStringLiteral("V= I * R"));
        QVERIFY(screen.control<shell::TextField>("txtVoltage")->isHidden());
        QCOMPARE(QApplication::focusWidget(), screen.control<QWidget>("txtCurrent"));
        // Toggling the selected option again leaves it selected.
        action->doAction(QAccessibleActionInterface::toggleAction());
        QVERIFY(voltage->isChecked());
        QTest::mouseClick(screen.control<QAbstractButton>("cmdMainMenu"), Qt::LeftButton);
        registry.get("frmMainMenu").hide();
    }

    // The resistor screens give their answer as painted bands; a screen reader hears each
    // band's colour name with its paint, and nothing once a leave button has cleared it.
    void bandSwatchesNameTheirColour()
    {
        Screen &value = shownScreen("frmResistorValue");
        QTest::keyClicks(value.control<shell::TextField>("txtResistor"), QStringLiteral("4700"));
        QTest::mouseClick(value.control<QAbstractButton>("optTolerance2"), Qt::LeftButton);
        QTest::mouseClick(value.control<QAbstractButton>("cmdCalculate"), Qt::LeftButton);
        const auto bandNames = [&](Screen &screen, const char *prefix) {
            QStringList names;
            for (int band = 1; band <= 4; ++band) {
                const QString swatch = QString::fromLatin1(prefix) + QString::number(band);
                names << QAccessible::queryAccessibleInterface(
                    screen.control<QWidget>(swatch.toStdString()))
                             ->text(QAccessible::Name);
            }
            return names;
        };
        QCOMPARE(bandNames(value, "shpBand"), (QStringList{"Yellow", "Violet", "Red", "Silver"}));
        QTest::mouseClick(value.control<QAbstractButton>("cmdMainMenu"), Qt::LeftButton);
        QCOMPARE(bandNames(value, "shpBand"), (QStringList{"", "", "", ""}));
        registry.get("frmMainMenu").hide();

        Screen &colour = shownScreen("frmResistorColor");
        // The list's item is "Sliver"; the band it paints is heard as its colour, "Silver".
        const char *picks[] = {"Brown", "Black", "Orange", "Sliver"};
        for (int band = 1; band <= 4; ++band) {
            const std::string list = "cboColor" + std::to_string(band);
            QTest::keyClicks(colour.control<shell::ListField>(list), QString::fromLatin1(picks[band - 1]));
        }
        QTest::mouseClick(colour.control<QAbstractButton>("cmdCalculate"), Qt::LeftButton);
        QCOMPARE(
            bandNames(colour, "imgResistor"), (QStringList{"Brown", "Black", "Orange", "Silver"}));
        QTest::mouseClick(colour.control<QAbstractButton>("cmdMainMenu"), Qt::LeftButton);
        registry.get("frmMainMenu").hide();
    }

    // A box's value is what it shows, typed or written by a handler.
    void aBoxReportsWhatItShows()
    {
        Screen &screen = shownScreen("frmOpamp1");
        auto *r1 = screen.control<shell::TextField>("txtResistor1");
        auto *r2 = screen.control<shell::TextField>("txtResistor2");
        QTest::keyClicks(r1, QStringLiteral("1000"));
        QTest::keyClicks(r2, QStringLiteral("9000"));
        QTest::mouseClick(screen.control<QAbstractButton>("cmdGain"), Qt::LeftButton);
        QCOMPARE(QAccessible::queryAccessibleInterface(r1)->text(QAccessible::Value),
            QStringLiteral("1000"));
        QCOMPARE(accessible("frmOpamp1", "txtGain")->text(QAccessible::Value),
            QStringLiteral("1.00E+01"));
        r1->clear();
        r2->clear();
        screen.control<shell::TextField>("txtGain")->clear();
        screen.hide();
    }
};

QTEST_MAIN(AccessibleNamesTest)
#include "test_accessible_names.moc"
