// The menu bar of a window: the native menu and accelerator table built from the menu tree and
// the accelerator table that the shared code loaded from the resources.
#include "platform/w_menu.h"
#include "platform/win32/win32_internal.h"

namespace {

// One level of the menu tree: a popup's entries or the menu bar's.
struct MenuLevel {
    const WPopupMenu* popup = nullptr;
    const WMenu* bar = nullptr;
    int Count() const { return popup != nullptr ? popup->Count() : bar->Count(); }
    const WMenuEntry& At(int i) const {
        return popup != nullptr ? popup->EntryAt(i) : bar->EntryAt(i);
    }
};

// The native menu built from the menu tree, level by level.
HMENU BuildNativeMenu(const MenuLevel& level) {
    HMENU menu = level.bar != nullptr ? CreateMenu() : CreatePopupMenu();
    if (menu == nullptr) {
        return nullptr;
    }
    wchar_t text[128];
    for (int i = 0; i < level.Count(); ++i) {
        const WMenuEntry& entry = level.At(i);
        if (entry.popup != nullptr) {
            HMENU sub = BuildNativeMenu(MenuLevel{entry.popup, nullptr});
            win32::Utf8ToWide(entry.popup->Text(), text, 128);
            if (sub != nullptr &&
                !AppendMenuW(menu, MF_POPUP | MF_STRING, reinterpret_cast<UINT_PTR>(sub), text)) {
                DestroyMenu(sub);
            }
        } else if (entry.item != nullptr) {
            win32::Utf8ToWide(entry.item->Text(), text, 128);
            AppendMenuW(menu, MF_STRING, entry.item->CommandId(), text);
        } else {
            AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
        }
    }
    return menu;
}

HACCEL BuildAcceleratorTable(const WAcceleratorTable& table) {
    ACCEL entries[WAcceleratorTable::MaxEntries];
    int count = 0;
    for (int i = 0; i < table.Count() && count < WAcceleratorTable::MaxEntries; ++i) {
        const WAccelerator& a = table.At(i);
        BYTE flags = FVIRTKEY;
        if (a.control) {
            flags |= FCONTROL;
        }
        if (a.shift) {
            flags |= FSHIFT;
        }
        if (a.alt) {
            flags |= FALT;
        }
        entries[count].fVirt = flags;
        entries[count].key = static_cast<WORD>(a.virtualKey);
        entries[count].cmd = static_cast<WORD>(a.commandId);
        ++count;
    }
    return count == 0 ? nullptr : CreateAcceleratorTableW(entries, count);
}

}  // namespace

namespace win32 {

// Gives back the native menu and accelerator table of the attached menu bar. A menu still
// attached when the window goes is destroyed with the window by the system.
void ReleaseMenuBar(WWindow::Impl& impl, bool windowAlive) {
    if (impl.nativeMenu != nullptr) {
        bool attached = impl.hwnd != nullptr && GetMenu(impl.hwnd) == impl.nativeMenu;
        if (attached && windowAlive) {
            SetMenu(impl.hwnd, nullptr);
            attached = false;
        }
        if (!attached) {
            DestroyMenu(impl.nativeMenu);
        }
        impl.nativeMenu = nullptr;
    }
    if (impl.accelerators != nullptr) {
        DestroyAcceleratorTable(impl.accelerators);
        impl.accelerators = nullptr;
    }
    impl.menu = nullptr;
}

}  // namespace win32

void WWindow::SetMenuBar(WMenu* menu) {
    if (!Exists()) {
        return;
    }
    win32::ReleaseMenuBar(*impl_, true);
    if (menu != nullptr) {
        // The native menu is built from the menu tree, which was loaded from the menu resource;
        // the accelerator table likewise from the table loaded with it.
        impl_->nativeMenu = BuildNativeMenu(MenuLevel{nullptr, menu});
        impl_->accelerators = BuildAcceleratorTable(menu->Accelerators());
        impl_->menu = menu;
        SetMenu(impl_->hwnd, impl_->nativeMenu);
    }
    DrawMenuBar(impl_->hwnd);
}

WMenu* WWindow::MenuBar() const {
    return impl_->menu;
}
