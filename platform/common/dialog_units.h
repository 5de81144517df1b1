// Dialog units to pixels, as the Windows dialog manager places a template's window and items
// (MapDialogRect): a horizontal unit is a quarter of the template font's average character
// width, a vertical unit an eighth of its height, each product rounded by MulDiv. The Win32
// backend leaves this to the dialog manager; every other backend calls these.
#pragma once

#include <cstdint>

#include "platform/resfile/res_dialog.h"
#include "platform/w_geometry.h"

// Windows' MulDiv: value * numerator / denominator, worked out in 64 bits and rounded to the
// nearest, halves away from zero; -1 for a denominator of 0.
int32_t WMulDiv(int32_t value, int32_t numerator, int32_t denominator);

// Pixels per 4 horizontal and per 8 vertical dialog units.
struct WDialogBaseUnits {
    int32_t x = 8;
    int32_t y = 16;
};

// The base units of a template: the average character width and the height of its font at 96
// dots per inch. A 9-point face is 12 pixels high, and the Japanese Gothic faces the templates
// name have half-width characters of half that, 6 pixels: 1 horizontal unit is a quarter of
// the width and 1 vertical unit an eighth of the height, 1.5 pixels each way. A template
// without a font uses the system font's 8 x 16.
WDialogBaseUnits WTemplateBaseUnits(const ResDialogTemplate& dialogTemplate);

// A rectangle of dialog units in pixels.
WRect WDialogUnitsToPixels(const WDialogBaseUnits& units, int32_t x, int32_t y, int32_t cx,
                           int32_t cy);
