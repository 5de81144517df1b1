// The committed icons (the program's icon groups and the desktop icons) and the generator that
// reproduces every committed picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "art_files.h"
#include "tests/support/temp_path.h"

namespace {

using arttest::Dib;
using arttest::kBlack;
using arttest::kDarkRed;
using arttest::kLightGrey;
using arttest::kOlive;
using arttest::kRed;
using arttest::kWhite;
using arttest::ResPath;
using arttest::RgbQuad;
using arttest::Sheet;
using arttest::Table;

// ---- Icons ---------------------------------------------------------------------------------

class Icons : public testing::TestWithParam<const char*> {};

// Each icon file is parsed and every image in it is checked. Each image must be 16 colours at 4
// bits with the 128-dark colour table, and its DIB height must be twice the icon height because
// the colour rows and the mask rows are stacked. At least one image must be 32 x 32.
TEST_P(Icons, HoldA32By32SixteenColourPictureWithItsMask) {
    auto icons = arttest::ParseIco(arttest::ReadFileBytes(ResPath(GetParam())));
    ASSERT_TRUE(icons) << GetParam();
    bool found = false;
    for (const auto& e : *icons) {
        EXPECT_EQ(e.colourCount, 16);
        EXPECT_EQ(e.bitCount, 4);
        EXPECT_EQ(e.dib.width, e.width);
        EXPECT_EQ(e.dib.height, 2 * e.height) << "colour rows and mask rows";
        EXPECT_EQ(e.dib.colours, Table(128));
        int drawn = 0;
        // Pixels are visited in row-major order, matching how the transparency flags are indexed
        // below with the DIB's width per row.
        for (int y = 0; y < e.dib.rows; ++y) {
            for (int x = 0; x < e.dib.width; ++x) {
                const bool clear = e.transparent[std::size_t(y * e.dib.width + x)];
                // Only opaque pixels that are not black count as drawn, so an opaque black outline
                // adds nothing to the coverage figure.
                drawn += !clear && e.dib.At(x, y) != kBlack;
                if (clear) {
                    // With the usual AND-mask-then-XOR drawing, a masked pixel leaves the screen
                    // unchanged only when its colour is black; any other colour would be XORed
                    // onto the background.
                    EXPECT_EQ(e.dib.At(x, y), kBlack) << "a transparent pixel keeps the screen";
                }
            }
        }
        // Integer division sets the bar: for 32 x 32 it is 1024 / 5 = 204, so at least 205 drawn
        // pixels are needed.
        EXPECT_GT(drawn, e.width * e.height / 5);
        // Other sizes may sit beside the 32 x 32 image; one matching entry is enough.
        found = found || (e.width == 32 && e.height == 32);
    }
    EXPECT_TRUE(found) << "a 32 x 32 picture";
}

INSTANTIATE_TEST_SUITE_P(FileAndWindow, Icons,
                         testing::Values("vantorel_file.ico", "vantorel_window.ico"));

// ---- The generator reproduces the committed files ------------------------------------------

// The desktop icons: one PNG for each size of the hicolor theme, as large as its folder says, in
// RGBA; and the browser program's two, as large as its web app manifest says, indexed with 4
// bits a pixel (their alpha in the palette's tRNS). Each is a file of its own (no size is a copy
// of another).
TEST(AppIcons, EachSizeIsAPngOfItsSizeAndKind) {
    // depth and colourType are compared against bytes 24 and 25 of the PNG, the bit-depth and
    // colour-type fields of IHDR.
    struct Icon {
        int size;
        std::string file;
        int depth, colourType;  // 8 and 6: RGBA; 4 and 3: indexed
    };
    std::vector<Icon> files;
    for (int size : {16, 24, 32, 48, 64, 128, 256}) {
        const std::string dim = std::to_string(size) + "x" + std::to_string(size);
        files.push_back({size, "icons/hicolor/" + dim + "/apps/org.vantorel.Vantorel.png", 8, 6});
    }
    files.push_back({192, "icons/web/vantorel-192.png", 4, 3});
    files.push_back({512, "icons/web/vantorel-512-maskable.png", 4, 3});
    // Each file's bytes are kept so that every later file is compared against all earlier ones.
    std::vector<arttest::Bytes> seen;
    for (const Icon& icon : files) {
        // Despite the name, this holds the file path; it only labels failure messages.
        const std::string& dim = icon.file;
        const arttest::Bytes png = arttest::ReadFileBytes(ResPath(icon.file));
        // The signature (8), IHDR length and type (8), IHDR data (13) and CRC (4) add up to 33, so
        // a larger file holds every field read below.
        ASSERT_GT(png.size(), 33u) << dim;
        const std::uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
        EXPECT_TRUE(std::equal(signature, signature + 8, png.begin())) << dim;
        // PNG stores its integers big-endian, so the first byte is the most significant.
        auto be32 = [&](std::size_t at) {
            return (std::uint32_t(png[at]) << 24) | (std::uint32_t(png[at + 1]) << 16) |
                   (std::uint32_t(png[at + 2]) << 8) | std::uint32_t(png[at + 3]);
        };
        // Width sits at 16 because the 8-byte signature, the 4-byte chunk length and the 4-byte
        // "IHDR" type come first; height follows at 20.
        EXPECT_EQ(be32(16), std::uint32_t(icon.size)) << dim << " width";
        EXPECT_EQ(be32(20), std::uint32_t(icon.size)) << dim << " height";
        EXPECT_EQ(png[24], icon.depth) << dim << " bit depth";
        EXPECT_EQ(png[25], icon.colourType) << dim << " colour type";
        for (const arttest::Bytes& other : seen) {
            EXPECT_FALSE(other == png) << dim;
        }
        seen.push_back(png);
    }
    // The scalable icon is checked only as text: it must have an svg element and a 32-unit square
    // viewBox.
    const arttest::Bytes svg =
        arttest::ReadFileBytes(ResPath("icons/hicolor/scalable/apps/org.vantorel.Vantorel.svg"));
    const std::string text(svg.begin(), svg.end());
    EXPECT_NE(text.find("<svg "), std::string::npos);
    EXPECT_NE(text.find("viewBox=\"0 0 32 32\""), std::string::npos);
}

TEST(Generator, ReproducesTheCommittedFilesByteForByte) {
    const std::filesystem::path out = UniqueTempPath("vantorel-artgen-check");
    // The directory is emptied first so that files left by an earlier run cannot satisfy the
    // comparison.
    std::filesystem::remove_all(out);
    std::filesystem::create_directories(out);
    // The executable and the output path are quoted so that paths with spaces reach the program as
    // one argument each.
    const std::string command =
        std::string("\"") + VANTOREL_ARTGEN + "\" --out \"" + out.string() + "\"";
    // A nonzero exit status ends the test before any comparison.
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    for (const char* name : {"tiles.bmp", "banner.bmp", "pans.bmp", "glyphs.bmp", "background.bmp",
                             "vantorel_file.ico", "vantorel_window.ico",
                             "icons/hicolor/16x16/apps/org.vantorel.Vantorel.png",
                             "icons/hicolor/24x24/apps/org.vantorel.Vantorel.png",
                             "icons/hicolor/32x32/apps/org.vantorel.Vantorel.png",
                             "icons/hicolor/48x48/apps/org.vantorel.Vantorel.png",
                             "icons/hicolor/64x64/apps/org.vantorel.Vantorel.png",
                             "icons/hicolor/128x128/apps/org.vantorel.Vantorel.png",
                             "icons/hicolor/256x256/apps/org.vantorel.Vantorel.png",
                             "icons/hicolor/scalable/apps/org.vantorel.Vantorel.svg",
                             "icons/web/vantorel-192.png", "icons/web/vantorel-512-maskable.png"}) {
        const auto committed = arttest::ReadFileBytes(ResPath(name));
        // Without this check, an empty committed file would pass whenever the generator also
        // produced nothing.
        EXPECT_FALSE(committed.empty()) << name;
        EXPECT_TRUE(committed == arttest::ReadFileBytes((out / name).string()))
            << name << " differs from what the generator draws; run it and commit the result";
    }
    std::filesystem::remove_all(out);
}

}  // namespace
