// What the fuzz targets of the model readers share: a quiet start (no message boxes from the
// font loader, the data directory of this build with its stroke font, through which every text
// is laid out as the program lays it out), a toolkit assertion taken as a crash (the program
// would stop on it with a dialog) and the check that the model built from a file holds only
// finite coordinates, texts included.
#pragma once

#include <cmath>
#include <cstdlib>

#include <wx/debug.h>
#include <wx/init.h>

#include "model/data_dir.h"
#include "model/font_file.h"
#include "model/group.h"
#include "model/group_store.h"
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

inline void AbortOnNonFiniteNormal(const GroupStore& store) {
    for (const Group& g : store.groups)
        for (const Normal& n : g.normals) {
            AbortUnlessFinite(n.x);
            AbortUnlessFinite(n.y);
            AbortUnlessFinite(n.z);
        }
}

inline void AbortUnlessFinitePoint(const Vertex& v) {
    AbortUnlessFinite(v.x);
    AbortUnlessFinite(v.y);
    AbortUnlessFinite(v.z);
}

// The pooled points, the arcs' tessellations and every text's size, box and stroke points.
inline void AbortOnNonFiniteCoordinate(const Group& g) {
    for (const Vertex& v : g.iv) AbortUnlessFinitePoint(v);
    for (const Arc& a : g.arcs) {
        ArcPoints points = a.Points();
        for (int i = 0; i < points.GetCount(); ++i) AbortUnlessFinitePoint(points.Next());
    }
    for (const CadText& t : g.texts) {
        AbortUnlessFinite(t.width);
        AbortUnlessFinite(t.totalHeight);
        for (const Vertex& c : t.corners) AbortUnlessFinitePoint(c);
        t.ForEachStroke([](const double* a, const double* b) {
            for (int k = 0; k < 3; ++k) {
                AbortUnlessFinite(a[k]);
                AbortUnlessFinite(b[k]);
            }
        });
    }
}

inline void AbortOnNonFiniteCoordinate(const GroupStore& store) {
    for (const Group& g : store.groups) AbortOnNonFiniteCoordinate(g);
}
