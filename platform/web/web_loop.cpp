// The page's message loop: close requests, the page's input and the timers' ticks, taken one at
// a time and dispatched; once the queue is empty, the part of each frame that changed since the
// last present (the union of what the software canvas announced) is shown, and nothing when
// nothing was announced. The loop sleeps while the
// page has nothing for it (Asyncify), so a modal run can loop inside a handler as the system's
// does.
#include <algorithm>
#include <cstring>

#include "platform/common/physical_keys.h"
#include "platform/common/template_window.h"
#include "platform/web/web_backend.h"
#include "platform/web/web_bridge.h"

namespace web {
namespace {

// Windows' shortest timer period; a shorter one is raised to it.
constexpr uint32_t MinimumInterval = 10;

WTimer* FindTimer(int32_t handle) {
    ThreadState& t = Thread();
    for (int i = 0; i < t.timerCount; ++i) {
        if (t.timers[i]->impl()->handle == handle) {
            return t.timers[i];
        }
    }
    return nullptr;
}

bool TakeClose(WWindow** window) {
    ThreadState& t = Thread();
    while (t.closeCount > 0) {
        *window = t.closeQueue[t.closeHead];
        t.closeHead = (t.closeHead + 1) % ThreadState::QueueSize;
        --t.closeCount;
        if (*window != nullptr) {
            return true;
        }
    }
    return false;
}

void Dispatch(const Input& input) {
    switch (static_cast<InputKind>(input.kind)) {
        case InputKind::KeyDown:
        case InputKind::KeyUp: {
            WWindow* window = ActiveWindow();
            WKeyStroke key;
            key.virtualKey = WVirtualKeyFromCode(input.code);
            if (window == nullptr || !window->Enabled() || key.virtualKey == 0) {
                return;
            }
            key.control = (input.b & ModControl) != 0;
            key.shift = (input.b & ModShift) != 0;
            key.alt = (input.b & ModAlt) != 0;
            key.autoRepeat = (input.b & ModRepeat) != 0;
            if (input.kind == static_cast<int32_t>(InputKind::KeyDown)) {
                const WWindow::Impl& impl = *window->impl();
                WRouteKeyDown(*window, impl.buttons, key);
            } else {
                WRouteKeyUp(*window, key);
            }
            return;
        }
        case InputKind::Menu: {
            WWindow* window = FindWindow(input.window);
            if (window != nullptr && window->Enabled() && window->MenuBar() != nullptr) {
                window->MenuBar()->Choose(static_cast<uint32_t>(input.a));
            }
            return;
        }
        case InputKind::Close: {
            WWindow* window = FindWindow(input.window);
            if (window != nullptr && window->Enabled()) {
                HandleCloseRequest(window);
            }
            return;
        }
        case InputKind::Button: {
            WWindow* window = FindWindow(input.window);
            if (window == nullptr || !window->Enabled()) {
                return;
            }
            for (WControl* control : window->impl()->controls) {
                if (control != nullptr && control->ItemId() == static_cast<uint32_t>(input.a)) {
                    if (auto* button = dynamic_cast<WCommandButton*>(control)) {
                        PressButton(button);
                    }
                    return;
                }
            }
            return;
        }
        case InputKind::Tick:
            DeliverTick(input.a);
            return;
        case InputKind::Paint: {
            WWindow* window = FindWindow(input.window);
            if (window != nullptr) {
                WPaintEventData data;
                window->Raise(WEventId::Paint, &data);
            }
            return;
        }
        case InputKind::Focus:
            if (WWindow* window = ActiveWindow()) {
                LoseFocus(*window);
            }
            return;
        case InputKind::None:
            return;
    }
}

}  // namespace

ThreadState& Thread() {
    static ThreadState state;
    return state;
}

WWindow* FindWindow(int32_t handle) {
    int count = 0;
    WWindow* const* windows = WTemplateTopLevels(&count);
    for (int i = 0; i < count; ++i) {
        if (windows[i]->impl()->handle == handle) {
            return windows[i];
        }
    }
    return nullptr;
}

WWindow* ActiveWindow() {
    return WTemplateActiveWindow();
}

void LoseFocus(WWindow& window) {
    WEventData data;
    window.Raise(WEventId::FocusLost, &data);
}

void PressButton(WCommandButton* button) {
    WEventData data;
    button->Raise(WEventId::Click, &data);
}

void HandleCloseRequest(WWindow* window) {
    WEventData data;
    if (!window->Raise(WEventId::Close, &data)) {
        window->Destroy();  // the default processing of a close request
    }
}

void DeliverTick(int32_t timerHandle) {
    WTimer* timer = FindTimer(timerHandle);
    if (timer == nullptr || !timer->Running()) {
        return;  // stopped or gone since the page queued the tick
    }
    WTimer::Impl& impl = *timer->impl();
    if (impl.remaining > 0 && --impl.remaining == 0) {
        timer->Stop();  // the last tick of a counted run
    }
    WEventData data;
    timer->Raise(WEventId::Timer, &data);
}

// The page's copy of a frame (rgba) holds what the page shows. Within what the canvas announced,
// only the pixels that differ from that copy are copied, and the present covers just their
// bounding box: a tick whose blits put back what an earlier blit of the same tick changed (a
// scale redrawn as it stood) presents nothing.
void PresentFrames() {
    int count = 0;
    WWindow* const* windows = WTemplateTopLevels(&count);
    for (int i = 0; i < count; ++i) {
        WWindow::Impl& impl = *windows[i]->impl();
        if (!impl.frameChanged || impl.surface.rgb == nullptr) {
            continue;
        }
        impl.frameChanged = false;
        const WRect c = impl.changed;
        int32_t left = c.x + c.width, right = c.x, top = c.y + c.height, bottom = c.y;
        for (int32_t y = c.y; y < c.y + c.height; ++y) {
            const size_t at = size_t(y) * size_t(impl.surface.width) + size_t(c.x);
            const uint8_t* from = &impl.pixels[at * 3];
            uint8_t* to = &impl.rgba[at * 4];
            // The first and the last pixel of the row that the page does not show yet.
            int32_t first = -1, last = -1;
            for (int32_t x = 0; x < c.width; ++x, from += 3, to += 4) {
                // A pixel of each, compared and written as one little-endian word: R, G, B, A.
                const uint32_t want = uint32_t{from[0]} | uint32_t{from[1]} << 8 |
                                      uint32_t{from[2]} << 16 | uint32_t{255} << 24;
                uint32_t shown;
                std::memcpy(&shown, to, 4);
                if (shown != want) {
                    std::memcpy(to, &want, 4);
                    first = first < 0 ? x : first;
                    last = x;
                }
            }
            if (first >= 0) {
                left = std::min(left, c.x + first);
                right = std::max(right, c.x + last + 1);
                top = std::min(top, y);
                bottom = y + 1;
            }
        }
        if (right <= left) {
            continue;  // every announced pixel is already on the page
        }
        bridge::Present(impl.handle, impl.rgba.get(), impl.surface.width, impl.surface.height,
                        WRect{left, top, right - left, bottom - top});
    }
}

namespace {

class PageQueue final : public WMessageQueue {
  public:
    bool DispatchPosted() override {
        WWindow* closing = nullptr;
        if (!TakeClose(&closing)) {
            return false;
        }
        if (closing->Exists()) {
            HandleCloseRequest(closing);
        }
        return true;
    }
    bool QuitPosted() const override { return Thread().quitPending; }
    void TakeQuit() override { Thread().quitPending = false; }
    void ForgetWindow(const WWindow* window) override {
        ThreadState& t = Thread();
        for (int i = 0; i < t.closeCount; ++i) {
            WWindow*& queued = t.closeQueue[(t.closeHead + i) % ThreadState::QueueSize];
            if (queued == window) {
                queued = nullptr;
            }
        }
    }
    bool Wait() override {
        Input input;
        if (bridge::TakeInput(&input)) {
            Dispatch(input);
        } else {
            // Everything queued has been handled: what it changed goes onto the page in one
            // present per window, then the program sleeps until the page queues something.
            PresentFrames();
            bridge::WaitForInput();
        }
        return true;
    }
};

}  // namespace

WMessageQueue& Queue() {
    static PageQueue queue;
    return queue;
}

}  // namespace web

