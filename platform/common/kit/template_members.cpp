// The members of the interface classes that are the same on every backend using the template-
// dialog kit (platform/common/template_window.h). Compiled into each such backend's library, not
// into vantorel_platform_common: the Win32 and GTK backends define these members themselves.
#include "platform/backend.h"
#include "platform/common/message_pump.h"
#include "platform/common/template_window.h"
#include "platform/common/window_gone.h"
#include "platform/resfile/res_directory.h"

using Kind = WTemplateWindow::Kind;

namespace {

struct TopLevelList {
    WWindow* windows[WTemplateMaxWindows]{};
    int count = 0;
};

TopLevelList& TopLevels() {
    thread_local TopLevelList list;
    return list;
}

// The control no longer stands for an item: its dialog went, or another object took the item.
void ControlLost(WTemplateWindow& control) {
    control.exists = false;
    control.visible = false;
    control.dialog = nullptr;
    control.itemIndex = -1;
}

// What goes with a top-level window whether it is destroyed or its object deleted.
void TearDown(WWindow& window) {
    WTemplateWindow& r = WTemplateRecord(window);
    for (WControl*& control : r.controls) {
        if (control != nullptr) {
            // The controls lose their items with the dialog; the objects stay with their owner.
            ControlLost(WTemplateRecord(*control));
            control = nullptr;
        }
    }
    r.menu = nullptr;
    r.exists = false;
    r.visible = false;
    r.enabled = true;
    WListRemove(TopLevels().windows, TopLevels().count, &window);
    WTemplateTakeDown(window);
    WWindowGone(WGoneWindow{&window, &WTemplateQueue(), &r.buttons, nullptr, nullptr});
}

}  // namespace

// --- Helpers for the backend ---------------------------------------------------------------------

WWindow* const* WTemplateTopLevels(int* count) {
    *count = TopLevels().count;
    return TopLevels().windows;
}

WRect WTemplateItemPixels(const ResDialogTemplate& dialogTemplate, const ResDialogItem& item) {
    return WDialogUnitsToPixels(WTemplateBaseUnits(dialogTemplate), item.x, item.y, item.cx,
                                item.cy);
}

const ResDialogItem* WTemplateItemOf(const WWindow& control) {
    const WTemplateWindow& c = WTemplateRecord(control);
    if (c.dialog == nullptr || c.itemIndex < 0) {
        return nullptr;
    }
    return &WTemplateRecord(*c.dialog).dialogTemplate.items[c.itemIndex];
}

WWindow* WTemplateActiveWindow() {
    if (WModalRun* run = WModalRun::Innermost()) {
        return &run->Dialog();
    }
    const TopLevelList& list = TopLevels();
    for (int i = list.count - 1; i >= 0; --i) {
        if (list.windows[i]->Enabled()) {
            return list.windows[i];
        }
    }
    return nullptr;
}

bool WTemplateLoad(WWindow& window, WWindow* parent, uint32_t templateId) {
    WTemplateWindow& r = WTemplateRecord(window);
    if (r.exists || r.kind == Kind::Control) {
        return false;
    }
    ResBytes bytes;
    ResDialogTemplate parsed;
    if (templateId > 0xFFFF ||
        !FindProgramResource(RtDialog, static_cast<uint16_t>(templateId), &bytes) ||
        !ParseDialogTemplate(bytes.data, bytes.size, &parsed)) {
        return false;
    }
    if (TopLevels().count >= WTemplateMaxWindows) {
        return false;  // the window system refuses more windows
    }
    r.dialogTemplate = parsed;
    r.kind = Kind::TopLevel;
    r.templateId = templateId;
    r.owner = parent;
    r.exists = true;
    r.visible = false;
    r.enabled = true;
    r.menu = nullptr;
    r.icon = nullptr;
    return true;
}

