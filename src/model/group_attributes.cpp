// Kernels that change one attribute of many elements at once: rounded coordinates, planar
// texture projection (preview and application) and one colour for the whole group.
#include <cmath>
#include <vector>

#include "model/group.h"

namespace {

// The coordinate pair a projection axis maps to (u, v): 0 (y, z), 1 (z, x), any other (x, y).
void ProjectionAxes(int axis, int& a, int& b) {
    if (axis == 0) {
        a = 1; b = 2;
    } else if (axis == 1) {
        a = 2; b = 0;
    } else {
        a = 0; b = 1;
    }
}

double Coord(const Vertex& v, int i) { return i == 0 ? v.x : (i == 1 ? v.y : v.z); }

}  // namespace

void Group::RoundCoordinates(int decimals, const IndexArray& lineList, const IndexArray& triangleList,
                             const IndexArray& textList, const IndexArray& /*arcList*/) {
    double f = 1.0;
    // Past about 308 decimals f is infinite and stays so; no need to count up to the int range.
    for (int i = 0; i < decimals && std::isfinite(f); ++i) f *= 10;
    // A coordinate too large to scale (or a scale beyond the range of a double) stays as it is,
    // so no infinity or NaN enters the vertex pool.
    auto round = [f](double c) {
        const double scaled = c * f;
        if (!std::isfinite(scaled)) return c;
        const double r = std::round(scaled) / f;
        return std::isfinite(r) ? r : c;
    };
    auto rounded = [&](const Vertex* v) { return AddVertex(round(v->x), round(v->y), round(v->z)); };
    for (int pos : lineList) {
        Line& l = lines[pos];
        l.v1 = rounded(l.v1);
        l.v2 = rounded(l.v2);
    }
    for (int pos : triangleList) {
        Triangle& t = triangles[pos];
        for (Vertex*& v : t.v) v = rounded(v);
    }
    for (int pos : textList) {
        CadText& text = texts[pos];
        text.insertion = rounded(text.insertion);
    }
    PurgeVertices();
}

void Group::DrawPlanarTexturePreview(int stateMask, const double origin[3], const double size[2], int axis,
                                     int& currentTexture, const unsigned* textureIds, int textureCount,
                                     const PreviewSink& sink) const {
    int a, b;
    ProjectionAxes(axis, a, b);
    for (int i = 0; i < triangles.GetCount(); ++i) {
        if ((triangleAttrs[i].state & stateMask) == 0) continue;
        const Triangle& t = triangles[i];
        if (t.texture != currentTexture) {
            currentTexture = t.texture;
            // A texture number from a damaged file that names no slot shows untextured.
            const bool known = textureIds != nullptr && t.texture >= 0 && t.texture < textureCount;
            sink.bind(known ? textureIds[t.texture] : 0u);
        }
        for (int k = 0; k < 3; ++k) {
            const Vertex& p = *t.v[k];
            const float uv[2] = {static_cast<float>((Coord(p, a) - origin[a]) / size[0]),
                                 static_cast<float>((Coord(p, b) - origin[b]) / size[1])};
            sink.corner(uv, *t.n[k], *t.c[k], p);
        }
    }
}

bool Group::ApplyPlanarTexture(const IndexArray& triangleList, const double origin[3], const double size[2],
                               int axis) {
    // A zero scale would project every corner to infinity or NaN.
    if (size[0] == 0 || size[1] == 0) return false;
    int a, b;
    ProjectionAxes(axis, a, b);
    // Every coordinate is computed before any corner changes, so a projection that leaves the
    // range of a float changes nothing.
    std::vector<float> uv;
    uv.reserve(triangleList.size() * 6);
    for (int pos : triangleList) {
        if (pos < 0 || pos >= triangles.GetCount()) continue;
        for (const Vertex* p : triangles[pos].v) {
            uv.push_back(static_cast<float>((Coord(*p, a) - origin[a]) / size[0]));
            uv.push_back(static_cast<float>((Coord(*p, b) - origin[b]) / size[1]));
        }
    }
    for (float c : uv)
        if (!std::isfinite(c)) return false;
    size_t at = 0;
    for (int pos : triangleList) {
        if (pos < 0 || pos >= triangles.GetCount()) continue;
        for (TexCoord*& t : triangles[pos].t) {
            t = AddTexCoord(uv[at], uv[at + 1]);
            at += 2;
        }
    }
    PurgeTexCoords();
    return true;
}

void Group::SetColourAll(const float colour[3]) {
    colours.Clear();
    Colour* c = AddColour(colour);
    for (Line& l : lines) l.c1 = l.c2 = c;
    for (Triangle& t : triangles) t.c[0] = t.c[1] = t.c[2] = c;
    for (Arc& arc : arcs) arc.colour = c;
    for (CadText& text : texts) text.colour = c;
}
