// Reading the tagged binary model format 4.0b: the version line, five bytes nobody needs, then
// sections framed by a length and a tag. Every section and subsection must hold its own frame
// and lie inside its parent; every count must fit the bytes of its section.
#include <cmath>
#include <cstring>

#include <wx/intl.h>

#include "files/stored_line_breaks.h"
#include "files/zkv_file.h"
#include "files/zkv_older_parse.h"
#include "model/text_length.h"
#include "model/zkv_chunks.h"

namespace {

using ZkvOlder::GroupMap;

// kVersionSize counts the line break, 14 bytes; the header adds five unused bytes, so sections
// start at byte 19.
constexpr char kVersionLine[] = "ver3data=4.0b\n";
constexpr size_t kVersionSize = sizeof kVersionLine - 1;
constexpr size_t kHeaderSize = kVersionSize + 5;
// Values are stored as 8-byte doubles. A line is 2 points (48) + 2 colours (48) + snap (4) + group
// (4) = 104; a triangle 3 points (72) + 6 colour and normal triples (144) + texture (4) + 3
// coordinate pairs (48) + group (4) = 272; an arc 3 points, a colour and a group = 100.
constexpr size_t kTriangleSize = 272, kLineSize = 104, kArcSize = 100;
// A text record with both strings empty.
constexpr size_t kMinTextSize = 2 + 24 + 3 + 16 + 24 + 4 + 2;

// Each handler returns false only after Fail has filled error_, and the first failure ends the
// parse; names_ gathers [NAMES] entries for later [ID] pairs.
class Tagged40bParser {
public:
    Tagged40bParser(const std::vector<uint8_t>& bytes, const double offset[3], ZkvOlderContent& content,
                    ZkvParseError& error)
        : file_(bytes), offset_(offset), content_(content), map_(content), error_(error) {}

    bool Parse() {
        file_.SeekTo(kHeaderSize);
        while (file_.Left() > 0) {
            const size_t start = file_.Pos();
            uint32_t length;
            if (!file_.ReadU32(length)) return Fail(start, _("the file ends inside a record"));
            // The frame: the length and at least an empty tag.
            if (length < 6 || length > file_.End() - start) return Fail(start, _("the length is out of range"));
            // Handlers read through this slice, so no record can run past its section.
            ZkvReader section = file_.Slice(file_.Pos(), start + length);
            wxString tag;
            if (!String(section, tag)) return false;
            bool ok = true;
            if (tag == "[TEXTURES]")
                ok = Textures(section);
            else if (tag == "[GROUP]")
                ok = Group(section);
            else if (tag == "[TRIANGLES]")
                ok = Elements(section, kTriangleSize, &Tagged40bParser::Triangle);
            else if (tag == "[LINES]")
                ok = Elements(section, kLineSize, &Tagged40bParser::Line);
            else if (tag == "[TEXT]")
                ok = Elements(section, kMinTextSize, &Tagged40bParser::Text);
            else if (tag == "[ARCS]")
                ok = Elements(section, kArcSize, &Tagged40bParser::ArcRecord);
            if (!ok) return false;
            // Seeking by the length skips unknown tags whole and ignores bytes a handler left
            // unread.
            file_.SeekTo(start + length);
        }
        return true;
    }

private:
    // Returns false so callers can return it directly.
    bool Fail(size_t at, const wxString& reason) {
        error_.at = at;
        error_.byteOffset = true;
        error_.reason = reason;
        return false;
    }
    bool Cut(const ZkvReader& in) { return Fail(in.Pos(), _("the file ends inside a record")); }
    bool BadNumber(size_t at) { return Fail(at, _("a number is not finite or out of range")); }

