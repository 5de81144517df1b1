// The committed sheets: formats, sizes and every geometric rule the drawing relies on, for the
// tiles, pans, glyphs and banner (the background: background_test.cpp).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <string>

#include <unistd.h>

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
using arttest::Tile;
using arttest::TileCaption;

// ---- Format of the five sheets -------------------------------------------------------------

struct SheetCase {
    const char* file;
    int width, height;
    std::uint8_t dark;  // the dark shades of the colour table
};
const SheetCase kSheets[] = {
    {"tiles.bmp", 40, 256, 191},  {"banner.bmp", 240, 46, 191},      {"pans.bmp", 400, 64, 191},
    {"glyphs.bmp", 150, 12, 128}, {"background.bmp", 480, 336, 191},
};

class SheetFormat : public testing::TestWithParam<SheetCase> {};

TEST_P(SheetFormat, IsAFourBitBottomUpDibWithTheSixteenColourTable) {
    const SheetCase& c = GetParam();
    const arttest::Bytes bytes = arttest::ReadFileBytes(ResPath(c.file));
    auto bmp = arttest::ParseBmp(bytes);
    ASSERT_TRUE(bmp) << c.file;
    const Dib& d = bmp->dib;
    EXPECT_EQ(d.headerSize, 40u);
    EXPECT_EQ(d.width, c.width);
    EXPECT_EQ(d.height, c.height) << "rows must be stored bottom-up (positive height)";
    EXPECT_EQ(d.planes, 1);
    EXPECT_EQ(d.bitCount, 4);
    EXPECT_EQ(d.compression, 0u);
    EXPECT_TRUE(d.colorsUsed == 0 || d.colorsUsed == 16);
    EXPECT_EQ(d.colours, Table(c.dark));
    EXPECT_TRUE(d.paddingZero);
    const std::size_t rowBytes = ((std::size_t(c.width) * 4 + 31) / 32) * 4;
    EXPECT_EQ(bmp->pixelOffset, 14u + 40u + 64u);
    EXPECT_EQ(bytes.size(), bmp->pixelOffset + rowBytes * std::size_t(c.height));
    EXPECT_EQ(bmp->fileSize, bytes.size());
    EXPECT_EQ(arttest::U32(bytes, 14 + 20), rowBytes * std::size_t(c.height)) << "image size field";
}

INSTANTIATE_TEST_SUITE_P(AllSheets, SheetFormat, testing::ValuesIn(kSheets), [](const auto& test) {
    std::string n = test.param.file;
    return n.substr(0, n.find('.'));
});

// ---- Tiles ---------------------------------------------------------------------------------

TEST(Tiles, EmptyTileIsTheBlackOfTheWell) {
    const Dib& bg = Sheet("background.bmp");
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 40; ++x) {
            ASSERT_EQ(Tile(0, x, y), kBlack) << x << "," << y;
            ASSERT_EQ(Tile(0, x, y), bg.At(200 + x, 100 + y));
        }
    }
}

TEST(Tiles, WallCapEqualsTheWallAboveEveryPlayingColumn) {
    const Dib& bg = Sheet("background.bmp");
    for (int c = 1; c <= 6; ++c) {
        for (int y = 0; y < 16; ++y) {
            for (int x = 0; x < 40; ++x) {
                ASSERT_EQ(Tile(15, x, y), bg.At(80 + 40 * c + x, y))
                    << "column " << c << " pixel " << x << "," << y;
            }
        }
    }
}

struct BlockCase {
    int tile;
    std::uint8_t face, shade;
};
const BlockCase kBlocks[] = {{1, 12, 4}, {2, 10, 2}, {3, 14, 6}, {4, 9, 1},
                             {5, 13, 5}, {6, 11, 3}, {7, 8, 0}};

class Blocks : public testing::TestWithParam<BlockCase> {};

TEST_P(Blocks, HaveBevelsFaceColourAndTheDigitTheMarkedTileKeeps) {
    const BlockCase& b = GetParam();
    for (int i = 2; i < 38; ++i) {
        for (int t : {0, 1}) {
            EXPECT_EQ(Tile(b.tile, i, t), kWhite) << "top bevel " << i << "," << t;
            EXPECT_EQ(Tile(b.tile, i, 15 - t), b.shade) << "bottom bevel " << i;
        }
    }
    for (int j = 2; j < 14; ++j) {
        for (int t : {0, 1}) {
            EXPECT_EQ(Tile(b.tile, t, j), kWhite) << "left bevel " << t << "," << j;
            EXPECT_EQ(Tile(b.tile, 39 - t, j), b.shade) << "right bevel " << j;
        }
    }
    // The face is the block colour; the label is light grey, with a black outline on a block.
    int face = 0, label = 0;
    const int marked = b.tile + 7;
    for (int y = 2; y < 14; ++y) {
        for (int x = 2; x < 38; ++x) {
            const std::uint8_t p = Tile(b.tile, x, y);
            EXPECT_TRUE(p == b.face || p == kLightGrey || p == kBlack) << x << "," << y;
            face += p == b.face;
            label += p == kLightGrey;
            // The marked tile shows exactly the light grey of the block's digit and caption.
            EXPECT_EQ(Tile(marked, x, y) == kLightGrey, p == kLightGrey) << x << "," << y;
        }
    }
    // The outlined label takes about a third of the 36 x 12 face; the block colour the rest.
    EXPECT_GT(face, 36 * 12 * 3 / 5) << "the block colour covers most of the face";
    EXPECT_GT(label, 30) << "a large digit and a caption";
}

