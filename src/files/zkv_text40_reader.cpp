// Reading the text model format 4.0: a version line, three count lines nobody needs, then tagged
// sections of comma-separated rows. Every row must read whole; a section must end at its
// "[END]" line (or, for the group block, at the tag that follows it).
#include <charconv>
#include <cmath>
#include <string>
#include <string_view>

#include <wx/intl.h>

#include "files/byte_order_text.h"
#include "files/stored_line_breaks.h"
#include "files/zkv_file.h"
#include "files/zkv_older_parse.h"
#include "model/text_length.h"

namespace {

using ZkvOlder::FitsFloat;
using ZkvOlder::GroupMap;

// Splits at LF, CR LF and CR.
std::vector<std::string_view> SplitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    size_t start = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\n' && text[i] != '\r') continue;
        lines.push_back(text.substr(start, i - start));
        // A CR directly followed by LF is one break, so "a\r\nb\rc\n" splits into "a", "b" and "c"
        // with no empty line between a and b.
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        start = i + 1;
    }
    // A last line without a break is kept, while a final break adds no empty line, because start
    // then equals the text's size.
    if (start < text.size()) lines.push_back(text.substr(start));
    return lines;
}

// scanf-like conversions over one row: blanks before a number are skipped, separators must
// match exactly, an int out of range does not convert.
class Row {
public:
    // The row is read through a pointer pair, so the view needs no terminator and reading never
    // passes its end.
    explicit Row(std::string_view s) : p_(s.data()), end_(s.data() + s.size()) {}

    bool Double(double& v) {
        SkipBlanks();
        // from_chars takes no leading plus, so one is stepped over here; before a minus it is left
        // in place, so "+-5" fails instead of reading as -5.
        if (p_ < end_ && *p_ == '+' && p_ + 1 < end_ && p_[1] != '-') ++p_;
        const auto [next, error] = std::from_chars(p_, end_, v);
        // On failure the position is not moved; the caller fails the whole row anyway.
        if (error != std::errc()) return false;
        p_ = next;
        return true;
    }
    bool Int(int32_t& v) {
        SkipBlanks();
        if (p_ < end_ && *p_ == '+' && p_ + 1 < end_ && p_[1] != '-') ++p_;
        const auto [next, error] = std::from_chars(p_, end_, v);
        if (error != std::errc()) return false;
        p_ = next;
        return true;
    }
    // No blanks are skipped before a separator, so "1 ,2" does not read while "1, 2" does.
    bool Comma() {
        if (p_ >= end_ || *p_ != ',') return false;
        ++p_;
        return true;
    }
    // n doubles, each after a comma except the first when first is set.
    bool Doubles(double* out, int n, bool first) {
        // With first set, "1,2,3" reads as three values; without it the same three need a leading
        // comma, as in ",1,2,3".
        for (int i = 0; i < n; ++i)
            if (((i > 0 || !first) && !Comma()) || !Double(out[i])) return false;
        return true;
    }
    bool CommaInt(int32_t& v) { return Comma() && Int(v); }

private:
    void SkipBlanks() {
        while (p_ < end_ && (*p_ == ' ' || *p_ == '\t' || *p_ == '\v' || *p_ == '\f')) ++p_;
    }
    const char* p_;
    const char* end_;
};

// The values are narrowed in order and the loop stops at the first one FitsFloat rejects. Values
// before it are already written to out.
bool ToFloats(const double* v, float* out, int n) {
    for (int i = 0; i < n; ++i) {
        if (!FitsFloat(v[i])) return false;
        out[i] = static_cast<float>(v[i]);
    }
    return true;
}

class Text40Parser {
public:
    // Only the offset pointer is kept, so the caller's array must outlive the parser; map_ is
    // built over the same content the rows are added to.
    Text40Parser(std::vector<std::string_view> lines, const double offset[3], ZkvOlderContent& content,
                 ZkvParseError& error)
        : lines_(std::move(lines)), offset_(offset), content_(content), map_(content), error_(error) {}

