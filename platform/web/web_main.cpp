// The browser program's entry point: the page starts it once the module is loaded; it hands over
// to the program's entry function and tells the page the exit code when the program has ended.
#include "platform/w_application.h"
#include "platform/web/web_bridge.h"

int main() {
    // A page has no command line; the program ignores its command line anyway.
    WEntryArguments arguments;
    web::bridge::SetKeyCodes();
    const int32_t exitCode = WProgramEntry(arguments);
    web::bridge::Ended(exitCode);
    return exitCode;
}
