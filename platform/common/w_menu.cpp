// The menu tree and the accelerator table, loaded from the program's menu and accelerator
// resources through the shared parsers.
#include "platform/w_menu.h"

#include <cstring>
#include <new>

#include "engine/virtual_keys.h"
#include "platform/backend.h"
#include "platform/resfile/res_accelerator.h"
#include "platform/resfile/res_menu.h"

namespace {

// Precondition: capacity at least 1, since one byte always goes to the terminating zero; null text
// is copied as empty.
void CopyText(char* to, size_t capacity, const char* from) {
    if (from == nullptr) {
        from = "";
    }
    size_t length = std::strlen(from);
    // Example: capacity 5, text a b c 0xC3 0xA9 (5 bytes); length 5 is cut to 4, byte 4 (0xA9) is
    // a continuation, so length drops to 3 and "abc" is copied.
    if (length > capacity - 1) {
        length = capacity - 1;
        // Never cut a UTF-8 sequence in two.
        while (length > 0 && (static_cast<unsigned char>(from[length]) & 0xC0) == 0x80) {
            --length;
        }
    }
    std::memcpy(to, from, length);
    to[length] = '\0';
}

// A popup entry has only popup, an item entry only item, a separator neither; deleting null does
// nothing.
void DeleteEntry(const WMenuEntry& entry) {
    delete entry.popup;
    delete entry.item;
}

// Builds the entries of one level of the parsed menu into popup, starting at index *at; answers
// false when an object cannot be allocated or the popup is full.
bool BuildLevel(const ResMenu& menu, int* at, uint8_t depth, WPopupMenu* popup) {
    // The parsed menu is flat, each entry with a depth; a popup's children follow it one level
    // deeper. Example: File(0), Open(1), Exit(1), Help(0): the depth-1 call takes Open and Exit,
    // stops at Help and returns, and the depth-0 loop goes on with Help.
    while (*at < menu.count && menu.entries[*at].depth == depth) {
        const ResMenuEntry& e = menu.entries[(*at)++];
        WMenuEntry entry;
        if (e.popup) {
            entry.popup = new (std::nothrow) WPopupMenu(e.text);
            if (entry.popup == nullptr) {
                return false;
            }
            // The popup joins its parent before its children are built, so the parent owns it from
            // here and a later failure frees it through Clear; only an unappended entry is deleted
            // here.
            if (!popup->Append(entry)) {
                DeleteEntry(entry);
                return false;
            }
            // *at already points past the popup's own entry, at its first child.
            if (!BuildLevel(menu, at, static_cast<uint8_t>(depth + 1), entry.popup)) {
                return false;
            }
            continue;
        }
        if (!e.separator) {
            entry.item = new (std::nothrow) WMenuItem(e.commandId, e.text);
            if (entry.item == nullptr) {
                return false;
            }
        }
        if (!popup->Append(entry)) {
            DeleteEntry(entry);
            return false;
        }
    }
    return true;
}

}  // namespace

WMenuItem::WMenuItem(uint32_t commandId, const char* text) : commandId_(commandId) {
    CopyText(text_, sizeof text_, text);
}

WPopupMenu::WPopupMenu(const char* text) {
    CopyText(text_, sizeof text_, text);
}

WPopupMenu::~WPopupMenu() {
    Clear();
}

// Each popup's destructor clears it in turn, so the whole subtree is freed.
void WPopupMenu::Clear() {
    for (int i = 0; i < count_; ++i) {
        DeleteEntry(entries_[i]);
        entries_[i] = WMenuEntry{};
    }
    count_ = 0;
}

WPopupMenu* WPopupMenu::PopupAt(int index) const {
    if (index < 0 || index >= count_) {
        return nullptr;
    }
    return entries_[index].popup;
}

// Depth first in entry order: a match inside an earlier popup wins over a later entry at this
// level.
WMenuItem* WPopupMenu::FindItem(uint32_t commandId) const {
    for (int i = 0; i < count_; ++i) {
        if (entries_[i].item != nullptr && entries_[i].item->CommandId() == commandId) {
            return entries_[i].item;
        }
        if (entries_[i].popup != nullptr) {
            if (WMenuItem* found = entries_[i].popup->FindItem(commandId)) {
                return found;
            }
        }
    }
    return nullptr;
}

