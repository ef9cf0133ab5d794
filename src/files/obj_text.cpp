// Decoding and line splitting shared by the OBJ and MTL readers.
#include "files/obj_text.h"

#include "files/byte_order_text.h"
#include "files/dxf_file.h"
#include "model/zkv_chunks.h"

namespace {

// Carriage return and line feed are no blanks: they end lines.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\v' || c == '\f'; }

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
    return s;
}

}  // namespace

ObjTextLines::ObjTextLines(const std::vector<uint8_t>& bytes) {
    std::string_view text;
    const ByteOrderText found = DecodeByteOrderMark(bytes, converted_, text);
    decoded_ = found != ByteOrderText::kUndecodable;
    data_ = text.data();
    size_ = text.size();
    // Without a byte-order mark, DxfIsUtf8 chooses once for the whole text between UTF-8 and
    // ISO-8859-1, and Decode follows that choice.
    if (found == ByteOrderText::kBytes) utf8_ = DxfIsUtf8(reinterpret_cast<const uint8_t*>(data_), size_);
}

// A line ends at '\r', '\n' or "\r\n": "a\r\nb" gives "a" and "b", but "a\n\rb" gives "a", an
// empty line and "b". A final line break yields no empty last line, since pos_ then reaches size_.
bool ObjTextLines::NextFileLine(std::string_view& line) {
    if (pos_ >= size_) return false;
    size_t end = pos_;
    while (end < size_ && data_[end] != '\r' && data_[end] != '\n') ++end;
    line = Trim(std::string_view(data_ + pos_, end - pos_));
    if (end < size_ && data_[end] == '\r' && end + 1 < size_ && data_[end + 1] == '\n') ++end;
    pos_ = end + 1;
    ++fileLine_;
    return true;
}

bool ObjTextLines::Next(std::string_view& line) {
    if (!NextFileLine(line)) return false;
    lineNumber_ = fileLine_;
    if (line.empty() || line.back() != '\\') return true;
    // For example, "a \" then "b" gives joined_ "a " plus ' ' plus "b", which Trim leaves as "a
    // b". A backslash on the last line of the file is simply dropped. The returned view then
    // points into joined_ until the next call.
    joined_.assign(line.data(), line.size() - 1);
    std::string_view more;
    while (NextFileLine(more)) {
        joined_ += ' ';
        joined_.append(more.data(), more.size());
        if (more.empty() || more.back() != '\\') break;
        // Each line that ends in a backslash has it removed and pulls in one more line.
        joined_.pop_back();
    }
    line = Trim(joined_);
    return true;
}

int ObjTextLines::Percent() const {
    if (size_ == 0) return 100;
    const size_t done = pos_ < size_ ? pos_ : size_;
    // Dividing by size_ / 100 + 1 avoids multiplying by 100 and always stays under 100 before the
    // end. For example, size 1000 at position 500 gives 500 / 11 = 45, and at the end 1000 / 11 =
    // 90.
    return static_cast<int>(done / (size_ / 100 + 1));
}

wxString ObjTextLines::Decode(std::string_view text) const {
    if (utf8_) return wxString::FromUTF8(text.data(), text.size());
    return ZkvLatin1(reinterpret_cast<const uint8_t*>(text.data()), text.size());
}

void ObjSplitWords(std::string_view line, std::vector<std::string_view>& words) {
    words.clear();
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && IsBlank(line[i])) ++i;
        const size_t start = i;
        while (i < line.size() && !IsBlank(line[i])) ++i;
        // Runs of blanks give no empty words, so an empty or all-blank line gives none.
        if (i > start) words.push_back(line.substr(start, i - start));
    }
}

void ObjSplitKeyword(std::string_view line, std::string_view& keyword, std::string_view& rest) {
    size_t i = 0;
    while (i < line.size() && !IsBlank(line[i])) ++i;
    keyword = line.substr(0, i);
    // A line with no blank has the whole line as keyword and an empty rest.
    rest = Trim(line.substr(i));
}
