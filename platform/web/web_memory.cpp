// The C library's memset, memcpy, memmove and memcmp for the browser program. The first three
// are the WebAssembly bulk-memory instructions (memory.fill, memory.copy): this file alone is
// compiled with -mbulk-memory. The size-optimised C library that the module links writes or
// compares a byte per loop turn, which the browser's first, unoptimised compile of the module
// runs slowly: clearing a frame and its copy for the page took milliseconds of the program's
// start, and the software canvas compares every row it blits. One instruction each runs at the
// speed of the browser's own memset and memmove, and the module is smaller; memcmp compares
// eight bytes a turn until they differ. Every browser the page supports has bulk memory
// (Chrome 75, Firefox 79, Safari 15). tests/web_memory/ checks them against byte loops.
#include <cstddef>
#include <cstdint>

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

// The sign of the first byte that differs (as unsigned char), as the C library's. The loops are
// kept from becoming a call of memcmp itself.
__attribute__((no_builtin("memcmp", "bcmp"))) int memcmp(const void* a, const void* b,
                                                         size_t count) {
    const auto* p = static_cast<const unsigned char*>(a);
    const auto* q = static_cast<const unsigned char*>(b);
    for (; count >= 8; p += 8, q += 8, count -= 8) {
        uint64_t x;
        uint64_t y;
        __builtin_memcpy(&x, p, 8);
        __builtin_memcpy(&y, q, 8);
        if (x != y) {
            break;  // the byte that differs is among these eight
        }
    }
    for (; count > 0; ++p, ++q, --count) {
        if (*p != *q) {
            return *p - *q;
        }
    }
    return 0;
}

}  // extern "C"
