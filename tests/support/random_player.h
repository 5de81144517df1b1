// A random player for long unattended games: mostly ticks, held and released keys (the game's
// eight and now and then any code 0..255), a paint now and then, a new game at random moments and
// always soon after a game has ended. Deterministic for a seed; allocates nothing. PlayOnEngine
// carries an action out on the engine alone; the program's own runs map the actions onto the
// headless backend's driver.
#pragma once

#include <cstdint>

#include "engine/virtual_keys.h"
#include "tests/support/engine_harness.h"

enum class PlayerEvent : uint8_t { Tick, KeyDown, KeyUp, Easy, Hard, Paint };

struct PlayerAction {
    PlayerEvent event;
    uint8_t key;  // for KeyDown and KeyUp
};

class RandomPlayer {
  public:
    explicit RandomPlayer(uint64_t seed) : state_(seed) {}

    // The next thing the player does; timerRunning tells whether ticks arrive at all.
    PlayerAction Next(bool timerRunning) {
        if (!timerRunning) {
            // Ready or finished: start a game after a short while, keys in between.
            const uint32_t roll = Below(16);
            if (roll == 0) {
                return {PlayerEvent::Easy, 0};
            }
            if (roll == 1) {
                return {PlayerEvent::Hard, 0};
            }
            return Key();
        }
        const uint32_t roll = Below(100000);
        if (roll < 3) {
            return {roll == 0 ? PlayerEvent::Hard : PlayerEvent::Easy, 0};
        }
        if (roll < 200) {
            return {PlayerEvent::Paint, 0};
        }
        if (roll < 14000) {
            return Key();
        }
        return {PlayerEvent::Tick, 0};
    }

    uint32_t Below(uint32_t bound) { return static_cast<uint32_t>(NextWord() % bound); }

    static constexpr uint32_t GameKeys[8] = {vk::A,       vk::Numpad4, vk::D, vk::S,
                                             vk::Numpad6, vk::X,       vk::Z, vk::Numpad2};

  private:
    PlayerAction Key() {
        const uint8_t key = Below(8) == 0 ? static_cast<uint8_t>(Below(256)) : GameKeys[Below(8)];
        // Releases a little more often than presses, so that keys are held for stretches but
        // not for ever.
        return {Below(9) < 4 ? PlayerEvent::KeyDown : PlayerEvent::KeyUp, key};
    }

    // splitmix64
    uint64_t NextWord() {
        uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }

    uint64_t state_;
};

// What one action did to a game on the engine alone.
struct EngineActionOutcome {
    bool ticked = false;     // the action was a tick
    bool newGame = false;    // a menu command started a new game
    bool gameEnded = false;  // the tick stopped the step timer: the game-over banner is complete
};

// How far the calendar clock moves on before each new game (seconds), so that games differ in
// their seeds; zero keeps every game on the same seed.
struct NewGameClockSteps {
    uint32_t easy = 0;
    uint32_t hard = 0;
};

// Carries out one action: a tick, a key-down or key-up, the "&Easy" or "&Hard" command, or what a
// paint event does to the record.
EngineActionOutcome PlayOnEngine(EngineHarness& harness, const PlayerAction& action,
                                 NewGameClockSteps clockSteps = {});
