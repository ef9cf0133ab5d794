// Texts of a group: a string drawn with the stroke font at an insertion point, in one of the
// axis planes, turned by an angle, anchored by one of nine alignments and optionally mirrored.
#pragma once

#include <functional>

#include <wx/string.h>

#include "model/block_array.h"
#include "model/object_array.h"
#include "model/records.h"

class CadText {
public:
    Vertex* insertion = nullptr;  // a pooled vertex of the group; not owned
    Vertex corners[4];            // box corners in model coordinates (x, y, z only)
    wxString text;                // a line break is stored as a backslash and 'n'
    int alignment = 1;            // 1 top left ... 9 bottom right, row by row
    int flip = 0;                 // nonzero: mirrored
    int plane = 2;                // 0 YZ, 1 ZX, 2 XY
    int index = 0;
    Colour* colour = nullptr;  // a pooled colour of the group; not owned
    double width = 0;          // widest line, model units
    double totalHeight = 0;    // height + 1.3 × height × (lines − 1)
    BlockArray<Vertex> strokePoints;  // in the text frame (u along the baseline, v up, w normal)
    TriangleArray triangles;          // kept empty
    BlockArray<Line> strokes;         // point into strokePoints; colours none
    wxString style;
    double angle = 0;   // degrees
    double height = 0;  // character height

    CadText() = default;
    // Copies own their stroke tables: each copied stroke points into the copy's own points.
    CadText(const CadText& other);
    CadText& operator=(const CadText& other);
    CadText(CadText&&) = default;
    CadText& operator=(CadText&&) = default;
    ~CadText() = default;

    // Stores the eight values; lays nothing out.
    void Set(Vertex* insertionPoint, int align, int flipped, int planeCode, double angleDeg,
             double charHeight, Colour* textColour, const wxString& styleName);
    void SetText(const wxString& s) { text = s; }

    wxString GetStyle() const { return style; }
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

    // Appends a stroke point whose index is its position.
    Vertex* AddStrokePoint(const double p[3]);
    // Appends a segment between stroke points i and j.
    void AddStroke(int i, int j);
    // The first stroke point exactly equal to p, appended when there is none.
    Vertex* FindStrokePoint(const double p[3]);

    // Rebuilds strokes, width and total height from the global font, then the box. False when
    // the style's font cannot be had ("Font not Found"); the text is then left as it was.
    bool Layout();
    // Reads the value of a DXF multi-line text into plain text (DxfMTextFromValue) and, when
    // boxWidth exceeds h, wraps it at blanks to that width (glyph advances times h). The text
    // is not laid out.
    void ImportMText(double h, double boxWidth);
    // Recomputes the four corners from width, total height, alignment, angle, plane and flip.
    void UpdateBox();

    // Model coordinates of a text-frame point: the frame of the text's angle, plane and flip at
    // the insertion point. A plane outside 0..2 counts as 2.
    void FrameToModel(const double uvw[3], double out[3]) const;

    // Emits every stroke as a page segment: each end placed by the text frame (its w added
    // unrotated along the plane's normal axis), taken through rows 0 and 1 of the world matrix,
    // shifted by -origin, scaled and truncated toward zero. Nothing for a plane outside 0..2.
    using SegmentSink = std::function<void(int x1, int y1, int x2, int y2)>;
    // Drawing, defined with the view (src/view/text_draw.cpp); the model itself makes no GL call.
    void Draw(const double* offset, double extraAngle, int mirrorToggle);
    void DrawColoured(const double* offset, double extraAngle, int mirrorToggle);
    void DrawScaled(const double* offset, double factor);
    // End of the drawing declarations.
    void Print(const SegmentSink& drawLine, const double world[16], double sx, double sy, double ox,
               double oy) const;
};

using CadTextArray = ObjectArray<CadText>;

// Truncates a page coordinate toward zero after clamping it to the int range (NaN gives 0).
int PageCoordinate(double v);