// --- WTimer ----------------------------------------------------------------------------------

WTimer::WTimer() : impl_(new Impl) {
    web::ThreadState& t = web::Thread();
    impl_->handle = t.nextHandle++;
    WListAdd(t.timers, t.timerCount, web::ThreadState::MaxTimers, this);
}

WTimer::~WTimer() {
    Stop();
    web::ThreadState& t = web::Thread();
    WListRemove(t.timers, t.timerCount, this);
    delete impl_;
}

bool WTimer::Start(uint32_t intervalMs, uint32_t count) {
    Stop();
    impl_->interval = std::max(intervalMs, web::MinimumInterval);
    impl_->remaining = count;
    impl_->running = true;
    web::bridge::TimerStart(impl_->handle, impl_->interval);
    return true;
}

void WTimer::Stop() {
    if (impl_->running) {
        impl_->running = false;
        web::bridge::TimerStop(impl_->handle);
    }
}

bool WTimer::Running() const {
    return impl_->running;
}

uint32_t WTimer::Interval() const {
    return impl_->interval;
}

// --- The application's loop ------------------------------------------------------------------

bool WExeApplication::RunMessageLoop() {
    return WRunApplicationLoop(web::Queue());
}

void WExeApplication::Quit(int32_t /*code*/) {
    // As the system does it: the quit message comes when the queue has nothing else.
    web::Thread().quitPending = true;
}

uint32_t WCalendarSeconds() {
    return web::bridge::CalendarSeconds();
}
