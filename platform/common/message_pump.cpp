// One step of a message loop, the application's loop and a modal dialog's loop.
#include "platform/common/message_pump.h"

#include "platform/common/modal_run.h"
#include "platform/w_window.h"

WPumpStep WPumpOnce(WMessageQueue& queue) {
    // Posted messages drain before the quit message is reported, so a close request queued ahead
    // of quitting still reaches its window.
    if (queue.DispatchPosted()) {
        return WPumpStep::Dispatched;
    }
    if (queue.QuitPosted()) {
        return WPumpStep::QuitPosted;
    }
    return queue.Wait() ? WPumpStep::Waited : WPumpStep::Failed;
}

bool WRunApplicationLoop(WMessageQueue& queue) {
    for (;;) {
        switch (WPumpOnce(queue)) {
            case WPumpStep::Dispatched:
            case WPumpStep::Waited:
                break;
            case WPumpStep::QuitPosted:
                queue.TakeQuit();
                return true;
            case WPumpStep::Failed:
                return false;
        }
    }
}

void WRunModalLoop(WModalRun& run, WMessageQueue& queue) {
    // Ended is checked before each step, so a run already ended when the loop starts dispatches
    // nothing.
    while (!run.Ended()) {
        const WPumpStep step = WPumpOnce(queue);
        if (step == WPumpStep::QuitPosted || step == WPumpStep::Failed) {
            // The box ends with 0 and the quit message stays posted, so the loop outside sees it
            // next and stops too.
            run.Dialog().EndDialog(0);
            return;
        }
    }
}
