// The controls of a GTK window made from a template: the widget of each item (push buttons,
// static texts and icons) and the control objects attached to them.
#include <cstring>
#include <string>

#include "platform/gtk/gtk_backend.h"

namespace gtkbackend {
namespace {

// Masks and flags tested against an item's template style. The type masks pick out the kind field,
// which is then compared as a whole value, so SsLeftNoWordWrap matches only when that field equals
// it exactly, not when its bits are merely set.
constexpr uint32_t BsTypeMask = 0x0000000F;
constexpr uint32_t SsTypeMask = 0x0000001F;
constexpr uint32_t SsCenter = 0x00000001;
constexpr uint32_t SsRight = 0x00000002;
constexpr uint32_t SsLeftNoWordWrap = 0x0000000C;
constexpr uint32_t SsNoPrefix = 0x00000080;

// The data pointer is the Item that MakeItemWidget connected, which points into the dialog's items
// vector, so that vector must not move while the widget lives. Click is raised only while a
// control is attached.
void OnButtonClicked(GtkButton* /*button*/, gpointer data) {
    auto* item = static_cast<Item*>(data);
    if (item->control != nullptr) {
        WEventData click;
        item->control->Raise(WEventId::Click, &click);
    }
}

// With no icon it returns FALSE and leaves the area undrawn. Otherwise it builds a cairo surface
// from the RGBA copy on every draw.
gboolean OnPictureDraw(GtkWidget* /*widget*/, cairo_t* cr, gpointer data) {
    auto* item = static_cast<Item*>(data);
    if (item->iconRgba.empty()) {
        return FALSE;
    }
    cairo_surface_t* picture =
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, item->iconWidth, item->iconHeight);
    unsigned char* pixels = cairo_image_surface_get_data(picture);
    const int stride = cairo_image_surface_get_stride(picture);
    for (int32_t row = 0; row < item->iconHeight; ++row) {
        auto* to = reinterpret_cast<uint32_t*>(pixels + static_cast<ptrdiff_t>(row) * stride);
        const uint8_t* from = &item->iconRgba[static_cast<size_t>(row) * item->iconWidth * 4];
        for (int32_t column = 0; column < item->iconWidth; ++column, from += 4) {
            // Each RGBA pixel becomes one premultiplied ARGB32 word, e.g. (255,128,0,128) gives
            // alpha 128, red 255*128/255=128, green 128*128/255=64, blue 0, that is 0x80804000.
            const uint32_t a = from[3];
            // Premultiplied alpha, as cairo keeps it.
            to[column] = (a << 24) | ((from[0] * a / 255) << 16) | ((from[1] * a / 255) << 8) |
                         (from[2] * a / 255);
        }
    }
    // The pixels were written directly, so cairo is told before painting. Nearest filtering keeps
    // the icon's pixels sharp.
    cairo_surface_mark_dirty(picture);
    cairo_set_source_surface(cr, picture, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
    cairo_paint(cr);
    cairo_surface_destroy(picture);
    return TRUE;
}

}  // namespace

bool IsIconItem(const ResDialogItem& item) {
    return item.classOrdinal == DialogClassStatic && (item.style & SsTypeMask) == SsIcon;
}

// The old icon is cleared first, so an icon that yields no pixels leaves the picture empty. The
// redraw is queued in either case.
void SetItemIcon(Item& item, const WIcon& icon) {
    int32_t width = 0;
    int32_t height = 0;
    const uint8_t* rgba = nullptr;
    item.iconRgba.clear();
    item.iconWidth = 0;
    item.iconHeight = 0;
    if (SoftIconPixels(icon, &width, &height, &rgba) && width > 0 && height > 0) {
        // The byte count is width*height*4, computed in size_t.
        item.iconRgba.assign(rgba, rgba + static_cast<size_t>(width) * height * 4);
        item.iconWidth = width;
        item.iconHeight = height;
        // A static icon takes the size of its icon.
        gtk_widget_set_size_request(item.widget, width, height);
    }
    gtk_widget_queue_draw(item.widget);
}

GtkWidget* MakeItemWidget(Item& item) {
    const ResDialogItem& source = item.source;
    if (source.classOrdinal == DialogClassButton) {
        GtkWidget* button = gtk_button_new_with_mnemonic(MnemonicText(source.text).c_str());
        // A dialog button is as small as its template makes it.
        GtkCssProvider* css = gtk_css_provider_new();
        // The style context keeps its own reference to the provider, so it is released here.
        gtk_css_provider_load_from_data(
            css, "button { padding: 0px 4px; min-height: 0px; min-width: 0px; }", -1, nullptr);
        gtk_style_context_add_provider(gtk_widget_get_style_context(button),
                                       GTK_STYLE_PROVIDER(css),
                                       GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
        g_object_unref(css);
        // Only tab stops take focus, and MakeFromTemplate gives the first such item the keyboard.
        gtk_widget_set_can_focus(button, (source.style & WsTabStop) != 0);
        if ((source.style & BsTypeMask) == BsDefPushButton) {
            gtk_widget_set_can_default(button, TRUE);
        }
        g_signal_connect(button, "clicked", G_CALLBACK(OnButtonClicked), &item);
        return button;
    }
    if (IsIconItem(source)) {
        GtkWidget* picture = gtk_drawing_area_new();
        g_signal_connect(picture, "draw", G_CALLBACK(OnPictureDraw), &item);
        return picture;
    }
    // Static texts; any other kind of item shows its text the same way.
    const uint32_t kind = source.style & SsTypeMask;
    // With SsNoPrefix the text is shown as it is, and & marks no mnemonic.
    GtkWidget* label = (source.style & SsNoPrefix) != 0
                           ? gtk_label_new(source.text)
                           : gtk_label_new_with_mnemonic(MnemonicText(source.text).c_str());
    // Kind 1 centres, kind 2 right-aligns, and every other kind is left-aligned.
    const float xalign = kind == SsCenter ? 0.5f : kind == SsRight ? 1.0f : 0.0f;
    gtk_label_set_xalign(GTK_LABEL(label), xalign);
    gtk_label_set_yalign(GTK_LABEL(label), 0.0f);
    gtk_label_set_justify(GTK_LABEL(label), kind == SsCenter  ? GTK_JUSTIFY_CENTER
                                            : kind == SsRight ? GTK_JUSTIFY_RIGHT
                                                              : GTK_JUSTIFY_LEFT);
    if (kind != SsLeftNoWordWrap) {
        gtk_label_set_line_wrap(GTK_LABEL(label), TRUE);
        // With wrapping on, one character as the widest request lets the size request set by the
        // template bound the label instead of its text length.
        gtk_label_set_max_width_chars(GTK_LABEL(label), 1);
    }
    return label;
}

// Null when the control is detached or its index no longer falls inside the dialog's items.
Item* ControlItem(const WWindow* control) {
    Impl* impl = control->impl();
    if (impl->dialog == nullptr) {
        return nullptr;
    }
    Impl* dialog = impl->dialog->impl();
    if (impl->itemIndex < 0 || impl->itemIndex >= static_cast<int>(dialog->items.size())) {
        return nullptr;
    }
    return &dialog->items[static_cast<size_t>(impl->itemIndex)];
}

}  // namespace gtkbackend

using namespace gtkbackend;

// Only top-level windows accept controls. The first item with the id and a widget wins. This
// control's old item lets go of it, and any other control on the target item is detached, so item
// and control always name each other in pairs.
bool WControl::Attach(WWindow& dialog, uint32_t itemId) {
    Impl* target = dialog.impl();
    if (!IsTopLevel(target)) {
        return false;
    }
    for (size_t i = 0; i < target->items.size(); ++i) {
        Item& item = target->items[i];
        if (item.source.id == itemId && item.widget != nullptr) {
            if (impl_->dialog != nullptr) {
                Item* old = ControlItem(this);
                if (old != nullptr) {
                    old->control = nullptr;
                }
            }
            if (item.control != nullptr && item.control != this) {
                item.control->impl()->dialog = nullptr;
                item.control->impl()->itemIndex = -1;
            }
            item.control = this;
            impl_->dialog = &dialog;
            impl_->itemIndex = static_cast<int>(i);
            return true;
        }
    }
    // No such item: any earlier attachment stays as it was.
    return false;
}

uint32_t WControl::ItemId() const {
    const Item* item = ControlItem(this);
    return item != nullptr ? item->source.id : 0;
}

const char* WControl::Text() const {
    const Item* item = ControlItem(this);
    return item != nullptr ? item->source.text : "";
}

// Only the pressed look changes; no Click is raised.
void WCommandButton::SetPushed(bool pushed) {
    Item* item = ControlItem(this);
    if (item == nullptr || item->widget == nullptr) {
        return;
    }
    if (pushed) {
        gtk_widget_set_state_flags(item->widget, GTK_STATE_FLAG_ACTIVE, FALSE);
    } else {
        gtk_widget_unset_state_flags(item->widget, GTK_STATE_FLAG_ACTIVE);
    }
}

// Ignored unless the control is attached to an icon item.
void WPictureBox::SetIcon(const WIcon& icon) {
    Item* item = ControlItem(this);
    if (item != nullptr && item->widget != nullptr && IsIconItem(item->source)) {
        SetItemIcon(*item, icon);
    }
}
