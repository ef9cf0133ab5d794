// Texts: the text frame, the box, the layout with the style's stroke font and printing of the
// strokes made from it.
#include "model/cad_text.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "model/cad_text_range.h"
#include "model/model_range.h"
#include "model/plane_axes.h"
#include "model/vector_font.h"

namespace {

// The u and v axes of the text frame in model coordinates, unmirrored.
void FrameAxes(int plane, double degrees, double u[3], double v[3]) {
    double c, s;
    TextCosSin(degrees, c, s);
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

}  // namespace

bool TextLaysOutFinite(const wxString& text, double height, double angle, const double insertion[3],
                       const wxString& style) {
    if (!std::isfinite(height) || !std::isfinite(angle)) return false;
    double base = 0;
    for (int k = 0; k < 3; ++k) {
        if (!std::isfinite(insertion[k])) return false;
        base = std::max(base, std::fabs(insertion[k]));
    }
    std::shared_ptr<const LoadedFont> font = StyleFont(style);
    if (!font && style != kStandardTextStyle) font = StyleFont(kStandardTextStyle);
    if (!font) return true;  // nothing is laid out

    // In glyph units: every pen position lies within the sum of the advances (pen) and every line
    // within the lines' count times their spacing (rows); a stroke point adds its glyph's reach.
    // Each number the layout, the box and printing make is then at most
    // base + height × (3 × reach + 2 × pen + 2 × rows), the alignment shift included.
    double reach = 0, pen = 0, rows = 1;
    const wchar_t* s = text.wc_str();
    const size_t n = text.length();
    for (size_t start = 0;; rows += 1.3) {
        const TextLine line = MeasureTextLine(font->glyphs, s, n, start, 1, [&](unsigned code, double, double) {
            reach = std::max(reach, font->reach[code]);
            pen += std::fabs(font->glyphs[code].advance);
            return true;
        });
        if (line.end >= n) break;
        start = line.end + 2;
    }
    // The part the height scales is taken twice: room for the rounding of the sums on the way.
    return InModelRange(base + 2 * std::fabs(height) * (3 * reach + 2 * pen + 2 * rows));
}

void TextCosSin(double degrees, double& c, double& s) {
    if (degrees == 0) {
        c = 1, s = 0;
    } else if (degrees == 90) {
        c = 0, s = 1;
    } else if (degrees == 180) {
        c = -1, s = 0;
    } else if (degrees == 270) {
        c = 0, s = -1;
    } else {
        // Whole turns are taken off first: the radians of a huge angle would overflow.
        const double a = std::fmod(degrees, 360.0) * M_PI / 180.0;
        c = std::cos(a);
        s = std::sin(a);
    }
}

int PageCoordinate(double v) {
    if (std::isnan(v)) return 0;
    if (v >= static_cast<double>(INT_MAX)) return INT_MAX;
    if (v <= static_cast<double>(INT_MIN)) return INT_MIN;
    return static_cast<int>(v);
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

TextFrame CadText::Frame(double angleDeg, int flipped) const {
    TextFrame f;
    FrameAxes(plane, angleDeg, f.u, f.v);
    if (flipped)
        for (double& c : f.u) c = -c;
    if (insertion) f.base[0] = insertion->x, f.base[1] = insertion->y, f.base[2] = insertion->z;
    f.normalAxis = AxesOfPlane(plane).w;
    return f;
}

TextBox CadText::Corners() const {
    const bool aligned = alignment >= 1 && alignment <= 9;
    const int column = aligned ? (alignment - 1) % 3 : 0;
    const int row = aligned ? (alignment - 1) / 3 : 0;
    const double w = flip ? -width : width;
    const double h = totalHeight;
    const double uL[3] = {0, -w / 2, -w};
    const double uR[3] = {w, w / 2, 0};
    const double vT[3] = {0, h / 2, h};
    const double vB[3] = {-h, -h / 2, 0};
    const double us[4] = {uL[column], uR[column], uL[column], uR[column]};
    const double vs[4] = {vT[row], vT[row], vB[row], vB[row]};
    double axisU[3], axisV[3];
    FrameAxes(plane, angle, axisU, axisV);
    const double base[3] = {insertion ? insertion->x : 0, insertion ? insertion->y : 0, insertion ? insertion->z : 0};
    TextBox box;
    for (int k = 0; k < 4; ++k) {
        TextCorner& corner = box[static_cast<size_t>(k)];
        if (us[k] == 0 && vs[k] == 0) {
            corner.x = base[0], corner.y = base[1], corner.z = base[2];
            continue;
        }
        double p[3];
        for (int a = 0; a < 3; ++a) p[a] = base[a] + us[k] * axisU[a] + vs[k] * axisV[a];
        corner.x = p[0], corner.y = p[1], corner.z = p[2];
    }
    return box;
}

bool CadText::Layout() {
    std::shared_ptr<const LoadedFont> loaded = StyleFont(style);
    if (!loaded) return false;
    const wchar_t* s = text.wc_str();
    const size_t n = text.length();
    const double h = height;
    double newWidth = 0;
    double y = h;
    for (size_t start = 0;; y += 1.3 * h) {
        const TextLine line = MeasureTextLine(loaded->glyphs, s, n, start, h);
        newWidth = std::max(newWidth, line.width);
        if (line.end >= n) break;
        start = line.end + 2;
    }
    width = newWidth;
    totalHeight = y;
    font = std::move(loaded);
    return true;
}

void CadText::Print(const SegmentSink& drawLine, const double world[16], double sx, double sy, double ox,
                    double oy) const {
    if (plane < 0 || plane > 2 || !insertion) return;
    const double* m = world;
    const TextFrame frame = Frame();
    auto toPage = [&](const double* uvw, int& px, int& py) {
        double q[3];
        frame.Place(uvw, q);
        px = PageCoordinate((m[0] * q[0] + m[4] * q[1] + m[8] * q[2] + m[12] - ox) * sx);
        py = PageCoordinate((m[1] * q[0] + m[5] * q[1] + m[9] * q[2] + m[13] - oy) * sy);
    };
    ForEachStroke([&](const double* a, const double* b) {
        int x1, y1, x2, y2;
        toPage(a, x1, y1);
        toPage(b, x2, y2);
        drawLine(x1, y1, x2, y2);
    });
}
