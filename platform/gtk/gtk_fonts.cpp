// Texts and fonts of the GTK backend: Windows texts with & marks as GTK mnemonics, and the
// CSS of a font description, with the Japanese Windows faces the templates name replaced by
// the families that stand in for them on Linux. Dialog units themselves are the shared
// reckoning (platform/common/dialog_units.h).
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/gtk/gtk_backend.h"

namespace gtkbackend {

// A Windows text with & marks as a GTK mnemonic label: "&Game" -> "_Game", "&&" -> "&",
// "_" -> "__". A tab and what follows it (a shortcut hint) is left out.
std::string MnemonicText(const char* text) {
    std::string out;
    for (const char* p = text; *p != '\0' && *p != '\t'; ++p) {
        if (*p == '&') {
            if (p[1] == '&') {
                out += '&';
                ++p;
            } else if (p[1] != '\0') {
                out += '_';
            }
        } else if (*p == '_') {
            out += "__";
        } else {
            out += *p;
        }
    }
    return out;
}

// The CSS of a font description "points.face[.CharSet=n]". The faces of the Japanese Windows
// fonts are not found on Linux: "ＭＳ ゴシック" (fixed width) becomes the monospace family and
// "ＭＳ Ｐゴシック" (proportional) the sans-serif family, each at 5/6 of the face's pixel height,
// which gives the substitute's characters about the width of the named face's half-width
// characters, the width the dialog units are reckoned in. Other faces are asked for by name.
std::string FontCss(const char* description) {
    int points = 9;
    std::string face;
    if (description != nullptr && *description != '\0') {
        const char* dot = std::strchr(description, '.');
        points = std::atoi(description);
        if (dot != nullptr) {
            const char* end = std::strchr(dot + 1, '.');
            face.assign(dot + 1,
                        end != nullptr ? static_cast<size_t>(end - dot - 1) : std::strlen(dot + 1));
        }
    }
    if (points <= 0 || points > 72) {
        points = 9;
    }
    const int pixels = WMulDiv(points, 96, 72);
    std::string family;
    int size = pixels;
    if (face.find("\xE3\x82\xB4\xE3\x82\xB7\xE3\x83\x83\xE3\x82\xAF") != std::string::npos) {
        // "ゴシック" (Gothic); "Ｐ" (fullwidth P) marks the proportional face.
        const bool proportional = face.find("\xEF\xBC\xB0") != std::string::npos;
        family = proportional ? "sans-serif" : "monospace";
        size = std::max(1, WMulDiv(pixels, 5, 6));
    } else {
        std::string quoted;
        for (char c : face) {
            if (c != '"' && c != '\\' && c != '\n' && c != ';' && c != '}') {
                quoted += c;
            }
        }
        family = quoted.empty() ? std::string("sans-serif") : "\"" + quoted + "\", sans-serif";
    }
    return "* { font-family: " + family + "; font-size: " + std::to_string(size) + "px; }";
}

void ApplyFont(Impl* impl, const char* description) {
    if (impl->fixed == nullptr) {
        return;
    }
    if (impl->fontCss == nullptr) {
        impl->fontCss = gtk_css_provider_new();
        gtk_style_context_add_provider(gtk_widget_get_style_context(impl->fixed),
                                       GTK_STYLE_PROVIDER(impl->fontCss),
                                       GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
    }
    const std::string css = FontCss(description);
    gtk_css_provider_load_from_data(impl->fontCss, css.c_str(), -1, nullptr);
}

std::string TemplateFontDescription(const ResDialogTemplate& t) {
    if (!t.hasFont) {
        return "";
    }
    return std::to_string(t.pointSize) + "." + t.fontFace;
}

}  // namespace gtkbackend
