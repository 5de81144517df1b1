// The application icon for the desktop: the file icon's balance on the black of the well in a
// grey frame, at 16, 24, 32, 48, 64, 128 and 256 pixels and as SVG.
//
// 16 and 32 are the file icon's own pictures (drawn pixel by pixel in sheets.cpp). Every other
// size is drawn for itself from the same design, laid out on a 32-unit grid: each shape's edges
// are placed on whole pixels of the size being drawn, lines keep at least one pixel, and the
// weights on the blocks are set in the pixel font that fits the block (none at 24, the 3 x 5 font
// at 48, the 7 x 10 digits at 64, smoothed to twice and four times their size at 128 and 256).
// Nothing is ever scaled up from a smaller picture.
#include <png.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "art.h"

namespace artgen {

namespace {

// A rectangle of the design, inclusive bounds in units of the 32-unit grid.
struct Box {
    int x0, y0, x1, y1;
    std::uint8_t colour;
};

struct DesignBlock {
    int x0, y0, x1, y1;
    std::uint8_t face, shade;
    char digit;
};

// The balance: two blocks (4 over 3) on the left plate, one (2) on the right, the beam tilted
// down towards the heavier side, the post on a stepped foot. Colours as the tiles have them.
constexpr DesignBlock kDesignBlocks[] = {{3, 5, 13, 11, Red, DarkRed, '4'},
                                         {3, 12, 13, 18, Cyan, Teal, '3'},
                                         {18, 7, 28, 13, Green, DarkGreen, '2'}};
constexpr Box kDesignParts[] = {
    {2, 19, 14, 20, LightGrey},   // left plate
    {17, 14, 29, 15, LightGrey},  // right plate
    {7, 21, 8, 23, LightGrey},    // left hanger
    {23, 16, 24, 17, LightGrey},  // right hanger
    {15, 21, 16, 29, LightGrey},  // post
    {14, 20, 17, 20, White},      // pivot
    {12, 28, 19, 28, LightGrey},  // foot, upper step
    {10, 29, 21, 29, LightGrey},  // foot, lower step
};
// The beam: its upper edge runs from (7, 24) on the left to (25, 18) on the right, 2 units thick.
constexpr int kBeamX0 = 7, kBeamY0 = 24, kBeamX1 = 25, kBeamY1 = 18, kBeamThick = 2;

struct Rgba {
    std::uint8_t r, g, b, a;
};

class Picture {
  public:
    Picture(int size) : size_(size), pixels_(std::size_t(size * size), Rgba{0, 0, 0, 0}) {}
    int Size() const { return size_; }
    void Set(int x, int y, Rgba colour) {
        if (x >= 0 && y >= 0 && x < size_ && y < size_) {
            pixels_[std::size_t(y * size_ + x)] = colour;
        }
    }
    void Fill(int x0, int y0, int x1, int y1, Rgba colour) {
        for (int y = y0; y <= y1; ++y) {
            for (int x = x0; x <= x1; ++x) {
                Set(x, y, colour);
            }
        }
    }
    const std::vector<Rgba>& Pixels() const { return pixels_; }

