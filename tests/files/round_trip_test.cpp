// Whatever the program holds, it writes, and whatever it writes, it reads: random models at the
// edge of the model's range, placed along chains of groups and seen through origin offsets, pass
// the range check, are saved in every format the program writes and read back through the same
// parse, build and range check as Open, after New and in the same session under the origin offset
// Open keeps, equal to what was written within the format's precision or refused with a reason;
// inserted into the same document each one is taken or refused, and nothing that is no number
// enters the model.
#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <sstream>
#include <cmath>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "files/dxf_file.h"
#include "files/obj_file.h"
#include "files/stl_file.h"
#include "model/arc.h"
#include "model/cad_text.h"
#include "model/cad_text_range.h"
#include "model/circle_segments.h"
#include "model/dxf_ocs.h"
#include "model/element_placement.h"
#include "model/font_file.h"
#include "model/line_data.h"
#include "model/model_range.h"
#include "model/placement_range.h"
#include "model/plane_axes.h"
#include "model/text_length.h"
#include "model/triangle_data.h"
#include "zkv_test_model.h"

namespace {

const float kColour[3] = {0.25f, 0.5f, 1.0f};

class RandomModel {
public:
    explicit RandomModel(uint64_t seed) : rng_(seed) {}

    // From now on arcs and texts lie in any of the three planes, and groups turn by right angles,
    // half turns and pitches near a right angle as well as by any angle.
    RandomModel& EveryPlane() {
        everyPlane_ = true;
        return *this;
    }

    // A coordinate: small, past the float range, or near the edge of the range, of either sign.
    double Coordinate() {
        static const double scales[] = {0, 1, 1e3, 1e39, 1e150, 1e299, 3e299, 6e299, kModelRange};
        return scales[Pick(std::size(scales))] * Uniform(-1, 1);
    }
    void Point(double p[3]) {
        for (int k = 0; k < 3; ++k) p[k] = Pick(3) == 0 ? 0 : Coordinate();
    }

    // Letters, blanks, stored breaks, Latin-1 letters, a letter past U+FFFF, backslashes, percent
    // runs and carets.
    wxString Text() {
        static const wchar_t* const bits[] = {L"A",  L"b",     L" ",  L"\\n", L"\u00e9",    L"\u00d8",
                                              L"\\", L"\\U+",  L"%",  L"%%%", L"^",         L"^J",
                                              L"7",  L"\u0141", L"\U0001F600"};
        wxString s;
        const size_t n = 1 + Pick(8);
        for (size_t i = 0; i < n; ++i) s += bits[Pick(std::size(bits))];
        return s;
    }

    // One line as long as the model holds it, or nearly, of characters that each export writes
    // long: "é" as an escape, a percent run as codes, a letter past U+FFFF as two escapes.
    wxString LongLine() {
        static const wchar_t* const fills[] = {L"\u00e9", L"%", L"\U0001F600", L"^", L"\u00e9%^A"};
        const wxString fill = fills[Pick(std::size(fills))];
        wxString s;
        const size_t units = Pick(2) == 0 ? kMaxTextUnits - Pick(100) : 1000 + Pick(kMaxTextUnits - 1000);
        while (s.length() + fill.length() <= units) s += fill;
        return s;
    }

    void Triangle(Group& g, const double p[3][3]) {
        TriangleData t;
        t.SetVertex1(p[0]);
        t.SetVertex2(p[1]);
        t.SetVertex3(p[2]);
        t.SetColour1(kColour);
        t.SetColour2(kColour);
        t.SetColour3(kColour);
        t.SetNormal1(0, 0, 1);
        t.SetNormal2(0, 0, 1);
        t.SetNormal3(0, 0, 1);
        g.AddTriangle(t);
    }

    void FillGroup(Group& g, const double* offset) {
        for (size_t i = Pick(3); i-- > 0;) {
            double a[3], b[3];
            Point(a);
            Point(b);
            LineData l;
            l.Set(a[0], a[1], a[2], b[0], b[1], b[2]);
            l.SetColour1(kColour);
            l.SetColour2(kColour);
            g.AddLine(l);
        }
        for (size_t i = Pick(3); i-- > 0;) {
            double p[3][3];
            for (auto& c : p) Point(c);
            Triangle(g, p);
        }
        // Huge faces, and faces whose products over- or underflow a float, shaded flat or mean.
        if (Pick(3) == 0) {
            static const double sizes[] = {1e-20, 1e10, 1e20, 1e150, 1e299};
            const double s = sizes[Pick(std::size(sizes))];
            const double p[3][3] = {{0, 0, 0}, {s, 0, 0}, {0, s * Uniform(0.5, 1), s * Uniform(0, 1)}};
            const double q[3][3] = {{s, 0, 0}, {0, 0, 0}, {0, 0, -s}};
            Triangle(g, p);
            Triangle(g, q);
            const int last = g.triangles.GetCount() - 1;
            if (Pick(2) == 0) g.TriNormals({last - 1, last});
            else g.MeanNormals({last - 1, last});
        }
        for (size_t i = Pick(3); i-- > 0;) {
            double at[3];
            Point(at);
            static const double angles[] = {0, 90, 33.3, -720, 1e10, 1e300};
            double height = std::fabs(Coordinate()) / 1e3 + 0.5;
            // Kept in range by the origin offset alone: seen nearer the origin than stored.
            if (offset != nullptr && Pick(3) == 0) {
                at[0] = -offset[0] * Uniform(0.5, 1);
                height = std::fabs(at[0]) / Uniform(10, 1e3);
            }
            const wxString text = Pick(40) == 0 ? LongLine() : Text();
            g.AddText(text, at, 1 + static_cast<int>(Pick(9)), static_cast<int>(Pick(2)), Plane(),
                      angles[Pick(std::size(angles))], height, kColour, nullptr, "stdtext");
        }
        for (size_t i = Pick(2); i-- > 0;) {
            double c[3];
            Point(c);
            // Up to the radius limit, a circle now and then.
            const double r = Pick(3) == 0 ? kMaxArcRadius * Uniform(0.99, 0.999999) : std::fabs(Coordinate()) / 4 + 1;
            const double a = Uniform(0, 6.28), b = Pick(4) == 0 ? a : Uniform(0, 6.28);
            AddArc(g, Plane(), c, r, a, b);
        }
    }

