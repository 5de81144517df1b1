// Windows, dialogs and controls of the headless backend on a fake desktop, and the frames the
// software canvas draws into.
#include <cstring>

#include "platform/backend.h"
#include "platform/common/template_dialogs.h"
#include "platform/headless/headless_internal.h"
#include "platform/soft/soft_resources.h"

using headless::Thread;
using headless::ThreadState;

namespace {

int32_t TopFrame(const WWindow::Impl& impl) {
    return headless::FrameBorder + headless::CaptionHeight +
           (impl.menu != nullptr ? headless::MenuBarHeight : 0);
}

void Register(WWindow* window) {
    ThreadState& t = Thread();
    WListAdd(t.windows, t.windowCount, ThreadState::MaxWindows, window);
}

void Unregister(WWindow* window) {
    ThreadState& t = Thread();
    WListRemove(t.windows, t.windowCount, window);
}

// What goes with a window whether it is destroyed or its object deleted.
void TearDown(WWindow* window) {
    WWindow::Impl& impl = *window->impl();
    WTemplateDetachAll(impl);
    impl.menu = nullptr;
    impl.exists = false;
    impl.visible = false;
    impl.enabled = true;
    impl.defaultButton = nullptr;
    impl.cancelButton = nullptr;
    Unregister(window);
    headless::ForgetWindow(window);
}

}  // namespace

namespace headless {

WRect ClientOnScreen(const WWindow::Impl& impl) {
    const int32_t width = impl.outer.width - 2 * FrameBorder;
    const int32_t height = impl.outer.height - TopFrame(impl) - FrameBorder;
    return WRect{impl.outer.x + FrameBorder, impl.outer.y + TopFrame(impl), width > 0 ? width : 0,
                 height > 0 ? height : 0};
}

WRect ItemPixels(const WWindow::Impl& dialog, const ResDialogItem& item) {
    return WDialogUnitsToPixels(WTemplateBaseUnits(dialog.dialogTemplate), item.x, item.y, item.cx,
                                item.cy);
}

}  // namespace headless

using headless::ClientOnScreen;

// --- WWindow ---------------------------------------------------------------------------------

WWindow::WWindow() : impl_(new Impl) {
    impl_->self = this;
}

WWindow::~WWindow() {
    if (impl_->kind == Impl::Kind::Control) {
        if (impl_->dialog != nullptr && impl_->itemIndex >= 0) {
            impl_->dialog->impl()->controls[impl_->itemIndex] = nullptr;
        }
    } else if (impl_->exists) {
        // The object goes with its window still there: the window goes silently, no event is
        // raised into an object that is being destroyed.
        TearDown(this);
    }
    if (impl_->run != nullptr) {
        impl_->run->ObjectGone();
    }
    delete impl_;
}

bool WWindow::Exists() const {
    return impl_->exists;
}

WRect WWindow::GetClientRect() const {
    if (!impl_->exists) {
        return WRect{};
    }
    if (impl_->kind == Impl::Kind::Control) {
        const WWindow::Impl& dialog = *impl_->dialog->impl();
        const WRect r = headless::ItemPixels(dialog, dialog.dialogTemplate.items[impl_->itemIndex]);
        return WRect{0, 0, r.width, r.height};
    }
    const WRect c = ClientOnScreen(*impl_);
    return WRect{0, 0, c.width, c.height};
}

WRect WWindow::GetOuterRect() const {
    if (!impl_->exists) {
        return WRect{};
    }
    if (impl_->kind == Impl::Kind::Control) {
        const WWindow::Impl& dialog = *impl_->dialog->impl();
        const WRect client = ClientOnScreen(dialog);
        const WRect r = headless::ItemPixels(dialog, dialog.dialogTemplate.items[impl_->itemIndex]);
        return WRect{client.x + r.x, client.y + r.y, r.width, r.height};
    }
    return impl_->outer;
}

