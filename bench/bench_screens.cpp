// The build of each menu screen and one navigation step, offscreen.
#include "menu_screens.h"
#include "navigation.h"
#include "screen.h"
#include "screen_registry.h"

#include <QAbstractButton>
#include <QApplication>
#include <QPixmapCache>

#include <benchmark/benchmark.h>

namespace {

void BM_buildScreen(benchmark::State &state, const char *name)
{
    for (auto _ : state) {
        shell::ScreenRegistry registry;
        shell::addMenuScreens(registry);
        benchmark::DoNotOptimize(&registry.get(name));
    }
}
BENCHMARK_CAPTURE(BM_buildScreen, frmMainMenu, "frmMainMenu")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_buildScreen, frmFuture, "frmFuture")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_buildScreen, frmResistorMenu, "frmResistorMenu")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_buildScreen, frmOpampMenu, "frmOpampMenu")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_buildScreen, frmTimerMenu, "frmTimerMenu")->Unit(benchmark::kMicrosecond);

// First show of a screen: build, show, paint (the picture rendered on first use).
void BM_firstShowAndPaint(benchmark::State &state)
{
    for (auto _ : state) {
        QPixmapCache::clear();
        shell::ScreenRegistry registry;
        shell::addMenuScreens(registry);
        shell::Screen &screen = shell::start(registry, "frmMainMenu");
        benchmark::DoNotOptimize(screen.grab());
    }
}
BENCHMARK(BM_firstShowAndPaint)->Unit(benchmark::kMicrosecond);

// One step back to an already built screen: click, hide, show, paint.
void BM_navigationStep(benchmark::State &state)
{
    shell::ScreenRegistry registry;
    shell::addMenuScreens(registry);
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
BENCHMARK(BM_navigationStep)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    shell::init();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
