// The duties when a window goes.
#include "platform/common/window_gone.h"

#include "platform/common/message_pump.h"
#include "platform/common/modal_run.h"
#include "platform/w_window.h"

void WWindowGone(const WGoneWindow& gone) {
    WModalRun::ForgetWindow(gone.window);
    if (gone.queue != nullptr) {
        gone.queue->ForgetWindow(gone.window);
    }
    if (gone.ownButtons != nullptr) {
        *gone.ownButtons = WDialogButtons{};
    }
    // The slot is cleared only while it still names this window; a control the dialog has since
    // put there stays.
    if (gone.slot != nullptr && *gone.slot == gone.window) {
        *gone.slot = nullptr;
    }
    if (gone.dialogButtons != nullptr) {
        // Each button is checked on its own, so a control that is both the default and the cancel
        // button loses both.
        if (gone.dialogButtons->defaultButton == gone.window) {
            gone.dialogButtons->defaultButton = nullptr;
        }
        if (gone.dialogButtons->cancelButton == gone.window) {
            gone.dialogButtons->cancelButton = nullptr;
        }
    }
}
