// Writing the text model format 4.0: the whole model flattened into world coordinates, one
// comma-separated row per element, written to memory first and then through a temporary file.
#include <algorithm>
#include <charconv>
#include <vector>

#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/msgdlg.h>

#include "document/document_state.h"
#include "files/export_refusal.h"
#include "files/stored_line_breaks.h"
#include "files/whole_file.h"
#include "files/zkv_file.h"
#include "model/element_placement.h"
#include "model/group.h"
#include "model/group_store.h"
#include "model/read_back_range.h"
#include "model/six_decimals.h"

namespace {

class TextOut {
public:
    explicit TextOut(std::string& out) : out_(out) {}

    TextOut& Num(double v) {
        AppendSixDecimals(v, out_);
        return *this;
    }
    TextOut& Int(long long v) {
        char buf[24];
        const auto result = std::to_chars(buf, buf + sizeof buf, v);
        out_.append(buf, result.ptr);
        return *this;
    }
    // A text: a raw line break (LF, CR or CR LF) would end the row, so it is written as the
    // stored break, backslash and n, which the text shows the same way.
    TextOut& Text(const wxString& stored) {
        out_ += stored.utf8_string();
        return *this;
    }
    // A name: a line break inside it would end the row, so it is written as a blank. A style
    // has its commas written as blanks too: the reader takes it from after the row's last comma.
    TextOut& Name(const wxString& s, bool blankCommas = false) {
        out_ += WrittenName(s, blankCommas).utf8_string();
        return *this;
    }
    // A name as Name writes it.
    static wxString WrittenName(const wxString& s, bool blankCommas) {
        wxString written = s;
        for (auto it = written.begin(); it != written.end(); ++it)
            if (*it == '\r' || *it == '\n' || (blankCommas && *it == ',')) *it = ' ';
        return written;
    }
    TextOut& Raw(const char* s) {
        out_ += s;
        return *this;
    }
    TextOut& Comma() { return Raw(","); }
    TextOut& Nums(const double* v, int n) {
        for (int i = 0; i < n; ++i) Comma().Num(v[i]);
        return *this;
    }
    TextOut& Floats(const float* v, int n) {
        for (int i = 0; i < n; ++i) Comma().Num(v[i]);
        return *this;
    }
    void End() { out_ += "\r\n"; }
    void Line(const char* s) { Raw(s).End(); }

private:
    std::string& out_;
};

// The points of one group as the file holds them: through the world matrix for a stored group,
// as stored for the current group, then moved by the origin offset.
class Placer {
public:
    Placer(const Group& g, bool world, const double offset[3]) : group_(g), world_(world), offset_(offset) {}
    const double* operator()(const Vertex& v) {
        double p[3] = {v.x, v.y, v.z};
        if (world_) group_.ToWorld(p, p);
        for (int i = 0; i < 3; ++i) point_[i] = p[i] + offset_[i];
        return point_;
    }

private:
    const Group& group_;
    bool world_;
    const double* offset_;
    double point_[3] = {0, 0, 0};
};

// Where an arc of a group is seen, in the file's terms: the reader brings every arc back in X-Y,
// so one seen in no plane parallel to it is written as the segments the view draws of it, and one
// seen from below has its ends swapped to run the same way round.
struct SeenArc {
    bool segments = false;
    bool reversed = false;
};

SeenArc SeenArcOf(const Group& g, bool world, const Arc& a) {
    SeenArc seen;
    int plane = AxesOfPlane(a.GetPlane()).w;
    bool aligned = true;
    if (world) aligned = ElementPlacement(g.worldMatrix).ArcPlane(a.GetPlane(), plane, seen.reversed);
    seen.segments = !aligned || plane != 2;
    return seen;
}

int SegmentCount(const Arc& a) { return std::max(0, a.Points().GetCount() - 1); }

// The arcs of a group written as segments, and the lines those make.
struct Segmented {
    int arcs = 0;
    long long lines = 0;
};

Segmented SegmentedArcs(const Group& g, bool world) {
    Segmented n;
    for (const Arc& a : g.arcs)
        if (SeenArcOf(g, world, a).segments) {
            ++n.arcs;
            n.lines += SegmentCount(a);
        }
    return n;
}

void Colour3(TextOut& w, const Colour* c) {
    const float rgb[3] = {c->r, c->g, c->b};
    w.Floats(rgb, 3);
}

void Lines(TextOut& w, const Group& g, int id, bool world, const double offset[3], ReadBackRange& readBack) {
    Placer at(g, world, offset);
    for (int i = 0; i < g.lines.GetCount(); ++i) {
        const Line& l = g.lines[i];
        const double* p = at(*l.v1);
        readBack.Point(p);
        w.Num(p[0]).Comma().Num(p[1]).Comma().Num(p[2]);
        p = at(*l.v2);
        readBack.Point(p);
        w.Nums(p, 3);
        Colour3(w, l.c1);
        Colour3(w, l.c2);
        const int snap = i < g.lineAttrs.GetCount() ? g.lineAttrs[i].snap : 0;
        w.Comma().Int(snap).Comma().Int(id).End();
    }
    for (const Arc& a : g.arcs) {
        if (!SeenArcOf(g, world, a).segments) continue;
        a.ForEachSegment([&](const Vertex& from, const Vertex& to) {
            const double* p = at(from);
            readBack.Point(p);
            w.Num(p[0]).Comma().Num(p[1]).Comma().Num(p[2]);
            p = at(to);
            readBack.Point(p);
            w.Nums(p, 3);
            Colour3(w, a.colour);
            Colour3(w, a.colour);
            w.Comma().Int(0).Comma().Int(id).End();
        });
    }
}

void Triangles(TextOut& w, const Group& g, int id, bool world, const double offset[3], ReadBackRange& readBack) {
    Placer at(g, world, offset);
    for (const Triangle& t : g.triangles) {
        for (int k = 0; k < 3; ++k) {
            const double* p = at(*t.v[k]);
            readBack.Point(p);
            if (k > 0) w.Comma();
            w.Num(p[0]).Comma().Num(p[1]).Comma().Num(p[2]);
        }
        for (const Colour* c : t.c) Colour3(w, c);
        for (const Normal* n : t.n) {
            const float xyz[3] = {n->x, n->y, n->z};
            w.Floats(xyz, 3);
        }
        w.Comma().Int(t.texture);
        for (const TexCoord* uv : t.t) {
            const float v[2] = {uv->u, uv->v};
            w.Floats(v, 2);
        }
        w.Comma().Int(id).End();
    }
}

void Texts(TextOut& w, const Group& g, int id, bool world, const double offset[3], ReadBackRange& readBack) {
    Placer at(g, world, offset);
    for (const CadText& t : g.texts) {
        const wxString stored = StoredLineBreaks(t.text);
        const double* p = at(*t.insertion);
        // The plane, angle and mirroring it is seen with; off every axis plane, the nearest.
        int plane = t.GetPlane(), flip = t.GetFlip();
        double angle = t.GetAngle();
        if (world) ElementPlacement(g.worldMatrix).TextFrame(plane, angle, flip);
        readBack.Text(stored, p, t.GetHeight(), angle, TextOut::WrittenName(t.GetStyle(), true));
        w.Text(stored).Nums(p, 3);
        w.Comma().Int(t.GetAlignment()).Comma().Int(flip).Comma().Int(plane);
        w.Comma().Num(angle).Comma().Num(t.GetHeight());
        Colour3(w, t.colour);
        w.Comma().Int(id).Comma().Name(t.GetStyle(), true).End();
    }
}

void Arcs(TextOut& w, const Group& g, int id, bool world, const double offset[3], ReadBackRange& readBack) {
    Placer at(g, world, offset);
    for (const Arc& a : g.arcs) {
        const SeenArc seen = SeenArcOf(g, world, a);
        if (seen.segments) continue;
        const Vertex* corners[3] = {a.centre, seen.reversed ? a.end : a.start, seen.reversed ? a.start : a.end};
        double p[3][3];
        for (int k = 0; k < 3; ++k) {
            std::copy_n(at(*corners[k]), 3, p[k]);
            if (k > 0) w.Comma();
            w.Num(p[k][0]).Comma().Num(p[k][1]).Comma().Num(p[k][2]);
        }
        // The reader measures the radius from the centre and start as they read.
        readBack.Arc(p[0], p[1], p[2]);
        Colour3(w, a.colour);
        w.Comma().Int(id).End();
    }
}

using Section = void (*)(TextOut&, const Group&, int, bool, const double*, ReadBackRange&);

void Elements(TextOut& w, const char* tag, Section rows, const Group* current, const GroupStore& store,
              const double offset[3], ReadBackRange& readBack) {
    w.Line(tag);
    if (current) rows(w, *current, 0, false, offset, readBack);
    for (const Group& g : store.groups) rows(w, g, g.GetId(), true, offset, readBack);
    w.Line("[END]");
}

}  // namespace