    // A 16-bit length of 0 to 255, then ISO-8859-1 bytes, taken as they are.
    bool RawString(ZkvReader& in, wxString& out) {
        // Taken before the length so a bad length is reported at its own bytes; the 255 cap keeps
        // the read inside the local buffer.
        const size_t at = in.Pos();
        int16_t n;
        if (!in.ReadI16(n)) return Cut(in);
        if (n < 0 || n > 255) return Fail(at, _("the string length is out of range"));
        uint8_t bytes[255];
        if (!in.ReadBytes(bytes, static_cast<size_t>(n))) return Cut(in);
        out = ZkvLatin1(bytes, static_cast<size_t>(n));
        return true;
    }
    // A name or tag: a line break becomes a blank.
    bool String(ZkvReader& in, wxString& out) {
        if (!RawString(in, out)) return false;
        out.Replace("\r", " ");
        out.Replace("\n", " ");
        return true;
    }
    // A text: a line break becomes the stored break, as the text is drawn, exported and written.
    bool TextString(ZkvReader& in, wxString& out) {
        if (!RawString(in, out)) return false;
        out = StoredLineBreaks(out);
        return true;
    }

    bool Count(ZkvReader& in, size_t recordSize, uint32_t& n) {
        const size_t at = in.Pos();
        if (!in.ReadU32(n)) return Cut(in);
        // recordSize is the least a record can take; the count is refused before any record is
        // read, and reported at the count itself.
        if (!in.Fits(n, recordSize)) return Fail(at, _("the count does not fit"));
        return true;
    }

    bool Doubles(ZkvReader& in, double* out, int n) {
        for (int i = 0; i < n; ++i)
            if (!in.ReadF64(out[i])) return Cut(in);
        return true;
    }
    bool Floats(ZkvReader& in, float* out, int n) {
        const size_t at = in.Pos();
        // The file stores these as doubles; the buffer takes n up to 9, callers pass 2 or 3, and a
        // bad value is reported at the group's start.
        double v[9];
        if (!Doubles(in, v, n)) return false;
        for (int i = 0; i < n; ++i) {
            if (!ZkvOlder::FitsFloat(v[i])) return BadNumber(at);
            out[i] = static_cast<float>(v[i]);
        }
        return true;
    }
    bool Point(ZkvReader& in, double out[3]) {
        const size_t at = in.Pos();
        double v[3];
        if (!Doubles(in, v, 3)) return false;
        if (!ZkvOlder::OffsetPoint(v, offset_, out)) return BadNumber(at);
        return true;
    }
    bool GroupId(ZkvReader& in, int64_t& target) {
        const size_t at = in.Pos();
        uint32_t id;
        if (!in.ReadU32(id)) return Cut(in);
        // The unsigned id is taken as int32_t, so 0xFFFFFFFF is looked up as -1.
        target = map_.Target(static_cast<int32_t>(id));
        if (target == GroupMap::kTooMany) return Fail(at, _("too many groups"));
        return true;
    }

    bool Textures(ZkvReader& in) {
        uint32_t n;
        if (!Count(in, 2, n)) return false;
        wxArrayString names;
        for (uint32_t i = 0; i < n; ++i) {
            wxString name;
            if (!String(in, name)) return false;
            names.Add(ZkvOlder::BareFileName(name));
        }
        content_.textureSections.push_back(names);
        return true;
    }

    bool Group(ZkvReader& in) {
        for (;;) {
            // Running out of subsections before [END] refuses the file.
            if (in.Left() == 0) return Fail(in.Pos(), _("[GROUP] has no [END]"));
            wxString tag;
            if (!String(in, tag)) return false;
            // Inside [GROUP] the tag comes first; the length then counts from its own first byte,
            // so 4 is the length field alone.
            const size_t start = in.Pos();
            uint32_t length;
            if (!in.ReadU32(length)) return Cut(in);
            if (length < 4 || length > in.End() - start) return Fail(start, _("the length is out of range"));
            ZkvReader sub = in.Slice(in.Pos(), start + length);
            // Whatever follows [END] in the section is skipped by Parse.
            if (tag == "[END]") return true;
            if (tag == "[SIZE]" && !Size(sub)) return false;
            if (tag == "[NAMES]" && !Names(sub)) return false;
            // Unknown subtags are skipped; [ID] pairs only find groups and names read before them.
            if (tag == "[ID]" && !Ids(sub)) return false;
            in.SeekTo(start + length);
        }
    }

