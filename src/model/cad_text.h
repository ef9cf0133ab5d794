// Texts of a group: a string drawn with the stroke font at an insertion point, in one of the
// axis planes, turned by an angle, anchored by one of nine alignments and optionally mirrored.
#pragma once

#include <array>
#include <functional>
#include <memory>

#include <wx/string.h>

#include "model/object_array.h"
#include "model/records.h"
#include "model/shared_name.h"
#include "model/text_line.h"
#include "model/vector_font.h"

// The frame of a text: the insertion point, the u and v axes of its angle and plane (u negated
// when mirrored) and the plane's normal axis, worked out once for a run of points.
struct TextFrame {
    double base[3] = {0, 0, 0};
    double u[3] = {1, 0, 0};
    double v[3] = {0, 1, 0};
    int normalAxis = 2;

    // Model coordinates of a text-frame point (u, v, w); w is added unrotated along the normal.
    void Place(const double uvw[3], double out[3]) const {
        for (int k = 0; k < 3; ++k) out[k] = base[k] + uvw[0] * u[k] + uvw[1] * v[k];
        out[normalAxis] += uvw[2];
    }
};

// A corner of a text's box in model coordinates.
struct TextCorner {
    double x = 0, y = 0, z = 0;
};
using TextBox = std::array<TextCorner, 4>;

class CadText {
public:
    Vertex* insertion = nullptr;  // a pooled vertex of the group; not owned
    wxString text;                // a line break is stored as a backslash and 'n'
    int alignment = 1;            // 1 top left ... 9 bottom right, row by row
    int flip = 0;                 // nonzero: mirrored
    int plane = 2;                // 0 YZ, 1 ZX, 2 XY
    int index = 0;
    Colour* colour = nullptr;  // a pooled colour of the group; not owned
    double width = 0;          // widest line, model units
    double totalHeight = 0;    // height + 1.3 × height × (lines − 1)
    // The glyphs the text was laid out with; its strokes are made from them when needed.
    std::shared_ptr<const LoadedFont> font;
    SharedName style;   // most texts share one style: its name is held once
    double angle = 0;   // degrees
    double height = 0;  // character height

    // Stores the eight values; lays nothing out.
    void Set(Vertex* insertionPoint, int align, int flipped, int planeCode, double angleDeg,
             double charHeight, Colour* textColour, const wxString& styleName);
    void SetText(const wxString& s) { text = s; }

    const wxString& GetStyle() const { return style; }
    double GetHeight() const { return height; }
    double GetAngle() const { return angle; }
    int GetAlignment() const { return alignment; }
    int GetPlane() const { return plane; }
    int GetFlip() const { return flip; }
    void SetHeight(double h) { height = h; }
    void SetAngle(double a) { angle = a; }
    int SetAlignment(int a) { return alignment = a; }
    int SetPlane(int p) { return plane = p; }
    int SetFlip(int f) { return flip = f; }
    void SetStyle(const wxString& s) { style = s; }

    // Takes the style's font and works out width and total height from its advances; the box
    // (Corners) follows from them when asked. False when the style's font cannot be had ("Font
    // not Found"); the text is then left as it was.
    bool Layout();
    // Reads the value of a DXF multi-line text into plain text (DxfMTextFromValue) and, when
    // boxWidth exceeds h, wraps it to that width (glyph advances times h): a break goes before
    // the character that overflows, whatever it is, and replaces it when it is a blank; that
    // character is not counted in the new line. The text is not laid out.
    void ImportMText(double h, double boxWidth);
    // The box's corners in model coordinates, from the insertion point, width, total height,
    // alignment, angle, plane and flip: top left, top right, bottom left, bottom right in the
    // text frame (left and right change places when mirrored). They are worked out when asked
    // for, so they always follow the text; an alignment outside 1..9 counts as top left, as it
    // does for the strokes.
    TextBox Corners() const;

