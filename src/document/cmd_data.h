// The two small records by which points, numbers and picks reach the command engine.
#pragma once

#include <cstdint>

// A point or a number: kind 0 absolute point, 1 relative point, 2 a single number (x only).
struct CmdData {
    double x = 0, y = 0, z = 0;
    int32_t kind = 0;
};

// The last pick: kind is the element kind (1 line, 2 triangle, 4 group or camera, 5 block,
// 6 text, 7 arc or circle, 8 print page); index is the table position, store index or block id.
struct SelData {
    double x = 0, y = 0, z = 0;
    int32_t kind = 0;
    int32_t index = 0;
    int32_t selected = 0;
};
