// Windows of the web backend: each top-level window is shown by the page
// (caption bar, menu bar, client canvas) and keeps its frame here, where the software canvas
// draws into it.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "platform/common/template_window.h"
#include "platform/resfile/res_directory.h"
#include "platform/soft/soft_resources.h"
#include "platform/web/web_backend.h"
#include "platform/web/web_bridge.h"

using web::Thread;
using web::ThreadState;

namespace {

int32_t TopFrame(const WWindow::Impl& impl) {
    return web::FrameBorder + web::CaptionHeight + (impl.menu != nullptr ? web::MenuBarHeight : 0);
}

WRect ClientRect(const WWindow::Impl& impl) {
    const int32_t width = impl.outer.width - 2 * web::FrameBorder;
    const int32_t height = impl.outer.height - TopFrame(impl) - web::FrameBorder;
    return WRect{impl.outer.x + web::FrameBorder, impl.outer.y + TopFrame(impl),
                 width > 0 ? width : 0, height > 0 ? height : 0};
}

void SendMenu(const WPopupMenu& popup, int32_t handle, int32_t depth) {
    for (int i = 0; i < popup.Count(); ++i) {
        const WMenuEntry& entry = popup.EntryAt(i);
        if (entry.popup != nullptr) {
            web::bridge::MenuEntry(handle, depth, web::bridge::MenuPopup, 0, entry.popup->Text());
            SendMenu(*entry.popup, handle, depth + 1);
        } else if (entry.item != nullptr) {
            web::bridge::MenuEntry(handle, depth, web::bridge::MenuItem, entry.item->CommandId(),
                                   entry.item->Text());
        } else {
            web::bridge::MenuEntry(handle, depth, web::bridge::MenuSeparator, 0, "");
        }
    }
}

}  // namespace

namespace web {

// Gives the frame the client area's size; the pixels both sizes share are kept, the rest is
// black.
void FitFrame(WWindow::Impl& impl) {
    const WRect client = ClientRect(impl);
    if (client.width == impl.surface.width && client.height == impl.surface.height) {
        return;
    }
    const size_t count =
        size_t{static_cast<uint32_t>(client.width)} * static_cast<uint32_t>(client.height);
    std::unique_ptr<uint8_t[]> pixels(new uint8_t[count * 3]);
    std::memset(pixels.get(), 0, count * 3);
    // Nothing to keep of a frame never drawn into (a window being made changes its size a few
    // times before its first paint).
    const int32_t rows = impl.drawn ? std::min(client.height, impl.surface.height) : 0;
    const int32_t rowBytes = std::min(client.width, impl.surface.width) * 3;
    for (int32_t y = 0; y < rows; ++y) {
        std::memcpy(&pixels[size_t(y) * client.width * 3],
                    &impl.pixels[size_t(y) * impl.surface.width * 3], size_t(rowBytes));
    }
    impl.pixels = std::move(pixels);
    // The copy starts transparent: each of its pixels differs from any frame pixel, so the first
    // present after a resize sends every pixel it is told of.
    impl.rgba.reset(new uint8_t[count * 4]);
    std::memset(impl.rgba.get(), 0, count * 4);
    impl.surface = SoftSurface{client.width, client.height, impl.pixels.get()};
    web::bridge::SetClientSize(impl.handle, client.width, client.height);
    // The page's canvas starts empty at its new size: a frame that has been drawn into is shown
    // again whole. One never drawn into stays unshown, so a dialog shows its face colour.
    if (impl.drawn) {
        impl.frameChanged = true;
        impl.changed = WRect{0, 0, client.width, client.height};
    }
}

void SendIcon(const WIcon& icon, int32_t handle, int32_t itemIndex) {
    int32_t width = 0;
    int32_t height = 0;
    const uint8_t* rgba = nullptr;
    if (!SoftIconPixels(icon, &width, &height, &rgba)) {
        return;
    }
    if (itemIndex < 0) {
        web::bridge::SetIcon(handle, rgba, width, height);
    } else {
        web::bridge::SetItemIcon(handle, itemIndex, rgba, width, height);
    }
}

}  // namespace web

using web::FitFrame;
using web::SendIcon;

// --- What the template-dialog kit asks of the backend ----------------------------------------

WTemplateWindow& WTemplateRecord(const WWindow& window) {
    return *window.impl();
}

WRect WTemplateClientOnScreen(const WWindow& topLevel) {
    return ClientRect(*topLevel.impl());
}

void WTemplateTakeDown(WWindow& window) {
    WWindow::Impl& impl = *window.impl();
    impl.pixels.reset();
    impl.rgba.reset();
    impl.surface = SoftSurface{};
    web::bridge::DestroyWindow(impl.handle);
}

WMessageQueue& WTemplateQueue() {
    return web::Queue();
}

WWindow* WTemplateKeyboardWindow() {
    return web::ActiveWindow();
}

void WTemplateLoseFocus(WWindow& window) {
    web::LoseFocus(window);
}

