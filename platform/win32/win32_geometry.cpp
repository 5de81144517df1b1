// The geometry of windows, and the whole factor a form draws at on a high-DPI screen.
//
// A form (a modeless dialog: the main window) shows its client area at a whole factor k, the
// nearest whole number to its screen's DPI / 96, lowered while the window would not fit the
// work area of its screen. The program sees the client area in frame pixels, k times smaller
// than on the screen, and its canvas draws each frame pixel as a k x k block
// (win32_graphics.cpp). Sizes the program gives and reads are the client area in frame pixels
// plus the caption, frame and menu bar at their size on the screen, so that the game's
// "outer size minus client size" sums come out exactly; positions stay in screen pixels.
// Modal boxes and controls are laid out by the dialog manager in dialog units, which follow the
// DPI by themselves: their factor stays 1.
#include <algorithm>

#include "platform/w_window.h"
#include "platform/win32/win32_internal.h"

namespace {

// The messages of Windows 8.1 and 10, spelt out for older headers.
constexpr UINT DpiChangedMessage = 0x02E0;        // WM_DPICHANGED
constexpr UINT GetDpiScaledSizeMessage = 0x02E4;  // WM_GETDPISCALEDSIZE

WRect ToWRect(const RECT& r) {
    return WRect{r.left, r.top, r.right - r.left, r.bottom - r.top};
}

bool ScalesItself(const WWindow::Impl& impl) {
    return impl.kind == WWindow::Impl::Kind::Modeless;
}

// The window's outer and client sizes on the screen, and what the caption, frame and menu bar
// add to the client area.
struct ScreenSizes {
    RECT outer{};
    SIZE client{};
    SIZE nonClient{};
};

ScreenSizes Measure(HWND hwnd) {
    ScreenSizes s;
    RECT client{};
    GetWindowRect(hwnd, &s.outer);
    ::GetClientRect(hwnd, &client);
    s.client = SIZE{client.right, client.bottom};
    s.nonClient = SIZE{(s.outer.right - s.outer.left) - client.right,
                       (s.outer.bottom - s.outer.top) - client.bottom};
    return s;
}

// The client area in frame pixels.
SIZE FramePixels(const WWindow::Impl& impl, const ScreenSizes& s) {
    return SIZE{s.client.cx / impl.scale, s.client.cy / impl.scale};
}

// The desktop's work area (the screen less the task bar) of the primary screen.
RECT PrimaryWorkArea() {
    RECT work{};
    if (!SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0)) {
        work = RECT{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    }
    return work;
}

// The work area of the screen the window stands on.
RECT WorkAreaOf(HWND hwnd) {
    MONITORINFO info{};
    info.cbSize = sizeof info;
    HMONITOR monitor = MonitorFromWindow(hwnd, MONITOR_DEFAULTTONEAREST);
    if (monitor != nullptr && GetMonitorInfoW(monitor, &info)) {
        return info.rcWork;
    }
    return PrimaryWorkArea();
}

// The largest factor up to wanted at which a client area of width x height frame pixels, with
// the caption, frame and menu bar around it, fits the work area; at least 1.
int32_t FittingFactor(int32_t wanted, int32_t width, int32_t height, SIZE nonClient,
                      const RECT& work) {
    int32_t factor = wanted;
    while (factor > 1 && (width * factor + nonClient.cx > work.right - work.left ||
                          height * factor + nonClient.cy > work.bottom - work.top)) {
        --factor;
    }
    return factor;
}

// Sizes the form so that its client area is width x height frame pixels at the factor of the
// DPI, lowered until the window fits its screen; the top-left corner stays. A changed factor
// redraws the whole client area.
void SizeClient(WWindow::Impl& impl, int32_t width, int32_t height, UINT dpi) {
    HWND hwnd = impl.hwnd;
    const ScreenSizes s = Measure(hwnd);
    const int32_t factor =
        FittingFactor(win32::FactorForDpi(dpi), width, height, s.nonClient, WorkAreaOf(hwnd));
    const bool rescaled = factor != impl.scale;
    impl.scale = factor;
    SetWindowPos(hwnd, nullptr, 0, 0, width * factor + s.nonClient.cx,
                 height * factor + s.nonClient.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    if (rescaled) {
        InvalidateRect(hwnd, nullptr, FALSE);
    }
}

}  // namespace

namespace win32 {

void InitialiseScale(WWindow::Impl& impl) {
    if (!ScalesItself(impl)) {
        return;
    }
    // The window is still the template's size, placed in dialog units; the program sizes it.
    impl.scale = FactorForDpi(WindowDpi(impl.hwnd));
    KeepDialogManagerFromResizing(impl.hwnd);
}

bool OnDpiMessage(WWindow::Impl& impl, UINT message, WPARAM wParam, LPARAM lParam) {
    if (!ScalesItself(impl) || impl.hwnd == nullptr) {
        return false;  // boxes follow the DPI through their dialog units
    }
    HWND hwnd = impl.hwnd;
    if (message == GetDpiScaledSizeMessage) {
        // Windows asks which outer size the window will want at the new DPI, before it moves:
        // the same client area in frame pixels at the new factor.
        const UINT dpi = static_cast<UINT>(wParam);
        const SIZE frame = FramePixels(impl, Measure(hwnd));
        const int32_t factor = FactorForDpi(dpi);
        SIZE outer{};
        if (!OuterSizeForDpi(hwnd, frame.cx * factor, frame.cy * factor, dpi, &outer)) {
            return false;  // Windows scales the window's size itself
        }
        *reinterpret_cast<SIZE*>(lParam) = outer;
        SetWindowLongPtrW(hwnd, DWLP_MSGRESULT, TRUE);
        return true;
    }
    if (message == DpiChangedMessage) {
        // On a screen of another DPI (the new DPI in wParam, across and down alike): the
        // suggested rectangle, then the client area sized at the new factor (lowered if the
        // window would not fit this screen), redrawn at once. The game's timer keeps ticking
        // throughout.
        const SIZE frame = FramePixels(impl, Measure(hwnd));
        const auto* suggested = reinterpret_cast<const RECT*>(lParam);
        SetWindowPos(hwnd, nullptr, suggested->left, suggested->top,
                     suggested->right - suggested->left, suggested->bottom - suggested->top,
                     SWP_NOZORDER | SWP_NOACTIVATE);
        SizeClient(impl, frame.cx, frame.cy, LOWORD(wParam));
        InvalidateRect(hwnd, nullptr, FALSE);
        SetWindowLongPtrW(hwnd, DWLP_MSGRESULT, 0);
        return true;
    }
    return false;
}

}  // namespace win32

WRect WWindow::GetClientRect() const {
    if (!Exists()) {
        return WRect{};
    }
    const SIZE frame = FramePixels(*impl_, Measure(impl_->hwnd));
    return WRect{0, 0, frame.cx, frame.cy};
}

WRect WWindow::GetOuterRect() const {
    if (!Exists()) {
        return WRect{};
    }
    const ScreenSizes s = Measure(impl_->hwnd);
    const SIZE frame = FramePixels(*impl_, s);
    return WRect{s.outer.left, s.outer.top, frame.cx + s.nonClient.cx, frame.cy + s.nonClient.cy};
}

void WWindow::SetOuterWidth(int32_t width) {
    if (!Exists()) {
        return;
    }
    const ScreenSizes s = Measure(impl_->hwnd);
    if (ScalesItself(*impl_)) {
        SizeClient(*impl_, std::max<int32_t>(0, width - s.nonClient.cx), FramePixels(*impl_, s).cy,
                   win32::WindowDpi(impl_->hwnd));
        return;
    }
    SetWindowPos(impl_->hwnd, nullptr, 0, 0, width, s.outer.bottom - s.outer.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void WWindow::SetOuterHeight(int32_t height) {
    if (!Exists()) {
        return;
    }
    const ScreenSizes s = Measure(impl_->hwnd);
    if (ScalesItself(*impl_)) {
        SizeClient(*impl_, FramePixels(*impl_, s).cx, std::max<int32_t>(0, height - s.nonClient.cy),
                   win32::WindowDpi(impl_->hwnd));
        return;
    }
    SetWindowPos(impl_->hwnd, nullptr, 0, 0, s.outer.right - s.outer.left, height,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void WWindow::Centre(WWindow* parent) {
    if (!Exists() || IsIconic(impl_->hwnd) || IsZoomed(impl_->hwnd)) {
        return;
    }
    // Worked out in screen pixels: the window and the parent's client area as they stand on
    // the screen, whatever their factors.
    const WRect workArea = ToWRect(PrimaryWorkArea());
    WRect area = workArea;
    if (parent != nullptr && parent->Exists()) {
        RECT client{};
        ::GetClientRect(parent->impl()->hwnd, &client);
        POINT topLeft{0, 0};
        ClientToScreen(parent->impl()->hwnd, &topLeft);
        area = WRect{topLeft.x, topLeft.y, client.right, client.bottom};
    }
    const WRect placed = WCentreRect(ToWRect(Measure(impl_->hwnd).outer), area, workArea);
    SetWindowPos(impl_->hwnd, nullptr, placed.x, placed.y, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}