    bool Parse() {
        // When the text has five lines or fewer, the loop never runs and the parse succeeds with
        // nothing read.
        size_t i = 4;  // the version line and the three counts
        while (i < lines_.size()) {
            const std::string_view tag = lines_[i];
            bool ok = true;
            // Each handler leaves i on its section's closing line. That line, and any untagged or
            // unknown line such as a settings row, is then passed over by the plain step at the
            // end of this chain.
            if (tag == "[GROUP]")
                ok = Group(i);
            else if (tag == "[TEXTURES]")
                ok = Textures(i);
            else if (tag == "[LINES]")
                ok = Elements(i, &Text40Parser::Line);
            else if (tag == "[TRIANGLES]")
                ok = Elements(i, &Text40Parser::Triangle);
            else if (tag == "[TEXT]")
                ok = Elements(i, &Text40Parser::Text);
            else if (tag == "[ARCS]")
                ok = Elements(i, &Text40Parser::ArcRow);
            else
                ++i;
            if (!ok) return false;
        }
        return true;
    }

private:
    // The stored line number is 1-based, and byteOffset marks it as a line number rather than a
    // byte position.
    bool Fail(size_t line, const wxString& reason) {
        error_.at = line + 1;
        error_.byteOffset = false;
        error_.reason = reason;
        return false;
    }
    bool Unclosed(size_t tagLine) {
        const std::string_view tag = lines_[tagLine];
        return Fail(tagLine, wxString::Format(_("%s has no end"), wxString::FromUTF8(tag.data(), tag.size())));
    }
    bool Decode(size_t line, std::string_view bytes, wxString& out) {
        out = wxString::FromUTF8(bytes.data(), bytes.size());
        // wxString::FromUTF8 gives an empty string for bytes that are not valid UTF-8, so an empty
        // result from non-empty bytes is taken as a decoding failure.
        if (out.empty() && !bytes.empty()) return Fail(line, _("the text is not UTF-8"));
        return true;
    }

    // Six integers, the first one returned: root and group rows.
    bool SixInts(size_t line, int32_t& first, bool& anyNonZero) {
        // Example: "3, 0,0,0,0,0" returns first 3 with anyNonZero true, while "0,0,0,0,0,0"
        // returns anyNonZero false.
        Row row(lines_[line]);
        int32_t v[6];
        bool ok = row.Int(v[0]);
        for (int k = 1; k < 6 && ok; ++k) ok = row.CommaInt(v[k]);
        if (!ok) return Fail(line, _("the row does not read"));
        first = v[0];
        anyNonZero = false;
        for (int32_t x : v) anyNonZero = anyNonZero || x != 0;
        return true;
    }

    // [SIZE], [NAMES] and [ID] are each optional but must come in that order. Each runs until the
    // next tag is found, and the group block is unclosed when the lines run out first.
    bool Group(size_t& i) {
        const size_t tagLine = i++;
        if (i >= lines_.size()) return Unclosed(tagLine);
        if (lines_[i] == "[SIZE]") {
            ++i;
            if (i >= lines_.size()) return Unclosed(tagLine);
            int32_t id;
            bool root;
            // The first row after [SIZE] is the root row: only whether any of its six values is
            // non-zero reaches SetRoot.
            if (!SixInts(i, id, root)) return false;
            if (!map_.SetRoot(root)) return Fail(i, _("too many groups"));
            for (++i; i < lines_.size() && lines_[i] != "[NAMES]"; ++i) {
                bool unused;
                if (!SixInts(i, id, unused)) return false;
                if (!map_.Declare(id)) return Fail(i, _("too many groups"));
            }
            if (i >= lines_.size()) return Unclosed(tagLine);
        }
        // When [SIZE] was present, i now rests on the [NAMES] line that ended its loop.
        if (lines_[i] == "[NAMES]") {
            for (++i; i < lines_.size() && lines_[i] != "[ID]"; ++i) {
                const std::string_view row = lines_[i];
                wxString name;
                // A name is the row up to its first comma, or the whole row when it has none.
                if (!Decode(i, row.substr(0, row.find(',')), name)) return false;
                // names_ is a member and is never cleared, so the names of every group block in
                // the file add to one list.
                names_.Add(name);
            }
            if (i >= lines_.size()) return Unclosed(tagLine);
        }
        if (lines_[i] == "[ID]") {
            for (++i; i < lines_.size() && lines_[i] != "[END]"; ++i) {
                Row row(lines_[i]);
                int32_t id, k;
                if (!row.Int(id) || !row.CommaInt(k)) return Fail(i, _("the row does not read"));
                map_.Name(id, k, names_);
            }
            // i is left on [END], which Parse then steps over.
            if (i >= lines_.size()) return Unclosed(tagLine);
        }
        return true;
    }

