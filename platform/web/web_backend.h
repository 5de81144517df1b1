// The web backend's own state behind the platform classes: the windows, timers and message
// queue of the page's one thread, and the bridge to the page script that shows them.
// Nothing outside platform/web/ includes this header.
//
// The page script (page/desk.js) draws every window as elements of the page: a caption bar with
// icon, caption and close box, the menu bar, and the client area, a canvas that shows the
// window's frame (the software canvas draws into the frame). What the user does there (keys,
// menu choices, clicks on the close box or a button) and the ticks of the timers are queued by
// the page script as input messages; the message loop takes them one at a time, dispatches
// each to its window or timer, and after each shows the frames that changed. A loop with
// nothing to take sleeps until the page script queues something (Asyncify).
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/backend.h"
#include "platform/common/template_window.h"
#include "platform/resfile/res_dialog.h"
#include "platform/soft/soft_surface.h"
#include "platform/w_application.h"
#include "platform/w_menu.h"
#include "platform/w_timer.h"
#include "platform/w_window.h"

namespace web {

// The window frame the page draws around a client area, in CSS pixels.
constexpr int32_t FrameBorder = 2;     // left, right and bottom edge
constexpr int32_t CaptionHeight = 24;  // caption bar
constexpr int32_t MenuBarHeight = 22;  // while a menu bar is attached

// The input messages the page script queues (kinds as page/codes.js numbers them).
enum class InputKind : int32_t {
    None = 0,
    KeyDown = 1,  // code = the key's KeyboardEvent.code, b = modifiers (1 Ctrl, 2 Shift, 4 Alt,
                  // 8 repeat)
    KeyUp = 2,    // code = the key's KeyboardEvent.code
    Menu = 3,     // window, a = command id
    Close = 4,    // window: its close box
    Button = 5,   // window, a = item id
    Tick = 6,     // a = timer handle
    Paint = 7,    // window
    Focus = 8,    // the page's keyboard went elsewhere (another element, another program)
};

struct Input {
    int32_t kind = 0;
    int32_t window = 0;  // window handle
    int32_t a = 0;
    int32_t b = 0;
    char code[32]{};  // a key's position, as the page names it (KeyboardEvent.code)
};

constexpr int32_t ModControl = 1;
constexpr int32_t ModShift = 2;
constexpr int32_t ModAlt = 4;
constexpr int32_t ModRepeat = 8;

struct ThreadState {
    static constexpr int MaxTimers = 32;
    WTimer* timers[MaxTimers]{};
    int timerCount = 0;

    // Close requests posted by the program (RequestClose), taken before the page's input.
    static constexpr int QueueSize = 64;
    WWindow* closeQueue[QueueSize]{};
    int closeHead = 0;
    int closeCount = 0;
    bool quitPending = false;

    int32_t nextHandle = 1;
};

ThreadState& Thread();

// The thread's queue for the shared message loops: the program's close requests first, then the
// page's input one message at a time (after each, the frames that changed are shown); with
// nothing to take the program sleeps until the page queues something.
WMessageQueue& Queue();
// The window with this handle, or null.
WWindow* FindWindow(int32_t handle);
// The window that takes keys now: the running modal dialog, else the newest enabled top-level
// window.
WWindow* ActiveWindow();
// Shows every frame that changed since it was last shown.
void PresentFrames();
void PressButton(WCommandButton* button);
// The window's keyboard went elsewhere: FocusLostEvent.
void LoseFocus(WWindow& window);
// A close request: CloseEvent, and without a handler that takes it the default processing,
// which destroys the window.
void HandleCloseRequest(WWindow* window);
// A tick of the timer with this handle, if it still runs.
void DeliverTick(int32_t timerHandle);

// Shared by the windows and the dialogs (web_window.cpp, web_dialogs.cpp).
// Gives the frame the client area's size; the pixels both sizes share are kept.
void FitFrame(WWindow::Impl& impl);
// Shows the icon in the caption bar (itemIndex < 0) or in a dialog's picture item.
void SendIcon(const WIcon& icon, int32_t handle, int32_t itemIndex);

}  // namespace web

// The kit's record of the window and what the page adds to it.
struct WWindow::Impl : WTemplateWindow {
    int32_t handle = 0;  // the page's name of the window

    // Top-level windows (outer in CSS pixels of the page).
    // The frame (RGB) and its copy for the page (RGBA; a present fills, alpha included, the part
    // it shows). Plain arrays: filling a vector element by element, as a vector's constructor
    // does, took most of the program's start in the browser's first, unoptimised compile.
    std::unique_ptr<uint8_t[]> pixels;
    std::unique_ptr<uint8_t[]> rgba;
    SoftSurface surface;
    bool drawn = false;  // something has been drawn into the frame
    bool frameChanged = false;
    WRect changed;  // the part of the frame changed since it was last shown
};

struct WTimer::Impl {
    int32_t handle = 0;
    bool running = false;
    uint32_t interval = 0;
    uint32_t remaining = 0;  // ticks left with a count limit, 0 without one
};
