// The C library's memset, memcpy and memmove for the browser program, as the WebAssembly
// bulk-memory instructions (memory.fill, memory.copy): this file alone is compiled with
// -mbulk-memory. The size-optimised C library that the module links writes a byte per loop
// turn, which the browser's first, unoptimised compile of the module runs slowly: clearing a
// frame and its copy for the page took milliseconds of the program's start. One instruction
// each runs at the speed of the browser's own memset and memmove, and the module is smaller.
// Every browser the page supports has bulk memory (Chrome 75, Firefox 79, Safari 15).
#include <cstddef>

extern "C" {

void* memset(void* to, int value, size_t count) {
    __builtin_memset(to, value, count);
    return to;
}

void* memcpy(void* __restrict to, const void* __restrict from, size_t count) {
    __builtin_memcpy(to, from, count);
    return to;
}

void* memmove(void* to, const void* from, size_t count) {
    __builtin_memmove(to, from, count);
    return to;
}

}  // extern "C"
