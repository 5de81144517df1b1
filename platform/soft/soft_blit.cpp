// The blit of the software canvas: GDI's SRCCOPY, SRCAND and SRCPAINT on 24-bit RGB, with the
// rectangle rules of the canvas and clipping on every side of both the bitmap and the surface;
// when asked, the bounding box of the pixels the blit gave a new value, found while blitting.
#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "platform/soft/soft_resources.h"
#include "platform/soft/soft_surface.h"

namespace {

// The value a destination byte takes under the raster operation.
inline uint8_t Apply(uint8_t to, uint8_t from, WRop rop) {
    switch (rop) {
        case WRop::SrcCopy:
            return from;
        case WRop::SrcAnd:
            return static_cast<uint8_t>(to & from);
        case WRop::SrcPaint:
            return static_cast<uint8_t>(to | from);
    }
    return to;
}

void ApplyRow(uint8_t* to, const uint8_t* from, size_t bytes, WRop rop) {
    switch (rop) {
        case WRop::SrcCopy:
            std::memcpy(to, from, bytes);
            break;
        case WRop::SrcAnd:
            for (size_t i = 0; i < bytes; ++i) {
                to[i] &= from[i];
            }
            break;
        case WRop::SrcPaint:
            for (size_t i = 0; i < bytes; ++i) {
                to[i] |= from[i];
            }
            break;
    }
}

// The bounding box of the pixels a blit changed, grown row by row.
struct ChangedBox {
    int64_t minX = INT64_MAX, minY = INT64_MAX, maxX = -1, maxY = -1;

    void Add(int64_t x0, int64_t x1, int64_t y) {  // pixels x0..x1 of row y
        minX = x0 < minX ? x0 : minX;
        maxX = x1 > maxX ? x1 : maxX;
        minY = y < minY ? y : minY;
        maxY = y > maxY ? y : maxY;
    }
    WRect Rect() const {
        if (maxX < 0) {
            return WRect{};
        }
        return WRect{static_cast<int32_t>(minX), static_cast<int32_t>(minY),
                     static_cast<int32_t>(maxX - minX + 1), static_cast<int32_t>(maxY - minY + 1)};
    }
};

// The bits of a destination word that the raster operation would alter (zero: none).
inline uint64_t Altered(uint64_t to, uint64_t from, WRop rop) {
    switch (rop) {
        case WRop::SrcCopy:
            return to ^ from;
        case WRop::SrcAnd:
            return to & ~from;
        case WRop::SrcPaint:
            return from & ~to;
    }
    return 0;
}

inline uint64_t Load(const uint8_t* at) {
    uint64_t word;
    std::memcpy(&word, at, sizeof word);
    return word;
}

// The lowest and the highest byte of a word (in memory order) that has a bit of altered set.
inline size_t FirstByte(uint64_t altered) {
    if constexpr (std::endian::native == std::endian::little) {
        return static_cast<size_t>(std::countr_zero(altered)) / 8;
    } else {
        return static_cast<size_t>(std::countl_zero(altered)) / 8;
    }
}
inline size_t LastByte(uint64_t altered) {
    if constexpr (std::endian::native == std::endian::little) {
        return 7 - static_cast<size_t>(std::countl_zero(altered)) / 8;
    } else {
        return 7 - static_cast<size_t>(std::countr_zero(altered)) / 8;
    }
}

// The first byte of to[0, end) that the operation alters, or end when none: word by word, then
// byte by byte.
size_t FirstAltered(const uint8_t* to, const uint8_t* from, size_t end, WRop rop) {
    size_t i = 0;
    for (; i + 8 <= end; i += 8) {
        if (const uint64_t altered = Altered(Load(to + i), Load(from + i), rop)) {
            return i + FirstByte(altered);
        }
    }
    for (; i < end; ++i) {
        if (Apply(to[i], from[i], rop) != to[i]) {
            return i;
        }
    }
    return end;
}

// One past the last byte of to[begin, end) that the operation alters, or begin when none.
size_t EndAltered(const uint8_t* to, const uint8_t* from, size_t begin, size_t end, WRop rop) {
    for (; end >= begin + 8; end -= 8) {
        if (const uint64_t altered = Altered(Load(to + end - 8), Load(from + end - 8), rop)) {
            return end - 7 + LastByte(altered);
        }
    }
    while (end > begin && Apply(to[end - 1], from[end - 1], rop) == to[end - 1]) {
        --end;
    }
    return end;
}

// The bytes of the blit's rows, [begin, end), that have changed so far (begin == end: none).
struct RowSpan {
    size_t begin = 0;
    size_t end = 0;
};

// Applies the raster operation to a row, answers whether a byte of it changed value, and widens
// span to the bytes that did. Only what lies outside span is searched: once the rows so far
// changed across the whole width, a changed row costs one comparison and one copy. A copy is
// compared with memcmp first (the rows of an unchanged picture end there), a mask word by word
// from the left until a byte it alters.
bool ApplyRowChanged(uint8_t* to, const uint8_t* from, size_t bytes, WRop rop, RowSpan& span) {
    const bool none = span.begin == span.end;
    size_t first = 0;
    if (rop == WRop::SrcCopy) {
        if (std::memcmp(to, from, bytes) == 0) {
            return false;
        }
        first = FirstAltered(to, from, none ? bytes : span.begin, rop);
    } else {
        first = FirstAltered(to, from, bytes, rop);
        if (first == bytes) {
            return false;
        }
    }
    if (none) {
        span.begin = first;
        span.end = EndAltered(to, from, first, bytes, rop);
    } else {
        span.begin = first < span.begin ? first : span.begin;
        const size_t end = EndAltered(to, from, span.end, bytes, rop);
        span.end = end > span.end ? end : span.end;
    }
    ApplyRow(to, from, bytes, rop);  // the bytes that keep their value are written unchanged
    return true;
}

}  // namespace

