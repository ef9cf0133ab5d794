// The records a group pools and the elements that point at them.
#pragma once

#include <cstdint>
#include <vector>

#include "model/object_array.h"

// A point shared within one group; unique by exact x, y, z.
struct Vertex {
    double x = 0, y = 0, z = 0;
    int32_t index = 0;
    int32_t duplicate = 0;  // 0 outside an insertion; the pools find equal values by hash
    uint8_t mark = 0;       // purge mark, also the kernels' visited mark
    uint8_t grip = 0;       // grip mark of the grip operations
};

struct Colour {
    float r = 0, g = 0, b = 0;
    float a = 1.0f;
    int32_t index = 0;
    uint8_t mark = 0;
};

struct Normal {
    float x = 0, y = 0, z = 0;
    int32_t index = 0;
    int32_t duplicate = 0;
    uint8_t mark = 0;
};

struct TexCoord {
    float u = 0, v = 0;
    int32_t index = 0;
    int32_t mark = 0;
};

struct Line {
    Vertex* v1 = nullptr;
    Vertex* v2 = nullptr;
    Colour* c1 = nullptr;
    Colour* c2 = nullptr;
    int32_t index = 0;
};

struct LineAttr {
    int32_t snap = 0;              // nonzero: a snap line, also listed in the group's snap lines
    uint8_t blockIds[4] = {0, 0, 0, 0};  // selection blocks, packed to the front; 0 a free slot
    uint8_t state = 1;             // 1 normal, 2 selected
};

struct Triangle {
    Vertex* v[3] = {nullptr, nullptr, nullptr};
    Colour* c[3] = {nullptr, nullptr, nullptr};
    Normal* n[3] = {nullptr, nullptr, nullptr};
    TexCoord* t[3] = {nullptr, nullptr, nullptr};
    int32_t index = 0;    // also the extrude kernel's boundary-edge bits while it runs
    int32_t texture = 0;  // 0 none, n the n-th entry of the texture list
};

// The attribute of a triangle, text or arc.
struct ElemAttr {
    uint8_t blockIds[4] = {0, 0, 0, 0};
    uint8_t state = 1;  // 1 normal, 2 selected; a triangle may carry drawn-edge bits 0x10/0x20/0x40
};

// A group's pools are in sorted_pool.h (VertexPool, NormalPool) and ordered_pool.h
// (ColourArray, TexCoordArray).
using VertexArray = ObjectArray<Vertex>;
using TriangleArray = ObjectArray<Triangle>;
using LineArray = ObjectArray<Line>;
using LineAttrArray = ObjectArray<LineAttr>;
using ElemAttrArray = ObjectArray<ElemAttr>;
using SnapLineArray = PointerList<Line>;

// Positions in a table: the selection lists and every list handed to the kernels.
using IndexArray = std::vector<int>;
