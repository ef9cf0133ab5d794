// What the fuzz targets of the model readers share: a quiet start (no message boxes from the
// font loader, the data directory of this build with its stroke font, through which every text
// is laid out as the program lays it out), a toolkit assertion taken as a crash (the program
// would stop on it with a dialog) and the check of what a reader accepted: the program's own range
// check of the whole model, and finite normals.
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

inline void AbortOnNonFiniteNormal(const Group& g) {
    for (const Normal& n : g.normals) {
        AbortUnlessFinite(n.x);
        AbortUnlessFinite(n.y);
        AbortUnlessFinite(n.z);
    }
}

// What a reader accepted must pass the range check every file read ends at, seen with the origin
// offset the reader took off (may be null), and hold only finite normals.
inline void AbortUnlessModelStaysFinite(const Group* drawing, const GroupStore& store, const double* offset) {
    if (!ModelStaysFinite(drawing, store, nullptr, nullptr, offset)) std::abort();
    if (drawing != nullptr) AbortOnNonFiniteNormal(*drawing);
    for (const Group& g : store.groups) AbortOnNonFiniteNormal(g);
}
