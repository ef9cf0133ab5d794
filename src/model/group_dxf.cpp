// A group's elements as DXF entity records: lines, triangles as faces, each line of a text as a
// TEXT (its letters beyond ASCII as \U+XXXX escapes, as the file names no code page), arcs and
// circles; every point through the world matrix plus an offset. Arcs and texts are written where
// they are seen: in the object coordinate system of their plane's normal in the world.
#include <charconv>
#include <cmath>
#include <limits>

#include "model/cad_text_range.h"
#include "model/dxf_ocs.h"
#include "model/dxf_text_codes.h"
#include "model/element_placement.h"
#include "model/group.h"
#include "model/read_back_range.h"
#include "model/six_decimals.h"

namespace {

class RecordWriter {
public:
    explicit RecordWriter(std::string& out) : out_(out) {}

    void Line(const char* text) {
        out_ += text;
        out_ += "\r\n";
    }
    void Line(const std::string& text) {
        out_ += text;
        out_ += "\r\n";
    }
    void Pair(const char* code, const char* value) {
        Line(code);
        Line(value);
    }
    void Real(const char* code, double v) {
        Line(code);
        AppendSixDecimals(v, out_);
        out_ += "\r\n";
    }
    void Int(const char* code, long v, const char* pad = "") {
        Line(code);
        char buf[32];
        const auto r = std::to_chars(buf, buf + sizeof buf, v);
        out_ += pad;
        out_.append(buf, r.ptr);
        out_ += "\r\n";
    }
    void Point(const char* x, const char* y, const char* z, const double p[3]) {
        Real(x, p[0]);
        Real(y, p[1]);
        Real(z, p[2]);
    }
    // The extrusion direction the OCS was built from, in as many digits as it takes to read back
    // the same: the points written in its OCS are placed by the axes the reader builds of it, and
    // six decimals would tilt a plane by up to 1e-6.
    void Extrusion(const DxfOcs& ocs) {
        const char* codes[3] = {"210", "220", "230"};
        for (int k = 0; k < 3; ++k) {
            Line(codes[k]);
            char buf[512];
            const auto r = std::to_chars(buf, buf + sizeof buf, ocs.Normal()[k], std::chars_format::fixed);
            out_.append(buf, r.ptr);
            out_ += "\r\n";
        }
    }
    // The head every record starts with. The blanks some kinds carry in their layer and colour
    // lines are part of the established output.
    void Head(const char* kind, uint32_t& handle, int colour, bool padLayer, bool padColour, const char* subclass) {
        Line("0");
        Line(kind);
        Line("5");
        char buf[16];
        const auto r = std::to_chars(buf, buf + sizeof buf, handle, 16);
        std::string h(buf, r.ptr);
        for (char& c : h)
            if (c >= 'a' && c <= 'f') c = static_cast<char>(c - 'a' + 'A');
        Line(h);
        // E8 to FF belong to the trailer template's objects.
        handle = handle == 0xE7 ? 0x100 : handle + 1;
        Pair("330", "1F");
        Pair("100", "AcDbEntity");
        Pair(padLayer ? "  8" : "8", "0");
        Int(padColour ? " 62" : "62", colour, padColour ? "   " : "");
        Pair("100", subclass);
    }

private:
    std::string& out_;
};

// The lowest colour number of the nearest palette entry.
int NearestColour(const Colour* c, const std::array<std::array<float, 3>, 256>& palette) {
    if (!c) return 0;
    int best = 0;
    double bestDistance = std::numeric_limits<double>::infinity();
    for (int k = 0; k < 256; ++k) {
        const double dr = (c->r - palette[k][0]) * 255.0;
        const double dg = (c->g - palette[k][1]) * 255.0;
        const double db = (c->b - palette[k][2]) * 255.0;
        const double d = dr * dr + dg * dg + db * db;
        if (d < bestDistance) {
            bestDistance = d;
            best = k;
        }
    }
    return best;
}

// The text's lines. A stored break (backslash, n) ends one; so do a raw line feed, carriage return
// or the pair of them, which texts read from other files may hold and which no DXF value can.
// NUL characters are dropped: they draw nothing, and many readers would end the value there.
// An empty text has no lines.
std::vector<wxString> TextLines(const wxString& text) {
    std::vector<wxString> lines;
    if (text.empty()) return lines;
    wxString current;
    for (auto it = text.begin(); it != text.end(); ++it) {
        auto next = it;
        ++next;
        const wxUniChar c = *it;
        const bool pair = next != text.end() && ((c == '\\' && *next == 'n') || (c == '\r' && *next == '\n'));
        if (pair || c == '\r' || c == '\n') {
            lines.push_back(current);
            current.clear();
            if (pair) it = next;
            continue;
        }
        if (c != wxUniChar(0)) current += c;
    }
    lines.push_back(current);
    return lines;
}

}  // namespace

