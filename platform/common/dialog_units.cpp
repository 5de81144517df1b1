// Dialog units to pixels.
#include "platform/common/dialog_units.h"

int32_t WMulDiv(int32_t value, int32_t numerator, int32_t denominator) {
    if (denominator == 0) {
        return -1;
    }
    int64_t product = int64_t{value} * numerator;
    int64_t divisor = denominator;
    // The divisor's sign moves onto the product, so rounding depends only on the product's sign:
    // WMulDiv(3, 1, -2) gives -2.
    if (divisor < 0) {
        product = -product;
        divisor = -divisor;
    }
    const int64_t half = divisor / 2;
    // Half the divisor is added away from zero before the truncating division: 9 * 96 / 72 is (864
    // + 36) / 72 = 12.
    return static_cast<int32_t>(product >= 0 ? (product + half) / divisor
                                             : (product - half) / divisor);
}

WDialogBaseUnits WTemplateBaseUnits(const ResDialogTemplate& dialogTemplate) {
    if (!dialogTemplate.hasFont || dialogTemplate.pointSize == 0) {
        return WDialogBaseUnits{};
    }
    const int32_t height = WMulDiv(dialogTemplate.pointSize, 96, 72);
    const int32_t width = height / 2;
    // Each unit is at least 1 pixel: a 1-point font gives height 1 and width 0, which is raised to
    // 1.
    return WDialogBaseUnits{width > 1 ? width : 1, height > 1 ? height : 1};
}

WRect WDialogUnitsToPixels(const WDialogBaseUnits& units, int32_t x, int32_t y, int32_t cx,
                           int32_t cy) {
    return WRect{WMulDiv(x, units.x, 4), WMulDiv(y, units.y, 8), WMulDiv(cx, units.x, 4),
                 WMulDiv(cy, units.y, 8)};
}
