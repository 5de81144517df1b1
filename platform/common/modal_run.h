// The modal run of a dialog for every backend whose system has none of its own. It mirrors
// DialogBox: every enabled top-level window of the thread is disabled and remembered before the
// box is made; the box's own loop (WRunModalLoop) dispatches every message of the thread, timer
// ticks included, until the box ends; then the remembered windows are enabled again, before the
// box's window goes, so that the keyboard returns to them. The Win32 backend leaves the loop to
// DialogBox, which disables the owner itself, and disables the thread's other windows the same
// way.
#pragma once

#include <cstdint>

class WDialog;
class WMessageQueue;
class WWindow;

// One modal run, kept on the stack of WDialog::RunModal. Runs nest: the thread keeps a stack of
// them, innermost last.
class WModalRun {
  public:
    // Goes on the thread's stack of runs, if there is room, and then disables every enabled window
    // of topLevels (the thread's top-level windows), remembering them.
    WModalRun(WDialog& dialog, WWindow* const* topLevels, int count);
    ~WModalRun();  // comes off the stack; the windows it disabled are enabled again
    WModalRun(const WModalRun&) = delete;
    WModalRun& operator=(const WModalRun&) = delete;

    WDialog& Dialog() const { return dialog_; }
    // False when the stack was full: the run must not go on.
    bool OnStack() const { return onStack_; }

    // Enables the remembered windows again; only the first call does anything.
    void EnableAgain();
    // The box ended (EndDialog, or its window was destroyed): the loop stops when it next looks,
    // and the windows are enabled again now.
    void End();
    // The dialog object is being deleted during its own run: as End, and RunModal must not touch
    // the object after the loop.
    void ObjectGone();
    bool Ended() const { return ended_; }
    bool ObjectDeleted() const { return objectGone_; }

    static constexpr int MaxDepth = 8;
    static constexpr int MaxDisabled = 16;
    // The runs on the thread's stack.
    static int Depth();
    // The innermost run that still goes on (its box not ended, its window there), or null.
    static WModalRun* Innermost();
    // A window goes: no run enables it again.
    static void ForgetWindow(const WWindow* window);

  private:
    WDialog& dialog_;
    bool onStack_ = false;
    bool ended_ = false;
    bool objectGone_ = false;
    bool reenabled_ = false;
    WWindow* disabled_[MaxDisabled]{};
    int disabledCount_ = 0;
};

// The body of WDialog::RunModal, once the run has disabled the windows: makes the box from the
// template with WModelessDialog::Create (its CreateEvent runs inside), runs its loop until the
// box ends, and enables the windows again. Answers whether the box's window was made (false
// too when the stack of runs was full). The backend takes the box's window down afterwards if it
// is still there.
bool WRunModal(WModalRun& run, WWindow* parent, uint32_t templateId, WMessageQueue& queue);
