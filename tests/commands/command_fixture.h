// The engine fixture with what the drawing-command tests read back: the drawing's arcs, and a
// point of a pooled vertex.
#pragma once

#include <array>

#include "../engine/engine_fixture.h"
#include "model/arc.h"

class CommandTest : public EngineTest {
protected:
    static std::array<double, 3> At(const Vertex* v) { return {v->x, v->y, v->z}; }

    // Arc i of the drawing has this centre, start and end (a full circle shares start and end).
    void ExpectArc(int i, std::array<double, 3> centre, std::array<double, 3> start, std::array<double, 3> end,
                   int plane) {
        ASSERT_LT(i, Drawing.arcs.GetCount());
        const Arc& arc = Drawing.arcs.Item(i);
        ExpectNear(At(arc.centre), centre, "centre");
        ExpectNear(At(arc.start), start, "start");
        ExpectNear(At(arc.end), end, "end");
        EXPECT_EQ(arc.plane, plane);
    }
    void ExpectCircle(int i, std::array<double, 3> centre, std::array<double, 3> start, int plane) {
        ASSERT_LT(i, Drawing.arcs.GetCount());
        EXPECT_TRUE(Drawing.arcs.Item(i).IsCircle());
        ExpectArc(i, centre, start, start, plane);
    }
    static void ExpectNear(std::array<double, 3> got, std::array<double, 3> want, const char* what) {
        for (int k = 0; k < 3; ++k) EXPECT_NEAR(got[k], want[k], 1e-9) << what << " axis " << k;
    }
};