    // An arc about c of radius r from angle a to angle b in the plane.
    static void AddArc(Group& g, int plane, const double c[3], double r, double a, double b) {
        const PlaneAxes ax = AxesOfPlane(plane);
        double s[3] = {c[0], c[1], c[2]}, e[3] = {c[0], c[1], c[2]};
        s[ax.u] = c[ax.u] + r * std::cos(a), s[ax.v] = c[ax.v] + r * std::sin(a);
        e[ax.u] = c[ax.u] + r * std::cos(b), e[ax.v] = c[ax.v] + r * std::sin(b);
        g.AddArc(c, s, e, plane, kColour, nullptr);
    }

    // An origin offset, a main drawing and up to five groups, placed, turned and linked in chains
    // at random.
    void Fill(TestModel& m) {
        static const double offsets[] = {0, 1, 1e299, -5e299, 9e299, -kModelRange};
        const int axis = static_cast<int>(Pick(3));
        m.doc.OriginOffset[axis] = offsets[Pick(std::size(offsets))] * (Pick(2) == 0 ? 1 : Uniform(0, 1));
        FillGroup(m.main, m.doc.OriginOffset);
        Group* previous = nullptr;
        for (size_t i = Pick(6); i-- > 0;) {
            Group* g = m.store.NewGroup();
            FillGroup(*g, nullptr);
            for (double& x : g->position) x = Pick(2) == 0 ? 0 : Coordinate();
            for (double& r : g->rotation) r = Pick(2) == 0 ? 0 : Angle();
            g->ApplyPosition();
            g->AnglesToMatrix();
            g->dirty = 1;  // as a placement edit leaves it
            if (previous != nullptr && Pick(3) != 0) m.store.Link(previous, g);
            previous = g;
        }
        m.store.UpdateWorldMatrices();
    }

    // A model at the edge of what the exchange formats bring back: an origin offset that may be
    // large, a text of any alignment as far out as the range check takes it, and under a parent
    // turned about every axis a linked group, turned about z, holding a far line and an arc just
    // inside the radius limit or far smaller than the rounding of where it lies.
    void FillEdge(TestModel& m) {
        // Open in the same session takes the offset off every point again: on any axis, an offset
        // that the rounding far out swallows, or one that moves where the rounding falls.
        static const double offsets[] = {0, 1, 123.5, 1e140, 1e165, 1e170, 1e299, 5e299, kModelRange};
        const double* offset = m.doc.OriginOffset;
        for (double& o : m.doc.OriginOffset)
            if (Pick(2) == 0) o = offsets[Pick(std::size(offsets))] * Sign() * Uniform(0.5, 1);

        static const double heights[] = {1, 1e3, 1e290, 1e295};
        static const wchar_t* const texts[] = {L"A", L"AB CD", L"A\\nB", L"W\\nAB\\nC"};
        static const double angles[] = {0, 90, 180, 270, 33.3, -45};
        const wxString text = texts[Pick(std::size(texts))];
        const double height = heights[Pick(std::size(heights))] * Uniform(0.5, 1);
        const double angle = angles[Pick(std::size(angles))];
        const int axis = static_cast<int>(Pick(3));
        const double sign = Sign();
        // The furthest the check takes along the axis: the last double, found on its bit pattern,
        // that stays in range where it is stored and where it is seen.
        auto takes = [&](uint64_t bits) {
            double at[3] = {0, 0, 0};
            std::memcpy(&at[axis], &bits, sizeof bits);
            at[axis] *= sign;
            double seen[3];
            for (int k = 0; k < 3; ++k) seen[k] = at[k] + offset[k];
            return PointInModelRange(at) && TextLaysOutFinite(text, height, angle, seen, kStandardTextStyle);
        };
        uint64_t lo = 0, hi = 0x7FF0000000000000u;  // 0 and infinity
        if (takes(lo)) {
            while (hi - lo > 1) {
                const uint64_t mid = lo + (hi - lo) / 2;
                (takes(mid) ? lo : hi) = mid;
            }
            double at[3] = {0, 0, 0};
            std::memcpy(&at[axis], &lo, sizeof lo);
            at[axis] *= sign;
            m.main.AddText(text, at, 1 + static_cast<int>(Pick(9)), static_cast<int>(Pick(2)), 2, angle, height,
                           kColour, nullptr, kStandardTextStyle);
        }

        static const double far[] = {0, 1, 1e150, 1e161, 1e165, 1e170, 1e299};
        Group* parent = m.store.NewGroup();
        Group* child = m.store.NewGroup();
        for (double& x : parent->position) x = Pick(2) == 0 ? 0 : far[Pick(std::size(far))] * Sign() * Uniform(0.5, 1);
        for (double& r : parent->rotation) r = Uniform(-3.2, 3.2);
        // Often where the parent's turn, undone by the link, leaves it placed as it was.
        if (Pick(2) == 0) child->position[Pick(3)] = far[Pick(std::size(far))] * Sign() * Uniform(0.5, 1);
        if (Pick(2) == 0) child->rotation[2] = Uniform(-3.2, 3.2);
        if (everyPlane_)
            for (double& r : child->rotation) r = Pick(2) == 0 ? r : Angle();
        for (Group* g : {parent, child}) {
            g->ApplyPosition();
            g->AnglesToMatrix();
            g->dirty = 1;
        }
        double a[3] = {0, 0, 0}, b[3] = {0, 0, 0};
        b[Pick(3)] = Pick(2) == 0 ? kModelRange * Sign() : far[Pick(std::size(far))] * Sign() * Uniform(0.5, 1);
        LineData l;
        l.Set(a[0], a[1], a[2], b[0], b[1], b[2]);
        l.SetColour1(kColour);
        l.SetColour2(kColour);
        child->AddLine(l);
        double c[3] = {0, 0, 0};
        c[Pick(2)] = far[Pick(std::size(far))] * Sign() * Uniform(0.5, 1);
        const double r = Pick(3) == 0 ? 1e140 * Uniform(0.5, 1) : kMaxArcRadius * Uniform(0.99999, 1);
        const double from = Uniform(0, 6.28), to = Pick(4) == 0 ? from : Uniform(0, 6.28);
        AddArc(*child, Plane(), c, r, from, to);
        m.store.Link(parent, child);
        m.store.UpdateWorldMatrices();
    }

private:
    double Sign() { return Pick(2) == 0 ? 1 : -1; }
    int Plane() { return everyPlane_ ? static_cast<int>(Pick(3)) : 2; }
    double Angle() {
        if (!everyPlane_) return Uniform(-3.2, 3.2);
        static const double turns[] = {M_PI / 2, -M_PI / 2, M_PI, M_PI / 2 - 1e-7, M_PI / 2 + 1e-12, -M_PI / 2 + 3e-9};
        return Pick(3) == 0 ? Uniform(-3.2, 3.2) : turns[Pick(std::size(turns))];
    }
    size_t Pick(size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(rng_); }
    double Uniform(double a, double b) { return std::uniform_real_distribution<double>(a, b)(rng_); }

