// Windows over the Win32 dialog manager: the dialog procedure that turns the messages of a
// window made from a template into events, the application loop's filter (accelerators, then the
// dialog manager's keys), and the members of WWindow but its geometry (win32_geometry.cpp).
#include <cstring>

#include "platform/w_graphics.h"
#include "platform/w_menu.h"
#include "platform/w_window.h"
#include "platform/win32/win32_internal.h"

namespace {

// The property that ties a window handle to its platform object.
const wchar_t* const ObjectProperty = L"Vantorel.WWindow";

void ReleaseFont(WWindow::Impl& impl) {
    if (impl.font != nullptr) {
        DeleteObject(impl.font);
        impl.font = nullptr;
    }
}

INT_PTR OnCommand(WWindow* window, WPARAM wParam, LPARAM lParam) {
    const UINT id = LOWORD(wParam);
    const UINT code = HIWORD(wParam);
    const auto control = reinterpret_cast<HWND>(lParam);
    WWindow::Impl* impl = window->impl();
    if (control != nullptr) {
        WWindow* source = win32::WindowFromHandle(control);
        // A pressed button (BN_CLICKED), or a click on a static that notifies clicks
        // (STN_CLICKED, the same code): the control raises its ClickEvent.
        if (source != nullptr && code == BN_CLICKED) {
            WEventData data;
            source->Raise(WEventId::Click, &data);
            return TRUE;
        }
        return FALSE;
    }
    // Esc in a dialog (and Enter when no default button is known) come without a control.
    if (id == IDCANCEL && impl->buttons.cancelButton != nullptr) {
        WEventData data;
        impl->buttons.cancelButton->Raise(WEventId::Click, &data);
        return TRUE;
    }
    if (id == IDOK && impl->buttons.defaultButton != nullptr) {
        WEventData data;
        impl->buttons.defaultButton->Raise(WEventId::Click, &data);
        return TRUE;
    }
    // A menu command or an accelerator (code 0 or 1).
    if (impl->menu != nullptr && impl->menu->Choose(id)) {
        return TRUE;
    }
    return FALSE;
}

// The window lost the keyboard: a key let go from now on sends it no key-up.
void LoseFocus(WWindow* window) {
    WEventData data;
    window->Raise(WEventId::FocusLost, &data);
}

INT_PTR OnKey(WWindow* window, WEventId event, WPARAM wParam, LPARAM lParam) {
    WKeyEventData data;
    data.virtualKey = static_cast<uint32_t>(wParam);
    data.autoRepeat = event == WEventId::KeyDown && (lParam & (1L << 30)) != 0;
    // Not handled: the dialog manager's default processing goes on (Alt+F4, Alt+letter).
    return window->Raise(event, &data) ? TRUE : FALSE;
}

}  // namespace

namespace win32 {

INT_PTR CALLBACK DialogProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        auto* window = reinterpret_cast<WWindow*>(lParam);
        if (window == nullptr) {
            return TRUE;
        }
        window->impl()->hwnd = hwnd;
        window->impl()->initialised = true;
        Tie(hwnd, window);
        InitialiseScale(*window->impl());
        WEventData data;
        window->Raise(WEventId::Create, &data);
        return TRUE;  // the focus goes to the first control that takes it
    }
    WWindow* window = win32::WindowFromHandle(hwnd);
    if (window == nullptr || window->impl()->hwnd != hwnd) {
        return FALSE;  // before WM_INITDIALOG, or after the object let go of the window
    }
    WWindow::Impl* impl = window->impl();
    switch (message) {
        case WM_CLOSE: {
            WEventData data;
            if (window->Raise(WEventId::Close, &data)) {
                return TRUE;
            }
            // Default processing: the window goes.
            if (impl->kind == WWindow::Impl::Kind::Modal) {
                static_cast<WDialog*>(window)->EndDialog(0);
            } else {
                DestroyWindow(hwnd);
            }
            return TRUE;
        }
        case WM_DESTROY: {
            WEventData data;
            window->Raise(WEventId::Destroy, &data);
            return FALSE;
        }
        case WM_NCDESTROY:
            // The system drops the window's posted messages itself; the rest is every backend's.
            WWindowGone(WGoneWindow{window, nullptr, &impl->buttons, nullptr, nullptr});
            RemovePropW(hwnd, ObjectProperty);
            ReleaseMenuBar(*impl, false);
            impl->hwnd = nullptr;
            ReleaseFont(*impl);
            return FALSE;
        case WM_GETDLGCODE:
            // A form without controls has the focus itself: it wants every key as a key event,
            // so the dialog manager turns none of them into navigation or default commands.
            if (window->HasHandler(WEventId::KeyDown) || window->HasHandler(WEventId::KeyUp)) {
                SetWindowLongPtrW(hwnd, DWLP_MSGRESULT, DLGC_WANTALLKEYS);
                return TRUE;
            }
            return FALSE;
        case WM_KEYDOWN:
        case WM_SYSKEYDOWN:
            return OnKey(window, WEventId::KeyDown, wParam, lParam);
        case WM_KEYUP:
        case WM_SYSKEYUP:
            return OnKey(window, WEventId::KeyUp, wParam, lParam);
        case WM_ACTIVATE:
            // Another window (the About box, a window of another program) becomes active.
            if (LOWORD(wParam) == WA_INACTIVE) {
                LoseFocus(window);
            }
            return FALSE;  // the dialog manager keeps saving and restoring its focus control
        case WM_KILLFOCUS: {
            // The keyboard goes elsewhere; not when it only moves between this window's own
            // controls.
            const auto next = reinterpret_cast<HWND>(wParam);
            if (next == nullptr || (next != hwnd && !IsChild(hwnd, next))) {
                LoseFocus(window);
            }
            return FALSE;
        }
        case WM_PAINT: {
            if (!window->HasHandler(WEventId::Paint)) {
                return FALSE;
            }
            // The invalid region is validated whatever the handlers answer.
            PAINTSTRUCT paint;
            BeginPaint(hwnd, &paint);
            WPaintEventData data;
            window->Raise(WEventId::Paint, &data);
            EndPaint(hwnd, &paint);
            return TRUE;
        }
        case WM_COMMAND:
            return OnCommand(window, wParam, lParam);
        default:
            // A screen of another DPI (win32_geometry.cpp).
            return OnDpiMessage(*impl, message, wParam, lParam) ? TRUE : FALSE;
    }
}

