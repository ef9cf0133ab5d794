// The headless engine with the small drawings the command tests start from (lines, triangles,
// selections made as the view makes them, picks of groups and blocks) and what they read back:
// the drawing's arcs and the point of a pooled vertex.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>

#include "../engine/engine_fixture.h"
#include "model/arc.h"
#include "model/line_data.h"
#include "model/triangle_data.h"

class CommandTest : public EngineTest {
protected:
    // Adds a line and, when asked, selects it; returns its position.
    int MakeLine(double x1, double y1, double z1, double x2, double y2, double z2, bool selected = true) {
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

    void ExpectVertex(const Vertex* v, double x, double y, double z, double tolerance = 0) {
        EXPECT_NEAR(v->x, x, tolerance);
        EXPECT_NEAR(v->y, y, tolerance);
        EXPECT_NEAR(v->z, z, tolerance);
    }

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

    int AddLine(double x1, double y1, double z1, double x2, double y2, double z2) {
        LineData d;
        d.Set(x1, y1, z1, x2, y2, z2);
        Drawing.AddLine(d);
        return Drawing.lines.GetCount() - 1;
    }
    // A closed chain through the points in the Z = 0 plane.
    void AddLoop(std::initializer_list<std::pair<double, double>> points) {
        const std::vector<std::pair<double, double>> p(points);
        for (size_t i = 0; i < p.size(); ++i) {
            const auto& a = p[i];
            const auto& b = p[(i + 1) % p.size()];
            AddLine(a.first, a.second, 0, b.first, b.second, 0);
        }
    }
    int AddTriangle(const double a[3], const double b[3], const double c[3]) {
        TriangleData t;
        t.SetVertex1(a);
        t.SetVertex2(b);
        t.SetVertex3(c);
        t.SetColour1(1, 1, 1);
        t.SetColour2(1, 1, 1);
        t.SetColour3(1, 1, 1);
        t.ComputeFlatNormal();
        Drawing.AddTriangle(t);
        return Drawing.triangles.GetCount() - 1;
    }
    // Selects as a click in the view does: the list entry and the element's state.
    void SelectLines(std::initializer_list<int> positions) {
        for (int pos : positions) Document.SelectedLines.push_back(pos);
        Drawing.SetStateList(2, Document.SelectedLines, 1);
    }
    void SelectAllLines() {
        Document.SelectedLines.clear();
        for (int i = 0; i < Drawing.lines.GetCount(); ++i) Document.SelectedLines.push_back(i);
        Drawing.SetStateList(2, Document.SelectedLines, 1);
    }
    void SelectTriangles(std::initializer_list<int> positions) {
        for (int pos : positions) Document.SelectedTriangles.push_back(pos);
        Drawing.SetStateList(2, Document.SelectedTriangles, 2);
    }
    // A click on a group in the view or list: toggled in the list, then "setSelData".
    void PickGroup(int pos) {
        IndexArray& groups = Document.SelectedGroups;
        const auto at = std::find(groups.begin(), groups.end(), pos);
        const bool selecting = at == groups.end();
        if (selecting) groups.push_back(pos);
        else groups.erase(at);
        SelData pick;
        pick.kind = 4;
        pick.index = pos;
        pick.selected = selecting ? 1 : 0;
        Engine->SetSelData(pick, "setSelData");
    }
    void Pick(int kind, int index, int selected = 1) {
        SelData pick;
        pick.kind = kind;
        pick.index = index;
        pick.selected = selected;
        Engine->SetSelData(pick, "setSelData");
    }
    // A point at the cursor, as a click sends it.
    void Click(double x, double y, double z) {
        CmdData d;
        d.x = x, d.y = y, d.z = z;
        Engine->SetCmdData(d, "setCmdData");
    }
    void Esc() { Engine->Execute("**Cancel**"); }
    bool HasHistory(const wxString& line) const {
        const auto h = Events.History();
        return std::find(h.begin(), h.end(), line) != h.end();
    }
    // Whether the drawing holds a line with these ends (either way round).
    bool HasLine(double x1, double y1, double z1, double x2, double y2, double z2, double eps = 1e-9) const {
        auto near = [eps](const Vertex& v, double x, double y, double z) {
            return std::fabs(v.x - x) < eps && std::fabs(v.y - y) < eps && std::fabs(v.z - z) < eps;
        };
        for (const Line& l : Drawing.lines)
            if ((near(*l.v1, x1, y1, z1) && near(*l.v2, x2, y2, z2)) ||
                (near(*l.v1, x2, y2, z2) && near(*l.v2, x1, y1, z1)))
                return true;
        return false;
    }
    static double Area2D(const Triangle& t) {
        return 0.5 * std::fabs((t.v[1]->x - t.v[0]->x) * (t.v[2]->y - t.v[0]->y) -
                               (t.v[2]->x - t.v[0]->x) * (t.v[1]->y - t.v[0]->y));
    }
};