bool SoftBlit(SoftSurface& target, const WBitmap& bitmap, const WRect& dst, const WRect& src,
              bool stretch, WRop rop) {
    return SoftBlit(target, bitmap, dst, src, stretch, rop, nullptr);
}

bool SoftBlit(SoftSurface& target, const WBitmap& bitmap, const WRect& dst, const WRect& src,
              bool stretch, WRop rop, WRect* changed) {
    if (changed != nullptr) {
        *changed = WRect{};
    }
    const DibPixels& image = SoftBitmapPixels(bitmap);
    if (image.width <= 0 || image.height <= 0 || image.channels != 3 || target.rgb == nullptr ||
        target.width <= 0 || target.height <= 0) {
        return false;
    }
    const int64_t bw = image.width;
    const int64_t bh = image.height;
    const int64_t tw = target.width;
    const int64_t th = target.height;
    WBlitRects r{};
    const WBlitPlan plan = WPlanBlit(dst, src, image.width, image.height, stretch, &r);
    if (plan == WBlitPlan::Invalid) {
        return false;
    }
    if (plan == WBlitPlan::Empty) {
        return true;
    }
    int64_t dx = r.dx;
    int64_t dy = r.dy;
    const int64_t dw = r.dw;
    const int64_t dh = r.dh;
    int64_t sx = r.sx;
    int64_t sy = r.sy;
    const int64_t sw = r.sw;
    const int64_t sh = r.sh;
    const size_t targetStride = static_cast<size_t>(tw) * 3;
    const size_t imageStride = static_cast<size_t>(bw) * 3;
    ChangedBox box;

    if (!stretch) {
        int64_t w = dw;
        int64_t h = dh;
        // The destination to the surface, the source moving along.
        if (dx < 0) {
            sx -= dx;
            w += dx;
            dx = 0;
        }
        if (dy < 0) {
            sy -= dy;
            h += dy;
            dy = 0;
        }
        if (dx + w > tw) {
            w = tw - dx;
        }
        if (dy + h > th) {
            h = th - dy;
        }
        if (w <= 0 || h <= 0) {
            return true;  // clipped to nothing
        }
        const size_t bytes = static_cast<size_t>(w) * 3;
        RowSpan span;
        for (int64_t row = 0; row < h; ++row) {
            uint8_t* to = target.rgb + static_cast<size_t>(dy + row) * targetStride +
                          static_cast<size_t>(dx) * 3;
            const uint8_t* from = image.pixels.data() +
                                  static_cast<size_t>(sy + row) * imageStride +
                                  static_cast<size_t>(sx) * 3;
            if (changed == nullptr) {
                ApplyRow(to, from, bytes, rop);
                continue;
            }
            if (ApplyRowChanged(to, from, bytes, rop, span)) {
                box.Add(dx + static_cast<int64_t>(span.begin / 3),
                        dx + static_cast<int64_t>((span.end - 1) / 3), dy + row);
            }
        }
        if (changed != nullptr) {
            *changed = box.Rect();
        }
        return true;
    }

    // Stretch: destination pixel (x, y) takes source pixel
    // (sx + (x - dx) * sw / dw, sy + (y - dy) * sh / dh), rounded down; a destination pixel
    // whose source lies outside the bitmap is left alone.
    const int64_t x0 = dx < 0 ? 0 : dx;
    const int64_t y0 = dy < 0 ? 0 : dy;
    const int64_t x1 = dx + dw < tw ? dx + dw : tw;
    const int64_t y1 = dy + dh < th ? dy + dh : th;
    for (int64_t y = y0; y < y1; ++y) {
        const int64_t fromY = sy + (y - dy) * sh / dh;
        if (fromY < 0 || fromY >= bh) {
            continue;
        }
        for (int64_t x = x0; x < x1; ++x) {
            const int64_t fromX = sx + (x - dx) * sw / dw;
            if (fromX < 0 || fromX >= bw) {
                continue;
            }
            uint8_t* to =
                target.rgb + static_cast<size_t>(y) * targetStride + static_cast<size_t>(x) * 3;
            const uint8_t* from = image.pixels.data() + static_cast<size_t>(fromY) * imageStride +
                                  static_cast<size_t>(fromX) * 3;
            bool differs = false;
            for (int i = 0; i < 3; ++i) {
                const uint8_t value = Apply(to[i], from[i], rop);
                differs = differs || value != to[i];
                to[i] = value;
            }
            if (differs) {
                box.Add(x, x, y);
            }
        }
    }
    if (changed != nullptr) {
        *changed = box.Rect();
    }
    return true;
}

bool SoftCanvas::Blit(const WBitmap& bitmap, const WRect& destination, const WRect& source,
                      bool stretch, WRop rop) {
    return SoftBlit(surface_, bitmap, destination, source, stretch, rop);
}

bool WriteSurfacePpm(const SoftSurface& surface, const char* path) {
    if (path == nullptr || surface.rgb == nullptr || surface.width <= 0 || surface.height <= 0) {
        return false;
    }
    std::FILE* file = std::fopen(path, "wb");
    if (file == nullptr) {
        return false;
    }
    const size_t bytes =
        static_cast<size_t>(surface.width) * static_cast<size_t>(surface.height) * 3;
    bool ok = std::fprintf(file, "P6\n%d %d\n255\n", static_cast<int>(surface.width),
                           static_cast<int>(surface.height)) > 0;
    ok = ok && std::fwrite(surface.rgb, 1, bytes, file) == bytes;
    ok = std::fclose(file) == 0 && ok;
    return ok;
}
