// The mirror kernel: adds copies of listed elements reflected across a line of the working
// plane. Triangles keep their facing, arcs their counter-clockwise sweep, texts read mirrored.
#include <cmath>

#include "model/element_copies.h"
#include "model/group.h"
#include "model/kernel_lists.h"
#include "model/vertex_coords.h"

namespace {

constexpr double kPi = 3.14159265358979323846264338327950288;

// Reflection across the line through base along (dx, dy) in the axis plane's (u, v); q is
// dx² + dy².
class Reflection {
public:
    Reflection(const double direction[3], const double base[3], int axis)
        : dx_(direction[0]), dy_(direction[1]), q_(direction[2]), ax_(AxesOfPlane(axis)) {
        for (int i = 0; i < 3; ++i) base_[i] = base[i];
    }

    void Point(const Vertex& p, double out[3]) const {
        vertex_coords::ToArray(p, out);
        const double du = out[ax_.u] - base_[ax_.u];
        const double dv = out[ax_.v] - base_[ax_.v];
        const double t = (dx_ * du + dy_ * dv) / q_;
        out[ax_.u] = base_[ax_.u] + 2 * t * dx_ - du;
        out[ax_.v] = base_[ax_.v] + 2 * t * dy_ - dv;
    }
    void NormalOf(const Normal& n, float out[3]) const {
        const float in[3] = {n.x, n.y, n.z};
        for (int i = 0; i < 3; ++i) out[i] = in[i];
        const double s = (in[ax_.u] * dx_ + in[ax_.v] * dy_) / q_;
        out[ax_.u] = static_cast<float>(2 * s * dx_ - in[ax_.u]);
        out[ax_.v] = static_cast<float>(2 * s * dy_ - in[ax_.v]);
    }

    // How an arc's image runs. An arc in the mirror's own plane is reflected within it and its
    // ends swap to keep the sweep counter-clockwise. An arc standing across that plane stays a
    // coordinate-plane arc only when the line runs along u or v: the one coordinate negated then
    // either lies in the arc's plane (the sweep turns over: swap) or is its normal (no swap). An
    // oblique line tilts it out of every coordinate plane, so it has no image as an arc.
    enum class ArcImage { Swapped, Kept, None };
    ArcImage ImageOf(const Arc& a) const {
        const PlaneAxes own = AxesOfPlane(a.plane);
        if (own.w == ax_.w) return ArcImage::Swapped;
        int negated;
        if (dy_ == 0)
            negated = ax_.v;
        else if (dx_ == 0)
            negated = ax_.u;
        else
            return ArcImage::None;
        return negated == own.u || negated == own.v ? ArcImage::Swapped : ArcImage::Kept;
    }

    double AngleDegrees() const { return std::atan2(dy_, dx_) * 180.0 / kPi; }

private:
    double dx_, dy_, q_;
    PlaneAxes ax_;
    double base_[3];
};

}  // namespace

void Group::Mirror(const double direction[3], const double base[3], int axis, const IndexArray& lineList,
                   const IndexArray& triangleList, const IndexArray& textList, const IndexArray& arcList,
                   int mode) {
    if (mode != 1) return;
    const Reflection mirror(direction, base, axis);
    auto point = [&](const Vertex& v, double out[3]) { mirror.Point(v, out); };
    auto normal = [&](const Normal& n, float out[3]) { mirror.NormalOf(n, out); };

    ForEachListed(lineList, lines.GetCount(), [&](int i) { element_copies::AddLineCopy(*this, i, point); });
    ForEachListed(triangleList, triangles.GetCount(),
                  [&](int i) { element_copies::AddTriangleCopy(*this, i, point, normal, true); });
    ForEachListed(textList, texts.GetCount(), [&](int i) {
        CadText* copy = element_copies::AddTextCopy(*this, i, point);
        copy->flip = copy->flip == 0 ? 1 : 0;
        // Texts compare their plane with the axis as given.
        if (copy->plane == axis) copy->angle = 2 * mirror.AngleDegrees() + 180 - copy->angle;
    });
    ForEachListed(arcList, arcs.GetCount(), [&](int i) {
        switch (mirror.ImageOf(arcs[i])) {
        case Reflection::ArcImage::Swapped: element_copies::AddArcCopy(*this, i, point, true); break;
        case Reflection::ArcImage::Kept: element_copies::AddArcCopy(*this, i, point, false); break;
        case Reflection::ArcImage::None: break;
        }
    });
}
