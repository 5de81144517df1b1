// The presentation: turns the game state record into pixels on the window, incrementally and
// straight onto the canvas (there is no picture of the scene kept anywhere else).
#pragma once

#include <cstdint>

#include "engine/game_state.h"
#include "engine/seams.h"
#include "platform/w_geometry.h"
#include "platform/w_graphics.h"

// The five sheets, owned by the window. A null sheet draws nothing.
struct SceneSheets {
    const WBitmap* glyphBitmap = nullptr;
    const WBitmap* tileBitmap = nullptr;
    const WBitmap* backgroundBitmap = nullptr;
    const WBitmap* panBitmap = nullptr;
    const WBitmap* bannerBitmap = nullptr;
};

class SceneView final : public GameDrawing {
  public:
    explicit SceneView(GameState& state, const SceneSheets& sheets = {}, WCanvas* canvas = nullptr);
    ~SceneView() = default;

    // The canvas every blit goes through; null (before the window has one, after it is gone)
    // draws nothing.
    void SetCanvas(WCanvas* canvas) { canvas_ = canvas; }
    WCanvas* Canvas() const { return canvas_; }
    void SetSheets(const SceneSheets& sheets) { sheets_ = sheets; }
    const SceneSheets& Sheets() const { return sheets_; }

    // Glyph strings and read-outs.
    void DrawGlyphs(const char* text, int32_t x, int32_t y);
    void DrawNumber(int32_t value, int32_t x, int32_t y, bool signedForm);
    void DrawReadouts() override;
    void DrawScore();

    // The glyph a character of a read-out text shows; every character outside the table shows
    // the blank glyph.
    static uint8_t GlyphOf(char character);

    // Scene drawing.
    void DrawCell(int32_t x, int32_t y, uint8_t value);
    void DrawPan(uint8_t leftColumn);
    void DrawPreviews() override;
    void DrawBoard() override;
    void DrawBanner(uint8_t step) override;
    void DrawFallingPiece(uint8_t column, uint8_t halfRow, uint8_t tile) override;

    // The whole scene anew: the background over the client rectangle, every scale, and once the
    // game is over the banner slices its countdown has drawn so far. What a paint event draws,
    // and what a new game starts from.
    void DrawScene(const WRect& clientRect);
    // The paint event: DrawScene.
    void OnPaint(const WRect& clientRect);

  private:
    void Blit(const WBitmap* sheet, const WRect& destination, const WRect& source, WRop rop);
    void DrawScale(uint8_t leftColumn);
    // The well's black over x .. x + 39 and y top .. bottom - 1 (nothing when bottom <= top).
    void ClearWell(int32_t x, int32_t top, int32_t bottom);

    // The lowest banner step standing on the screen, 0 to 15, or NoBannerShown: the countdown's
    // phase tells, and in the last phase the step drawn last (1 before the final tick, 0 after).
    static constexpr uint8_t NoBannerShown = 16;
    uint8_t BannerShownFrom() const;
    uint8_t bannerShownFrom_ = NoBannerShown;  // the step DrawBanner drew last

    GameState& state_;
    SceneSheets sheets_;
    WCanvas* canvas_;
};
