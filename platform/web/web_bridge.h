// The calls from the program into the page script that shows its windows (page/desk.js), and
// the page's input queue. Handles name windows and timers for the page.
#pragma once

#include <cstdint>

#include "platform/web/web_backend.h"

namespace web::bridge {

// Item kinds as the page draws them.
constexpr int32_t ItemButton = 1;
constexpr int32_t ItemText = 2;
constexpr int32_t ItemIcon = 3;
constexpr int32_t ItemOther = 4;

constexpr int32_t ItemDefault = 1;  // a button drawn with the default frame
constexpr int32_t ItemVisible = 2;

// Menu entry kinds.
constexpr int32_t MenuPopup = 1;
constexpr int32_t MenuItem = 2;
constexpr int32_t MenuSeparator = 3;

void CreateWindow(int32_t handle, int32_t owner, const char* caption, const char* font,
                  int32_t clientWidth, int32_t clientHeight, bool closeBox);
void SetClientSize(int32_t handle, int32_t width, int32_t height);
void MenuClear(int32_t handle);
void MenuEntry(int32_t handle, int32_t depth, int32_t kind, uint32_t commandId, const char* text);
void MenuDone(int32_t handle);
void SetIcon(int32_t handle, const uint8_t* rgba, int32_t width, int32_t height);
void AddItem(int32_t handle, int32_t index, int32_t kind, uint32_t itemId, const char* text,
             const WRect& rect, int32_t flags);
void SetItemIcon(int32_t handle, int32_t index, const uint8_t* rgba, int32_t width, int32_t height);
void SetDefaultItem(int32_t handle, uint32_t itemId);
void Show(int32_t handle);
void Enable(int32_t handle, bool enabled);
void Place(int32_t handle, int32_t x, int32_t y);
// The client area of the window on the page, in CSS pixels.
WRect ClientOnPage(int32_t handle);
// The page's viewport, the desktop's work area.
WRect WorkArea();
void DestroyWindow(int32_t handle);
void Present(int32_t handle, const uint8_t* rgba, int32_t width, int32_t height,
             const WRect& changed);

// Takes the next input message; answers false when there is none.
bool TakeInput(Input* input);
// Tells the page the names of the keys the program knows (KeyboardEvent.code, from the table of
// physical keys): the page takes those keys from the browser and queues them by name.
void SetKeyCodes();
// Sleeps until the page has queued input.
void WaitForInput();

void TimerStart(int32_t handle, uint32_t intervalMs);
void TimerStop(int32_t handle);
uint32_t CalendarSeconds();
// Whether the page asks that the next window cannot be made (a test of the failure page).
bool FailWindowCreation();
// The program has ended with this exit code.
void Ended(int32_t exitCode);

}  // namespace web::bridge
