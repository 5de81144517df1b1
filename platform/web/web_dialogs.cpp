// Dialogs and their controls on the web backend: a dialog is a top-level window made from its
// template, shown by the page with its items; a modal one runs the shared modal loop, which
// sleeps between the page's messages.
#include <cstdio>

#include "platform/common/template_dialogs.h"
#include "platform/resfile/res_directory.h"
#include "platform/soft/soft_resources.h"
#include "platform/web/web_backend.h"
#include "platform/web/web_bridge.h"

using web::FitFrame;
using web::ItemPixels;
using web::Register;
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
    ResBytes bytes;
    if (templateId > 0xFFFF ||
        !FindProgramResource(RtDialog, static_cast<uint16_t>(templateId), &bytes) ||
        !ParseDialogTemplate(bytes.data, bytes.size, &impl_->dialogTemplate)) {
        return false;
    }
    if (t.windowCount == ThreadState::MaxWindows) {
        return false;
    }
    const ResDialogTemplate& tmpl = impl_->dialogTemplate;
    const WRect client =
        WDialogUnitsToPixels(WTemplateBaseUnits(tmpl), tmpl.x, tmpl.y, tmpl.cx, tmpl.cy);
    impl_->kind = Impl::Kind::TopLevel;
    impl_->handle = t.nextHandle++;
    impl_->templateId = templateId;
    impl_->owner = parent;
    impl_->exists = true;
    impl_->visible = false;
    impl_->enabled = true;
    impl_->menu = nullptr;
    impl_->icon = nullptr;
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
        std::snprintf(font, sizeof font, "%u.%s", unsigned{tmpl.pointSize}, tmpl.fontFace);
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
                             ItemPixels(tmpl, item), flags);
    }
    FitFrame(*impl_);
    Register(this);

    WEventData data;
    Raise(WEventId::Create, &data);
    if (!impl_->exists) {
        return false;  // taken down again while it was made
    }
    if ((tmpl.style & WsVisible) != 0) {
        Show();
    }
    return true;
}

bool WDialog::RunModal(WWindow* parent, uint32_t templateId) {
    ThreadState& t = Thread();
    if (impl_->exists || impl_->run != nullptr) {
        return false;
    }
    bool objectGone = false;
    const bool made =
        WRunTemplateModal(*this, *impl_, parent, templateId, t.windows, t.windowCount,
                          web::ActiveWindow(), web::LoseFocus, web::Queue(), &objectGone);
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
    if (impl_->exists && button != nullptr) {
        web::bridge::SetDefaultItem(impl_->handle, button->ItemId());
    }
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
    if (impl_->dialog != nullptr && impl_->itemIndex >= 0) {
        SendIcon(icon, impl_->dialog->impl()->handle, impl_->itemIndex);
    }
}
