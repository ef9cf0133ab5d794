// Axes of the three coordinate planes, numbered by their normal axis.
#pragma once

// In-plane axes (u, v) and normal axis w: plane 0 (y, z; x), 1 (z, x; y), 2 (x, y; z).
struct PlaneAxes {
    int u, v, w;
};

// A plane code outside 0..2 (a damaged file, say) counts as 2, so it never indexes past a table.
inline PlaneAxes AxesOfPlane(int plane) {
    switch (plane) {
    case 0: return {1, 2, 0};
    case 1: return {2, 0, 1};
    default: return {0, 1, 2};
    }
}
