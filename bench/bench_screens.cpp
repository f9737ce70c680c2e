// Building and showing each screen, one navigation step, and each Calculate from the click to
// the repainted result, offscreen; and the first picture a process draws.
#include "all_screens.h"
#include "list_field.h"
#include "navigation.h"
#include "screen.h"
#include "screen_registry.h"
#include "startup.h"
#include "text_field.h"

#include <QAbstractButton>
#include <QApplication>
#include <QPixmapCache>

#include <benchmark/benchmark.h>

#include <utility>
#include <vector>

namespace {

constexpr const char *kScreens[] = {"frmMainMenu", "frmFuture", "frmResistorMenu", "frmOpampMenu",
    "frmTimerMenu", "frmOhms", "frmResistorColor", "frmResistorValue", "frmOpamp", "frmOpamp1",
    "frmMonoTimer", "frmAstableTimer"};

// Building the widgets of a screen from its table, nothing shown.
void BM_buildScreen(benchmark::State &state, const char *name)
{
    for (auto _ : state) {
        shell::ScreenRegistry registry;
        shell::addAllScreens(registry);
        benchmark::DoNotOptimize(&registry.get(name));
    }
}

// The first show of a screen as a user meets it: build, show, paint, its picture rendered from
// its vector asset on first use (the picture cache emptied each time).
void BM_firstShowAndPaint(benchmark::State &state, const char *name)
{
    for (auto _ : state) {
        QPixmapCache::clear();
        shell::ScreenRegistry registry;
        shell::addAllScreens(registry);
        shell::Screen &screen = registry.get(name);
        screen.present(nullptr);
        benchmark::DoNotOptimize(screen.grab());
        screen.hide();
    }
}

// One step back to an already built screen: click, hide, show, paint.
void BM_navigationStep(benchmark::State &state)
{
    shell::ScreenRegistry registry;
    shell::addAllScreens(registry);
    shell::Screen &main = shell::start(registry, "frmMainMenu");
    main.control<QAbstractButton>("cmdInterface")->click();
    shell::Screen &notice = registry.get("frmFuture");
    bool onMain = false;
    for (auto _ : state) {
        shell::Screen &from = onMain ? main : notice;
        from.control<QAbstractButton>(onMain ? "cmdInterface" : "cmMainMenu")->click();
        onMain = !onMain;
        shell::Screen &to = onMain ? main : notice;
        benchmark::DoNotOptimize(to.grab());
    }
}

// One step back to a built screen, as a user takes it after leaving: from the screen it was left
// for, to it and painted. The way there (away) is not timed. Leaving gave the screen's paint
// buffer back, and its picture when the other screen shows another, so both are drawn again.
void BM_navigationBack(benchmark::State &state, const char *name, const char *away)
{
    shell::ScreenRegistry registry;
    shell::addAllScreens(registry);
    shell::Screen &screen = shell::start(registry, name);
    benchmark::DoNotOptimize(screen.grab());
    shell::Screen &other = registry.get(away);
    for (auto _ : state) {
        state.PauseTiming();
        shell::navigate(screen, away);
        benchmark::DoNotOptimize(other.grab());
        state.ResumeTiming();
        shell::navigate(other, name);
        benchmark::DoNotOptimize(screen.grab());
    }
}

// Each screen with the screen its leave button goes to; the main menu with the notice.
constexpr std::pair<const char *, const char *> kWayBack[] = {{"frmMainMenu", "frmFuture"},
    {"frmFuture", "frmMainMenu"}, {"frmResistorMenu", "frmMainMenu"},
    {"frmOpampMenu", "frmMainMenu"}, {"frmTimerMenu", "frmMainMenu"}, {"frmOhms", "frmMainMenu"},
    {"frmResistorColor", "frmResistorMenu"}, {"frmResistorValue", "frmResistorMenu"},
    {"frmOpamp", "frmOpampMenu"}, {"frmOpamp1", "frmOpampMenu"}, {"frmMonoTimer", "frmTimerMenu"},
    {"frmAstableTimer", "frmTimerMenu"}};

struct Calculation
{
    const char *screen;
    std::vector<std::pair<const char *, const char *>> inputs; // box or list, text
    const char *pick; // an option clicked first, or null
    const char *button; // the Calculate button
    const char *result; // the box or swatch repainted
};

const std::vector<Calculation> kCalculations = {
    {"frmOhms", {{"txtCurrent", "2"}, {"txtResistance", "5"}}, "optVoltage", "cmdCalculate",
        "txtAnswer"},
    {"frmResistorColor",
        {{"cboColor1", "Yellow"}, {"cboColor2", "Violet"}, {"cboColor3", "Orange"},
            {"cboColor4", "Sliver"}},
        nullptr, "cmdCalculate", "txtResistor"},
    {"frmResistorValue", {{"txtResistor", "4700"}}, "optTolerance1", "cmdCalculate", "shpBand3"},
    {"frmOpamp", {{"txtResistor1", "1000"}, {"txtResistor2", "10000"}}, nullptr, "cmdR3",
        "txtResistor3"},
    {"frmOpamp1", {{"txtResistor1", "1000"}, {"txtResistor2", "9000"}}, nullptr, "cmdGain",
        "txtGain"},
    {"frmMonoTimer", {{"txtR1", "100000"}, {"txtC1", "10"}}, nullptr, "cmdCalculate",
        "txtCalculate"},
    {"frmAstableTimer", {{"txtC1", "1"}, {"txtR1", "1000"}, {"txtR2", "1000"}}, nullptr,
        "cmdCalculate", "txtFrequency"},
};

// A Calculate from the click to the repainted result.
void BM_calculate(benchmark::State &state, const Calculation &c)
{
    shell::ScreenRegistry registry;
    shell::addAllScreens(registry);
    shell::Screen &screen = registry.get(c.screen);
    screen.present(nullptr);
    for (const auto &[name, text] : c.inputs) {
        if (auto *list = qobject_cast<shell::ListField *>(screen.control<QWidget>(name)))
            list->setEditText(QString::fromLatin1(text));
        else
            screen.control<shell::TextField>(name)->setText(QString::fromLatin1(text));
    }
    if (c.pick)
        screen.control<QAbstractButton>(c.pick)->click();
    auto *button = screen.control<QAbstractButton>(c.button);
    QWidget *result = screen.control<QWidget>(c.result);
    for (auto _ : state) {
        button->click();
        benchmark::DoNotOptimize(result->grab());
    }
    screen.hide();
}

// The first screen with a diagram that a process shows, as its user meets it: the main menu
// shown first (not timed), then the screen built, shown and painted, with everything done for
// the first time that the main menu did not need (its boxes' font, its picture). Run once,
// first, before anything else in the process.
void BM_firstPictureInProcess(benchmark::State &state, const char *name)
{
    for (auto _ : state) {
        state.PauseTiming();
        shell::ScreenRegistry registry;
        shell::addAllScreens(registry);
        shell::Screen &main = shell::start(registry, "frmMainMenu");
        benchmark::DoNotOptimize(main.grab());
        main.hide();
        state.ResumeTiming();
        shell::Screen &screen = registry.get(name);
        screen.present(nullptr);
        benchmark::DoNotOptimize(screen.grab());
        screen.hide();
    }
}

void registerBenchmarks()
{
    benchmark::RegisterBenchmark(
        "firstPictureInProcess/frmMonoTimer", BM_firstPictureInProcess, "frmMonoTimer")
        ->Unit(benchmark::kMicrosecond)
        ->Iterations(1);
    for (const char *name : kScreens) {
        benchmark::RegisterBenchmark(
            (std::string("buildScreen/") + name).c_str(), BM_buildScreen, name)
            ->Unit(benchmark::kMicrosecond);
    }
    for (const char *name : kScreens) {
        benchmark::RegisterBenchmark(
            (std::string("firstShowAndPaint/") + name).c_str(), BM_firstShowAndPaint, name)
            ->Unit(benchmark::kMicrosecond);
    }
    benchmark::RegisterBenchmark("navigationStep", BM_navigationStep)
        ->Unit(benchmark::kMicrosecond);
    for (const auto &[name, away] : kWayBack) {
        benchmark::RegisterBenchmark(
            (std::string("navigationBack/") + name).c_str(), BM_navigationBack, name, away)
            ->Unit(benchmark::kMicrosecond);
    }
    for (const Calculation &c : kCalculations) {
        benchmark::RegisterBenchmark(
            (std::string("calculate/") + c.screen).c_str(), BM_calculate, c)
            ->Unit(benchmark::kMicrosecond);
    }
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    shell::init();
    registerBenchmarks();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
