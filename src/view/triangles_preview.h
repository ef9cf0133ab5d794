// The triangles of the current group drawn transformed by the cursor while a transform command
// waits for its last point, and the side walls of an extrusion.
#pragma once

#include "view/transform_preview.h"

class GroupPainter;

// Inside an open GL_TRIANGLES: corners 1, 2, 3 (1, 3, 2 for a mirror, whose reflection would
// turn the front face away). A textured painter switches textures and sends the texture
// coordinates; alpha < 0 draws opaque colours, else the colours with that alpha.
void DrawTrianglesPreview(GroupPainter& painter, const Group& g, int mask, const IndexArray* triangles,
                          const PreviewTransform& t, PreviewMoving moving, float alpha = -1.0f);

// Inside an open GL_TRIANGLES: the walls joining each boundary edge of the listed triangles of
// the mask (their boundary-edge bits, 1 corner 1-2, 2 corner 2-3, 4 corner 3-1) and each listed
// line to its copy moved by e. Textured: with flat normals and the edge ends' texture
// coordinates, leaving texture 0 current. Untextured: no normals, drawn unlit.
void DrawExtrudePreview(GroupPainter& painter, const Group& g, int mask, const IndexArray& lines,
                        const IndexArray& triangles, const double e[3]);
