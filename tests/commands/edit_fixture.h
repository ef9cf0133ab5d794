// The engine fixture with a drawing to edit: lines, arcs and triangles added straight to the
// group, and picks that toggle the selection the way the view's click does before the engine
// hears "setSelData".
#pragma once

#include <algorithm>
#include <cmath>

#include "../engine/engine_fixture.h"
#include "model/line_data.h"
#include "model/triangle_data.h"

class EditTest : public EngineTest {
protected:
    static constexpr double kPi = 3.141592653589793;

    int AddLine(double x1, double y1, double z1, double x2, double y2, double z2,
                const float c1[3] = nullptr, const float c2[3] = nullptr) {
        LineData data;
        data.Set(x1, y1, z1, x2, y2, z2);
        if (c1) data.SetColour1(c1);
        if (c2) data.SetColour2(c2);
        Drawing.AddLine(data);
        return Drawing.lines.GetCount() - 1;
    }
    int AddLine(double x1, double y1, double x2, double y2) { return AddLine(x1, y1, 0, x2, y2, 0); }

    // An arc about (cx, cy) at level z in the X-Y plane from angle a0 to a1 (radians); a circle
    // when a0 == a1.
    int AddArc(double cx, double cy, double r, double a0, double a1, double z = 0, int plane = 2) {
        const double centre[3] = {cx, cy, z};
        double start[3] = {cx + r * std::cos(a0), cy + r * std::sin(a0), z};
        double end[3] = {cx + r * std::cos(a1), cy + r * std::sin(a1), z};
        if (plane == 0) {  // the same figure in the Y-Z plane at x = z
            const double c0[3] = {z, cx, cy};
            const double s0[3] = {z, start[0], start[1]};
            const double e0[3] = {z, end[0], end[1]};
            Drawing.AddArc(c0, s0, a0 == a1 ? s0 : e0, 0, White, nullptr);
        } else {
            Drawing.AddArc(centre, start, a0 == a1 ? start : end, plane, White, nullptr);
        }
        return Drawing.arcs.GetCount() - 1;
    }
    int AddCircle(double cx, double cy, double r) { return AddArc(cx, cy, r, 0, 0); }

    int AddTriangle(const double a[3], const double b[3], const double c[3]) {
        TriangleData t;
        t.SetVertex1(a);
        t.SetVertex2(b);
        t.SetVertex3(c);
        t.ComputeFlatNormal();
        Drawing.AddTriangle(t);
        return Drawing.triangles.GetCount() - 1;
    }

    // A click on element index of kind (1 line, 2 triangle, 6 text, 7 arc, 4 group) at (x, y, z).
    void Pick(int kind, int index, double x, double y, double z = 0) {
        IndexArray* list = kind == 1 ? &Document.SelectedLines
                           : kind == 2 ? &Document.SelectedTriangles
                           : kind == 6 ? &Document.SelectedTexts
                           : kind == 7 ? &Document.SelectedArcs
                                       : &Document.SelectedGroups;
        int32_t groupState = 0;
        uint8_t* state = kind == 1   ? &Drawing.lineAttrs[index].state
                         : kind == 2 ? &Drawing.triangleAttrs[index].state
                         : kind == 6 ? &Drawing.textAttrs[index].state
                         : kind == 7 ? &Drawing.arcAttrs[index].state
                                     : nullptr;
        if (!state) groupState = Store.Item(index)->state;
        const int current = state ? *state : groupState;
        SelData sel;
        sel.x = x, sel.y = y, sel.z = z;
        sel.kind = kind;
        sel.index = index;
        const auto at = std::find(list->begin(), list->end(), index);
        if (current == 2 && at != list->end()) {
            list->erase(at);
            sel.selected = 0;
        } else {
            list->push_back(index);
            sel.selected = 1;
        }
        if (state)
            *state = static_cast<uint8_t>(sel.selected ? 2 : 1);
        else
            Store.Item(index)->state = sel.selected ? 2 : 1;
        Engine->SetSelData(sel, "setSelData");
    }
    void PickLine(int index, double x, double y, double z = 0) { Pick(1, index, x, y, z); }
    void PickArc(int index, double x, double y, double z = 0) { Pick(7, index, x, y, z); }

    // The line's ends, within a rounding step.
    void ExpectNear(int i, double x1, double y1, double x2, double y2, double tolerance = 1e-9) {
        ASSERT_LT(i, Drawing.lines.GetCount());
        const Line& l = Drawing.lines.Item(i);
        EXPECT_NEAR(l.v1->x, x1, tolerance) << "line " << i;
        EXPECT_NEAR(l.v1->y, y1, tolerance) << "line " << i;
        EXPECT_NEAR(l.v2->x, x2, tolerance) << "line " << i;
        EXPECT_NEAR(l.v2->y, y2, tolerance) << "line " << i;
    }
    // Start and end angles of arc i in degrees, the end above the start.
    void ExpectArcDegrees(int i, double from, double to) {
        ASSERT_LT(i, Drawing.arcs.GetCount());
        const Arc& a = Drawing.arcs.Item(i);
        double a0 = a.GetAngle(1) * 180 / kPi, a1 = a.GetAngle(2) * 180 / kPi;
        if (a0 < 0) a0 += 360, a1 += 360;
        EXPECT_NEAR(a0, from, 1e-6) << "arc " << i;
        EXPECT_NEAR(a1, to, 1e-6) << "arc " << i;
    }
    int LineState(int i) const { return Drawing.lineAttrs.Item(i).state; }

    const float White[3] = {1, 1, 1};
};