WRect WTemplatePlace(WWindow& window, int32_t border, int32_t captionHeight) {
    WTemplateWindow& r = WTemplateRecord(window);
    const ResDialogTemplate& t = r.dialogTemplate;
    const WRect box = WDialogUnitsToPixels(WTemplateBaseUnits(t), t.x, t.y, t.cx, t.cy);
    WRect origin{};
    if (r.owner != nullptr && r.owner->Exists() &&
        WTemplateRecord(*r.owner).kind == Kind::TopLevel) {
        origin = WTemplateClientOnScreen(*r.owner);
    }
    r.outer = WRect{origin.x + box.x, origin.y + box.y, box.width + 2 * border,
                    box.height + border + captionHeight + border};
    return WRect{r.outer.x + border, r.outer.y + border + captionHeight, box.width, box.height};
}

bool WTemplateCreated(WWindow& window) {
    WListAdd(TopLevels().windows, TopLevels().count, WTemplateMaxWindows, &window);
    WEventData data;
    window.Raise(WEventId::Create, &data);
    WTemplateWindow& r = WTemplateRecord(window);
    if (!r.exists) {
        return false;  // taken down again while it was made
    }
    if ((r.dialogTemplate.style & WsVisible) != 0) {
        window.Show();
    }
    return true;
}

void WTemplateObjectDeleted(WWindow& window) {
    WTemplateWindow& r = WTemplateRecord(window);
    if (r.kind == Kind::Control) {
        if (r.dialog != nullptr && r.itemIndex >= 0) {
            WTemplateWindow& d = WTemplateRecord(*r.dialog);
            WWindowGone(
                WGoneWindow{&window, nullptr, nullptr, &d.controls[r.itemIndex], &d.buttons});
        }
    } else if (r.exists) {
        // The object goes with its window still there: the window goes silently, no event is
        // raised into an object that is being destroyed.
        TearDown(window);
    }
    if (r.run != nullptr) {
        r.run->ObjectGone();
    }
}

// --- WWindow ---------------------------------------------------------------------------------

bool WWindow::Exists() const {
    return WTemplateRecord(*this).exists;
}

bool WWindow::Enabled() const {
    const WTemplateWindow& r = WTemplateRecord(*this);
    return r.exists && r.enabled;
}

WMenu* WWindow::MenuBar() const {
    return WTemplateRecord(*this).menu;
}

WRect WWindow::GetClientRect() const {
    const WRect outer = GetOuterRect();
    if (WTemplateRecord(*this).kind == Kind::Control) {
        return WRect{0, 0, outer.width, outer.height};
    }
    if (!Exists()) {
        return WRect{};
    }
    const WRect client = WTemplateClientOnScreen(*this);
    return WRect{0, 0, client.width, client.height};
}

WRect WWindow::GetOuterRect() const {
    const WTemplateWindow& r = WTemplateRecord(*this);
    if (!r.exists) {
        return WRect{};
    }
    if (r.kind == Kind::Control) {
        const WTemplateWindow& d = WTemplateRecord(*r.dialog);
        const WRect client = WTemplateClientOnScreen(*r.dialog);
        const WRect item =
            WTemplateItemPixels(d.dialogTemplate, d.dialogTemplate.items[r.itemIndex]);
        return WRect{client.x + item.x, client.y + item.y, item.width, item.height};
    }
    return r.outer;
}

bool WWindow::Destroy() {
    WTemplateWindow& r = WTemplateRecord(*this);
    // Inside its own DestroyEvent the window is going already: nothing more happens.
    if (!r.exists || r.destroying || r.kind != Kind::TopLevel) {
        return false;
    }
    r.destroying = true;
    // Owned windows go first, as the system takes them down with their owner.
    int count = 0;
    WTemplateTopLevels(&count);
    for (int i = count - 1; i >= 0; --i) {
        WWindow* const* windows = WTemplateTopLevels(&count);
        if (i < count && WTemplateRecord(*windows[i]).owner == this) {
            windows[i]->Destroy();
        }
    }
    // The window still exists while its DestroyEvent runs, as IsWindow answers in WM_DESTROY.
    WEventData data;
    Raise(WEventId::Destroy, &data);
    // Destroying a modal dialog ends its run.
    if (r.run != nullptr) {
        r.run->End();
    }
    TearDown(*this);
    r.destroying = false;
    return true;
}

