// High-DPI screens: the newer functions of user32 looked up at run time (so the program still
// starts on Windows versions without them, and under Wine), the whole factor a form draws its
// frame at, and the caption and frame scaled by the system for per-monitor (v1) windows.
#include <cstdint>

#include "platform/win32/win32_internal.h"

namespace {

// The messages and values of Windows 8.1 and 10, spelt out: the program is built for older
// Windows, so its headers may leave them out.
constexpr UINT DdcDisableAll = 0x0001;     // SetDialogDpiChangeBehavior: DDC_DISABLE_ALL
constexpr int DpiAwarenessPerMonitor = 2;  // DPI_AWARENESS_PER_MONITOR_AWARE
// DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2
const HANDLE ContextPerMonitorV2 = reinterpret_cast<HANDLE>(static_cast<intptr_t>(-4));

using GetDpiForWindowFunction = UINT(WINAPI*)(HWND);
using AdjustWindowRectExForDpiFunction = BOOL(WINAPI*)(RECT*, DWORD, BOOL, DWORD, UINT);
using EnableNonClientDpiScalingFunction = BOOL(WINAPI*)(HWND);
using GetThreadDpiAwarenessContextFunction = HANDLE(WINAPI*)();
using GetAwarenessFromDpiAwarenessContextFunction = int(WINAPI*)(HANDLE);
using AreDpiAwarenessContextsEqualFunction = BOOL(WINAPI*)(HANDLE, HANDLE);
using SetDialogDpiChangeBehaviorFunction = BOOL(WINAPI*)(HWND, UINT, UINT);

// Each entry is null where this Windows lacks the function.
struct DpiFunctions {
    GetDpiForWindowFunction getDpiForWindow = nullptr;                        // Windows 10 1607
    AdjustWindowRectExForDpiFunction adjustWindowRectExForDpi = nullptr;      // Windows 10 1607
    EnableNonClientDpiScalingFunction enableNonClientDpiScaling = nullptr;    // Windows 10 1607
    GetThreadDpiAwarenessContextFunction getThreadContext = nullptr;          // Windows 10 1607
    GetAwarenessFromDpiAwarenessContextFunction getAwareness = nullptr;       // Windows 10 1607
    AreDpiAwarenessContextsEqualFunction contextsEqual = nullptr;             // Windows 10 1607
    SetDialogDpiChangeBehaviorFunction setDialogDpiChangeBehavior = nullptr;  // Windows 10 1703
};

template <typename Function>
Function Find(HMODULE module, const char* name) {
    // GetProcAddress answers a generic function pointer; the cast gives it its real type.
    return reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

const DpiFunctions& Functions() {
    static const DpiFunctions functions = [] {
        DpiFunctions f;
        HMODULE user32 = GetModuleHandleW(L"user32.dll");
        if (user32 == nullptr) {
            return f;
        }
        f.getDpiForWindow = Find<GetDpiForWindowFunction>(user32, "GetDpiForWindow");
        f.adjustWindowRectExForDpi =
            Find<AdjustWindowRectExForDpiFunction>(user32, "AdjustWindowRectExForDpi");
        f.enableNonClientDpiScaling =
            Find<EnableNonClientDpiScalingFunction>(user32, "EnableNonClientDpiScaling");
        f.getThreadContext =
            Find<GetThreadDpiAwarenessContextFunction>(user32, "GetThreadDpiAwarenessContext");
        f.getAwareness = Find<GetAwarenessFromDpiAwarenessContextFunction>(
            user32, "GetAwarenessFromDpiAwarenessContext");
        f.contextsEqual =
            Find<AreDpiAwarenessContextsEqualFunction>(user32, "AreDpiAwarenessContextsEqual");
        f.setDialogDpiChangeBehavior =
            Find<SetDialogDpiChangeBehaviorFunction>(user32, "SetDialogDpiChangeBehavior");
        return f;
    }();
    return functions;
}

// --- The caption and frame of per-monitor (v1) windows ---

// Windows 10 1607 scales the caption, menu bar and frame of a per-monitor (v1) window only when
// the window asks during WM_NCCREATE, which a dialog procedure never sees: the window procedure
// of each top-level window the dialog manager makes is wrapped for that one message, from a
// hook that sees the window before its first message. Per-monitor v2 (Windows 10 1703 on)
// scales them by itself, and older Windows has no such scaling.
HHOOK creationHook = nullptr;
WNDPROC wrappedProcedure = nullptr;

LRESULT CALLBACK NonClientScalingProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    WNDPROC original = wrappedProcedure;
    if (message == WM_NCCREATE) {
        // Unwrapped at once: only this message was wanted.
        SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(original));
        wrappedProcedure = nullptr;
        Functions().enableNonClientDpiScaling(hwnd);
    }
    return CallWindowProcW(original, hwnd, message, wParam, lParam);
}

