// The point and normal formulas of the transform previews.
#include <gtest/gtest.h>

#include "view/transform_preview.h"

namespace {

TEST(TransformPreview, PointsAndNormals) {
    struct Case {
        const char* name;
        PreviewTransform t;
        double in[3];
        double out[3];
    };
    PreviewTransform move;
    move.vector[0] = 1, move.vector[1] = 2, move.vector[2] = 3;
    PreviewTransform rotate;  // a quarter turn about z through (1, 0, 0), reference of length 2
    rotate.kind = PreviewTransform::Rotate;
    rotate.reference[0] = 0, rotate.reference[1] = 2, rotate.reference[2] = 2;
    rotate.centre[0] = 1;
    PreviewTransform scaleX;
    scaleX.kind = PreviewTransform::Scale;
    scaleX.factor = 2, scaleX.axisMask = 1, scaleX.centre[0] = 1;
    PreviewTransform mirror;  // across the line x = y through the origin
    mirror.kind = PreviewTransform::Mirror;
    mirror.reference[0] = 1, mirror.reference[1] = 1, mirror.reference[2] = 2;
    PreviewTransform mirrorFront = mirror;  // plane 1: the in-plane axes are z and x
    mirrorFront.plane = 1;
    const Case cases[] = {
        {"move", move, {1, 1, 1}, {2, 3, 4}},
        {"rotate keeps the normal axis", rotate, {2, 0, 5}, {1, 1, 5}},
        {"scale x only", scaleX, {3, 3, 3}, {5, 3, 3}},
        {"mirror", mirror, {2, 0, 7}, {0, 2, 7}},
        {"mirror in plane 1", mirrorFront, {0, 5, 2}, {2, 5, 0}},
    };
    for (const Case& c : cases) {
        double out[3];
        c.t.Point(c.in, out);
        for (int k = 0; k < 3; ++k) EXPECT_NEAR(out[k], c.out[k], 1e-12) << c.name << " axis " << k;
    }
    const float up[3] = {1, 0, 0};
    float n[3];
    rotate.Normal(up, n);
    EXPECT_NEAR(n[0], 0, 1e-6);
    EXPECT_NEAR(n[1], 1, 1e-6);
    mirror.Normal(up, n);
    EXPECT_NEAR(n[0], 0, 1e-6);
    EXPECT_NEAR(n[1], 1, 1e-6);
    move.Normal(up, n);
    EXPECT_EQ(n[0], 1);
}

}  // namespace