// Relative luminance of a colour of the sheet's table, as contrast ratios are reckoned.
double Luminance(const RgbQuad& c) {
    auto channel = [](std::uint8_t v) {
        const double s = v / 255.0;
        return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.r) + 0.7152 * channel(c.g) + 0.0722 * channel(c.b);
}

double Contrast(const RgbQuad& a, const RgbQuad& b) {
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The weight is readable without its colour: every pixel next to the light-grey digit and
// caption stands at least 3:1 against it, whatever the block's colour.
TEST_P(Blocks, DigitAndCaptionStandOutAtLeastThreeToOne) {
    const BlockCase& b = GetParam();
    const std::vector<RgbQuad>& table = Sheet("tiles.bmp").colours;
    ASSERT_EQ(table.size(), 16u);
    int label = 0;
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 40; ++x) {
            if (Tile(b.tile, x, y) != kLightGrey) {
                continue;
            }
            ++label;
            for (int dy = -1; dy <= 1; ++dy) {
                for (int dx = -1; dx <= 1; ++dx) {
                    const std::uint8_t n = Tile(b.tile, x + dx, y + dy);
                    if (n != kLightGrey) {
                        EXPECT_GE(Contrast(table[kLightGrey], table[n]), 3.0)
                            << "colour " << int(n) << " beside the label at " << x << "," << y;
                    }
                }
            }
        }
    }
    EXPECT_GT(label, 30);
}

INSTANTIATE_TEST_SUITE_P(OneToSevenAndTheStone, Blocks, testing::ValuesIn(kBlocks));

TEST(Tiles, MarkedTilesAreOnlyDigitAndCaptionOnBlack) {
    for (int v = 8; v <= 14; ++v) {
        for (int y = 0; y < 16; ++y) {
            for (int x = 0; x < 40; ++x) {
                const std::uint8_t p = Tile(v, x, y);
                EXPECT_TRUE(p == kBlack || p == kLightGrey) << v << ": " << x << "," << y;
                if (x < 2 || x > 37 || y < 2 || y > 13) {
                    EXPECT_EQ(p, kBlack) << "no bevel on marked tile " << v;
                }
            }
        }
    }
}

TEST(Tiles, EachValueShowsItsOwnDigit) {
    // Marked tiles 8..13 carry the weights 1..6 and 14 the stone's 0: no two look alike.
    std::set<std::vector<bool>> seen;
    for (int v = 8; v <= 14; ++v) {
        std::vector<bool> ink;
        for (int y = 0; y < 16; ++y) {
            for (int x = 0; x < 40; ++x) {
                ink.push_back(Tile(v, x, y) == kLightGrey);
            }
        }
        EXPECT_TRUE(seen.insert(ink).second) << "tile " << v << " repeats another";
    }
}

// The caption reads "kg": the g's tail hangs below the foot of the k, so it is no 9.
TEST(Tiles, CaptionGHangsBelowTheK) {
    int kFoot = -1, gFoot = -1;
    for (auto [x, y] : Normalised(TileCaption())) {
        int& foot = x < 3 ? kFoot : gFoot;  // the k is 3 pixels wide, the g follows a gap
        foot = std::max(foot, y);
    }
    ASSERT_GE(kFoot, 0);
    EXPECT_GE(gFoot, kFoot + 2);
}

// ---- Pans ----------------------------------------------------------------------------------

std::uint8_t Pan(int f, int x, int y) {
    return Sheet("pans.bmp").At(80 * f + x, y);
}

TEST(Pans, OnlyLightGreyLinesOnBlack) {
    const Dib& d = Sheet("pans.bmp");
    for (std::uint8_t p : d.pixels) {
        ASSERT_TRUE(p == kBlack || p == kLightGrey);
    }
}

class PanFrame : public testing::TestWithParam<int> {};