void RemoveCreationHook() {
    if (creationHook != nullptr) {
        UnhookWindowsHookEx(creationHook);
        creationHook = nullptr;
    }
}

// Wraps the first top-level window made while it is installed (the form or the box the dialog
// manager is making), then removes itself.
LRESULT CALLBACK CreationHook(int code, WPARAM wParam, LPARAM lParam) {
    const LRESULT next = CallNextHookEx(creationHook, code, wParam, lParam);
    if (code == HCBT_CREATEWND && wrappedProcedure == nullptr) {
        const auto* creation = reinterpret_cast<const CBT_CREATEWNDW*>(lParam);
        const auto hwnd = reinterpret_cast<HWND>(wParam);
        if ((creation->lpcs->style & WS_CHILD) == 0) {
            wrappedProcedure = reinterpret_cast<WNDPROC>(SetWindowLongPtrW(
                hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&NonClientScalingProcedure)));
            RemoveCreationHook();
        }
    }
    return next;
}

// Whether this thread's windows are per-monitor (v1) aware, and the system scales their
// caption and frame only on request.
bool NonClientScalingOnRequest() {
    const DpiFunctions& f = Functions();
    if (f.enableNonClientDpiScaling == nullptr || f.getThreadContext == nullptr ||
        f.getAwareness == nullptr || f.contextsEqual == nullptr) {
        return false;
    }
    const HANDLE context = f.getThreadContext();
    return f.getAwareness(context) == DpiAwarenessPerMonitor &&
           !f.contextsEqual(context, ContextPerMonitorV2);
}

}  // namespace

namespace win32 {

UINT SystemDpi() {
    HDC screen = GetDC(nullptr);
    const int dpi = screen != nullptr ? GetDeviceCaps(screen, LOGPIXELSY) : 96;
    if (screen != nullptr) {
        ReleaseDC(nullptr, screen);
    }
    return dpi > 0 ? static_cast<UINT>(dpi) : 96;
}

UINT WindowDpi(HWND hwnd) {
    const DpiFunctions& f = Functions();
    if (hwnd != nullptr && f.getDpiForWindow != nullptr) {
        const UINT dpi = f.getDpiForWindow(hwnd);
        if (dpi != 0) {
            return dpi;
        }
    }
    // Older Windows: one DPI for every screen, the system's.
    return SystemDpi();
}

int32_t FactorForDpi(UINT dpi) {
    // The whole number nearest to dpi / 96, halves up (144 dpi, 150 %, is 2), at least 1.
    const int32_t factor = static_cast<int32_t>((dpi + 48) / 96);
    return factor < 1 ? 1 : factor;
}

bool OuterSizeForDpi(HWND hwnd, int32_t clientWidth, int32_t clientHeight, UINT dpi, SIZE* outer) {
    const DpiFunctions& f = Functions();
    if (f.adjustWindowRectExForDpi == nullptr) {
        return false;
    }
    RECT r{0, 0, clientWidth, clientHeight};
    const auto style = static_cast<DWORD>(GetWindowLongPtrW(hwnd, GWL_STYLE));
    const auto exStyle = static_cast<DWORD>(GetWindowLongPtrW(hwnd, GWL_EXSTYLE));
    if (!f.adjustWindowRectExForDpi(&r, style, GetMenu(hwnd) != nullptr ? TRUE : FALSE, exStyle,
                                    dpi)) {
        return false;
    }
    outer->cx = r.right - r.left;
    outer->cy = r.bottom - r.top;
    return true;
}

void KeepDialogManagerFromResizing(HWND hwnd) {
    const DpiFunctions& f = Functions();
    if (f.setDialogDpiChangeBehavior != nullptr) {
        f.setDialogDpiChangeBehavior(hwnd, DdcDisableAll, DdcDisableAll);
    }
}

NonClientScaling::NonClientScaling() {
    if (creationHook == nullptr && NonClientScalingOnRequest()) {
        creationHook = SetWindowsHookExW(WH_CBT, &CreationHook, nullptr, GetCurrentThreadId());
    }
}

NonClientScaling::~NonClientScaling() {
    // The dialog manager made no window (a missing template): nothing was wrapped.
    RemoveCreationHook();
}

}  // namespace win32
