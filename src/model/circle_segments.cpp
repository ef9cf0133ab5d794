// The program-wide segment count of arcs and circles.
#include "model/circle_segments.h"

namespace {
int g_circleSegments = 64;
}

int GetCircleSegments() { return g_circleSegments; }

void SetCircleSegments(int n) { g_circleSegments = n > kMaxCircleSegments ? kMaxCircleSegments : n; }

int CircleSegmentsInUse() {
    if (g_circleSegments < 3) g_circleSegments = 3;
    return g_circleSegments;
}