  private:
    int size_;
    std::vector<Rgba> pixels_;
};

Rgba Opaque(std::uint8_t colour) {
    const Rgb c = GlyphPalette()[colour];
    return {c.r, c.g, c.b, 255};
}

// The first and last pixel of the span of units [u0, u1] at `size` pixels: edges on whole
// pixels, at least one pixel.
int Low(int u, int size) {
    return u * size / 32;
}
int High(int u, int size) {
    return std::max(Low(u, size), (u + 1) * size / 32 - 1);
}

// The weight on a block in the font that fits a block of `height` pixels, and its scale.
Mask WeightGlyph(char digit, int height) {
    if (height < 10) {
        return {};
    }
    if (height < 14) {
        return RenderText(Font::Tiny, std::string_view(&digit, 1));
    }
    const Mask digits = RenderText(Font::Digits, std::string_view(&digit, 1));
    if (height < 28) {
        return digits;
    }
    if (height < 56) {
        return SmoothScale(digits, 2);
    }
    return SmoothScale(SmoothScale(digits, 2), 2);
}

Picture DrawDesign(int size) {
    Picture p(size);
    const int line = std::max(1, size / 32);  // one unit, in whole pixels
    // The well, its corners rounded from 64 pixels on, and the grey frame.
    const int radius = size >= 64 ? size / 16 : 0;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const int dx = std::max({radius - x, x - (size - 1 - radius), 0});
            const int dy = std::max({radius - y, y - (size - 1 - radius), 0});
            const int d2 = dx * dx + dy * dy;
            if (radius == 0 ? ((x == 0 || x == size - 1) && (y == 0 || y == size - 1))
                            : d2 > radius * radius) {
                continue;  // outside the rounded corner: transparent
            }
            const bool edge = x < line || y < line || x >= size - line || y >= size - line ||
                              (radius > 0 && d2 > (radius - line) * (radius - line));
            p.Set(x, y, Opaque(edge ? Grey : Black));
        }
    }
    for (const DesignBlock& b : kDesignBlocks) {
        const int x0 = Low(b.x0, size), y0 = Low(b.y0, size);
        const int x1 = High(b.x1, size), y1 = High(b.y1, size);
        p.Fill(x0, y0, x1, y1, Opaque(b.face));
        p.Fill(x0, y0, x1 - line, y0 + line - 1, Opaque(White));
        p.Fill(x0, y0, x0 + line - 1, y1 - line, Opaque(White));
        p.Fill(x0 + line, y1 - line + 1, x1, y1, Opaque(b.shade));
        p.Fill(x1 - line + 1, y0 + line, x1, y1, Opaque(b.shade));
        const Mask glyph = WeightGlyph(b.digit, y1 - y0 + 1);
        const int gx = (x0 + x1 + 1 - glyph.width) / 2;
        const int gy = (y0 + y1 + 1 - glyph.height) / 2;
        for (int y = 0; y < glyph.height; ++y) {
            for (int x = 0; x < glyph.width; ++x) {
                if (glyph.At(x, y)) {
                    p.Set(gx + x, gy + y, Opaque(Black));
                }
            }
        }
    }
    // The beam, column by column of pixels: its upper edge on the line between its ends.
    const int bx0 = Low(kBeamX0, size), bx1 = High(kBeamX1, size);
    const int by0 = Low(kBeamY0, size), by1 = Low(kBeamY1, size);
    const int thick = High(kBeamY0 + kBeamThick - 1, size) - by0 + 1;
    for (int x = bx0; x <= bx1; ++x) {
        const int y = by0 + ((by1 - by0) * (x - bx0) * 2 + (bx1 - bx0)) / (2 * (bx1 - bx0));
        p.Fill(x, y, x, y + thick - 1, Opaque(LightGrey));
    }
    for (const Box& b : kDesignParts) {
        p.Fill(Low(b.x0, size), Low(b.y0, size), High(b.x1, size), High(b.y1, size),
               Opaque(b.colour));
    }
    return p;
}

Picture FromIcon(const Artwork::IconImage& icon) {
    Picture p(icon.picture.Width());
    for (int y = 0; y < p.Size(); ++y) {
        for (int x = 0; x < p.Size(); ++x) {
            if (!icon.transparent.At(x, y)) {
                p.Set(x, y, Opaque(icon.picture.At(x, y)));
            }
        }
    }
    return p;
}

