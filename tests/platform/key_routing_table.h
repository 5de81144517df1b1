// The one table of how a key reaches a window, run against every backend that ctest can run:
// the accelerators of the window's menu first (the exact modifiers, whatever the key events
// would say), then a dialog's Enter (default button) and Esc (cancel button), unless Alt alone
// makes the key a system key, then the key event, and an unhandled Alt+F4 as a close request.
// A disabled window hears nothing. Each backend test supplies the delivery of a key as its
// system delivers one.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "engine/virtual_keys.h"
#include "platform/w_menu.h"
#include "platform/w_window.h"
#include "res/resource_ids.h"

namespace keyrouting {

struct Key {
    uint32_t virtualKey = 0;
    bool control = false;
    bool shift = false;
    bool alt = false;
};

// The window a case is run on.
enum class Target : uint8_t {
    Form,           // the main window's template with its menu bar and accelerators attached
    DisabledForm,   // the same, disabled
    DialogBoth,     // the About box's template, its OK button default and cancel button
    DialogDefault,  // ... default button only
    DialogCancel,   // ... cancel button only
};

struct Case {
    const char* name;
    Target target;
    Key key;
    bool up;            // a key-up instead of a key-down
    bool handlerTakes;  // the key handler answers true
    const char* heard;  // what the handlers heard, in order, separated by blanks
};

// clang-format off
inline const Case cases[] = {
    {"Ctrl+E chooses Easy",                 Target::Form, {vk::E, true}, false, false, "command 1002"},
    {"Ctrl+H chooses Hard",                 Target::Form, {vk::H, true}, false, false, "command 1003"},
    {"Ctrl+X chooses Exit",                 Target::Form, {vk::X, true}, false, false, "command 1005"},
    {"an accelerator beats a taking handler", Target::Form, {vk::E, true}, false, true, "command 1002"},
    {"E alone is a key",                    Target::Form, {vk::E}, false, false, "keydown 0x45"},
    {"Ctrl+Shift+E is no accelerator",      Target::Form, {vk::E, true, true}, false, false, "keydown 0x45"},
    {"Alt+E is no accelerator",             Target::Form, {vk::E, false, false, true}, false, false, "keydown 0x45"},
    {"a key-up of an accelerator key",      Target::Form, {vk::E, true}, true, false, "keyup 0x45"},
    {"a game key",                          Target::Form, {vk::A}, false, true, "keydown 0x41"},
    {"a game key's key-up",                 Target::Form, {vk::A}, true, false, "keyup 0x41"},
    {"Enter in a window without buttons",   Target::Form, {vk::Return}, false, false, "keydown 0x0d"},
    {"Esc in a window without buttons",     Target::Form, {vk::Escape}, false, false, "keydown 0x1b"},
    {"an unhandled Alt+F4 closes",          Target::Form, {vk::F4, false, false, true}, false, false, "keydown 0x73 close"},
    {"a handled Alt+F4 does not",           Target::Form, {vk::F4, false, false, true}, false, true, "keydown 0x73"},
    {"F4 alone does not",                   Target::Form, {vk::F4}, false, false, "keydown 0x73"},
    {"a disabled window hears no key",      Target::DisabledForm, {vk::A}, false, false, ""},
    {"nor an accelerator",                  Target::DisabledForm, {vk::E, true}, false, false, ""},
    {"nor a key-up",                        Target::DisabledForm, {vk::A}, true, false, ""},
    {"Enter presses the default button",    Target::DialogBoth, {vk::Return}, false, false, "click"},
    {"Esc presses the cancel button",       Target::DialogBoth, {vk::Escape}, false, false, "click"},
    {"Ctrl+Enter too",                      Target::DialogBoth, {vk::Return, true}, false, false, "click"},
    {"Ctrl+Esc too",                        Target::DialogBoth, {vk::Escape, true}, false, false, "click"},
    {"Shift+Enter too",                     Target::DialogBoth, {vk::Return, false, true}, false, false, "click"},
    {"Alt+Enter is a system key",           Target::DialogBoth, {vk::Return, false, false, true}, false, false, "keydown 0x0d"},
    {"Alt+Esc is a system key",             Target::DialogBoth, {vk::Escape, false, false, true}, false, false, "keydown 0x1b"},
    {"Enter's key-up is a key",             Target::DialogBoth, {vk::Return}, true, false, "keyup 0x0d"},
    {"other keys reach the dialog",         Target::DialogBoth, {vk::A}, false, false, "keydown 0x41"},
    {"Esc without a cancel button",         Target::DialogDefault, {vk::Escape}, false, false, "keydown 0x1b"},
    {"Enter with the default button only",  Target::DialogDefault, {vk::Return}, false, false, "click"},
    {"Enter without a default button",      Target::DialogCancel, {vk::Return}, false, false, "keydown 0x0d"},
    {"Esc with the cancel button only",     Target::DialogCancel, {vk::Escape}, false, false, "click"},
};
// clang-format on

// How the backend under test delivers input and posted messages.
class Backend {
  public:
    virtual ~Backend() = default;
    // The key as the system would deliver it to the window, which is the active window.
    virtual void Deliver(WWindow& window, const Key& key, bool up) = 0;
    // Dispatches what was posted meanwhile (a close request).
    virtual void Settle() = 0;
};

// Records what the handlers of a window, its menu and its button heard.
struct Listener {
    std::string heard;
    bool takeKeys = false;

