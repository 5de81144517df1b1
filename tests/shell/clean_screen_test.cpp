// What the window shows after a new game and after a paint, through the trace runner's run of the
// program: a new game starts on exactly the picture a paint draws for it, and a paint once the
// game is over shows the banner slices the countdown has drawn so far.

#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "tests/shell/shell_support.h"
#include "tests/support/temp_path.h"
#include "tools/trace/shell_trace_target.h"
#include "tools/trace/trace_script.h"

namespace {

std::vector<char> ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<char>(std::istreambuf_iterator<char>(in), {});
}

// A recorded game of tests/traces, cut before tick `at`, with lines added at that tick.
struct RecordedGame {
    const char* name;
    uint32_t seed;
};
constexpr RecordedGame overTilt{"easy-cascade-overtilt", 6};
constexpr RecordedGame blockedSpawn{"hard-blocked-spawn", 3};

std::string ScriptUpTo(const RecordedGame& game, uint32_t at) {
    std::ifstream in(std::string(VANTOREL_SOURCE_DIR) + "/tests/traces/" + game.name + ".trace");
    std::string script;
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        uint32_t tick = 0;
        if (words >> tick && tick < at) {
            script += line + "\n";
        }
    }
    return script;
}

// The client area as a shot at the end of the run: the game's events before `at`, then `events`
// (separated by ";") and a shot, all at tick `at`.
std::vector<char> ShotAt(const RecordedGame& game, uint32_t at, const std::string& events) {
    const std::string path = UniqueTempPath("vantorel-clean-screen") + ".ppm";
    std::remove(path.c_str());
    std::string script = ScriptUpTo(game, at);
    std::istringstream lines(events);
    std::string event;
    while (std::getline(lines, event, ';')) {
        script += std::to_string(at) + " " + event + "\n";
    }
    script += std::to_string(at) + " shot " + path + "\n";
    std::vector<ScriptEvent> parsed;
    std::string error;
    EXPECT_TRUE(ParseScript(script, parsed, error)) << error;
    std::FILE* out = std::tmpfile();
    bool traced = false;
    EXPECT_EQ(RunProgramTrace(game.seed, at, parsed, out, &traced, &error), 0);
    EXPECT_TRUE(traced) << error;
    std::fclose(out);
    std::vector<char> shot = ReadFile(path);
    std::remove(path.c_str());
    EXPECT_EQ(shot.size(), std::string("P6\n480 336\n255\n").size() + 480 * 336 * 3);
    return shot;
}

// The pixels of the shot in a rectangle, row by row.
std::vector<char> Region(const std::vector<char>& shot, int x, int y, int width, int height) {
    const size_t header = std::string("P6\n480 336\n255\n").size();
    std::vector<char> pixels;
    for (int row = y; row < y + height; ++row) {
        const size_t start = header + (static_cast<size_t>(row) * 480 + x) * 3;
        pixels.insert(pixels.end(), shot.begin() + start, shot.begin() + start + width * 3);
    }
    return pixels;
}

struct Moment {
    const RecordedGame* game;
    uint32_t at;
    const char* what;
};

// Whatever stood on the field (stones sinking, pieces, a falling piece, a cascade, the banner),
// the new game's first picture is the one a paint draws for it.
TEST(CleanScreen, ANewGameShowsExactlyWhatAPaintDrawsForIt) {
    const Moment moments[] = {
        {&overTilt, 150, "mid-fall over landed pieces"},
        {&overTilt, 194, "mid-cascade, before a gravity step"},
        {&overTilt, 400, "mid-fall later in the game"},
        {&overTilt, 594, "game over found by a weighing, no slice yet"},
        {&overTilt, 600, "during the countdown"},
        {&overTilt, 610, "after the end"},
        {&blockedSpawn, 5, "stones of a Hard game sinking"},
        {&blockedSpawn, 60, "mid-fall over stones"},
        {&blockedSpawn, 130, "during the countdown of a blocked spawn"},
        {&blockedSpawn, 140, "after the end of a blocked spawn"},
    };
    for (const Moment& m : moments) {
        for (const char* command : {"easy", "hard"}) {
            SCOPED_TRACE(std::string(m.game->name) + " at " + std::to_string(m.at) + " (" + m.what +
                         "), " + command);
            const std::vector<char> started = ShotAt(*m.game, m.at, command);
            const std::vector<char> painted =
                ShotAt(*m.game, m.at, std::string(command) + ";paint");
            EXPECT_TRUE(started == painted);
        }
    }
}

// The banner strip: every slice position, steps 15 to 0.
constexpr int BannerX = 40, BannerY = 106, BannerWidth = 320, BannerHeight = 23;

// A paint during the countdown and after the end draws the slices revealed so far, no more, no
// fewer: the picture equals the one the ticks drew. Before the first slice it draws none.
TEST(CleanScreen, APaintShowsTheBannerSlicesRevealedSoFar) {
    struct Case {
        Moment moment;
        bool
            wholeFrame;  // a blocked spawn's last piece shows where it fell, a paint shows its cell
        bool words;      // white letters in the strip
    };
    const Case cases[] = {
        {{&overTilt, 594, "no slice yet"}, true, false},
        {{&overTilt, 597, "steps 15 to 13, left of the well"}, true, false},
        {{&overTilt, 604, "steps 15 to 6"}, true, true},
        {{&overTilt, 609, "steps 15 to 1"}, true, true},
        {{&overTilt, 610, "the whole banner"}, true, true},
        {{&blockedSpawn, 125, "step 15"}, false, false},
        {{&blockedSpawn, 133, "steps 15 to 8"}, false, true},
        {{&blockedSpawn, 140, "the whole banner"}, false, true},
    };
    // The strip as it stood when the game was found over, before the countdown drew anything.
    const std::vector<char> overTiltBefore =
        Region(ShotAt(overTilt, 594, ""), BannerX, BannerY, BannerWidth, BannerHeight);
    const std::vector<char> blockedSpawnBefore =
        Region(ShotAt(blockedSpawn, 124, ""), BannerX, BannerY, BannerWidth, BannerHeight);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.moment.game->name) + " at " + std::to_string(c.moment.at) +
                     " (" + c.moment.what + ")");
        const std::vector<char> drawn = ShotAt(*c.moment.game, c.moment.at, "");
        const std::vector<char> painted = ShotAt(*c.moment.game, c.moment.at, "paint");
        const std::vector<char> strip =
            Region(painted, BannerX, BannerY, BannerWidth, BannerHeight);
        EXPECT_TRUE(strip == Region(drawn, BannerX, BannerY, BannerWidth, BannerHeight));
        const std::vector<char>& before =
            c.moment.game == &overTilt ? overTiltBefore : blockedSpawnBefore;
        EXPECT_EQ(strip != before, c.words);
        if (c.wholeFrame) {
            EXPECT_TRUE(drawn == painted);
        }
    }
}

}  // namespace