// --- Dialogs ---------------------------------------------------------------------------------

bool WDialog::RunModal(WWindow* parent, uint32_t templateId) {
    WTemplateWindow& r = WTemplateRecord(*this);
    if (r.exists || r.run != nullptr) {
        return false;
    }
    int count = 0;
    WWindow* const* topLevels = WTemplateTopLevels(&count);
    WWindow* hadKeyboard = WTemplateKeyboardWindow();
    bool objectGone = false;
    bool made = false;
    {
        WModalRun run(*this, topLevels, count);
        r.run = &run;
        r.result = 0;
        // The window that had the keyboard hears that it lost it, as a system's window does when
        // a box takes the keyboard.
        if (run.OnStack() && hadKeyboard != nullptr && !hadKeyboard->Enabled()) {
            WTemplateLoseFocus(*hadKeyboard);
        }
        made = WRunModal(run, parent, templateId, WTemplateQueue());
        objectGone = run.ObjectDeleted();
        if (!objectGone) {
            r.run = nullptr;
        }
    }
    WTemplateRunEnded();
    if (objectGone) {
        return made;  // the object is gone: nothing of it may be touched
    }
    // The box's window goes as DialogBox takes it down: with its DestroyEvent.
    if (r.exists) {
        Destroy();
    }
    return made;
}

void WDialog::EndDialog(int32_t result) {
    WTemplateWindow& r = WTemplateRecord(*this);
    r.result = result;
    if (r.run != nullptr) {
        // The run ends when its loop next looks; the window goes then, not under the handler
        // that is ending it.
        r.run->End();
    } else if (r.exists) {
        Destroy();
    }
}

int32_t WDialog::Result() const {
    return WTemplateRecord(*this).result;
}

void WDialog::SetDefaultButton(WCommandButton* button) {
    WTemplateRecord(*this).buttons.defaultButton = button;
    WTemplateDefaultButtonChanged(*this, button);
}

void WDialog::SetCancelButton(WCommandButton* button) {
    WTemplateRecord(*this).buttons.cancelButton = button;
}

WCommandButton* WDialog::DefaultButton() const {
    return WTemplateRecord(*this).buttons.defaultButton;
}

WCommandButton* WDialog::CancelButton() const {
    return WTemplateRecord(*this).buttons.cancelButton;
}

// --- Controls --------------------------------------------------------------------------------

// As GetDlgItem and subclassing it: binds the control object to the item with this id of a
// dialog made from its template. An object bound before lets go of its old item; an object that
// held the item before loses it. False when the dialog does not exist, the object is a top-level
// window, or the template has no such item.
bool WControl::Attach(WWindow& dialog, uint32_t itemId) {
    WTemplateWindow& c = WTemplateRecord(*this);
    WTemplateWindow& d = WTemplateRecord(dialog);
    if (!d.exists || d.kind != Kind::TopLevel || c.kind == Kind::TopLevel) {
        return false;
    }
    for (int i = 0; i < d.dialogTemplate.itemCount; ++i) {
        if (d.dialogTemplate.items[i].id != itemId) {
            continue;
        }
        if (c.dialog != nullptr && c.itemIndex >= 0) {
            WTemplateRecord(*c.dialog).controls[c.itemIndex] = nullptr;
        }
        if (d.controls[i] != nullptr && d.controls[i] != this) {
            ControlLost(WTemplateRecord(*d.controls[i]));
        }
        d.controls[i] = this;
        c.kind = Kind::Control;
        c.dialog = &dialog;
        c.itemIndex = i;
        c.exists = true;
        c.visible = (d.dialogTemplate.items[i].style & WsVisible) != 0;
        return true;
    }
    return false;
}

uint32_t WControl::ItemId() const {
    const ResDialogItem* item = WTemplateItemOf(*this);
    return item != nullptr ? item->id : 0;
}

const char* WControl::Text() const {
    const ResDialogItem* item = WTemplateItemOf(*this);
    return item != nullptr ? item->text : "";
}

void WCommandButton::SetPushed(bool pushed) {
    WTemplateRecord(*this).pushed = pushed;
}
