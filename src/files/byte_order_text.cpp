// Byte-order marks, read the same way by every text format.
#include "files/byte_order_text.h"

#include <initializer_list>

#include <wx/strconv.h>
#include <wx/string.h>

namespace {

// The UTF-32 decoders pass values that are no characters (surrogates, past U+10FFFF), which the
// UTF-8 encoder then refuses with an assertion.
bool AllCharacters(const wxString& s) {
    for (const wxUniChar c : s) {
        const wxUniChar::value_type v = c.GetValue();
        // For example, 0xD800 and 0x110000 both fail.
        if (v > 0x10FFFF || (v >= 0xD800 && v <= 0xDFFF)) return false;
    }
    return true;
}

}  // namespace

ByteOrderText DecodeByteOrderMark(const std::vector<uint8_t>& bytes, std::string& converted, std::string_view& text) {
    const char* data = reinterpret_cast<const char*>(bytes.data());
    auto starts = [&](std::initializer_list<uint8_t> mark) {
        if (bytes.size() < mark.size()) return false;
        size_t i = 0;
        for (uint8_t b : mark)
            if (bytes[i++] != b) return false;
        return true;
    };
    wxMBConvUTF32LE utf32le;
    wxMBConvUTF32BE utf32be;
    wxMBConvUTF16LE utf16le;
    wxMBConvUTF16BE utf16be;
    const wxMBConv* conv = nullptr;
    size_t skip = 0;
    // The UTF-32 LE mark is tested first because its bytes FF FE 00 00 also begin with the UTF-16
    // LE mark.
    if (starts({0xff, 0xfe, 0, 0})) conv = &utf32le, skip = 4;
    else if (starts({0, 0, 0xfe, 0xff})) conv = &utf32be, skip = 4;
    else if (starts({0xff, 0xfe})) conv = &utf16le, skip = 2;
    else if (starts({0xfe, 0xff})) conv = &utf16be, skip = 2;
    if (!conv) {
        skip = starts({0xef, 0xbb, 0xbf}) ? 3 : 0;
        // text views the caller's bytes, so bytes must outlive it.
        text = std::string_view(data + skip, bytes.size() - skip);
        return ByteOrderText::kBytes;
    }
    const wxString decoded(data + skip, *conv, bytes.size() - skip);
    // A conversion that fails gives an empty string, so empty output from non-empty input means
    // the bytes did not decode.
    if ((decoded.empty() && bytes.size() > skip) || !AllCharacters(decoded)) {
        text = std::string_view();
        return ByteOrderText::kUndecodable;
    }
    // converted owns the UTF-8 that text views, so it must outlive text.
    converted = decoded.utf8_string();
    text = converted;
    return ByteOrderText::kConverted;
}
