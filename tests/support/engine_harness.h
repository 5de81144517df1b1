// The engine on its own, on the fakes of its seams: a game as the window leaves it after its
// creation (defaults written, one new game set up, the step timer stopped), with the helpers that
// tests use to set a board up. Allocates nothing after construction unless the drawing records.
#pragma once

#include <cstdint>
#include <initializer_list>

#include "engine/game.h"
#include "tests/support/engine_fakes.h"

struct EngineHarness {
    enum class Drawing : uint8_t {
        FlagsOnly,  // the drawing only clears the redraw flags, as the board drawing does
        Recorded,   // ... and records every call made after the window's new game
    };

    FakeDrawing drawing;
    FakeClock clock;
    FakeTimer timer;
    Game game{drawing, clock, timer};
    GameState& s = game.state;

    explicit EngineHarness(uint32_t seconds = 0, Drawing kind = Drawing::FlagsOnly);

    // What the paint handler does to the record: every scale flagged, then the board drawn.
    void Paint();

    // Puts values into a column from row 16 upwards.
    void Stack(int column, std::initializer_list<uint8_t> bottomUp);
    // The tilts of the three scales, each given by its left column (the right one is opposite).
    void SetTilts(int8_t scale1, int8_t scale2, int8_t scale3);
    void ClearDirty();
    // How many field cells hold this value.
    int FieldCount(uint8_t value) const;
};
