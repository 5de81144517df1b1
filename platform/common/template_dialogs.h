// For every backend that makes a dialog's items from its template itself (the system's dialog
// manager does this on Windows): the thread's fixed lists of windows and timers, which control
// object stands for which item of a dialog, and the modal run of such a dialog.
//
// The functions are templates over the backend's WWindow::Impl, which has for this: `kind`
// (Kind::TopLevel or Kind::Control), `exists`, `visible`; on a dialog `dialogTemplate` and
// `controls[]` (the attached objects by item index); on a control `dialog` and `itemIndex`.
#pragma once

#include <cstdint>

#include "platform/common/modal_run.h"
#include "platform/resfile/res_dialog.h"
#include "platform/w_window.h"

// Adds item to a list of at most capacity entries; false when the list is full.
template <class T>
bool WListAdd(T** items, int& count, int capacity, T* item) {
    if (count >= capacity) {
        return false;
    }
    items[count++] = item;
    return true;
}

// Takes item out of the list, keeping the order of the others.
template <class T>
void WListRemove(T** items, int& count, T* item) {
    for (int i = 0; i < count; ++i) {
        if (items[i] == item) {
            for (int j = i; j + 1 < count; ++j) {
                items[j] = items[j + 1];
            }
            items[--count] = nullptr;
            return;
        }
    }
}

// The control no longer stands for an item: its dialog went, or another object took the item.
template <class Impl>
void WTemplateControlLost(Impl& control) {
    control.exists = false;
    control.dialog = nullptr;
    control.itemIndex = -1;
}

// As GetDlgItem and subclassing it: binds the control object to the item with this id of a
// dialog made from its template. An object bound before lets go of its old item; an object that
// held the item before loses it. False when the dialog does not exist, the object is a top-level
// window, or the template has no such item.
template <class Impl>
bool WTemplateAttach(WControl* control, Impl& c, WWindow* dialog, Impl& d, uint32_t itemId) {
    if (!d.exists || d.kind != Impl::Kind::TopLevel || c.kind == Impl::Kind::TopLevel) {
        return false;
    }
    for (int i = 0; i < d.dialogTemplate.itemCount; ++i) {
        if (d.dialogTemplate.items[i].id != itemId) {
            continue;
        }
        if (c.dialog != nullptr && c.itemIndex >= 0) {
            c.dialog->impl()->controls[c.itemIndex] = nullptr;
        }
        if (d.controls[i] != nullptr && d.controls[i] != control) {
            WTemplateControlLost(*d.controls[i]->impl());
        }
        d.controls[i] = control;
        c.kind = Impl::Kind::Control;
        c.dialog = dialog;
        c.itemIndex = i;
        c.exists = true;
        c.visible = (d.dialogTemplate.items[i].style & WsVisible) != 0;
        return true;
    }
    return false;
}

// The controls of a dialog lose their items with it; the objects stay with their owner.
template <class Impl>
void WTemplateDetachAll(Impl& d) {
    for (WControl*& control : d.controls) {
        if (control != nullptr) {
            WTemplateControlLost(*control->impl());
            control = nullptr;
        }
    }
}

// The template item the control stands for, or null.
template <class Impl>
const ResDialogItem* WTemplateItemOf(const Impl& c) {
    if (c.dialog == nullptr || c.itemIndex < 0) {
        return nullptr;
    }
    return &c.dialog->impl()->dialogTemplate.items[c.itemIndex];
}

// The modal run of WDialog::RunModal for a backend that keeps its windows itself: the run
// disables the thread's enabled top-level windows (topLevels), and the one that had the keyboard
// (hadKeyboard, or null) hears that it lost it, as a system's window does when a box takes the
// keyboard; then the box is made and its loop runs until the box ends. Answers whether the box
// was made; objectGone tells whether the dialog object was deleted during its own run, after
// which nothing of it may be touched. The caller takes the box's window down afterwards.
template <class Impl, class LoseFocus>
bool WRunTemplateModal(WDialog& dialog, Impl& impl, WWindow* parent, uint32_t templateId,
                       WWindow* const* topLevels, int count, WWindow* hadKeyboard,
                       LoseFocus loseFocus, WMessageQueue& queue, bool* objectGone) {
    WModalRun run(dialog, topLevels, count);
    impl.run = &run;
    impl.result = 0;
    if (run.OnStack() && hadKeyboard != nullptr && !hadKeyboard->Enabled()) {
        loseFocus(*hadKeyboard);
    }
    const bool made = WRunModal(run, parent, templateId, queue);
    *objectGone = run.ObjectDeleted();
    if (!*objectGone) {
        impl.run = nullptr;
    }
    return made;
}
