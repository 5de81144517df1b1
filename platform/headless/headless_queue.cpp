// The thread's message queue: posted close requests, the quit message, and the idle function
// that stands for everything else a system would deliver; the loops take from it through the
// shared message pump.
#include "platform/headless/headless_internal.h"

namespace headless {
namespace {

// Once a loop could not take a message, none of the thread's loops can until the outermost has
// ended: a modal box's loop that finds nothing more ends the box and the loop outside it too.
class ThreadQueue final : public WMessageQueue {
  public:
    bool DispatchPosted() override {
        Message message;
        if (Thread().loopFailed || !TakeMessage(&message)) {
            return false;
        }
        DispatchMessage(message);
        return true;
    }
    bool QuitPosted() const override {
        // As the system does it: the quit message comes when the queue has nothing else.
        return !Thread().loopFailed && Thread().quitPending;
    }
    void TakeQuit() override { Thread().quitPending = false; }
    void ForgetWindow(const WWindow* window) override { ForgetQueued(window); }
    bool Wait() override {
        ThreadState& t = Thread();
        if (t.loopFailed) {
            return false;
        }
        // Shared, so that an idle function replaced while it runs lives on until it returns.
        const std::shared_ptr<IdleFunction> running = t.idle;
        if (running != nullptr && *running && (*running)()) {
            return true;
        }
        t.loopFailed = true;  // there is no message and none will come
        return false;
    }
};

}  // namespace

ThreadState::ThreadState() = default;

ThreadState& Thread() {
    thread_local ThreadState state;
    return state;
}

WMessageQueue& Queue() {
    thread_local ThreadQueue queue;
    return queue;
}

bool PostMessage(Message message) {
    ThreadState& t = Thread();
    if (t.queueCount == ThreadState::QueueSize) {
        return false;
    }
    t.queue[(t.queueHead + t.queueCount) % ThreadState::QueueSize] = message;
    ++t.queueCount;
    return true;
}

bool TakeMessage(Message* message) {
    ThreadState& t = Thread();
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
        if (!message.target->Raise(WEventId::Close, &data)) {
            message.target->Destroy();  // the default processing of a close request
        }
    }
}

void ForgetQueued(const WWindow* window) {
    ThreadState& t = Thread();
    for (int i = 0; i < t.queueCount; ++i) {
        Message& m = t.queue[(t.queueHead + i) % ThreadState::QueueSize];
        if (m.target == window) {
            m = Message{};
        }
    }
}

void LoopEnded() {
    ThreadState& t = Thread();
    if (t.loopDepth == 0 && WModalRun::Depth() == 0) {
        t.loopFailed = false;  // no loop is left to end
    }
}

}  // namespace headless

// --- The application's loop ------------------------------------------------------------------

bool WExeApplication::RunMessageLoop() {
    headless::ThreadState& t = headless::Thread();
    ++t.loopDepth;
    const bool quit = WRunApplicationLoop(headless::Queue());
    --t.loopDepth;
    headless::LoopEnded();
    return quit;
}

void WExeApplication::Quit(int32_t /*code*/) {
    // Posted: the quit message comes when the queue has nothing else.
    headless::Thread().quitPending = true;
}
