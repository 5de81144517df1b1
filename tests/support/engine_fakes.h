// Fakes of the engine's seams, for every test, benchmark and tool that runs the rules without a
// window: a drawing that clears the redraw flags as the board drawing does (and can record every
// call), a settable calendar clock and a step timer that remembers whether it runs.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/game.h"

// Draws nothing. DrawBoard clears the dirty flags of each redrawn scale pairwise, as the real
// board drawing does, once `state` is set. With `recording` on, every call is kept as text, so
// that sequences compare and print plainly ("piece 3,6,2", "board 1,3" for a board drawing that
// redrew the first two scales, "previews", "readouts", "banner 15"), and each board drawing notes
// how many field cells were marked (8..14) when it ran. Without recording nothing is allocated.
class FakeDrawing final : public GameDrawing {
  public:
    GameState* state = nullptr;
    bool recording = false;
    std::vector<std::string> calls;
    std::vector<int> markedAtBoard;

    void DrawFallingPiece(uint8_t column, uint8_t halfRow, uint8_t tile) override;
    void DrawBoard() override;
    void DrawPreviews() override;
    void DrawReadouts() override;
    void DrawBanner(uint8_t step) override;

  private:
    void Record(std::string call);
};

class FakeClock final : public GameClock {
  public:
    uint32_t seconds = 0;
    uint32_t CalendarSeconds() override { return seconds; }
};

class FakeTimer final : public GameTimer {
  public:
    bool running = false;
    int starts = 0;
    int stops = 0;
    void StartStepTimer() override {
        running = true;
        ++starts;
    }
    void StopStepTimer() override {
        running = false;
        ++stops;
    }
};