void Tie(HWND hwnd, WWindow* window) {
    SetPropW(hwnd, ObjectProperty, reinterpret_cast<HANDLE>(window));
}

void Untie(HWND hwnd, const WWindow* window) {
    if (hwnd != nullptr && IsWindow(hwnd) && WindowFromHandle(hwnd) == window) {
        RemovePropW(hwnd, ObjectProperty);
    }
}

WWindow* WindowFromHandle(HWND hwnd) {
    if (hwnd == nullptr) {
        return nullptr;
    }
    return reinterpret_cast<WWindow*>(GetPropW(hwnd, ObjectProperty));
}

bool PreTranslate(MSG& message) {
    if (message.hwnd == nullptr) {
        return false;
    }
    HWND root = GetAncestor(message.hwnd, GA_ROOT);
    WWindow* window = WindowFromHandle(root);
    if (window == nullptr || window->impl()->hwnd != root) {
        return false;
    }
    WWindow::Impl* impl = window->impl();
    if (impl->accelerators != nullptr && GetActiveWindow() == root &&
        TranslateAcceleratorW(root, impl->accelerators, &message)) {
        return true;
    }
    if (impl->kind == WWindow::Impl::Kind::Modeless && IsDialogMessageW(root, &message)) {
        return true;
    }
    return false;
}

}  // namespace win32

using win32::EnableDisabledWindows;
using win32::ReleaseMenuBar;
using win32::Untie;

// --- WWindow ---

WWindow::WWindow() : impl_(new Impl) {}

WWindow::~WWindow() {
    if (impl_->deletedDuringRun != nullptr) {
        *impl_->deletedDuringRun = true;
    }
    HWND hwnd = impl_->hwnd;
    if (hwnd != nullptr && IsWindow(hwnd)) {
        // The object goes first: no event reaches it any more.
        Untie(hwnd, this);
        if (impl_->kind == Impl::Kind::Control) {
            // The dialog owns its items; its default and cancel buttons no longer name this one.
            WWindow* dialog = win32::WindowFromHandle(GetParent(hwnd));
            WWindowGone(WGoneWindow{this, nullptr, nullptr, nullptr,
                                    dialog != nullptr ? &dialog->impl()->buttons : nullptr});
        } else {
            ReleaseMenuBar(*impl_, true);
            EnableDisabledWindows(*impl_);
            if (impl_->kind == Impl::Kind::Modal && impl_->running) {
                ::EndDialog(hwnd, 0);
            } else {
                DestroyWindow(hwnd);
            }
            ReleaseFont(*impl_);
        }
    }
    delete impl_;
}

bool WWindow::Exists() const {
    return impl_->hwnd != nullptr && IsWindow(impl_->hwnd);
}

void WWindow::SetIcons(const WIcon& icon) {
    if (!Exists() || icon.impl() == nullptr) {
        return;
    }
    SendMessageW(impl_->hwnd, WM_SETICON, ICON_BIG,
                 reinterpret_cast<LPARAM>(icon.impl()->largeIcon));
    SendMessageW(impl_->hwnd, WM_SETICON, ICON_SMALL,
                 reinterpret_cast<LPARAM>(icon.impl()->smallIcon));
}

void WWindow::SetFont(const WFont& font, bool redraw) {
    if (!Exists() || font.impl() == nullptr || font.impl()->font == nullptr) {
        return;
    }
    // The window keeps its own copy, so the font object may go before the window does; its
    // height follows the DPI of the window's screen.
    LOGFONTW description = font.impl()->description;
    description.lfHeight =
        MulDiv(description.lfHeight, static_cast<int>(win32::WindowDpi(impl_->hwnd)),
               static_cast<int>(font.impl()->dpi));
    HFONT own = CreateFontIndirectW(&description);
    if (own == nullptr) {
        return;
    }
    SendMessageW(impl_->hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(own), redraw ? TRUE : FALSE);
    if (impl_->font != nullptr) {
        DeleteObject(impl_->font);
    }
    impl_->font = own;
}

void WWindow::Show() {
    if (Exists()) {
        ShowWindow(impl_->hwnd, SW_SHOW);
    }
}

void WWindow::Enable(bool enable) {
    if (Exists()) {
        EnableWindow(impl_->hwnd, enable ? TRUE : FALSE);
    }
}

bool WWindow::Enabled() const {
    return Exists() && IsWindowEnabled(impl_->hwnd);
}

void WWindow::RequestClose() {
    if (Exists()) {
        PostMessageW(impl_->hwnd, WM_CLOSE, 0, 0);
    }
}

bool WWindow::Destroy() {
    if (!Exists() || impl_->kind == Impl::Kind::Control) {
        return false;
    }
    if (impl_->kind == Impl::Kind::Modal) {
        // A modal box is ended; the dialog manager destroys it when its loop returns.
        static_cast<WDialog*>(this)->EndDialog(impl_->result);
        return true;
    }
    return DestroyWindow(impl_->hwnd) != FALSE;
}
