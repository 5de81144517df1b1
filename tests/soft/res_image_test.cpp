// The .res image parser on small hand-made images, well-formed and malformed.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/resfile/res_directory.h"

namespace {

// A type or name field: a number, or a string when text is not empty.
struct Field {
    // The id is used only when text is empty.
    uint16_t id = 0;
    std::u16string text;
};

struct Entry {
    Field type;
    Field name;
    std::vector<uint8_t> data;
};

// Writes little-endian, low byte first.
void Put32(std::vector<uint8_t>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) {
        out.push_back(static_cast<uint8_t>(v >> (8 * i)));
    }
}
void Put16(std::vector<uint8_t>& out, uint16_t v) {
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}
// The numeric form is 0xFFFF followed by the id, 4 bytes in all. The string form is the UTF-16
// units followed by a zero unit, so u"PNG" takes 8 bytes.
void PutField(std::vector<uint8_t>& out, const Field& f) {
    if (f.text.empty()) {
        Put16(out, 0xFFFF);
        Put16(out, f.id);
    } else {
        for (char16_t c : f.text) {
            Put16(out, static_cast<uint16_t>(c));
        }
        Put16(out, 0);
    }
}
void Pad(std::vector<uint8_t>& out) {
    while (out.size() % 4 != 0) {
        out.push_back(0);
    }
}

// Writes one entry: DataSize, HeaderSize, the type and name padded to 4, sixteen fixed bytes, then
// the data padded to 4. HeaderSize counts the two size fields, the names and the fixed bytes, so
// two numeric fields give 8 + 8 + 16 = 32.
void PutEntry(std::vector<uint8_t>& out, const Entry& e) {
    std::vector<uint8_t> names;
    PutField(names, e.type);
    PutField(names, e.name);
    while (names.size() % 4 != 0) {
        names.push_back(0);
    }
    Put32(out, static_cast<uint32_t>(e.data.size()));
    Put32(out, static_cast<uint32_t>(8 + names.size() + 16));
    out.insert(out.end(), names.begin(), names.end());
    Put32(out, 0);       // DataVersion
    Put16(out, 0x1030);  // MemoryFlags
    Put16(out, 0x0409);  // LanguageId
    Put32(out, 0);       // Version
    Put32(out, 0);       // Characteristics
    out.insert(out.end(), e.data.begin(), e.data.end());
    // With this padding the next entry starts on a 4-byte boundary; three data bytes get one zero
    // byte.
    Pad(out);
}

// The marker is an empty entry with type 0, name 0 and no data, 32 bytes long. Passing false omits
// it, which the parser must reject.
std::vector<uint8_t> MakeRes(const std::vector<Entry>& entries, bool marker = true) {
    std::vector<uint8_t> out;
    if (marker) {
        PutEntry(out, Entry{});
    }
    for (const Entry& e : entries) {
        PutEntry(out, e);
    }
    return out;
}

// Copies a found span into a vector so it can be compared.
std::vector<uint8_t> Bytes(const ResBytes& b) {
    return {b.data, b.data + b.size};
}

TEST(ResImage, FindsNumericEntriesAndSkipsNamedOnes) {
    const std::vector<uint8_t> image = MakeRes({
        {{RtBitmap, {}}, {100, {}}, {1, 2, 3}},      // data padded by one byte
        {{RtDialog, {}}, {0, u"ID_FORM1"}, {9, 9}},  // named: not kept
        {{0, u"PNG"}, {5, {}}, {7}},                 // named type: not kept
        {{RtBitmap, {}}, {101, {}}, {}},             // empty data
        {{RtGroupIcon, {}}, {100, {}}, {4, 5, 6, 7, 8}},
    });
    ASSERT_EQ(image.size() % 4, 0u);
    ResImage res;
    ASSERT_TRUE(res.Parse(image.data(), image.size()));
    // Only the two numeric bitmaps and the group icon are counted; both named entries are skipped.
    EXPECT_EQ(res.Count(), 3);
    ResBytes b;
    ASSERT_TRUE(res.Find(RtBitmap, 100, &b));
    EXPECT_EQ(Bytes(b), (std::vector<uint8_t>{1, 2, 3}));
    ASSERT_TRUE(res.Find(RtBitmap, 101, &b));
    EXPECT_EQ(b.size, 0u);
    ASSERT_TRUE(res.Find(RtGroupIcon, 100, &b));
    EXPECT_EQ(Bytes(b), (std::vector<uint8_t>{4, 5, 6, 7, 8}));
    EXPECT_FALSE(res.Find(RtBitmap, 102, &b));
    EXPECT_FALSE(res.Find(RtIcon, 100, &b));
    EXPECT_FALSE(res.Find(RtDialog, 0, &b));

    // The last entry may end the image without its padding.
    std::vector<uint8_t> unpadded = MakeRes({{{RtBitmap, {}}, {7, {}}, {1, 2, 3}}});
    // This removes the single pad byte that follows the three data bytes.
    unpadded.pop_back();
    ASSERT_TRUE(res.Parse(unpadded.data(), unpadded.size()));
    ASSERT_TRUE(res.Find(RtBitmap, 7, &b));
    EXPECT_EQ(Bytes(b), (std::vector<uint8_t>{1, 2, 3}));

    // Only the marker: a valid image without resources.
    const std::vector<uint8_t> markerOnly = MakeRes({});
    ASSERT_TRUE(res.Parse(markerOnly.data(), markerOnly.size()));
    EXPECT_EQ(res.Count(), 0);
}

