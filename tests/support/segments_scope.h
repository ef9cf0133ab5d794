// Sets the circle segment count for one test and puts the previous one back.
#pragma once

#include "model/circle_segments.h"

class SegmentsScope {
public:
    explicit SegmentsScope(int n) : saved_(GetCircleSegments()) { SetCircleSegments(n); }
    ~SegmentsScope() { SetCircleSegments(saved_); }

private:
    int saved_;
};