    std::mt19937_64 rng_;
    bool everyPlane_ = false;
};

// Line n (from 1) of a file's text, for a refusal that names it.
std::string LineOf(const std::string& text, uint64_t n) {
    size_t start = 0;
    for (uint64_t i = 1; i < n && start != std::string::npos; ++i) {
        start = text.find('\n', start);
        if (start != std::string::npos) ++start;
    }
    if (start == std::string::npos) return std::string();
    return text.substr(start, text.find('\n', start) - start);
}

RangeFault FaultOf(TestModel& m) { return ModelRangeFault(&m.main, m.store, nullptr, nullptr, m.doc.OriginOffset); }

bool StaysFinite(TestModel& m) { return FaultOf(m) == RangeFault::kNone; }

// Whether every number of the model is finite, looked at apart from the range check: what a
// read lets in that the check does not look at would show here.
bool EveryNumberFinite(const TestModel& m) {
    auto group = [](const Group& g) {
        for (const Vertex& v : g.iv)
            if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z)) return false;
        for (const Normal& n : g.normals)
            if (!std::isfinite(n.x) || !std::isfinite(n.y) || !std::isfinite(n.z)) return false;
        for (const Colour& c : g.colours)
            if (!std::isfinite(c.r) || !std::isfinite(c.g) || !std::isfinite(c.b) || !std::isfinite(c.a)) return false;
        for (const TexCoord& t : g.texCoords)
            if (!std::isfinite(t.u) || !std::isfinite(t.v)) return false;
        for (const CadText& t : g.texts)
            if (!std::isfinite(t.height) || !std::isfinite(t.angle) || !std::isfinite(t.width) ||
                !std::isfinite(t.totalHeight))
                return false;
        for (const double x : g.position)
            if (!std::isfinite(x)) return false;
        return true;
    };
    if (!group(m.main)) return false;
    for (int i = 0; i < m.store.GetCount(); ++i)
        if (!group(*m.store.Item(i))) return false;
    return true;
}

// A point where it is seen, and the largest number its placement summed: the scale its rounding
// is measured against.
using Point3 = std::array<double, 4>;

// Which arcs a format brings back as arcs, where they are seen; the others come back as the
// segments the view draws of them.
enum class ArcsKept {
    kAll,           // ZKV 5.0, and what a reader built
    kParallelToXY,  // ZKV 4.0, which brings every arc back in X-Y
    kInAxisPlanes,  // DXF, whose reader builds an arc in the axis plane its extrusion lies along
};

// What a model shows, each point where it is seen, whatever group or record holds it.
struct Seen {
    std::vector<std::array<Point3, 2>> lines;
    std::vector<std::array<Point3, 2>> segments;  // of the arcs the format brings back as lines
    std::vector<std::array<Point3, 3>> triangles;
    std::vector<std::array<Point3, 2>> arcs;  // centre, and radius first
    std::vector<std::wstring> textLines;      // every non-empty line of every text
    std::vector<std::tuple<std::wstring, Point3, double>> texts;  // text, insertion, height

    // latin1: as ZKV 5.0 stores texts, every character past U+00FF a "?".
    explicit Seen(TestModel& m, bool latin1 = false, ArcsKept kept = ArcsKept::kAll) : latin1_(latin1), kept_(kept) {
        m.store.ApplyPlacements();
        Take(m.main, m.doc.OriginOffset, false);
        for (int i = 0; i < m.store.GetCount(); ++i) Take(*m.store.Item(i), m.doc.OriginOffset, true);
        std::sort(textLines.begin(), textLines.end());
    }

private:
    bool latin1_;
    ArcsKept kept_;

    bool Kept(const Arc& a, const double world[16]) const {
        int plane = 2;
        bool reversed = false;
        const bool aligned = ElementPlacement(world).ArcPlane(a.plane, plane, reversed);
        return kept_ == ArcsKept::kAll || (aligned && (kept_ == ArcsKept::kInAxisPlanes || plane == 2));
    }

