// The tick schedule of a trace, on a recording target, and the exact shape of a state line.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "engine/virtual_keys.h"
#include "tools/trace/trace_format.h"
#include "tools/trace/trace_run.h"

namespace {

// Records every call; a menu command starts the timer, and the timer stops by itself on the
// tick given in stopOnTick (counted from the last command), as a game over would.
class RecordingTarget final : public TraceTarget {
  public:
    // Every call is appended in the order it arrives, and the tests compare the whole list, so one
    // extra or missing call fails them.
    std::vector<std::string> calls;
    // Tick compares after incrementing, so the first tick after a command counts as 1; with 3 the
    // timer stops on the third tick after the last Easy or Hard.
    int stopOnTick = 0;  // 0: never
    bool running = false;
    int ticksSinceCommand = 0;
    // Zero-initialised; Tick raises score and the key events set keyLeft, so each printed line
    // shows how many ticks have been delivered and whether the latest key event was a press.
    GameState state{};

    void Create(uint32_t seed) override { calls.push_back("create " + std::to_string(seed)); }
    void Easy() override { Command("easy"); }
    void Hard() override { Command("hard"); }
    void KeyDown(uint32_t code) override {
        calls.push_back("down " + std::to_string(code));
        // Any code sets keyLeft, whatever the key, so a test can see where a key event falls
        // relative to the printed lines.
        state.keyLeft = 1;
    }
    void KeyUp(uint32_t code) override {
        calls.push_back("up " + std::to_string(code));
        state.keyLeft = 0;
    }
    void Tick() override {
        calls.push_back("tick");
        // score counts every tick since creation; a new command does not reset it, so in the
        // restart test the scores keep rising from 0 to 4.
        ++state.score;
        if (++ticksSinceCommand == stopOnTick) {
            running = false;
        }
    }
    // Stays false until the first Easy or Hard; the first test shows that RunTrace delivers no
    // tick while it is false and ends the run.
    bool TimerRunning() const override { return running; }
    void Paint() override { calls.push_back("paint"); }
    bool Shot(const std::string& path) override {
        calls.push_back("shot " + path);
        // Only the path "unwritable" fails, which lets one test make a single shot fail while the
        // others succeed.
        return path != "unwritable";
    }
    const GameState& State() const override { return state; }

