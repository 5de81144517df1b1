// Dialogs and their controls on the web backend: a dialog is a top-level window made from its
// template, shown by the page with its items; a modal one runs the shared modal loop, which
// sleeps between the page's messages.
#include <charconv>
#include <cstring>

#include "platform/common/template_window.h"
#include "platform/resfile/res_directory.h"
#include "platform/soft/soft_resources.h"
#include "platform/web/web_backend.h"
#include "platform/web/web_bridge.h"

using web::FitFrame;
using web::SendIcon;
using web::Thread;
using web::ThreadState;

namespace {

int32_t ItemKind(const ResDialogItem& item) {
    if (item.classOrdinal == DialogClassButton) {
        return web::bridge::ItemButton;
    }
    if (item.classOrdinal == DialogClassStatic) {
        return (item.style & 0x1F) == SsIcon ? web::bridge::ItemIcon : web::bridge::ItemText;
    }
    return web::bridge::ItemOther;
}

}  // namespace

// --- Dialogs ---------------------------------------------------------------------------------

bool WModelessDialog::Create(WWindow* parent, uint32_t templateId) {
    ThreadState& t = Thread();
    if (impl_->exists || impl_->kind == Impl::Kind::Control) {
        return false;
    }
    if (web::bridge::FailWindowCreation()) {
        return false;
    }
    if (!WTemplateLoad(*this, parent, templateId)) {
        return false;
    }
    const ResDialogTemplate& tmpl = impl_->dialogTemplate;
    const WRect client =
        WDialogUnitsToPixels(WTemplateBaseUnits(tmpl), tmpl.x, tmpl.y, tmpl.cx, tmpl.cy);
    impl_->handle = t.nextHandle++;
    impl_->surface = SoftSurface{};
    impl_->pixels.reset();
    impl_->rgba.reset();
    impl_->drawn = false;
    impl_->frameChanged = false;
    // The template gives the client area in dialog units, placed relative to the owner's client
    // area (the page without an owner).
    const int32_t clientWidth = client.width;
    const int32_t clientHeight = client.height;
    WRect origin{};
    const bool owned =
        parent != nullptr && parent->Exists() && parent->impl()->kind == Impl::Kind::TopLevel;
    if (owned) {
        origin = web::bridge::ClientOnPage(parent->impl()->handle);
    }
    impl_->outer =
        WRect{origin.x + client.x, origin.y + client.y, clientWidth + 2 * web::FrameBorder,
              clientHeight + web::FrameBorder + web::CaptionHeight + web::FrameBorder};
    char font[96] = "";
    if (tmpl.hasFont) {
        // "<points>.<face>", the face cut to what the buffer holds.
        char* at = std::to_chars(font, font + 8, unsigned{tmpl.pointSize}).ptr;
        *at++ = '.';
        std::strncpy(at, tmpl.fontFace, size_t(font + sizeof font - 1 - at));
    }
    web::bridge::CreateWindow(impl_->handle, owned ? parent->impl()->handle : 0, tmpl.caption, font,
                              clientWidth, clientHeight, (tmpl.style & WsSysMenu) != 0);
    if (owned) {
        web::bridge::Place(impl_->handle, impl_->outer.x, impl_->outer.y);
    }
    for (int i = 0; i < tmpl.itemCount; ++i) {
        const ResDialogItem& item = tmpl.items[i];
        const int32_t flags =
            ((item.classOrdinal == DialogClassButton && (item.style & 0xF) == BsDefPushButton)
                 ? web::bridge::ItemDefault
                 : 0) |
            ((item.style & WsVisible) != 0 ? web::bridge::ItemVisible : 0);
        web::bridge::AddItem(impl_->handle, i, ItemKind(item), item.id, item.text,
                             WTemplateItemPixels(tmpl, item), flags);
    }
    FitFrame(*impl_);
    return WTemplateCreated(*this);
}

void WPictureBox::SetIcon(const WIcon& icon) {
    if (impl_->dialog != nullptr && impl_->itemIndex >= 0) {
        SendIcon(icon, impl_->dialog->impl()->handle, impl_->itemIndex);
    }
}