    // Each row is one texture file name, reduced by BareFileName. Every section adds its own list,
    // even an empty one.
    bool Textures(size_t& i) {
        const size_t tagLine = i;
        wxArrayString names;
        for (++i; i < lines_.size() && lines_[i] != "[END]"; ++i) {
            wxString name;
            if (!Decode(i, lines_[i], name)) return false;
            names.Add(ZkvOlder::BareFileName(name));
        }
        if (i >= lines_.size()) return Unclosed(tagLine);
        content_.textureSections.push_back(names);
        return true;
    }

    using RowReader = bool (Text40Parser::*)(size_t line);
    bool Elements(size_t& i, RowReader read) {
        const size_t tagLine = i;
        // The map is told a new section starts before its first row is read.
        map_.StartSection();
        for (++i; i < lines_.size() && lines_[i] != "[END]"; ++i)
            if (!(this->*read)(i)) return false;
        if (i >= lines_.size()) return Unclosed(tagLine);
        return true;
    }

    // The element's group; false (with the error set) when the file makes too many groups.
    bool Target(size_t line, int32_t fileId, int64_t& at) {
        at = map_.Target(fileId);
        // Any other negative index is not an error: the callers then drop the element.
        if (at == GroupMap::kTooMany) return Fail(line, _("too many groups"));
        return true;
    }
    bool BadNumber(size_t line) { return Fail(line, _("a number is not finite or out of range")); }

    bool Line(size_t line) {
        int32_t group;
        Row row(lines_[line]);
        double v[12];
        int32_t snap;
        // Twelve values (two points, then two colours) come before the snap and group integers.
        if (!row.Doubles(v, 12, true) || !row.CommaInt(snap) || !row.CommaInt(group))
            return Fail(line, _("the row does not read"));
        ZkvOlderLine l;
        if (!ZkvOlder::OffsetPoint(v, offset_, l.data.p1) || !ZkvOlder::OffsetPoint(v + 3, offset_, l.data.p2) ||
            !ToFloats(v + 6, l.data.c1, 3) || !ToFloats(v + 9, l.data.c2, 3))
            return BadNumber(line);
        l.data.snap = snap;
        int64_t at;
        if (!Target(line, group, at)) return false;
        if (at >= 0) {
            l.group = static_cast<uint32_t>(at);
            content_.lines.push_back(l);
        }
        return true;
    }

    bool Triangle(size_t line) {
        int32_t group;
        Row row(lines_[line]);
        double v[27], uv[6];
        int32_t texture;
        // The 27 values are three points, three colours and three normals; the texture follows,
        // then six UV values each after a comma, then the group.
        if (!row.Doubles(v, 27, true) || !row.CommaInt(texture) || !row.Doubles(uv, 6, false) ||
            !row.CommaInt(group))
            return Fail(line, _("the row does not read"));
        ZkvOlderTriangle t;
        TriangleData& d = t.data;
        if (!ZkvOlder::OffsetPoint(v, offset_, d.p1) || !ZkvOlder::OffsetPoint(v + 3, offset_, d.p2) ||
            !ZkvOlder::OffsetPoint(v + 6, offset_, d.p3) || !ToFloats(v + 9, d.c1, 3) ||
            !ToFloats(v + 12, d.c2, 3) || !ToFloats(v + 15, d.c3, 3) || !ToFloats(v + 18, d.normal1, 3) ||
            !ToFloats(v + 21, d.normal2, 3) || !ToFloats(v + 24, d.normal3, 3) || !ToFloats(uv, d.uv1, 2) ||
            !ToFloats(uv + 2, d.uv2, 2) || !ToFloats(uv + 4, d.uv3, 2))
            return BadNumber(line);
        t.fileTexture = texture;
        int64_t at;
        if (!Target(line, group, at)) return false;
        if (at >= 0) {
            t.group = static_cast<uint32_t>(at);
            content_.triangles.push_back(t);
        }
        return true;
    }

