// The headless backend's own state behind the platform classes: the windows, timers and
// message queue of the thread.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/common/template_window.h"
#include "platform/headless/headless_driver.h"
#include "platform/resfile/res_dialog.h"
#include "platform/soft/soft_surface.h"
#include "platform/w_application.h"
#include "platform/w_menu.h"
#include "platform/w_timer.h"
#include "platform/w_window.h"

namespace headless {

struct Message {
    enum class Kind : uint8_t { None, Close } kind = Kind::None;
    WWindow* target = nullptr;
};

struct ThreadState {
    ThreadState();

    static constexpr int MaxTimers = 32;
    WTimer* timers[MaxTimers]{};  // every timer object, oldest first
    int timerCount = 0;

    static constexpr int QueueSize = 64;
    Message queue[QueueSize];
    int queueHead = 0;
    int queueCount = 0;
    bool quitPending = false;

    int loopDepth = 0;
    bool loopFailed = false;  // a loop could not take a message: every loop of the thread ends
    bool failNextCreate = false;
    bool focusElsewhere = false;  // a window of another program has the keyboard
    // Shared, so that a function replaced while it runs lives on until it returns, without a copy
    // of it at every call.
    std::shared_ptr<IdleFunction> idle;
};

ThreadState& Thread();

// The thread's message queue as every loop of the thread takes from it (headless_queue.cpp).
WMessageQueue& Queue();
bool PostMessage(Message message);
bool TakeMessage(Message* message);
void DispatchMessage(const Message& message);
// Drops every queued message naming the window (the queue's ForgetWindow).
void ForgetQueued(const WWindow* window);
// After a loop or a modal run ends: once no loop is left, taking messages may work again.
void LoopEnded();

// Whether the timer object exists (headless_timer.cpp).
bool TimerExists(const WTimer* timer);

// The geometry of the fake desktop's windows (headless_window.cpp).
WRect ClientOnScreen(const WWindow::Impl& impl);
// The window loses the keyboard: FocusLostEvent (headless_driver.cpp).
void LoseFocus(WWindow* window);

}  // namespace headless

// The kit's record of the window and what the fake desktop adds to it.
struct WWindow::Impl : WTemplateWindow {
    // Top-level windows.
    std::vector<uint8_t> pixels;
    SoftSurface surface;
    std::string font;
    uint64_t blits = 0;
    WRect lastChanged;

    // Controls.
    const WIcon* pictureIcon = nullptr;
};

struct WTimer::Impl {
    bool running = false;
    uint32_t interval = 0;
    uint32_t remaining = 0;  // ticks left with a count limit, 0 without one
};