TEST(ResImage, MalformedImagesAreRejectedAndLeaveNothing) {
    const std::vector<uint8_t> good = MakeRes({{{RtBitmap, {}}, {100, {}}, {1, 2, 3, 4}}});
    // The marker entry is 32 bytes, so the real entry's DataSize sits at offset 32 and its
    // HeaderSize at offset 36.
    const size_t second = 32;  // the entry after the marker
    // Returns a copy of good with the 4 bytes at offset at replaced by v.
    auto patched32 = [&](size_t at, uint32_t v) {
        std::vector<uint8_t> b(good.begin(), good.begin() + at);
        Put32(b, v);
        b.insert(b.end(), good.begin() + at + 4, good.end());
        return b;
    };
    // Data size 0 and header size 32 leave 24 bytes for the names. Twelve units of 'A' fill them,
    // with no zero unit and no 0xFFFF to end the type.
    std::vector<uint8_t> unterminated;
    {
        // A named type whose string runs to the end of the header.
        PutEntry(unterminated, Entry{});
        Put32(unterminated, 0);
        Put32(unterminated, 32);
        for (int i = 0; i < 12; ++i) {
            Put16(unterminated, 'A');
        }
    }
    std::vector<uint8_t> tooMany;
    {
        std::vector<Entry> entries;
        // MaxEntries + 1 numeric entries follow the marker.
        for (uint16_t i = 0; i <= ResImage::MaxEntries; ++i) {
            entries.push_back({{RtBitmap, {}}, {i, {}}, {}});
        }
        tooMany = MakeRes(entries);
    }
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
    };
    const std::vector<Case> cases = {
        {"empty", {}},
        {"noMarker", MakeRes({{{RtBitmap, {}}, {100, {}}, {1, 2, 3, 4}}}, false)},
        {"markerWithData", MakeRes({{{0, {}}, {0, {}}, {1}}}, false)},
        {"cutInHeader", std::vector<uint8_t>(good.begin(), good.begin() + second + 20)},
        {"cutInData", std::vector<uint8_t>(good.begin(), good.end() - 1)},
        {"headerSizeSmall", patched32(second + 4, 31)},
        {"headerSizeBeyond", patched32(second + 4, 0x1000)},
        {"headerSizeHuge", patched32(second + 4, 0xFFFFFFFF)},
        {"dataSizeBeyond", patched32(second, 5)},
        {"dataSizeHuge", patched32(second, 0xFFFFFFF0)},
        {"unterminatedName", unterminated},
        {"trailingBytes",
         [&] {
             // Four zero bytes after the last padded entry are shorter than any entry header.
             std::vector<uint8_t> b = good;
             b.insert(b.end(), {0, 0, 0, 0});
             return b;
         }()},
        {"tooManyEntries", tooMany},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResImage res;
        // Each bad image is parsed into an object that has just parsed good, so the checks below
        // show that a failed Parse drops what was found before.
        ASSERT_TRUE(res.Parse(good.data(), good.size()));
        EXPECT_FALSE(res.Parse(c.bytes.data(), c.bytes.size()));
        EXPECT_EQ(res.Count(), 0);
        ResBytes b;
        EXPECT_FALSE(res.Find(RtBitmap, 100, &b));
    }
    ResImage res;
    // A null pointer with a nonzero size is rejected.
    EXPECT_FALSE(res.Parse(nullptr, 64));
}

// Every cut of a valid image either parses to a subset or is rejected: what a cut finds lies
// inside the cut and holds the same bytes as in the whole image (the sanitizer build also
// checks every read).
TEST(ResImage, EveryTruncationIsSafe) {
    // Only the two numeric entries can be found; the named dialog is skipped, but its bytes still
    // lie between them.
    const std::vector<uint8_t> good = MakeRes({
        {{RtBitmap, {}}, {100, {}}, {1, 2, 3}},
        {{RtDialog, {}}, {0, u"NAME"}, {9, 9, 9, 9, 9}},
        {{RtIcon, {}}, {1, {}}, std::vector<uint8_t>(40, 7)},
    });
    const struct {
        uint16_t type;
        uint16_t id;
    } wanted[] = {{RtBitmap, 100}, {RtIcon, 1}};
    {
        ResImage whole;
        ASSERT_TRUE(whole.Parse(good.data(), good.size()));
        ResBytes b;
        for (const auto& w : wanted) {
            EXPECT_TRUE(whole.Find(w.type, w.id, &b)) << w.type << "/" << w.id;
        }
    }
    int rejected = 0;
    // Tries every proper prefix, from the empty one to one byte short.
    for (size_t n = 0; n < good.size(); ++n) {
        std::vector<uint8_t> cut(good.begin(),
                                 good.begin() + n);  // exact size: ASan sees overreads
        ResImage res;
        // A cut may still parse. A cut that ends just after the 32-byte marker does, and so may
        // one that drops only a final pad byte.
        if (!res.Parse(cut.data(), cut.size())) {
            ++rejected;
            continue;
        }
        const uint8_t* const begin = cut.data();
        ResBytes b;
        for (const auto& w : wanted) {
            // A span that is found must lie inside the cut and hold the same bytes as good at the
            // same offset.
            if (res.Find(w.type, w.id, &b)) {
                ASSERT_GE(b.data, begin) << "cut to " << n;
                ASSERT_LE(b.data + b.size, begin + cut.size()) << "cut to " << n;
                const size_t at = static_cast<size_t>(b.data - begin);
                EXPECT_TRUE(std::equal(b.data, b.data + b.size, good.begin() + at))
                    << "cut to " << n;
            }
        }
    }
    EXPECT_GT(rejected, 0);  // the header alone is cut short
}

}  // namespace
