// The printout's pages: each page window mapped onto a square of logical units fitted to the
// paper, the groups drawn in the order the view keeps them, white printed black.
#include "app/cad_print_out.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <wx/brush.h>
#include <wx/dc.h>
#include <wx/pen.h>

#include "document/document_state.h"
#include "document/face_colour.h"
#include "model/arc.h"
#include "model/cad_text.h"
#include "model/group.h"
#include "model/group_store.h"
#include "view/print_pages.h"

namespace {

// The page is a square of kLogicalSide units fitted to the paper; at scale factor 1 the shorter
// side of a page window spans kWindowSpan of them.
constexpr int kLogicalSide = 30000;
constexpr double kWindowSpan = 29880.47809;
constexpr int kPenWidth = 20;
// Mapped points are cut this far outside the paper before they become ints: far points do not
// fit an int, and the 2D renderer wraps coordinates beyond its own range, so an uncut line to a
// far point would be drawn running the other way.
constexpr double kClipMargin = 1000;

struct PagePoint {
    double x, y;
};

struct ClipRect {
    double xmin, ymin, xmax, ymax;
};

bool Finite(const PagePoint& p) { return std::isfinite(p.x) && std::isfinite(p.y); }

// Cuts the segment to the rectangle (Liang-Barsky); an end inside stays exactly where it was.
// False when nothing of it is inside or it is not finite.
bool ClipSegment(PagePoint& a, PagePoint& b, const ClipRect& r) {
    if (!Finite(a) || !Finite(b)) return false;
    const double dx = b.x - a.x, dy = b.y - a.y;
    if (!std::isfinite(dx) || !std::isfinite(dy)) return false;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {a.x - r.xmin, r.xmax - a.x, a.y - r.ymin, r.ymax - a.y};
    double t0 = 0, t1 = 1;
    for (int k = 0; k < 4; ++k) {
        if (p[k] == 0) {
            if (q[k] < 0) return false;
            continue;
        }
        const double t = q[k] / p[k];
        if (p[k] < 0) {
            if (t > t1) return false;
            t0 = std::max(t0, t);
        } else {
            if (t < t0) return false;
            t1 = std::min(t1, t);
        }
    }
    const PagePoint start = a;
    if (t1 < 1) b = {start.x + t1 * dx, start.y + t1 * dy};
    if (t0 > 0) a = {start.x + t0 * dx, start.y + t0 * dy};
    return Finite(a) && Finite(b);
}

// Cuts a convex polygon of n corners to the rectangle one side at a time (Sutherland-Hodgman);
// each side adds at most one corner, so a triangle ends with at most 7 of the 8 slots. Returns
// the corners left.
int ClipPolygon(PagePoint pts[8], int n, const ClipRect& r) {
    for (int side = 0; side < 4; ++side) {
        const bool alongX = side < 2;
        const double bound = side == 0 ? r.xmin : side == 1 ? r.xmax : side == 2 ? r.ymin : r.ymax;
        const bool keepAbove = side == 0 || side == 2;
        auto inside = [&](const PagePoint& p) {
            const double v = alongX ? p.x : p.y;
            return keepAbove ? v >= bound : v <= bound;
        };
        auto crossing = [&](const PagePoint& a, const PagePoint& b) {
            if (alongX) return PagePoint{bound, a.y + (bound - a.x) / (b.x - a.x) * (b.y - a.y)};
            return PagePoint{a.x + (bound - a.y) / (b.y - a.y) * (b.x - a.x), bound};
        };
        PagePoint out[8];
        int m = 0;
        for (int i = 0; i < n && m < 7; ++i) {
            const PagePoint& prev = pts[(i + n - 1) % n];
            const PagePoint& cur = pts[i];
            const bool curIn = inside(cur);
            if (curIn != inside(prev)) out[m++] = crossing(prev, cur);
            if (curIn) out[m++] = cur;
        }
        n = m;
        std::copy(out, out + n, pts);
        if (n == 0) return 0;
    }
    for (int i = 0; i < n; ++i)
        if (!Finite(pts[i])) return 0;
    return n;
}

// The page scale s of a page window, false when the window or the factor give none: a window
// whose corners are not finite or whose sides are not above 0, a factor not finite and above 0.
bool PageScale(const PageRect& window, double factor, double& s) {
    const double w = window.right - window.left, h = window.top - window.bottom;
    if (!std::isfinite(window.left) || !std::isfinite(window.bottom) || !std::isfinite(w) ||
        !std::isfinite(h) || !(w > 0) || !(h > 0) || !std::isfinite(factor) || !(factor > 0))
        return false;
    const double shorter = h > w ? w : h;
    s = factor * kWindowSpan / shorter;
    return std::isfinite(s) && s > 0;
}

// Draws one page window's elements onto the fitted device context.
class PagePainter {
public:
    PagePainter(wxDC& dc, const PageRect& window, double s, const ClipRect& clip)
        : Dc(dc), Scale{s, -s}, Origin{window.left, window.top}, Clip(clip), Pen(*wxBLACK, kPenWidth) {}

