// Timers of the thread: they tick only when the driver delivers a tick, in the order they were
// made, through whatever loop runs.
#include "platform/common/template_window.h"
#include "platform/headless/headless_internal.h"

namespace headless {

bool TimerExists(const WTimer* timer) {
    ThreadState& t = Thread();
    for (int i = 0; i < t.timerCount; ++i) {
        if (t.timers[i] == timer) {
            return true;
        }
    }
    return false;
}

int Tick() {
    ThreadState& t = Thread();
    // The timers running when the tick comes; one stopped or deleted by an earlier handler of
    // the same tick is skipped.
    WTimer* due[ThreadState::MaxTimers];
    int count = 0;
    for (int i = 0; i < t.timerCount; ++i) {
        if (t.timers[i]->Running()) {
            due[count++] = t.timers[i];
        }
    }
    int ticked = 0;
    for (int i = 0; i < count; ++i) {
        WTimer* timer = due[i];
        if (!TimerExists(timer) || !timer->Running()) {
            continue;
        }
        WTimer::Impl& impl = *timer->impl();
        if (impl.remaining > 0 && --impl.remaining == 0) {
            impl.running = false;
        }
        WEventData data;
        timer->Raise(WEventId::Timer, &data);
        ++ticked;
    }
    return ticked;
}

int RunningTimers() {
    ThreadState& t = Thread();
    int count = 0;
    for (int i = 0; i < t.timerCount; ++i) {
        count += t.timers[i]->Running() ? 1 : 0;
    }
    return count;
}

}  // namespace headless

WTimer::WTimer() : impl_(new Impl) {
    headless::ThreadState& t = headless::Thread();
    WListAdd(t.timers, t.timerCount, headless::ThreadState::MaxTimers, this);
}

WTimer::~WTimer() {
    headless::ThreadState& t = headless::Thread();
    WListRemove(t.timers, t.timerCount, this);
    delete impl_;
}

bool WTimer::Start(uint32_t intervalMs, uint32_t count) {
    if (intervalMs == 0 || !headless::TimerExists(this)) {
        return false;
    }
    impl_->running = true;
    impl_->interval = intervalMs;
    impl_->remaining = count;
    return true;
}

void WTimer::Stop() {
    impl_->running = false;
}

bool WTimer::Running() const {
    return impl_->running;
}

uint32_t WTimer::Interval() const {
    return impl_->interval;
}