    // The text comes first and may hold commas; the style is after the last comma; the twelve
    // values lie between.
    bool Text(size_t line) {
        int32_t group;
        const std::string_view s = lines_[line];
        // For "a,b,1,2,3,5,0,2,0,10,1,1,1,7,Std" the style is "Std". Twelve commas back from the
        // last one is the comma after "b", so the text is "a,b".
        const size_t styleComma = s.rfind(',');
        if (styleComma == std::string_view::npos) return Fail(line, _("the row does not read"));
        size_t valuesStart = styleComma;
        for (int commas = 0; commas < 12; ++commas) {
            // A comma at position 0 with values still to find means the row is short; checking
            // first also keeps valuesStart - 1 from wrapping round.
            if (valuesStart == 0) return Fail(line, _("the row does not read"));
            valuesStart = s.rfind(',', valuesStart - 1);
            if (valuesStart == std::string_view::npos) return Fail(line, _("the row does not read"));
        }
        // s[valuesStart] is the comma after the text.
        Row row(s.substr(valuesStart, styleComma - valuesStart));
        double point[3], angle, height, colour[3];
        int32_t alignment, flip, plane;
        // The slice starts on the comma after the text, so every value is read after a comma. In
        // order they are point, alignment, flip, plane, angle, height, colour and group.
        if (!row.Doubles(point, 3, false) || !row.CommaInt(alignment) || !row.CommaInt(flip) ||
            !row.CommaInt(plane) || !row.Doubles(&angle, 1, false) || !row.Doubles(&height, 1, false) ||
            !row.Doubles(colour, 3, false) || !row.CommaInt(group))
            return Fail(line, _("the row does not read"));
        ZkvOlderText t;
        if (!Decode(line, s.substr(0, valuesStart), t.text) || !Decode(line, s.substr(styleComma + 1), t.style))
            return false;
        // Each stored break counts once, as the binary reader counts it; the text is measured as
        // the model holds it, its codes read.
        if (!TextLengthFits(t.text)) return Fail(line, _("the text is too long"));
        if (!ZkvOlder::OffsetPoint(point, offset_, t.point) || !std::isfinite(angle) || !std::isfinite(height) ||
            !ToFloats(colour, t.colour, 3))
            return BadNumber(line);
        // Values out of range are replaced, not rejected: alignment 12 becomes 1, plane 5 becomes
        // 2, and any non-zero flip becomes 1.
        t.alignment = alignment >= 1 && alignment <= 9 ? alignment : 1;
        t.flip = flip != 0 ? 1 : 0;
        t.plane = plane >= 0 && plane <= 2 ? plane : 2;
        // Angle and height stay doubles and are only checked for being finite, never narrowed to
        // float.
        t.angle = angle;
        t.height = height;
        int64_t at;
        if (!Target(line, group, at)) return false;
        if (at >= 0) {
            t.group = static_cast<uint32_t>(at);
            content_.texts.push_back(std::move(t));
        }
        return true;
    }

    bool ArcRow(size_t line) {
        int32_t group;
        Row row(lines_[line]);
        double v[12];
        // The twelve values are centre, start, end and colour, with the group last.
        if (!row.Doubles(v, 12, true) || !row.CommaInt(group)) return Fail(line, _("the row does not read"));
        ZkvOlderArc a;
        if (!ZkvOlder::OffsetPoint(v, offset_, a.centre) || !ZkvOlder::OffsetPoint(v + 3, offset_, a.start) ||
            !ZkvOlder::OffsetPoint(v + 6, offset_, a.end) || !ToFloats(v + 9, a.colour, 3))
            return BadNumber(line);
        int64_t at;
        if (!Target(line, group, at)) return false;
        if (at >= 0) {
            a.group = static_cast<uint32_t>(at);
            content_.arcs.push_back(a);
        }
        return true;
    }

    std::vector<std::string_view> lines_;
    const double* offset_;
    ZkvOlderContent& content_;
    GroupMap map_;
    ZkvParseError& error_;
    wxArrayString names_;
};

}  // namespace

int ZkvFile::ParseText40(const std::vector<uint8_t>& bytes, const double offset[3], ZkvOlderContent& content,
                         ZkvParseError& error) {
    std::string converted;
    std::string_view text;
    // Without a mark each text field is checked when it is read.
    if (DecodeByteOrderMark(bytes, converted, text) == ByteOrderText::kUndecodable) return kCannotOpen;
    std::vector<std::string_view> lines = SplitLines(text);
    // An empty text is checked as an empty version line rather than indexing a missing line.
    const int version = ZkvOlder::CheckVersionLine(lines.empty() ? std::string_view() : lines[0], "ver3data=4.0");
    // A non-zero result from the version check is returned unchanged and nothing is parsed.
    if (version != 0) return version;

    ZkvOlderContent read;
    // Rows go into a local content, so the caller's content is left untouched when the parse fails
    // partway.
    if (!Text40Parser(std::move(lines), offset, read, error).Parse()) return kDamaged;
    content = std::move(read);
    return kRead;
}
