// Reading DXF: the first ENTITIES section taken apart pair by pair into lines, faces, texts,
// circles and arcs, then added to a group. Everything else in the file is passed over; a binary
// DXF is refused, and of a file cut short only the whole entities are kept. Arcs, circles, texts
// and 2D polylines are placed from their object coordinate system, as their extrusion sets it.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string_view>
#include <type_traits>

#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/msgdlg.h>

#include "document/document_state.h"
#include "files/dxf_file.h"
#include "files/real_scan.h"
#include "model/cad_text.h"
#include "model/cad_text_range.h"
#include "model/dxf_ocs.h"
#include "model/dxf_text_codes.h"
#include "model/element_placement.h"
#include "model/read_back_range.h"
#include "model/group.h"
#include "model/line_data.h"
#include "model/point_ops.h"
#include "model/text_length.h"
#include "model/triangle_data.h"
#include "model/zkv_chunks.h"

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\v' || c == '\f'; }

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
    return s;
}

// A real number at the start of the trimmed text. Text that is no number leaves the value alone.
RealScan ScanReal(std::string_view text, double& value) {
    std::string_view s = Trim(text);
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    size_t used = 0;
    return ScanRealStart(s, value, used);
}

// An int at the start of the trimmed text; one out of range does not scan.
bool ScanInt(std::string_view text, int& value) {
    std::string_view s = Trim(text);
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    int v = 0;
    const auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    if (r.ec != std::errc()) return false;
    value = v;
    return true;
}

// The lines of the file one pair at a time: a group code and its value.
class PairReader {
public:
    PairReader(const uint8_t* data, size_t size) : data_(reinterpret_cast<const char*>(data)), size_(size) {}

    // False at the end of the file, also when a code has no value line after it (Code is then
    // that line's code).
    bool Next() {
        std::string_view codeLine;
        code_ = -1;
        if (!NextLine(codeLine)) return false;
        codeLine_ = lineNumber_;
        const std::string_view c = Trim(codeLine);
        int code = -1;
        const auto r = std::from_chars(c.data(), c.data() + c.size(), code);
        code_ = (r.ec == std::errc() && r.ptr == c.data() + c.size()) ? code : -1;
        return NextLine(value_);
    }
    int Code() const { return code_; }
    std::string_view Value() const { return value_; }
    std::string_view TrimmedValue() const { return Trim(value_); }
    size_t ValueLine() const { return lineNumber_; }
    size_t CodeLine() const { return codeLine_; }
    // The lines taken so far: at the end of the file, the number of its last line.
    size_t LinesRead() const { return lineNumber_; }
    // Whether the value line ended in a line break; the last line of a cut file may not be whole.
    bool ValueEnded() const { return lineEnded_; }

private:
    bool NextLine(std::string_view& line) {
        if (pos_ >= size_) return false;
        size_t end = pos_;
        while (end < size_ && data_[end] != '\r' && data_[end] != '\n') ++end;
        line = std::string_view(data_ + pos_, end - pos_);
        lineEnded_ = end < size_;
        if (end < size_ && data_[end] == '\r' && end + 1 < size_ && data_[end + 1] == '\n') ++end;
        pos_ = end + 1;
        ++lineNumber_;
        return true;
    }

    const char* data_;
    size_t size_;
    size_t pos_ = 0;
    size_t lineNumber_ = 0;
    size_t codeLine_ = 0;
    bool lineEnded_ = false;
    int code_ = -1;
    std::string_view value_;
};

// The most characters of a raw value per character of the text it reads as.
constexpr size_t kMaxRawTextPerUnit = 16;

// h + base when that is an alignment 1 to 9, else 1; compared before adding, so nothing overflows.
int Shifted(int h, int base) { return h >= 1 - base && h <= 9 - base ? h + base : 1; }

// The alignment of a TEXT from its horizontal (72) and vertical (73) justification.
int TextAlignment(int h, int v) {
    if (v == 1) return Shifted(h, 7);
    if (v == 2) return Shifted(h, 4);
    if (v != 0) return Shifted(h, 1);
    if (h <= 2) return Shifted(h, 7);
    if (h == 4) return 5;
    if (h == 5) return 9;
    return 1;
}

const char* const kStyle = kStandardTextStyle;

