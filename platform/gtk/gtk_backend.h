// The GTK 3 backend's own state behind the platform classes, shared by its source files.
// Nothing outside platform/gtk/ includes this header.
#pragma once

#include <gtk/gtk.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/common/window_gone.h"
#include "platform/resfile/res_dialog.h"
#include "platform/soft/soft_surface.h"
#include "platform/w_window.h"

class WControl;
class WMenu;

namespace gtkbackend {

// Whether GTK could be initialised (a display is there). Without it no window can be made.
bool Ready();
// Initialises GTK without handing it the command line (the program ignores its command line).
void Initialise(const char* programName);
// The thread's messages as every loop takes them: GLib's default main context, with the quit
// message beside it.
WMessageQueue& Queue();

// The dialog face colour that fills a window's frame before anything is drawn on it.
constexpr uint8_t FaceRed = 212;
constexpr uint8_t FaceGreen = 208;
constexpr uint8_t FaceBlue = 200;

// One item of a window made from a dialog template, with the widget that shows it.
struct Item {
    ResDialogItem source;
    GtkWidget* widget = nullptr;    // the button, label or picture
    WRect rect;                     // client pixels
    WControl* control = nullptr;    // the control object attached to it, if any
    std::vector<uint8_t> iconRgba;  // a picture box's icon, RGBA
    int32_t iconWidth = 0;
    int32_t iconHeight = 0;
};

}  // namespace gtkbackend

// Every WWindow holds one Impl from construction to destruction. A top-level window (a form or a
// dialog) uses the first group of members, a control the second.
struct WWindow::Impl {
    WWindow* owner = nullptr;

    // --- top-level windows ---
    bool exists = false;
    bool destroying = false;  // DestroyEvent is being raised
    bool enabled = true;
    WModalRun* run = nullptr;  // a WDialog in its modal run
    int32_t result = 0;
    WWindow* parent = nullptr;

    GtkWidget* window = nullptr;   // the GtkWindow
    GtkWidget* column = nullptr;   // vertical box: menu bar, then the client area
    GtkWidget* menuBar = nullptr;  // the GtkMenuBar of the attached WMenu, or null
    GtkWidget* overlay = nullptr;  // the client area: the frame with the controls over it
    GtkWidget* canvas = nullptr;   // GtkDrawingArea showing the frame
    GtkWidget* fixed = nullptr;    // GtkFixed holding the template's items
    WMenu* menu = nullptr;
    GtkCssProvider* fontCss = nullptr;

    ResDialogTemplate dialogTemplate;
    std::vector<gtkbackend::Item> items;
    WDialogButtons buttons;  // the default and cancel buttons

    // Geometry, in logical pixels: the outer rectangle is the client area plus the menu bar.
    int32_t x = 0;
    int32_t y = 0;
    int32_t clientWidth = 0;
    int32_t clientHeight = 0;
    int32_t menuHeight = 0;

    // The frame the software canvas draws into, and its copy for cairo.
    SoftSurface surface;
    std::vector<uint8_t> rgb;
    cairo_surface_t* screenCopy = nullptr;
    bool needsPaint = true;  // the frame must be drawn anew before it is shown
    bool inPaint = false;

    // Keys held down now, by hardware key code, to tell auto-repeat from a first press.
    uint8_t keysDown[32]{};
    guint closeIdle = 0;  // a posted close request
    gulong filterInstalled = 0;

    // --- controls ---
    WWindow* dialog = nullptr;  // the window the control is attached to
    int itemIndex = -1;
};

// What the backend's files share. Each function lives in the file of its concern.
namespace gtkbackend {

using Impl = WWindow::Impl;

// gtk_window.cpp: the top-level windows that exist now, oldest first, and their geometry.
extern std::vector<Impl*> topLevels;
bool IsTopLevel(const Impl* impl);
// The client area in screen coordinates.
WRect ClientOnScreen(const Impl* impl);
void MoveTo(Impl* impl, int32_t x, int32_t y);
// Takes the window's widgets down. No event is raised here.
void TearDown(Impl* impl);

// gtk_fonts.cpp: texts and fonts.
// A Windows text with & marks as a GTK mnemonic label: "&Game" -> "_Game".
std::string MnemonicText(const char* text);
// The CSS of a font description "points.face[.CharSet=n]".
std::string FontCss(const char* description);
// Gives the window's items the font.
void ApplyFont(Impl* impl, const char* description);
// The font description of a template's font ("" without one).
std::string TemplateFontDescription(const ResDialogTemplate& t);

// gtk_frame.cpp: the frame of the client area and the paint event.
int32_t MenuHeight(const Impl* impl);
// The frame must be drawn anew (the paint event) before it is shown again.
void InvalidateFrame(Impl* impl);
// Gives the client area, and with it the frame, a new size.
void SetClientSize(Impl* impl, int32_t width, int32_t height);
gboolean OnCanvasDraw(GtkWidget* widget, cairo_t* cr, gpointer data);
gboolean OnMap(GtkWidget* widget, GdkEvent* event, gpointer data);
void OnScaleChanged(GObject* object, GParamSpec* spec, gpointer data);
#ifdef GDK_WINDOWING_X11
GdkFilterReturn OnXEvent(GdkXEvent* xevent, GdkEvent* event, gpointer data);
#endif

// gtk_input.cpp: keys, the close box and posted close requests.
gboolean OnPostedClose(gpointer data);
gboolean OnDeleteEvent(GtkWidget* widget, GdkEvent* event, gpointer data);
gboolean OnKeyPress(GtkWidget* widget, GdkEventKey* event, gpointer data);
gboolean OnKeyRelease(GtkWidget* widget, GdkEventKey* event, gpointer data);
gboolean OnFocusOut(GtkWidget* widget, GdkEventFocus* event, gpointer data);

// gtk_controls.cpp: the items of a template.
bool IsIconItem(const ResDialogItem& item);
GtkWidget* MakeItemWidget(Item& item);
void SetItemIcon(Item& item, const WIcon& icon);
// The item a control is attached to, or null.
Item* ControlItem(const WWindow* control);

}  // namespace gtkbackend
