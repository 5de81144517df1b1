// The software canvas shared by the backends that have no GDI: a 24-bit RGB frame per window,
// blitted into exactly as GDI blits 24-bit bitmaps with SRCCOPY, SRCAND and SRCPAINT. The
// backend supplies each window's frame and hears of every pixel that changed, and of nothing
// else (SoftWindowSurface and SoftWindowChanged, platform/backend.h).
#pragma once

#include <cstdint>

#include "platform/w_geometry.h"
#include "platform/w_graphics.h"

// A frame of width x height pixels, 3 bytes each (red, green, blue), rows top-down, unpadded.
struct SoftSurface {
    int32_t width = 0;
    int32_t height = 0;
    uint8_t* rgb = nullptr;
};

// Copies a rectangle of the bitmap onto the surface with the raster operation.
// - A width or height of 0 in either rectangle stands for the bitmap's own.
// - Without stretch the destination's position and size and the source's position are used;
//   the source size is not. With stretch the source rectangle is scaled onto the destination
//   (nearest neighbour).
// - The source is clipped to the bitmap, the destination moving by the same amount, and the
//   destination to the surface: nothing outside either is ever read or written.
// - Answers false for an empty bitmap or surface or a negative size; a blit clipped to nothing
//   still answers true.
// - When changed is not null the blit also compares as it writes, and changed receives the
//   bounding box of the pixels whose value it altered: exactly that box, no pixel wider on any
//   side, and width 0 when no pixel took a new value (a blit of what is already there). The
//   pixels written are the same either way.
bool SoftBlit(SoftSurface& target, const WBitmap& bitmap, const WRect& dst, const WRect& src,
              bool stretch, WRop rop);
bool SoftBlit(SoftSurface& target, const WBitmap& bitmap, const WRect& dst, const WRect& src,
              bool stretch, WRop rop, WRect* changed);

// The 32 x 32 image (or the largest) of a loaded icon, RGBA, rows top-down.
bool SoftIconPixels(const WIcon& icon, int32_t* width, int32_t* height, const uint8_t** rgba);

// Writes the surface as a binary PPM (P6, maxval 255). Answers whether it was written.
bool WriteSurfacePpm(const SoftSurface& surface, const char* path);

// A canvas straight onto a surface (tests, tools).
class SoftCanvas : public WCanvas {
  public:
    explicit SoftCanvas(SoftSurface& surface) : surface_(surface) {}

    bool Blit(const WBitmap& bitmap, const WRect& destination, const WRect& source, bool stretch,
              WRop rop) override;
    using WCanvas::Blit;

    SoftSurface& Surface() const { return surface_; }

  private:
    SoftSurface& surface_;
};
