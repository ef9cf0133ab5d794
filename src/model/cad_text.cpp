// Texts: the stroke tables, the text frame, the box, the layout with the global stroke font and
// printing of the strokes.
#include "model/cad_text.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>

#include <wx/intl.h>

#include "model/cad_text_range.h"
#include "model/plane_axes.h"
#include "model/vector_font.h"

namespace {

// Cosine and sine of an angle in degrees, exact at the four right angles.
void CosSin(double degrees, double& c, double& s) {
    if (degrees == 0) {
        c = 1, s = 0;
    } else if (degrees == 90) {
        c = 0, s = 1;
    } else if (degrees == 180) {
        c = -1, s = 0;
    } else if (degrees == 270) {
        c = 0, s = -1;
    } else {
        const double a = degrees * M_PI / 180.0;
        c = std::cos(a);
        s = std::sin(a);
    }
}

// The u and v axes of the text frame in model coordinates, unmirrored.
void FrameAxes(int plane, double degrees, double u[3], double v[3]) {
    double c, s;
    CosSin(degrees, c, s);
    switch (plane) {
    case 0:
        u[0] = 0, u[1] = c, u[2] = s;
        v[0] = 0, v[1] = -s, v[2] = c;
        break;
    case 1:
        u[0] = s, u[1] = 0, u[2] = c;
        v[0] = -c, v[1] = 0, v[2] = s;
        break;
    default:
        u[0] = c, u[1] = s, u[2] = 0;
        v[0] = -s, v[1] = c, v[2] = 0;
        break;
    }
}

bool IsLineBreakAt(const wxString& text, wxString::const_iterator it) {
    if (((*it).GetValue() & 0xFF) != '\\') return false;
    ++it;
    return it != text.end() && ((*it).GetValue() & 0xFF) == 'n';
}

// The global font holding the style, or null when it cannot be had; a style that failed before
// has been reported once already.
const VectorFont* FontOfStyle(const wxString& style) {
    VectorFont& font = GlobalFont();
    const bool knownFailure = font.HasFailed(style);
    if (!font.Load(style)) {
        if (!knownFailure) ShowFontMessage(wxGetTranslation("Font not Found"), wxGetTranslation("Fatal error"));
        return nullptr;
    }
    return &font;
}

// The largest magnitude of a glyph's coordinates.
double GlyphReach(const Glyph& g) {
    double reach = 0;
    for (const double c : g.points) reach = std::max(reach, std::fabs(c));
    return reach;
}

}  // namespace

bool TextLaysOutFinite(const wxString& text, double height, double angle, const double insertion[3],
                       const wxString& style) {
    if (!std::isfinite(height) || !std::isfinite(angle)) return false;
    double base = 0;
    for (int k = 0; k < 3; ++k) {
        if (!std::isfinite(insertion[k])) return false;
        base = std::max(base, std::fabs(insertion[k]));
    }
    const VectorFont* font = FontOfStyle(style);
    if (!font) return true;  // nothing is laid out

    // In glyph units: every pen position lies within the sum of the advances (pen) and every line
    // within the lines' count times their spacing (rows); a stroke point adds its glyph's reach.
    // Each number the layout, the box and printing make is then at most
    // base + height × (3 × reach + 2 × pen + 2 × rows), the alignment shift included.
    std::array<double, 256> reachOf;
    reachOf.fill(-1);
    double reach = 0, pen = 0, rows = 1;
    for (auto it = text.begin(); it != text.end(); ++it) {
        if (IsLineBreakAt(text, it)) {
            rows += 1.3;
            ++it;
            continue;
        }
        const unsigned code = (*it).GetValue() & 0xFF;
        const Glyph& g = font->glyphs[code];
        if (reachOf[code] < 0) reachOf[code] = GlyphReach(g);
        reach = std::max(reach, reachOf[code]);
        pen += std::fabs(g.advance);
    }
    // The part the height scales is taken twice: room for the rounding of the sums on the way.
    return std::isfinite(base + 2 * std::fabs(height) * (3 * reach + 2 * pen + 2 * rows));
}

