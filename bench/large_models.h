// The large models the window benchmarks open, written to files as other programs and ours write
// them: a terrain of 3DFACEs as DXF, and the grid of triangles as ZKV.
#pragma once

#include <cmath>
#include <string>

#include <wx/arrstr.h>
#include <wx/ffile.h>

#include "bench_support.h"
#include "dxf_pairs.h"
#include "files/zkv_file.h"
#include "model/group.h"
#include "model/group_store.h"

namespace bench {

constexpr int kTerrainX = 600, kTerrainY = 250;  // two faces a cell: 300,000 3DFACEs

inline void SaveBytes(const std::string& path, const std::string& bytes) {
    wxFFile f(path, "wb");
    f.Write(bytes.data(), bytes.size());
}

// A height field as a terrain export writes it: every triangle a 3DFACE of its own, its fourth
// corner repeating the third.
inline void WriteTerrainDxf(const std::string& path) {
    DxfPairs w;
    w.StartEntities();
    auto corner = [&](int k, int i, int j) {
        w.Real(10 + k, i * 2.0);
        w.Real(20 + k, j * 2.0);
        w.Real(30 + k, std::sin(i * 0.05) * std::cos(j * 0.07) * 10);
    };
    for (int j = 0; j < kTerrainY; ++j)
        for (int i = 0; i < kTerrainX; ++i) {
            w.Head("3DFACE", "TERRAIN", "AcDbFace");
            corner(0, i, j), corner(1, i + 1, j), corner(2, i + 1, j + 1), corner(3, i + 1, j + 1);
            w.Head("3DFACE", "TERRAIN", "AcDbFace");
            corner(0, i, j), corner(1, i + 1, j + 1), corner(2, i, j + 1), corner(3, i, j + 1);
        }
    w.EndEntities();
    SaveBytes(path, w.out);
}

inline void WriteGridZkv(const std::string& path) {
    Group main;
    GroupStore store;
    FillGrid(main);
    ZkvFile::SaveBinary(path, main, store, wxArrayString(), ZkvViewSettings());
}

}  // namespace bench
