// The calls into the page script, as small JavaScript functions compiled into the program. Every
// one goes to the desk object the page hands the module (Module.desk, page/desk.js).
#include "platform/web/web_bridge.h"

#include <emscripten.h>

#include <cstring>

#include "platform/common/physical_keys.h"

// clang-format off
EM_JS(void, js_create_window, (int handle, int owner, const char* caption, const char* font,
                               int width, int height, int closeBox), {
    Module.desk.createWindow(handle, owner, UTF8ToString(caption), UTF8ToString(font), width,
                             height, closeBox !== 0);
});
EM_JS(void, js_set_client_size, (int handle, int width, int height), {
    Module.desk.setClientSize(handle, width, height);
});
EM_JS(void, js_menu_clear, (int handle), { Module.desk.menuClear(handle); });
EM_JS(void, js_menu_entry, (int handle, int depth, int kind, int command, const char* text), {
    Module.desk.menuEntry(handle, depth, kind, command, UTF8ToString(text));
});
EM_JS(void, js_menu_done, (int handle), { Module.desk.menuDone(handle); });
// HEAPU8.slice copies the width × height × 4 bytes at rgba into a new array, so the page holds its
// own copy of the icon and the caller's buffer may change afterwards.
EM_JS(void, js_set_icon, (int handle, const uint8_t* rgba, int width, int height), {
    Module.desk.setIcon(handle, HEAPU8.slice(rgba, rgba + width * height * 4), width, height);
});
EM_JS(void, js_add_item, (int handle, int index, int kind, int id, const char* text, int x,
                          int y, int width, int height, int flags), {
    Module.desk.addItem(handle, index, kind, id, UTF8ToString(text), x, y, width, height, flags);
});
EM_JS(void, js_item_icon, (int handle, int index, const uint8_t* rgba, int width, int height), {
    Module.desk.itemIcon(handle, index, HEAPU8.slice(rgba, rgba + width * height * 4), width,
                         height);
});
EM_JS(void, js_set_default_item, (int handle, int id), { Module.desk.setDefaultItem(handle, id); });
EM_JS(void, js_show, (int handle), { Module.desk.show(handle); });
EM_JS(void, js_enable, (int handle, int enabled), { Module.desk.enable(handle, enabled !== 0); });
EM_JS(void, js_place, (int handle, int x, int y), { Module.desk.place(handle, x, y); });
// The page's rectangle is written as four int32s at out, in the order x, y, width, height. The
// shift by 2 turns out's byte address into an HEAP32 index, so out must be 4-byte aligned and have
// room for four values.
EM_JS(void, js_client_on_page, (int handle, int32_t* out), {
    const r = Module.desk.clientOnPage(handle);
    HEAP32.set([r.x, r.y, r.width, r.height], out >> 2);
});
EM_JS(void, js_work_area, (int32_t* out), {
    const r = Module.desk.workArea();
    HEAP32.set([r.x, r.y, r.width, r.height], out >> 2);
});
EM_JS(void, js_destroy_window, (int handle), { Module.desk.destroyWindow(handle); });
// Unlike setIcon's slice, this Uint8ClampedArray is a view onto the module's memory at rgba, not a
// copy. The page reads the frame in place, and x, y, cw, ch name the part that changed.
EM_JS(void, js_present, (int handle, const uint8_t* rgba, int width, int height, int x, int y,
                         int cw, int ch), {
    Module.desk.present(handle, new Uint8ClampedArray(HEAPU8.buffer, rgba, width * height * 4),
                        width, height, x, y, cw, ch);
});
// Returns 0, writing nothing, when the page's queue is empty. Otherwise `| 0` turns any absent
// field into 0, and stringToUTF8 writes at most codeSize bytes, terminator included, with a
// missing code becoming an empty string.
EM_JS(int, js_take_input, (int32_t* out, char* code, int codeSize), {
    const m = Module.desk.takeInput();
    if (!m) return 0;
    HEAP32.set([m.kind, m.window | 0, m.a | 0, m.b | 0], out >> 2);
    stringToUTF8(m.code || "", code, codeSize);
    return 1;
});
// The page gets the names back as an array by splitting on the single blanks that SetKeyCodes puts
// between them.
EM_JS(void, js_set_key_codes, (const char* codes), {
    Module.desk.setKeyCodes(UTF8ToString(codes).split(' '));
});
// EM_ASYNC_JS suspends the WebAssembly code through Asyncify until the page's promise resolves, so
// the C++ caller simply blocks here.
EM_ASYNC_JS(void, js_wait_for_input, (), { await Module.desk.waitForInput(); });
EM_JS(void, js_timer_start, (int handle, int interval), {
    Module.desk.timerStart(handle, interval);
});
EM_JS(void, js_timer_stop, (int handle), { Module.desk.timerStop(handle); });
// `>>> 0` makes the page's number an unsigned 32-bit value to match the uint32_t return type.
EM_JS(uint32_t, js_calendar_seconds, (), { return Module.desk.calendarSeconds() >>> 0; });
EM_JS(int, js_fail_window_creation, (), { return Module.desk.failWindowCreation() ? 1 : 0; });
EM_JS(void, js_ended, (int code), { Module.desk.ended(code); });
// clang-format on

