// The operating system's entry point of the Linux program. `--help` and `--version` answer on
// standard output before anything of the toolkit starts, so they work without a display; every
// other argument is ignored. Then GTK starts and the program's entry function runs, whose answer
// is the exit code.
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/gtk/gtk_backend.h"
#include "platform/w_application.h"

#ifndef VANTOREL_VERSION
#error "the build defines VANTOREL_VERSION"
#endif

namespace {

constexpr const char* kHelp =
    "Usage: vantorel [--help | --version]\n"
    "\n"
    "The Vantorel  -KESTRAVO edition-: a falling-block puzzle game on three balance scales.\n"
    "Start it without arguments to play; every argument but these two is ignored.\n"
    "\n"
    "Keys (held):\n"
    "  A or keypad 4         move left\n"
    "  D, S or keypad 6      move right\n"
    "  X, Z or keypad 2      drop faster\n"
    "\n"
    "Menus:\n"
    "  Game > Start > Easy   Ctrl+E   a new game at level 1\n"
    "  Game > Start > Hard   Ctrl+H   a new game at level 41 under a layer of stones\n"
    "  Game > Exit           Ctrl+X   end the program\n"
    "  Help > About...                the program's name and version\n"
    "\n"
    "Three or more equal pieces in touch vanish. Each scale tilts with the weight difference of\n"
    "its two columns; the game is over when a scale tilts too far or a new piece finds no room.\n"
    "\n"
    "Options:\n"
    "  --help                print this help and exit\n"
    "  --version             print the version and exit\n"
    "\n"
    "See the manual page vantorel(6) for the rules in full.\n";

constexpr const char* kVersion =
    "vantorel " VANTOREL_VERSION
    "\n"
    "Copyright (c) 2026 The Vantorel developers\n"
    "MIT licence: you may use, copy, change and share it; there is no warranty.\n";

// The first of `--help` and `--version` on the command line, or null.
const char* InformationAsked(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (argv[i] == nullptr) {
            continue;
        }
        if (std::strcmp(argv[i], "--help") == 0) {
            return kHelp;
        }
        if (std::strcmp(argv[i], "--version") == 0) {
            return kVersion;
        }
    }
    return nullptr;
}

}  // namespace

int main(int argc, char** argv) {
    if (const char* text = InformationAsked(argc, argv)) {
        const bool written = std::fputs(text, stdout) >= 0 && std::fflush(stdout) == 0;
        return written ? 0 : 1;
    }
    gtkbackend::Initialise(argc > 0 && argv[0] != nullptr ? argv[0] : "vantorel");
    // The command line as Windows hands it over, without the program's name; the program
    // ignores it.
    std::string commandLine;
    for (int i = 1; i < argc; ++i) {
        if (i > 1) {
            commandLine += ' ';
        }
        commandLine += argv[i];
    }
    WEntryArguments arguments;
    arguments.commandLine = commandLine.c_str();
    return WProgramEntry(arguments);
}