    void DrawGroup(Group& g, bool current) {
        const double* m = g.worldMatrix;
        // In the group being edited every line prints; elsewhere snap lines are construction.
        for (int i = 0; i < g.lines.GetCount(); ++i) {
            const Line& l = g.lines.Item(i);
            if (!current && g.lineAttrs.Item(i).snap != 0) continue;
            if (!l.v1 || !l.v2) continue;
            UsePen(l.c1);
            DrawSegment(Map(m, *l.v1), Map(m, *l.v2));
        }
        const Arc::SegmentSink segment = [this](int x1, int y1, int x2, int y2) {
            DrawSegment({double(x1), double(y1)}, {double(x2), double(y2)});
        };
        for (Arc& a : g.arcs) {
            UsePen(a.colour);
            a.Print(segment, m, Scale, Origin);
        }
        Dc.SetPen(*wxTRANSPARENT_PEN);
        PenSet = false;
        for (const Triangle& t : g.triangles) {
            if (!t.v[0] || !t.v[1] || !t.v[2]) continue;
            UseBrush(t.c[0]);
            PagePoint corners[8] = {Map(m, *t.v[0]), Map(m, *t.v[1]), Map(m, *t.v[2])};
            const int n = ClipPolygon(corners, 3, Clip);
            if (n < 3) continue;
            wxPoint points[8];
            for (int k = 0; k < n; ++k) points[k] = wxPoint(PageCoordinate(corners[k].x), PageCoordinate(corners[k].y));
            Dc.DrawPolygon(n, points, 0, 0, wxODDEVEN_RULE);
        }
        for (const CadText& t : g.texts) {
            UsePen(t.colour);
            t.Print(segment, m, Scale[0], Scale[1], Origin[0], Origin[1]);
        }
    }

private:
    PagePoint Map(const double* m, const Vertex& v) const {
        const double p[3] = {v.x, v.y, v.z};
        double q[3];
        TransformPoint4x4(m, p, q);
        return {Scale[0] * (q[0] - Origin[0]), Scale[1] * (q[1] - Origin[1])};
    }

    void DrawSegment(PagePoint a, PagePoint b) {
        if (!ClipSegment(a, b, Clip)) return;
        Dc.DrawLine(PageCoordinate(a.x), PageCoordinate(a.y), PageCoordinate(b.x), PageCoordinate(b.y));
    }

    // White prints black on white paper; every other colour as its bytes.
    static wxColour PaperColour(const Colour* c) {
        if (!c || (c->r == 1.0f && c->g == 1.0f && c->b == 1.0f)) return *wxBLACK;
        const float rgb[3] = {c->r, c->g, c->b};
        return FaceColour(rgb);
    }

    // The pen and the brush are made again only when the colour changes: each one made costs
    // the renderer a pattern of its own.
    static bool SameColour(const Colour* c, const float last[3]) {
        return c && c->r == last[0] && c->g == last[1] && c->b == last[2];
    }

    void UsePen(const Colour* c) {
        if (PenSet && SameColour(c, PenRgb)) return;
        Pen.SetColour(PaperColour(c));
        Dc.SetPen(Pen);
        PenSet = c != nullptr;
        if (c) PenRgb[0] = c->r, PenRgb[1] = c->g, PenRgb[2] = c->b;
    }

