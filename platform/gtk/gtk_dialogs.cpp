// Forms and dialogs over GTK: a window made from a dialog template of the program, its frame
// decorations, and the modal run of a dialog (the shared WModalRun over GLib's main context).
//
// A window made from a template is a GtkWindow holding a vertical box: the GtkMenuBar of the
// attached menu (if any), then the client area. The client area is a GtkOverlay: a
// GtkDrawingArea of exactly the client size that shows the window's frame (a 24-bit picture
// that the software canvas blits into), with a GtkFixed over it holding the template's items.
// The window is never resizable, so GTK sizes it to the client area plus the menu bar, whatever
// the theme makes of the menu bar.
#include <gdk/gdk.h>
#ifdef GDK_WINDOWING_X11
#include <gdk/gdkx.h>
#endif

#include <vector>

#include "platform/gtk/gtk_backend.h"

using namespace gtkbackend;

namespace {

// The window frame as the template asks for it, once GTK has made the native window: a caption
// and a close box (system menu), no minimise or maximise box unless the template has one, and
// no sizing.
void OnRealize(GtkWidget* widget, gpointer data) {
    auto* impl = static_cast<Impl*>(data);
    GdkWindow* window = gtk_widget_get_window(widget);
    const uint32_t style = impl->dialogTemplate.style;
    int decorations = GDK_DECOR_BORDER;
    int functions = GDK_FUNC_MOVE;
    if ((style & WsCaption) == WsCaption) {
        decorations |= GDK_DECOR_TITLE;
    }
    if ((style & WsSysMenu) != 0) {
        decorations |= GDK_DECOR_MENU;
        functions |= GDK_FUNC_CLOSE;
    }
    if ((style & WsMinimizeBox) != 0) {
        decorations |= GDK_DECOR_MINIMIZE;
        functions |= GDK_FUNC_MINIMIZE;
    }
    if ((style & WsMaximizeBox) != 0) {
        decorations |= GDK_DECOR_MAXIMIZE;
        functions |= GDK_FUNC_MAXIMIZE;
    }
    gdk_window_set_decorations(window, static_cast<GdkWMDecoration>(decorations));
    gdk_window_set_functions(window, static_cast<GdkWMFunction>(functions));
#ifdef GDK_WINDOWING_X11
    if (GDK_IS_X11_WINDOW(window)) {
        gdk_window_add_filter(window, OnXEvent, impl);
        impl->filterInstalled = 1;
    }
#endif
}

// Builds the window of a template, hidden, and raises CreateEvent.
bool MakeFromTemplate(WWindow* owner, WWindow* parent, uint32_t templateId) {
    Impl* impl = owner->impl();
    if (impl->exists || !gtkbackend::Ready() || templateId > 0xFFFF) {
        return false;
    }
    ResBytes bytes;
    if (!FindProgramResource(RtDialog, static_cast<uint16_t>(templateId), &bytes) ||
        !ParseDialogTemplate(bytes.data, bytes.size, &impl->dialogTemplate)) {
        return false;
    }
    const ResDialogTemplate& t = impl->dialogTemplate;
    Impl* parentImpl = parent != nullptr && IsTopLevel(parent->impl()) ? parent->impl() : nullptr;
    impl->parent = parentImpl != nullptr ? parent : nullptr;

    impl->window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    GtkWindow* window = GTK_WINDOW(impl->window);
    gtk_window_set_title(window, t.caption);
    // Never resized by the user; a sizing border in a template is not honoured either.
    gtk_window_set_resizable(window, FALSE);
    if (parentImpl != nullptr) {
        gtk_window_set_transient_for(window, GTK_WINDOW(parentImpl->window));
        gtk_window_set_destroy_with_parent(window, TRUE);
        gtk_window_set_type_hint(window, GDK_WINDOW_TYPE_HINT_DIALOG);
        gtk_window_set_skip_taskbar_hint(window, TRUE);
    }
    // A box run modally is modal from its first showing on.
    gtk_window_set_modal(window, impl->run != nullptr ? TRUE : FALSE);

    impl->column = gtk_box_new(GTK_ORIENTATION_VERTICAL, 0);
    impl->overlay = gtk_overlay_new();
    impl->canvas = gtk_drawing_area_new();
    gtk_widget_set_halign(impl->canvas, GTK_ALIGN_START);
    gtk_widget_set_valign(impl->canvas, GTK_ALIGN_START);
    impl->fixed = gtk_fixed_new();
    gtk_container_add(GTK_CONTAINER(impl->overlay), impl->canvas);
    gtk_overlay_add_overlay(GTK_OVERLAY(impl->overlay), impl->fixed);
    gtk_box_pack_end(GTK_BOX(impl->column), impl->overlay, FALSE, FALSE, 0);
    gtk_container_add(GTK_CONTAINER(impl->window), impl->column);

    const WDialogBaseUnits units = WTemplateBaseUnits(t);
    const WRect box = WDialogUnitsToPixels(units, t.x, t.y, t.cx, t.cy);
    impl->items.resize(static_cast<size_t>(t.itemCount));
    for (int i = 0; i < t.itemCount; ++i) {
        Item& item = impl->items[static_cast<size_t>(i)];
        item.source = t.items[i];
        item.rect = WDialogUnitsToPixels(units, item.source.x, item.source.y, item.source.cx,
                                         item.source.cy);
        item.widget = MakeItemWidget(item);
        gtk_widget_set_size_request(item.widget, item.rect.width, item.rect.height);
        gtk_fixed_put(GTK_FIXED(impl->fixed), item.widget, item.rect.x, item.rect.y);
        if (IsIconItem(item.source) && item.source.textIsOrdinal) {
            WIcon icon;
            if (icon.Load(item.source.textOrdinal)) {
                SetItemIcon(item, icon);
            }
        }
    }
    if (t.hasFont) {
        ApplyFont(impl, TemplateFontDescription(t).c_str());
    }

    g_signal_connect(impl->window, "key-press-event", G_CALLBACK(OnKeyPress), impl);
    g_signal_connect(impl->window, "key-release-event", G_CALLBACK(OnKeyRelease), impl);
    g_signal_connect(impl->window, "delete-event", G_CALLBACK(OnDeleteEvent), impl);
    g_signal_connect(impl->window, "focus-out-event", G_CALLBACK(OnFocusOut), impl);
    g_signal_connect(impl->window, "map-event", G_CALLBACK(OnMap), impl);
    g_signal_connect(impl->window, "realize", G_CALLBACK(OnRealize), impl);
    g_signal_connect(impl->window, "notify::scale-factor", G_CALLBACK(OnScaleChanged), impl);
    g_signal_connect(impl->canvas, "draw", G_CALLBACK(OnCanvasDraw), impl);
    gtk_widget_show_all(impl->column);

    impl->exists = true;
    impl->enabled = true;
    impl->needsPaint = true;
    topLevels.push_back(impl);
    SetClientSize(impl, box.width, box.height);
    // The template's position: on the screen, or from the parent's client area.
    if (parentImpl != nullptr) {
        const WRect origin = ClientOnScreen(parentImpl);
        MoveTo(impl, origin.x + box.x, origin.y + box.y);
    } else {
        MoveTo(impl, box.x, box.y);
    }

    WEventData create;
    owner->Raise(WEventId::Create, &create);
    if (!impl->exists) {
        return false;
    }
    if ((t.style & WsVisible) != 0 && !gtk_widget_get_visible(impl->window)) {
        owner->Show();
    }
    // The first item that takes the keyboard gets it, as in a Windows dialog.
    for (Item& item : impl->items) {
        if (item.widget != nullptr && gtk_widget_get_can_focus(item.widget)) {
            gtk_widget_grab_focus(item.widget);
            break;
        }
    }
    return true;
}

void SetDialogButton(Impl* impl, WCommandButton** slot, WCommandButton* button, bool isDefault) {
    *slot = button;
    if (!isDefault || impl->window == nullptr) {
        return;
    }
    Item* item = button != nullptr ? ControlItem(button) : nullptr;
    if (item != nullptr && item->widget != nullptr) {
        gtk_widget_set_can_default(item->widget, TRUE);
        gtk_window_set_default(GTK_WINDOW(impl->window), item->widget);
    } else {
        gtk_window_set_default(GTK_WINDOW(impl->window), nullptr);
    }
}

}  // namespace

