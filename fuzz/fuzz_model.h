// What the fuzz targets of the model readers share: a quiet start (no message boxes from the
// font loader, the data directory of this build), a toolkit assertion taken as a crash (the
// program would stop on it with a dialog) and the check that the model built from a file
// holds only finite coordinates.
#pragma once

#include <cmath>
#include <cstdlib>

#include <wx/debug.h>
#include <wx/init.h>

#include "model/data_dir.h"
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

inline void AbortOnNonFiniteCoordinate(const GroupStore& store) {
    for (const Group& g : store.groups) {
        for (const Vertex& v : g.iv) {
            AbortUnlessFinite(v.x);
            AbortUnlessFinite(v.y);
            AbortUnlessFinite(v.z);
        }
        for (const Arc& a : g.arcs) {
            ArcPoints points = a.Points();
            for (int i = 0; i < points.GetCount(); ++i) {
                const Vertex& p = points.Next();
                AbortUnlessFinite(p.x);
                AbortUnlessFinite(p.y);
                AbortUnlessFinite(p.z);
            }
        }
    }
}