    void Take(const Group& g, const double offset[3], bool placed) {
        auto at = [&](const Vertex* v) {
            const double in[3] = {v->x, v->y, v->z};
            double out[3] = {in[0], in[1], in[2]};
            if (placed) g.ToWorld(in, out);
            double scale = 0;
            for (int k = 0; k < 3; ++k) scale = std::max({scale, std::fabs(in[k]), std::fabs(offset[k])});
            // Each position along the chain is summed, and may cancel another.
            for (const Group* a = placed ? &g : nullptr; a != nullptr; a = a->parent)
                for (const double x : a->position) scale = std::max(scale, std::fabs(x));
            return Point3{out[0] + offset[0], out[1] + offset[1], out[2] + offset[2], scale};
        };
        for (const Line& l : g.lines) lines.push_back({at(l.v1), at(l.v2)});
        for (const Triangle& t : g.triangles) triangles.push_back({at(t.v[0]), at(t.v[1]), at(t.v[2])});
        static const double kIdentity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
        for (const Arc& a : g.arcs) {
            const Point3 c = at(a.centre);
            const double r = a.GetRadius();
            if (Kept(a, placed ? g.worldMatrix : kIdentity)) {
                arcs.push_back({c, Point3{r, 0, 0, 0}});
                continue;
            }
            // Segments along it; their ends, placed by angles written with six decimals, are
            // measured against the radius too.
            auto segmentPoint = [&](const Vertex& v) {
                Point3 p = at(&v);
                p[3] = std::max(p[3], r * 1e6);
                return p;
            };
            if (kept_ == ArcsKept::kInAxisPlanes && a.IsCircle()) {
                // A DXF circle has no start: its segments start at the X axis of its OCS.
                const double* w = placed ? g.worldMatrix : kIdentity;
                const int axis = AxesOfPlane(a.plane).w;
                const double normal[3] = {w[4 * axis], w[4 * axis + 1], w[4 * axis + 2]};
                const DxfOcs ocs(normal);
                const int n = CircleSegmentsInUse();
                Point3 previous{};
                for (int k = 0; k <= n; ++k) {
                    const double angle = 2 * M_PI * k / n;
                    Point3 p = c;
                    for (int i = 0; i < 3; ++i)
                        p[i] += r * (std::cos(angle) * ocs.AxisX()[i] + std::sin(angle) * ocs.AxisY()[i]);
                    p[3] = std::max(p[3], r * 1e6);
                    if (k > 0) segments.push_back({previous, p});
                    previous = p;
                }
                continue;
            }
            a.ForEachSegment(
                [&](const Vertex& from, const Vertex& to) { segments.push_back({segmentPoint(from), segmentPoint(to)}); });
        }
        for (const CadText& t : g.texts) {
            std::wstring s = t.text.ToStdWstring();
            if (latin1_)
                for (wchar_t& c : s)
                    if (static_cast<uint32_t>(c) > 0xFF) c = L'?';
            texts.emplace_back(s, at(t.insertion), t.height);
            size_t start = 0;
            for (;;) {
                const size_t end = s.find(L"\\n", start);
                const std::wstring line = s.substr(start, end == std::wstring::npos ? std::wstring::npos : end - start);
                if (!line.empty()) textLines.push_back(line);
                if (end == std::wstring::npos) break;
                start = end + 2;
            }
        }
    }
};

// Whether a and b agree within the precision of a format: within absolute, or within relative
// of the larger of them and scale.
bool Near(double a, double b, double absolute, double relative, double scale = 0) {
    return std::fabs(a - b) <= absolute + relative * std::max({std::fabs(a), std::fabs(b), scale});
}

std::string Show(const Point3& p) {
    std::ostringstream out;
    out.precision(17);
    out << "(" << p[0] << ", " << p[1] << ", " << p[2] << ")";
    return out.str();
}

bool NearPoints(const Point3& a, const Point3& b, double absolute, double relative) {
    for (int k = 0; k < 3; ++k)
        if (!Near(a[k], b[k], absolute, relative, std::max(a[3], b[3]))) return false;
    return true;
}

// Which kinds of element a format keeps and how exactly its numbers come back.
struct Precision {
    const char* format;
    bool lines, triangles, arcs, texts, textLines;
    double absolute, relative;
    // The reader drops a segment whose ends it places at one point, as explode does: a segment
    // that short may be missing.
    bool pointsDropped = false;
};

// No preference among the read elements that match: the first is taken.
struct FirstMatch {
    template <class T>
    double operator()(const T&, const T&) const {
        return 0;
    }
};

// Whether every written element has a read one that matches it, each read one taken once, and
// every read one is taken: a rounding may change any order, so each is looked for among all, and
// of those that match the nearest by distance is taken. A written element marked optional may be
// missing.
template <class T, class Match, class Describe, class Distance = FirstMatch>
void ExpectMatched(const std::vector<T>& written, const std::vector<T>& read, Match match, Describe describe,
                   const char* kind, const std::vector<bool>& optional = {}, Distance distance = {}) {
    const auto isOptional = [&](size_t i) { return i < optional.size() && optional[i]; };
    size_t required = 0;
    for (size_t i = 0; i < written.size(); ++i) required += !isOptional(i);
    ASSERT_GE(read.size(), required) << kind;
    ASSERT_LE(read.size(), written.size()) << kind;
    std::vector<bool> taken(read.size(), false);
    // The required ones first, so that an optional one cannot take another's match.
    for (const bool pass : {false, true})
        for (size_t i = 0; i < written.size(); ++i) {
            if (isOptional(i) != pass) continue;
            size_t best = read.size();
            double bestDistance = 0;
            for (size_t j = 0; j < read.size(); ++j) {
                if (taken[j] || !match(read[j], written[i])) continue;
                const double d = distance(read[j], written[i]);
                if (best == read.size() || d < bestDistance) best = j, bestDistance = d;
                if (d == 0) break;
            }
            if (best < read.size()) {
                taken[best] = true;
                continue;
            }
            if (!pass) ADD_FAILURE() << kind << " " << describe(written[i]) << " was not read back";
        }
    for (size_t j = 0; j < read.size(); ++j)
        if (!taken[j]) ADD_FAILURE() << kind << " " << describe(read[j]) << " was read but not written";
}