bool WModelessDialog::Create(WWindow* parent, uint32_t templateId) {
    return MakeFromTemplate(this, parent, templateId);
}

bool WDialog::RunModal(WWindow* parent, uint32_t templateId) {
    if (impl_->exists || impl_->run != nullptr || !gtkbackend::Ready()) {
        return false;
    }
    std::vector<WWindow*> windows;
    for (Impl* other : topLevels) {
        windows.push_back(other->owner);
    }
    bool made = false;
    {
        WModalRun run(*this, windows.data(), static_cast<int>(windows.size()));
        impl_->run = &run;
        impl_->result = 0;
        made = WRunModal(run, parent, templateId, gtkbackend::Queue());
        if (run.ObjectDeleted()) {
            return made;  // the object is gone: nothing of it may be touched
        }
        impl_->run = nullptr;
    }
    // The disabled windows were enabled again before the box goes, so that the keyboard returns
    // to them.
    if (impl_->exists) {
        Destroy();
    }
    if (made && parent != nullptr && IsTopLevel(parent->impl())) {
        gtk_window_present(GTK_WINDOW(parent->impl()->window));
    }
    return made;
}

void WDialog::EndDialog(int32_t result) {
    impl_->result = result;
    if (impl_->run != nullptr) {
        impl_->run->End();  // the loop ends when it next looks; the window goes then
    } else if (impl_->exists) {
        Destroy();
    }
}

int32_t WDialog::Result() const {
    return impl_->result;
}

void WDialog::SetDefaultButton(WCommandButton* button) {
    SetDialogButton(impl_, &impl_->buttons.defaultButton, button, true);
}

void WDialog::SetCancelButton(WCommandButton* button) {
    SetDialogButton(impl_, &impl_->buttons.cancelButton, button, false);
}

WCommandButton* WDialog::DefaultButton() const {
    return impl_->buttons.defaultButton;
}
WCommandButton* WDialog::CancelButton() const {
    return impl_->buttons.cancelButton;
}
