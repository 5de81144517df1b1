// What the artwork tests share: the committed files by name, the decoded sheets and the
// sixteen-colour table they carry.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "readers.h"

namespace arttest {

// Palette indices of the table Table builds, so pixels read with At compare directly against them.
inline constexpr std::uint8_t kBlack = 0, kDarkRed = 1, kOlive = 3, kLightGrey = 7, kRed = 9,
                              kWhite = 15;

inline std::string ResPath(const std::string& name) {
    return std::string(VANTOREL_RES_DIR) + "/" + name;
}

// Each sheet is decoded once per test process and kept in a static map, whose nodes do not move,
// so the returned reference stays valid. A file that does not decode records a failure and aborts,
// since no reference could be returned.
inline const Dib& Sheet(const std::string& name) {
    static std::map<std::string, Dib> cache;
    auto it = cache.find(name);
    if (it == cache.end()) {
        auto bmp = arttest::ParseBmp(arttest::ReadFileBytes(ResPath(name)));
        if (!bmp) {
            ADD_FAILURE() << name << " is not a 4-bit uncompressed bitmap";
            std::abort();
        }
        it = cache.emplace(name, bmp->dib).first;
    }
    return it->second;
}

// Entries in blue, green, red, reserved order; dark sets the half-intensity channel of entries 1
// to 6.
inline std::vector<RgbQuad> Table(std::uint8_t dark) {
    return {{0, 0, 0, 0},       {0, 0, dark, 0},    {0, dark, 0, 0},    {0, dark, dark, 0},
            {dark, 0, 0, 0},    {dark, 0, dark, 0}, {dark, dark, 0, 0}, {192, 192, 192, 0},
            {128, 128, 128, 0}, {0, 0, 255, 0},     {0, 255, 0, 0},     {0, 255, 255, 0},
            {255, 0, 0, 0},     {255, 0, 255, 0},   {255, 255, 0, 0},   {255, 255, 255, 0}};
}

// Tiles are stacked 16 rows each: value v occupies rows 16v to 16v+15, so Tile(8, ...) reads rows
// 128 to 143.
inline std::uint8_t Tile(int v, int x, int y) {
    return Sheet("tiles.bmp").At(x, 16 * v + y);
}

// The caption of the marked weight-1 tile: its light-grey pixels right of the digit, as a shape
// relative to its own top-left corner.
inline std::set<std::pair<int, int>> TileCaption() {
    int digitEnd = -1;
    bool seenInk = false;
    // The digit is the first run of light-grey columns from the left; digitEnd is the first blank
    // column after it, where the loop stops.
    for (int x = 0; x < 40 && digitEnd < 0; ++x) {
        bool column = false;
        for (int y = 0; y < 16; ++y)
            column = column || Tile(8, x, y) == kLightGrey;
        if (column)
            seenInk = true;
        if (seenInk && !column)
            digitEnd = x;
    }
    std::set<std::pair<int, int>> px;
    for (int y = 0; y < 16; ++y) {
        for (int x = digitEnd; x < 40; ++x) {
            if (Tile(8, x, y) == kLightGrey)
                px.insert({x, y});
        }
    }
    return px;
}

inline std::set<std::pair<int, int>> Normalised(const std::set<std::pair<int, int>>& px) {
    // Starts above any coordinate a sheet has; the shape is moved so its smallest x and y become
    // 0.
    int x0 = 1 << 20, y0 = 1 << 20;
    for (auto [x, y] : px) {
        x0 = std::min(x0, x);
        y0 = std::min(y0, y);
    }
    std::set<std::pair<int, int>> out;
    for (auto [x, y] : px)
        out.insert({x - x0, y - y0});
    return out;
}

}  // namespace arttest
