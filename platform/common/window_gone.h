// Every duty of a backend when a window goes, in one call: destroyed (after its DestroyEvent),
// taken down silently because its object is deleted, or a control whose object is deleted.
// Every backend calls WWindowGone at that moment (the Win32 backend from WM_NCDESTROY).
#pragma once

#include "platform/common/key_routing.h"

class WControl;
class WMessageQueue;
class WWindow;

struct WGoneWindow {
    WWindow* window = nullptr;
    // The thread's queue: the close requests posted for the window are dropped. Null where the
    // system drops a destroyed window's messages itself (Windows).
    WMessageQueue* queue = nullptr;
    // A dialog: its own default and cancel buttons, cleared.
    WDialogButtons* ownButtons = nullptr;
    // A control: the slot of its dialog that names it, cleared if it still does.
    WControl** slot = nullptr;
    // A control: its dialog's default and cancel buttons, cleared where they are this control.
    WDialogButtons* dialogButtons = nullptr;
};

// Does every duty: no modal run enables the window again (WModalRun::ForgetWindow), no queued
// close request reaches it, no dialog slot or default or cancel button names it any more.
void WWindowGone(const WGoneWindow& gone);
