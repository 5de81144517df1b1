// The browser program's memory functions against plain byte loops: memcmp's sign (bytes compared
// unsigned) and where it finds the first difference, at every offset around its eight-byte
// steps; memset, memcpy and memmove (overlapping both ways) on every length around them.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace {

int Sign(int v) {
    return (v > 0) - (v < 0);
}

int ByteCompare(const uint8_t* a, const uint8_t* b, size_t n) {
    for (size_t i = 0; i < n; ++i) {
        if (a[i] != b[i]) {
            return a[i] < b[i] ? -1 : 1;
        }
    }
    return 0;
}

// Each goes through a pointer, so that the compiler cannot answer or inline the call itself.
int (*volatile compare)(const void*, const void*, size_t) = std::memcmp;
void* (*volatile fill)(void*, int, size_t) = std::memset;
void* (*volatile copy)(void*, const void*, size_t) = std::memcpy;
void* (*volatile move)(void*, const void*, size_t) = std::memmove;

TEST(WebMemory, MemcmpAgreesWithAByteLoopWhereverTheBytesDiffer) {
    struct Case {
        uint8_t mine;
        uint8_t theirs;
    };
    // Equal, smaller, larger, and a byte with its top bit set against one without (unsigned).
    const Case cases[] = {{7, 7}, {1, 2}, {2, 1}, {0x80, 0x01}, {0x01, 0x80}, {0xFF, 0x00}};
    for (size_t length = 0; length <= 33; ++length) {
        for (size_t at = 0; at < length; ++at) {
            for (const Case& c : cases) {
                std::vector<uint8_t> a(length + 1, 0x5A), b(length + 1, 0x5A);
                a[at] = c.mine;
                b[at] = c.theirs;
                // Later bytes that differ the other way round must not decide.
                if (at + 1 < length) {
                    a[at + 1] = 0x00;
                    b[at + 1] = 0xFF;
                }
                // Compare from an odd start too: the eight-byte steps need no alignment.
                for (size_t start = 0; start <= 1 && start <= at; ++start) {
                    const size_t n = length - start;
                    EXPECT_EQ(Sign(compare(a.data() + start, b.data() + start, n)),
                              ByteCompare(a.data() + start, b.data() + start, n))
                        << "length " << n << ", difference at " << at - start << ", " << int(c.mine)
                        << " against " << int(c.theirs);
                }
            }
        }
        // Bytes past the length are not compared.
        std::vector<uint8_t> a(length + 1, 3), b(length + 1, 3);
        b[length] = 4;
        EXPECT_EQ(compare(a.data(), b.data(), length), 0) << "length " << length;
    }
}

TEST(WebMemory, FillCopyAndMoveWriteExactlyTheirBytes) {
    for (size_t length = 0; length <= 40; ++length) {
        for (size_t offset = 0; offset <= 9; ++offset) {
            std::vector<uint8_t> buffer(64);
            for (size_t i = 0; i < buffer.size(); ++i)
                buffer[i] = uint8_t(i);
            std::vector<uint8_t> expected = buffer;

            std::vector<uint8_t> filled = buffer;
            fill(filled.data() + offset, 0xC3, length);
            for (size_t i = 0; i < length; ++i)
                expected[offset + i] = 0xC3;
            EXPECT_EQ(filled, expected) << "memset " << length << " at " << offset;

            std::vector<uint8_t> copied(64, 0);
            copy(copied.data() + offset, buffer.data() + 20, length);
            std::vector<uint8_t> copyExpected(64, 0);
            for (size_t i = 0; i < length; ++i)
                copyExpected[offset + i] = buffer[20 + i];
            EXPECT_EQ(copied, copyExpected) << "memcpy " << length << " to " << offset;

            // Overlapping: forwards (to after from) and backwards (to before from).
            for (const auto& [to, from] :
                 {std::pair{offset + 3, offset}, std::pair{offset, offset + 3}}) {
                std::vector<uint8_t> moved = buffer;
                move(moved.data() + to, moved.data() + from, length);
                std::vector<uint8_t> moveExpected = buffer;
                std::vector<uint8_t> source(buffer.begin() + long(from),
                                            buffer.begin() + long(from + length));
                for (size_t i = 0; i < length; ++i)
                    moveExpected[to + i] = source[i];
                EXPECT_EQ(moved, moveExpected)
                    << "memmove " << length << " from " << from << " to " << to;
            }
        }
    }
}

}  // namespace