void WWindow::SetOuterWidth(int32_t width) {
    if (impl_->exists && impl_->kind == Impl::Kind::TopLevel) {
        impl_->outer.width = width > 0 ? width : 0;
    }
}

void WWindow::SetOuterHeight(int32_t height) {
    if (impl_->exists && impl_->kind == Impl::Kind::TopLevel) {
        impl_->outer.height = height > 0 ? height : 0;
    }
}

void WWindow::Centre(WWindow* parent) {
    if (!impl_->exists || impl_->kind != Impl::Kind::TopLevel) {
        return;
    }
    const WRect area =
        parent != nullptr && parent->Exists() && parent->impl()->kind == Impl::Kind::TopLevel
            ? ClientOnScreen(*parent->impl())
            : headless::WorkAreaRect;
    const WRect placed = WCentreRect(impl_->outer, area, headless::WorkAreaRect);
    impl_->outer.x = placed.x;
    impl_->outer.y = placed.y;
}

void WWindow::SetIcons(const WIcon& icon) {
    impl_->icon = &icon;
}

void WWindow::SetFont(const WFont& font, bool /*redraw*/) {
    impl_->font = SoftFontDescription(font);
}

void WWindow::SetMenuBar(WMenu* menu) {
    // The outer size stays; the menu bar takes its height from the client area.
    if (impl_->exists && impl_->kind == Impl::Kind::TopLevel) {
        impl_->menu = menu;
    }
}

WMenu* WWindow::MenuBar() const {
    return impl_->menu;
}

void WWindow::Show() {
    if (impl_->exists) {
        impl_->visible = true;
    }
}

void WWindow::Enable(bool enable) {
    if (impl_->exists) {
        impl_->enabled = enable;
    }
}

bool WWindow::Enabled() const {
    return impl_->exists && impl_->enabled;
}

void WWindow::RequestClose() {
    if (impl_->exists) {
        headless::PostMessage(headless::Message{headless::Message::Kind::Close, this});
    }
}

bool WWindow::Destroy() {
    if (!impl_->exists || impl_->destroying || impl_->kind != Impl::Kind::TopLevel) {
        return false;
    }
    impl_->destroying = true;
    // Owned windows go first, as the system takes them down with their owner.
    ThreadState& t = Thread();
    for (int i = t.windowCount - 1; i >= 0; --i) {
        if (i < t.windowCount && t.windows[i]->impl()->owner == this) {
            t.windows[i]->Destroy();
        }
    }
    WEventData data;
    Raise(WEventId::Destroy, &data);
    // Destroying a modal dialog ends its run.
    if (impl_->run != nullptr) {
        impl_->run->End();
    }
    TearDown(this);
    impl_->destroying = false;
    return true;
}

// --- Dialogs ---------------------------------------------------------------------------------

