# The web build: Debian's emscripten package, no Emscripten ports (they download).
# Its programs run under node for ctest; node 20's fetch makes the generated loader take the wrong
# road for reading the .wasm, so it is turned off.
set(CMAKE_CROSSCOMPILING_EMULATOR "node;--no-experimental-fetch"
    CACHE STRING "Runs the WebAssembly programs of this build under node")
include(/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)
