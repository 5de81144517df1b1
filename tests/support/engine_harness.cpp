/*
 * Sets up the harness game the way the window leaves it and provides the board helpers. The
 * drawing is tied to the state before NewGame so that its board drawings already clear flags.
 */
#include "tests/support/engine_harness.h"

EngineHarness::EngineHarness(uint32_t seconds, Drawing kind) {
    drawing.state = &game.state;
    drawing.recording = kind == Drawing::Recorded;
    clock.seconds = seconds;
    game.WriteDefaultSettings();
    game.NewGame();
    // Anything drawn during construction is dropped, so the record starts after the new game.
    drawing.calls.clear();
    drawing.markedAtBoard.clear();
}

// Only each pair's left column is flagged, which DrawBoard treats as the whole scale needing a
// redraw.
void EngineHarness::Paint() {
    for (int left = FirstFieldColumn; left <= LastFieldColumn; left += 2) {
        s.columnDirty[left] = 1;
    }
    drawing.DrawBoard();
}

// The first value goes into LastFieldRow and each later one a row higher.
void EngineHarness::Stack(int column, std::initializer_list<uint8_t> bottomUp) {
    int row = LastFieldRow;
    for (uint8_t value : bottomUp) {
        game.Cell(column, row--) = value;
    }
}

// Scale i spans columns 1+2i and 2+2i, and the right column takes the negated tilt. SetTilts(2, 0,
// -1) writes 2, -2, 0, 0, -1, 1 into columns 1 to 6.
void EngineHarness::SetTilts(int8_t scale1, int8_t scale2, int8_t scale3) {
    const int8_t left[3] = {scale1, scale2, scale3};
    for (int i = 0; i < 3; ++i) {
        s.columnTilt[1 + 2 * i] = left[i];
        s.columnTilt[2 + 2 * i] = static_cast<int8_t>(-left[i]);
    }
}

void EngineHarness::ClearDirty() {
    for (uint8_t& flag : s.columnDirty) {
        flag = 0;
    }
}

int EngineHarness::FieldCount(uint8_t value) const {
    int n = 0;
    for (int c = FirstFieldColumn; c <= LastFieldColumn; ++c) {
        for (int r = FirstFieldRow; r <= LastFieldRow; ++r) {
            n += game.Cell(c, r) == value ? 1 : 0;
        }
    }
    return n;
}
