// The arbitrary axis algorithm: the axes other programs derive from an extrusion direction.
#include <gtest/gtest.h>

#include <cmath>

#include "model/dxf_ocs.h"

TEST(DxfOcsTest, AxesFollowTheArbitraryAxisAlgorithm) {
    struct Case {
        double normal[3];
        double ax[3], ay[3];
    };
    const Case cases[] = {
        {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},
        {{0, 0, -1}, {-1, 0, 0}, {0, 1, 0}},  // a mirrored arc's frame
        {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
        {{-1, 0, 0}, {0, -1, 0}, {0, 0, 1}},
        {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
        {{0, 1, 0}, {-1, 0, 0}, {0, 0, 1}},
        {{0, 0, 5}, {1, 0, 0}, {0, 1, 0}},  // any length
    };
    for (const Case& c : cases) {
        const DxfOcs ocs(c.normal);
        for (int k = 0; k < 3; ++k) {
            EXPECT_NEAR(ocs.AxisX()[k], c.ax[k], 1e-15) << c.normal[0] << " " << c.normal[1] << " " << c.normal[2];
            EXPECT_NEAR(ocs.AxisY()[k], c.ay[k], 1e-15) << c.normal[0] << " " << c.normal[1] << " " << c.normal[2];
        }
    }
}

TEST(DxfOcsTest, NearZTheXAxisComesFromWorldY) {
    // Within 1/64 of the Z axis the algorithm crosses world Y, outside it world Z.
    const double nearZ[3] = {0.01, 0, 1};
    const DxfOcs a(nearZ);
    EXPECT_GT(a.AxisX()[0], 0.99);  // Wy x N points along +X
    const double offZ[3] = {0.1, 0, 1};
    const DxfOcs b(offZ);
    EXPECT_NEAR(b.AxisX()[0], 0, 1e-15);  // Wz x N has no X component
    EXPECT_NEAR(b.AxisX()[1], 1, 1e-15);
}

TEST(DxfOcsTest, PointsGoToTheWorldAndBack) {
    const double tilted[3] = {0.0207, 0.3240, 0.9458};
    const DxfOcs ocs(tilted);
    EXPECT_FALSE(ocs.IsWorld());
    const double p[3] = {12.5, -3, 7};
    double w[3], back[3];
    ocs.ToWorld(p, w);
    ocs.FromWorld(w, back);
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(back[k], p[k], 1e-12);
    // The elevation is the distance along the unit normal.
    const double length = std::hypot(tilted[0], tilted[1], tilted[2]);
    const double along = (w[0] * tilted[0] + w[1] * tilted[1] + w[2] * tilted[2]) / length;
    EXPECT_NEAR(along, 7, 1e-12);
}

TEST(DxfOcsTest, ZeroOrBrokenNormalsReadAsTheWorld) {
    const double zero[3] = {0, 0, 0};
    const double broken[3] = {NAN, 0, 1};
    for (const double* n : {zero, broken}) {
        const DxfOcs ocs(n);
        EXPECT_TRUE(ocs.IsWorld());
        const double p[3] = {1, 2, 3};
        double w[3];
        ocs.ToWorld(p, w);
        EXPECT_EQ(w[0], 1);
        EXPECT_EQ(w[2], 3);
    }
}
