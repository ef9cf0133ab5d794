// Adding records and elements to a group: every value is pooled, every element points at the
// group's own records.
#include "model/group.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include <wx/intl.h>

#include "model/line_data.h"
#include "model/plane_axes.h"
#include "model/triangle_data.h"

namespace {

void CopyBlockIds(uint8_t out[4], const uint8_t* ids) {
    if (ids != nullptr)
        std::memcpy(out, ids, 4);
    else
        std::fill(out, out + 4, uint8_t{0});
}

}  // namespace

Vertex* Group::AddVertex(double x, double y, double z) {
    Vertex v;
    v.x = x;
    v.y = y;
    v.z = z;
    return iv.Add(v);
}

Normal* Group::AddNormal(float x, float y, float z) {
    Normal n;
    n.x = x;
    n.y = y;
    n.z = z;
    return normals.Add(n);
}

Colour* Group::AddColour(float r, float g, float b) {
    Colour c;
    c.r = r;
    c.g = g;
    c.b = b;
    return colours.Add(c);
}

TexCoord* Group::AddTexCoord(float u, float v) {
    TexCoord t;
    t.u = u;
    t.v = v;
    return texCoords.Add(t);
}

Vertex* Group::AddVertexTagged(const double p[3], uint8_t mark) {
    Vertex v;
    v.x = p[0];
    v.y = p[1];
    v.z = p[2];
    Vertex* added = iv.AddUnchecked(v);
    added->mark = mark;
    return added;
}

Vertex* Group::AddOutlineVertex(const double p[3]) {
    Vertex v;
    v.x = p[0];
    v.y = p[1];
    v.z = p[2];
    return regionVertices.Add(v);
}

Vertex* Group::ReinsertVertex(Vertex* v) {
    if (!iv.IsTakenOut(v)) return v;
    v->duplicate = 0;
    if (Vertex* equal = iv.Find(*v)) RepointVertex(v, equal);
    return iv.Reinsert(v);
}

void Group::RepointVertex(const Vertex* from, Vertex* to) {
    for (Line& l : lines) {
        if (l.v1 == from) l.v1 = to;
        if (l.v2 == from) l.v2 = to;
    }
    for (Triangle& t : triangles)
        for (Vertex*& corner : t.v)
            if (corner == from) corner = to;
    for (Arc& a : arcs) {
        if (a.centre == from) a.centre = to;
        if (a.start == from) a.start = to;
        if (a.end == from) a.end = to;
    }
    for (CadText& t : texts)
        if (t.insertion == from) t.insertion = to;
}

void Group::AddLine(const LineData& data) {
    LineAttr attr;
    attr.snap = data.snap != 0 ? 1 : 0;
    attr.state = data.state;
    lineAttrs.Add(attr);
    auto line = std::make_unique<Line>();
    line->v1 = AddVertex(data.p1);
    line->v2 = AddVertex(data.p2);
    line->c1 = AddColour(data.c1);
    line->c2 = AddColour(data.c2);
    Line* added = lines.Append(std::move(line));
    if (attr.snap != 0) snapLines.Add(added);
}

void Group::AddLine(const Line& source, const LineAttr& sourceAttr) {
    LineAttr attr;
    attr.snap = sourceAttr.snap != 0 ? 1 : 0;
    std::copy(sourceAttr.blockIds, sourceAttr.blockIds + 4, attr.blockIds);
    attr.state = 1;
    lineAttrs.Add(attr);
    auto line = std::make_unique<Line>();
    line->v1 = AddVertex(*source.v1);
    line->v2 = AddVertex(*source.v2);
    line->c1 = AddColour(source.c1->r, source.c1->g, source.c1->b);
    line->c2 = AddColour(source.c2->r, source.c2->g, source.c2->b);
    Line* added = lines.Append(std::move(line));
    if (attr.snap != 0) snapLines.Add(added);
}