void WTemplateRunEnded() {
    web::PresentFrames();
}

void WTemplateDefaultButtonChanged(WWindow& dialog, WCommandButton* button) {
    if (dialog.Exists() && button != nullptr) {
        web::bridge::SetDefaultItem(dialog.impl()->handle, button->ItemId());
    }
}

// --- WWindow ---------------------------------------------------------------------------------

WWindow::WWindow() : impl_(new Impl) {}

WWindow::~WWindow() {
    WTemplateObjectDeleted(*this);
    delete impl_;
}

void WWindow::SetOuterWidth(int32_t width) {
    if (impl_->exists && impl_->kind == Impl::Kind::TopLevel) {
        impl_->outer.width = std::max(width, 2 * web::FrameBorder);
        FitFrame(*impl_);
    }
}

void WWindow::SetOuterHeight(int32_t height) {
    if (impl_->exists && impl_->kind == Impl::Kind::TopLevel) {
        impl_->outer.height = std::max(height, TopFrame(*impl_) + web::FrameBorder);
        FitFrame(*impl_);
    }
}

void WWindow::Centre(WWindow* parent) {
    if (!impl_->exists || impl_->kind != Impl::Kind::TopLevel) {
        return;
    }
    const WRect work = web::bridge::WorkArea();
    const WRect area =
        parent != nullptr && parent->Exists() && parent->impl()->kind == Impl::Kind::TopLevel
            ? web::bridge::ClientOnPage(parent->impl()->handle)
            : work;
    const WRect placed = WCentreRect(impl_->outer, area, work);
    impl_->outer.x = placed.x;
    impl_->outer.y = placed.y;
    web::bridge::Place(impl_->handle, placed.x, placed.y);
}

void WWindow::SetIcons(const WIcon& icon) {
    if (impl_->exists && impl_->kind == Impl::Kind::TopLevel) {
        impl_->icon = &icon;
        SendIcon(icon, impl_->handle, -1);
    }
}

void WWindow::SetFont(const WFont& /*font*/, bool /*redraw*/) {
    // The page draws every window's texts in the face the template names (see page/desk.js).
}

void WWindow::SetMenuBar(WMenu* menu) {
    if (!impl_->exists || impl_->kind != Impl::Kind::TopLevel) {
        return;
    }
    // The outer size stays; the menu bar takes its height from the client area.
    impl_->menu = menu;
    web::bridge::MenuClear(impl_->handle);
    if (menu != nullptr) {
        for (int i = 0; i < menu->Count(); ++i) {
            const WMenuEntry& entry = menu->EntryAt(i);
            if (entry.popup != nullptr) {
                web::bridge::MenuEntry(impl_->handle, 0, web::bridge::MenuPopup, 0,
                                       entry.popup->Text());
                SendMenu(*entry.popup, impl_->handle, 1);
            } else if (entry.item != nullptr) {
                web::bridge::MenuEntry(impl_->handle, 0, web::bridge::MenuItem,
                                       entry.item->CommandId(), entry.item->Text());
            }
        }
        web::bridge::MenuDone(impl_->handle);
    }
    FitFrame(*impl_);
}

void WWindow::Show() {
    if (impl_->exists && !impl_->visible) {
        impl_->visible = true;
        web::bridge::Show(impl_->handle);
    }
}

void WWindow::Enable(bool enable) {
    if (impl_->exists) {
        impl_->enabled = enable;
        if (impl_->kind == Impl::Kind::TopLevel) {
            web::bridge::Enable(impl_->handle, enable);
        }
    }
}

void WWindow::RequestClose() {
    ThreadState& t = Thread();
    if (impl_->exists && t.closeCount < ThreadState::QueueSize) {
        t.closeQueue[(t.closeHead + t.closeCount) % ThreadState::QueueSize] = this;
        ++t.closeCount;
    }
}

// --- The software canvas's frames ------------------------------------------------------------

SoftSurface* SoftWindowSurface(WWindow& window) {
    WWindow::Impl& impl = *window.impl();
    if (!impl.exists || impl.kind != WWindow::Impl::Kind::TopLevel || impl.surface.rgb == nullptr) {
        return nullptr;
    }
    return &impl.surface;
}

void SoftWindowChanged(WWindow& window, const WRect& area) {
    WWindow::Impl& impl = *window.impl();
    if (area.width <= 0 || area.height <= 0) {
        return;
    }
    impl.drawn = true;
    if (!impl.frameChanged) {
        impl.changed = area;
        impl.frameChanged = true;
        return;
    }
    const int32_t left = std::min(impl.changed.x, area.x);
    const int32_t top = std::min(impl.changed.y, area.y);
    const int32_t right = std::max(impl.changed.x + impl.changed.width, area.x + area.width);
    const int32_t bottom = std::max(impl.changed.y + impl.changed.height, area.y + area.height);
    impl.changed = WRect{left, top, right - left, bottom - top};
}
