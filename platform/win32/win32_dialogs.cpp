// Forms and dialogs made from the executable's dialog templates by the dialog manager, the modal
// run (DialogBox, which disables the owner itself; the thread's other windows are disabled here),
// and the controls attached to their items.
#include "platform/w_window.h"
#include "platform/win32/win32_internal.h"

using win32::DialogProcedure;
using win32::EnableDisabledWindows;

namespace {

struct DisableContext {
    WWindow::Impl* impl;
    HWND owner;
};

BOOL CALLBACK DisableThreadWindow(HWND hwnd, LPARAM context) {
    auto* c = reinterpret_cast<DisableContext*>(context);
    // The owner is disabled and enabled again by the dialog manager itself, so that it gets
    // the activation back when the box ends.
    if (hwnd != c->owner && IsWindowVisible(hwnd) && IsWindowEnabled(hwnd) &&
        c->impl->disabledCount < WWindow::Impl::MaxDisabled) {
        EnableWindow(hwnd, FALSE);
        c->impl->disabled[c->impl->disabledCount++] = hwnd;
    }
    return TRUE;
}

}  // namespace

namespace win32 {

void EnableDisabledWindows(WWindow::Impl& impl) {
    for (int i = 0; i < impl.disabledCount; ++i) {
        if (IsWindow(impl.disabled[i])) {
            EnableWindow(impl.disabled[i], TRUE);
        }
    }
    impl.disabledCount = 0;
}

}  // namespace win32

// --- WModelessDialog ---

bool WModelessDialog::Create(WWindow* parent, uint32_t templateId) {
    if (Exists()) {
        return false;
    }
    impl_->kind = Impl::Kind::Modeless;
    impl_->initialised = false;
    HWND owner = parent != nullptr ? parent->impl()->hwnd : nullptr;
    const win32::NonClientScaling scaling;
    HWND hwnd = CreateDialogParamW(win32::ModuleInstance(), MAKEINTRESOURCEW(templateId), owner,
                                   &DialogProcedure, reinterpret_cast<LPARAM>(this));
    return hwnd != nullptr && IsWindow(hwnd);
}

// --- WDialog ---

bool WDialog::RunModal(WWindow* parent, uint32_t templateId) {
    if (Exists()) {
        return false;
    }
    impl_->kind = Impl::Kind::Modal;
    impl_->initialised = false;
    impl_->running = true;
    impl_->result = 0;
    impl_->buttons = WDialogButtons{};
    HWND owner = parent != nullptr ? parent->impl()->hwnd : nullptr;
    // Every other enabled top-level window of the thread is disabled for the run.
    DisableContext context{impl_, owner};
    EnumThreadWindows(GetCurrentThreadId(), &DisableThreadWindow,
                      reinterpret_cast<LPARAM>(&context));
    bool deleted = false;
    impl_->deletedDuringRun = &deleted;
    const win32::NonClientScaling scaling;
    const INT_PTR ended = DialogBoxParamW(win32::ModuleInstance(), MAKEINTRESOURCEW(templateId),
                                          owner, &DialogProcedure, reinterpret_cast<LPARAM>(this));
    if (deleted) {
        // Gone with its owner during the run; its destructor enabled the windows again.
        return ended != -1;
    }
    impl_->deletedDuringRun = nullptr;
    EnableDisabledWindows(*impl_);
    impl_->running = false;
    impl_->buttons = WDialogButtons{};
    return impl_->initialised;
}

void WDialog::EndDialog(int32_t result) {
    if (!Exists()) {
        return;
    }
    impl_->result = result;
    // Enabled again before the box goes, so that the activation returns to them.
    EnableDisabledWindows(*impl_);
    if (impl_->kind == Impl::Kind::Modal && impl_->running) {
        ::EndDialog(impl_->hwnd, result);
    } else {
        DestroyWindow(impl_->hwnd);
    }
}

int32_t WDialog::Result() const {
    return impl_->result;
}

void WDialog::SetDefaultButton(WCommandButton* button) {
    impl_->buttons.defaultButton = button;
    if (Exists() && button != nullptr) {
        SendMessageW(impl_->hwnd, DM_SETDEFID, button->ItemId(), 0);
    }
}

void WDialog::SetCancelButton(WCommandButton* button) {
    impl_->buttons.cancelButton = button;
}

WCommandButton* WDialog::DefaultButton() const {
    return impl_->buttons.defaultButton;
}

WCommandButton* WDialog::CancelButton() const {
    return impl_->buttons.cancelButton;
}

// --- Controls ---

bool WControl::Attach(WWindow& dialog, uint32_t itemId) {
    if (!dialog.Exists()) {
        return false;
    }
    HWND item = GetDlgItem(dialog.impl()->hwnd, static_cast<int>(itemId));
    if (item == nullptr) {
        return false;
    }
    win32::Untie(impl_->hwnd, this);
    impl_->kind = Impl::Kind::Control;
    impl_->hwnd = item;
    impl_->itemId = itemId;
    win32::Tie(item, this);
    return true;
}

uint32_t WControl::ItemId() const {
    return impl_->itemId;
}

const char* WControl::Text() const {
    impl_->text[0] = '\0';
    if (Exists()) {
        wchar_t wide[256];
        if (GetWindowTextW(impl_->hwnd, wide, 256) >= 0) {
            win32::WideToUtf8(wide, impl_->text, static_cast<int>(sizeof impl_->text));
        }
    }
    return impl_->text;
}

void WCommandButton::SetPushed(bool pushed) {
    if (Exists()) {
        SendMessageW(impl_->hwnd, BM_SETSTATE, pushed ? TRUE : FALSE, 0);
    }
}

void WPictureBox::SetIcon(const WIcon& icon) {
    if (Exists() && icon.impl() != nullptr) {
        SendMessageW(impl_->hwnd, STM_SETICON, reinterpret_cast<WPARAM>(icon.impl()->largeIcon), 0);
    }
}
