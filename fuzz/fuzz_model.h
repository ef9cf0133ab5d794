// What the fuzz targets of the model readers share: a quiet start (no message boxes from the
// font loader, the data directory of this build with its stroke font, through which every text
// is laid out as the program lays it out), a toolkit assertion taken as a crash (the program
// would stop on it with a dialog) and the check of what a reader accepted: what the program's own
// range check of the whole model takes holds only finite numbers.
#pragma once

#include <cmath>
#include <cstdlib>

#include <wx/debug.h>
#include <wx/init.h>

#include "model/data_dir.h"
#include "model/font_file.h"
#include "model/group.h"
#include "model/group_store.h"
#include "model/placement_range.h"
#include "model/vector_font.h"

inline void FuzzStart() {
    static const bool started = [] {
        wxInitialize();
        DataDir::Set(MARBOLT_DATA_DIR);
        SetFontMessageSink([](const wxString&, const wxString&) {});
        wxSetAssertHandler([](const wxString&, int, const wxString&, const wxString&, const wxString&) {
            std::abort();
        });
        InstallFontFileLoader();
        // Without the font no text would be laid out and the text checks could never fail.
        if (!GlobalFont().Load("stdtext") || GlobalFont().glyphs['A'].PointCount() == 0) std::abort();
        return true;
    }();
    (void)started;
}

inline void AbortUnlessFinite(double v) {
    if (!std::isfinite(v)) std::abort();
}

inline void AbortUnlessFinitePoint(const double x, const double y, const double z) {
    AbortUnlessFinite(x);
    AbortUnlessFinite(y);
    AbortUnlessFinite(z);
}

// Every number of g, looked at apart from the range check: the pooled points, normals, colours
// and texture coordinates, the arcs' tessellations and every text's size, box and stroke points.
inline void AbortOnNonFiniteNumber(const Group& g) {
    for (const Vertex& v : g.iv) AbortUnlessFinitePoint(v.x, v.y, v.z);
    for (const Normal& n : g.normals) AbortUnlessFinitePoint(n.x, n.y, n.z);
    for (const Colour& c : g.colours) {
        AbortUnlessFinitePoint(c.r, c.g, c.b);
        AbortUnlessFinite(c.a);
    }
    for (const TexCoord& t : g.texCoords) AbortUnlessFinitePoint(t.u, t.v, 0);
    for (const Arc& a : g.arcs) {
        ArcPoints points = a.Points();
        for (int i = 0; i < points.GetCount(); ++i) {
            const Vertex p = points.Next();
            AbortUnlessFinitePoint(p.x, p.y, p.z);
        }
    }
    for (const CadText& t : g.texts) {
        AbortUnlessFinite(t.width);
        AbortUnlessFinite(t.totalHeight);
        for (const TextCorner& c : t.Corners()) AbortUnlessFinitePoint(c.x, c.y, c.z);
        t.ForEachStroke([](const double* a, const double* b) {
            AbortUnlessFinitePoint(a[0], a[1], a[2]);
            AbortUnlessFinitePoint(b[0], b[1], b[2]);
        });
    }
}

// What a reader built enters the model only when the range check every file read ends at takes
// it, seen with the origin offset the reader took off (may be null); a refused file is given back
// whole, as Open and Insert give it back. What the check takes must hold only finite numbers.
// Whether the check took it.
inline bool CheckReadModel(const Group* drawing, const GroupStore& store, const double* offset) {
    if (!ModelStaysFinite(drawing, store, nullptr, nullptr, offset)) return false;
    if (drawing != nullptr) AbortOnNonFiniteNumber(*drawing);
    for (const Group& g : store.groups) AbortOnNonFiniteNumber(g);
    return true;
}