// A binary DXF starts with a sentinel line that ends in "Binary DXF", then CR LF, SUB and NUL.
bool IsBinaryDxf(const std::vector<uint8_t>& bytes) {
    const std::string_view head(reinterpret_cast<const char*>(bytes.data()), std::min<size_t>(bytes.size(), 128));
    const size_t at = head.find(std::string_view("Binary DXF\r\n\x1a\0", 14));
    return at != std::string_view::npos && head.substr(0, at).find('\n') == std::string_view::npos;
}

enum class Kind { kOther, kLine, kFace, kMText, kText, kCircle, kArc, kLwPolyline, kPolyline, kVertex };

Kind KindOf(std::string_view name) {
    static const std::pair<std::string_view, Kind> kinds[] = {
        {"LINE", Kind::kLine},     {"3DFACE", Kind::kFace}, {"MTEXT", Kind::kMText},
        {"TEXT", Kind::kText},     {"CIRCLE", Kind::kCircle}, {"ARC", Kind::kArc},
        {"LWPOLYLINE", Kind::kLwPolyline}, {"POLYLINE", Kind::kPolyline}, {"VERTEX", Kind::kVertex},
    };
    for (const auto& [word, kind] : kinds)
        if (name == word) return kind;
    return Kind::kOther;
}

// How the bytes of a text beyond ASCII read: a file that is UTF-8 throughout as UTF-8, any other
// as Latin-1, or as Windows-1252 where its header names that code page.
enum class Encoding { kUtf8, kLatin1, kWindows1252 };

