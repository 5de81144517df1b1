// The message loops of every backend whose system has no GetMessage loop of its own: one step
// of a loop, taken in the order GetMessage takes messages, and the application's loop and a
// modal dialog's loop made of those steps. The backend hands over its thread's queue as a
// WMessageQueue. The Win32 backend runs the loops of Windows itself (GetMessage in the
// application's loop, the dialog manager's loop in DialogBox), which these mirror.
#pragma once

#include <cstdint>

class WModalRun;
class WWindow;

// The backend's side of a message loop.
class WMessageQueue {
  public:
    WMessageQueue() = default;
    WMessageQueue(const WMessageQueue&) = delete;
    WMessageQueue& operator=(const WMessageQueue&) = delete;
    virtual ~WMessageQueue() = default;

    // Takes the oldest posted message (a close request) and dispatches it. Answers false when
    // none is queued, or when taking messages has failed.
    virtual bool DispatchPosted() = 0;
    // Whether the quit message is posted and can be taken. It stays posted until a loop takes
    // it: a modal loop leaves it for the loop outside.
    virtual bool QuitPosted() const = 0;
    virtual void TakeQuit() = 0;
    // Waits until something may have come and delivers what the host delivers by itself (input,
    // timer ticks, paints, posted messages the host queues itself). Answers false when nothing
    // ever will: taking a message has failed, and every loop of the thread ends. A host whose
    // event loop cannot block (a web browser) suspends the program here until its next event
    // (see docs/porting.md).
    virtual bool Wait() = 0;
    // The window goes: every request queued for it (a close request) is dropped, so that none
    // reaches it, or an object that took its place, later.
    virtual void ForgetWindow(const WWindow* window) = 0;
};

enum class WPumpStep : uint8_t {
    Dispatched,  // a posted message was dispatched
    QuitPosted,  // the queue is empty and the quit message is posted (not taken)
    Waited,      // the queue was empty: the host delivered what came
    Failed,      // no message can be taken
};

// One step: a posted message first; the quit message only when no other is queued, as
// GetMessage hands it out; otherwise the wait.
WPumpStep WPumpOnce(WMessageQueue& queue);

// The application's loop: steps until the quit message, which it takes (answers true), or until
// no message can be taken (answers false).
bool WRunApplicationLoop(WMessageQueue& queue);

// A modal dialog's loop, as the dialog manager runs it: steps until the run ends. The quit
// message ends the box with result 0 and stays posted for the loop outside; so does a failure
// to take a message, which ends every loop.
void WRunModalLoop(WModalRun& run, WMessageQueue& queue);