// The differences between what was written and what was read, none when they agree.
void ExpectSeenAlike(const Seen& written, const Seen& read, const Precision& p) {
    SCOPED_TRACE(p.format);
    const double a = p.absolute, r = p.relative;
    const auto near = [a, r](const Point3& x, const Point3& y) { return NearPoints(x, y, a, r); };
    if (p.lines) {
        // The segments of arcs come back as lines among the others. Lines far out match loosely,
        // so each takes the nearest of those that match.
        std::vector<std::array<Point3, 2>> lines = written.lines;
        std::vector<bool> optional(lines.size(), false);
        for (const auto& l : written.segments) {
            lines.push_back(l);
            optional.push_back(p.pointsDropped && near(l[0], l[1]));
        }
        const auto apart = [](const auto& x, const auto& y) {
            double d = 0;
            for (int e = 0; e < 2; ++e)
                for (int k = 0; k < 3; ++k) d = std::max(d, std::fabs(x[e][k] - y[e][k]));
            return d;
        };
        ExpectMatched(
            lines, read.lines, [&](const auto& x, const auto& y) { return near(x[0], y[0]) && near(x[1], y[1]); },
            [](const auto& x) { return Show(x[0]) + " " + Show(x[1]); }, "line", optional, apart);
    }
    if (p.triangles) {
        ExpectMatched(
            written.triangles, read.triangles,
            [&](const auto& x, const auto& y) { return near(x[0], y[0]) && near(x[1], y[1]) && near(x[2], y[2]); },
            [](const auto& x) { return Show(x[0]) + " " + Show(x[1]) + " " + Show(x[2]); }, "triangle");
    }
    if (p.arcs) {
        // A radius rebuilt from its points rounds as the centre's coordinates do.
        const auto radiusNear = [a, r](const auto& x, const auto& y) {
            const Point3& c = y[0];
            const double scale = std::max({std::fabs(c[0]), std::fabs(c[1]), std::fabs(c[2]), c[3]});
            return Near(x[1][0], y[1][0], a, r, scale);
        };
        ExpectMatched(
            written.arcs, read.arcs, [&](const auto& x, const auto& y) { return near(x[0], y[0]) && radiusNear(x, y); },
            [](const auto& x) { return Show(x[0]) + " radius " + std::to_string(x[1][0]); }, "arc");
    }
    if (p.texts) {
        ExpectMatched(
            written.texts, read.texts,
            [&](const auto& x, const auto& y) {
                return std::get<0>(x) == std::get<0>(y) && near(std::get<1>(x), std::get<1>(y)) &&
                       Near(std::get<2>(x), std::get<2>(y), a, r);
            },
            [](const auto& x) {
                return wxString(std::get<0>(x)).substr(0, 40).utf8_string() + " at " + Show(std::get<1>(x));
            },
            "text");
    }
    if (p.textLines) {
        EXPECT_TRUE(read.textLines == written.textLines) << "text lines";
    }
}

// Fixed notation with six decimals: exact for large numbers, to 5e-7 for small ones.
constexpr double kSixDecimals = 1e-6;
// Doubles through a place and back, and a radius measured from rebuilt points.
constexpr double kRounding = 1e-13;
// Floats.
constexpr double kFloat = 2e-7;

// The files every writer makes of a model. An exchange format that could not bring the model
// back refuses it with a reason and writes nothing; unless refusals are allowed, none may.
struct Files {
    std::vector<uint8_t> zkv;
    std::string zkv40, dxf, obj;
    std::vector<uint8_t> stl;
    bool stlWritten = false;
    // What the ZKV 4.0 reader would refuse (the image is made all the same), and why DXF and OBJ
    // refused.
    RangeFault zkv40Refused = RangeFault::kNone;
    wxString dxfRefused, objRefused;

    explicit Files(TestModel& m, bool refusalsAllowed = false) {
        zkv = m.Write();
        zkv40 = ZkvFile::WriteText40(m.doc, 0, 1, &zkv40Refused);
        wxString failure;
        if (!DxfFile::Compose(m.main, m.store, m.doc.OriginOffset, dxf, failure)) {
            dxfRefused = failure;
            EXPECT_TRUE(dxf.empty());
            EXPECT_TRUE(failure.StartsWith("Nothing exported: DXF cannot bring this model back")) << failure;
        }
        if (!ObjFile::Compose(m.main, m.store, m.doc.OriginOffset, obj, objRefused)) {
            EXPECT_TRUE(obj.empty());
            EXPECT_TRUE(objRefused.StartsWith("Nothing exported: OBJ cannot bring this model back")) << objRefused;
        }
        // A model past the float range writes no STL file at all.
        stlWritten = StlFile::Compose(m.main, m.store, m.doc.OriginOffset, stl);
        if (!refusalsAllowed) {
            EXPECT_EQ(zkv40Refused, RangeFault::kNone) << "ZKV 4.0 refused";
            EXPECT_TRUE(dxfRefused.empty()) << dxfRefused;
            EXPECT_TRUE(objRefused.empty()) << objRefused;
        }
    }
};

std::vector<uint8_t> Bytes(const std::string& s) { return std::vector<uint8_t>(s.begin(), s.end()); }

bool NoLibrary(const wxString&, std::vector<uint8_t>&) { return false; }

