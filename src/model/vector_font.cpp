// The global stroke font and its loading by style name. Reading a font file is the native-file
// reader's job; it installs itself with SetFontFileLoader.
#include "model/vector_font.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <utility>

#include <wx/intl.h>
#include <wx/log.h>

namespace {

FontFileLoader& Loader() {
    static FontFileLoader loader;
    return loader;
}

FontMessageSink& Sink() {
    static FontMessageSink sink = [](const wxString& message, const wxString&) { wxLogError("%s", message); };
    return sink;
}

// Styles whose load failed: asking again answers 0 at once, without reading or telling again.
std::set<wxString>& FailedStyles() {
    static std::set<wxString> failed;
    return failed;
}

// The fonts texts share, by style.
std::map<wxString, std::shared_ptr<const LoadedFont>>& KeptFonts() {
    static std::map<wxString, std::shared_ptr<const LoadedFont>> kept;
    return kept;
}

}  // namespace

bool IsBareFontName(const wxString& style) {
    if (style.empty() || style == "." || style.Contains("..")) return false;
    for (wxUniChar c : style)
        if (c == '/' || c == '\\' || c == wxUniChar(0)) return false;
    return true;
}

bool VectorFont::HasFailed(const wxString& style) const { return FailedStyles().count(style) > 0; }

int VectorFont::Load(const wxString& style) {
    if (IsBareFontName(style) && style == name) return 1;
    if (FailedStyles().count(style)) return 0;
    // A style that is no bare name would lead the file path out of the data directory; it fails
    // as a file that cannot be opened, and no file is touched.
    if (!IsBareFontName(style) || !Loader()) {
        ShowFontMessage(wxGetTranslation("Open failed"), wxGetTranslation("Fatal error"));
        FailedStyles().insert(style);
        return 0;
    }
    // Read into a scratch table so that a failure leaves the font in memory as it was.
    GlyphTable scratch;
    for (size_t i = 0; i < glyphs.size(); ++i) scratch[i].advance = glyphs[i].advance;
    if (!Loader()(style, scratch)) {
        FailedStyles().insert(style);
        return 0;
    }
    glyphs.swap(scratch);
    name = style;
    return 1;
}

void VectorFont::Install(const wxString& style, const GlyphTable& table) {
    glyphs = table;
    name = style;
    FailedStyles().erase(style);
    KeptFonts().clear();
}

VectorFont& GlobalFont() {
    static VectorFont font;
    return font;
}

std::shared_ptr<const LoadedFont> StyleFont(const wxString& style) {
    auto& kept = KeptFonts();
    if (const auto it = kept.find(style); it != kept.end()) return it->second;
    VectorFont& font = GlobalFont();
    const bool knownFailure = font.HasFailed(style);
    if (!font.Load(style)) {
        if (!knownFailure) ShowFontMessage(wxGetTranslation("Font not Found"), wxGetTranslation("Fatal error"));
        return nullptr;
    }
    auto made = std::make_shared<LoadedFont>();
    made->glyphs = font.glyphs;
    for (size_t c = 0; c < made->glyphs.size(); ++c)
        for (const double v : made->glyphs[c].points) made->reach[c] = std::max(made->reach[c], std::fabs(v));
    kept.emplace(style, made);
    return made;
}

FontFileLoader SetFontFileLoader(FontFileLoader loader) {
    FailedStyles().clear();
    KeptFonts().clear();
    return std::exchange(Loader(), std::move(loader));
}

FontMessageSink SetFontMessageSink(FontMessageSink sink) { return std::exchange(Sink(), std::move(sink)); }

void ShowFontMessage(const wxString& message, const wxString& caption) {
    if (Sink()) Sink()(message, caption);
}
