// The invariants of the game state record, worked out independently of the rule operations: the
// neighbourhood of the group check comes from the half-row overlap of the cells, not from the
// row-shift table that the chain search uses.
#include "engine/invariants.h"

#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <initializer_list>

#include "engine/tunables.h"

namespace {

constexpr int MaxColumnWeight = 90;  // 15 cells of 6
constexpr int FieldCells = 90;

// Writes the formatted message into the violation's text only when a violation record is given,
// and returns false in every case, so each check can end with a single return of its result.
bool Fail(InvariantViolation* violation, const char* format, ...) {
    if (violation != nullptr) {
        va_list arguments;
        va_start(arguments, format);
        std::vsnprintf(violation->text, sizeof violation->text, format, arguments);
        va_end(arguments);
    }
    return false;
}

uint8_t At(const GameState& s, int column, int row) {
    return s.board[CellIndex(column, row)];
}

// The field is columns 1..6 and rows 2..16; columns 0 and 7 and rows 0, 1, 17 and 18 form the wall
// frame.
bool IsWall(int column, int row) {
    return column == 0 || column == BoardColumns - 1 || row < FirstFieldRow || row > LastFieldRow;
}

// Taking each value mod 7 makes an empty cell and a stone both count 0, and a piece its value:
// cells 3, 7 and 5 sum to 8.
int ColumnSum(const GameState& s, int column) {
    int sum = 0;
    for (int row = FirstFieldRow; row <= LastFieldRow; ++row) {
        sum += At(s, column, row) % 7;
    }
    return sum;
}

// Integer division truncates toward zero, so weights 17 and 4 give 2, 4 and 17 give -2, and 9 and
// 5 give 0.
int PairTiltOf(int leftWeight, int rightWeight) {
    return (leftWeight - rightWeight) / 5;
}

bool FieldEmpty(const GameState& s) {
    for (int column = FirstFieldColumn; column <= LastFieldColumn; ++column) {
        for (int row = FirstFieldRow; row <= LastFieldRow; ++row) {
            if (At(s, column, row) != CellEmpty) {
                return false;
            }
        }
    }
    return true;
}

// The size of the group of equal pieces that contains (column, row): cells of neighbouring
// columns touch when their half-row spans overlap, that is when their positions 2r + tilt differ
// by at most one. Tilts must lie within -2..+2 (checked before).
int GroupSize(const GameState& s, int column, int row, bool (&seen)[BoardColumns][BoardRows]) {
    struct Cell {
        int8_t column;
        int8_t row;
    };
    // Ninety entries, one per field cell, are enough: a cell is flagged as seen before it is
    // pushed, so no cell is pushed twice.
    Cell stack[6 * 15];
    int top = 0;
    const uint8_t value = At(s, column, row);
    seen[column][row] = true;
    stack[top++] = {static_cast<int8_t>(column), static_cast<int8_t>(row)};
    int size = 0;
    while (top > 0) {
        const Cell cell = stack[--top];
        ++size;
        // Example: row 10 in a column tilted +1 is position 21; in a neighbour tilted -1, row 10
        // is 19 and does not touch, but row 11 is 21 and does.
        const int position = 2 * cell.row + s.columnTilt[cell.column];
        for (int c = cell.column - 1; c <= cell.column + 1; ++c) {
            if (c < FirstFieldColumn || c > LastFieldColumn) {
                continue;
            }
            // With tilts within -2..+2 a touching cell lies at most two rows up or down.
            for (int r = cell.row - 2; r <= cell.row + 2; ++r) {
                if (r < FirstFieldRow || r > LastFieldRow) {
                    continue;
                }
                bool touches = false;
                // Cells in the same column share a tilt, so only the cells directly above and
                // below touch.
                if (c == cell.column) {
                    touches = r == cell.row - 1 || r == cell.row + 1;
                } else {
                    const int other = 2 * r + s.columnTilt[c];
                    touches = other - position >= -1 && other - position <= 1;
                }
                // The caller shares one seen array across calls, so each cell is counted in
                // exactly one group and each group is measured once.
                if (touches && !seen[c][r] && At(s, c, r) == value) {
                    seen[c][r] = true;
                    stack[top++] = {static_cast<int8_t>(c), static_cast<int8_t>(r)};
                }
            }
        }
    }
    return size;
}

}  // namespace

