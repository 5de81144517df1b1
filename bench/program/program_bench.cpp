// Ticks of the whole program on the headless backend: the rules and their drawing onto the
// window's frame through the view and the software canvas, delivered by the backend's timer
// tick as in play. The heaviest tick of each phase, and whole random games tick by tick; each
// beside the 50 ms period of the step timer (fit_in_50ms: how many fit into one period).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "bench/support/worst_ticks.h"
#include "platform/headless/headless_driver.h"
#include "platform/soft/soft_surface.h"
#include "res/resource_ids.h"
#include "shell/form1.h"
#include "tests/support/program_driver.h"
#include "tests/support/random_player.h"

namespace {

// A main window with a game started from the menu ("&Easy"), its step timer running.
Form1* StartedWindow(benchmark::State& state) {
    headless::Reset();
    headless::SetCalendarSeconds(1234);
    Form1* window = CreateMainWindow();
    if (window == nullptr || !headless::ClickMenuItem(ID_Easy)) {
        state.SkipWithError("the main window could not be made and started");
        return nullptr;
    }
    headless::Paint();
    return window;
}

void BM_ProgramWorstTick(benchmark::State& state, worst::Tick tick) {
    Form1* window = StartedWindow(state);
    if (window == nullptr) {
        return;
    }
    worst::SetUp(window->game, tick);
    const GameState start = window->game.state;
    const worst::BudgetClock clock;
    for (auto _ : state) {
        window->game.state = start;
        headless::Tick();
    }
    clock.Report(state);
    DestroyMainWindow();
}
BENCHMARK_CAPTURE(BM_ProgramWorstTick, Fall, worst::Tick::Fall);
BENCHMARK_CAPTURE(BM_ProgramWorstTick, Weigh, worst::Tick::Weigh);
BENCHMARK_CAPTURE(BM_ProgramWorstTick, ChainsNoGroup, worst::Tick::ChainsNoGroup);
BENCHMARK_CAPTURE(BM_ProgramWorstTick, ChainsOneGroup, worst::Tick::ChainsOneGroup);
BENCHMARK_CAPTURE(BM_ProgramWorstTick, Gravity, worst::Tick::Gravity);

// A paint event: the background over the whole client area and every scale redrawn.
void BM_ProgramPaint(benchmark::State& state) {
    Form1* window = StartedWindow(state);
    if (window == nullptr) {
        return;
    }
    const worst::BudgetClock clock;
    for (auto _ : state) {
        headless::Paint();
    }
    clock.Report(state);
    DestroyMainWindow();
}
BENCHMARK(BM_ProgramPaint);

// Whole games tick by tick through the backend's driver: a random player's keys, menu commands
// and accelerators, paints, and one tick per iteration.
void BM_ProgramRandomGameTicks(benchmark::State& state) {
    Form1* window = StartedWindow(state);
    if (window == nullptr) {
        return;
    }
    RandomPlayer player(7);
    const worst::BudgetClock clock;
    for (auto _ : state) {
        PlayerAction action = player.Next(window->stepTimer->Running());
        for (; action.event != PlayerEvent::Tick;
             action = player.Next(window->stepTimer->Running())) {
            program::Play(action, player);
        }
        program::Play(action, player);
    }
    clock.Report(state);
    DestroyMainWindow();
}
BENCHMARK(BM_ProgramRandomGameTicks);

// What reaches the screen during whole random games: the span from one tick to the next (the
// keys, commands and paints before it, then the tick) is what a backend that presents once per
// tick shows at once. A fixed number of ticks, so that builds can be compared count for count:
// - announces_per_tick: SoftWindowChanged calls on the main window per tick;
// - presents_per_tick: the share of spans that announced any change (a present);
// - idle_presents: the share of those presents whose frame is byte for byte the frame before.
void BM_ProgramRandomGamePresents(benchmark::State& state) {
    Form1* window = StartedWindow(state);
    if (window == nullptr) {
        return;
    }
    RandomPlayer player(7);
    const SoftSurface* frame = headless::Frame(*window);
    const size_t bytes = size_t(frame->width) * size_t(frame->height) * 3;
    std::vector<uint8_t> before(frame->rgb, frame->rgb + bytes);
    uint64_t announced = headless::Describe(*window).blits;
    const uint64_t firstAnnounced = announced;
    int64_t spans = 0;
    int64_t presents = 0;
    int64_t idlePresents = 0;
    for (auto _ : state) {
        PlayerAction action = player.Next(window->stepTimer->Running());
        for (; action.event != PlayerEvent::Tick;
             action = player.Next(window->stepTimer->Running())) {
            program::Play(action, player);
        }
        program::Play(action, player);
        const uint64_t now = headless::Describe(*window).blits;
        const bool changed = std::memcmp(before.data(), frame->rgb, bytes) != 0;
        ++spans;
        if (now != announced) {
            ++presents;
            idlePresents += changed ? 0 : 1;
        }
        announced = now;
        if (changed) {
            std::memcpy(before.data(), frame->rgb, bytes);
        }
    }
    state.counters["announces_per_tick"] = double(announced - firstAnnounced) / double(spans);
    state.counters["presents_per_tick"] = double(presents) / double(spans);
    state.counters["idle_presents"] = presents > 0 ? double(idlePresents) / double(presents) : 0;
    DestroyMainWindow();
}
BENCHMARK(BM_ProgramRandomGamePresents)->Iterations(20000);

}  // namespace

BENCHMARK_MAIN();
