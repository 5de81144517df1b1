/*
 * Implements the fake drawing. Each call becomes one line of text in calls while recording is on.
 * Once a state is attached, DrawBoard also clears the column dirty flags in pairs, and it does so
 * whether or not it records.
 */
#include "tests/support/engine_fakes.h"

#include <utility>

void FakeDrawing::Record(std::string call) {
    if (recording) {
        calls.push_back(std::move(call));
    }
}

// The text is only built while recording, so a run that does not record allocates nothing here.
void FakeDrawing::DrawFallingPiece(uint8_t column, uint8_t halfRow, uint8_t tile) {
    if (recording) {
        Record("piece " + std::to_string(column) + "," + std::to_string(halfRow) + "," +
               std::to_string(tile));
    }
}

void FakeDrawing::DrawBoard() {
    if (state == nullptr) {
        Record("board");
        return;
    }
    std::string scales;
    for (int left = FirstFieldColumn; left <= LastFieldColumn; left += 2) {
        // A dirty flag on either column marks the whole scale. Both flags are cleared together,
        // and the scale is named by its left column, as in " 1,3" for the first two scales.
        if (state->columnDirty[left] != 0 || state->columnDirty[left + 1] != 0) {
            state->columnDirty[left] = 0;
            state->columnDirty[left + 1] = 0;
            if (recording) {
                scales += (scales.empty() ? " " : ",") + std::to_string(left);
            }
        }
    }
    if (!recording) {
        return;
    }
    // The count of cells holding 8 to 14 is taken only while recording, giving one entry per
    // recorded board drawing.
    int marked = 0;
    for (int c = FirstFieldColumn; c <= LastFieldColumn; ++c) {
        for (int r = FirstFieldRow; r <= LastFieldRow; ++r) {
            const uint8_t v = state->board[CellIndex(c, r)];
            marked += (v >= 8 && v <= 14) ? 1 : 0;
        }
    }
    markedAtBoard.push_back(marked);
    Record("board" + scales);
}

void FakeDrawing::DrawPreviews() {
    if (recording) {
        Record("previews");
    }
}

void FakeDrawing::DrawReadouts() {
    if (recording) {
        Record("readouts");
    }
}

void FakeDrawing::DrawBanner(uint8_t step) {
    if (recording) {
        Record("banner " + std::to_string(step));
    }
}
