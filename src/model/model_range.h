// How far the model reaches: the one margin below the largest double that every number of the
// model keeps, so that the sums and roundings on the way out to a file and back stay numbers.
#pragma once

#include <cmath>

// Every coordinate as stored and as seen (placed along its chain of groups, with the origin
// offset), every group's position and every text box corner lies within ±kModelRange. That
// leaves a factor of over 1e8 below the largest double (1.8e308): a placement sums three
// products and a translation, an export adds the origin offset, text layout adds its advances
// and printed digits round by a part in 1e15, and none of these can reach the limit from here.
constexpr double kModelRange = 1e300;

// An arc's radius stays within the square root of the range, so that its square, which the arc
// kernels and every reader that measures a radius from the points work with, is a number within
// it too, and the points on the circle stay in range.
constexpr double kMaxArcRadius = 1e150;

// Whether v lies within the model's range; a number that is not finite never does.
inline bool InModelRange(double v) { return std::fabs(v) <= kModelRange; }

// Whether every coordinate of p lies within the model's range.
inline bool PointInModelRange(const double p[3]) {
    return InModelRange(p[0]) && InModelRange(p[1]) && InModelRange(p[2]);
}
