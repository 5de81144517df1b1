// The operating system's entry point of the Windows program.
#include "platform/w_application.h"
#include "platform/win32/win32_internal.h"

// Packs the arguments Windows passes into one structure for WProgramEntry, whose answer becomes
// the process's exit code.
int WINAPI WinMain(HINSTANCE instance, HINSTANCE previousInstance, LPSTR commandLine,
                   int showState) {
    WEntryArguments arguments;
    arguments.instance = instance;
    arguments.previousInstance = previousInstance;
    // A null command line becomes an empty string, so WProgramEntry never receives null.
    arguments.commandLine = commandLine != nullptr ? commandLine : "";
    arguments.showState = showState;
    return WProgramEntry(arguments);
}