    // The text's frame, or the frame at another angle and mirroring (as drawing turns and
    // mirrors texts in previews). A plane outside 0..2 counts as 2.
    TextFrame Frame() const { return Frame(angle, flip); }
    TextFrame Frame(double angleDeg, int flipped) const;
    // Model coordinates of a text-frame point: the frame of the text's angle, plane and flip at
    // the insertion point.
    void FrameToModel(const double uvw[3], double out[3]) const { Frame().Place(uvw, out); }

    // Calls sink(a, b) for every stroke of the laid-out text, its two ends in the text frame
    // (u along the baseline, v up, w normal): each glyph's points scaled by the height, placed
    // at the pen, each line moved by its alignment. The pen and the line widths are those of
    // MeasureTextLine, as Layout's width is. Nothing before a layout.
    template <class Sink>
    void ForEachStroke(Sink&& sink) const;

    // Emits every stroke as a page segment: each end placed by the text frame (its w added
    // unrotated along the plane's normal axis), taken through rows 0 and 1 of the world matrix,
    // shifted by -origin, scaled and truncated toward zero. Nothing for a plane outside 0..2.
    using SegmentSink = std::function<void(int x1, int y1, int x2, int y2)>;
    // Drawing, defined with the view (src/view/text_draw.cpp); the model itself makes no GL call.
    void Draw(const double* offset, double extraAngle, int mirrorToggle) const;
    void DrawColoured(const double* offset, double extraAngle, int mirrorToggle) const;
    void DrawScaled(const double* offset, double factor) const;
    // End of the drawing declarations.
    void Print(const SegmentSink& drawLine, const double world[16], double sx, double sy, double ox,
               double oy) const;
};

template <class Sink>
void CadText::ForEachStroke(Sink&& sink) const {
    if (!font) return;
    const GlyphTable& glyphs = font->glyphs;
    const wchar_t* s = text.wc_str();
    const size_t n = text.length();
    const double h = height;
    const bool aligned = alignment >= 1 && alignment <= 9;
    const int column = aligned ? (alignment - 1) % 3 : 0;
    const int row = aligned ? (alignment - 1) / 3 : 0;
    const double lift = row == 1 ? totalHeight / 2 : row == 2 ? totalHeight : 0;
    double y = h;
    size_t start = 0;
    for (;;) {
        // The line's own width decides its shift, so it is measured before its strokes are made.
        const double x = MeasureTextLine(glyphs, s, n, start, h).width;
        const double shift = column == 1 ? -x / 2 : column == 2 ? -x : 0;
        // The line's numbers are copied in, so that no store of the sink makes them reloaded.
        auto emitGlyph = [&glyphs, &sink, h, y, shift, lift](unsigned code, double pen, double) {
            const Glyph& g = glyphs[code];
            const int count = g.PointCount();
            const double* p = g.points.data();
            auto place = [&](int k, double out[3]) {
                out[0] = h * p[3 * k] + pen;
                out[1] = h * p[3 * k + 1] - y;
                out[2] = h * p[3 * k + 2];
                if (shift != 0) out[0] += shift;
                if (lift != 0) out[1] += lift;
            };
            for (int k = 0; k < g.LineCount(); ++k) {
                const int a = g.linePairs[2 * k], b = g.linePairs[2 * k + 1];
                if (a < 0 || b < 0 || a >= count || b >= count) continue;
                double pa[3], pb[3];
                place(a, pa);
                place(b, pb);
                sink(static_cast<const double*>(pa), static_cast<const double*>(pb));
            }
            return true;
        };
        const TextLine line = MeasureTextLine(glyphs, s, n, start, h, emitGlyph);
        if (line.end >= n) break;
        y += 1.3 * h;
        start = line.end + 2;
    }
}

using CadTextArray = ObjectArray<CadText>;

// Cosine and sine of a text's angle in degrees, exact at the four right angles and numbers for
// every finite angle: whole turns are taken off first.
void TextCosSin(double degrees, double& c, double& s);

// Truncates a page coordinate toward zero after clamping it to the int range (NaN gives 0).
int PageCoordinate(double v);