    bool Size(ZkvReader& in) {
        const size_t at = in.Pos();
        uint32_t rows;
        if (!Count(in, 24, rows)) return false;
        if (rows == 0) return Fail(at, _("[SIZE] has no rows"));
        for (uint32_t r = 0; r < rows; ++r) {
            uint32_t v[6];
            for (uint32_t& x : v) in.ReadU32(x);
            // Rows are six 32-bit values, already known to fit. The first row makes the root group
            // when any value is non-zero; each later row declares the id in its first value, and
            // its other five go unused.
            const bool ok = r == 0 ? map_.SetRoot(v[0] || v[1] || v[2] || v[3] || v[4] || v[5])
                                   : map_.Declare(static_cast<int32_t>(v[0]));
            // in.Pos() - 24 is the start of the row that went over the limit.
            if (!ok) return Fail(in.Pos() - 24, _("too many groups"));
        }
        return true;
    }

    bool Names(ZkvReader& in) {
        uint32_t n;
        if (!Count(in, 2, n)) return false;
        for (uint32_t i = 0; i < n; ++i) {
            wxString name;
            if (!String(in, name)) return false;
            // names_ is never cleared, so an [ID]'s k counts across every [NAMES] entry read so
            // far in the file.
            names_.Add(name);
        }
        return true;
    }

    bool Ids(ZkvReader& in) {
        uint32_t n;
        if (!Count(in, 8, n)) return false;
        for (uint32_t i = 0; i < n; ++i) {
            uint32_t id, k;
            in.ReadU32(id);
            in.ReadU32(k);
            // A k of 0 or past names_ leaves the group unnamed.
            map_.Name(static_cast<int32_t>(id), k, names_);
        }
        return true;
    }

    using RecordReader = bool (Tagged40bParser::*)(ZkvReader& in);
    bool Elements(ZkvReader& in, size_t minRecordSize, RecordReader read) {
        uint32_t n;
        // For [TEXT] the size has both strings empty, so the count test is only a lower bound.
        if (!Count(in, minRecordSize, n)) return false;
        // Each section restarts map_'s run cache from the root.
        map_.StartSection();
        for (uint32_t i = 0; i < n; ++i)
            if (!(this->*read)(in)) return false;
        return true;
    }

    bool Triangle(ZkvReader& in) {
        ZkvOlderTriangle t;
        TriangleData& d = t.data;
        uint32_t texture;
        // Order: three points, three colours, three normals, then the texture number, three
        // coordinate pairs and the group id.
        if (!Point(in, d.p1) || !Point(in, d.p2) || !Point(in, d.p3) || !Floats(in, d.c1, 3) ||
            !Floats(in, d.c2, 3) || !Floats(in, d.c3, 3) || !Floats(in, d.normal1, 3) || !Floats(in, d.normal2, 3) ||
            !Floats(in, d.normal3, 3))
            return false;
        if (!in.ReadU32(texture)) return Cut(in);
        int64_t target;
        if (!Floats(in, d.uv1, 2) || !Floats(in, d.uv2, 2) || !Floats(in, d.uv3, 2) || !GroupId(in, target))
            return false;
        t.fileTexture = texture;
        // A dropped record has still been read in full, so the next one starts at the right byte.
        if (target >= 0) {
            t.group = static_cast<uint32_t>(target);
            content_.triangles.push_back(t);
        }
        return true;
    }

    bool Line(ZkvReader& in) {
        ZkvOlderLine l;
        uint32_t snap;
        int64_t target;
        if (!Point(in, l.data.p1) || !Point(in, l.data.p2) || !Floats(in, l.data.c1, 3) || !Floats(in, l.data.c2, 3))
            return false;
        if (!in.ReadU32(snap)) return Cut(in);
        if (!GroupId(in, target)) return false;
        l.data.snap = static_cast<int32_t>(snap);
        if (target >= 0) {
            l.group = static_cast<uint32_t>(target);
            content_.lines.push_back(l);
        }
        return true;
    }

