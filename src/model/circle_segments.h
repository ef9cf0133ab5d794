// The one program-wide number of segments of every arc and circle, whatever its sweep.
#pragma once

// Largest count taken: a setting of 2^31 - 1 would otherwise ask for billions of points per arc.
constexpr int kMaxCircleSegments = 4096;

// 64 until start-up sets it from the settings.
int GetCircleSegments();
// Stores n, values above kMaxCircleSegments becoming kMaxCircleSegments. Values below 3 are
// stored as given; the tessellation raises them to 3 when it meets them.
void SetCircleSegments(int n);
// The count a tessellation uses: the stored one, after raising a count below 3 to 3 (and storing
// that), as a negative count would ask for a negative number of points.
int CircleSegmentsInUse();