void Group::WriteDxfEntities(uint32_t& handle, const std::array<std::array<float, 3>, 256>& palette,
                             std::string& out, const double offset[3], ReadBackRange& readBack) const {
    RecordWriter w(out);
    auto world = [&](const Vertex* v, double p[3]) {
        const double in[3] = {v->x, v->y, v->z};
        ToWorld(in, p);
        for (int k = 0; k < 3; ++k) p[k] += offset[k];
    };
    // Neighbouring elements mostly share a colour.
    const Colour* lastColour = nullptr;
    int lastNumber = 0;
    auto colourNumber = [&](const Colour* c) {
        if (c != lastColour || !c) {
            lastColour = c;
            lastNumber = NearestColour(c, palette);
        }
        return lastNumber;
    };

    for (const Line& l : lines) {
        double a[3], b[3];
        world(l.v1, a);
        world(l.v2, b);
        w.Head("LINE", handle, colourNumber(l.c1), false, false, "AcDbLine");
        w.Point("10", "20", "30", a);
        w.Point("11", "21", "31", b);
        readBack.Point(a);
        readBack.Point(b);
    }
    for (const Triangle& t : triangles) {
        double p[3][3];
        for (int k = 0; k < 3; ++k) world(t.v[k], p[k]);
        w.Head("3DFACE", handle, colourNumber(t.c[0]), false, false, "AcDbFace");
        w.Point("10", "20", "30", p[0]);
        w.Point("11", "21", "31", p[1]);
        w.Point("12", "22", "32", p[2]);
        w.Point("13", "23", "33", p[2]);
        for (const double* corner : p) readBack.Point(corner);
    }
    // A group seen unturned writes its X-Y arcs and texts as they are stored.
    const double* m = worldMatrix;
    const bool unturned = m[0] == 1 && m[1] == 0 && m[2] == 0 && m[4] == 0 && m[5] == 1 && m[6] == 0 &&
                          m[8] == 0 && m[9] == 0 && m[10] == 1;
    const ElementPlacement placement(worldMatrix);
    auto turn = [m](const double in[3], double out[3]) {
        for (int r = 0; r < 3; ++r) out[r] = m[r] * in[0] + m[4 + r] * in[1] + m[8 + r] * in[2];
    };
    // A normal the placement lays along an axis is that axis exactly, so the reader finds the plane.
    auto snap = [](double n[3], bool aligned) {
        if (aligned)
            for (int k = 0; k < 3; ++k) n[k] = std::round(n[k]);
    };
    // The angle in degrees of a direction in the X-Y plane of an OCS.
    auto degreesIn = [](const DxfOcs& ocs, const double d[3]) {
        const double* ax = ocs.AxisX();
        const double* ay = ocs.AxisY();
        return DegreesOf(d[0] * ax[0] + d[1] * ax[1] + d[2] * ax[2], d[0] * ay[0] + d[1] * ay[1] + d[2] * ay[2]);
    };
    for (const CadText& t : texts) {
        const std::vector<wxString> textLines = TextLines(t.text);
        if (textLines.empty() || !t.insertion) continue;
        double base[3];
        world(t.insertion, base);
        double c, s;
        TextCosSin(t.angle, c, s);
        const double h = t.height;
        const double n = static_cast<double>(textLines.size());
        const int number = colourNumber(t.colour);
        const int justify = (t.alignment == 2 || t.alignment == 5 || t.alignment == 8)   ? 1
                            : (t.alignment == 3 || t.alignment == 6 || t.alignment == 9) ? 2
                                                                                         : 0;
        // The baseline d and up direction e where the text is seen, and the OCS of its plane.
        const bool flat = unturned && AxesOfPlane(t.plane).w == 2;
        double d[3] = {c, s, 0}, e[3] = {-s, c, 0}, normal[3] = {0, 0, 1};
        double rotation = t.angle;
        if (!flat) {
            const TextFrame frame = t.Frame(t.angle, 0);
            turn(frame.u, d);
            turn(frame.v, e);
            normal[0] = d[1] * e[2] - d[2] * e[1];
            normal[1] = d[2] * e[0] - d[0] * e[2];
            normal[2] = d[0] * e[1] - d[1] * e[0];
            int placedPlane = 2;
            bool reversed = false;
            snap(normal, placement.ArcPlane(t.plane, placedPlane, reversed));
        }
        const DxfOcs ocs(normal);
        if (!flat) rotation = degreesIn(ocs, d);
        for (size_t i = 0; i < textLines.size(); ++i) {
            double f;
            if (t.alignment >= 7 && t.alignment <= 9)
                f = 1.3 * static_cast<double>(i) - 1.3 * (n - 1);
            else if (t.alignment >= 4 && t.alignment <= 6)
                // The layout centres the box, h + 1.3 h (n - 1) tall, not the lines' pitch.
                f = 1.3 * static_cast<double>(i) + 0.5 - 0.65 * (n - 1);
            else
                f = 1.3 * static_cast<double>(i) + 1;
            // Lines step down along the text's own up direction.
            double p[3] = {base[0] + f * h * s, base[1] - f * h * c, base[2]};
            if (!flat) {
                const double seen[3] = {base[0] - f * h * e[0], base[1] - f * h * e[1], base[2] - f * h * e[2]};
                ocs.FromWorld(seen, p);
            }
            w.Head("TEXT", handle, number, true, false, "AcDbText");
            w.Point("10", "20", "30", p);
            w.Real("40", h);
            w.Line("  1");
            w.Line(DxfValueFromText(textLines[i]));
            w.Real("50", rotation);
            w.Int("71", t.flip ? 2 : 0);
            if (t.alignment != 7) {
                w.Int("72", justify);
                w.Point("11", "21", "31", p);
            }
            if (!ocs.IsWorld()) w.Extrusion(ocs);
            w.Pair("100", "AcDbText");
            // The reader sets each line up at its baseline point, in the standard font.
            readBack.Text(textLines[i], p, h, rotation, kStandardTextStyle, ocs.IsWorld() ? nullptr : &ocs);
        }
    }
    for (const Arc& a : arcs) {
        double centre[3];
        world(a.centre, centre);
        const int number = colourNumber(a.colour);
        const double radius = a.GetRadius();
        const bool circle = a.IsCircle();
        double startAt = 0, endAt = 0;
        if (!circle) {
            startAt = a.GetAngle(1) * 180.0 / M_PI;
            endAt = a.GetAngle(2) * 180.0 / M_PI;
        }
        // The arc's plane where it is seen: its in-plane axes and normal turned into the world.
        double normal[3] = {0, 0, 1};
        if (!(unturned && AxesOfPlane(a.plane).w == 2)) {
            const PlaneAxes axes = AxesOfPlane(a.plane);
            double u[3] = {0, 0, 0}, unitU[3] = {0, 0, 0}, unitW[3] = {0, 0, 0};
            unitU[axes.u] = 1;
            unitW[axes.w] = 1;
            turn(unitU, u);
            turn(unitW, normal);
            int placedPlane = 2;
            bool reversed = false;
            snap(normal, placement.ArcPlane(a.plane, placedPlane, reversed));
            if (normal[0] == 0 && normal[1] == 0 && normal[2] == -1) {
                // Seen from below: the same arc the other way round, in X-Y, as readers that take
                // no extrusion read it too.
                normal[2] = 1;
                const double at = DegreesOf(u[0], u[1]);
                const double from = at - endAt, to = at - startAt;
                startAt = from;
                endAt = to;
            } else {
                const double at = degreesIn(DxfOcs(normal), u);
                startAt += at;
                endAt += at;
            }
        }
        const DxfOcs ocs(normal);
        double written[3] = {centre[0], centre[1], centre[2]};
        if (!ocs.IsWorld()) ocs.FromWorld(centre, written);
        if (circle) {
            w.Head("CIRCLE", handle, number, true, true, "AcDbCircle");
            w.Point("10", "20", "30", written);
            w.Real("40", radius);
            if (!ocs.IsWorld()) w.Extrusion(ocs);
        } else {
            w.Head("ARC", handle, number, true, true, "AcDbCircle");
            w.Point("10", "20", "30", written);
            w.Real("40", radius);
            if (!ocs.IsWorld()) w.Extrusion(ocs);
            w.Pair("100", "AcDbArc");
            w.Real("50", startAt);
            w.Real("51", endAt);
        }
        // The reader measures the radius from the ends it places on the rounded circle.
        if (ocs.IsWorld())
            readBack.ArcAtDegrees(centre, radius, circle ? 0 : startAt, circle ? 0 : endAt);
        else
            readBack.OcsArc(ocs, written, radius, startAt, endAt, circle);
    }
}