// Each writer's file, read as Open reads it: after New, under no origin offset, and in the same
// session, under the origin offset of the document it was written from, which Open keeps. It must
// read, pass the range check with that offset and show what was written.
void ExpectOpensAlike(TestModel& m, const Files& f) {
    const Seen written(m), writtenLatin1(m, true);
    const Seen zkv40Written(m, false, ArcsKept::kParallelToXY), dxfWritten(m, false, ArcsKept::kInAxisPlanes);
    {
        TestModel back;
        ASSERT_EQ(back.Read(f.zkv), ZkvFile::kRead) << "ZKV 5.0";
        EXPECT_EQ(FaultOf(back), RangeFault::kNone) << "ZKV 5.0";
        ExpectSeenAlike(writtenLatin1, Seen(back), {"ZKV 5.0", true, true, true, true, true, 0, kRounding});
    }
    const double zero[3] = {0, 0, 0};
    bool zkv40Opens = true;
    for (const double* offset : {zero, static_cast<const double*>(m.doc.OriginOffset)}) {
        SCOPED_TRACE(offset == zero ? "opened after New" : "opened in the same session");
        auto fresh = [offset] {
            auto back = std::make_unique<TestModel>();
            std::copy(offset, offset + 3, back->doc.OriginOffset);
            return back;
        };
        {
            ZkvOlderContent content;
            ZkvParseError error;
            ASSERT_EQ(ZkvFile::ParseText40(Bytes(f.zkv40), offset, content, error), ZkvFile::kRead)
                << "ZKV 4.0, " << error.at << ": " << error.reason << "\n"
                << LineOf(f.zkv40, error.at);
            auto back = fresh();
            ZkvFile::BuildOlder(content, "/models/", back->store, back->doc.TextureFiles);
            zkv40Opens &= FaultOf(*back) == RangeFault::kNone;
            if (f.zkv40Refused == RangeFault::kNone)
                ExpectSeenAlike(zkv40Written, Seen(*back),
                                {"ZKV 4.0", true, true, true, true, true, kSixDecimals, kRounding});
        }
        if (f.dxfRefused.empty()) {
            DxfContent content;
            DxfRefusal refusal;
            ASSERT_TRUE(DxfFile::Parse(Bytes(f.dxf), offset, content, refusal))
                << "DXF, line " << refusal.line << ": " << refusal.reason << "\n"
                << LineOf(f.dxf, refusal.line);
            auto back = fresh();
            DxfFile::Build(content, back->main);
            EXPECT_EQ(FaultOf(*back), RangeFault::kNone) << "DXF";
            ExpectSeenAlike(dxfWritten, Seen(*back), {"DXF", true, true, true, false, true, kSixDecimals, kRounding, true});
        }
        if (f.objRefused.empty()) {
            ObjContent content;
            wxString refusal;
            ASSERT_TRUE(ObjFile::Parse(Bytes(f.obj), "/models/", NoLibrary, content, refusal)) << "OBJ, " << refusal;
            auto back = fresh();
            ObjFile::Build(content, back->store, back->doc.TextureFiles, offset);
            EXPECT_EQ(FaultOf(*back), RangeFault::kNone) << "OBJ";
            ExpectSeenAlike(written, Seen(*back), {"OBJ", false, true, false, false, false, kSixDecimals, kRounding});
        }
        if (f.stlWritten) {
            StlContent content;
            wxString refusal;
            ASSERT_TRUE(StlFile::Parse(f.stl, content, refusal)) << "STL, " << refusal;
            auto back = fresh();
            StlFile::Build(content, back->main, offset);
            EXPECT_EQ(FaultOf(*back), RangeFault::kNone) << "STL";
            ExpectSeenAlike(written, Seen(*back), {"STL", false, true, false, false, false, 1e-30, kFloat});
        }
    }
    // The export's own look at what the reader builds agrees with the reader's range check: it
    // refuses exactly what Open would refuse.
    EXPECT_EQ(!zkv40Opens, f.zkv40Refused != RangeFault::kNone) << "ZKV 4.0";
}

// Each writer's file inserted into the document it was written from, as Insert does: read with
// that document's origin offset and added to its model. The model then passes the range check,
// or the check names what it refuses; either way, what it lets in is all numbers.
using Generator = void (*)(uint64_t seed, TestModel& m);

void RandomFill(uint64_t seed, TestModel& m) { RandomModel(seed).Fill(m); }
void EdgeFill(uint64_t seed, TestModel& m) { RandomModel(seed).FillEdge(m); }
void TurnedFill(uint64_t seed, TestModel& m) { RandomModel(seed).EveryPlane().Fill(m); }
void TurnedEdgeFill(uint64_t seed, TestModel& m) { RandomModel(seed).EveryPlane().FillEdge(m); }

void ExpectInsertsOrRefuses(uint64_t seed, Generator fill, const Files& f) {
    // One document takes each file in turn; a refusal gives the model back as it was.
    auto m = std::make_unique<TestModel>();
    fill(seed, *m);
    const auto judge = [&](const char* format) {
        if (FaultOf(*m) == RangeFault::kNone) {
            EXPECT_TRUE(EveryNumberFinite(*m)) << format << " inserted";
            return;
        }
        m = std::make_unique<TestModel>();
        fill(seed, *m);
    };
    {
        ZkvContent content;
        ASSERT_EQ(ZkvFile::ParseBinary(f.zkv, content), ZkvFile::kRead);
        ZkvFile::MergeModel(content, "/models/", m->doc);
        judge("ZKV 5.0");
    }
    if (f.zkv40Refused == RangeFault::kNone) {
        ZkvOlderContent content;
        ZkvParseError error;
        if (ZkvFile::ParseText40(Bytes(f.zkv40), m->doc.OriginOffset, content, error) == ZkvFile::kRead) {
            ZkvFile::BuildOlder(content, "/models/", m->store, m->doc.TextureFiles);
            judge("ZKV 4.0");
        } else {
            EXPECT_FALSE(error.reason.empty()) << "ZKV 4.0";
        }
    }
    if (f.dxfRefused.empty()) {
        DxfContent content;
        DxfRefusal refusal;
        if (DxfFile::Parse(Bytes(f.dxf), m->doc.OriginOffset, content, refusal)) {
            DxfFile::Build(content, m->main);
            judge("DXF");
        } else {
            EXPECT_FALSE(refusal.reason.empty()) << "DXF";
        }
    }
    if (f.objRefused.empty()) {
        ObjContent content;
        wxString refusal;
        ASSERT_TRUE(ObjFile::Parse(Bytes(f.obj), "/models/", NoLibrary, content, refusal)) << "OBJ, " << refusal;
        ObjFile::Build(content, m->store, m->doc.TextureFiles, m->doc.OriginOffset);
        judge("OBJ");
    }
    if (f.stlWritten) {
        StlContent content;
        wxString refusal;
        ASSERT_TRUE(StlFile::Parse(f.stl, content, refusal)) << "STL, " << refusal;
        StlFile::Build(content, m->main, m->doc.OriginOffset);
        judge("STL");
    }
}

// Models of seeds from first on until count of them pass the range check; each is written,
// opened and inserted. The number of models tried is returned; refused, when given, counts the
// exports that were refused.
int CheckModels(uint64_t first, int count, Generator fill = RandomFill, int* refused = nullptr) {
    int models = 0;
    uint64_t seed = first;
    for (; models < count && seed < first + 20 * static_cast<uint64_t>(count); ++seed) {
        TestModel m;
        fill(seed, m);
        // Only a model inside the range is one the program holds.
        if (!StaysFinite(m)) continue;
        ++models;
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        const Files files(m, refused != nullptr);
        if (refused != nullptr)
            *refused += (files.zkv40Refused != RangeFault::kNone) + !files.dxfRefused.empty() +
                        !files.objRefused.empty();
        ExpectOpensAlike(m, files);
        ExpectInsertsOrRefuses(seed, fill, files);
        if (testing::Test::HasFailure()) break;
    }
    return models;
}

}  // namespace

