// The committed background: black exactly where the game draws, captions and brick where the
// drawing relies on them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "art_files.h"

namespace {

using arttest::Dib;
using arttest::kBlack;
using arttest::kDarkRed;
using arttest::kLightGrey;
using arttest::kOlive;
using arttest::kRed;
using arttest::kWhite;
using arttest::Normalised;
using arttest::ResPath;
using arttest::RgbQuad;
using arttest::Sheet;
using arttest::Table;
using arttest::TileCaption;

// ---- Background ----------------------------------------------------------------------------

struct Area {
    const char* name;
    int x0, y0, x1, y1;
    int textEnd;  // last column a read-out covers (boxes with a caption), else x1
};

std::vector<Area> BlackAreas() {
    // The well and the next, later, level and score read-outs; their textEnd equals x1, so they
    // carry no caption.
    std::vector<Area> a = {{"well", 120, 16, 359, 287, 359},
                           {"next", 400, 32, 439, 47, 439},
                           {"later", 413, 42, 452, 57, 452},
                           {"level", 410, 96, 429, 110, 429},
                           {"score", 380, 160, 459, 174, 459}};
    // Six weight boxes 40 pixels apart: c = 1 gives columns 121 to 157, with the caption after
    // column 139.
    for (int c = 1; c <= 6; ++c)
        a.push_back({"weight", 81 + 40 * c, 296, 117 + 40 * c, 311, 99 + 40 * c});
    // Three difference boxes for c = 1, 3, 5: c = 1 gives 139 to 184 with text to 168, c = 3 gives
    // 219 to 264.
    for (int c = 1; c <= 5; c += 2)
        a.push_back(
            {"difference", 139 + 40 * (c - 1), 316, 184 + 40 * (c - 1), 331, 168 + 40 * (c - 1)});
    return a;
}

// Bounds are inclusive on all four sides; the list is rebuilt on each call.
bool InArea(int x, int y) {
    for (const Area& a : BlackAreas()) {
        if (x >= a.x0 && x <= a.x1 && y >= a.y0 && y <= a.y1)
            return true;
    }
    return false;
}

TEST(Background, BlackExactlyInsideTheStatedAreas) {
    const Dib& bg = Sheet("background.bmp");
    // Covers the whole 480 x 336 client area; the first pass forbids black outside the areas, the
    // second demands it up to textEnd and allows only black or light grey in the caption part.
    for (int y = 0; y < 336; ++y) {
        for (int x = 0; x < 480; ++x) {
            if (!InArea(x, y)) {
                ASSERT_NE(bg.At(x, y), kBlack) << "black outside the areas at " << x << "," << y;
            }
        }
    }
    for (const Area& a : BlackAreas()) {
        for (int y = a.y0; y <= a.y1; ++y) {
            for (int x = a.x0; x <= a.x1; ++x) {
                if (x <= a.textEnd) {
                    ASSERT_EQ(bg.At(x, y), kBlack) << a.name << " at " << x << "," << y;
                } else {
                    ASSERT_TRUE(bg.At(x, y) == kBlack || bg.At(x, y) == kLightGrey)
                        << a.name << " caption at " << x << "," << y;
                }
            }
        }
    }
}

TEST(Background, EveryWeightAndDifferenceBoxCarriesTheTileCaption) {
    const Dib& bg = Sheet("background.bmp");
    const auto caption = Normalised(TileCaption());
    ASSERT_FALSE(caption.empty());
    for (const Area& a : BlackAreas()) {
        // Boxes without a caption are skipped.
        if (a.textEnd == a.x1)
            continue;
        std::set<std::pair<int, int>> px;
        for (int y = a.y0; y <= a.y1; ++y) {
            for (int x = a.textEnd + 1; x <= a.x1; ++x) {
                if (bg.At(x, y) == kLightGrey)
                    px.insert({x, y});
            }
        }
        // Shapes are compared after Normalised, so the caption may sit at any offset, provided its
        // right edge lies within four columns of the box's right side.
        EXPECT_EQ(Normalised(px), caption) << a.name << " box at x " << a.x0;
        int right = 0;
        for (auto [x, y] : px)
            right = std::max(right, x);
        EXPECT_GE(right, a.x1 - 4) << "the caption stands at the right end of the box";
    }
}

TEST(Background, WallColumnsAndTheStripAboveTheWellAreBrick) {
    const Dib& bg = Sheet("background.bmp");
    int brick = 0, mortar = 0;
    // Pixels inside a black area are exempt; the score box, for one, reaches into the right wall's
    // columns 380 to 399.
    auto check = [&](int x, int y) {
        if (InArea(x, y))
            return;
        const std::uint8_t p = bg.At(x, y);
        EXPECT_TRUE(p == kDarkRed || p == kRed || p == kOlive) << x << "," << y;
        brick += p == kDarkRed;
        mortar += p == kOlive;
    };
    // The walls either side of the well, columns 80 to 119 and 360 to 399, and the 16 rows above
    // it.
    for (int y = 0; y < 336; ++y) {
        for (int x = 80; x < 120; ++x)
            check(x, y);
        for (int x = 360; x < 400; ++x)
            check(x, y);
    }
    for (int y = 0; y < 16; ++y) {
        for (int x = 120; x < 360; ++x)
            check(x, y);
    }
    // Mortar must be present, over 500 olive pixels, yet thin: bricks outnumber it more than four
    // to one.
    EXPECT_GT(brick, 4 * mortar) << "dark red bricks with thin olive mortar";
    EXPECT_GT(mortar, 500);
}

struct LetteringCase {
    const char* what;
    int x0, y0, x1, y1;
    int minWhite;
};
// Each case sets a minimum count of white pixels in an inclusive rectangle, not an exact pattern.
const LetteringCase kLettering[] = {
    {"NEXT label", 400, 16, 452, 31, 20},    {"LEVEL label", 400, 80, 479, 95, 20},
    {"SCORE label", 380, 144, 459, 159, 20}, {"title", 0, 0, 79, 95, 200},
    {"logo", 400, 190, 479, 335, 300},
};

class Lettering : public testing::TestWithParam<LetteringCase> {};

TEST_P(Lettering, IsWhiteInItsPlace) {
    const LetteringCase& c = GetParam();
    const Dib& bg = Sheet("background.bmp");
    int white = 0;
    for (int y = c.y0; y <= c.y1; ++y) {
        for (int x = c.x0; x <= c.x1; ++x)
            white += bg.At(x, y) == kWhite;
    }
    EXPECT_GE(white, c.minWhite) << c.what;
}

INSTANTIATE_TEST_SUITE_P(LabelsTitleAndLogo, Lettering, testing::ValuesIn(kLettering));

}  // namespace
