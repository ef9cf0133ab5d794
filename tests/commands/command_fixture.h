// The headless engine with helpers that build and select the elements an editing command acts on.
#pragma once

#include <initializer_list>

#include "../engine/engine_fixture.h"
#include "model/line_data.h"
#include "model/triangle_data.h"

class CommandTest : public EngineTest {
protected:
    // Adds a line and, when asked, selects it; returns its position.
    int Line(double x1, double y1, double z1, double x2, double y2, double z2, bool selected = true) {
        LineData data;
        data.Set(x1, y1, z1, x2, y2, z2);
        data.SetColour1(1, 1, 1);
        data.SetColour2(1, 1, 1);
        Drawing.AddLine(data);
        const int pos = Drawing.lines.GetCount() - 1;
        if (selected) Document.SelectedLines.push_back(pos);
        return pos;
    }

    // Adds a triangle with the given corners, normals (0, 0, 1) and texture number.
    int Triangle3(std::initializer_list<double> corners, bool selected = true, int texture = 0) {
        const double* c = corners.begin();
        TriangleData data;
        data.SetVertex1(c[0], c[1], c[2]);
        data.SetVertex2(c[3], c[4], c[5]);
        data.SetVertex3(c[6], c[7], c[8]);
        data.SetNormal1(0, 0, 1);
        data.SetNormal2(0, 0, 1);
        data.SetNormal3(0, 0, 1);
        data.SetTexture(texture);
        Drawing.AddTriangle(data);
        const int pos = Drawing.triangles.GetCount() - 1;
        if (selected) Document.SelectedTriangles.push_back(pos);
        return pos;
    }

    void Grip(double x, double y, double z) { Document.GripBasePoint = {x, y, z, 1}; }

    // A click in the view: an absolute point.
    void Click(double x, double y, double z) {
        CmdData data;
        data.x = x, data.y = y, data.z = z;
        Engine->SetCmdData(data, "setCmdData");
    }

    void ExpectVertex(const Vertex* v, double x, double y, double z, double tolerance = 0) {
        EXPECT_NEAR(v->x, x, tolerance);
        EXPECT_NEAR(v->y, y, tolerance);
        EXPECT_NEAR(v->z, z, tolerance);
    }
};
