// Layout and drawing of the print-page grid.
#include "view/print_pages.h"

#include <cmath>

#include <GL/gl.h>

#include "document/document_state.h"

// Pages form a grid with ceil(√count) columns, each page the size of the window, filled left to
// right and then upward. For 5 pages there are 3 columns, and page 4 sits in column 1, row 1.
std::vector<PageRect> PrintPageRects(double x0, double y0, double x1, double y1, int pageCount) {
    std::vector<PageRect> pages;
    if (pageCount < 1) return pages;
    const int columns = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(pageCount))));
    const double w = x1 - x0, h = y1 - y0;
    pages.reserve(static_cast<size_t>(pageCount));
    for (int k = 0; k < pageCount; ++k) {
        const int col = k % columns, row = k / columns;
        pages.push_back({x0 + w * col, y0 + h * row, x1 + w * col, y1 + h * row});
    }
    return pages;
}

void EmitPrintPageOutlines(const DocumentState& doc, double dx, double dy) {
    const PrintWindowRecord& pw = doc.PrintWindow;
    for (const PageRect& p : PrintPageRects(pw.x0, pw.y0, pw.x1, pw.y1, doc.PageCount)) {
        const double l = p.left + dx, r = p.right + dx, b = p.bottom + dy, t = p.top + dy;
        // Each page gives four separate segments of two vertices each, because the caller's
        // primitive is GL_LINES.
        const double seg[4][4] = {{l, b, r, b}, {l, t, l, b}, {r, t, l, t}, {r, b, r, t}};
        for (const auto& s : seg) {
            glVertex3d(s[0], s[1], 0);
            glVertex3d(s[2], s[3], 0);
        }
    }
}

void DrawPrintPages(const DocumentState& doc, const double* offset) {
    // The outlines use a strict depth test; afterwards the LEQUAL test and the 0x3333 dash pattern
    // are restored for later drawing.
    glDepthFunc(GL_LESS);
    // The dash pattern and colour differ when PrintPageShown is 1.
    if (doc.PrintPageShown == 1) {
        glLineStipple(1, 0xFFA0);
        glColor3f(0.7f, 0.7f, 0.7f);
    } else {
        glLineStipple(1, 0x3333);
        glColor3f(0.7f, 0.5f, 0.5f);
    }
    glEnable(GL_LINE_STIPPLE);
    glBegin(GL_LINES);
    EmitPrintPageOutlines(doc, offset ? offset[0] : 0.0, offset ? offset[1] : 0.0);
    glEnd();
    glDisable(GL_LINE_STIPPLE);
    glLineStipple(1, 0x3333);
    glDepthFunc(GL_LEQUAL);
}
