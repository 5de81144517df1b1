// The invariant checker: every corruption of a sound record is caught and named, every sound
// record of the odd corners of play passes, and long random games never break an invariant.
#include "engine/invariants.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <string>

#include "tests/support/engine_harness.h"
#include "tests/support/random_player.h"

namespace {

// Puts values into a column from row 16 upwards.
void Stack(Game& game, int column, std::initializer_list<uint8_t> bottomUp) {
    // The first value goes into the bottom row and each later value one row higher, so {1, 3, 2}
    // in column 5 puts 1 in row 16, 3 in row 15 and 2 in row 14. Cells already there are
    // overwritten, not stacked on.
    int row = LastFieldRow;
    for (uint8_t value : bottomUp) {
        // Only the cell is written: nothing is weighed or settled here, so callers that need
        // weights and tilts to agree with the cells call WeighColumns afterwards.
        game.Cell(column, row--) = value;
    }
}

// A game in the middle of play, phase 1: a settled field with no group of three, weighed (the
// third scale tilted 1, -1), level 3, and a piece falling in column 4.
void MidGame(EngineHarness& h) {
    Game& g = h.game;
    // Columns 1 and 2 hold the same values in opposite order, 1 + 2 and 2 + 1, so their loads are
    // equal. Column 4 stays empty so that later cases can drop cells into it.
    Stack(g, 1, {1, 2});
    Stack(g, 2, {2, 1});
    Stack(g, 3, {3});
    Stack(g, 5, {1, 3, 2});
    Stack(g, 6, {CellStone});
    // Weighing after all cells are placed makes the weights and tilts match the cells, which every
    // corruption below starts from.
    g.WeighColumns();
    h.drawing.DrawBoard();
    GameState& s = g.state;
    // The score, level and interval are a pair the checker accepts. The pairs used in this file
    // are 1240 with level 3, 14500 with level 30, 20000 with level 41 and 29500 with level 60.
    // Level 3 goes with interval 39, while 41 is the interval of level 1.
    s.score = 1240;
    s.level = 3;
    s.settings.dropInterval = 39;
    s.chainCount = 0;
    s.pieceColumn = 4;
    s.pieceHalfRow = 10;
    // Must lie in 1..41: 0 and 42 are both refused below, while 41 is accepted even above an
    // interval of 12.
    s.dropCountdown = 20;
    s.phase = PhaseFall;
}

// The same field about to be searched: phase 3, the coming piece waiting at the spawn.
void ChainPhase(EngineHarness& h) {
    // Reuses the whole MidGame record, field and weights included, so a phase 3 case differs from
    // its phase 1 twin only in the piece's place and the phase.
    MidGame(h);
    // In phase 3 the coming piece must wait exactly at the spawn; moving it to column 4 is caught
    // as "piece".
    h.game.state.pieceColumn = SpawnColumn;
    h.game.state.pieceHalfRow = SpawnHalfRow;
    h.game.state.phase = PhaseChains;
}

// Returns the empty string for a sound record, so EXPECT_EQ against "" prints the violation text
// itself when a record fails.
std::string Check(const GameState& s) {
    InvariantViolation violation{};
    return CheckInvariants(s, &violation) ? std::string() : std::string(violation.text);
}

// One row of the corruption table. base builds a sound record, corrupt breaks one rule of it, and
// expected is the part of the violation text before its first colon.
struct Corruption {
    const char* what;
    void (*base)(EngineHarness&);
    std::function<void(EngineHarness&)> corrupt;
    const char* expected;  // the name the violation starts with
};

class CorruptedRecord : public ::testing::TestWithParam<Corruption> {};

// The base is asserted sound first, so a failing row points at its corruption and not at its
// starting record. Only the name before ':' is compared, since the rest names cells and values, as
// in "walls: cell (0, 5) holds 3". A corruption that goes unnoticed yields "" and fails against
// any expected name.
TEST_P(CorruptedRecord, IsCaughtByName) {
    const Corruption& c = GetParam();
    EngineHarness h;
    c.base(h);
    ASSERT_EQ(Check(h.game.state), "") << "the base record must be sound";
    c.corrupt(h);
    const std::string found = Check(h.game.state);
    EXPECT_EQ(found.substr(0, found.find(':')), c.expected) << c.what << ": " << found;
}

// Each row becomes its own test, named by the generator at the end from its what text.
INSTANTIATE_TEST_SUITE_P(Table, CorruptedRecord,
                         ::testing::
                             Values(Corruption{"phase 0", MidGame,
                                               [](EngineHarness& h) { h.game.state.phase = 0; },
                                               "phase"},
                                    Corruption{"phase 21", MidGame,
                                               [](EngineHarness& h) { h.game.state.phase = 21; },
                                               "phase"},
                                    Corruption{
                                        "a wall cell emptied", MidGame,
                                        [](EngineHarness& h) { h.game.Cell(7, 9) = CellEmpty; },
                                        "walls"},
                                    Corruption{"a floor cell turned into a piece", MidGame,
                                               [](EngineHarness& h) { h.game.Cell(3, 17) = 3; },
                                               "walls"},
                                    Corruption{"a marked cell left over", MidGame,
                                               [](EngineHarness& h) { h.game.Cell(1, 16) = 8; },
                                               "cells"},
                                    Corruption{
                                        "a wall value in the field", MidGame,
                                        [](EngineHarness& h) { h.game.Cell(4, 16) = CellWall; },
                                        "cells"},
                                    Corruption{"a mark left over", MidGame,
                                               [](EngineHarness& h) {
                                                   // Cell (2, 15) holds a settled piece in MidGame; a
                                                   // mark left anywhere in phase 1 is refused under
                                                   // "marks".
                                                   h.game.state.marks[CellIndex(2, 15)] = 1;
                                               },
                                               "marks"},
                                    Corruption{"a mark on a wall", MidGame,
                                               [](EngineHarness& h) {
                                                   // Cell (0, 0) is a wall cell; a mark there is named
                                                   // "marks" too, not "walls".
                                                   h.game.state.marks[CellIndex(0, 0)] = 1;
                                               },
                                               "marks"},
                                    Corruption{
                                        "wall column tilted", MidGame,
                                        [](EngineHarness& h) { h.game.state.columnTilt[7] = 1; },
                                        "columns"},
                                    Corruption{
                                        "wall column flagged", MidGame,
                                        [](EngineHarness& h) { h.game.state.columnDirty[0] = 1; },
                                        "columns"},
                                    Corruption{
                                        "dirty flag 2", MidGame,
                                        [](EngineHarness& h) { h.game.state.columnDirty[3] = 2; },
                                        "columns"},
                                    Corruption{"weight above 90", MidGame,
                                               [](EngineHarness& h) {
                                                   // Both columns of the first scale are raised
                                                   // together, so they stay equal to each other and
                                                   // only the bound on a single weight is broken.
                                                   h.game.state.columnWeight[1] = 91;
                                                   h.game.state.columnWeight[2] = 91;
                                               },
                                               "columns"},
                                    Corruption{
                                        "scale tilts not negated", MidGame,
                                        [](EngineHarness& h) { h.game.state.columnTilt[6] = 1; },
                                        "tilts"},
                                    Corruption{"tilt not following the weights", MidGame,
                                               [](EngineHarness& h) {
                                                   // Columns 1 and 2 carry equal loads of 3 in MidGame,
                                                   // so their sound tilts are 0. The pair 1 and -1
                                                   // still negates itself, yet disagrees with the
                                                   // weights.
                                                   h.game.state.columnTilt[1] = 1;
                                                   h.game.state.columnTilt[2] = -1;
                                               },
                                               "tilts"},
                                    Corruption{"overloaded scale while a piece falls", MidGame,
                                               [](EngineHarness& h) {
                                                   // The weight and both tilts are set together so that
                                                   // they agree with each other. What is refused is an
                                                   // overload while a piece falls; the same kind of
                                                   // overload passes in phase 17 in the sound table.
                                                   h.game.state.columnWeight[3] = 18;
                                                   h.game.state.columnTilt[3] = 3;
                                                   h.game.state.columnTilt[4] = -3;
                                               },
                                               "tilts"},
                                    Corruption{
                                        "weight off by one in phase 1", MidGame,
                                        [](EngineHarness& h) { h.game.state.columnWeight[1] = 4; },
                                        "weights"},
                                    Corruption{
                                        "weight off by one in phase 3", ChainPhase,
                                        [](EngineHarness& h) { h.game.state.columnWeight[2] = 2; },
                                        "weights"},
                                    Corruption{"a sum above its weight during gravity", ChainPhase,
                                               [](EngineHarness& h) {
                                                   // Column 5 holds 1 + 3 + 2 = 6, so a recorded weight
                                                   // of 5 leaves the cells heavier than their record,
                                                   // which is refused even during gravity.
                                                   h.game.state.phase = PhaseGravity;
                                                   h.game.state.columnWeight[5] = 5;
                                               },
                                               "weights"},
                                    Corruption{"two columns unweighed after a landing", MidGame,
                                               [](EngineHarness& h) {
                                                   // PhaseWeigh with the falling piece used up. A 2
                                                   // lands in column 4 and a 1 in column 3, so two
                                                   // columns differ from their weights. The sound table
                                                   // accepts a single unweighed column in the same
                                                   // phase.
                                                   h.game.state.phase = PhaseWeigh;
                                                   h.game.state.pieceQueue[0] = 0;
                                                   Stack(h.game, 4, {2});
                                                   h.game.Cell(3, 15) = 1;
                                               },
                                               "weights"},
                                    Corruption{
                                        "a floating stone in phase 1", MidGame,
                                        [](EngineHarness& h) { h.game.Cell(4, 12) = CellStone; },
                                        "settled"},
                                    Corruption{"a floating stone in the game-over countdown",
                                               MidGame,
                                               [](EngineHarness& h) {
                                                   // Column 4 is empty in MidGame, so a stone in row 12
                                                   // has empty cells under it. Phase 12 is refused for
                                                   // this just as phase 1 is.
                                                   h.game.state.phase = 12;
                                                   h.game.state.pieceColumn = SpawnColumn;
                                                   h.game.state.pieceHalfRow = SpawnHalfRow;
                                                   h.game.Cell(4, 12) = CellStone;
                                               },
                                               "settled"},
                                    Corruption{"a group of three left in phase 1", MidGame,
                                               [](EngineHarness& h) {
                                                   // Three 1s one above another in the empty column 4
                                                   // form a vertical group.
                                                   Stack(h.game, 4, {1, 1, 1});
                                                   // Re-weighing and redrawing keeps the weights and
                                                   // tilts matching the new cells, so "groups" is the
                                                   // rule that trips and not "weights".
                                                   h.game.WeighColumns();
                                                   h.drawing.DrawBoard();
                                               },
                                               "groups"},
                                    Corruption{"a group of three joined across a half-row contact",
                                               MidGame,
                                               [](EngineHarness& h) {
                                                   // Column 5 sits a half-row lower than column 4,
                                                   // so row 16 of column 4 touches the 3 in row 15
                                                   // of column 5; beside it stands the 3 of
                                                   // column 3.
                                                   Stack(h.game, 4, {3});
                                                   // After the re-weighing, column 4 is a half-row
                                                   // higher than column 5, as the comment above relies
                                                   // on.
                                                   h.game.WeighColumns();
                                                   h.drawing.DrawBoard();
                                               },
                                               "groups"},
                                    Corruption{"spawn cell filled in phase 3", ChainPhase,
                                               [](EngineHarness& h) {
                                                   // Values alternate with row parity: row 3 gets 2,
                                                   // row 4 gets 1, and so on. Both columns are filled
                                                   // up to row 3, including over the 3 that MidGame put
                                                   // in (3, 16), which reaches the spawn cell.
                                                   for (int row = 3; row <= 16; ++row) {
                                                       h.game.Cell(3, row) =
                                                           static_cast<uint8_t>(1 + row % 2);
                                                       h.game.Cell(4, row) =
                                                           static_cast<uint8_t>(1 + row % 2);
                                                   }
                                                   // Weights are brought up to date so that only the
                                                   // filled spawn breaks the record.
                                                   h.game.WeighColumns();
                                                   h.drawing.DrawBoard();
                                               },
                                               "spawn"},
                                    Corruption{
                                        "next piece empty", MidGame,
                                        [](EngineHarness& h) { h.game.state.pieceQueue[1] = 0; },
                                        "queue"},
                                    Corruption{
                                        "queue value 8", MidGame,
                                        [](EngineHarness& h) { h.game.state.pieceQueue[2] = 8; },
                                        "queue"},
                                    Corruption{
                                        "no falling piece in phase 1", MidGame,
                                        [](EngineHarness& h) { h.game.state.pieceQueue[0] = 0; },
                                        "queue"},
                                    Corruption{
                                        "no piece in phase 3", ChainPhase,
                                        [](EngineHarness& h) { h.game.state.pieceQueue[0] = 0; },
                                        "queue"},
                                    Corruption{"piece in the wall column", MidGame,
                                               [](EngineHarness& h) {
                                                   // Column 7 is a wall column, as the wall cell (7, 9)
                                                   // and the tilt case on column 7 show.
                                                   h.game.state.pieceColumn = 7;
                                               },
                                               "piece"},
                                    Corruption{"piece above the spawn half-row", MidGame,
                                               [](EngineHarness& h) {
                                                   // Half-row 5 lies above SpawnHalfRow; a falling
                                                   // piece never rises above where it spawned.
                                                   h.game.state.pieceHalfRow = 5;
                                               },
                                               "piece"},
                                    Corruption{"piece inside an occupied cell", MidGame,
                                               [](EngineHarness& h) {
                                                   // Column 1 holds settled pieces in rows 15 and 16,
                                                   // and half-row 30 puts the piece among them.
                                                   h.game.state.pieceColumn = 1;
                                                   h.game.state.pieceHalfRow = 30;
                                               },
                                               "piece"},
                                    Corruption{"piece below the field in a raised column", MidGame,
                                               [](EngineHarness& h) {
                                                   h.game.state.pieceColumn = 6;  // tilt -1
                                                   h.game.state.pieceHalfRow = 33;
                                               },
                                               "piece"},
                                    Corruption{"waiting piece moved off the spawn", ChainPhase,
                                               [](EngineHarness& h) {
                                                   // Moves only the column; ChainPhase has already set
                                                   // the spawn half-row.
                                                   h.game.state.pieceColumn = 4;
                                               },
                                               "piece"},
                                    Corruption{"previews beyond the queue", MidGame,
                                               [](EngineHarness& h) {
                                                   // Defaults and current settings are changed together
                                                   // so that they still agree. Only the rule that
                                                   // previews may not exceed the queue is broken.
                                                   h.game.state.defaultSettings.previewCount = 3;
                                                   h.game.state.settings.previewCount = 3;
                                               },
                                               "settings"},
                                    Corruption{"minChain changed during the game", MidGame,
                                               [](EngineHarness& h) {
                                                   // Only the current settings change while the
                                                   // defaults keep their value, and minChain is a
                                                   // setting that may not differ from its default
                                                   // during a game.
                                                   h.game.state.settings.minChain = 2;
                                               },
                                               "settings"},
                                    Corruption{"score not from points", MidGame,
                                               [](EngineHarness& h) { h.game.state.score = 1241; },
                                               "score"},
                                    Corruption{
                                        "score above the cap", MidGame,
                                        [](EngineHarness& h) { h.game.state.score = 100000000; },
                                        "score"},
                                    Corruption{"level not following the score", MidGame,
                                               [](EngineHarness& h) { h.game.state.level = 4; },
                                               "level"},
                                    Corruption{"level 100 at the cap", MidGame,
                                               [](EngineHarness& h) {
                                                   // The score cap of 99999999 is sound with level 99
                                                   // in the sound table, so level 100 exceeds the level
                                                   // cap.
                                                   h.game.state.score = 99999999;
                                                   h.game.state.level = 100;
                                               },
                                               "level"},
                                    Corruption{"interval of level 1 at level 3", MidGame,
                                               [](EngineHarness& h) {
                                                   // 41 is the interval the what text gives for level
                                                   // 1, while level 3 in MidGame uses 39.
                                                   h.game.state.settings.dropInterval = 41;
                                               },
                                               "interval"},
                                    Corruption{"weights hidden at level 3", MidGame,
                                               [](EngineHarness& h) {
                                                   // The information mode is checked against the level
                                                   // under the same "interval" name: level 3 refuses
                                                   // mode 1, while level 30 accepts it in the sound
                                                   // table.
                                                   h.game.state.settings.infoMode = 1;
                                               },
                                               "interval"},
                                    Corruption{"weights shown at level 60", MidGame,
                                               [](EngineHarness& h) {
                                                   GameState& s = h.game.state;
                                                   // Score, level and interval are a consistent
                                                   // level-60 triple. Only infoMode 1 is refused here,
                                                   // whereas the finished game at level 60 accepts mode
                                                   // 3.
                                                   s.score = 29500;
                                                   s.level = 60;
                                                   s.settings.dropInterval = 1;
                                                   s.settings.infoMode = 1;
                                               },
                                               "interval"},
                                    Corruption{
                                        "Hard start not recomputed once the pieces fall", MidGame,
                                        [](EngineHarness& h) {
                                            GameState& s = h.game.state;
                                            // Putting the defaults back at level 41 leaves the
                                            // settings' interval no longer matching the level the
                                            // score gives.
                                            s.score = 20000;
                                            s.level = 41;
                                            s.settings = s.defaultSettings;
                                        },
                                        "interval"},
                                    Corruption{
                                        "countdown 0", MidGame,
                                        [](EngineHarness& h) { h.game.state.dropCountdown = 0; },
                                        "countdown"},
                                    Corruption{
                                        "countdown above every interval", MidGame,
                                        [](EngineHarness& h) { h.game.state.dropCountdown = 42; },
                                        "countdown"},
                                    Corruption{"key flag 2", MidGame,
                                               [](EngineHarness& h) { h.game.state.keyDown = 2; },
                                               "keys"},
                                    Corruption{
                                        "chainCount beyond a cascade", MidGame,
                                        [](EngineHarness& h) { h.game.state.chainCount = 31; },
                                        "chain"},
                                    Corruption{
                                        "chainCount left after a search that removed nothing",
                                        MidGame,
                                        [](EngineHarness& h) { h.game.state.chainCount = 2; },
                                        "chain"}),
                         [](const ::testing::TestParamInfo<Corruption>& param) {
                             // Parameter names may hold only letters, digits and underscores, so
                             // every other character becomes '_'; "phase 0" becomes "phase_0".
                             // Names must also be unique, which the distinct what texts ensure.
                             std::string name;
                             for (const char* p = param.param.what; *p != '\0'; ++p) {
                                 name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                             }
                             return name;
                         });

// Records that are sound although they look odd.
struct SoundCorner {
    // Read only for the failure message.
    const char* what;
    // Builds the record to check on a fresh harness; an empty function checks the harness as
    // created.
    std::function<void(EngineHarness&)> make;
};

class SoundRecord : public ::testing::TestWithParam<SoundCorner> {};

TEST_P(SoundRecord, Passes) {
    EngineHarness h;
    // Each case gets a new harness, so nothing carries over from the case before.
    GetParam().make(h);
    EXPECT_EQ(Check(h.game.state), "") << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(
    Table, SoundRecord,
    ::testing::Values(SoundCorner{"right after the window's creation", [](EngineHarness&) {}},
                      SoundCorner{"the middle of a game", MidGame},
                      SoundCorner{"the Hard start, stones in the top rows over the spawned piece",
                                  [](EngineHarness& h) { h.game.HardCommand(); }},
                      SoundCorner{"the countdown in progress above a lowered interval",
                                  [](EngineHarness& h) {
                                      // The countdown of 41 is left over from a longer interval
                                      // than the current 12, and the checker accepts it as long as
                                      // it stays within 1..41.
                                      MidGame(h);
                                      GameState& s = h.game.state;
                                      s.score = 14500;  // level 30, interval 12
                                      s.level = 30;
                                      s.settings.dropInterval = 12;
                                      s.settings.infoMode = 1;
                                      s.dropCountdown = 41;
                                  }},
                      SoundCorner{"a chain count carried into a new game",
                                  [](EngineHarness& h) {
                                      // chainCount is set before the new game starts, and whatever
                                      // EasyCommand leaves of it must pass.
                                      h.game.state.chainCount = 7;
                                      h.game.EasyCommand();
                                  }},
                      SoundCorner{"right after a landing, the piece not yet weighed",
                                  [](EngineHarness& h) {
                                      MidGame(h);
                                      // Exactly one column, column 4 holding a 6, differs from its
                                      // weight right after the landing, and the falling piece is
                                      // used up; the same phase with two unweighed columns is
                                      // refused above.
                                      Stack(h.game, 4, {6});
                                      h.game.state.pieceQueue[0] = 0;
                                      h.game.state.phase = PhaseWeigh;
                                  }},
                      SoundCorner{"a stone landed: nothing unweighed",
                                  [](EngineHarness& h) {
                                      MidGame(h);
                                      // A landed stone leaves no column out of step with its
                                      // weight, so this record is sound with the phase still at
                                      // PhaseWeigh.
                                      Stack(h.game, 4, {CellStone});
                                      h.game.state.pieceQueue[0] = 0;
                                      h.game.state.phase = PhaseWeigh;
                                  }},
                      SoundCorner{"an overloaded scale during the countdown",
                                  [](EngineHarness& h) {
                                      MidGame(h);
                                      // Stack starts at the bottom again, so the three 6s replace
                                      // column 2's 2 and 1 and add a third cell: a load of 18
                                      // against column 1's 3.
                                      Stack(h.game, 2, {6, 6, 6});
                                      // Re-weighing records the overload consistently, so only the
                                      // phase decides whether it is allowed; phase 17 accepts it.
                                      h.game.WeighColumns();
                                      h.drawing.DrawBoard();
                                      h.game.state.pieceColumn = SpawnColumn;
                                      h.game.state.pieceHalfRow = SpawnHalfRow;
                                      h.game.state.phase = 17;
                                  }},
                      SoundCorner{"the finished game with every read-out shown",
                                  [](EngineHarness& h) {
                                      MidGame(h);
                                      GameState& s = h.game.state;
                                      s.score = 29500;
                                      s.level = 60;
                                      s.settings.dropInterval = 1;
                                      // Mode 3 is accepted here, in PhaseGameOver at level 60,
                                      // where mode 1 with the same level is refused in the
                                      // corruption table.
                                      s.settings.infoMode = 3;
                                      s.pieceColumn = SpawnColumn;
                                      s.pieceHalfRow = SpawnHalfRow;
                                      s.phase = PhaseGameOver;
                                  }},
                      SoundCorner{"the score at its cap",
                                  [](EngineHarness& h) {
                                      MidGame(h);
                                      GameState& s = h.game.state;
                                      // The cap itself is sound with level 99, interval 1 and
                                      // infoMode 0.
                                      s.score = 99999999;
                                      s.level = 99;
                                      s.settings.dropInterval = 1;
                                      s.settings.infoMode = 0;
                                  }}),
    [](const ::testing::TestParamInfo<SoundCorner>& param) {
        std::string name;
        for (const char* p = param.param.what; *p != '\0'; ++p) {
            name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
        }
        return name;
    });

TEST(InvariantText, NamesTheCellAndFitsTheBuffer) {
    EngineHarness h;
    MidGame(h);
    h.game.Cell(0, 5) = 3;
    InvariantViolation violation;
    // The buffer is filled with 'x' first, so EXPECT_STREQ passes only if the checker writes its
    // own terminator after the text.
    std::memset(violation.text, 'x', sizeof violation.text);
    ASSERT_FALSE(CheckInvariants(h.game.state, &violation));
    EXPECT_STREQ(violation.text, "walls: cell (0, 5) holds 3");
    // Without a report pointer the checker still returns false for the same record.
    EXPECT_FALSE(CheckInvariants(h.game.state));  // no report wanted
}

// Random games driven through the engine, checked after every event. Besides staying clean they
// must have reached the corners the invariants speak about, or the run proves little.
TEST(RandomGames, StayCleanAndReachEveryPhase) {
    EngineHarness h;
    // A fixed seed makes every run play the same games, so a failing step can be replayed.
    RandomPlayer player(20261211);
    // Indexes 0..20. A phase outside 1..20 is refused by the checker, and the ASSERT_TRUE below
    // stops the test before such a phase could index this array.
    bool phaseSeen[21] = {};
    uint32_t highestLevel = 0;
    int gamesOver = 0;
    int cascades = 0;
    InvariantViolation violation{};
    for (int step = 0; step < 400000; ++step) {
        // Every new game moves the calendar on, so that the games differ in their seeds.
        const EngineActionOutcome outcome =
            PlayOnEngine(h, player.Next(h.timer.running), NewGameClockSteps{7, 11});
        gamesOver += outcome.gameEnded ? 1 : 0;
        // Checked after every single event, so a violation is reported with the first step that
        // caused it.
        ASSERT_TRUE(CheckInvariants(h.game.state, &violation))
            << violation.text << " after step " << step;
        phaseSeen[h.game.state.phase] = true;
        highestLevel = std::max<uint32_t>(highestLevel, h.game.state.level);
        // Counted per step, so a cascade that lasts several steps counts several times; only a
        // count above zero is required.
        cascades += h.game.state.chainCount >= 2 ? 1 : 0;
    }
    // Phase 0 is left out of the check, since the checker refuses it.
    for (int phase = 1; phase <= 20; ++phase) {
        EXPECT_TRUE(phaseSeen[phase]) << "phase " << phase << " never seen";
    }
    // These thresholds require the run to have ended at least 50 games and climbed past level 41,
    // the level the Hard start case uses. Without them a player that rarely reaches deep play
    // could pass while testing little.
    EXPECT_GE(gamesOver, 50);
    EXPECT_GT(highestLevel, 41u);
    EXPECT_GT(cascades, 0);
}

}  // namespace
