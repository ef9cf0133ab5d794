// The triangles of the current group drawn transformed by the cursor while a transform command
// waits for its last point.
#pragma once

#include "view/transform_preview.h"

// Inside an open GL_TRIANGLES, untextured: corners 1, 2, 3 (1, 3, 2 for a mirror, whose
// reflection would turn the front face away).
void DrawTrianglesPreview(const Group& g, int mask, const IndexArray* triangles, const PreviewTransform& t,
                          PreviewMoving moving);
