// vantorel-artgen: draws the sheets and icons of the game and writes them to a folder.
//   vantorel-artgen --out DIR [--contact-sheet FILE.png]
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "art.h"

namespace {

// Opens with truncation and checks the stream only after close(), so a failed open, a short write
// or a failed flush all end in false with a message.
bool WriteFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) {
        std::cerr << "vantorel-artgen: cannot write " << path << "\n";
        return false;
    }
    return true;
}

// The application icons, as the hicolor icon theme lays them out under the application id, and
// the browser program's icons in icons/web/.
bool WriteAppIcons(const artgen::Artwork& art, const std::string& outDir) {
    const std::string theme = outDir + "/icons/hicolor/";
    const std::string name = "/apps/org.vantorel.Vantorel";
    std::error_code error;
    // Each size goes to its own theme folder: size 48 gives
    // icons/hicolor/48x48/apps/org.vantorel.Vantorel.png.
    for (const artgen::AppIcon& icon : artgen::DrawAppIcons(art)) {
        const std::string size = std::to_string(icon.size) + "x" + std::to_string(icon.size);
        // Folder errors land in error and are not checked; a missing folder shows up as a
        // WriteFile failure instead.
        std::filesystem::create_directories(theme + size + "/apps", error);
        // An empty PNG counts as a failure; the loop stops at the first bad icon, and files
        // already written stay.
        if (icon.png.empty() || !WriteFile(theme + size + name + ".png", icon.png)) {
            return false;
        }
    }
    std::filesystem::create_directories(outDir + "/icons/web", error);
    for (const artgen::WebIcon& icon : artgen::DrawWebIcons()) {
        if (icon.png.empty() || !WriteFile(outDir + "/icons/web/" + icon.name, icon.png)) {
            return false;
        }
    }
    const std::string svg = artgen::DrawAppIconSvg();
    std::filesystem::create_directories(theme + "scalable/apps", error);
    return WriteFile(theme + "scalable" + name + ".svg",
                     std::vector<std::uint8_t>(svg.begin(), svg.end()));
}

// Status 2 marks bad arguments, apart from 1 for write failures.
int Usage() {
    std::cerr << "usage: vantorel-artgen --out DIR [--contact-sheet FILE.png]\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::string outDir;
    std::string contact;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Each flag needs a value after it; a flag in last place or any other word is a usage
        // error, and a repeated flag keeps its last value.
        if ((arg == "--out" || arg == "--contact-sheet") && i + 1 < argc) {
            (arg == "--out" ? outDir : contact) = argv[++i];
        } else {
            return Usage();
        }
    }
    if (outDir.empty() && contact.empty()) {
        return Usage();
    }
    // Drawn once for both outputs; DrawArtwork aborts the process if the wall cap check fails.
    const artgen::Artwork art = artgen::DrawArtwork();
    if (!outDir.empty()) {
        const artgen::Palette sheet = artgen::SheetPalette();
        const artgen::Palette glyph = artgen::GlyphPalette();
        // The glyph sheet and both .ico files use the glyph palette. The && chain stops at the
        // first failed write, so the app icons are only attempted when all seven files succeeded.
        const bool ok =
            WriteFile(outDir + "/tiles.bmp", artgen::EncodeBmp(art.tiles, sheet)) &&
            WriteFile(outDir + "/banner.bmp", artgen::EncodeBmp(art.banner, sheet)) &&
            WriteFile(outDir + "/pans.bmp", artgen::EncodeBmp(art.pans, sheet)) &&
            WriteFile(outDir + "/glyphs.bmp", artgen::EncodeBmp(art.glyphs, glyph)) &&
            WriteFile(outDir + "/background.bmp", artgen::EncodeBmp(art.background, sheet)) &&
            WriteFile(outDir + "/vantorel_file.ico", artgen::EncodeIco(art.fileIcon, glyph)) &&
            WriteFile(outDir + "/vantorel_window.ico", artgen::EncodeIco(art.windowIcon, glyph));
        if (!ok || !WriteAppIcons(art, outDir)) {
            return 1;
        }
    }
    // Only reached when the folder output succeeded or was not asked for.
    if (!contact.empty() && !artgen::WriteContactSheet(art, contact)) {
        std::cerr << "vantorel-artgen: cannot write " << contact << "\n";
        return 1;
    }
    return 0;
}
