// Removal and scoring, level and the settings that follow it, and gravity.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "tests/engine/game_test.h"

namespace {

// Cells to mark in one column for a RemoveMarked case, written one per row upward from row 16; a
// marked cell holds its value plus 7, so 9 is a marked 2, 12 a marked 5 and 14 a marked stone.
struct Marked {
    int column;
    std::vector<uint8_t> bottomUp;  // marked values 8..14 from row 16 up
};

// Each removal scores 20 x cells removed x heaviest value x round, where the round is chainCount
// after RemoveMarked adds one: three marked 2s in round 1 give 20 x 3 x 2 x 1 = 120, and three 3s
// with three 6s give 20 x 6 x 6 x 1 = 720. The new score then sets the level (score / 500 + 1, so
// 619 gives 2) and dropInterval (42 minus the level).
TEST(RemoveMarked, ScoresCountTimesHeaviestTimesRound) {
    const struct {
        const char* what;
        std::vector<Marked> cells;
        // chainCount on entry; the round used in the points is this plus one, so 7 makes the
        // eighth round worth 20 x 3 x 2 x 8 = 960.
        uint8_t chainBefore;
        uint32_t scoreBefore;
        uint8_t chainAfter;
        uint32_t points;
        uint8_t level;
        uint32_t interval;
    } cases[] = {
        {"three 2s", {{1, {9, 9, 9}}}, 0, 0, 1, 120, 1, 41},
        {"three 5s and a stone", {{2, {12, 12}}, {3, {12, 14}}}, 0, 0, 1, 560, 2, 40},
        {"second of a cascade: four 1s", {{4, {8, 8, 8, 8}}}, 1, 120, 2, 160, 1, 41},
        {"three 3s and three 6s", {{1, {10, 10, 10}}, {6, {13, 13, 13}}}, 0, 0, 1, 720, 2, 40},
        {"499 plus 120", {{5, {9, 9, 9}}}, 0, 499, 1, 120, 2, 40},
        {"eighth round of a cascade: three 2s", {{1, {9, 9, 9}}}, 7, 0, 8, 960, 2, 40},
    };
    for (const auto& c : cases) {
        GameTest t;
        t.s.chainCount = c.chainBefore;
        t.s.score = c.scoreBefore;
        int marked = 0;
        bool columns[8] = {};
        for (const Marked& m : c.cells) {
            // Each column of cells starts at the floor row and climbs one row per value, matching
            // the bottom-up order Stack uses elsewhere.
            int row = 16;
            for (uint8_t v : m.bottomUp) {
                t.game.Cell(m.column, row--) = v;
                ++marked;
            }
            columns[m.column] = true;
        }
        t.game.Cell(6, 2) = 4;  // an unmarked cell stays
        // Clearing the flags here leaves only what RemoveMarked itself sets for the column check
        // below.
        t.ClearDirty();
        // A removal hands the turn to PhaseGravity so the emptied cells can be filled from above.
        EXPECT_EQ(t.game.RemoveMarked(), PhaseGravity) << c.what;
        EXPECT_EQ(t.s.chainCount, c.chainAfter) << c.what;
        EXPECT_EQ(t.s.score, c.scoreBefore + c.points) << c.what;
        EXPECT_EQ(t.s.level, c.level) << c.what;
        EXPECT_EQ(t.s.settings.dropInterval, c.interval) << c.what;
        // The field holds 6 x 15 = 90 cells; after the removal every one is empty except the
        // unmarked 4 at column 6, row 2.
        EXPECT_EQ(t.FieldCount(CellEmpty), 90 - 1) << c.what;
        EXPECT_EQ(t.game.Cell(6, 2), 4) << c.what;
        // A column is flagged exactly when one of its cells was removed; the unmarked cell in
        // column 6 does not flag it by itself.
        for (int col = 1; col <= 6; ++col) {
            EXPECT_EQ(t.s.columnDirty[col], columns[col] ? 1 : 0) << c.what << " column " << col;
        }
        // Guards the table: a case with no marked cells would test the other RemoveMarked path
        // instead.
        EXPECT_GT(marked, 0);
    }
}

// With no marked cell RemoveMarked leaves the board alone, ends the cascade by zeroing chainCount
// and returns PhaseFall, yet still derives level and settings from the score: 20000 / 500 + 1 =
// 41, interval 42 - 41 = 1, and infoMode 1 from level 21 on.
TEST(RemoveMarked, NothingMarkedResetsTheRoundAndStillRecomputesTheLevel) {
    GameTest t;
    t.game.SetUpHardGame();  // score 20000, level 41, settings still the defaults
    t.s.chainCount = 3;
    t.ClearDirty();
    // A full copy taken before the call, so the board comparison below covers every cell, walls
    // included.
    GameState before = t.s;
    EXPECT_EQ(t.game.RemoveMarked(), PhaseFall);
    EXPECT_EQ(0, std::memcmp(before.board, t.s.board, sizeof t.s.board));
    EXPECT_EQ(t.s.chainCount, 0);
    EXPECT_EQ(t.s.score, 20000u);
    EXPECT_EQ(t.s.level, 41);
    EXPECT_EQ(t.s.settings.dropInterval, 1u);
    EXPECT_EQ(t.s.settings.infoMode, 1);
    for (int c = 1; c <= 6; ++c) {
        EXPECT_EQ(t.s.columnDirty[c], 0);
    }
}

// Level is score / 500 + 1 capped at 99 (49500 would give 100), dropInterval is 42 minus the level
// but never below 1, and infoMode becomes 1 from level 21 and 0 from level 51, staying as it was
// below 21.
TEST(RemoveMarked, LevelIntervalAndInfoModeFollowTheScore) {
    const struct {
        uint32_t score;
        uint8_t level;
        uint32_t interval;
        uint8_t infoMode;  // starting from 2, which no rule writes
    } cases[] = {
        {0, 1, 41, 2},        {499, 1, 41, 2},   {500, 2, 40, 2},   {9999, 20, 22, 2},
        {10000, 21, 21, 1},   {19999, 40, 2, 1}, {20000, 41, 1, 1}, {24999, 50, 1, 1},
        {25000, 51, 1, 0},    {48999, 98, 1, 0}, {49000, 99, 1, 0}, {49500, 99, 1, 0},
        {99999999, 99, 1, 0},
    };
    for (const auto& c : cases) {
        GameTest t;
        t.s.score = c.score;
        t.s.settings.infoMode = 2;
        // On an empty board this takes the nothing-marked path, which still recomputes level and
        // settings from the score.
        t.game.RemoveMarked();
        EXPECT_EQ(t.s.level, c.level) << "score " << c.score;
        EXPECT_EQ(t.s.settings.dropInterval, c.interval) << "score " << c.score;
        EXPECT_EQ(t.s.settings.infoMode, c.infoMode) << "score " << c.score;
    }
}

// The score is held at 99999999 instead of wrapping: a gain of 560 on 99999999 - 559 would reach
// 100000000 and stops at the cap.
TEST(RemoveMarked, ScoreSaturatesAtTheCap) {
    for (uint32_t before : {99999999u - 559u, 99999999u - 1u, 99999999u}) {
        GameTest t;
        t.s.score = before;
        // Three marked 5s and a marked stone: 4 cells, heaviest 7 because of the stone, round 1,
        // so 20 x 4 x 7 x 1 = 560.
        t.Stack(2, {12, 12, 12, 14});  // 560 points
        t.game.RemoveMarked();
        EXPECT_EQ(t.s.score, before + 560u > 99999999u ? 99999999u : before + 560u);
        // Any score of 49000 or more gives level 99.
        EXPECT_EQ(t.s.level, 99);
    }
    GameTest t;
    // The sum lands exactly on the cap, the boundary where no saturation is needed.
    t.s.score = 99999999u - 560u;
    t.Stack(2, {12, 12, 12, 14});
    t.game.RemoveMarked();
    EXPECT_EQ(t.s.score, 99999999u);
}

// Three marked 1s and one marked stone count 4 cells, and the stone alone raises the heaviest
// value to 7 although every other value is 1.
TEST(RemoveMarked, AnyRemovedStoneMakesTheHeaviestSeven) {
    GameTest t;
    t.Stack(1, {8, 8, 8});
    t.Stack(4, {14});
    t.game.RemoveMarked();
    EXPECT_EQ(t.s.score, 20u * 1 * 4 * 7);
}

// Each entry of after follows one GravityStep that must return PhaseGravity and lists every
// value-3 cell at that point; an empty after means the very first call must already find nothing
// to move.
struct GravityCase {
    const char* what;
    std::vector<std::pair<int, int>> cells;               // (column, row) of value 3 before
    std::vector<std::vector<std::pair<int, int>>> after;  // cells after each moving call
};

// Each call moves every cell that has an empty cell below it down one row, working upward, so a
// stack above a gap moves together in one call while two gaps in one column close over successive
// calls: cells at rows 10 and 12 need five calls to rest at 15 and 16.
TEST(GravityStep, OneRowPerCallBottomUp) {
    const GravityCase cases[] = {
        {"one piece over two gaps", {{2, 14}}, {{{2, 15}}, {{2, 16}}}},
        {"a stack of three over one gap",
         {{4, 12}, {4, 13}, {4, 14}, {4, 16}},
         {{{4, 13}, {4, 14}, {4, 15}, {4, 16}}}},
        {"the top row falls",
         {{6, 2},
          {6, 4},
          {6, 5},
          {6, 6},
          {6, 7},
          {6, 8},
          {6, 9},
          {6, 10},
          {6, 11},
          {6, 12},
          {6, 13},
          {6, 14},
          {6, 15},
          {6, 16}},
         {{{6, 3},
           {6, 4},
           {6, 5},
           {6, 6},
           {6, 7},
           {6, 8},
           {6, 9},
           {6, 10},
           {6, 11},
           {6, 12},
           {6, 13},
           {6, 14},
           {6, 15},
           {6, 16}}}},
        {"two gaps in one column close together",
         {{1, 10}, {1, 12}},
         {{{1, 11}, {1, 13}},
          {{1, 12}, {1, 14}},
          {{1, 13}, {1, 15}},
          {{1, 14}, {1, 16}},
          {{1, 15}, {1, 16}}}},
        {"row 16 never moves", {{3, 16}, {5, 16}}, {}},
    };
    for (const GravityCase& c : cases) {
        GameTest t;
        for (auto [col, row] : c.cells) {
            t.game.Cell(col, row) = 3;
        }
        for (const auto& expected : c.after) {
            // Cleared before every call so the flags checked show only that call's moves.
            t.ClearDirty();
            ASSERT_EQ(t.game.GravityStep(), PhaseGravity) << c.what;
            // The count of 3s never changes, so a move neither duplicates nor drops a cell.
            EXPECT_EQ(t.FieldCount(3), static_cast<int>(expected.size())) << c.what;
            for (auto [col, row] : expected) {
                EXPECT_EQ(t.game.Cell(col, row), 3) << c.what << " at " << col << "," << row;
                EXPECT_EQ(t.s.columnDirty[col], 1) << c.what;
            }
        }
        t.ClearDirty();
        // The call after the last move finds nothing to fall, returns PhaseWeigh and flags no
        // column.
        EXPECT_EQ(t.game.GravityStep(), PhaseWeigh) << c.what;
        for (int col = 1; col <= 6; ++col) {
            EXPECT_EQ(t.s.columnDirty[col], 0) << c.what;
        }
    }
}

// Column 2 from row 16 up holds 1, a gap, a stone and 2: one call drops the stone and the 2 by one
// row into the gap, while the resting 4 in column 5 leaves its column unflagged.
TEST(GravityStep, StonesAndPiecesFallAlikeAndFlagOnlyMovedColumns) {
    GameTest t;
    t.Stack(2, {1, 0, CellStone, 2});  // rows 16..13
    t.Stack(5, {4});
    t.ClearDirty();
    EXPECT_EQ(t.game.GravityStep(), PhaseGravity);
    EXPECT_EQ(t.game.Cell(2, 15), CellStone);
    EXPECT_EQ(t.game.Cell(2, 14), 2);
    EXPECT_EQ(t.game.Cell(2, 13), 0);
    EXPECT_EQ(t.s.columnDirty[2], 1);
    EXPECT_EQ(t.s.columnDirty[5], 0);
    EXPECT_EQ(t.game.GravityStep(), PhaseWeigh);
}

TEST(SwapCells, ExchangesTwoValues) {
    uint8_t a = 4;
    uint8_t b = 0;
    Game::SwapCells(a, b);
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 4);
}

}  // namespace