std::string ZkvFile::WriteText40(DocumentState& document, int unitIndex, int paperId, RangeFault* readBackFault,
                                 int* arcsAsSegments) {
    static const GroupStore kNoGroups;
    if (document.Store) document.Store->ApplyPlacements();
    const GroupStore& store = document.Store ? *document.Store : kNoGroups;
    const Group* current = document.CurrentGroup;
    const double* offset = document.OriginOffset;

    const Segmented currentSegmented = current ? SegmentedArcs(*current, false) : Segmented();
    std::vector<Segmented> segmented;
    segmented.reserve(static_cast<size_t>(store.groups.GetCount()));
    for (const Group& g : store.groups) segmented.push_back(SegmentedArcs(g, true));
    long long lines = current ? current->lines.GetCount() + currentSegmented.lines : 0;
    long long triangles = current ? current->triangles.GetCount() : 0;
    int asSegments = currentSegmented.arcs;
    size_t k = 0;
    for (const Group& g : store.groups) {
        lines += g.lines.GetCount() + segmented[k].lines;
        triangles += g.triangles.GetCount();
        asSegments += segmented[k++].arcs;
    }
    if (arcsAsSegments != nullptr) *arcsAsSegments = asSegments;
    std::string out;
    TextOut w(out);
    w.Line("ver3data=4.0");
    w.Raw("numlines=").Int(lines).End();
    w.Raw("numtriangles=").Int(triangles).End();
    w.Raw("numtextures=").Int(static_cast<long long>(document.TextureFiles.size())).End();
    w.Line("[TEXTURES]");
    for (const wxString& path : document.TextureFiles) {
        // A name that reads as the section's end is written in the current directory, which
        // the reader takes off again.
        const wxString name = wxFileName(path).GetFullName();
        if (name == "[END]") w.Raw("./");
        w.Name(name).End();
    }
    w.Line("[END]");

    w.Line("[GROUP]");
    w.Line("[SIZE]");
    w.Raw("0");
    for (long long n : {current ? current->lines.GetCount() + currentSegmented.lines : 0,
                        current ? static_cast<long long>(current->triangles.GetCount()) : 0,
                        current ? static_cast<long long>(current->texts.GetCount()) : 0,
                        current ? static_cast<long long>(current->arcs.GetCount() - currentSegmented.arcs) : 0})
        w.Comma().Int(n);
    w.Raw(",0").End();
    k = 0;
    for (const Group& g : store.groups) {
        const Segmented& n = segmented[k++];
        w.Int(g.GetId()).Comma().Int(g.lines.GetCount() + n.lines).Comma().Int(g.triangles.GetCount());
        w.Comma().Int(g.texts.GetCount()).Comma().Int(g.arcs.GetCount() - n.arcs).Comma().Int(g.snapLines.GetCount()).End();
    }
    w.Line("[NAMES]");
    for (const Group& g : store.groups)
        if (!g.GetName().empty()) w.Name(g.GetName()).Raw(",").End();
    w.Line("[ID]");
    int named = 0;
    for (const Group& g : store.groups)
        if (!g.GetName().empty()) w.Int(g.GetId()).Comma().Int(++named).End();
    w.Line("[END]");

    ReadBackRange readBack(offset);
    Elements(w, "[LINES]", Lines, current, store, offset, readBack);
    Elements(w, "[TRIANGLES]", Triangles, current, store, offset, readBack);
    Elements(w, "[TEXT]", Texts, current, store, offset, readBack);
    Elements(w, "[ARCS]", Arcs, current, store, offset, readBack);
    if (readBackFault != nullptr) *readBackFault = readBack.Fault();

    w.Line("[SETTINGS]");
    w.Line("[PAGE]");
    const PrintWindowRecord& page = document.PrintWindow;
    w.Num(page.x0).Comma().Num(page.y0).Comma().Num(page.x1).Comma().Num(page.y1);
    w.Comma().Int(unitIndex).Comma().Int(paperId);
    w.Comma().Num(document.PaperUnits).Comma().Num(document.DrawingUnits).Comma().Num(document.ScaleFactor).End();
    w.Line("[ORIGIN_OFFSET]");
    w.Num(offset[0]).Comma().Num(offset[1]).Comma().Num(offset[2]).End();
    w.Line("[END]");
    return out;
}