TEST_P(PanFrame, PlatesStemsBeamAndPostStandWhereTheColumnsNeedThem) {
    const int f = GetParam();
    const int left = 8 * f, right = 32 - 8 * f;
    for (int x = 0; x < 80; ++x) {
        const int plate = x < 40 ? left : right;
        for (int y = 0; y < plate; ++y) {
            ASSERT_EQ(Pan(f, x, y), kBlack)
                << "above the plate, where cells lie: " << x << "," << y;
        }
        EXPECT_EQ(Pan(f, x, plate), kLightGrey) << x;
        EXPECT_EQ(Pan(f, x, plate + 1), kLightGrey) << x;
    }
    // The stems hang from the plates' middles (columns 19, 20 and 59, 60), unbroken down to the
    // beam, which joins their feet; the post runs from the beam to the bottom.
    auto unbrokenFrom = [&](int x, int y) {
        int n = 0;
        while (y + n < 64 && Pan(f, x, y + n) == kLightGrey)
            ++n;
        return n;
    };
    for (int x : {19, 20})
        EXPECT_GE(unbrokenFrom(x, left + 2), 12) << "left stem " << x;
    for (int x : {59, 60})
        EXPECT_GE(unbrokenFrom(x, right + 2), 12) << "right stem " << x;
    for (int x : {39, 40}) {
        EXPECT_EQ(Pan(f, x, 63), kLightGrey);
        int y = 63;
        while (y > 0 && Pan(f, x, y - 1) == kLightGrey)
            --y;
        EXPECT_LE(y, 46) << "the post reaches the beam's middle";
    }
    // The beam: a lit pixel in every column between the stems, rising or falling monotonously
    // with the tilt.
    int previous = -1;
    for (int x = 21; x <= 58; ++x) {
        if (x >= 33 && x <= 46)
            continue;  // pivot and post
        int top = -1;
        // Search below the plate and its hanger.
        for (int y = (x < 40 ? left : right) + 5; y < 63 && top < 0; ++y) {
            if (Pan(f, x, y) == kLightGrey && Pan(f, x, y + 1) == kLightGrey) {
                top = y;
            }
        }
        ASSERT_GE(top, 0) << "beam column " << x;
        if (previous >= 0) {
            if (f < 2) {
                EXPECT_GE(top, previous) << x;
            } else if (f > 2) {
                EXPECT_LE(top, previous) << x;
            } else {
                EXPECT_EQ(top, 46) << x;
            }
        }
        previous = top;
    }
}

INSTANTIATE_TEST_SUITE_P(TiltsMinusTwoToTwo, PanFrame, testing::Range(0, 5));

TEST(Pans, LevelFrameHasOneBarAndAHorizontalBeam) {
    for (int x = 0; x < 80; ++x) {
        EXPECT_EQ(Pan(2, x, 16), kLightGrey);
        EXPECT_EQ(Pan(2, x, 17), kLightGrey);
        EXPECT_EQ(Pan(2, x, 15), kBlack);
    }
    for (int x = 19; x <= 60; ++x) {
        EXPECT_EQ(Pan(2, x, 46), kLightGrey) << x;
        EXPECT_EQ(Pan(2, x, 47), kLightGrey) << x;
    }
}

// ---- Glyphs --------------------------------------------------------------------------------

TEST(Glyphs, FifteenCrispWhiteOnBlackGlyphsWithABlankLast) {
    const Dib& d = Sheet("glyphs.bmp");
    std::set<std::vector<bool>> shapes;
    for (int g = 0; g < 15; ++g) {
        std::vector<bool> ink;
        int lit = 0;
        for (int y = 0; y < 12; ++y) {
            for (int x = 0; x < 10; ++x) {
                const std::uint8_t p = d.At(10 * g + x, y);
                ASSERT_TRUE(p == kBlack || p == kWhite) << "glyph " << g;
                ink.push_back(p == kWhite);
                lit += p == kWhite;
                if (x == 0 || x == 9) {
                    EXPECT_EQ(p, kBlack) << "glyphs keep apart: glyph " << g;
                }
            }
        }
        if (g == 14) {
            EXPECT_EQ(lit, 0) << "the blank glyph";
        } else {
            EXPECT_GT(lit, 8) << "glyph " << g;
            EXPECT_TRUE(shapes.insert(ink).second) << "glyph " << g << " repeats another";
        }
    }
}

// ---- Banner --------------------------------------------------------------------------------

TEST(Banner, WordsInTheirBoundsAndTheMaskIsTheirOnePixelDilation) {
    const Dib& d = Sheet("banner.bmp");
    int minX = 999, maxX = -1, minY = 999, maxY = -1, lit = 0;
    for (int y = 0; y < 23; ++y) {
        for (int x = 0; x < 240; ++x) {
            const std::uint8_t p = d.At(x, y);
            ASSERT_TRUE(p == kBlack || p == kWhite);
            if (p == kWhite) {
                ++lit;
                minX = std::min(minX, x), maxX = std::max(maxX, x);
                minY = std::min(minY, y), maxY = std::max(maxY, y);
            }
        }
    }
    EXPECT_GT(lit, 500);
    // Within columns 20..219 and rows 1..21, reaching both side columns so that the first
    // and the last slice show only the outline.
    EXPECT_EQ(minX, 20);
    EXPECT_EQ(maxX, 219);
    EXPECT_GE(minY, 1);
    EXPECT_LE(maxY, 21);
    for (int y = 0; y < 23; ++y) {
        for (int x = 0; x < 240; ++x) {
            bool near = false;
            for (int dy = -1; dy <= 1; ++dy) {
                for (int dx = -1; dx <= 1; ++dx) {
                    const int sx = x + dx, sy = y + dy;
                    near = near ||
                           (sx >= 0 && sx < 240 && sy >= 0 && sy < 23 && d.At(sx, sy) == kWhite);
                }
            }
            ASSERT_EQ(d.At(x, 23 + y), near ? kBlack : kWhite) << "mask at " << x << "," << y;
        }
    }
}

}  // namespace