  private:
    void Command(const char* name) {
        calls.push_back(name);
        running = true;
        // Resetting the count here means a command given on the stopping tick starts a fresh
        // countdown, which is what ACommandAtTheStoppingTickGoesOn relies on.
        ticksSinceCommand = 0;
    }
};

// Leaves path and line at their defaults; Shot below fills them in for shot events.
ScriptEvent Event(uint32_t at, EventKind kind, uint32_t code = 0) {
    ScriptEvent e;
    e.at = at;
    e.kind = kind;
    e.code = code;
    return e;
}

// Runs and answers the printed lines' tick counts and scores, as "t:score".
std::vector<std::string> RunLines(RecordingTarget& target, const std::vector<ScriptEvent>& events,
                                  uint32_t maxTicks, uint32_t seed = 77) {
    // An anonymous temporary file that is removed at fclose; the run writes into it and it is
    // rewound to read the lines back.
    std::FILE* out = std::tmpfile();
    EXPECT_NE(out, nullptr);
    EXPECT_TRUE(RunTrace(seed, maxTicks, events, target, out));
    std::rewind(out);
    std::vector<std::string> lines;
    // Sized by TraceLineCapacity so that each fgets reads exactly one whole state line.
    char buffer[TraceLineCapacity];
    while (std::fgets(buffer, sizeof buffer, out) != nullptr) {
        std::string line(buffer);
        // Each line starts "t=", so the tick number runs from index 2 to the first space; for "t=3
        // phase=..." the substring is "3".
        const std::size_t t = line.find(' ');
        const std::size_t score = line.find(" score=");
        const std::size_t keys = line.find(" keys=");
        // 7 and 6 skip " score=" and " keys="; only the first digit of the keys field is kept, and
        // in these tests that digit follows keyLeft. A line "t=3 ... score=3 ... keys=100" becomes
        // "3:3:1".
        lines.push_back(line.substr(2, t - 2) + ":" +
                        line.substr(score + 7, line.find(' ', score + 1) - score - 7) + ":" +
                        line.substr(keys + 6, 1));
    }
    std::fclose(out);
    return lines;
}

using Lines = std::vector<std::string>;
using Calls = std::vector<std::string>;

TEST(RunTrace, WithoutACommandNoTickIsDelivered) {
    RecordingTarget target;
    EXPECT_EQ(
        RunLines(target, {Event(0, EventKind::KeyDown, vk::A), Event(5, EventKind::Easy)}, 100),
        (Lines{"0:0:1"}));
    EXPECT_EQ(target.calls, (Calls{"create 77", "down 65"}));
}

TEST(RunTrace, EventsAtATickFollowItsLineAndEndsWhenTheTimerStops) {
    RecordingTarget target;
    target.stopOnTick = 3;
    const std::vector<ScriptEvent> events = {
        Event(0, EventKind::Easy),       Event(2, EventKind::KeyDown, 1),
        Event(3, EventKind::KeyUp, 2),   Event(3, EventKind::KeyDown, 3),
        Event(4, EventKind::KeyDown, 4),  // never reached
    };
    EXPECT_EQ(RunLines(target, events, 100),
              (Lines{"0:0:0", "1:1:0", "2:2:0", "3:3:1"}));  // the key at 2 shows at 3
    EXPECT_EQ(target.calls,
              (Calls{"create 77", "easy", "tick", "tick", "down 1", "tick", "up 2", "down 3"}));
}

// Hard stops on tick 2, but Easy at 2 is delivered after that stop and restarts the timer, so two
// more ticks follow and the lines run up to 4.
TEST(RunTrace, ACommandAtTheStoppingTickGoesOn) {
    RecordingTarget target;
    target.stopOnTick = 2;
    const std::vector<ScriptEvent> events = {Event(0, EventKind::Hard), Event(2, EventKind::Easy)};
    EXPECT_EQ(RunLines(target, events, 100), (Lines{"0:0:0", "1:1:0", "2:2:0", "3:3:0", "4:4:0"}));
    EXPECT_EQ(target.calls, (Calls{"create 77", "hard", "tick", "tick", "easy", "tick", "tick"}));
}

TEST(RunTrace, TheTickLimitEndsTheRunAfterItsEvents) {
    RecordingTarget target;
    const std::vector<ScriptEvent> events = {Event(0, EventKind::Easy),
                                             Event(2, EventKind::KeyDown, 9),
                                             Event(3, EventKind::KeyDown, 10)};
    // The largest uint32 seed reaches Create unchanged. The limit of 2 lets tick 2's KeyDown 9 run
    // but never reaches tick 3.
    EXPECT_EQ(RunLines(target, events, 2, 4294967295u), (Lines{"0:0:0", "1:1:0", "2:2:0"}));
    EXPECT_EQ(target.calls, (Calls{"create 4294967295", "easy", "tick", "tick", "down 9"}));

    RecordingTarget none;
    EXPECT_EQ(RunLines(none, {Event(0, EventKind::Easy)}, 0), (Lines{"0:0:0"}));
    EXPECT_EQ(none.calls, (Calls{"create 77", "easy"}));
}

// The line number given here is the one that RunTrace's error message quotes.
ScriptEvent Shot(uint32_t at, const char* path, int line) {
    ScriptEvent e = Event(at, EventKind::Shot);
    e.path = path;
    e.line = line;
    return e;
}

TEST(RunTrace, PaintsAndShotsHappenAtTheirTickInFileOrder) {
    RecordingTarget target;
    target.stopOnTick = 2;
    const std::vector<ScriptEvent> events = {
        Event(0, EventKind::Paint), Shot(0, "a.ppm", 2),        Event(0, EventKind::Easy),
        Shot(1, "b.ppm", 4),        Event(1, EventKind::Paint), Shot(1, "c.ppm", 6),
    };
    EXPECT_EQ(RunLines(target, events, 100), (Lines{"0:0:0", "1:1:0", "2:2:0"}));
    EXPECT_EQ(target.calls, (Calls{"create 77", "paint", "shot a.ppm", "easy", "tick", "shot b.ppm",
                                   "paint", "shot c.ppm", "tick"}));
}

// The failing shot makes RunTrace return false and fill in the error with the event's line and
// path, but the shot after it is still taken.
TEST(RunTrace, AShotThatCannotBeWrittenFailsTheRunButNotTheRest) {
    RecordingTarget target;
    const std::vector<ScriptEvent> events = {Shot(0, "unwritable", 3), Shot(0, "fine.ppm", 4)};
    std::FILE* out = std::tmpfile();
    ASSERT_NE(out, nullptr);
    std::string error;
    EXPECT_FALSE(RunTrace(77, 10, events, target, out, &error));
    std::fclose(out);
    EXPECT_EQ(error, "line 3: cannot write the frame 'unwritable'");
    EXPECT_EQ(target.calls, (Calls{"create 77", "shot unwritable", "shot fine.ppm"}));
}

// Every field is set near its widest value. The board prints rows 2 to 16 top to bottom and
// columns 1 to 6, with cell values written as single hex digits.
TEST(FormatStateLine, ExactShape) {
    GameState s{};
    s.phase = 19;
    s.score = 99999999;
    s.level = 99;
    s.chainCount = 12;
    s.pieceQueue[0] = 7;
    s.pieceQueue[1] = 0;
    s.pieceQueue[2] = 4;
    s.pieceColumn = 6;
    s.pieceHalfRow = 35;
    s.dropCountdown = 4294967295u;
    s.settings.dropInterval = 1;
    s.settings.infoMode = 0;
    s.keyLeft = 1;
    s.keyDown = 1;
    const uint8_t weights[6] = {90, 0, 15, 0, 5, 10};
    const int8_t tilts[6] = {18, -18, 3, -3, -1, 1};
    for (int c = 1; c <= 6; ++c) {
        s.columnWeight[c] = weights[c - 1];
        s.columnTilt[c] = tilts[c - 1];
    }
    for (int c = 1; c <= 6; ++c) {
        s.board[CellIndex(c, 2)] = static_cast<uint8_t>(c + 8);  // 9..14 as a..e
        s.board[CellIndex(c, 16)] = static_cast<uint8_t>(c);
    }
    s.board[CellIndex(3, 9)] = 7;
    // Column 0 is outside the six printed columns, so this 15 leaves no mark, while the 7 in
    // column 3 appears in the eighth group as 007000.
    s.board[CellIndex(0, 9)] = 15;  // walls are not printed
    char line[TraceLineCapacity];
    // The tick is passed separately from the state; the returned length covers the text including
    // its final newline.
    const std::size_t length = FormatStateLine(s, 4294967295u, line);
    EXPECT_EQ(std::string(line, length),
              "t=4294967295 phase=19 score=99999999 level=99 chain=12 queue=7,0,4 piece=6,35 "
              "drop=4294967295 interval=1 info=0 keys=101 weights=90,0,15,0,5,10 "
              "tilts=18,-18,3,-3,-1,1 board=9abcde/000000/000000/000000/000000/000000/000000/"
              "007000/000000/000000/000000/000000/000000/000000/123456\n");
}

}  // namespace
