// The arrows point down only: shell -> view -> engine; shell and view -> the platform interface
// (the headers platform/w_*.h); the backends -> the shared platform code. engine/ includes the
// standard library and itself; view/ adds the resource ids and the platform interface; shell/
// adds the view. None of them, nor the platform interface, the shared platform code
// (platform/common/, the resource parsers, the software canvas, the backend contract) includes
// an OS or toolkit header. A backend (every other folder of platform/) includes what it likes
// of its system, but nothing of the program (shell/, view/, engine/) and no other backend. The
// one header of the engine that the platform layer shares is the vocabulary of key codes,
// engine/virtual_keys.h. The
// sources are scanned as they are when the test runs.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <string>
#include <string_view>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The C++20 standard library headers and the C standard headers.
constexpr std::array<std::string_view, 119> standardHeaders = {
    "algorithm",
    "any",
    "array",
    "atomic",
    "barrier",
    "bit",
    "bitset",
    "cassert",
    "cctype",
    "cerrno",
    "cfenv",
    "cfloat",
    "charconv",
    "chrono",
    "cinttypes",
    "climits",
    "clocale",
    "cmath",
    "codecvt",
    "compare",
    "complex",
    "concepts",
    "condition_variable",
    "coroutine",
    "csetjmp",
    "csignal",
    "cstdarg",
    "cstddef",
    "cstdint",
    "cstdio",
    "cstdlib",
    "cstring",
    "ctime",
    "cuchar",
    "cwchar",
    "cwctype",
    "deque",
    "exception",
    "execution",
    "expected",
    "filesystem",
    "format",
    "forward_list",
    "fstream",
    "functional",
    "future",
    "initializer_list",
    "iomanip",
    "ios",
    "iosfwd",
    "iostream",
    "istream",
    "iterator",
    "latch",
    "limits",
    "list",
    "locale",
    "map",
    "memory",
    "memory_resource",
    "mutex",
    "new",
    "numbers",
    "numeric",
    "optional",
    "ostream",
    "queue",
    "random",
    "ranges",
    "ratio",
    "regex",
    "scoped_allocator",
    "semaphore",
    "set",
    "shared_mutex",
    "source_location",
    "span",
    "sstream",
    "stack",
    "stdexcept",
    "stop_token",
    "streambuf",
    "string",
    "string_view",
    "syncstream",
    "system_error",
    "thread",
    "tuple",
    "type_traits",
    "typeindex",
    "typeinfo",
    "unordered_map",
    "unordered_set",
    "utility",
    "valarray",
    "variant",
    "vector",
    "version",
    "assert.h",
    "ctype.h",
    "errno.h",
    "float.h",
    "inttypes.h",
    "limits.h",
    "locale.h",
    "math.h",
    "setjmp.h",
    "signal.h",
    "stdarg.h",
    "stddef.h",
    "stdint.h",
    "stdio.h",
    "stdlib.h",
    "string.h",
    "time.h",
    "uchar.h",
    "wchar.h",
    "wctype.h",
};

// Matches bare names exactly, so "cstdint" passes while "sys/time.h", "unistd.h" or "windows.h"
// never do, whatever layer asks.
bool IsStandard(std::string_view header) {
    return std::find(standardHeaders.begin(), standardHeaders.end(), header) !=
           standardHeaders.end();
}

// Compares the first prefix.size() characters; substr clamps to the text's length, so a text
// shorter than the prefix never matches, and an empty prefix matches every text.
bool StartsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

// The layers, from the path of a source file relative to the repository root.
enum class Layer { Engine, View, Shell, Interface, Common, Backend, Other };

// The whole path must match: an interface header lies directly in platform/ and its name after w_
// has only lowercase letters and underscores, so "platform/w_timer.h" counts but
// "platform/gtk/w_timer.h" and "platform/w_2d.h" do not. The regex is built once, on the first
// call.
bool IsInterface(std::string_view header) {
    static const std::regex pattern(R"(^platform/w_[a-z_]+\.h$)");
    return std::regex_match(std::string(header), pattern);
}

// platform/common/, platform/resfile/, platform/soft/ and the contract platform/backend.h: the
// code every backend shares.
bool IsCommon(std::string_view path) {
    // Folders match by prefix and the backend contract by whole path, so "platform/backend_x.h" is
    // not shared code.
    return StartsWith(path, "platform/common/") || StartsWith(path, "platform/resfile/") ||
           StartsWith(path, "platform/soft/") || path == "platform/backend.h";
}

