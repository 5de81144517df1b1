// The thread's stack of modal runs, and what one run disables and enables again.
#include "platform/common/modal_run.h"

#include "platform/common/message_pump.h"
#include "platform/w_window.h"

namespace {

// The thread's runs in the order they began, innermost at runs[count - 1]; at most MaxDepth (8),
// and slots from count on are kept null.
struct RunStack {
    WModalRun* runs[WModalRun::MaxDepth]{};
    int count = 0;
};

// thread_local gives each thread its own stack, created empty on the thread's first call, so
// nested runs share it but runs on other threads never see it.
RunStack& Stack() {
    thread_local RunStack stack;
    return stack;
}

}  // namespace

WModalRun::WModalRun(WDialog& dialog, WWindow* const* topLevels, int count) : dialog_(dialog) {
    RunStack& stack = Stack();
    // With 8 runs already, nothing is disabled and onStack_ stays false, so WRunModal refuses the
    // run and the destructor finds nothing to enable.
    if (stack.count == MaxDepth) {
        return;
    }
    stack.runs[stack.count++] = this;
    onStack_ = true;
    // Only windows enabled now are taken, at most 16, so a window an outer run disabled stays
    // disabled until that outer run enables it.
    for (int i = 0; i < count && disabledCount_ < MaxDisabled; ++i) {
        if (topLevels[i] != nullptr && topLevels[i]->Enabled()) {
            topLevels[i]->Enable(false);
            disabled_[disabledCount_++] = topLevels[i];
        }
    }
}

WModalRun::~WModalRun() {
    EnableAgain();
    if (!onStack_) {
        return;
    }
    // Runs end innermost first, but take this one off wherever it stands.
    RunStack& stack = Stack();
    // Example: runs A, B, C with B destroyed first; C shifts down to become A, C, and slot 2 is
    // nulled.
    for (int i = stack.count - 1; i >= 0; --i) {
        if (stack.runs[i] == this) {
            for (int j = i; j + 1 < stack.count; ++j) {
                stack.runs[j] = stack.runs[j + 1];
            }
            stack.runs[--stack.count] = nullptr;
            break;
        }
    }
}

// Slots nulled by ForgetWindow are skipped.
void WModalRun::EnableAgain() {
    if (reenabled_) {
        return;
    }
    reenabled_ = true;
    for (int i = 0; i < disabledCount_; ++i) {
        if (disabled_[i] != nullptr) {
            disabled_[i]->Enable(true);
            disabled_[i] = nullptr;
        }
    }
}

// The run stays on the stack until destroyed; Innermost passes over it from now on.
void WModalRun::End() {
    ended_ = true;
    EnableAgain();
}

void WModalRun::ObjectGone() {
    objectGone_ = true;
    End();
}

int WModalRun::Depth() {
    return Stack().count;
}

// Example: runs A, B where B has ended; B is skipped and A is answered.
WModalRun* WModalRun::Innermost() {
    RunStack& stack = Stack();
    for (int i = stack.count - 1; i >= 0; --i) {
        WModalRun* run = stack.runs[i];
        if (!run->ended_ && !run->objectGone_ && run->dialog_.Exists()) {
            return run;
        }
    }
    return nullptr;
}

// Clears the window from every run, so no later EnableAgain calls Enable on it.
void WModalRun::ForgetWindow(const WWindow* window) {
    RunStack& stack = Stack();
    for (int r = 0; r < stack.count; ++r) {
        WModalRun& run = *stack.runs[r];
        for (int i = 0; i < run.disabledCount_; ++i) {
            if (run.disabled_[i] == window) {
                run.disabled_[i] = nullptr;
            }
        }
    }
}

bool WRunModal(WModalRun& run, WWindow* parent, uint32_t templateId, WMessageQueue& queue) {
    if (!run.OnStack()) {
        return false;
    }
    const bool made = run.Dialog().Create(parent, templateId);
    if (made) {
        WRunModalLoop(run, queue);
    }
    // Runs also when Create failed, so the constructor's disabled windows come back before the
    // backend takes the box down.
    run.EnableAgain();
    return made;
}