bool WModelessDialog::Create(WWindow* parent, uint32_t templateId) {
    ThreadState& t = Thread();
    if (impl_->exists || impl_->kind == Impl::Kind::Control) {
        return false;
    }
    if (t.failNextCreate) {
        t.failNextCreate = false;
        return false;
    }
    ResBytes bytes;
    if (templateId > 0xFFFF ||
        !FindProgramResource(RtDialog, static_cast<uint16_t>(templateId), &bytes) ||
        !ParseDialogTemplate(bytes.data, bytes.size, &impl_->dialogTemplate)) {
        return false;
    }
    if (t.windowCount == ThreadState::MaxWindows) {
        return false;  // the window system refuses more windows
    }
    const ResDialogTemplate& tmpl = impl_->dialogTemplate;
    impl_->kind = Impl::Kind::TopLevel;
    impl_->templateId = templateId;
    impl_->owner = parent;
    impl_->exists = true;
    impl_->visible = false;
    impl_->enabled = true;
    impl_->menu = nullptr;
    impl_->icon = nullptr;
    impl_->font.clear();
    impl_->blits = 0;
    impl_->lastChanged = WRect{};
    // The template gives the client area in dialog units, placed relative to the owner's client
    // area (the screen without an owner).
    const WRect box =
        WDialogUnitsToPixels(WTemplateBaseUnits(tmpl), tmpl.x, tmpl.y, tmpl.cx, tmpl.cy);
    WRect origin{};
    if (parent != nullptr && parent->Exists() && parent->impl()->kind == Impl::Kind::TopLevel) {
        origin = ClientOnScreen(*parent->impl());
    }
    impl_->outer =
        WRect{origin.x + box.x, origin.y + box.y, box.width + 2 * headless::FrameBorder,
              box.height + headless::FrameBorder + headless::CaptionHeight + headless::FrameBorder};
    // The frame is made once with the window, black until something draws.
    impl_->pixels.assign(size_t{headless::FrameWidth} * headless::FrameHeight * 3, 0);
    impl_->surface = SoftSurface{headless::FrameWidth, headless::FrameHeight, impl_->pixels.data()};
    Register(this);

    WEventData data;
    Raise(WEventId::Create, &data);
    if (!impl_->exists) {
        return false;  // taken down again while it was made
    }
    if ((tmpl.style & WsVisible) != 0) {
        impl_->visible = true;
    }
    return true;
}

bool WDialog::RunModal(WWindow* parent, uint32_t templateId) {
    ThreadState& t = Thread();
    if (impl_->exists || impl_->run != nullptr) {
        return false;
    }
    bool objectGone = false;
    const bool made = WRunTemplateModal(
        *this, *impl_, parent, templateId, t.windows, t.windowCount, headless::ActiveWindow(),
        [](WWindow& window) { headless::LoseFocus(&window); }, headless::Queue(), &objectGone);
    headless::LoopEnded();
    if (objectGone) {
        return made;  // the object is gone: nothing of it may be touched
    }
    if (impl_->exists) {
        Destroy();
    }
    return made;
}

void WDialog::EndDialog(int32_t result) {
    impl_->result = result;
    if (impl_->run != nullptr) {
        // The run ends when its loop next looks; the window goes then, not under the handler
        // that is ending it.
        impl_->run->End();
    } else if (impl_->exists) {
        Destroy();
    }
}

int32_t WDialog::Result() const {
    return impl_->result;
}

void WDialog::SetDefaultButton(WCommandButton* button) {
    impl_->defaultButton = button;
}
void WDialog::SetCancelButton(WCommandButton* button) {
    impl_->cancelButton = button;
}
WCommandButton* WDialog::DefaultButton() const {
    return impl_->defaultButton;
}
WCommandButton* WDialog::CancelButton() const {
    return impl_->cancelButton;
}

// --- Controls --------------------------------------------------------------------------------

bool WControl::Attach(WWindow& dialog, uint32_t itemId) {
    return WTemplateAttach(this, *impl_, &dialog, *dialog.impl(), itemId);
}

uint32_t WControl::ItemId() const {
    const ResDialogItem* item = WTemplateItemOf(*impl_);
    return item != nullptr ? item->id : 0;
}

const char* WControl::Text() const {
    const ResDialogItem* item = WTemplateItemOf(*impl_);
    return item != nullptr ? item->text : "";
}

void WCommandButton::SetPushed(bool pushed) {
    impl_->pushed = pushed;
}

void WPictureBox::SetIcon(const WIcon& icon) {
    impl_->pictureIcon = &icon;
}

// --- The software canvas's frames ------------------------------------------------------------

SoftSurface* SoftWindowSurface(WWindow& window) {
    WWindow::Impl& impl = *window.impl();
    if (!impl.exists || impl.kind != WWindow::Impl::Kind::TopLevel) {
        return nullptr;
    }
    return &impl.surface;
}

void SoftWindowChanged(WWindow& window, const WRect& area) {
    WWindow::Impl& impl = *window.impl();
    ++impl.blits;
    impl.lastChanged = area;
}
