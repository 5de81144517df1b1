// The template-dialog kit: for every backend that keeps its windows itself and makes a dialog's
// items from its template (the system's dialog manager does this on Windows, GTK has widgets of
// its own). The kit keeps the record of each window (WTemplateWindow) and defines the members of
// the interface classes that are the same on every such backend (platform/common/kit/, compiled
// into the backend's library): WWindow::Exists, Enabled, MenuBar, GetClientRect, GetOuterRect,
// Destroy; WDialog::RunModal, EndDialog, Result and the default and cancel buttons; WControl's
// Attach, ItemId, Text; WCommandButton::SetPushed. The backend supplies what touches its system:
// the hooks below, the constructor and destructor (ending with WTemplateObjectDeleted), and
// WModelessDialog::Create (over WTemplateLoad and WTemplateCreated), SetOuterWidth/Height,
// Centre, SetIcons, SetFont, SetMenuBar, Show, Enable, RequestClose, WPictureBox::SetIcon.
#pragma once

#include <cstdint>

#include "platform/common/key_routing.h"
#include "platform/common/modal_run.h"
#include "platform/resfile/res_dialog.h"
#include "platform/w_geometry.h"
#include "platform/w_window.h"

class WMenu;
class WMessageQueue;

// What the kit keeps of a window. A backend's WWindow::Impl derives from it and adds what its
// system needs (a handle, the frame, the canvas).
struct WTemplateWindow {
    // None: the object has no window yet (or never had one); a control becomes Control when it
    // is attached to an item, a dialog TopLevel when its window is made.
    enum class Kind : uint8_t { None, TopLevel, Control };

    Kind kind = Kind::None;
    bool exists = false;
    bool visible = false;
    bool enabled = true;
    bool destroying = false;  // between the start of Destroy and the end of its takedown

    // Top-level windows.
    uint32_t templateId = 0;
    ResDialogTemplate dialogTemplate;
    WWindow* owner = nullptr;
    WRect outer;  // the outer rectangle on the backend's screen (the page, the fake desktop)
    WMenu* menu = nullptr;
    const WIcon* icon = nullptr;
    WControl* controls[ResDialogTemplate::MaxItems]{};  // the attached objects by item index

    // Modal dialogs.
    WModalRun* run = nullptr;  // the run going on, or null
    int32_t result = 0;
    WDialogButtons buttons;  // the default and cancel buttons, handed to WRouteKeyDown

    // Controls.
    WWindow* dialog = nullptr;  // the dialog whose item the control stands for
    int itemIndex = -1;
    bool pushed = false;
};

// --- Supplied by the backend that uses the kit --------------------------------------------------

// The window's record (its WWindow::Impl).
WTemplateWindow& WTemplateRecord(const WWindow& window);
// Where the top-level window's client area lies on the backend's screen.
WRect WTemplateClientOnScreen(const WWindow& topLevel);
// The system's side of taking a top-level window down, after its DestroyEvent or silently when
// its object is deleted: the window leaves the screen. The kit has already detached its
// controls, cleared the record and taken the window out of the thread's list.
void WTemplateTakeDown(WWindow& window);
// The thread's queue, as every loop of the thread takes from it.
WMessageQueue& WTemplateQueue();
// The window that has the keyboard now, or null.
WWindow* WTemplateKeyboardWindow();
// The window's keyboard went elsewhere: FocusLostEvent.
void WTemplateLoseFocus(WWindow& window);
// A modal run's loop ended (before the box's window is taken down).
void WTemplateRunEnded();
// The dialog's default button changed (the system may show it).
void WTemplateDefaultButtonChanged(WWindow& dialog, WCommandButton* button);

// --- For the backend's own members --------------------------------------------------------------

// The thread's existing top-level windows, oldest first (at most WTemplateMaxWindows; the window
// system refuses more); count receives how many.
constexpr int WTemplateMaxWindows = 32;
WWindow* const* WTemplateTopLevels(int* count);

// The first steps of WModelessDialog::Create: reads and parses the template and fills the
// record as a made, hidden top-level window owned by parent. False (nothing changed) when the
// object already has a window or is a control, the template is missing or malformed, or the
// thread has WTemplateMaxWindows windows already.
bool WTemplateLoad(WWindow& window, WWindow* parent, uint32_t templateId);
// Places the window as its template says: the client area in dialog units from the owner's
// client area (the screen without an owner, or when the owner is no top-level window), inside
// a frame of border pixels on every side and a caption bar of captionHeight under the top one.
// Answers the client area on the screen.
WRect WTemplatePlace(WWindow& window, int32_t border, int32_t captionHeight);
// The last steps: the window joins the thread's list, CreateEvent, then the window shown when its
// template says visible (by the backend's Show). False when the window was taken down again while
// it was made.
bool WTemplateCreated(WWindow& window);
// The destructor's part before it deletes the record: a control lets go of its item; a window
// still there goes silently (no event into an object being destroyed); a dialog deleted during
// its own run ends the run.
void WTemplateObjectDeleted(WWindow& window);
// A template item's place in pixels within its dialog's client area.
WRect WTemplateItemPixels(const ResDialogTemplate& dialogTemplate, const ResDialogItem& item);
// The template item the control stands for, or null.
const ResDialogItem* WTemplateItemOf(const WWindow& control);

// The window that takes the keys now: the innermost modal box while one runs (also when the
// system has put the keyboard on a window the box disabled, as Windows hands the activation of
// a disabled owner to its enabled box), else the newest enabled top-level window; null when
// there is none.
WWindow* WTemplateActiveWindow();

// Adds item to a list of at most capacity entries; false when the list is full.
template <class T>
bool WListAdd(T** items, int& count, int capacity, T* item) {
    if (count >= capacity) {
        return false;
    }
    items[count++] = item;
    return true;
}

// Takes item out of the list, keeping the order of the others.
template <class T>
void WListRemove(T** items, int& count, T* item) {
    for (int i = 0; i < count; ++i) {
        if (items[i] == item) {
            for (int j = i; j + 1 < count; ++j) {
                items[j] = items[j + 1];
            }
            items[--count] = nullptr;
            return;
        }
    }
}