    void Add(const std::string& what) { heard += (heard.empty() ? "" : " ") + what; }
    static std::string Hex(uint32_t value) {
        char text[16];
        std::snprintf(text, sizeof text, "0x%02x", static_cast<unsigned>(value));
        return text;
    }
    bool OnKeyDown(WObject* /*source*/, WEventData* data) {
        Add("keydown " + Hex(static_cast<WKeyEventData*>(data)->virtualKey));
        return takeKeys;
    }
    bool OnKeyUp(WObject* /*source*/, WEventData* data) {
        Add("keyup " + Hex(static_cast<WKeyEventData*>(data)->virtualKey));
        return takeKeys;
    }
    bool OnCommand(WObject* source, WEventData* /*data*/) {
        Add("command " + std::to_string(static_cast<WMenuItem*>(source)->CommandId()));
        return false;
    }
    bool OnClick(WObject* /*source*/, WEventData* /*data*/) {
        Add("click");
        return false;
    }
    bool OnClose(WObject* /*source*/, WEventData* /*data*/) {
        Add("close");
        return true;  // the window stays for the case's end
    }
};

inline void BindWindow(WWindow& window, Listener& listener) {
    window.Bind(WEventId::KeyDown, WHandler<&Listener::OnKeyDown>(&listener));
    window.Bind(WEventId::KeyUp, WHandler<&Listener::OnKeyUp>(&listener));
    window.Bind(WEventId::Close, WHandler<&Listener::OnClose>(&listener));
}

inline std::string RunCase(Backend& backend, const Case& c) {
    Listener listener;
    listener.takeKeys = c.handlerTakes;
    if (c.target == Target::Form || c.target == Target::DisabledForm) {
        WModelessDialog form;
        WMenu menu;
        EXPECT_TRUE(form.Create(nullptr, ID_Form1));
        EXPECT_TRUE(menu.Load(ID_Form1_menu_1));
        for (uint32_t id : {ID_Easy, ID_Hard, ID_Exit, ID_AboutItem}) {
            if (WMenuItem* item = menu.FindItem(id)) {
                item->Bind(WEventId::Click, WHandler<&Listener::OnCommand>(&listener));
            }
        }
        form.SetMenuBar(&menu);
        BindWindow(form, listener);
        if (c.target == Target::DisabledForm) {
            form.Enable(false);
        }
        backend.Deliver(form, c.key, c.up);
        backend.Settle();
        form.SetMenuBar(nullptr);
        form.Destroy();
        return listener.heard;
    }
    WDialog dialog;
    WCommandButton button;
    EXPECT_TRUE(dialog.Create(nullptr, ID_About));
    EXPECT_TRUE(button.Attach(dialog, ID_About_cb_OK));
    button.Bind(WEventId::Click, WHandler<&Listener::OnClick>(&listener));
    if (c.target != Target::DialogCancel) {
        dialog.SetDefaultButton(&button);
    }
    if (c.target != Target::DialogDefault) {
        dialog.SetCancelButton(&button);
    }
    BindWindow(dialog, listener);
    backend.Deliver(dialog, c.key, c.up);
    backend.Settle();
    dialog.Destroy();
    return listener.heard;
}

inline void RunTable(Backend& backend) {
    for (const Case& c : cases) {
        EXPECT_EQ(RunCase(backend, c), c.heard) << c.name;
    }
}

}  // namespace keyrouting