// Several runs of seeds, each of 500 models the range check takes.
TEST(RoundTrip, EveryWrittenFormatReadsBack) {
    InstallFontFileLoader();
    for (const uint64_t first : {1u, 100000u, 200000u, 300000u}) {
        SCOPED_TRACE(testing::Message() << "seeds from " << first);
        EXPECT_EQ(CheckModels(first, 500), 500);
        if (HasFailure()) break;
    }
}

// Seeds that once failed while this test was made, kept as fixed cases: texts past Latin-1 in
// ZKV 5.0 (1), placements that round along a chain (4, 55, 106) and a turned arc in ZKV 4.0 (215).
TEST(RoundTrip, SeedsThatFailedOnce) {
    InstallFontFileLoader();
    for (const uint64_t seed : {1, 4, 55, 106, 215}) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        EXPECT_EQ(CheckModels(seed, 1), 1);
    }
}

// A TEXT turned by 1e308 degrees, a finite angle whose radians are not: it reads with a finite
// box, and every file written of it reads back.
TEST(RoundTrip, TextTurnedByAHugeAngle) {
    const std::string file = "0\nSECTION\n2\nENTITIES\n0\nTEXT\n10\n1\n20\n2\n40\n3\n50\n1e308\n1\nAB\n0\nENDSEC\n0\nEOF\n";
    const double zero[3] = {0, 0, 0};
    DxfContent content;
    DxfRefusal refusal;
    ASSERT_TRUE(DxfFile::Parse(std::vector<uint8_t>(file.begin(), file.end()), zero, content, refusal));
    TestModel m;
    DxfFile::Build(content, m.main);
    ASSERT_EQ(m.main.texts.GetCount(), 1);
    for (const TextCorner& corner : m.main.texts[0].Corners())
        EXPECT_TRUE(std::isfinite(corner.x) && std::isfinite(corner.y) && std::isfinite(corner.z));
    ExpectOpensAlike(m, Files(m));
}

// Texts as long as the model holds them, a stored break counted once, are written and read back
// by every format; one character more is kept out of the model by the range check. One line of
// characters that DXF writes as escapes or codes (seven characters for an "é", three for a
// percent sign of a run, fourteen for a letter past U+FFFF) reads back from DXF too.
TEST(RoundTrip, TextsAsLongAsTheModelHoldsReadBack) {
    InstallFontFileLoader();
    const wxString line(L'\u00e9', 120);
    wxString broken;
    while (TextUnitCount(broken) + line.length() + 1 <= 60000) broken += line + "\\n";
    broken += wxString('%', kMaxTextUnits - TextUnitCount(broken));
    const wxString texts[] = {wxString('A', kMaxTextUnits), broken, wxString(L'\u00e9', kMaxTextUnits),
                              wxString('%', kMaxTextUnits), wxString(L'\U0001F600', kMaxTextUnits)};
    for (const wxString& text : texts) {
        SCOPED_TRACE(text.substr(0, 2));
        ASSERT_EQ(TextUnitCount(text), kMaxTextUnits);
        TestModel m;
        const double at[3] = {0, 0, 0};
        m.main.AddText(text, at, 1, 0, 2, 0, 1, kColour, nullptr, "stdtext");
        ASSERT_TRUE(StaysFinite(m));
        ExpectOpensAlike(m, Files(m));
        m.main.texts[0].text += "x";
        EXPECT_EQ(FaultOf(m), RangeFault::kTextLength);
    }
}

// Models at the edge of what each exchange format brings back: every export opens again with
// the model's own range check, or is refused, and a ZKV 4.0 export is refused exactly when Open
// would refuse its file.
TEST(RoundTrip, ModelsAtTheEdgeOpenAgainOrAreRefused) {
    InstallFontFileLoader();
    int refused = 0;
    EXPECT_EQ(CheckModels(1, 400, EdgeFill, &refused), 400);
    // The edge is where the formats fail: some of these must be refused, or the test shows nothing.
    EXPECT_GT(refused, 0);
}

// Arcs, circles and texts in all three planes, in groups turned about every axis by right angles,
// half turns, pitches near a right angle and any angle, linked under turned parents, at ordinary
// coordinates and at the range's edge: every export opens again where the model showed them, arcs
// in axis planes as arcs and others as segments along them, or is refused with its reason.
TEST(RoundTrip, TurnedArcsAndTextsOpenAgainWhereTheyAreSeen) {
    InstallFontFileLoader();
    int refused = 0;
    EXPECT_EQ(CheckModels(1, 60, TurnedFill, &refused), 60);
    EXPECT_EQ(CheckModels(1, 60, TurnedEdgeFill, &refused), 60);
    EXPECT_GT(refused, 0);
}

// A line to the edge of the range in a group linked under a parent turned about every axis: the
// writers place it as the range check does, not by the world matrix the link left, which rounds
// otherwise and once wrote x = 1.0000000000000002e300.
TEST(RoundTrip, LinkedUnderATurnedParentOpensAgain) {
    TestModel m;
    Group* parent = m.store.NewGroup();
    Group* child = m.store.NewGroup();
    parent->rotation[0] = -1.5, parent->rotation[1] = -0.5, parent->rotation[2] = 1;
    parent->AnglesToMatrix();
    parent->dirty = 1;
    LineData l;
    l.Set(0, 0, 0, kModelRange, 0, 0);
    l.SetColour1(kColour);
    l.SetColour2(kColour);
    child->AddLine(l);
    ASSERT_EQ(m.store.Link(parent, child), 0);
    m.store.UpdateWorldMatrices();
    ASSERT_TRUE(StaysFinite(m));
    ExpectOpensAlike(m, Files(m));
}