void AppendBytes(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

// Writes a square PNG of the given size at compression level 9: the header with the bit depth
// and colour type, whatever chunks `describe` adds before the image (a palette), and the rows
// `row` gives, packed by libpng from one sample a byte where the depth is below 8. Answers
// nothing when libpng fails.
template <typename Describe, typename Row>
std::vector<std::uint8_t> WritePng(int size, int bitDepth, int colourType, Describe describe,
                                   Row row) {
    std::vector<std::uint8_t> out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!png || !info) {
        png_destroy_write_struct(&png, &info);
        return {};
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return {};
    }
    png_set_write_fn(png, &out, &AppendBytes, nullptr);
    png_set_compression_level(png, 9);
    png_set_IHDR(png, info, png_uint_32(size), png_uint_32(size), bitDepth, colourType,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    describe(png, info);
    png_write_info(png, info);
    if (bitDepth < 8) {
        png_set_packing(png);  // one sample a byte in, packed out
    }
    for (int y = 0; y < size; ++y) {
        png_write_row(png, row(y));
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

std::vector<std::uint8_t> EncodePng(const Picture& picture) {
    static_assert(sizeof(Rgba) == 4, "PNG rows are written straight from the pixels");
    return WritePng(
        picture.Size(), 8, PNG_COLOR_TYPE_RGBA, [](png_structp, png_infop) {},
        [&](int y) {
            return reinterpret_cast<png_const_bytep>(
                &picture.Pixels()[std::size_t(y) * picture.Size()]);
        });
}

// The same picture as an indexed PNG of 4 bits a pixel (its colours are the 16 of the palette
// and transparency, so that at most 16 entries are used), with the transparent entries' alpha
// in tRNS: a third of the RGBA file's size, for the browser program's icons, which every page
// visit may fetch. Answers nothing when the picture has more than 16 colours.
std::vector<std::uint8_t> EncodeIndexedPng(const Picture& picture) {
    std::vector<Rgba> colours;
    std::vector<std::uint8_t> indices;
    indices.reserve(picture.Pixels().size());
    for (const Rgba& c : picture.Pixels()) {
        auto same = [&](const Rgba& o) {
            return o.r == c.r && o.g == c.g && o.b == c.b && o.a == c.a;
        };
        auto it = std::find_if(colours.begin(), colours.end(), same);
        if (it == colours.end()) {
            if (colours.size() == 16) {
                return {};
            }
            colours.push_back(c);
            it = colours.end() - 1;
        }
        indices.push_back(static_cast<std::uint8_t>(it - colours.begin()));
    }
    std::vector<png_color> palette;
    std::vector<png_byte> alpha;
    for (const Rgba& c : colours) {
        palette.push_back(png_color{c.r, c.g, c.b});
        alpha.push_back(c.a);
    }
    return WritePng(
        picture.Size(), 4, PNG_COLOR_TYPE_PALETTE,
        [&](png_structp png, png_infop info) {
            png_set_PLTE(png, info, palette.data(), static_cast<int>(palette.size()));
            png_set_tRNS(png, info, alpha.data(), static_cast<int>(alpha.size()), nullptr);
        },
        [&](int y) { return &indices[std::size_t(y) * picture.Size()]; });
}

std::string Hex(std::uint8_t colour) {
    const Rgb c = GlyphPalette()[colour];
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", c.r, c.g, c.b);
    return text;
}

std::string SvgRect(double x, double y, double w, double h, std::uint8_t colour) {
    char text[160];
    std::snprintf(text, sizeof text,
                  "  <rect x=\"%g\" y=\"%g\" width=\"%g\" height=\"%g\" fill=\"%s\"/>\n", x, y, w,
                  h, Hex(colour).c_str());
    return text;
}

}  // namespace

std::vector<AppIcon> DrawAppIcons(const Artwork& art) {
    std::vector<AppIcon> icons;
    for (int size : {16, 24, 32, 48, 64, 128, 256}) {
        Picture picture(size);
        if (size == 32 || size == 16) {
            const auto& own = art.fileIcon[size == 32 ? 0 : 1];
            picture = FromIcon(own);
        } else {
            picture = DrawDesign(size);
        }
        icons.push_back({size, EncodePng(picture)});
    }
    return icons;
}

std::vector<WebIcon> DrawWebIcons() {
    std::vector<WebIcon> icons;
    icons.push_back({"vantorel-192.png", EncodeIndexedPng(DrawDesign(192))});
    // 288 = 9 x 32 keeps the grid's edges on whole pixels; half its diagonal (204 pixels) stays
    // within the 204.8-pixel safe circle of a 512-pixel maskable icon.
    constexpr int kSize = 512, kDesign = 288, kOffset = (kSize - kDesign) / 2;
    Picture maskable(kSize);
    maskable.Fill(0, 0, kSize - 1, kSize - 1, Opaque(Black));
    const Picture design = DrawDesign(kDesign);
    for (int y = 0; y < kDesign; ++y) {
        for (int x = 0; x < kDesign; ++x) {
            const Rgba c = design.Pixels()[std::size_t(y * kDesign + x)];
            if (c.a != 0) {
                maskable.Set(kOffset + x, kOffset + y, c);
            }
        }
    }
    icons.push_back({"vantorel-512-maskable.png", EncodeIndexedPng(maskable)});
    return icons;
}

std::string DrawAppIconSvg() {
    // The design on its 32-unit grid; the weights in the 7 x 10 digit font, each font pixel
    // 0.5 units, runs of ink in a row joined into one rectangle.
    std::string svg =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"256\" height=\"256\" "
        "viewBox=\"0 0 32 32\" shape-rendering=\"crispEdges\">\n"
        "  <title>The Vantorel -KESTRAVO edition-</title>\n";
    char frame[200];
    std::snprintf(frame, sizeof frame,
                  "  <rect x=\"0.5\" y=\"0.5\" width=\"31\" height=\"31\" rx=\"2\" fill=\"%s\" "
                  "stroke=\"%s\" stroke-width=\"1\"/>\n",
                  Hex(Black).c_str(), Hex(Grey).c_str());
    svg += frame;
    for (const DesignBlock& b : kDesignBlocks) {
        const double w = b.x1 - b.x0 + 1, h = b.y1 - b.y0 + 1;
        svg += SvgRect(b.x0, b.y0, w, h, b.face);
        svg += SvgRect(b.x0 + 1, b.y1, w - 1, 1, b.shade);
        svg += SvgRect(b.x1, b.y0 + 1, 1, h - 1, b.shade);
        svg += SvgRect(b.x0, b.y0, w - 1, 1, White);
        svg += SvgRect(b.x0, b.y0, 1, h - 1, White);
        const Mask glyph = RenderText(Font::Digits, std::string_view(&b.digit, 1));
        const double px = 0.5;
        const double gx = b.x0 + (w - glyph.width * px) / 2,
                     gy = b.y0 + (h - glyph.height * px) / 2;
        for (int y = 0; y < glyph.height; ++y) {
            for (int x = 0; x < glyph.width;) {
                if (!glyph.At(x, y)) {
                    ++x;
                    continue;
                }
                int end = x;
                while (end < glyph.width && glyph.At(end, y)) {
                    ++end;
                }
                svg += SvgRect(gx + x * px, gy + y * px, (end - x) * px, px, Black);
                x = end;
            }
        }
    }
    char beam[240];
    std::snprintf(beam, sizeof beam,
                  "  <polygon points=\"%d,%d %d,%d %d,%d %d,%d\" fill=\"%s\"/>\n", kBeamX0, kBeamY0,
                  kBeamX1 + 1, kBeamY1, kBeamX1 + 1, kBeamY1 + kBeamThick, kBeamX0,
                  kBeamY0 + kBeamThick, Hex(LightGrey).c_str());
    svg += beam;
    for (const Box& b : kDesignParts) {
        svg += SvgRect(b.x0, b.y0, b.x1 - b.x0 + 1, b.y1 - b.y0 + 1, b.colour);
    }
    svg += "</svg>\n";
    return svg;
}

}  // namespace artgen
