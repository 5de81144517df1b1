// The thread's message queue over GLib's default main context, the application's message loop,
// GTK's start, and the calendar clock.
#include <gtk/gtk.h>
#ifdef GDK_WINDOWING_X11
#include <gdk/gdkx.h>
#include <unistd.h>
#endif

#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "platform/gtk/gtk_backend.h"
#include "platform/w_application.h"

namespace {

constexpr const char* kApplicationId = "org.vantorel.Vantorel";

bool ready = false;
bool quitPosted = false;

// GLib dispatches everything the system delivers, posted close requests (idle sources)
// included; the quit message is a flag beside it, set from inside a dispatch, so the iteration
// that dispatched it returns and the loop sees it.
class MainContextQueue final : public WMessageQueue {
  public:
    bool DispatchPosted() override { return false; }
    bool QuitPosted() const override { return quitPosted; }
    void TakeQuit() override { quitPosted = false; }
    void ForgetWindow(const WWindow* window) override {
        WWindow::Impl* impl = window->impl();
        if (impl->closeIdle != 0) {
            g_source_remove(impl->closeIdle);
            impl->closeIdle = 0;
        }
    }
    bool Wait() override {
        if (!ready) {
            return false;  // no display: there are no messages to take
        }
        g_main_context_iteration(nullptr, TRUE);
        return true;
    }
};

#ifdef GDK_WINDOWING_X11
// The connection to the X server is lost: no message can be taken any more. The loop would end
// as if the quit message had come and the process with the exit code it has; but nothing can be
// done with the windows without their display (Xlib ends the process should this return), so
// the process ends here with that exit code.
int OnDisplayLost(Display* /*display*/) {
    const WExeApplication* application = WExeApplication::Current();
    _exit(application != nullptr ? application->ExitCode() : 0);
}
#endif

}  // namespace

namespace gtkbackend {

void Initialise(const char* programName) {
    // GTK sees no argument but the program's name: the command line is not the toolkit's either.
    char* name = const_cast<char*>(programName);
    char* arguments[] = {name, nullptr};
    char** argv = arguments;
    int argc = 1;
    // The application id names the program to the desktop: WM_CLASS on X11 (both its parts),
    // app_id on Wayland, matching the desktop entry and the icon.
    // GTK's start sets the class from the name (with a capital letter), so the class is set
    // after it.
    g_set_prgname(kApplicationId);
    ready = gtk_init_check(&argc, &argv) != FALSE;
    if (ready) {
        gdk_set_program_class(kApplicationId);
    } else {
        // The window cannot be made; the program ends with -1 and says why.
        const char* display = std::getenv("DISPLAY");
        if (display == nullptr || *display == '\0') {
            display = std::getenv("WAYLAND_DISPLAY");
        }
        if (display == nullptr || *display == '\0') {
            std::fputs(
                "vantorel: cannot open display (neither DISPLAY nor WAYLAND_DISPLAY is set)\n",
                stderr);
        } else {
            std::fprintf(stderr, "vantorel: cannot open display %s\n", display);
        }
    }
#ifdef GDK_WINDOWING_X11
    if (ready && GDK_IS_X11_DISPLAY(gdk_display_get_default())) {
        XSetIOErrorHandler(OnDisplayLost);
    }
#endif
}

bool Ready() {
    return ready;
}

WMessageQueue& Queue() {
    static MainContextQueue queue;
    return queue;
}

}  // namespace gtkbackend

bool WExeApplication::RunMessageLoop() {
    if (!ready) {
        return false;  // no display: there are no messages to take
    }
    return WRunApplicationLoop(gtkbackend::Queue());
}

void WExeApplication::Quit(int32_t /*code*/) {
    // The quit message ends the loop that takes it; a modal run in between ends first, with 0.
    quitPosted = true;
}

uint32_t WCalendarSeconds() {
    return static_cast<uint32_t>(std::time(nullptr));
}
