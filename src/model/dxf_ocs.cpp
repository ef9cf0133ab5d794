// The arbitrary axis algorithm of the DXF reference.
#include "model/dxf_ocs.h"

#include <algorithm>
#include <cmath>

namespace {

void Cross(const double a[3], const double b[3], double out[3]) {
    out[0] = a[1] * b[2] - a[2] * b[1];
    out[1] = a[2] * b[0] - a[0] * b[2];
    out[2] = a[0] * b[1] - a[1] * b[0];
}

// False, with v left as it was, when v is zero or not finite. Scaled first by a power of two that
// brings its largest component to [1, 2), exactly, so that a length past the largest double or
// down among the subnormals still gives the direction.
bool Normalise(double v[3]) {
    const double largest = std::max({std::fabs(v[0]), std::fabs(v[1]), std::fabs(v[2])});
    if (!(largest > 0) || !std::isfinite(v[0]) || !std::isfinite(v[1]) || !std::isfinite(v[2])) return false;
    const int scale = -std::ilogb(largest);
    double s[3];
    for (int k = 0; k < 3; ++k) s[k] = std::scalbn(v[k], scale);
    const double length = std::hypot(s[0], s[1], s[2]);
    for (int k = 0; k < 3; ++k) v[k] = s[k] / length;
    return true;
}

}  // namespace

DxfOcs::DxfOcs(const double normal[3]) : normal_{normal[0], normal[1], normal[2]} {
    if (normal[0] == 0 && normal[1] == 0 && normal[2] > 0) return;
    double n[3] = {normal[0], normal[1], normal[2]};
    if (!Normalise(n)) return;
    world_ = false;
    for (int k = 0; k < 3; ++k) az_[k] = n[k];
    // Near the Z axis the X axis comes from world Y, elsewhere from world Z.
    constexpr double kNearZ = 1.0 / 64.0;
    const double wy[3] = {0, 1, 0};
    const double wz[3] = {0, 0, 1};
    Cross(std::fabs(n[0]) < kNearZ && std::fabs(n[1]) < kNearZ ? wy : wz, n, ax_);
    Normalise(ax_);
    Cross(n, ax_, ay_);
    Normalise(ay_);
}

void DxfOcs::ToWorld(const double ocs[3], double out[3]) const {
    if (world_) {
        for (int k = 0; k < 3; ++k) out[k] = ocs[k];
        return;
    }
    const double x = ocs[0], y = ocs[1], z = ocs[2];
    for (int k = 0; k < 3; ++k) out[k] = ax_[k] * x + ay_[k] * y + az_[k] * z;
}

void DxfOcs::FromWorld(const double world[3], double out[3]) const {
    if (world_) {
        for (int k = 0; k < 3; ++k) out[k] = world[k];
        return;
    }
    const double x = world[0], y = world[1], z = world[2];
    out[0] = ax_[0] * x + ax_[1] * y + ax_[2] * z;
    out[1] = ay_[0] * x + ay_[1] * y + ay_[2] * z;
    out[2] = az_[0] * x + az_[1] * y + az_[2] * z;
}

void DxfOcs::Placement(const double offset[3], double m[16]) const {
    for (int k = 0; k < 3; ++k) {
        m[k] = ax_[k];
        m[4 + k] = ay_[k];
        m[8 + k] = az_[k];
        m[12 + k] = -offset[k];
        m[3 + 4 * k] = 0;
    }
    m[15] = 1;
}