int PageCoordinate(double v) {
    if (std::isnan(v)) return 0;
    if (v >= static_cast<double>(INT_MAX)) return INT_MAX;
    if (v <= static_cast<double>(INT_MIN)) return INT_MIN;
    return static_cast<int>(v);
}

CadText::CadText(const CadText& other)
    : insertion(other.insertion),
      text(other.text),
      alignment(other.alignment),
      flip(other.flip),
      plane(other.plane),
      index(other.index),
      colour(other.colour),
      width(other.width),
      totalHeight(other.totalHeight),
      strokePoints(other.strokePoints),
      triangles(other.triangles),
      strokes(other.strokes),
      style(other.style),
      angle(other.angle),
      height(other.height) {
    std::copy(other.corners, other.corners + 4, corners);
    // The copied strokes still point into the source's points; send each to the copy's point at
    // the same position.
    auto positionIn = [&other](const Vertex* p) {
        if (!p) return -1;
        const int i = p->index;
        if (i >= 0 && i < other.strokePoints.GetCount() && other.strokePoints.Ptr(i) == p) return i;
        return other.strokePoints.Index(*p);
    };
    for (int k = 0; k < strokes.GetCount(); ++k) {
        Line& line = strokes[k];
        const int i = positionIn(line.v1);
        const int j = positionIn(line.v2);
        line.v1 = i >= 0 ? strokePoints.Ptr(i) : nullptr;
        line.v2 = j >= 0 ? strokePoints.Ptr(j) : nullptr;
    }
}

CadText& CadText::operator=(const CadText& other) {
    if (this != &other) {
        CadText copy(other);
        *this = std::move(copy);
    }
    return *this;
}

void CadText::Set(Vertex* insertionPoint, int align, int flipped, int planeCode, double angleDeg, double charHeight,
                  Colour* textColour, const wxString& styleName) {
    insertion = insertionPoint;
    alignment = align;
    flip = flipped;
    plane = planeCode;
    angle = angleDeg;
    height = charHeight;
    colour = textColour;
    style = styleName;
}

Vertex* CadText::AddStrokePoint(const double p[3]) {
    Vertex v;
    v.x = p[0];
    v.y = p[1];
    v.z = p[2];
    v.index = strokePoints.GetCount();
    return strokePoints.Append(v);
}

void CadText::AddStroke(int i, int j) {
    // A glyph naming a point it does not have would otherwise leave a stroke pointing nowhere.
    const int n = strokePoints.GetCount();
    if (i < 0 || j < 0 || i >= n || j >= n) return;
    Line line;
    line.v1 = strokePoints.Ptr(i);
    line.v2 = strokePoints.Ptr(j);
    strokes.Add(line);
}

Vertex* CadText::FindStrokePoint(const double p[3]) {
    for (Vertex& v : strokePoints)
        if (v.x == p[0] && v.y == p[1] && v.z == p[2]) return &v;
    return AddStrokePoint(p);
}

void CadText::FrameToModel(const double uvw[3], double out[3]) const {
    double u[3], v[3];
    FrameAxes(plane, angle, u, v);
    const double pu = flip ? -uvw[0] : uvw[0];
    const double base[3] = {insertion ? insertion->x : 0, insertion ? insertion->y : 0, insertion ? insertion->z : 0};
    for (int k = 0; k < 3; ++k) out[k] = base[k] + pu * u[k] + uvw[1] * v[k];
    out[AxesOfPlane(plane).w] += uvw[2];
}

