// Writing the text model format 4.0: the whole model flattened into world coordinates, one
// comma-separated row per element, written to memory first and then through a temporary file.
#include <algorithm>
#include <charconv>

#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/msgdlg.h>

#include "document/document_state.h"
#include "files/export_refusal.h"
#include "files/stored_line_breaks.h"
#include "files/whole_file.h"
#include "files/zkv_file.h"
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
        readBack.Text(stored, p, t.GetHeight(), t.GetAngle(), TextOut::WrittenName(t.GetStyle(), true));
        w.Text(stored).Nums(p, 3);
        w.Comma().Int(t.GetAlignment()).Comma().Int(t.GetFlip()).Comma().Int(t.GetPlane());
        w.Comma().Num(t.GetAngle()).Comma().Num(t.GetHeight());
        Colour3(w, t.colour);
        w.Comma().Int(id).Comma().Name(t.GetStyle(), true).End();
    }
}

void Arcs(TextOut& w, const Group& g, int id, bool world, const double offset[3], ReadBackRange& readBack) {
    Placer at(g, world, offset);
    for (const Arc& a : g.arcs) {
        const Vertex* corners[3] = {a.centre, a.start, a.end};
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

std::string ZkvFile::WriteText40(DocumentState& document, int unitIndex, int paperId, RangeFault* readBackFault) {
    static const GroupStore kNoGroups;
    if (document.Store) document.Store->ApplyPlacements();
    const GroupStore& store = document.Store ? *document.Store : kNoGroups;
    const Group* current = document.CurrentGroup;
    const double* offset = document.OriginOffset;

    long long lines = current ? current->lines.GetCount() : 0;
    long long triangles = current ? current->triangles.GetCount() : 0;
    for (const Group& g : store.groups) {
        lines += g.lines.GetCount();
        triangles += g.triangles.GetCount();
    }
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
    for (int n : {current ? current->lines.GetCount() : 0, current ? current->triangles.GetCount() : 0,
                  current ? current->texts.GetCount() : 0, current ? current->arcs.GetCount() : 0})
        w.Comma().Int(n);
    w.Raw(",0").End();
    for (const Group& g : store.groups) {
        w.Int(g.GetId()).Comma().Int(g.lines.GetCount()).Comma().Int(g.triangles.GetCount());
        w.Comma().Int(g.texts.GetCount()).Comma().Int(g.arcs.GetCount()).Comma().Int(g.snapLines.GetCount()).End();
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
                         wxWindow* frame) {
    const bool exists = wxFileExists(path);
    RangeFault readBack = RangeFault::kNone;
    const std::string text = WriteText40(document, unitIndex, paperId, &readBack);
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