bool WPopupMenu::Append(WMenuEntry entry) {
    if (count_ == MaxEntries) {
        return false;
    }
    entries_[count_++] = entry;
    return true;
}

WMenu::WMenu() = default;

WMenu::~WMenu() = default;

// Both are cleared first, so any failure leaves an empty menu and table; ids above 0xFFFF are
// refused because the lookup takes a 16-bit id.
bool WMenu::Load(uint32_t menuId) {
    root_.Clear();
    accelerators_ = WAcceleratorTable{};
    ResBytes bytes;
    if (menuId > 0xFFFF || !FindProgramResource(RtMenu, static_cast<uint16_t>(menuId), &bytes)) {
        return false;
    }
    ResMenu parsed;
    if (!ParseMenu(bytes.data, bytes.size, &parsed)) {
        return false;
    }
    int at = 0;
    // A failed build may leave part of the tree, hence the Clear.
    if (!BuildLevel(parsed, &at, 0, &root_)) {
        root_.Clear();
        return false;
    }
    // A menu without its accelerator table still works from the menu.
    accelerators_.Load(menuId);
    return true;
}

int WMenu::Count() const {
    return root_.Count();
}

const WMenuEntry& WMenu::EntryAt(int index) const {
    return root_.EntryAt(index);
}

WPopupMenu* WMenu::PopupAt(int index) const {
    return root_.PopupAt(index);
}

WMenuItem* WMenu::FindItem(uint32_t commandId) const {
    return root_.FindItem(commandId);
}

bool WMenu::Choose(uint32_t commandId) {
    WMenuItem* item = FindItem(commandId);
    if (item == nullptr) {
        return false;
    }
    WEventData data;
    item->Raise(WEventId::Click, &data);
    return true;
}

bool WAcceleratorTable::Load(uint32_t resourceId) {
    // Reset first, so a failure leaves an empty table; a parsed table with more than MaxEntries
    // entries is refused whole.
    count_ = 0;
    ResBytes bytes;
    if (resourceId > 0xFFFF ||
        !FindProgramResource(RtAccelerator, static_cast<uint16_t>(resourceId), &bytes)) {
        return false;
    }
    ResAcceleratorTable parsed;
    if (!ParseAcceleratorTable(bytes.data, bytes.size, &parsed) || parsed.count > MaxEntries) {
        return false;
    }
    for (int i = 0; i < parsed.count; ++i) {
        const ResAcceleratorEntry& e = parsed.entries[i];
        WAccelerator a;
        a.commandId = e.commandId;
        if ((e.flags & FVirtKey) != 0) {
            a.virtualKey = e.key;
            a.control = (e.flags & FControl) != 0;
            a.shift = (e.flags & FShift) != 0;
            a.alt = (e.flags & FAlt) != 0;
        } else if (e.key >= 1 && e.key <= 26) {
            // A character accelerator "^E" is the control character; the key is the letter.
            a.virtualKey = vk::A + (e.key - 1);
            a.control = true;
        } else if (e.key >= 'a' && e.key <= 'z') {
            // A lower-case letter needs no modifier, an upper-case one needs Shift; a character
            // accelerator never gets Alt.
            a.virtualKey = vk::A + (e.key - 'a');
        } else if (e.key >= 'A' && e.key <= 'Z') {
            a.virtualKey = vk::A + (e.key - 'A');
            a.shift = true;
        } else {
            // Any other character is taken as the virtual-key code itself.
            a.virtualKey = e.key;
        }
        entries_[count_++] = a;
    }
    return true;
}

// All three modifiers must match exactly and the first match wins; 0 means no match, so a command
// id of 0 cannot be told apart from none.
uint32_t WAcceleratorTable::Find(uint32_t virtualKey, bool control, bool shift, bool alt) const {
    for (int i = 0; i < count_; ++i) {
        const WAccelerator& a = entries_[i];
        if (a.virtualKey == virtualKey && a.control == control && a.shift == shift &&
            a.alt == alt) {
            return a.commandId;
        }
    }
    return 0;
}