// The backend folder a path lies in ("platform/gtk/"), or "" when it lies in none.
std::string BackendFolder(std::string_view path) {
    // Shared code and interface headers lie in platform/ too but belong to no backend, so they
    // answer empty before any folder is cut out.
    if (!StartsWith(path, "platform/") || IsCommon(path) || IsInterface(path)) {
        return "";
    }
    // Looks for the next slash after the nine characters of "platform/": "platform/gtk/a.cpp"
    // gives "platform/gtk/"; a file lying directly in platform/ that is neither interface nor
    // contract has no such slash, answers empty and so falls to Layer::Other.
    const size_t slash = path.find('/', std::string_view("platform/").size());
    return slash == std::string_view::npos ? "" : std::string(path.substr(0, slash + 1));
}

// The program prefixes cannot overlap the platform tests, so the order only settles that interface
// and shared files are never taken for backend ones; anything else, such as res/ or tests/, is
// Other.
Layer LayerOf(std::string_view path) {
    if (StartsWith(path, "engine/")) {
        return Layer::Engine;
    }
    if (StartsWith(path, "view/")) {
        return Layer::View;
    }
    if (StartsWith(path, "shell/")) {
        return Layer::Shell;
    }
    if (IsInterface(path)) {
        return Layer::Interface;
    }
    if (IsCommon(path)) {
        return Layer::Common;
    }
    if (!BackendFolder(path).empty()) {
        return Layer::Backend;
    }
    return Layer::Other;
}

// Answers why an include in the file at path is not allowed, or nothing when it is.
std::optional<std::string> Violation(std::string_view path, std::string_view header, bool angled) {
    // Angled includes are judged before the layer table: a standard header passes anywhere, a
    // backend or an unlayered file may use any system header, and every other layer is refused the
    // rest, a project path written in angle brackets included.
    const Layer layer = LayerOf(path);
    if (angled) {
        if (IsStandard(header) || layer == Layer::Backend || layer == Layer::Other) {
            return std::nullopt;
        }
        return "<" + std::string(header) + "> is not a standard C++ header";
    }
    // Starts refused; each case below lists the quoted headers its layer may use, and the switch
    // covers every enumerator.
    bool allowed = false;
    switch (layer) {
        case Layer::Engine:
            // The engine sees only itself: even res/ and the platform interface are refused.
            allowed = StartsWith(header, "engine/");
            break;
        case Layer::View:
            // View adds the resource ids and the interface, but not shared platform code or a
            // backend, neither of which matches the interface pattern.
            allowed = StartsWith(header, "engine/") || StartsWith(header, "view/") ||
                      StartsWith(header, "res/") || IsInterface(header);
            break;
        case Layer::Shell:
            // Shell differs from view only in also reaching shell/.
            allowed = StartsWith(header, "engine/") || StartsWith(header, "view/") ||
                      StartsWith(header, "shell/") || StartsWith(header, "res/") ||
                      IsInterface(header);
            break;
        case Layer::Interface:
            // Interface headers include one another and nothing else, not even shared code.
            allowed = IsInterface(header);
            break;
        case Layer::Common:
            // Shared code may also include the contract platform/backend.h, since IsCommon covers
            // it, and the key-code vocabulary as its one engine header.
            allowed = IsInterface(header) || IsCommon(header) || header == "engine/virtual_keys.h";
            break;
        case Layer::Backend: {
            // own is never empty here, because LayerOf only answers Backend when BackendFolder
            // found a folder, so StartsWith(header, own) cannot admit every header.
            const std::string own = BackendFolder(path);
            // The first test admits anything outside platform/, which would let in the program's
            // folders too; the next line takes shell/, view/ and engine/ back out, except
            // engine/virtual_keys.h. Example: "platform/gtk/a.cpp" including
            // "platform/headless/headless_driver.h" is refused, being in platform/ yet neither
            // interface, shared, nor under "platform/gtk/".
            allowed = IsInterface(header) || IsCommon(header) || StartsWith(header, own) ||
                      StartsWith(header, "res/") || !StartsWith(header, "platform/");
            allowed = allowed && !StartsWith(header, "shell/") && !StartsWith(header, "view/") &&
                      (!StartsWith(header, "engine/") || header == "engine/virtual_keys.h");
            break;
        }
        case Layer::Other:
            // Files outside the layers, such as tests, are not constrained.
            allowed = true;
            break;
    }
    if (allowed) {
        return std::nullopt;
    }
    // Names the header and the including path; the caller adds the line number.
    return "\"" + std::string(header) + "\" lies outside what " + std::string(path) + " may use";
}

// One parsed include: the text between the delimiters and whether it opened with '<'.
struct Include {
    std::string header;
    bool angled;
};