    void UseBrush(const Colour* c) {
        if (BrushSet && SameColour(c, BrushRgb)) return;
        Dc.SetBrush(wxBrush(PaperColour(c), wxBRUSHSTYLE_SOLID));
        BrushSet = c != nullptr;
        if (c) BrushRgb[0] = c->r, BrushRgb[1] = c->g, BrushRgb[2] = c->b;
    }

    wxDC& Dc;
    const double Scale[2];
    const double Origin[2];
    const ClipRect Clip;
    wxPen Pen;
    bool PenSet = false, BrushSet = false;
    float PenRgb[3] = {0, 0, 0}, BrushRgb[3] = {0, 0, 0};
};

}  // namespace

void TransformPoint4x4(const double m[16], const double in[3], double out[3]) {
    const double x = in[0], y = in[1], z = in[2];
    out[0] = m[0] * x + m[4] * y + m[8] * z + m[12];
    out[1] = m[1] * x + m[5] * y + m[9] * z + m[13];
    out[2] = m[2] * x + m[6] * y + m[10] * z + m[14];
}

CadPrintOut::CadPrintOut(wxPrintData* printData, wxPageSetupDialogData* pageSetupData, DocumentState* document,
                         const wxString& title)
    : wxPrintout(title), PrintData(printData), PageSetupData(pageSetupData), Document(document) {}

CadPrintOut::~CadPrintOut() = default;

bool CadPrintOut::OnBeginDocument(int startPage, int endPage) {
    return wxPrintout::OnBeginDocument(startPage, endPage);
}

bool CadPrintOut::HasPage(int page) { return page <= Document->PageCount; }

bool CadPrintOut::OnPrintPage(int page) {
    if (!GetDC()) return false;
    DrawPage(page);
    return true;
}

void CadPrintOut::GetPageInfo(int* minPage, int* maxPage, int* pageFrom, int* pageTo) {
    *minPage = 1;
    *maxPage = Document->PageCount;
    *pageFrom = 1;
    *pageTo = Document->PageCount;
}

bool CadPrintOut::CanPrint(const DocumentState& document) {
    const PrintWindowRecord& w = document.PrintWindow;
    double s = 0;
    return PageScale(PageRect{w.x0, w.y0, w.x1, w.y1}, document.ScaleFactor, s);
}

void CadPrintOut::DrawPage(int page) {
    wxDC* dc = GetDC();
    if (!dc) return;
    FitThisSizeToPaper(wxSize(kLogicalSide, kLogicalSide));
    dc->SetBackground(*wxWHITE_BRUSH);
    dc->Clear();
    dc->SetBackgroundMode(wxTRANSPARENT);
    dc->SetPen(*wxBLACK_PEN);
    dc->SetBrush(*wxTRANSPARENT_BRUSH);

    const DocumentState& doc = *Document;
    const PrintWindowRecord& pw = doc.PrintWindow;
    const std::vector<PageRect> pages = PrintPageRects(pw.x0, pw.y0, pw.x1, pw.y1, doc.PageCount);
    if (page < 1 || page > static_cast<int>(pages.size())) return;
    const PageRect& window = pages[static_cast<size_t>(page - 1)];
    double s = 0;
    // A window or a factor that maps nowhere leaves the page white.
    if (!PageScale(window, doc.ScaleFactor, s)) return;

    const wxRect paper = GetLogicalPaperRect();
    const ClipRect clip{paper.x - kClipMargin, paper.y - kClipMargin, paper.x + paper.width + kClipMargin,
                        paper.y + paper.height + kClipMargin};
    PagePainter painter(*dc, window, s, clip);
    // Groups print where they are seen: their world matrices, brought up to the last edit.
    if (doc.Store) doc.Store->UpdateWorldMatrices();
    if (doc.CurrentGroup) painter.DrawGroup(*doc.CurrentGroup, true);
    if (doc.Store)
        for (int i = 0; i < doc.Store->GetCount(); ++i) {
            Group* g = doc.Store->Item(i);
            painter.DrawGroup(*g, g == doc.CurrentGroup);
        }
    dc->SetPen(*wxBLACK_PEN);
    dc->SetBrush(*wxTRANSPARENT_BRUSH);
}
