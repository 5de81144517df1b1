// The thread's message queue and loops, its timers, the calendar clock, and the driver's input.
#include <ctime>

#include "platform/headless/headless_internal.h"

namespace headless {
namespace {

// Shared by all threads. Once SetCalendarSeconds runs, WCalendarSeconds answers the fixed value,
// and Reset leaves it as it is.
bool calendarSet = false;
uint32_t calendarSeconds = 0;

// Linear search of the timer table. Tick uses it to skip a timer deleted by an earlier handler of
// the same tick, and Start uses it to refuse a timer that was never recorded.
bool Contains(WTimer* timer) {
    ThreadState& t = Thread();
    for (int i = 0; i < t.timerCount; ++i) {
        if (t.timers[i] == timer) {
            return true;
        }
    }
    return false;
}

// Raises the click event directly, as a mouse click would. It serves the Enter and Esc keys and
// ClickButton.
void Press(WCommandButton* button) {
    WEventData data;
    button->Raise(WEventId::Click, &data);
}

// Answers whether the key was taken by an accelerator or a dialog key of the window.
bool Filter(WWindow& window, uint32_t virtualKey, const KeyOptions& options) {
    // An accelerator counts only if the menu bar also has an item for its command, and a command
    // of 0 means no match. The key is taken whatever Choose answers.
    if (WMenu* menu = window.MenuBar()) {
        const uint32_t command =
            menu->Accelerators().Find(virtualKey, options.control, options.shift, options.alt);
        if (command != 0 && menu->FindItem(command) != nullptr) {
            menu->Choose(command);
            return true;
        }
    }
    WWindow::Impl& impl = *window.impl();
    // Enter presses the default button and Esc the cancel button, but only if the window has one.
    // Otherwise the key goes on to the KeyDown event.
    if (virtualKey == VkReturn && impl.defaultButton != nullptr) {
        Press(impl.defaultButton);
        return true;
    }
    if (virtualKey == VkEscape && impl.cancelButton != nullptr) {
        Press(impl.cancelButton);
        return true;
    }
    return false;
}

}  // namespace

ThreadState::ThreadState() = default;

ThreadState& Thread() {
    // thread_local gives each thread its own queue, timers and flags, constructed on first use.
    thread_local ThreadState state;
    return state;
}

bool PostMessage(Message message) {
    ThreadState& t = Thread();
    // A full ring refuses the message instead of overwriting the oldest. The free slot is (head +
    // count) mod 64, e.g. head 60 and count 10 write slot 6.
    if (t.queueCount == ThreadState::QueueSize) {
        return false;
    }
    t.queue[(t.queueHead + t.queueCount) % ThreadState::QueueSize] = message;
    ++t.queueCount;
    return true;
}

bool TakeMessage(Message* message) {
    ThreadState& t = Thread();
    // Blanked slots are consumed on the way, so one call can take several slots and still answer
    // false when only blanks were left.
    while (t.queueCount > 0) {
        *message = t.queue[t.queueHead];
        t.queueHead = (t.queueHead + 1) % ThreadState::QueueSize;
        --t.queueCount;
        if (message->kind != Message::Kind::None) {
            return true;
        }
    }
    return false;
}

void DispatchMessage(const Message& message) {
    if (message.kind == Message::Kind::Close && message.target != nullptr &&
        message.target->Exists()) {
        WEventData data;
        // If the Close handler makes Raise answer false, the window is destroyed. A message for a
        // window that no longer exists is dropped without an event.
        if (!message.target->Raise(WEventId::Close, &data)) {
            message.target->Destroy();  // the default processing of a close request
        }
    }
}

bool Idle() {
    // The pointer is copied before the call, so a SetIdle made inside the function cannot free it
    // while it runs. An unset or empty function counts as nothing more to do.
    const std::shared_ptr<IdleFunction> running = Thread().idle;
    return running != nullptr && *running && (*running)();
}

void ForgetWindow(WWindow* window) {
    ThreadState& t = Thread();
    // Matching messages are blanked in place rather than removed, so the ring's head and count
    // stay valid. TakeMessage and QueuedMessages skip the blanks.
    for (int i = 0; i < t.queueCount; ++i) {
        Message& m = t.queue[(t.queueHead + i) % ThreadState::QueueSize];
        if (m.target == window) {
            m = Message{};
        }
    }
    for (int r = 0; r < t.modalCount; ++r) {
        ModalRun& run = *t.modal[r];
        for (int i = 0; i < run.disabledCount; ++i) {
            if (run.disabled[i] == window) {
                run.disabled[i] = nullptr;
            }
        }
    }
}

void EnableAgain(ModalRun& run) {
    // The reenabled flag makes a second call do nothing, so each run enables its windows again
    // only once. Entries already nulled are skipped.
    if (run.reenabled) {
        return;
    }
    run.reenabled = true;
    for (int i = 0; i < run.disabledCount; ++i) {
        if (run.disabled[i] != nullptr) {
            run.disabled[i]->Enable(true);
            run.disabled[i] = nullptr;
        }
    }
}

// --- Driver ----------------------------------------------------------------------------------

void Reset() {
    // Emptying by count alone is enough, because no slot past queueCount is ever read.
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
    // The function is moved into a new shared object, and Idle copies the pointer before calling
    // it.
    Thread().idle = idle ? std::make_shared<IdleFunction>(std::move(idle)) : nullptr;
}

bool RunLoop() {
    WExeApplication* application = WExeApplication::Current();
    // Without a current application there is no loop to run, and the answer is false.
    return application != nullptr && application->RunMessageLoop();
}

std::vector<WWindow*> TopLevelWindows() {
    ThreadState& t = Thread();
    return std::vector<WWindow*>(t.windows, t.windows + t.windowCount);
}

WWindow* MainWindow() {
    ThreadState& t = Thread();
    for (int i = 0; i < t.windowCount; ++i) {
        if (t.windows[i]->impl()->owner == nullptr) {
            return t.windows[i];
        }
    }
    return nullptr;
}

WDialog* ActiveModalDialog() {
    ThreadState& t = Thread();
    for (int i = t.modalCount - 1; i >= 0; --i) {
        if (!t.modal[i]->ended && !t.modal[i]->objectGone && t.modal[i]->dialog->Exists()) {
            return t.modal[i]->dialog;
        }
    }
    return nullptr;
}

WWindow* ActiveWindow() {
    if (Thread().focusElsewhere) {
        return nullptr;
    }
    if (WDialog* dialog = ActiveModalDialog()) {
        return dialog;
    }
    ThreadState& t = Thread();
    for (int i = t.windowCount - 1; i >= 0; --i) {
        if (t.windows[i]->Enabled()) {
            return t.windows[i];
        }
    }
    return nullptr;
}

int ModalDepth() {
    return Thread().modalCount;
}
int QueuedMessages() {
    ThreadState& t = Thread();
    int count = 0;
    for (int i = 0; i < t.queueCount; ++i) {
        count += t.queue[(t.queueHead + i) % ThreadState::QueueSize].kind != Message::Kind::None;
    }
    return count;
}
bool QuitPending() {
    return Thread().quitPending;
}

int RunningTimers() {
    ThreadState& t = Thread();
    int count = 0;
    for (int i = 0; i < t.timerCount; ++i) {
        // Stopped timers stay in the table but are not counted.
        count += t.timers[i]->Running() ? 1 : 0;
    }
    return count;
}

bool ClickMenuItem(uint32_t commandId) {
    WWindow* window = ActiveWindow();
    if (window == nullptr || !window->Enabled() || window->MenuBar() == nullptr) {
        return false;
    }
    return window->MenuBar()->Choose(commandId);
}

bool PressAccelerator(uint32_t virtualKey) {
    KeyOptions options;
    options.control = true;
    return KeyDown(virtualKey, options);
}

bool KeyDown(uint32_t virtualKey, KeyOptions options) {
    WWindow* window = ActiveWindow();
    // A disabled window refuses the key before Filter runs, so neither accelerators nor dialog
    // keys fire for it.
    if (window == nullptr || !window->Enabled()) {
        return false;
    }
    if (Filter(*window, virtualKey, options)) {
        return true;
    }
    WKeyEventData data;
    data.virtualKey = virtualKey;
    data.autoRepeat = options.autoRepeat;
    // A key that reaches the event counts as taken whatever the handlers do. Only the key and the
    // repeat flag go with it, not the modifiers.
    window->Raise(WEventId::KeyDown, &data);
    return true;
}

// KeyUp skips the accelerators and dialog keys, and the options are not used.
bool KeyUp(uint32_t virtualKey, KeyOptions /*options*/) {
    WWindow* window = ActiveWindow();
    if (window == nullptr || !window->Enabled()) {
        return false;
    }
    WKeyEventData data;
    data.virtualKey = virtualKey;
    window->Raise(WEventId::KeyUp, &data);
    return true;
}

void LoseFocus(WWindow* window) {
    if (window != nullptr && window->Exists()) {
        WEventData data;
        window->Raise(WEventId::FocusLost, &data);
    }
}

bool FocusOtherProgram() {
    // Read before the flag is set, since ActiveWindow answers null afterwards.
    WWindow* window = ActiveWindow();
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
    // The first command button with the id is pressed. A control of another class with the same id
    // is passed over.
    for (WControl* control : window->impl()->controls) {
        if (control != nullptr && control->ItemId() == itemId) {
            if (auto* button = dynamic_cast<WCommandButton*>(control)) {
                Press(button);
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
    while (TakeMessage(&message)) {
        DispatchMessage(message);
        ++count;
    }
    return count;
}

int Tick() {
    ThreadState& t = Thread();
    // The timers running when the tick comes; one stopped or deleted by an earlier handler of
    // the same tick is skipped.
    WTimer* due[ThreadState::MaxTimers];
    int count = 0;
    // Collecting first keeps a timer started or created by a handler from ticking in this same
    // tick.
    for (int i = 0; i < t.timerCount; ++i) {
        if (t.timers[i]->Running()) {
            due[count++] = t.timers[i];
        }
    }
    int ticked = 0;
    for (int i = 0; i < count; ++i) {
        WTimer* timer = due[i];
        // Skips a timer that was deleted, or stopped, by an earlier handler of this tick.
        if (!Contains(timer) || !timer->Running()) {
            continue;
        }
        WTimer::Impl& impl = *timer->impl();
        // With a count limit, the last tick stops the timer before its handler runs. For example,
        // a remaining of 2 ticks twice, and on the second tick it reaches 0, running becomes false
        // and the handler still runs. A remaining of 0 means no limit and is never decremented.
        if (impl.remaining > 0 && --impl.remaining == 0) {
            impl.running = false;
        }
        WEventData data;
        timer->Raise(WEventId::Timer, &data);
        ++ticked;
    }
    return ticked;
}

bool Paint(WWindow* window) {
    if (window == nullptr) {
        window = MainWindow();
    }
    if (window == nullptr || !window->Exists()) {
        return false;
    }
    WPaintEventData data;
    window->Raise(WEventId::Paint, &data);
    return true;
}

}  // namespace headless

// --- WTimer ----------------------------------------------------------------------------------

WTimer::WTimer() : impl_(new Impl) {
    // Past 32 timers the object is not recorded, so Start refuses it and Tick never sees it.
    headless::ThreadState& t = headless::Thread();
    if (t.timerCount < headless::ThreadState::MaxTimers) {
        t.timers[t.timerCount++] = this;
    }
}

WTimer::~WTimer() {
    headless::ThreadState& t = headless::Thread();
    for (int i = 0; i < t.timerCount; ++i) {
        if (t.timers[i] == this) {
            // Later entries are shifted down to keep the oldest-first order that Tick follows.
            for (int j = i; j + 1 < t.timerCount; ++j) {
                t.timers[j] = t.timers[j + 1];
            }
            t.timers[--t.timerCount] = nullptr;
            break;
        }
    }
    delete impl_;
}

bool WTimer::Start(uint32_t intervalMs, uint32_t count) {
    // A zero interval or an unrecorded timer is refused, and a count of 0 runs without a limit.
    // The interval is stored, but each driver tick ticks every running timer once whatever its
    // interval.
    if (intervalMs == 0 || !headless::Contains(this)) {
        return false;
    }
    impl_->running = true;
    impl_->interval = intervalMs;
    impl_->remaining = count;
    return true;
}

void WTimer::Stop() {
    // The table entry stays, so Start can run the timer again.
    impl_->running = false;
}
bool WTimer::Running() const {
    return impl_->running;
}
uint32_t WTimer::Interval() const {
    return impl_->interval;
}

// --- The application's loop ------------------------------------------------------------------

bool WExeApplication::RunMessageLoop() {
    headless::ThreadState& t = headless::Thread();
    // loopDepth counts nested loops, so loopFailed is cleared only when the outermost loop ends.
    ++t.loopDepth;
    bool quit = false;
    for (;;) {
        // Once loopFailed is set, each enclosing loop breaks on its next turn.
        if (t.loopFailed) {
            break;
        }
        headless::Message message;
        // Queued messages come before the quit, which is seen only once the queue is empty. A
        // close posted after Quit is still handled.
        if (headless::TakeMessage(&message)) {
            headless::DispatchMessage(message);
            continue;
        }
        if (t.quitPending) {
            t.quitPending = false;
            quit = true;
            break;
        }
        // The idle function is asked only when the queue is empty and no quit is pending. A false
        // answer ends this loop without a quit.
        if (!headless::Idle()) {
            break;  // taking a message failed: there is none and none will come
        }
    }
    // Decrements first, so only the outermost loop's exit clears the failure.
    if (--t.loopDepth == 0) {
        t.loopFailed = false;
    }
    return quit;
}

// The exit code is ignored, and the loop answers only true for a quit.
void WExeApplication::Quit(int32_t /*code*/) {
    // As the system does it: the quit message comes when the queue has nothing else.
    headless::Thread().quitPending = true;
}

uint32_t WCalendarSeconds() {
    // The same fixed-or-real rule as the calendar clock: fixed seconds once set, else time()
    // narrowed to 32 bits.
    if (headless::calendarSet) {
        return headless::calendarSeconds;
    }
    return static_cast<uint32_t>(std::time(nullptr));
}