    bool Text(ZkvReader& in) {
        ZkvOlderText t;
        int8_t values[3];
        double angleHeight[2];
        int64_t target;
        // Errors about the text are reported at its length field.
        const size_t textAt = in.Pos();
        if (!TextString(in, t.text)) return false;
        if (!TextLengthFits(t.text)) return Fail(textAt, _("the text is too long"));
        if (!Point(in, t.point)) return false;
        // Alignment, flip and plane, as signed bytes brought into range below.
        if (!in.ReadBytes(values, 3)) return Cut(in);
        const size_t at = in.Pos();
        if (!Doubles(in, angleHeight, 2)) return false;
        // Angle and height stay doubles, so only finiteness is tested.
        if (!std::isfinite(angleHeight[0]) || !std::isfinite(angleHeight[1])) return BadNumber(at);
        if (!Floats(in, t.colour, 3) || !GroupId(in, target) || !String(in, t.style)) return false;
        // Bytes 12, -3 and 5 give alignment 1, flip 1 and plane 2.
        t.alignment = values[0] >= 1 && values[0] <= 9 ? values[0] : 1;
        t.flip = values[1] != 0 ? 1 : 0;
        t.plane = values[2] >= 0 && values[2] <= 2 ? values[2] : 2;
        t.angle = angleHeight[0];
        t.height = angleHeight[1];
        if (target >= 0) {
            t.group = static_cast<uint32_t>(target);
            content_.texts.push_back(std::move(t));
        }
        return true;
    }

    bool ArcRecord(ZkvReader& in) {
        ZkvOlderArc a;
        int64_t target;
        if (!Point(in, a.centre) || !Point(in, a.start) || !Point(in, a.end)) return false;
        if (!Floats(in, a.colour, 3) || !GroupId(in, target)) return false;
        if (target >= 0) {
            a.group = static_cast<uint32_t>(target);
            content_.arcs.push_back(a);
        }
        return true;
    }

    ZkvReader file_;
    const double* offset_;
    ZkvOlderContent& content_;
    GroupMap map_;
    ZkvParseError& error_;
    // Filled by [NAMES] and read by [ID] across all [GROUP] sections.
    wxArrayString names_;
};

// The first line of a file that is not 4.0b, for the answer the text reader would give.
std::string_view FirstLine(const std::vector<uint8_t>& bytes) {
    const char* data = reinterpret_cast<const char*>(bytes.data());
    size_t n = 0;
    while (n < bytes.size() && data[n] != '\n' && data[n] != '\r') ++n;
    std::string_view line(data, n);
    // A leading UTF-8 byte order mark is dropped so the version test sees the line itself.
    if (line.substr(0, 3) == "\xef\xbb\xbf") line.remove_prefix(3);
    return line;
}

}  // namespace

int ZkvFile::ParseTagged40b(const std::vector<uint8_t>& bytes, const double offset[3], ZkvOlderContent& content,
                            ZkvParseError& error) {
    // Only the exact line with its \n starts a 4.0b file; anything else is judged by
    // CheckVersionLine, so "ver3data=4.0b\r\n" matches as a line and gives kBadVersion.
    if (bytes.size() < kVersionSize || std::memcmp(bytes.data(), kVersionLine, kVersionSize) != 0) {
        const int version = ZkvOlder::CheckVersionLine(FirstLine(bytes), "ver3data=4.0b");
        // The version line alone, without the binary header after it, is no file of this kind.
        return version == 0 ? kBadVersion : version;
    }
    // The version line is there but the five header bytes are not; the error points at the end of
    // the file.
    if (bytes.size() < kHeaderSize) {
        error.at = bytes.size();
        error.byteOffset = true;
        error.reason = _("the file ends inside a record");
        return kDamaged;
    }
    // Parsed into a local so content changes only when the whole file reads.
    ZkvOlderContent read;
    read.keepEmptyRoot = true;
    if (!Tagged40bParser(bytes, offset, read, error).Parse()) return kDamaged;
    content = std::move(read);
    return kRead;
}
