// The driver: what tests and tools do as the user and the system would, and what they read
// back. Input goes to the active window through the shared key routing, as a message loop
// would dispatch it at that moment.
#include <ctime>

#include "platform/headless/headless_internal.h"

namespace headless {
namespace {

// Set by SetCalendarSeconds and never cleared, not even by Reset. It is shared by every thread,
// unlike ThreadState.
bool calendarSet = false;
uint32_t calendarSeconds = 0;

// The default and cancel buttons kept in the window's impl, which the shared key routing needs for
// Enter and Esc.
WDialogButtons ButtonsOf(const WWindow& window) {
    return window.impl()->buttons;
}

// Copies each KeyOptions flag into the stroke unchanged; nothing is derived.
WKeyStroke Stroke(uint32_t virtualKey, const KeyOptions& options) {
    WKeyStroke key;
    key.virtualKey = virtualKey;
    key.control = options.control;
    key.shift = options.shift;
    key.alt = options.alt;
    key.autoRepeat = options.autoRepeat;
    return key;
}

}  // namespace

// --- The program's side of the system ----------------------------------------------------------

void Reset() {
    // Clears only the queue, the quit, loop and focus flags and the idle function. Setting
    // queueCount to 0 empties the ring without touching its slots, since no slot past the count is
    // read.
    ThreadState& t = Thread();
    t.queueHead = 0;
    t.queueCount = 0;
    t.quitPending = false;
    t.loopFailed = false;
    t.failNextCreate = false;
    t.focusElsewhere = false;
    t.idle = nullptr;
}

void FailNextWindowCreation(bool fail) {
    Thread().failNextCreate = fail;
}

void SetCalendarSeconds(uint32_t seconds) {
    calendarSet = true;
    calendarSeconds = seconds;
}

void SetIdle(IdleFunction idle) {
    // An empty std::function is stored as null rather than as an empty object. Otherwise it is
    // moved into a new shared object, and a loop still holding the old pointer keeps the old
    // function alive.
    Thread().idle = idle ? std::make_shared<IdleFunction>(std::move(idle)) : nullptr;
}

bool RunLoop() {
    WExeApplication* application = WExeApplication::Current();
    // Without a current application this answers false, the same as a loop that ended without the
    // quit message.
    return application != nullptr && application->RunMessageLoop();
}

// --- Input -------------------------------------------------------------------------------------

bool ClickMenuItem(uint32_t commandId) {
    WWindow* window = ActiveWindow();
    // A disabled active window refuses the click before its menu bar is asked.
    if (window == nullptr || !window->Enabled() || window->MenuBar() == nullptr) {
        return false;
    }
    return window->MenuBar()->Choose(commandId);
}

bool PressAccelerator(uint32_t virtualKey) {
    KeyOptions options;
    options.control = true;
    // Only Control is set, so an accelerator that also needs Shift or Alt is not reached this way.
    return KeyDown(virtualKey, options);
}

bool KeyDown(uint32_t virtualKey, KeyOptions options) {
    WWindow* window = ActiveWindow();
    // Every routing outcome except Refused counts as taken, whether an accelerator, a dialog key
    // or the key event handled it.
    return window != nullptr && WRouteKeyDown(*window, ButtonsOf(*window),
                                              Stroke(virtualKey, options)) != WKeyRoute::Refused;
}

bool KeyUp(uint32_t virtualKey, KeyOptions options) {
    WWindow* window = ActiveWindow();
    return window != nullptr &&
           WRouteKeyUp(*window, Stroke(virtualKey, options)) != WKeyRoute::Refused;
}

void LoseFocus(WWindow* window) {
    if (window != nullptr && window->Exists()) {
        WEventData data;
        window->Raise(WEventId::FocusLost, &data);
    }
}

bool FocusOtherProgram() {
    WWindow* window = ActiveWindow();
    // The active window is read before the flag is set, because ActiveWindow answers null once it
    // is set.
    Thread().focusElsewhere = true;
    LoseFocus(window);
    return window != nullptr;
}

void FocusProgram() {
    Thread().focusElsewhere = false;
}

bool ClickButton(uint32_t itemId) {
    WWindow* window = ActiveWindow();
    if (window == nullptr || !window->Enabled()) {
        return false;
    }
    // Scans the controls in order and presses the first command button with this item id. A
    // matching control of another class is passed over, so a later button with the same id can
    // still be found.
    for (WControl* control : window->impl()->controls) {
        if (control != nullptr && control->ItemId() == itemId) {
            if (auto* button = dynamic_cast<WCommandButton*>(control)) {
                WEventData data;
                button->Raise(WEventId::Click, &data);
                return true;
            }
        }
    }
    return false;
}

bool RequestCloseActive() {
    WWindow* window = ActiveWindow();
    if (window == nullptr) {
        return false;
    }
    window->RequestClose();
    return true;
}

int DispatchPending() {
    int count = 0;
    Message message;
    // Messages posted by a handler during this loop are taken in the same call and counted. The
    // pending quit is not a queued message and stays.
    while (TakeMessage(&message)) {
        DispatchMessage(message);
        ++count;
    }
    return count;
}

bool Paint(WWindow* window) {
    if (window == nullptr) {
        // A null argument means the main window. A destroyed window is refused rather than
        // painted.
        window = MainWindow();
    }
    if (window == nullptr || !window->Exists()) {
        return false;
    }
    WPaintEventData data;
    window->Raise(WEventId::Paint, &data);
    return true;
}

// --- Queries -----------------------------------------------------------------------------------

std::vector<WWindow*> TopLevelWindows() {
    int count = 0;
    WWindow* const* windows = WTemplateTopLevels(&count);
    // Copies the kit's list, so the caller's vector does not follow later creations or
    // destructions.
    return std::vector<WWindow*>(windows, windows + count);
}

// Walks the kit's list itself: the driver asks for the main window on every paint and key, and
// nothing may be allocated while the game is played.
WWindow* MainWindow() {
    int count = 0;
    WWindow* const* windows = WTemplateTopLevels(&count);
    for (int i = 0; i < count; ++i) {
        // The first window in the kit's order whose impl has no owner.
        if (windows[i]->impl()->owner == nullptr) {
            return windows[i];
        }
    }
    return nullptr;
}

WDialog* ActiveModalDialog() {
    WModalRun* run = WModalRun::Innermost();
    return run != nullptr ? &run->Dialog() : nullptr;
}

WWindow* ActiveWindow() {
    // While another program has the keyboard, nothing of this program takes input, not even a
    // running modal dialog.
    if (Thread().focusElsewhere) {
        return nullptr;
    }
    return WTemplateActiveWindow();
}

int ModalDepth() {
    return WModalRun::Depth();
}

int QueuedMessages() {
    ThreadState& t = Thread();
    int count = 0;
    for (int i = 0; i < t.queueCount; ++i) {
        // Counts only slots that still hold a message. Slots blanked to None are skipped, so the
        // answer can be smaller than queueCount.
        count += t.queue[(t.queueHead + i) % ThreadState::QueueSize].kind != Message::Kind::None;
    }
    return count;
}

bool QuitPending() {
    return Thread().quitPending;
}

WindowInfo Describe(const WWindow& window) {
    const WWindow::Impl& impl = *window.impl();
    WindowInfo info;
    info.exists = impl.exists;
    info.visible = impl.visible;
    info.enabled = window.Enabled();
    info.name = window.Name();
    // A destroyed window or a control gets only its flags, its name and its rectangles. The
    // template, menu, buttons, blit counters and items are filled in only for an existing
    // top-level window.
    if (!impl.exists || impl.kind != WWindow::Impl::Kind::TopLevel) {
        info.outer = window.GetOuterRect();
        info.client = window.GetClientRect();
        return info;
    }
    info.templateId = impl.templateId;
    info.caption = impl.dialogTemplate.caption;
    info.style = impl.dialogTemplate.style;
    info.outer = impl.outer;
    info.client = window.GetClientRect();
    info.clientOnScreen = ClientOnScreen(impl);
    info.owner = impl.owner;
    info.menu = impl.menu;
    info.icon = impl.icon;
    info.font = impl.font;
    info.defaultButton = impl.buttons.defaultButton;
    info.cancelButton = impl.buttons.cancelButton;
    info.blits = impl.blits;
    info.lastChanged = impl.lastChanged;
    for (int i = 0; i < impl.dialogTemplate.itemCount; ++i) {
        const ResDialogItem& item = impl.dialogTemplate.items[i];
        ItemInfo entry;
        entry.id = item.id;
        entry.classOrdinal = item.classOrdinal;
        entry.className = item.className;
        entry.text = item.text;
        entry.style = item.style;
        // Converts the item's template rectangle to the dialog's client pixels. controls[i] is
        // read at the same index as items[i], so the two arrays are taken to line up.
        entry.rect = WTemplateItemPixels(impl.dialogTemplate, item);
        entry.control = impl.controls[i];
        info.items.push_back(entry);
    }
    return info;
}

const ResDialogTemplate* WindowTemplate(const WWindow& window) {
    const WWindow::Impl& impl = *window.impl();
    // Null for a destroyed window or a non-top-level one, the same split Describe makes.
    return impl.exists && impl.kind == WWindow::Impl::Kind::TopLevel ? &impl.dialogTemplate
                                                                     : nullptr;
}

bool ButtonPushed(const WCommandButton& button) {
    return button.impl()->pushed;
}

const WIcon* PictureIcon(const WPictureBox& picture) {
    return picture.impl()->pictureIcon;
}

const SoftSurface* Frame(const WWindow& window) {
    // The const_cast is needed because SoftWindowSurface takes a non-const window; the result is
    // handed back as const.
    return SoftWindowSurface(const_cast<WWindow&>(window));
}

bool WriteFrame(const WWindow& window, const char* path) {
    const SoftSurface* frame = Frame(window);
    // Answers false when there is no frame as well as when writing the PPM fails.
    return frame != nullptr && WriteSurfacePpm(*frame, path);
}

}  // namespace headless

uint32_t WCalendarSeconds() {
    // Once set, the fixed seconds are answered. Otherwise it answers the real clock narrowed to 32
    // bits.
    if (headless::calendarSet) {
        return headless::calendarSeconds;
    }
    return static_cast<uint32_t>(std::time(nullptr));
}