namespace web::bridge {

void CreateWindow(int32_t handle, int32_t owner, const char* caption, const char* font,
                  int32_t clientWidth, int32_t clientHeight, bool closeBox) {
    js_create_window(handle, owner, caption, font, clientWidth, clientHeight, closeBox ? 1 : 0);
}
void SetClientSize(int32_t handle, int32_t width, int32_t height) {
    js_set_client_size(handle, width, height);
}
void MenuClear(int32_t handle) {
    js_menu_clear(handle);
}
// The unsigned command id is passed as a signed int, the type the JavaScript side receives.
void MenuEntry(int32_t handle, int32_t depth, int32_t kind, uint32_t commandId, const char* text) {
    js_menu_entry(handle, depth, kind, static_cast<int>(commandId), text);
}
void MenuDone(int32_t handle) {
    js_menu_done(handle);
}
void SetIcon(int32_t handle, const uint8_t* rgba, int32_t width, int32_t height) {
    js_set_icon(handle, rgba, width, height);
}
void AddItem(int32_t handle, int32_t index, int32_t kind, uint32_t itemId, const char* text,
             const WRect& rect, int32_t flags) {
    js_add_item(handle, index, kind, static_cast<int>(itemId), text, rect.x, rect.y, rect.width,
                rect.height, flags);
}
void SetItemIcon(int32_t handle, int32_t index, const uint8_t* rgba, int32_t width,
                 int32_t height) {
    js_item_icon(handle, index, rgba, width, height);
}
void SetDefaultItem(int32_t handle, uint32_t itemId) {
    js_set_default_item(handle, static_cast<int>(itemId));
}
void Show(int32_t handle) {
    js_show(handle);
}
void Enable(int32_t handle, bool enabled) {
    js_enable(handle, enabled ? 1 : 0);
}
void Place(int32_t handle, int32_t x, int32_t y) {
    js_place(handle, x, y);
}
WRect ClientOnPage(int32_t handle) {
    // The zeroed array receives x, y, width, height from the page in that order, matching the
    // WRect fields built from it.
    int32_t r[4]{};
    js_client_on_page(handle, r);
    return WRect{r[0], r[1], r[2], r[3]};
}
WRect WorkArea() {
    int32_t r[4]{};
    js_work_area(r);
    return WRect{r[0], r[1], r[2], r[3]};
}
void DestroyWindow(int32_t handle) {
    js_destroy_window(handle);
}
void Present(int32_t handle, const uint8_t* rgba, int32_t width, int32_t height,
             const WRect& changed) {
    js_present(handle, rgba, width, height, changed.x, changed.y, changed.width, changed.height);
}
bool TakeInput(Input* input) {
    int32_t m[4]{};
    *input = Input{};
    // The whole code buffer, terminator included, is the limit stringToUTF8 may write.
    if (js_take_input(m, input->code, static_cast<int>(sizeof input->code)) == 0) {
        return false;
    }
    input->kind = m[0];
    input->window = m[1];
    input->a = m[2];
    input->b = m[3];
    return true;
}
// The names are joined into one blank-separated string so the page receives the whole table in a
// single call.
void SetKeyCodes() {
    // The names, separated by blanks: about 8 characters a key.
    char codes[1536];
    size_t length = 0;
    int count = 0;
    const WPhysicalKey* keys = WPhysicalKeys(&count);
    for (int i = 0; i < count; ++i) {
        const size_t size = std::strlen(keys[i].code);
        // The 2 leaves room for the separating blank and the final terminator. With length at 1530
        // and a 5-character name, 1537 exceeds 1536, so that key and every later one are left out.
        if (length + size + 2 > sizeof codes) {
            break;
        }
        if (i > 0) {
            codes[length++] = ' ';
        }
        std::memcpy(codes + length, keys[i].code, size);
        length += size;
    }
    // The terminator is always written, even when the loop stops early or the table is empty.
    codes[length] = '\0';
    js_set_key_codes(codes);
}
void WaitForInput() {
    js_wait_for_input();
}
void TimerStart(int32_t handle, uint32_t intervalMs) {
    // Any minimum-interval rule is applied by the caller, and the value reaches the page
    // unchanged.
    js_timer_start(handle, static_cast<int>(intervalMs));
}
void TimerStop(int32_t handle) {
    js_timer_stop(handle);
}
uint32_t CalendarSeconds() {
    return js_calendar_seconds();
}
bool FailWindowCreation() {
    // The page's answer has already been reduced to 1 or 0 on the JavaScript side.
    return js_fail_window_creation() != 0;
}
void Ended(int32_t exitCode) {
    js_ended(exitCode);
}

}  // namespace web::bridge
