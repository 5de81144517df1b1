// The rule tests' game: the shared harness with a drawing that records every call made after the
// window's new game.
#pragma once

#include <cstdint>

#include "tests/support/engine_harness.h"

struct GameTest : EngineHarness {
    explicit GameTest(uint32_t seconds = 0) : EngineHarness(seconds, Drawing::Recorded) {}
};
