// The print pages outlined in the view: the print window tiled into a near-square grid of pages.
#pragma once

#include <vector>

struct DocumentState;

struct PageRect {
    double left, bottom, right, top;
};

// The page rectangles in page order for a print window (x0, y0, x1, y1); a count below 1 gives
// none.
std::vector<PageRect> PrintPageRects(double x0, double y0, double x1, double y1, int pageCount);

// The four outline segments of every page at z = 0 (bottom, left, top, right), each corner
// shifted by (dx, dy), into the caller's open GL_LINES primitive.
void EmitPrintPageOutlines(const DocumentState& doc, double dx, double dy);

// The display form: dash pattern and colour by the shown state, its own line batch.
void DrawPrintPages(const DocumentState& doc, const double* offset);