// Runs the checks in a fixed order and reports only the first one that fails. Returns true only
// when every check passes.
bool CheckInvariants(const GameState& s, InvariantViolation* violation) {
    const uint8_t phase = s.phase;
    if (phase < PhaseFall || phase > PhaseBannerStart) {
        return Fail(violation, "phase: %u outside 1..20", phase);
    }
    // Phase 5 and the banner countdown 6..20 all count as game over, which relaxes the tilt and
    // weight checks below.
    const bool gameOver = phase >= PhaseGameOver;

    // walls, cells, marks
    for (int column = 0; column < BoardColumns; ++column) {
        for (int row = 0; row < BoardRows; ++row) {
            const uint8_t value = At(s, column, row);
            // Removal empties every marked cell (8..14) in the same tick that marks it, so between
            // ticks a field cell holds only 0..7.
            if (IsWall(column, row)) {
                if (value != CellWall) {
                    return Fail(violation, "walls: cell (%d, %d) holds %u", column, row, value);
                }
            } else if (value > CellStone) {
                return Fail(violation, "cells: field cell (%d, %d) holds %u", column, row, value);
            }
        }
    }
    for (int column = 0; column < BoardColumns; ++column) {
        for (int row = 0; row < BoardRows; ++row) {
            // The group search's scratch flags must be cleared again before the tick ends.
            if (s.marks[CellIndex(column, row)] != 0) {
                return Fail(violation, "marks: mark of (%d, %d) is %u", column, row,
                            s.marks[CellIndex(column, row)]);
            }
        }
    }

    // columns
    for (int column : {0, BoardColumns - 1}) {
        if (s.columnWeight[column] != 0 || s.columnTilt[column] != 0 ||
            s.columnDirty[column] != 0) {
            return Fail(violation, "columns: wall column %d has weight %u, tilt %d, dirty %u",
                        column, s.columnWeight[column], s.columnTilt[column],
                        s.columnDirty[column]);
        }
    }
    // Each dirty flag is a plain 0 or 1. A weight above 90 cannot come from 15 cells.
    for (int column = FirstFieldColumn; column <= LastFieldColumn; ++column) {
        if (s.columnDirty[column] > 1) {
            return Fail(violation, "columns: dirty flag of column %d is %u", column,
                        s.columnDirty[column]);
        }
        if (s.columnWeight[column] > MaxColumnWeight) {
            return Fail(violation, "columns: weight of column %d is %u", column,
                        s.columnWeight[column]);
        }
    }

    // tilts
    for (int left = FirstFieldColumn; left <= LastFieldColumn; left += 2) {
        const int expected = PairTiltOf(s.columnWeight[left], s.columnWeight[left + 1]);
        if (s.columnTilt[left] != expected || s.columnTilt[left + 1] != -expected) {
            return Fail(violation, "tilts: scale (%d, %d) weighs %u and %u but is tilted %d and %d",
                        left, left + 1, s.columnWeight[left], s.columnWeight[left + 1],
                        s.columnTilt[left], s.columnTilt[left + 1]);
        }
        // A tilt of 3 or more, for example from weights 20 and 4 (16 / 5 = 3), is accepted only
        // once the game is over.
        if (!gameOver && (expected > 2 || expected < -2)) {
            return Fail(violation, "tilts: scale (%d, %d) tilted %d in phase %u", left, left + 1,
                        expected, phase);
        }
    }

    // weights
    const bool justLanded = phase == PhaseWeigh && s.pieceQueue[0] == 0;
    int above = 0;
    for (int column = FirstFieldColumn; column <= LastFieldColumn; ++column) {
        const int sum = ColumnSum(s, column);
        const int weight = s.columnWeight[column];
        // Weighing happens right before the chain phase, and the chain phase returns to the fall
        // phase only when nothing was removed, so in both phases the weights are current.
        if (phase == PhaseFall || phase == PhaseChains) {
            if (sum != weight) {
                return Fail(violation, "weights: column %d sums to %d but weighs %d in phase %u",
                            column, sum, weight, phase);
            }
        } else if (phase == PhaseGravity || (phase == PhaseWeigh && !justLanded)) {
            if (sum > weight) {
                return Fail(violation,
                            "weights: column %d sums to %d above its weight %d in phase %u", column,
                            sum, weight, phase);
            }
        } else if (sum != weight) {
            // Otherwise (just landed, or game over) one column may exceed its weight by the
            // unweighed piece, 1..6. A landed stone adds 0 and leaves the sums equal.
            if (sum < weight || sum - weight > 6 || ++above > 1) {
                return Fail(violation,
                            "weights: column %d sums to %d, weighs %d: more than the landed "
                            "piece unweighed in phase %u",
                            column, sum, weight, phase);
            }
        }
    }

    // settled
    if (phase != PhaseGravity) {
        // Rows stop at 15 because row 16 is only read as the cell below. Outside the gravity phase
        // nothing may hang over a gap.
        for (int column = FirstFieldColumn; column <= LastFieldColumn; ++column) {
            for (int row = FirstFieldRow; row < LastFieldRow; ++row) {
                if (At(s, column, row) != CellEmpty && At(s, column, row + 1) == CellEmpty) {
                    return Fail(violation, "settled: cell (%d, %d) over an empty cell in phase %u",
                                column, row, phase);
                }
            }
        }
    }

    // groups
    if (phase == PhaseFall) {
        // Here the tilts are known to lie within -2..+2, as GroupSize needs, because the fall
        // phase is not game over. After a chain phase that removed nothing, no group of minChain
        // or more pieces may remain; stones and empty cells are skipped.
        bool seen[BoardColumns][BoardRows] = {};
        for (int column = FirstFieldColumn; column <= LastFieldColumn; ++column) {
            for (int row = FirstFieldRow; row <= LastFieldRow; ++row) {
                const uint8_t value = At(s, column, row);
                if (value < 1 || value > 6 || seen[column][row]) {
                    continue;
                }
                const int size = GroupSize(s, column, row, seen);
                if (size >= s.settings.minChain) {
                    return Fail(violation,
                                "groups: a group of %d pieces of %u at (%d, %d) survived the "
                                "search",
                                size, value, column, row);
                }
            }
        }
    }

    // spawn
    if (phase == PhaseFall || phase == PhaseChains) {
        // Spawn half-row 6 minus the tilt, halved: tilt 0 gives row 3, tilt 2 gives row 2, tilt -1
        // gives 7 / 2 = 3, and tilt -2 gives row 4.
        const int row = (SpawnHalfRow - s.columnTilt[SpawnColumn]) / 2;
        if (At(s, SpawnColumn, row) != CellEmpty) {
            return Fail(violation, "spawn: spawn cell (%u, %d) holds %u in phase %u", SpawnColumn,
                        row, At(s, SpawnColumn, row), phase);
        }
    }

    // queue
    if (s.pieceQueue[0] > CellStone || s.pieceQueue[1] < 1 || s.pieceQueue[1] > CellStone ||
        s.pieceQueue[2] < 1 || s.pieceQueue[2] > CellStone) {
        // Entries 1 and 2 always hold a piece or a stone (1..7). Entry 0 may also be 0.
        return Fail(violation, "queue: %u, %u, %u", s.pieceQueue[0], s.pieceQueue[1],
                    s.pieceQueue[2]);
    }
    // Only the weigh phase right after a landing may have no falling piece.
    if (s.pieceQueue[0] == 0 && phase != PhaseWeigh) {
        return Fail(violation, "queue: no piece in entry 0 in phase %u", phase);
    }

    // piece
    if (s.pieceQueue[0] != 0) {
        if (phase == PhaseFall) {
            const int column = s.pieceColumn;
            if (column < FirstFieldColumn || column > LastFieldColumn || s.pieceHalfRow < 6 ||
                s.pieceHalfRow > 35) {
                return Fail(violation, "piece: at column %d, half-row %u", column, s.pieceHalfRow);
            }
            // Example: half-row 6 in a column tilted 2 gives offset 4, which is row 2, the top of
            // the field. Half-row 35 with tilt -2 gives offset 37, which is row 18, off the field.
            const int offset = s.pieceHalfRow - s.columnTilt[column];
            const int row = offset / 2;
            if (offset < 2 * FirstFieldRow || row > LastFieldRow) {
                return Fail(violation, "piece: half-row %u in column %d (tilt %d) is off the field",
                            s.pieceHalfRow, column, s.columnTilt[column]);
            }
            if (At(s, column, row) != CellEmpty) {
                return Fail(violation, "piece: its cell (%d, %d) holds %u", column, row,
                            At(s, column, row));
            }
        } else if (s.pieceColumn != SpawnColumn || s.pieceHalfRow != SpawnHalfRow) {
            // Outside the fall phase, the next piece waits where AdvanceQueue put it.
            return Fail(violation, "piece: at (%u, %u), away from the spawn in phase %u",
                        s.pieceColumn, s.pieceHalfRow, phase);
        }
    }

    // settings
    const GameSettings& d = s.defaultSettings;
    const GameSettings& g = s.settings;
    // These three settings never change during a game. The drop interval and information mode
    // follow the level and are checked further down.
    if (g.minChain != d.minChain || g.showPans != d.showPans || g.previewCount != d.previewCount ||
        d.previewCount > 2) {
        return Fail(violation,
                    "settings: minChain %u, showPans %u, previewCount %u against the defaults "
                    "%u, %u, %u",
                    g.minChain, g.showPans, g.previewCount, d.minChain, d.showPans, d.previewCount);
    }

    // score, level
    if (s.score > ScoreCap || (s.score != ScoreCap && s.score % 20 != 0)) {
        return Fail(violation, "score: %u", s.score);
    }
    // Example: score 20000 gives 20000 / 500 + 1 = level 41.
    uint32_t level = s.score / PointsPerLevel + 1;
    if (level > MaxLevel) {
        level = MaxLevel;
    }
    if (s.level != level) {
        return Fail(violation, "level: %u at score %u", s.level, s.score);
    }

    // interval
    {
        // Worked out here rather than asked of the rules: one fewer step for every level.
        const int64_t intervalByLevel =
            static_cast<int64_t>(FirstLevelDropInterval) -
            static_cast<int64_t>(DropIntervalStepPerLevel) * (static_cast<int64_t>(s.level) - 1);
        // Example: level 41 gives 41 - 40 = 1, and higher levels stay at the floor of 1.
        const uint32_t interval = intervalByLevel < FastestDropInterval
                                      ? FastestDropInterval
                                      : static_cast<uint32_t>(intervalByLevel);
        const uint8_t info = s.level > NoReadoutsAboveLevel    ? 0
                             : s.level > WeightsOnlyAboveLevel ? 1
                                                               : d.infoMode;
        // Phase 5 sets the information mode to 3 for the final read-outs; the countdown phases
        // 6..20 that come before it do not.
        const bool followsLevel =
            g.dropInterval == interval &&
            (g.infoMode == info || (phase == PhaseGameOver && g.infoMode == 3));
        // The defaults stand until the first removal step recomputes the settings. That is either
        // a score of 0, or the hard start (score 20000, level 41) before its first chain phase has
        // run.
        const bool startDefaults =
            g.dropInterval == d.dropInterval && g.infoMode == d.infoMode &&
            (s.score == 0 || (s.score == HardStartScore && s.level == HardStartLevel &&
                              phase >= PhaseWeigh && phase <= PhaseGravity));
        if (!followsLevel && !startDefaults) {
            return Fail(violation, "interval: dropInterval %u, infoMode %u at level %u in phase %u",
                        g.dropInterval, g.infoMode, s.level, phase);
        }
    }

    // countdown
    {
        // The largest interval a removal step ever sets is the first level's.
        const uint32_t most =
            d.dropInterval > FirstLevelDropInterval ? d.dropInterval : FirstLevelDropInterval;
        // Zero is never a valid countdown; a value above the largest interval any level sets is
        // rejected too.
        if (s.dropCountdown < 1 || s.dropCountdown > most) {
            return Fail(violation, "countdown: %u outside 1..%u", s.dropCountdown, most);
        }
    }

    // keys
    if (s.keyLeft > 1 || s.keyRight > 1 || s.keyDown > 1) {
        return Fail(violation, "keys: left %u, right %u, down %u", s.keyLeft, s.keyRight,
                    s.keyDown);
    }

    // chain
    {
        // A cascade adds no pieces and each round removes at least minChain cells, so with
        // minChain 3 there are at most 90 / 3 = 30 rounds; a minChain of 0 is divided as 1.
        const int most = FieldCells / (d.minChain > 0 ? d.minChain : 1);
        if (s.chainCount > most) {
            return Fail(violation, "chain: chainCount %u above %d", s.chainCount, most);
        }
        // A chain phase that removes nothing resets the count before the fall phase. Only a new
        // game's empty field may still carry the previous game's count.
        if (phase == PhaseFall && s.chainCount != 0 && !FieldEmpty(s)) {
            return Fail(violation, "chain: chainCount %u in phase 1", s.chainCount);
        }
    }
    return true;
}