std::optional<Include> ParseInclude(const std::string& line) {
    // Only whitespace may precede '#' or stand between '#' and include, so "  #  include
    // <gtk/gtk.h>" parses while prose that mentions #include does not. The name runs to the first
    // '>' or '"', and the closing delimiter need not match the opening one.
    static const std::regex pattern(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
    std::smatch match;
    if (!std::regex_search(line, match, pattern)) {
        return std::nullopt;
    }
    return Include{match[2].str(), match[1].str() == "<"};
}

// Exercises Violation on made-up paths, so the rules are tested apart from the tree's real
// contents; each case pairs a file, a literal include line and whether it must pass.
TEST(IncludeRules, TheCheckerRejectsWhatItShould) {
    const struct {
        const char* file;
        const char* line;
        bool allowed;
    } cases[] = {
        {"engine/a.cpp", "#include <cstdint>", true},
        {"engine/a.cpp", "#include \"engine/game.h\"", true},
        {"engine/a.cpp", "#include <windows.h>", false},
        {"engine/a.cpp", "  #  include <gtk/gtk.h>", false},
        {"engine/a.cpp", "#include <gdk/gdk.h>", false},
        {"engine/a.cpp", "#include <X11/Xlib.h>", false},
        {"engine/a.cpp", "#include <unistd.h>", false},
        {"engine/a.cpp", "#include <sys/time.h>", false},
        {"engine/a.cpp", "#include \"view/layout.h\"", false},
        {"engine/a.cpp", "#include \"platform/w_timer.h\"", false},
        {"engine/a.cpp", "#include \"res/resource_ids.h\"", false},
        {"view/a.cpp", "#include \"engine/game.h\"", true},
        {"view/a.cpp", "#include \"view/layout.h\"", true},
        {"view/a.cpp", "#include \"platform/w_graphics.h\"", true},
        {"view/a.cpp", "#include \"platform/gtk/gtk_canvas.h\"", false},
        {"view/a.cpp", "#include \"platform/win32/w32.h\"", false},
        {"view/a.cpp", "#include \"platform/soft/soft_surface.h\"", false},
        {"view/a.cpp", "#include \"platform/common/key_routing.h\"", false},
        {"view/a.cpp", "#include \"platform/backend.h\"", false},
        {"view/a.cpp", "#include \"shell/form1.h\"", false},
        {"view/a.cpp", "#include <windows.h>", false},
        {"view/a.cpp", "#include <cairo.h>", false},
        {"shell/a.cpp", "#include \"shell/about.h\"", true},
        {"shell/a.cpp", "#include \"view/scene_view.h\"", true},
        {"shell/a.cpp", "#include \"engine/game.h\"", true},
        {"shell/a.cpp", "#include \"platform/w_window.h\"", true},
        {"shell/a.cpp", "#include \"res/resource_ids.h\"", true},
        {"shell/a.cpp", "#include \"platform/backend.h\"", false},
        {"shell/a.cpp", "#include \"platform/headless/headless_driver.h\"", false},
        {"shell/a.cpp", "#include \"platform/common/modal_run.h\"", false},
        {"shell/a.cpp", "#include <gtk/gtk.h>", false},
        {"shell/a.cpp", "#include <windows.h>", false},
        {"platform/w_window.h", "#include \"platform/w_events.h\"", true},
        {"platform/w_window.h", "#include \"platform/common/key_routing.h\"", false},
        {"platform/w_window.h", "#include <windows.h>", false},
        {"platform/common/a.cpp", "#include \"platform/w_menu.h\"", true},
        {"platform/common/a.cpp", "#include \"platform/resfile/res_menu.h\"", true},
        {"platform/common/a.cpp", "#include \"platform/backend.h\"", true},
        {"platform/common/a.cpp", "#include <gtk/gtk.h>", false},
        {"platform/common/a.cpp", "#include <windows.h>", false},
        {"platform/common/a.cpp", "#include \"platform/gtk/gtk_backend.h\"", false},
        {"platform/common/a.cpp", "#include \"shell/form1.h\"", false},
        {"platform/soft/a.cpp", "#include <cairo.h>", false},
        {"platform/backend.h", "#include \"platform/common/modal_run.h\"", true},
        {"platform/gtk/a.cpp", "#include <gtk/gtk.h>", true},
        {"platform/gtk/a.cpp", "#include \"platform/gtk/gtk_keys.h\"", true},
        {"platform/gtk/a.cpp", "#include \"platform/backend.h\"", true},
        {"platform/gtk/a.cpp", "#include \"res/resource_ids.h\"", true},
        {"platform/gtk/a.cpp", "#include \"platform/headless/headless_driver.h\"", false},
        {"platform/gtk/a.cpp", "#include \"shell/form1.h\"", false},
        {"platform/gtk/a.cpp", "#include \"view/layout.h\"", false},
        {"platform/gtk/a.cpp", "#include \"engine/game.h\"", false},
        {"platform/gtk/a.cpp", "#include \"engine/virtual_keys.h\"", true},
        {"platform/common/a.cpp", "#include \"engine/virtual_keys.h\"", true},
        {"platform/common/a.cpp", "#include \"engine/game.h\"", false},
        {"platform/win32/a.cpp", "#include <windows.h>", true},
        {"platform/win32/a.cpp", "#include \"platform/win32/win32_internal.h\"", true},
        {"platform/web/a.cpp", "#include <emscripten.h>", true},
        {"platform/web/a.cpp", "#include \"view/layout.h\"", false},
    };
    for (const auto& c : cases) {
        const std::optional<Include> include = ParseInclude(c.line);
        // Every case line must parse; otherwise its expectation would never be checked.
        ASSERT_TRUE(include.has_value()) << c.line;
        // A case passes when "no violation" agrees with allowed.
        EXPECT_EQ(!Violation(c.file, include->header, include->angled).has_value(), c.allowed)
            << c.file << ": " << c.line;
    }
    // The other direction of ParseInclude: text that only mentions the directive is no include.
    EXPECT_FALSE(ParseInclude("// #include is mentioned in prose").has_value());
}

// Every source of the program and the platform layer follows them.
TEST(IncludeRules, TheSourcesFollowThem) {
    // VANTOREL_SOURCE_DIR comes from the build as the repository root; paths are taken relative to
    // it so the layer prefixes apply.
    const fs::path root(VANTOREL_SOURCE_DIR);
    // The index is the Layer value, so Engine to Backend must stay the first six enumerators in
    // this order, matching names below; Other is never counted.
    int files[6] = {};  // per layer up to Backend, to show the scan found each
    std::vector<std::string> problems;
    // A missing top folder is skipped here but leaves its layer's count at zero, which the check
    // after the scan reports.
    for (std::string_view top : {"engine", "view", "shell", "platform"}) {
        const fs::path dir = root / top;
        if (!fs::exists(dir)) {
            continue;
        }
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(dir)) {
            const std::string ext = entry.path().extension().string();
            // Only C and C++ sources and headers are read; build files and bitmaps are passed
            // over.
            if (!entry.is_regular_file() ||
                (ext != ".h" && ext != ".cpp" && ext != ".hpp" && ext != ".cc" && ext != ".inc")) {
                continue;
            }
            // generic_string gives forward slashes on every system, which the prefix tests and the
            // interface pattern rely on.
            const std::string path = fs::relative(entry.path(), root).generic_string();
            const Layer layer = LayerOf(path);
            // Other files are still scanned, but Violation allows all their includes.
            if (layer != Layer::Other) {
                ++files[static_cast<int>(layer)];
            }
            std::ifstream in(entry.path());
            std::string line;
            int number = 0;
            // Read one line at a time, so an include inside a block comment or a disabled #if
            // branch is checked too; number counts from 1.
            while (std::getline(in, line)) {
                ++number;
                const std::optional<Include> include = ParseInclude(line);
                if (!include) {
                    continue;
                }
                // Collected rather than asserted at once, so one run lists every offending
                // include.
                if (auto why = Violation(path, include->header, include->angled)) {
                    problems.push_back(path + ":" + std::to_string(number) + ": " + *why);
                }
            }
        }
    }
    const char* names[] = {"engine", "view", "shell", "interface", "common", "backend"};
    for (int i = 0; i < 6; ++i) {
        // Keeps the test from passing with nothing checked, as when the root is wrong or a layer's
        // folder renamed.
        EXPECT_GT(files[i], 0) << "no " << names[i] << " source found under " << root;
    }
    for (const std::string& problem : problems) {
        ADD_FAILURE() << problem;
    }
}

}  // namespace

namespace {

// shell/ holds the program's windows, its application object and its entry function, and
// nothing of the platform: adapters to a system belong in a backend folder of platform/.
TEST(Layout, TheShellHoldsOnlyTheWindowsTheApplicationAndTheEntry) {
    const fs::path shell = fs::path(VANTOREL_SOURCE_DIR) / "shell";
    const std::array<std::string_view, 8> expected = {
        "CMakeLists.txt",      "about.cpp", "about.h", "application_class.cpp",
        "application_class.h", "form1.cpp", "form1.h", "program_entry.cpp",
    };
    int found = 0;
    // Recursive, so a subfolder and each file in it are entries too, and each fails the membership
    // check.
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(shell)) {
        const std::string name = fs::relative(entry.path(), shell).generic_string();
        EXPECT_NE(std::find(expected.begin(), expected.end(), name), expected.end())
            << "shell/" << name << " is neither a window, the application object nor the entry";
        ++found;
    }
    // With every entry required to be in the list and names unique, a count of eight also means
    // none of the expected files is missing.
    EXPECT_EQ(found, static_cast<int>(expected.size()));
}

}  // namespace
