// The backend contract: everything a backend of the platform layer supplies, and the shared
// policy it calls. The program (shell/, view/) never includes this header; it sees only the
// interface headers platform/w_*.h. A backend is one folder under platform/ and one static (or
// object) library; the build links exactly one of them into each program. docs/porting.md
// walks through adding one.
//
// 1. The members of the interface classes. Each class keeps its backend state behind an Impl
//    pointer (`struct WWindow::Impl` and so on), which the backend defines and the class makes
//    in its constructor and deletes in its destructor. The backend defines every member
//    function that the interface headers declare and do not define inline:
//
//    WWindow (w_window.h)      the constructor and destructor (deleting the object with its
//                              window still there takes the window down without raising an
//                              event into it; a dialog deleted during its own modal run calls
//                              WModalRun::ObjectGone), Exists, GetClientRect (0, 0, w, h),
//                              GetOuterRect (screen; frame, caption and menu bar included),
//                              SetOuterWidth/Height (top-left corner stays), Centre (the
//                              WCentreRect rule over the parent's client area or the work
//                              area; a minimised or maximised window stays), SetIcons, SetFont,
//                              SetMenuBar (the outer size stays, the client area gives way; the
//                              menu's accelerators become active), MenuBar, Show, Enable,
//                              Enabled, RequestClose (posted: CloseEvent later from a loop, and
//                              without a handler answering true the window is destroyed, a
//                              modal box ended with 0), Destroy (the windows it owns first, then
//                              DestroyEvent while it goes; a modal box's run ends).
//    Events a WWindow raises   CreateEvent, CloseEvent, DestroyEvent as above; KeyDownEvent and
//                              KeyUpEvent through WRouteKeyDown/WRouteKeyUp; PaintEvent when the
//                              system asks for the client area (the software canvas's frame is
//                              copied after it); FocusLostEvent on a top-level window the moment
//                              its keyboard goes elsewhere: a modal box of the program takes it
//                              (raise it on the window that had the keyboard before the box is
//                              made, if the system does not), a window of another program is
//                              activated, or the page holding the window loses the focus. No
//                              KeyUpEvent comes for a key let go while the focus is away.
//    WModelessDialog::Create   the window from a dialog template of the program's resources
//                              (FindProgramResource, ParseDialogTemplate), placed and sized in
//                              dialog units (WTemplateBaseUnits, WDialogUnitsToPixels) from the
//                              owner's client area, CreateEvent raised before it answers; shown
//                              when the template says visible.
//    WDialog                   RunModal (WModalRun, WRunModal), EndDialog (result stored, the
//                              run ended, the window destroyed once the loop looks), Result,
//                              Set/Get DefaultButton and CancelButton (handed to WRouteKeyDown).
//    WControl                  Attach (by item id), ItemId, Text (the template's text, UTF-8);
//                              WCommandButton::SetPushed; WPictureBox::SetIcon.
//    WTimer (w_timer.h)        a timer of the thread: its ticks arrive through every loop of the
//                              thread, the application's and a modal box's; Start restarts,
//                              count 0 means no limit; the destructor stops it.
//    WExeApplication           RunMessageLoop (WRunApplicationLoop over the backend's queue) and
//                              Quit (posts the quit message; the exit code stays).
//    WBitmap, WIcon, WFont,    either the backend's own (Win32 over GDI), or the software canvas
//    WDisplayCanvas            platform/soft/, which then asks the backend for the two hooks in
//                              section 3.
//
//    When a window goes      destroyed (after its DestroyEvent), taken down silently with its
//                              object, or a control whose object is deleted: WWindowGone
//                              (platform/common/window_gone.h) at that moment, which makes the
//                              modal runs forget the window (WModalRun::ForgetWindow), drops the
//                              close requests queued for it (WMessageQueue::ForgetWindow), clears
//                              a dialog's own default and cancel buttons, and for a control the
//                              slot of its dialog naming it and the dialog's buttons that are it.
//    Decided as Windows does   Destroy inside the window's own DestroyEvent does nothing more and
//                              answers false; Exists() is true while DestroyEvent runs, false
//                              after; Enabled() on a gone window is false; the takedown after a
//                              modal run raises DestroyEvent; when the system puts the keyboard
//                              on a window a modal box disabled, the keys go to the box.
//                              tests/platform/lifecycle_table.h checks these on every backend
//                              ctest can run.
//
// 2. The operating system's entry point (main, WinMain, a browser's start function): it starts
//    the toolkit if there is one and returns WProgramEntry(arguments) as the exit status.
//
// 3. The free functions below. A backend over the software canvas links vantorel_platform_soft;
//    one without resources of its own links vantorel_res_embedded, which supplies
//    FindProgramResource from the compiled resource script.
//
// The shared policy a backend calls, each mirroring what Windows does itself (the Win32 backend
// keeps the native behaviour):
//    platform/common/key_routing.h   accelerators, a dialog's Enter and Esc, the key event,
//                                    Alt+F4 (TranslateAccelerator, IsDialogMessage,
//                                    DefWindowProc)
//    platform/common/dialog_units.h  MulDiv and dialog units to pixels (MapDialogRect)
//    platform/common/message_pump.h  one step of a loop, the application's loop, a modal loop
//                                    (GetMessage, DialogBox's loop)
//    platform/common/modal_run.h     the modal run: disable, run, enable again (DialogBox)
//    platform/common/window_gone.h   every duty when a window goes (what DestroyWindow forgets)
//    platform/common/physical_keys.h the virtual-key code of a physical key, named as
//                                    KeyboardEvent.code names it or by its Linux input number
//                                    (the keyboard driver's table)
//    platform/common/template_window.h
//                                    the template-dialog kit, for a backend that keeps its
//                                    windows itself and makes a dialog's items from the template
//                                    (the dialog manager): the record WTemplateWindow, the shared
//                                    members in platform/common/kit/, the hooks it asks for
//    platform/w_geometry.h           WCentreRect, WPlanBlit
#pragma once

#include <cstdint>

#include "platform/common/dialog_units.h"
#include "platform/common/key_routing.h"
#include "platform/common/message_pump.h"
#include "platform/common/modal_run.h"
#include "platform/common/window_gone.h"
#include "platform/resfile/res_directory.h"
#include "platform/w_application.h"
#include "platform/w_geometry.h"
#include "platform/w_window.h"

struct SoftSurface;

// --- Supplied by every backend ------------------------------------------------------------------

// Finds a resource of the program by numeric type (RtDialog, RtMenu, ...) and id; answers false
// when there is none. The bytes stay valid for the life of the process. The Win32 backend
// answers from the executable's own resources; the others link vantorel_res_embedded.
bool FindProgramResource(uint16_t type, uint16_t id, ResBytes* out);

// The current calendar time in whole seconds (also declared, for the program, in
// w_application.h). The engine reads no clock: the shell seeds the game with this.
uint32_t WCalendarSeconds();

// --- Supplied by a backend over the software canvas (platform/soft/) ----------------------------

// The frame of the window's client area: 24-bit RGB, the client area's size, kept by the
// backend for as long as the window exists. Null without a window (the blit then fails).
SoftSurface* SoftWindowSurface(WWindow& window);

// The canvas changed the pixels in area (client pixels, already clipped to the frame). The
// backend shows them: queues a redraw of that part of the screen, or, headless, counts them.
// Called after a blit that gave at least one pixel a new value, with the bounding box of the
// pixels it changed (no wider); a blit that only wrote the values already there (the falling
// piece drawn again where it stands) calls nothing. Also from inside a paint event.
void SoftWindowChanged(WWindow& window, const WRect& area);