// Windows-1252 is Latin-1 but for 0x80 to 0x9F, where it has signs and letters; its five bytes
// there that name nothing read as in Latin-1.
const char32_t kWindows1252[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

wxString Windows1252(std::string_view s) {
    std::wstring out(s.size(), L'\0');
    for (size_t i = 0; i < s.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        out[i] = static_cast<wchar_t>(c >= 0x80 && c < 0xA0 ? kWindows1252[c - 0x80] : c);
    }
    return wxString(out);
}

// The value of the header's $DWGCODEPAGE, written in either case.
bool NamesWindows1252(std::string_view codePage) {
    const std::string_view name = "ANSI_1252";
    return codePage.size() == name.size() &&
           std::equal(name.begin(), name.end(), codePage.begin(),
                      [](char a, char b) { return a == (b >= 'a' && b <= 'z' ? b - 'a' + 'A' : b); });
}

class EntityParser {
public:
    EntityParser(Encoding encoding, const double offset[3], DxfContent& out, DxfRefusal& refusal)
        : encoding_(encoding), offset_(offset), out_(out), refusal_(refusal) {}

    // Reads the section's pairs up to its ENDSEC or the end of the file.
    bool Section(PairReader& in) {
        while (in.Next()) {
            if (in.Code() != 0) {
                if (!Take(in)) return false;
                continue;
            }
            if (!Finish()) return false;
            const std::string_view name = in.TrimmedValue();
            if (name == "ENDSEC") {
                EndPolyline();
                return true;
            }
            // A name the file cut short ("VERTE") may have been any word that starts so: it starts
            // no entity. One that can be no VERTEX ("SEQE") ends the polyline being read, whose
            // vertices were then all read.
            if (!in.ValueEnded()) {
                if (name != std::string_view("VERTEX").substr(0, name.size())) EndPolyline();
                break;
            }
            Start(KindOf(name), in.ValueLine());
        }
        // The file ended before the section did. A code 0 read whole after the last value ends the
        // entity being read, which then has all its values; otherwise nothing says it got them. A
        // polyline is not known to have all its vertices until the record after its last one is
        // named: neither that nor an entity cut within its values is added.
        if (in.Code() == 0 && !Finish()) return false;
        if (kind_ == Kind::kLwPolyline || polylineOpen_) out_.lines.resize(entityLines_);
        kind_ = Kind::kOther;
        polylineOpen_ = false;
        out_.endedEarlyAt = in.LinesRead();
        return true;
    }

private:
    bool Refuse(size_t line, const char* reason) {
        refusal_.line = line;
        refusal_.reason = reason;
        return false;
    }

    wxString Decode(std::string_view s) const {
        // Plain ASCII, as most values are, reads the same in every encoding.
        if (std::all_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
            return wxString(std::wstring(s.begin(), s.end()));
        if (encoding_ == Encoding::kUtf8) return wxString::FromUTF8(s.data(), s.size());
        if (encoding_ == Encoding::kWindows1252) return Windows1252(s);
        return ZkvLatin1(reinterpret_cast<const uint8_t*>(s.data()), s.size());
    }

    bool Real(PairReader& in, double& v) {
        if (ScanReal(in.Value(), v) == RealScan::kNotFinite) return Refuse(in.ValueLine(), "not a finite number");
        return true;
    }

    // A point less the origin offset.
    void Shift(const double p[3], double out[3]) const {
        for (int k = 0; k < 3; ++k) out[k] = p[k] - offset_[k];
    }

    std::array<float, 3> Colour() const {
        return AciPalette()[colour_ >= 0 && colour_ <= 255 ? colour_ : 0];
    }

    void Start(Kind kind, size_t line) {
        // A VERTEX belongs to the polyline before it; anything else ends that polyline.
        if (kind != Kind::kVertex) EndPolyline();
        kind_ = kind;
        startLine_ = line;
        colour_ = 0;
        for (auto& p : points_) p[0] = p[1] = p[2] = 0;
        for (bool& h : had_) h = false;
        height_ = 1.0;
        radius_ = angle_ = endAngle_ = width_ = 0;
        generation_ = justifyH_ = justifyV_ = flags_ = 0;
        attachment_ = 7;
        embedded_ = false;
        direction_[0] = direction_[1] = direction_[2] = 0;
        directionLast_ = false;
        extrusion_[0] = extrusion_[1] = 0;
        extrusion_[2] = 1;
        extruded_ = false;
        elevation_ = 0;
        text_.clear();
        if (kind == Kind::kLwPolyline) {
            vertices_ = 0;
            lwX_ = 0;
            entityLines_ = out_.lines.size();
        }
        if (kind == Kind::kPolyline) {
            polylineOpen_ = true;
            vertices_ = 0;
            entityLines_ = out_.lines.size();
        }
    }

    bool Point(PairReader& in, int which, int axis) {
        had_[which] = true;
        return Real(in, points_[which][axis]);
    }

    static bool IsExtrusion(int code) { return code == 210 || code == 220 || code == 230; }

    bool Extrusion(PairReader& in) {
        extruded_ = true;
        return Real(in, extrusion_[in.Code() / 10 - 21]);
    }

    // Where the object coordinates of an entity with this extrusion land: turned into the world,
    // less the origin offset. None for an entity without an extrusion or with +Z, whose
    // coordinates are the world's: they pay this one test and nothing more.
    std::optional<ElementPlacement> Placement(bool extruded, const double extrusion[3]) const {
        if (!extruded) return std::nullopt;
        const DxfOcs ocs(extrusion);
        if (ocs.IsWorld()) return std::nullopt;
        double m[16];
        ocs.Placement(offset_, m);
        return ElementPlacement(m);
    }

    bool AppendText(PairReader& in) {
        text_ += Decode(in.Value());
        textLine_ = in.ValueLine();
        // The text is counted once its codes are read, as the model will hold it. Until then only
        // a cap that no text the writer writes reaches (a character past U+FFFF takes two escapes,
        // 14 characters) keeps a hostile file from filling memory.
        if (text_.length() > kMaxRawTextPerUnit * kMaxTextUnits) return Refuse(textLine_, "text too long");
        return true;
    }

    bool Take(PairReader& in) {
        const int code = in.Code();
        // Since R2018 an MTEXT ends in an embedded object whose 10, 40 and 41 are a direction and
        // column sizes: nothing after its 101 belongs to the text.
        if (kind_ == Kind::kMText && (embedded_ || code == 101)) {
            embedded_ = true;
            return true;
        }
        switch (kind_) {
            case Kind::kOther:
                return true;
            case Kind::kLwPolyline:
                if (code == 10) return Real(in, lwX_);
                if (code == 20) {
                    double y = 0;
                    if (!Real(in, y)) return false;
                    const double p[3] = {lwX_, y, 0};
                    AddVertex(p, Colour());
                    return true;
                }
                if (code == 62) ScanInt(in.Value(), colour_);
                if (code == 70) ScanInt(in.Value(), flags_);
                if (code == 38) return Real(in, elevation_);
                return IsExtrusion(code) ? Extrusion(in) : true;
            case Kind::kPolyline:
                if (code == 70) ScanInt(in.Value(), flags_);
                // A 2D polyline's elevation is the z of its own point.
                if (code == 30) return Real(in, elevation_);
                return IsExtrusion(code) ? Extrusion(in) : true;
            default:
                break;
        }
        if (code == 62) {
            ScanInt(in.Value(), colour_);
            return true;
        }
        // Points: 10-13 x, 20-23 y, 30-33 z.
        if (code >= 10 && code <= 33 && code % 10 <= 3) {
            const int which = code % 10, axis = code / 10 - 1;
            switch (kind_) {
                case Kind::kFace:
                    return Point(in, which, axis);
                case Kind::kLine:
                case Kind::kText:
                    return which <= 1 ? Point(in, which, axis) : true;
                case Kind::kMText:
                    if (which == 1) {
                        directionLast_ = true;
                        return Real(in, direction_[axis]);
                    }
                    return which == 0 ? Point(in, 0, axis) : true;
                default:
                    return which == 0 ? Point(in, 0, axis) : true;
            }
        }
        // Lines, faces and vertices are in world coordinates whatever extrusion they carry.
        if (IsExtrusion(code) && (kind_ == Kind::kCircle || kind_ == Kind::kArc || kind_ == Kind::kText ||
                                  kind_ == Kind::kMText))
            return Extrusion(in);
        switch (kind_) {
            case Kind::kCircle:
            case Kind::kArc:
                if (code == 40) return Real(in, radius_);
                if (code == 50 && kind_ == Kind::kArc) return Real(in, angle_);
                if (code == 51 && kind_ == Kind::kArc) return Real(in, endAngle_);
                return true;
            case Kind::kText:
                if (code == 40) return Real(in, height_);
                if (code == 50) return Real(in, angle_);
                if (code == 71) ScanInt(in.Value(), generation_);
                if (code == 72) ScanInt(in.Value(), justifyH_);
                if (code == 73) ScanInt(in.Value(), justifyV_);
                if (code == 1) {
                    text_.clear();
                    return AppendText(in);
                }
                return true;
            case Kind::kMText:
                if (code == 40) return Real(in, height_);
                if (code == 41) return Real(in, width_);
                if (code == 50) {
                    directionLast_ = false;
                    return Real(in, angle_);
                }
                if (code == 71) ScanInt(in.Value(), attachment_);
                if (code == 1 || code == 3) return AppendText(in);
                return true;
            default:
                return true;
        }
    }

    // One polyline vertex as read: a segment from the one before. PlacePolyline places them all
    // once the polyline's extrusion and elevation are known, which may come after its vertices.
    void AddVertex(const double p[3], const std::array<float, 3>& colour) {
        if (vertices_ == 0) std::copy(p, p + 3, first_);
        else AddLine(previous_, p, colour);
        std::copy(p, p + 3, previous_);
        ++vertices_;
    }

    void AddLine(const double a[3], const double b[3], const std::array<float, 3>& colour) {
        DxfLineRecord l;
        std::copy(a, a + 3, l.p1);
        std::copy(b, b + 3, l.p2);
        l.colour = colour;
        out_.lines.push_back(l);
    }

    // Only bit 1 closes; the others (plinegen, 3D) leave the path open.
    void Close(int flags, const std::array<float, 3>& colour) {
        if ((flags & 1) && vertices_ >= 2) AddLine(previous_, first_, colour);
    }

    // The lines of the polyline just read, from where they were read to where they are seen. A 2D
    // polyline's vertices lie at its elevation in its object coordinates; a 3D one's are world
    // points already.
    void PlacePolyline(bool flat, double elevation, bool extruded, const double extrusion[3]) {
        const auto place = flat ? Placement(extruded, extrusion) : std::nullopt;
        for (size_t i = entityLines_; i < out_.lines.size(); ++i) {
            for (double* p : {out_.lines[i].p1, out_.lines[i].p2}) {
                if (flat) p[2] = elevation;
                const double read[3] = {p[0], p[1], p[2]};
                if (place) place->Point(read, p);
                else Shift(read, p);
            }
        }
    }

    void EndPolyline() {
        if (!polylineOpen_) return;
        polylineOpen_ = false;
        // Meshes and polyface meshes are grids and face records, no path.
        if (polylineFlags_ & (16 | 64)) return;
        Close(polylineFlags_, AciPalette()[0]);
        PlacePolyline(!(polylineFlags_ & 8), polylineElevation_, polylineExtruded_, polylineExtrusion_);
    }

    bool Finish() {
        const Kind kind = kind_;
        kind_ = Kind::kOther;
        switch (kind) {
            case Kind::kLine: {
                double a[3], b[3];
                Shift(points_[0], a);
                Shift(points_[1], b);
                AddLine(a, b, Colour());
                return true;
            }
            case Kind::kFace:
                return Face();
            case Kind::kText:
                return Text();
            case Kind::kMText:
                return MText();
            case Kind::kCircle:
            case Kind::kArc:
                return ArcOrCircle(kind == Kind::kArc);
            case Kind::kLwPolyline:
                Close(flags_, Colour());
                PlacePolyline(true, elevation_, extruded_, extrusion_);
                return true;
            case Kind::kPolyline:
                // Its vertices are records of their own, which start afresh.
                polylineFlags_ = flags_;
                polylineElevation_ = elevation_;
                polylineExtruded_ = extruded_;
                std::copy(extrusion_, extrusion_ + 3, polylineExtrusion_);
                vertices_ = 0;
                return true;
            case Kind::kVertex:
                if (!polylineOpen_ || (polylineFlags_ & (16 | 64))) return true;
                // A POLYLINE's segments are always white.
                AddVertex(points_[0], AciPalette()[0]);
                return true;
            default:
                return true;
        }
    }

    bool Face() {
        double c[4][3];
        for (int k = 0; k < 4; ++k) Shift(points_[k], c[k]);
        Triangle(c[0], c[1], c[2]);
        const bool fourth = had_[3] && (points_[3][0] != points_[2][0] || points_[3][1] != points_[2][1] ||
                                        points_[3][2] != points_[2][2]);
        if (fourth) Triangle(c[0], c[2], c[3]);
        return true;
    }

    void Triangle(const double a[3], const double b[3], const double c[3]) {
        DxfTriangleRecord t;
        std::copy(a, a + 3, t.p[0]);
        std::copy(b, b + 3, t.p[1]);
        std::copy(c, c + 3, t.p[2]);
        double n[3];
        point_ops::FaceNormal(a, b, c, n);
        for (int k = 0; k < 3; ++k) t.normal[k] = static_cast<float>(n[k]);
        t.colour = Colour();
        out_.triangles.push_back(t);
    }

    // The text as it reads is in text_; its length is checked here, as the model counts it, and
    // the record keeps it so that Build lays it out only once. Where it lies is the model's range
    // check's to judge. place, when given, turns its frame (its plane, angle and mirror flag) from
    // its object coordinates into the world, and its point too unless that is a world point.
    bool AddText(const double read[3], int alignment, int flip, double angle, const ElementPlacement* place,
                 bool worldPoint) {
        DxfTextRecord t;
        if (place && !worldPoint) place->Point(read, t.point);
        else Shift(read, t.point);
        t.alignment = alignment >= 1 && alignment <= 9 ? alignment : 1;
        t.flip = flip;
        t.angle = angle;
        // Off every axis plane it lands in the nearest, at its point, as explode puts it.
        if (place) place->TextFrame(t.plane, t.angle, t.flip);
        t.height = height_;
        t.colour = Colour();
        if (!TextLengthFits(text_)) return Refuse(textLine_, "text too long");
        t.text.swap(text_);
        out_.texts.push_back(std::move(t));
        return true;
    }

    bool Text() {
        const int h = justifyH_, v = justifyV_;
        int alignment = TextAlignment(h, v);
        text_ = DxfTextFromValue(text_);
        // Backward mirrors the text along its baseline, upside down across it, which is the
        // mirrored text turned half round; both at once is the text turned half round.
        const bool backward = (static_cast<unsigned>(generation_) & 2) != 0;
        const bool upsideDown = (static_cast<unsigned>(generation_) & 4) != 0;
        double angle = angle_;
        // An aligned or fit text lies on the baseline from its first point to its second.
        const bool spanned = v == 0 && (h == 3 || h == 5);
        if (spanned) {
            // Both points are in the text's object coordinates, and so is the span's direction.
            const double dx = points_[1][0] - points_[0][0], dy = points_[1][1] - points_[0][1];
            const bool span = had_[1] && (dx != 0 || dy != 0);
            // An aligned text's height makes its width fill the span; a fit text keeps its own,
            // as the model cannot stretch it. Without a span or a width, 40 and 50 stand.
            const double width = span && h == 3 ? LaidOutWidth() : 0;
            if (span && (h == 5 || width > 0)) {
                if (h == 3) height_ = std::hypot(dx, dy) / width;
                angle = DegreesOf(dx, dy);
            }
            // The body runs from the first point along the baseline: a backward text's mirrored
            // one ends there.
            alignment = backward ? 9 : 7;
        }
        if (upsideDown) angle = angle + 180 >= 360 ? angle - 180 : angle + 180;
        // A left-aligned text stands at its first point; the second, when written, may be zeros.
        const bool second = !spanned && (h != 0 || v != 0) && had_[1];
        const auto place = Placement(extruded_, extrusion_);
        return AddText(second ? points_[1] : points_[0], alignment, backward != upsideDown ? 1 : 0, angle,
                       place ? &*place : nullptr, false);
    }

    // The width of text_ as the model lays it out at height 1 in the style it reads with.
    double LaidOutWidth() {
        CadText read;
        read.SetStyle(kStyle);
        read.SetHeight(1);
        read.text.swap(text_);
        const bool laidOut = read.Layout();
        text_.swap(read.text);
        return laidOut ? read.width : 0;
    }

    bool MText() {
        CadText read;
        read.SetStyle(kStyle);
        read.text.swap(text_);
        read.ImportMText(height_, width_);
        text_.swap(read.text);
        // Writers give the direction of the baseline besides or instead of the angle in 50; the
        // later of the two holds. The direction is a world vector, the angle counts in the plane
        // of the extrusion's object coordinates, and so does the direction once turned into them.
        const auto place = Placement(extruded_, extrusion_);
        double direction[3] = {direction_[0], direction_[1], direction_[2]};
        if (place) DxfOcs(extrusion_).FromWorld(direction_, direction);
        double angle = angle_ * 180.0 / M_PI;
        if (directionLast_ && (direction[0] != 0 || direction[1] != 0))
            angle = std::atan2(direction[1], direction[0]) * 180.0 / M_PI;
        // Its insertion point is a world point.
        return AddText(points_[0], attachment_, 0, angle, place ? &*place : nullptr, true);
    }

    bool ArcOrCircle(bool arc) {
        if (const auto place = Placement(extruded_, extrusion_)) {
            PlacedArcOrCircle(arc, *place);
            return true;
        }
        DxfArcRecord a;
        Shift(points_[0], a.centre);
        // Placed as the writer's read-back check places them.
        CirclePointAtDegrees(a.centre, radius_, arc ? angle_ : 0, a.start);
        if (arc) {
            CirclePointAtDegrees(a.centre, radius_, endAngle_, a.end);
        } else {
            std::copy(a.start, a.start + 3, a.end);
        }
        a.colour = Colour();
        out_.arcs.push_back(a);
        return true;
    }

    // An arc in the X-Y plane of its object coordinates, placed: an arc in the axis plane it lands
    // in, or the segments the view draws of it.
    void PlacedArcOrCircle(bool arc, const ElementPlacement& place) {
        const std::array<float, 3> colour = Colour();
        place.PlaceArcAtDegrees(
            points_[0], radius_, angle_, endAngle_, !arc,
            [&](const double* centre, const double* from, const double* to, int plane) {
                DxfArcRecord a;
                std::copy(centre, centre + 3, a.centre);
                std::copy(from, from + 3, a.start);
                std::copy(to, to + 3, a.end);
                a.plane = plane;
                a.colour = colour;
                out_.arcs.push_back(a);
            },
            [&](const double* p, const double* q) {
                // A segment placed to one point is dropped, as explode drops it, unless that
                // point is out of the range: then the range check must see it and refuse.
                if (std::equal(p, p + 3, q) && SeenInModelRange(p, offset_)) return;
                AddLine(p, q, colour);
            });
    }

    Encoding encoding_;
    const double* offset_;
    DxfContent& out_;
    DxfRefusal& refusal_;

    Kind kind_ = Kind::kOther;
    size_t startLine_ = 0;
    int colour_ = 0;
    double points_[4][3] = {};
    bool had_[4] = {};
    double height_ = 1, radius_ = 0, angle_ = 0, endAngle_ = 0, width_ = 0;
    int generation_ = 0, justifyH_ = 0, justifyV_ = 0, attachment_ = 7, flags_ = 0;
    bool embedded_ = false;  // an MTEXT past its 101
    double direction_[3] = {};  // an MTEXT's 11, 21 and 31
    bool directionLast_ = false;  // read after its 50
    double extrusion_[3] = {0, 0, 1};  // 210, 220, 230
    bool extruded_ = false;  // any of them read
    double elevation_ = 0;  // an LWPOLYLINE's 38, a POLYLINE's 30
    wxString text_;
    size_t textLine_ = 0;  // the line of the text's last value

    // The polyline being read: its vertices and its own flags.
    double lwX_ = 0;
    double first_[3] = {}, previous_[3] = {};
    size_t vertices_ = 0;
    size_t entityLines_ = 0;  // the lines before the polyline's first
    bool polylineOpen_ = false;
    int polylineFlags_ = 0;
    double polylineElevation_ = 0;
    bool polylineExtruded_ = false;
    double polylineExtrusion_[3] = {0, 0, 1};
};

}  // namespace

bool DxfIsUtf8(const uint8_t* s, size_t n) {
    size_t i = 0;
    while (i < n) {
        // Runs of ASCII, eight bytes at a time.
        uint64_t word;
        if (n - i >= 8 && (std::memcpy(&word, s + i, 8), (word & 0x8080808080808080ull) == 0)) {
            i += 8;
            continue;
        }
        const uint8_t c = s[i];
        if (c < 0x80) {
            ++i;
            continue;
        }
        size_t len;
        uint32_t cp;
        if ((c & 0xE0) == 0xC0) len = 2, cp = c & 0x1F;
        else if ((c & 0xF0) == 0xE0) len = 3, cp = c & 0x0F;
        else if ((c & 0xF8) == 0xF0) len = 4, cp = c & 0x07;
        else return false;
        if (n - i < len) return false;
        for (size_t k = 1; k < len; ++k) {
            if ((s[i + k] & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (s[i + k] & 0x3F);
        }
        // Overlong forms, surrogates and values past U+10FFFF are not UTF-8.
        const uint32_t least[5] = {0, 0, 0x80, 0x800, 0x10000};
        if (cp < least[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        i += len;
    }
    return true;
}

bool DxfFile::Parse(const std::vector<uint8_t>& bytes, const double offset[3], DxfContent& content,
                    DxfRefusal& refusal) {
    size_t start = 0;
    bool utf8 = true;
    if (bytes.size() >= 3 && bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF)
        start = 3;
    else
        utf8 = DxfIsUtf8(bytes.data(), bytes.size());
    if (IsBinaryDxf(bytes)) {
        refusal.line = 1;
        refusal.reason = "a binary DXF file cannot be read";
        return false;
    }
    // A DXF file is pairs of lines from its first line on, each pair led by a group code: a file
    // that does not start so (an image given the extension) is no drawing without entities.
    PairReader in(bytes.data() + start, bytes.size() - start);
    in.Next();
    if (in.Code() < 0) {
        refusal.line = 1;
        refusal.reason = "not a DXF file";
        return false;
    }
    in = PairReader(bytes.data() + start, bytes.size() - start);
    DxfContent read;
    DxfRefusal why;
    Encoding encoding = utf8 ? Encoding::kUtf8 : Encoding::kLatin1;
    bool inSection = false, header = false, codePageNext = false;
    while (in.Next()) {
        if (in.Code() != 0) {
            // The header names its code page in the value (3) after the name $DWGCODEPAGE (9).
            // A file that is UTF-8 throughout is read so whatever it names, as newer writers
            // still name an ANSI code page.
            if (codePageNext && in.Code() == 3 && !utf8 && NamesWindows1252(in.TrimmedValue()))
                encoding = Encoding::kWindows1252;
            codePageNext = header && in.Code() == 9 && in.TrimmedValue() == "$DWGCODEPAGE";
            continue;
        }
        codePageNext = false;
        if (in.TrimmedValue() == "ENDSEC") inSection = header = false;
        if (in.TrimmedValue() != "SECTION") continue;
        inSection = true;
        if (!in.Next()) break;
        header = in.Code() == 2 && in.TrimmedValue() == "HEADER";
        if (in.Code() != 2 || in.TrimmedValue() != "ENTITIES") continue;
        EntityParser entities(encoding, offset, read, why);
        if (!entities.Section(in)) {
            refusal = why;
            return false;
        }
        inSection = false;
        break;  // only the first ENTITIES section is read
    }
    // A file cut before its entities lost them all.
    if (inSection) read.endedEarlyAt = in.LinesRead();
    content = std::move(read);
    return true;
}

namespace {

// Adds the content's elements to a group. Content that is not const gives each text's string up
// once the text holds its copy, so that a file of many short texts does not hold them twice.
template <class Content>
void AddContent(Content& content, Group& group) {
    group.ReserveElements(content.lines.size(), content.triangles.size(), 0, content.texts.size());
    for (const DxfLineRecord& l : content.lines) {
        LineData d;
        d.SetP1(l.p1);
        d.SetP2(l.p2);
        d.SetColour1(l.colour.data());
        d.SetColour2(l.colour.data());
        group.AddLine(d);
    }
    for (const DxfTriangleRecord& t : content.triangles) {
        TriangleData d;
        d.SetVertex1(t.p[0]);
        d.SetVertex2(t.p[1]);
        d.SetVertex3(t.p[2]);
        d.SetColour1(t.colour.data());
        d.SetColour2(t.colour.data());
        d.SetColour3(t.colour.data());
        d.SetNormal1(t.normal);
        d.SetNormal2(t.normal);
        d.SetNormal3(t.normal);
        d.SetTexCoord1(0, 1);
        d.SetTexCoord2(1, 1);
        d.SetTexCoord3(1, 0);
        group.AddTriangle(d);
    }
    const wxString style(kStyle);
    for (auto& t : content.texts) {
        group.AddText(t.text, t.point, t.alignment, t.flip, t.plane, t.angle, t.height, t.colour.data(), nullptr,
                      style);
        if constexpr (!std::is_const_v<Content>) wxString().swap(t.text);
    }
    for (const DxfArcRecord& a : content.arcs)
        group.AddArc(a.centre, a.start, a.end, a.plane, a.colour.data(), nullptr);
}

}  // namespace

void DxfFile::Build(const DxfContent& content, Group& group) { AddContent(content, group); }

void DxfFile::BuildReleasing(DxfContent& content, Group& group) {
    AddContent(content, group);
    const size_t endedEarlyAt = content.endedEarlyAt;
    content = DxfContent();
    content.endedEarlyAt = endedEarlyAt;
}

wxString DxfFile::RefusalText(const wxString& fileName, const DxfRefusal& refusal) {
    return wxString::Format(_("Error: %s line %llu: %s"), fileName, static_cast<unsigned long long>(refusal.line),
                            wxGetTranslation(refusal.reason));
}

wxString DxfFile::EndedEarlyText(const wxString& fileName, const DxfContent& content) {
    if (content.endedEarlyAt == 0) return wxString();
    return wxString::Format(_("Warning: %s ends early, at line %llu; what was cut off there is left out"), fileName,
                            static_cast<unsigned long long>(content.endedEarlyAt));
}

int DxfFile::Load(const wxString& path, DocumentState* state, wxWindow* parent, const BeforeBuild& beforeBuild) {
    Refusal.clear();
    std::vector<uint8_t> bytes;
    DxfContent content;
    DxfRefusal refusal;
    int result = state && state->CurrentGroup && ZkvReadFile(path, bytes) ? kRead : kCannotOpen;
    double offset[3] = {0, 0, 0};
    if (result == kRead) {
        std::copy(state->OriginOffset, state->OriginOffset + 3, offset);
        if (!Parse(bytes, offset, content, refusal)) result = kRefused;
    }
    if (result == kRead && beforeBuild) {
        beforeBuild(!content.lines.empty() || !content.triangles.empty() || !content.texts.empty() ||
                    !content.arcs.empty());
        // Leaving group edit brings the model's own origin offset back, which the points lose.
        if (!std::equal(offset, offset + 3, state->OriginOffset) &&
            !Parse(bytes, state->OriginOffset, content, refusal))
            result = kRefused;
    }
    if (result == kRefused)
        Refusal = wxString::Format(_("line %llu: %s"), static_cast<unsigned long long>(refusal.line),
                                   wxGetTranslation(refusal.reason));
    if (result != kRead) {
        wxMessageBox(_("Open file failed ") + path, _("Fatal error"), wxOK | wxICON_ERROR, parent);
        return result;
    }
    BuildReleasing(content, *state->CurrentGroup);
    if (content.endedEarlyAt) PostHistoryText(EndedEarlyText(wxFileName(path).GetFullName(), content));
    return result;
}
