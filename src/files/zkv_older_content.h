// A model file of the older native versions (text 4.0, tagged binary 4.0b) taken apart: the
// groups the file makes, in the order it makes them, and its elements, each with the group it
// goes to. The reader fills it from a whole file image; coordinates already have the origin
// offset taken off and every number is finite, so building from it cannot fail.
#pragma once

#include <cstdint>
#include <vector>

#include <wx/arrstr.h>
#include <wx/string.h>

#include "model/line_data.h"
#include "model/triangle_data.h"

struct ZkvOlderGroup {
    enum Kind : uint8_t {
        kRoot,        // the group of the root row (id 0 in the file), made with the first free id
        kDeclared,    // a group row: the first free id at or above the file's
        kUndeclared,  // elements named an id no row declared
    };
    Kind kind = kRoot;
    int32_t fileId = 0;
    wxString name;
};

// Each element carries the position of its group in ZkvOlderContent::groups.
struct ZkvOlderLine {
    LineData data;
    uint32_t group = 0;
};

struct ZkvOlderTriangle {
    TriangleData data;    // texture 0: the file's number is in fileTexture
    int64_t fileTexture = 0;  // 0 none, n the n-th entry of the texture remap
    uint32_t group = 0;
};

struct ZkvOlderText {
    wxString text, style;
    double point[3] = {0, 0, 0};
    int alignment = 1, flip = 0, plane = 2;
    double angle = 0, height = 0;
    float colour[3] = {1, 1, 1};
    uint32_t group = 0;
};

struct ZkvOlderArc {
    double centre[3] = {0, 0, 0};
    double start[3] = {0, 0, 0};
    double end[3] = {0, 0, 0};
    float colour[3] = {1, 1, 1};
    uint32_t group = 0;
};

struct ZkvOlderContent {
    // The texture sections in file order, each a list of bare file names.
    std::vector<wxArrayString> textureSections;
    std::vector<ZkvOlderGroup> groups;
    std::vector<ZkvOlderLine> lines;
    std::vector<ZkvOlderTriangle> triangles;
    std::vector<ZkvOlderText> texts;
    std::vector<ZkvOlderArc> arcs;
    // The text version drops a root group that received nothing; the tagged binary keeps it.
    bool keepEmptyRoot = false;
};

// Where and why a reader refused a file: a line number (text) or a byte offset (binary).
struct ZkvParseError {
    uint64_t at = 0;
    bool byteOffset = false;
    wxString reason;
};
