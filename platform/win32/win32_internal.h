// The Win32 backend's own state behind the platform classes, and the helpers its files share.
#pragma once

#ifndef UNICODE
#define UNICODE
#endif
#ifndef _UNICODE
#define _UNICODE
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <cstdint>

#include "platform/common/window_gone.h"
#include "platform/w_graphics.h"
#include "platform/w_menu.h"
#include "platform/w_window.h"

namespace win32 {

// The module the resources come from: the executable itself.
HINSTANCE ModuleInstance();

// UTF-8 to UTF-16 into a fixed buffer (always terminated; cut at the buffer's end).
void Utf8ToWide(const char* text, wchar_t* out, int outCount);
// UTF-16 to UTF-8 into a fixed buffer (always terminated; cut at the buffer's end).
void WideToUtf8(const wchar_t* text, char* out, int outCount);

// The platform object behind a window handle (dialogs and attached controls), or null.
WWindow* WindowFromHandle(HWND hwnd);

// Ties a window handle to its platform object, and lets go of it again (win32_window.cpp).
void Tie(HWND hwnd, WWindow* window);
void Untie(HWND hwnd, const WWindow* window);
// The dialog procedure of every window made from a template: its messages become events.
INT_PTR CALLBACK DialogProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// Filters a message of the application's loop: the accelerators of the active window's menu,
// then the keyboard handling of the modeless dialog it belongs to. Answers true when the
// message was taken (translated and dispatched already).
bool PreTranslate(MSG& message);

}  // namespace win32

namespace win32 {

// High-DPI screens (win32_dpi.cpp). The functions only newer Windows has are looked up at run
// time; without them every screen has the system's DPI.
UINT SystemDpi();
UINT WindowDpi(HWND hwnd);
// The whole factor a form draws its frame at on a screen of this DPI: the nearest whole number
// to dpi / 96, at least 1.
int32_t FactorForDpi(UINT dpi);
// The outer size of the window for a client area of this size at this DPI, the caption, frame
// and menu bar as they will be there. False where Windows cannot tell (before Windows 10 1607).
bool OuterSizeForDpi(HWND hwnd, int32_t clientWidth, int32_t clientHeight, UINT dpi, SIZE* outer);
// Keeps the dialog manager of Windows 10 1703 and later from resizing the form itself when its
// DPI changes: the backend sizes it (win32_geometry.cpp).
void KeepDialogManagerFromResizing(HWND hwnd);
// Held while the dialog manager makes a top-level window: where Windows scales the caption and
// frame of a per-monitor (v1) window only on request, the window asks for it.
class NonClientScaling {
  public:
    NonClientScaling();
    ~NonClientScaling();
    NonClientScaling(const NonClientScaling&) = delete;
    NonClientScaling& operator=(const NonClientScaling&) = delete;
};

// The frame factor and the DPI messages of a form (win32_geometry.cpp): set when the dialog
// manager has made the window, and the answer to WM_GETDPISCALEDSIZE and WM_DPICHANGED (true
// when the message was handled).
void InitialiseScale(WWindow::Impl& impl);
bool OnDpiMessage(WWindow::Impl& impl, UINT message, WPARAM wParam, LPARAM lParam);

// Gives back the native menu and accelerator table of the attached menu bar
// (win32_menu_bar.cpp).
void ReleaseMenuBar(WWindow::Impl& impl, bool windowAlive);
// Enables the windows a modal run disabled (win32_dialogs.cpp).
void EnableDisabledWindows(WWindow::Impl& impl);
}  // namespace win32

struct WWindow::Impl {
    enum class Kind : uint8_t { None, Modeless, Modal, Control };

    HWND hwnd = nullptr;
    Kind kind = Kind::None;
    // A form (Modeless) draws at a whole factor: each pixel of its client area as the program
    // sees it is a scale x scale block on the screen (win32_geometry.cpp). 1 for the others.
    int32_t scale = 1;

    // Top-level windows: the attached menu bar, its native menu and accelerator table, and the
    // window's own copy of the font it was given.
    WMenu* menu = nullptr;
    HMENU nativeMenu = nullptr;
    HACCEL accelerators = nullptr;
    HFONT font = nullptr;

    // Modal dialogs.
    bool running = false;      // inside RunModal
    bool initialised = false;  // WM_INITDIALOG came: the window was made
    // Set while RunModal runs: the object may be deleted by a handler during its own modal
    // run, and RunModal must then not touch it after the loop.
    bool* deletedDuringRun = nullptr;
    int32_t result = 0;
    WDialogButtons buttons;  // the default and cancel buttons
    static constexpr int MaxDisabled = 16;
    HWND disabled[MaxDisabled]{};  // the other top-level windows disabled for the modal run
    int disabledCount = 0;

    // Controls.
    uint32_t itemId = 0;
    char text[256]{};
};

struct WBitmap::Impl {
    HBITMAP bitmap = nullptr;
    int32_t width = 0;
    int32_t height = 0;
};

struct WIcon::Impl {
    HICON largeIcon = nullptr;  // shared icons: the system keeps them for the process's life
    HICON smallIcon = nullptr;
};

struct WFont::Impl {
    LOGFONTW description{};
    HFONT font = nullptr;
    UINT dpi = 96;  // the screen DPI its height was worked out for
};

struct WDisplayCanvas::Impl {
    HWND hwnd = nullptr;
    HDC dc = nullptr;
};
