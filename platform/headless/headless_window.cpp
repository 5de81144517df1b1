// Windows, dialogs and controls of the headless backend on a fake desktop, and the frames the
// software canvas draws into.
#include <cstring>

#include "platform/backend.h"
#include "platform/common/template_window.h"
#include "platform/headless/headless_internal.h"
#include "platform/soft/soft_resources.h"

using headless::Thread;
using headless::ThreadState;

namespace {

// Height between the window's outer top and its client area: the frame border and the caption,
// plus the menu bar's height once a menu is set.
int32_t TopFrame(const WWindow::Impl& impl) {
    return headless::FrameBorder + headless::CaptionHeight +
           (impl.menu != nullptr ? headless::MenuBarHeight : 0);
}

}  // namespace

namespace headless {

// The client area is the outer rectangle less a border on the left, right and bottom and the top
// frame above; a window smaller than its frame gets a zero size, never a negative one.
WRect ClientOnScreen(const WWindow::Impl& impl) {
    const int32_t width = impl.outer.width - 2 * FrameBorder;
    const int32_t height = impl.outer.height - TopFrame(impl) - FrameBorder;
    return WRect{impl.outer.x + FrameBorder, impl.outer.y + TopFrame(impl), width > 0 ? width : 0,
                 height > 0 ? height : 0};
}

}  // namespace headless

using headless::ClientOnScreen;

// --- What the template-dialog kit asks of the backend ----------------------------------------

WTemplateWindow& WTemplateRecord(const WWindow& window) {
    return *window.impl();
}

WRect WTemplateClientOnScreen(const WWindow& topLevel) {
    return ClientOnScreen(*topLevel.impl());
}

// Does nothing in this backend: the call returns with no effect.
void WTemplateTakeDown(WWindow& /*window*/) {}

WMessageQueue& WTemplateQueue() {
    return headless::Queue();
}

WWindow* WTemplateKeyboardWindow() {
    return headless::ActiveWindow();
}

void WTemplateLoseFocus(WWindow& window) {
    headless::LoseFocus(&window);
}

// Lets the queue forget a failed loop once neither a loop nor a modal run is left.
void WTemplateRunEnded() {
    headless::LoopEnded();
}

void WTemplateDefaultButtonChanged(WWindow& /*dialog*/, WCommandButton* /*button*/) {}

// --- WWindow ---------------------------------------------------------------------------------

WWindow::WWindow() : impl_(new Impl) {}

WWindow::~WWindow() {
    // Told before the record is freed, because the kit reaches that record through
    // WTemplateRecord.
    WTemplateObjectDeleted(*this);
    delete impl_;
}

void WWindow::SetOuterWidth(int32_t width) {
    // Only an existing top-level window is resized; a negative width becomes 0.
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
    // The parent's client area is used only if the parent exists and is top-level; otherwise the
    // work area is used.
    const WRect area =
        parent != nullptr && parent->Exists() && parent->impl()->kind == Impl::Kind::TopLevel
            ? ClientOnScreen(*parent->impl())
            : headless::WorkAreaRect;
    const WRect placed = WCentreRect(impl_->outer, area, headless::WorkAreaRect);
    // Only the position changes; the outer size is kept.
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
        // Since the outer size is kept, TopFrame grows by MenuBarHeight and the client area
        // shrinks by the same amount.
        impl_->menu = menu;
    }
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

void WWindow::RequestClose() {
    if (impl_->exists) {
        // Queued, not done now: a loop later dispatches it, raising Close and destroying the
        // window unless a handler answers true.
        headless::PostMessage(headless::Message{headless::Message::Kind::Close, this});
    }
}

// --- Dialogs ---------------------------------------------------------------------------------

bool WModelessDialog::Create(WWindow* parent, uint32_t templateId) {
    ThreadState& t = Thread();
    // A window that already exists, or one made as a control, cannot be made again as a dialog.
    if (impl_->exists || impl_->kind == Impl::Kind::Control) {
        return false;
    }
    if (t.failNextCreate) {
        // A one-shot failure: the flag is cleared, so only the next create fails.
        t.failNextCreate = false;
        return false;
    }
    if (!WTemplateLoad(*this, parent, templateId)) {
        return false;
    }
    // A reused record starts again with no font, no frames drawn and no changed area.
    impl_->font.clear();
    impl_->blits = 0;
    impl_->lastChanged = WRect{};
    // Placed relative to the owner's client area (the screen without an owner).
    WTemplatePlace(*this, headless::FrameBorder, headless::CaptionHeight);
    // The frame is made once with the window, black until something draws.
    impl_->pixels.assign(size_t{headless::FrameWidth} * headless::FrameHeight * 3, 0);
    // The surface holds the vector's data pointer, so it is set after the assign, which may
    // reallocate.
    impl_->surface = SoftSurface{headless::FrameWidth, headless::FrameHeight, impl_->pixels.data()};
    return WTemplateCreated(*this);
}

// --- Controls --------------------------------------------------------------------------------

void WPictureBox::SetIcon(const WIcon& icon) {
    impl_->pictureIcon = &icon;
}

// --- The software canvas's frames ------------------------------------------------------------

SoftSurface* SoftWindowSurface(WWindow& window) {
    WWindow::Impl& impl = *window.impl();
    // Only an existing top-level window has a frame; controls and destroyed windows answer null.
    if (!impl.exists || impl.kind != WWindow::Impl::Kind::TopLevel) {
        return nullptr;
    }
    return &impl.surface;
}

void SoftWindowChanged(WWindow& window, const WRect& area) {
    WWindow::Impl& impl = *window.impl();
    // Each change is counted, but only the latest area is kept; earlier areas are replaced, not
    // merged.
    ++impl.blits;
    impl.lastChanged = area;
}
