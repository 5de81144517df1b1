// Piece supply: the queue of the falling piece and the two coming ones.
#include "engine/game.h"
#include "engine/tunables.h"

void Game::AdvanceQueue() {
    state.pieceQueue[0] = state.pieceQueue[1];
    state.pieceQueue[1] = state.pieceQueue[2];

    // The new falling piece starts at the spawn position; its first fall step draws it.
    state.pieceHalfRow = SpawnHalfRow;
    state.pieceColumn = SpawnColumn;

    // The higher the level's band, the heavier the values; from level 41 on stones come.
    const PieceBand band = PieceBandForLevel(state.level);
    // Kept on purpose: a plain remainder, so with 3, 5 or 6 values the lowest ones come slightly
    // more often (32768 is not a multiple of the size).
    state.pieceQueue[2] = static_cast<uint8_t>(band.base + random_.Next() % band.size + 1);
}
