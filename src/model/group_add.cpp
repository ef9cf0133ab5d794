// Adding records and elements to a group: every value is pooled, every element points at the
// group's own records.
#include "model/group.h"

#include <algorithm>
#include <cstring>

#include <wx/intl.h>

#include "model/line_data.h"
#include "model/plane_axes.h"
#include "model/triangle_data.h"

namespace {

// Four zero slots mean the element belongs to no block, so a null ids pointer gives an element
// outside every block.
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

// Goes through AddUnchecked rather than Add, and the mark is written on the returned record after
// insertion, so the mark is not part of the value handed to the pool.
Vertex* Group::AddVertexTagged(const double p[3], uint8_t mark) {
    Vertex v;
    v.x = p[0];
    v.y = p[1];
    v.z = p[2];
    Vertex* added = iv.AddUnchecked(v);
    added->mark = mark;
    return added;
}

// The vertex goes into the RegionVertices() pool, not iv, so outline points stay apart from the
// vertices that lines, triangles, arcs and texts use.
Vertex* Group::AddOutlineVertex(const double p[3]) {
    Vertex v;
    v.x = p[0];
    v.y = p[1];
    v.z = p[2];
    return RegionVertices().Add(v);
}

// A vertex that is still in the pool comes back unchanged. A taken-out vertex has its duplicate
// flag cleared before it goes back.
Vertex* Group::ReinsertVertex(Vertex* v) {
    if (!iv.IsTakenOut(v)) return v;
    v->duplicate = 0;
    // When the pool already holds an equal vertex, every element using v is moved to that record
    // first, so elements end up on the pooled copy.
    if (Vertex* equal = iv.Find(*v)) RepointVertex(v, equal);
    return iv.Reinsert(v);
}

// Scans every line, triangle, arc and text, so the cost grows with the element count. Only
// pointers equal to from change, and region vertices are never touched.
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

// The snap value is reduced to 0 or 1, and the attribute row is added before the line, so
// lineAttrs[pos] and lines[pos] describe the same line. Block ids keep their defaults.
void Group::AddLine(const LineData& data) {
    LineAttr attr;
    attr.snap = data.snap != 0 ? 1 : 0;
    attr.state = data.state;
    lineAttrs.Add(attr);
    Line* added = lines.AddNew();
    added->v1 = AddVertex(data.p1);
    added->v2 = AddVertex(data.p2);
    added->c1 = AddColour(data.c1);
    added->c2 = AddColour(data.c2);
    // Only lines whose normalised snap is 1 enter snapLines.
    if (attr.snap != 0) snapLines.Add(added);
}

// Values are read through the source's pointers and pooled again, so the new line points at this
// group's records. Block ids are copied, and the state is forced to 1 whatever the source held.
void Group::AddLine(const Line& source, const LineAttr& sourceAttr) {
    LineAttr attr;
    attr.snap = sourceAttr.snap != 0 ? 1 : 0;
    std::copy(sourceAttr.blockIds, sourceAttr.blockIds + 4, attr.blockIds);
    attr.state = 1;
    lineAttrs.Add(attr);
    Line* added = lines.AddNew();
    added->v1 = AddVertex(*source.v1);
    added->v2 = AddVertex(*source.v2);
    added->c1 = AddColour(source.c1->r, source.c1->g, source.c1->b);
    added->c2 = AddColour(source.c2->r, source.c2->g, source.c2->b);
    if (attr.snap != 0) snapLines.Add(added);
}

// All three corners are gathered first. The attribute row then goes in ahead of the triangle,
// keeping triangleAttrs and triangles index-aligned.
void Group::AddTriangle(const TriangleData& data) {
    const double* p[3] = {data.p1, data.p2, data.p3};
    const float* c[3] = {data.c1, data.c2, data.c3};
    const float* n[3] = {data.normal1, data.normal2, data.normal3};
    const float* t[3] = {data.uv1, data.uv2, data.uv3};
    Vertex vertex[3];
    Colour colour[3];
    Normal normal[3];
    TexCoord texCoord[3];
    for (int k = 0; k < 3; ++k) {
        vertex[k].x = p[k][0], vertex[k].y = p[k][1], vertex[k].z = p[k][2];
        colour[k].r = c[k][0], colour[k].g = c[k][1], colour[k].b = c[k][2];
        normal[k].x = n[k][0], normal[k].y = n[k][1], normal[k].z = n[k][2];
        texCoord[k].u = t[k][0], texCoord[k].v = t[k][1];
    }
    ElemAttr attr;
    // Only the low byte of the state survives; for example 0x102 becomes 0x02.
    attr.state = static_cast<uint8_t>(data.state & 0xFF);
    triangleAttrs.Add(attr);
    Triangle* tri = triangles.AddNew();
    tri->texture = data.texture;
    for (int k = 0; k < 3; ++k) tri->v[k] = iv.Add(vertex[k]);
    for (int k = 0; k < 3; ++k) tri->c[k] = colours.Add(colour[k]);
    for (int k = 0; k < 3; ++k) tri->n[k] = normals.Add(normal[k]);
    for (int k = 0; k < 3; ++k) tri->t[k] = texCoords.Add(texCoord[k]);
}

// As with the line copy, every corner value is pooled again into this group, block ids are copied
// and the state becomes 1.
void Group::AddTriangle(const Triangle& source, const ElemAttr& sourceAttr) {
    ElemAttr attr;
    std::copy(sourceAttr.blockIds, sourceAttr.blockIds + 4, attr.blockIds);
    attr.state = 1;
    triangleAttrs.Add(attr);
    Triangle* tri = triangles.AddNew();
    tri->texture = source.texture;
    for (int i = 0; i < 3; ++i) tri->v[i] = AddVertex(*source.v[i]);
    for (int i = 0; i < 3; ++i) tri->c[i] = AddColour(source.c[i]->r, source.c[i]->g, source.c[i]->b);
    for (int i = 0; i < 3; ++i) tri->n[i] = AddNormal(source.n[i]->x, source.n[i]->y, source.n[i]->z);
    for (int i = 0; i < 3; ++i) tri->t[i] = AddTexCoord(source.t[i]->u, source.t[i]->v);
}

// A default attribute row keeps the two tables aligned. The caller must fill the returned
// triangle's corner pointers.
Triangle* Group::AddEmptyTriangle() {
    triangleAttrs.Add(ElemAttr{});
    return triangles.AddNew();
}

Arc* Group::AddArc(const double centre[3], const double start[3], const double end[3], int plane,
                   const float colour[3], const uint8_t* blockIds) {
    Arc* arc = arcs.AddNew();
    arc->SetPlane(plane);
    // The plane coordinate (x for plane 0, y for 1, z for 2); a bad code counts as 2.
    const int w = AxesOfPlane(plane).w;
    arc->centre = AddVertex(centre);
    // Start and end are moved onto the centre's plane; for plane 2 with centre z 5, a start of (1,
    // 2, 7) becomes (1, 2, 5).
    double s[3] = {start[0], start[1], start[2]};
    s[w] = centre[w];
    arc->start = AddVertex(s);
    // This compares pointers, not values: only passing the same array for start and end skips the
    // second add.
    if (end == start) {
        arc->end = arc->start;
    } else {
        double e[3] = {end[0], end[1], end[2]};
        e[w] = centre[w];
        arc->end = AddVertex(e);  // equal to the start: the same record, so a full circle
    }
    arc->colour = AddColour(colour);
    ElemAttr attr;
    CopyBlockIds(attr.blockIds, blockIds);
    arcAttrs.Add(attr);
    return arc;
}

// The source's vertex and colour pointers are kept as they are, not pooled again, so the arc
// refers to the very records the source uses. No state is set here, unlike the line and triangle
// copies.
Arc* Group::AddArc(const Arc& source, const ElemAttr& sourceAttr) {
    Arc* arc = arcs.AddNew();
    arc->centre = source.centre;
    arc->start = source.start;
    arc->end = source.end;
    arc->colour = source.colour;
    arc->SetPlane(source.plane);
    ElemAttr attr;
    CopyBlockIds(attr.blockIds, sourceAttr.blockIds);
    arcAttrs.Add(attr);
    return arc;
}

// The insertion point and colour are pooled first. Set and SetText then fill the text, and Layout
// runs last, once both are in place.
CadText* Group::AddText(const wxString& text, const double point[3], int alignment, int flip, int plane,
                        double angle, double height, const float colour[3], const uint8_t* blockIds,
                        const wxString& style) {
    Vertex* insertion = AddVertex(point);
    Colour* textColour = AddColour(colour);
    CadText* added = texts.AddNew();
    added->Set(insertion, alignment, flip, plane, angle, height, textColour, style);
    added->SetText(text);
    added->Layout();
    ElemAttr attr;
    CopyBlockIds(attr.blockIds, blockIds);
    textAttrs.Add(attr);
    return added;
}

// The insertion and colour pointers are shared with the source. The style is not copied; it is
// replaced by the translation of "stdtext".
CadText* Group::AddText(const CadText& source, const ElemAttr& sourceAttr) {
    CadText* owned = texts.AddNew();
    owned->Set(source.insertion, source.alignment, source.flip, source.plane, source.angle, source.height,
               source.colour, wxGetTranslation("stdtext"));
    owned->SetText(source.text);
    owned->Layout();
    ElemAttr attr;
    CopyBlockIds(attr.blockIds, sourceAttr.blockIds);
    textAttrs.Add(attr);
    return owned;
}