void Group::AddTriangle(const TriangleData& data) {
    ElemAttr attr;
    attr.state = static_cast<uint8_t>(data.state & 0xFF);
    triangleAttrs.Add(attr);
    auto tri = std::make_unique<Triangle>();
    tri->texture = data.texture;
    tri->v[0] = AddVertex(data.p1);
    tri->v[1] = AddVertex(data.p2);
    tri->v[2] = AddVertex(data.p3);
    tri->c[0] = AddColour(data.c1);
    tri->c[1] = AddColour(data.c2);
    tri->c[2] = AddColour(data.c3);
    tri->n[0] = AddNormal(data.normal1);
    tri->n[1] = AddNormal(data.normal2);
    tri->n[2] = AddNormal(data.normal3);
    tri->t[0] = AddTexCoord(data.uv1);
    tri->t[1] = AddTexCoord(data.uv2);
    tri->t[2] = AddTexCoord(data.uv3);
    triangles.Append(std::move(tri));
}

void Group::AddTriangle(const Triangle& source, const ElemAttr& sourceAttr) {
    ElemAttr attr;
    std::copy(sourceAttr.blockIds, sourceAttr.blockIds + 4, attr.blockIds);
    attr.state = 1;
    triangleAttrs.Add(attr);
    auto tri = std::make_unique<Triangle>();
    tri->texture = source.texture;
    for (int i = 0; i < 3; ++i) tri->v[i] = AddVertex(*source.v[i]);
    for (int i = 0; i < 3; ++i) tri->c[i] = AddColour(source.c[i]->r, source.c[i]->g, source.c[i]->b);
    for (int i = 0; i < 3; ++i) tri->n[i] = AddNormal(source.n[i]->x, source.n[i]->y, source.n[i]->z);
    for (int i = 0; i < 3; ++i) tri->t[i] = AddTexCoord(source.t[i]->u, source.t[i]->v);
    triangles.Append(std::move(tri));
}

Triangle* Group::AddEmptyTriangle() {
    triangleAttrs.Add(ElemAttr{});
    return triangles.Append(std::make_unique<Triangle>());
}

Arc* Group::AddArc(const double centre[3], const double start[3], const double end[3], int plane,
                   const float colour[3], const uint8_t* blockIds) {
    auto arc = std::make_unique<Arc>();
    arc->SetPlane(plane);
    // The plane coordinate (x for plane 0, y for 1, z for 2); a bad code counts as 2.
    const int w = AxesOfPlane(plane).w;
    arc->centre = AddVertex(centre);
    double s[3] = {start[0], start[1], start[2]};
    s[w] = centre[w];
    arc->start = AddVertex(s);
    if (end == start) {
        arc->end = arc->start;
    } else {
        double e[3] = {end[0], end[1], end[2]};
        e[w] = centre[w];
        arc->end = AddVertex(e);  // equal to the start: the same record, so a full circle
    }
    arc->colour = AddColour(colour);
    arc->Update();
    ElemAttr attr;
    CopyBlockIds(attr.blockIds, blockIds);
    arcAttrs.Add(attr);
    return arcs.Append(std::move(arc));
}

Arc* Group::AddArc(const Arc& source, const ElemAttr& sourceAttr) {
    auto arc = std::make_unique<Arc>();
    arc->centre = source.centre;
    arc->start = source.start;
    arc->end = source.end;
    arc->colour = source.colour;
    arc->SetPlane(source.plane);
    arc->Update();
    ElemAttr attr;
    CopyBlockIds(attr.blockIds, sourceAttr.blockIds);
    arcAttrs.Add(attr);
    return arcs.Append(std::move(arc));
}

CadText* Group::AddText(const wxString& text, const double point[3], int alignment, int flip, int plane,
                        double angle, double height, const float colour[3], const uint8_t* blockIds,
                        const wxString& style) {
    auto owned = std::make_unique<CadText>();
    Vertex* insertion = AddVertex(point);
    Colour* textColour = AddColour(colour);
    CadText* added = texts.Append(std::move(owned));
    added->Set(insertion, alignment, flip, plane, angle, height, textColour, style);
    added->SetText(text);
    added->Layout();
    ElemAttr attr;
    CopyBlockIds(attr.blockIds, blockIds);
    textAttrs.Add(attr);
    return added;
}

CadText* Group::AddText(const CadText& source, const ElemAttr& sourceAttr) {
    auto owned = std::make_unique<CadText>();
    owned->Set(source.insertion, source.alignment, source.flip, source.plane, source.angle, source.height,
               source.colour, wxGetTranslation("stdtext"));
    owned->SetText(source.text);
    owned->Layout();
    ElemAttr attr;
    CopyBlockIds(attr.blockIds, sourceAttr.blockIds);
    textAttrs.Add(attr);
    return texts.Append(std::move(owned));
}