void CadText::UpdateBox() {
    if (alignment < 1 || alignment > 9 || !insertion) return;
    const double w = flip ? -width : width;
    const double h = totalHeight;
    const int column = (alignment - 1) % 3;
    const int row = (alignment - 1) / 3;
    const double uL[3] = {0, -w / 2, -w};
    const double uR[3] = {w, w / 2, 0};
    const double vT[3] = {0, h / 2, h};
    const double vB[3] = {-h, -h / 2, 0};
    const double us[4] = {uL[column], uR[column], uL[column], uR[column]};
    const double vs[4] = {vT[row], vT[row], vB[row], vB[row]};
    double axisU[3], axisV[3];
    FrameAxes(plane, angle, axisU, axisV);
    const double base[3] = {insertion->x, insertion->y, insertion->z};
    for (int k = 0; k < 4; ++k) {
        Vertex& corner = corners[k];
        if (us[k] == 0 && vs[k] == 0) {
            corner.x = base[0], corner.y = base[1], corner.z = base[2];
            continue;
        }
        double p[3];
        for (int a = 0; a < 3; ++a) p[a] = base[a] + us[k] * axisU[a] + vs[k] * axisV[a];
        corner.x = p[0], corner.y = p[1], corner.z = p[2];
    }
}

bool CadText::Layout() {
    const VectorFont* loaded = FontOfStyle(style);
    if (!loaded) return false;
    const VectorFont& font = *loaded;
    strokes.DoEmpty();
    triangles.DoEmpty();
    strokePoints.DoEmpty();

    const double h = height;
    const int column = alignment >= 1 && alignment <= 9 ? (alignment - 1) % 3 : 0;
    double newWidth = 0;
    double y = h;
    double x = 0;
    int lineStart = 0;
    auto endLine = [&]() {
        newWidth = std::max(newWidth, x);
        const double shift = column == 1 ? -x / 2 : column == 2 ? -x : 0;
        if (shift != 0)
            for (int i = lineStart; i < strokePoints.GetCount(); ++i) strokePoints[i].x += shift;
    };
    for (auto it = text.begin(); it != text.end(); ++it) {
        if (IsLineBreakAt(text, it)) {
            endLine();
            y += 1.3 * h;
            x = 0;
            lineStart = strokePoints.GetCount();
            ++it;
            continue;
        }
        const Glyph& g = font.glyphs[(*it).GetValue() & 0xFF];
        const int first = strokePoints.GetCount();
        for (int i = 0; i < g.PointCount(); ++i) {
            const double p[3] = {h * g.points[3 * i] + x, h * g.points[3 * i + 1] - y, h * g.points[3 * i + 2]};
            AddStrokePoint(p);
        }
        for (int k = 0; k < g.LineCount(); ++k) {
            const int a = g.linePairs[2 * k], b = g.linePairs[2 * k + 1];
            if (a >= 0 && b >= 0 && a < g.PointCount() && b < g.PointCount()) AddStroke(first + a, first + b);
        }
        x += g.advance * h;
    }
    endLine();
    width = newWidth;
    totalHeight = y;

    const int row = alignment >= 1 && alignment <= 9 ? (alignment - 1) / 3 : 0;
    const double lift = row == 1 ? totalHeight / 2 : row == 2 ? totalHeight : 0;
    if (lift != 0)
        for (Vertex& p : strokePoints) p.y += lift;
    UpdateBox();
    return true;
}

void CadText::Print(const SegmentSink& drawLine, const double world[16], double sx, double sy, double ox,
                    double oy) const {
    if (plane < 0 || plane > 2 || !insertion) return;
    const double* m = world;
    auto toPage = [&](const Vertex* p, int& px, int& py) {
        const double uvw[3] = {p->x, p->y, p->z};
        double q[3];
        FrameToModel(uvw, q);
        px = PageCoordinate((m[0] * q[0] + m[4] * q[1] + m[8] * q[2] + m[12] - ox) * sx);
        py = PageCoordinate((m[1] * q[0] + m[5] * q[1] + m[9] * q[2] + m[13] - oy) * sy);
    };
    for (const Line& s : strokes) {
        if (!s.v1 || !s.v2) continue;
        int x1, y1, x2, y2;
        toPage(s.v1, x1, y1);
        toPage(s.v2, x2, y2);
        drawLine(x1, y1, x2, y2);
    }
}
