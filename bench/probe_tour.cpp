// Memory probe: the program as a user leaves it after visiting all twelve screens, each shown
// and painted, a Calculate pressed on each calculator; then prints its resident set and ends.
#include "all_screens.h"
#include "platform.h"
#include "screen.h"
#include "screen_registry.h"
#include "startup.h"
#include "text_field.h"

#include "list_field.h"
#include "memory_probe.h"

#include <QAbstractButton>
#include <QApplication>

#include <cstdlib>
#include <initializer_list>
#include <utility>

namespace {

shell::ScreenRegistry *g_registry = nullptr;

shell::Screen &shown()
{
    for (shell::Screen *s : g_registry->builtScreens()) {
        if (s->isVisible())
            return *s;
    }
    std::fputs("no screen shown\n", stderr);
    std::exit(1);
}

// Clicks the buttons in turn, each on the screen then shown, and lets it paint.
void click(std::initializer_list<const char *> buttons)
{
    for (const char *name : buttons) {
        shown().control<QAbstractButton>(name)->click();
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }
}

void fill(std::initializer_list<std::pair<const char *, const char *>> entries)
{
    for (const auto &[name, text] : entries) {
        QWidget *control = shown().control<QWidget>(name);
        if (auto *list = qobject_cast<shell::ListField *>(control))
            list->setCurrentText(QString::fromLatin1(text));
        else
            static_cast<shell::TextField *>(control)->setText(QString::fromLatin1(text));
    }
}

void tour()
{
    click({"cmdInterface", "cmMainMenu"});
    click({"cmdOhmsLaw", "optVoltage"});
    fill({{"txtCurrent", "2"}, {"txtResistance", "5"}});
    click({"cmdCalculate", "cmdMainMenu"});
    click({"cmdResistorMenu", "cmdResistorValueForm"});
    fill({{"cboColor1", "Yellow"}, {"cboColor2", "Violet"}, {"cboColor3", "Orange"},
        {"cboColor4", "Gold"}});
    click({"cmdCalculate", "cmdResistorMenu", "cmdResistorColorCodeForm"});
    fill({{"txtResistor", "4700"}});
    click({"optTolerance1", "cmdCalculate", "cmdMainMenu"});
    click({"cmdOpampMenu", "cmdOpamp"});
    fill({{"txtResistor1", "1000"}, {"txtResistor2", "10000"}});
    click({"cmdGain", "cmdR3", "cmdOpAmpMenu", "cmdOpamp1"});
    fill({{"txtResistor1", "1000"}, {"txtResistor2", "9000"}});
    click({"cmdGain", "cmdMainMenu"});
    click({"cmdTimerMenu", "cmdMonoTimer"});
    fill({{"txtR1", "100000"}, {"txtC1", "10"}});
    click({"cmdCalculate", "cmdTimerMenu", "cmdAstableTimer"});
    fill({{"txtC1", "1"}, {"txtR1", "1000"}, {"txtR2", "1000"}});
    click({"cmdCalculate", "cmdMainMenu"});
    if (g_registry->builtScreens().size() != 12) {
        std::fputs("the tour did not reach every screen\n", stderr);
        std::exit(1);
    }
}

} // namespace

int main(int argc, char *argv[])
{
    shell::beforeApplication(argc, argv);
    QApplication application(argc, argv);
    shell::init();
    shell::ScreenRegistry registry;
    g_registry = &registry;
    shell::addAllScreens(registry);
    shell::start(registry, "frmMainMenu");
    QMetaObject::invokeMethod(
        &application,
        [] {
            tour();
            printResidentSet();
            std::_Exit(0);
        },
        Qt::QueuedConnection);
    return QApplication::exec();
}
