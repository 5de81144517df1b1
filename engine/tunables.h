// The rules' numbers that shape a game's course: how the level follows the score, how fast the
// pieces fall at each level, which piece values each level supplies, and where the score stops.
// The rule operations compute from these and nothing else, so changing the pace of the game is an
// edit here (docs/changing-a-rule.md lists what else must follow: the independent model of the
// rules, the recorded traces and the docs).
#pragma once

#include <cstdint>

// Score and level.
inline constexpr uint32_t ScoreCap = 99999999;
inline constexpr uint32_t PointsPerLevel = 500;  // level 1 up to 499 points, level 2 from 500
inline constexpr uint8_t MaxLevel = 99;

// The level that a score reaches: one more for every PointsPerLevel points, at most MaxLevel.
constexpr uint8_t LevelForScore(uint32_t score) {
    const uint32_t level = score / PointsPerLevel + 1;
    return static_cast<uint8_t>(level > MaxLevel ? MaxLevel : level);
}

// Drop speed: the fall steps between two automatic half-row descents. Level 1 starts at
// FirstLevelDropInterval, each level takes DropIntervalStepPerLevel off, and no level goes below
// FastestDropInterval (reached at level 41).
inline constexpr uint32_t FirstLevelDropInterval = 41;
inline constexpr uint32_t DropIntervalStepPerLevel = 1;
inline constexpr uint32_t FastestDropInterval = 1;

constexpr uint32_t DropIntervalForLevel(uint8_t level) {
    const int64_t interval = static_cast<int64_t>(FirstLevelDropInterval) -
                             static_cast<int64_t>(DropIntervalStepPerLevel) * (level - 1);
    return interval < static_cast<int64_t>(FastestDropInterval) ? FastestDropInterval
                                                                : static_cast<uint32_t>(interval);
}

// The read-outs hidden as the level rises: above the first level the pair differences go (only
// the column weights stay), above the second the weights go as well.
inline constexpr uint8_t WeightsOnlyAboveLevel = 20;
inline constexpr uint8_t NoReadoutsAboveLevel = 50;

// Piece bands: every LevelsPerBand levels make a band; a band supplies the values base + 1 to
// base + size with equal chances (7 is a stone). The last band holds for every higher level.
struct PieceBand {
    uint8_t base;
    uint8_t size;
};
inline constexpr uint8_t LevelsPerBand = 10;
inline constexpr PieceBand PieceBands[] = {
    {0, 3},  // levels 1..10: 1 to 3
    {0, 4},  // levels 11..20: 1 to 4
    {0, 5},  // levels 21..30: 1 to 5
    {0, 6},  // levels 31..40: 1 to 6
    {1, 6},  // levels 41..50: 2 to 6 and stones
    {2, 5},  // levels 51..60: 3 to 6 and stones
    {3, 4},  // levels 61 and higher: 4 to 6 and stones
};
inline constexpr int PieceBandCount = sizeof PieceBands / sizeof PieceBands[0];

constexpr PieceBand PieceBandForLevel(uint8_t level) {
    const int band = (static_cast<int>(level) - 1) / LevelsPerBand;
    return PieceBands[band < PieceBandCount ? band : PieceBandCount - 1];
}

// The hard game's start: stones in the top rows of the field down to this row, and the score (and
// so the level) of its first moments.
inline constexpr int HardStoneLastRow = 7;
inline constexpr uint32_t HardStartScore = 20000;
inline constexpr uint8_t HardStartLevel = LevelForScore(HardStartScore);