// A text as far down as the check takes it: DXF stands each line at its baseline, below the
// insertion point unless the text hangs from its top row, so that export is refused and says
// why; every other export opens again.
TEST(RoundTrip, TextsAtTheEdgeInEveryAlignment) {
    InstallFontFileLoader();
    for (int alignment = 1; alignment <= 9; ++alignment) {
        SCOPED_TRACE(testing::Message() << "alignment " << alignment);
        TestModel m;
        const double at[3] = {0, -9.9999999865714289e299, 0};
        m.main.AddText("A", at, alignment, 0, 2, 0, 1e290, kColour, nullptr, kStandardTextStyle);
        ASSERT_TRUE(StaysFinite(m));
        const Files files(m, true);
        EXPECT_EQ(files.zkv40Refused, RangeFault::kNone);
        EXPECT_EQ(files.dxfRefused.empty(), alignment >= 7) << files.dxfRefused;
        if (!files.dxfRefused.empty()) {
            EXPECT_TRUE(files.dxfRefused.Contains("a text out of the range of numbers")) << files.dxfRefused;
        }
        ExpectOpensAlike(m, files);
    }
}

// An arc just inside the radius limit, far out in a group turned about z: the radius DXF and
// ZKV 4.0 bring back is measured from rounded points and may pass the limit; such an export is
// refused, any other opens again. An arc far smaller than the rounding where it lies comes back
// from ZKV 4.0 as that rounding, past the limit, and is refused; DXF brings it back as a point.
TEST(RoundTrip, ArcsAtTheRadiusLimitOpenAgainOrAreRefused) {
    int refused = 0;
    for (const double turn : {0.3, 1.1, 2.5, -0.7}) {
        for (const double from : {0.4, 0.8, 2.0, 2.9, 5.9}) {
            SCOPED_TRACE(testing::Message() << "turn " << turn << ", from " << from);
            TestModel m;
            Group* g = m.store.NewGroup();
            g->position[0] = 1.87e161;
            g->rotation[2] = turn;
            g->ApplyPosition();
            g->AnglesToMatrix();
            g->dirty = 1;
            const double r = 9.99993e149;
            const double c[3] = {0, 0, 0}, s[3] = {r * std::cos(from), r * std::sin(from), 0};
            const double e[3] = {r * std::cos(from + 1), r * std::sin(from + 1), 0};
            g->AddArc(c, s, e, 2, kColour, nullptr);
            m.store.UpdateWorldMatrices();
            ASSERT_TRUE(StaysFinite(m));
            const Files files(m, true);
            refused += (files.zkv40Refused != RangeFault::kNone) + !files.dxfRefused.empty();
            ExpectOpensAlike(m, files);
        }
    }
    EXPECT_GT(refused, 0);

    TestModel m;
    m.doc.OriginOffset[0] = 1e170;
    // Just short of half the spacing of doubles there: the centre rounds down, the start up.
    const double half = (std::nextafter(1e170, 2e170) - 1e170) / 2;
    const double c[3] = {half - 1e139, 0, 0}, s[3] = {half - 1e139 + 1e140, 0, 0};
    m.main.AddArc(c, s, s, 2, kColour, nullptr);
    ASSERT_TRUE(StaysFinite(m));
    const Files files(m, true);
    EXPECT_EQ(files.zkv40Refused, RangeFault::kArcRadius);
    EXPECT_TRUE(files.dxfRefused.empty()) << files.dxfRefused;
    ExpectOpensAlike(m, files);
}

// Open keeps the document's origin offset and takes it off every point it reads, so an export is
// judged as it reads under that offset too: a DXF text whose baseline stands below the range once
// the offset is taken off, and arcs at the radius limit whose start the rounding of a far offset
// no longer swallows. Each export opens again in the same session or is refused with a reason.
TEST(RoundTrip, ExportsOpenAgainUnderTheSessionsOriginOffset) {
    InstallFontFileLoader();
    {
        TestModel m;
        m.doc.OriginOffset[1] = 5e299;
        const double at[3] = {0, -1e300, 0};
        m.main.AddText("A", at, 1, 0, 2, 0, 1e295, kColour, nullptr, kStandardTextStyle);
        ASSERT_TRUE(StaysFinite(m));
        const Files files(m, true);
        EXPECT_TRUE(files.dxfRefused.Contains("a point out of the range of numbers")) << files.dxfRefused;
        ExpectOpensAlike(m, files);
    }
    int refused = 0;
    for (const double from : {0.1, 0.4, 0.8, 1.3, 2.0, 2.9, 4.1, 5.9}) {
        SCOPED_TRACE(testing::Message() << "from " << from);
        // The largest radius the range check takes at this angle.
        for (double r = kMaxArcRadius;; r = std::nextafter(r, 0.0)) {
            TestModel m;
            m.doc.OriginOffset[0] = 1e299, m.doc.OriginOffset[1] = 123.5, m.doc.OriginOffset[2] = 123.5;
            const double c[3] = {0, 0, 0}, s[3] = {r * std::cos(from), r * std::sin(from), 0};
            const double e[3] = {r * std::cos(from + 2), r * std::sin(from + 2), 0};
            m.main.AddArc(c, s, e, 2, kColour, nullptr);
            if (!StaysFinite(m)) continue;
            const Files files(m, true);
            refused += (files.zkv40Refused != RangeFault::kNone) + !files.dxfRefused.empty();
            ExpectOpensAlike(m, files);
            break;
        }
    }
    EXPECT_GT(refused, 0);
}

// A text whose style has no font lays nothing out, but DXF brings it back in the standard style:
// the range check bounds it as that lays it out, so what it takes every format brings back.
TEST(RoundTrip, TextOfAStyleWithoutAFont) {
    InstallFontFileLoader();
    const double origin[3] = {0, 0, 0};
    for (const double height : {1.0, 1e290, 1e297, 1e299}) {
        SCOPED_TRACE(height);
        TestModel m;
        m.main.AddText("AB\\nC", origin, 1, 0, 2, 0, height, kColour, nullptr, "nofont");
        const double seen[3] = {0, 0, 0};
        EXPECT_EQ(StaysFinite(m), TextLaysOutFinite("AB\\nC", height, 0, seen, kStandardTextStyle));
        if (StaysFinite(m)) ExpectOpensAlike(m, Files(m));
    }
}