bool ZkvFile::SaveText40(const wxString& path, DocumentState& document, int unitIndex, int paperId,
                         wxWindow* frame, int* arcsAsSegments) {
    const bool exists = wxFileExists(path);
    RangeFault readBack = RangeFault::kNone;
    const std::string text = WriteText40(document, unitIndex, paperId, &readBack, arcsAsSegments);
    if (readBack != RangeFault::kNone) {
        wxMessageBox(ExportRefusal("ZKV 4.0", readBack), _("Fatal error"), wxOK | wxICON_ERROR, frame);
        return false;
    }
    wxString failure;  // told below in this format's own words
    const bool written = WriteWholeFile(path, text.data(), text.size(), failure);
    if (!written) {
        const wxString message = exists ? _("Open file failed %s") : _("Create file failed %s");
        wxMessageBox(wxString::Format(message, path), _("Fatal error"), wxOK | wxICON_ERROR, frame);
    }
    return written;
}

bool ZkvFile::ExportText40(const wxString& path, DocumentState& document, int unitIndex, int paperId,
                           wxWindow* frame) {
    int arcsAsSegments = 0;
    if (!SaveText40(path, document, unitIndex, paperId, frame, &arcsAsSegments)) return false;
    if (arcsAsSegments > 0)
        PostHistoryText(wxString::Format(_("ZKV 4.0 keeps arcs in the X-Y plane only; arcs written as line segments: %d"),
                                         arcsAsSegments));
    return true;
}
