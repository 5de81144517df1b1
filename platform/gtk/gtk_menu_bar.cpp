// The menu bar of a GTK window: a GtkMenuBar built from the menu tree, whose items choose their
// commands through the shared WMenu.
#include "platform/gtk/gtk_backend.h"
#include "platform/w_menu.h"

using namespace gtkbackend;

namespace {

// Runs on a menu item's "activate" signal and reads back the command id that AppendEntry stored on
// the item. It does nothing once the window is gone, while it is disabled (a modal box over it),
// or after its menu was taken away.
void OnMenuActivate(GtkMenuItem* menuItem, gpointer data) {
    auto* impl = static_cast<Impl*>(data);
    if (!impl->exists || !impl->enabled || impl->menu == nullptr) {
        return;
    }
    const auto command =
        static_cast<uint32_t>(GPOINTER_TO_UINT(g_object_get_data(G_OBJECT(menuItem), "command")));
    impl->menu->Choose(command);
}

// Declared ahead because AppendPopup and AppendEntry call each other, one level per nested popup.
void AppendEntry(GtkWidget* shell, const WMenuEntry& entry, Impl* impl);

// Makes a mnemonic item for the popup's own text and fills a fresh submenu with its entries in
// order; the submenu is attached before the item joins the shell.
void AppendPopup(GtkWidget* shell, const WPopupMenu& popup, Impl* impl) {
    GtkWidget* item = gtk_menu_item_new_with_mnemonic(MnemonicText(popup.Text()).c_str());
    GtkWidget* menu = gtk_menu_new();
    for (int i = 0; i < popup.Count(); ++i) {
        AppendEntry(menu, popup.EntryAt(i), impl);
    }
    gtk_menu_item_set_submenu(GTK_MENU_ITEM(item), menu);
    gtk_menu_shell_append(GTK_MENU_SHELL(shell), item);
}

// An entry with a popup is checked first; one with neither popup nor item becomes a separator.
void AppendEntry(GtkWidget* shell, const WMenuEntry& entry, Impl* impl) {
    if (entry.popup != nullptr) {
        AppendPopup(shell, *entry.popup, impl);
    } else if (entry.item != nullptr) {
        GtkWidget* item = gtk_menu_item_new_with_mnemonic(MnemonicText(entry.item->Text()).c_str());
        // The command id rides on the widget as a pointer-sized integer under the key "command",
        // the key OnMenuActivate reads.
        g_object_set_data(G_OBJECT(item), "command", GUINT_TO_POINTER(entry.item->CommandId()));
        g_signal_connect(item, "activate", G_CALLBACK(OnMenuActivate), impl);
        gtk_menu_shell_append(GTK_MENU_SHELL(shell), item);
    } else {
        gtk_menu_shell_append(GTK_MENU_SHELL(shell), gtk_separator_menu_item_new());
    }
}

GtkWidget* BuildMenuBar(WMenu& menu, Impl* impl) {
    GtkWidget* bar = gtk_menu_bar_new();
    for (int i = 0; i < menu.Count(); ++i) {
        AppendEntry(bar, menu.EntryAt(i), impl);
    }
    return bar;
}

}  // namespace

// Ignored for controls (dialog set) and for windows not yet made or already torn down.
void WWindow::SetMenuBar(WMenu* menu) {
    if (impl_->dialog != nullptr || !impl_->exists) {
        return;
    }
    // Measured before the old bar goes so the client area changes by the difference: from no bar
    // (0) to a bar of natural height 24, a 300-pixel client area becomes 276.
    const int32_t before = MenuHeight(impl_);
    if (impl_->menuBar != nullptr) {
        gtk_widget_destroy(impl_->menuBar);
        impl_->menuBar = nullptr;
    }
    impl_->menu = menu;
    if (menu != nullptr) {
        impl_->menuBar = BuildMenuBar(*menu, impl_);
        gtk_box_pack_start(GTK_BOX(impl_->column), impl_->menuBar, FALSE, FALSE, 0);
        // Moves the bar to the top of the column, above the canvas packed earlier.
        gtk_box_reorder_child(GTK_BOX(impl_->column), impl_->menuBar, 0);
        gtk_widget_show_all(impl_->menuBar);
    }
    // As on Windows the outer size stays and the client area gives way to the menu bar.
    const int32_t after = MenuHeight(impl_);
    // SetClientSize clamps a negative result to 0.
    SetClientSize(impl_, impl_->clientWidth, impl_->clientHeight - (after - before));
}

WMenu* WWindow::MenuBar() const {
    return impl_->menu;
}
