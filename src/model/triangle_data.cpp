// Geometry of the triangle value record: per-corner setters and transforms, the face normal and
// plane, and the cutting of a triangle by a plane for the slice command.
#include "model/triangle_data.h"

#include <cmath>

#include "model/plane_axes.h"
#include "model/point_ops.h"

namespace {

// One corner's fields, so that the per-corner operations are written once.
struct Corner {
    // Pointers into one record's arrays, so writing through a Corner changes that record; it is
    // only valid while the record it came from lives.
    double* p;
    float* c;
    float* n;
    float* uv;
};
struct ConstCorner {
    const double* p;
    const float* c;
    const float* n;
    const float* uv;
};

// Index 0 and 1 give corners 1 and 2; every other value, 2 included, gives corner 3.
Corner CornerOf(TriangleData& t, int i) {
    switch (i) {
    case 0: return {t.p1, t.c1, t.normal1, t.uv1};
    case 1: return {t.p2, t.c2, t.normal2, t.uv2};
    default: return {t.p3, t.c3, t.normal3, t.uv3};
    }
}
// The read-only twin, so a corner can be read from one record while another Corner writes into the
// same or a different record.
ConstCorner CornerOf(const TriangleData& t, int i) {
    switch (i) {
    case 0: return {t.p1, t.c1, t.normal1, t.uv1};
    case 1: return {t.p2, t.c2, t.normal2, t.uv2};
    default: return {t.p3, t.c3, t.normal3, t.uv3};
    }
}

void Copy3(double* to, const double* from) {
    for (int k = 0; k < 3; ++k) to[k] = from[k];
}
void Copy3(float* to, const float* from) {
    for (int k = 0; k < 3; ++k) to[k] = from[k];
}

// Copies the point, colour, normal and texture coordinate of one corner into another, possibly of
// a different record.
void CopyCorner(const ConstCorner& from, const Corner& to) {
    Copy3(to.p, from.p);
    Copy3(to.c, from.c);
    Copy3(to.n, from.n);
    to.uv[0] = from.uv[0];
    to.uv[1] = from.uv[1];
}

// The corner `from` (plane value s) moved along the edge toward `to` onto the plane: point,
// colour, texture coordinate and normal interpolated. Two opposite normals interpolate to
// length 0; the face normal stands in for them then.
void MoveToward(const ConstCorner& from, double s, const ConstCorner& to, const double plane[4],
                const double faceNormal[3], const Corner& out) {
    // denom is the difference of the two corners' dot products with the plane's normal part, so
    // for an affine plane value f = s_from / (s_from - s_to): with s_from = -1 and s_to = 3, f =
    // -1 / -4 = 0.25, a quarter of the way from `from` to `to`.
    const double denom = (from.p[0] - to.p[0]) * plane[0] + (from.p[1] - to.p[1]) * plane[1] +
                         (from.p[2] - to.p[2]) * plane[2];
    const double f = s / denom;
    double p[3];
    float c[3];
    double n[3];
    float uv[2];
    // Everything is interpolated into locals before `out` is written, because `out` may be the
    // very corner given as `to` or `from`.
    for (int k = 0; k < 3; ++k) {
        p[k] = from.p[k] + f * (to.p[k] - from.p[k]);
        c[k] = static_cast<float>(from.c[k] + f * (to.c[k] - from.c[k]));
        n[k] = from.n[k] + f * (to.n[k] - from.n[k]);
    }
    for (int k = 0; k < 2; ++k) uv[k] = static_cast<float>(from.uv[k] + f * (to.uv[k] - from.uv[k]));
    const double len = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
    // A NaN or infinite length also fails this test, so such a normal is replaced by the face
    // normal too.
    const bool usable = len > 0 && std::isfinite(len);
    for (int k = 0; k < 3; ++k) n[k] = usable ? n[k] / len : faceNormal[k];
    Copy3(out.p, p);
    Copy3(out.c, c);
    for (int k = 0; k < 3; ++k) out.n[k] = static_cast<float>(n[k]);
    out.uv[0] = uv[0];
    out.uv[1] = uv[1];
}

void Set3(double* to, double x, double y, double z) {
    to[0] = x;
    to[1] = y;
    to[2] = z;
}
void Set3(float* to, float x, float y, float z) {
    to[0] = x;
    to[1] = y;
    to[2] = z;
}

// Reflects the normal's two in-plane components (axes u and v of the work plane) across the
// direction (line[0], line[1]) and keeps the third; e.g. line (1, 0, _, 1) and in-plane part (0.6,
// 0.8) gives t = 0.6 and (0.6, -0.8).
void MirrorNormal(const float n[3], const float line[4], int plane, float out[3]) {
    const PlaneAxes ax = AxesOfPlane(plane);
    // line[3] is the divisor here, so the result is a reflection when it equals line[0]² +
    // line[1]²; line[2] is not read.
    const float t = (n[ax.u] * line[0] + n[ax.v] * line[1]) / line[3];
    const float r1 = 2 * t * line[0] - n[ax.u];
    const float r2 = 2 * t * line[1] - n[ax.v];
    const float r3 = n[ax.w];
    // The three results are computed before any is stored, so `out` may be the same array as `n`.
    out[ax.u] = r1;
    out[ax.v] = r2;
    out[ax.w] = r3;
}

// Each rotated component is divided by rotation[2]; e.g. mode 2 with cos 0, sin 1, divisor 1 turns
// (1, 0, 0) into (0, 1, 0).
void RotateNormal(const float n[3], const double rotation[3], int mode, float out[3]) {
    const double cs = rotation[0], sn = rotation[1], k = rotation[2];
    double r[3];
    switch (mode) {
    case 0:
        r[0] = n[0];
        r[1] = (cs * n[1] - sn * n[2]) / k;
        r[2] = (cs * n[2] + sn * n[1]) / k;
        break;
    case 1:
        r[0] = (cs * n[0] + sn * n[2]) / k;
        r[1] = n[1];
        r[2] = (cs * n[2] - sn * n[0]) / k;
        break;
    case 2:
        r[0] = (cs * n[0] - sn * n[1]) / k;
        r[1] = (cs * n[1] + sn * n[0]) / k;
        r[2] = n[2];
        break;
    // An unknown mode returns before writing, leaving `out` as the caller had it.
    default:
        return;
    }
    for (int i = 0; i < 3; ++i) out[i] = static_cast<float>(r[i]);
}

}  // namespace

// Each setter overwrites one corner's array and nothing else; no normal or plane is recomputed.
void TriangleData::SetVertex1(double x, double y, double z) { Set3(p1, x, y, z); }
void TriangleData::SetVertex1(const double p[3]) { Set3(p1, p[0], p[1], p[2]); }
void TriangleData::SetVertex2(double x, double y, double z) { Set3(p2, x, y, z); }
void TriangleData::SetVertex2(const double p[3]) { Set3(p2, p[0], p[1], p[2]); }
void TriangleData::SetVertex3(double x, double y, double z) { Set3(p3, x, y, z); }
void TriangleData::SetVertex3(const double p[3]) { Set3(p3, p[0], p[1], p[2]); }
void TriangleData::SetColour1(float r, float g, float b) { Set3(c1, r, g, b); }
void TriangleData::SetColour1(const float c[3]) { Set3(c1, c[0], c[1], c[2]); }
void TriangleData::SetColour2(float r, float g, float b) { Set3(c2, r, g, b); }
void TriangleData::SetColour2(const float c[3]) { Set3(c2, c[0], c[1], c[2]); }
void TriangleData::SetColour3(float r, float g, float b) { Set3(c3, r, g, b); }
void TriangleData::SetColour3(const float c[3]) { Set3(c3, c[0], c[1], c[2]); }
void TriangleData::SetNormal1(float x, float y, float z) { Set3(normal1, x, y, z); }
void TriangleData::SetNormal1(const float n[3]) { Set3(normal1, n[0], n[1], n[2]); }
void TriangleData::SetNormal2(float x, float y, float z) { Set3(normal2, x, y, z); }
void TriangleData::SetNormal2(const float n[3]) { Set3(normal2, n[0], n[1], n[2]); }
void TriangleData::SetNormal3(float x, float y, float z) { Set3(normal3, x, y, z); }
void TriangleData::SetNormal3(const float n[3]) { Set3(normal3, n[0], n[1], n[2]); }
// The comma operator makes both assignments.
void TriangleData::SetTexCoord1(float u, float v) { uv1[0] = u, uv1[1] = v; }
void TriangleData::SetTexCoord1(const float uv[2]) { SetTexCoord1(uv[0], uv[1]); }
void TriangleData::SetTexCoord2(float u, float v) { uv2[0] = u, uv2[1] = v; }
void TriangleData::SetTexCoord2(const float uv[2]) { SetTexCoord2(uv[0], uv[1]); }
void TriangleData::SetTexCoord3(float u, float v) { uv3[0] = u, uv3[1] = v; }
void TriangleData::SetTexCoord3(const float uv[2]) { SetTexCoord3(uv[0], uv[1]); }
void TriangleData::SetTexture(int t) { texture = t; }

// These transforms are const: they write the moved corner into `out` and leave the record
// unchanged, so storing the result back is the caller's step.
void TriangleData::VertexPlus1(double out[3], const double offset[3]) const { point_ops::Plus(p1, offset, out); }
void TriangleData::VertexPlus2(double out[3], const double offset[3]) const { point_ops::Plus(p2, offset, out); }
void TriangleData::VertexPlus3(double out[3], const double offset[3]) const { point_ops::Plus(p3, offset, out); }

void TriangleData::ScaleVertex1(double out[3], const double base[3], double factor, int mask) const {
    point_ops::Scale(p1, base, factor, mask, out);
}
void TriangleData::ScaleVertex2(double out[3], const double base[3], double factor, int mask) const {
    point_ops::Scale(p2, base, factor, mask, out);
}
void TriangleData::ScaleVertex3(double out[3], const double base[3], double factor, int mask) const {
    point_ops::Scale(p3, base, factor, mask, out);
}

void TriangleData::MirrorVertex1(double out[3], const double line[4], const double base[3], int plane) const {
    point_ops::Mirror(p1, line, base, plane, out);
}
void TriangleData::MirrorVertex2(double out[3], const double line[4], const double base[3], int plane) const {
    point_ops::Mirror(p2, line, base, plane, out);
}
void TriangleData::MirrorVertex3(double out[3], const double line[4], const double base[3], int plane) const {
    point_ops::Mirror(p3, line, base, plane, out);
}
void TriangleData::MirrorNormal1(float out[3], const float line[4], int plane) const {
    MirrorNormal(normal1, line, plane, out);
}
void TriangleData::MirrorNormal2(float out[3], const float line[4], int plane) const {
    MirrorNormal(normal2, line, plane, out);
}
void TriangleData::MirrorNormal3(float out[3], const float line[4], int plane) const {
    MirrorNormal(normal3, line, plane, out);
}

bool TriangleData::VertexEquals1(const double p[3]) const { return point_ops::Equals(p1, p); }
bool TriangleData::VertexEquals2(const double p[3]) const { return point_ops::Equals(p2, p); }
bool TriangleData::VertexEquals3(const double p[3]) const { return point_ops::Equals(p3, p); }
// Exact float comparison, with no tolerance.
bool TriangleData::TexCoordEquals1(float u, float v) const { return uv1[0] == u && uv1[1] == v; }
bool TriangleData::TexCoordEquals2(float u, float v) const { return uv2[0] == u && uv2[1] == v; }
bool TriangleData::TexCoordEquals3(float u, float v) const { return uv3[0] == u && uv3[1] == v; }
bool TriangleData::NormalEquals1(float x, float y, float z) const {
    return normal1[0] == x && normal1[1] == y && normal1[2] == z;
}
bool TriangleData::NormalEquals2(float x, float y, float z) const {
    return normal2[0] == x && normal2[1] == y && normal2[2] == z;
}
bool TriangleData::NormalEquals3(float x, float y, float z) const {
    return normal3[0] == x && normal3[1] == y && normal3[2] == z;
}

void TriangleData::RotateVertex1(double out[3], const double rotation[3], const double centre[3], int mode) const {
    point_ops::Rotate(p1, rotation, centre, mode, out);
}
void TriangleData::RotateVertex2(double out[3], const double rotation[3], const double centre[3], int mode) const {
    point_ops::Rotate(p2, rotation, centre, mode, out);
}
void TriangleData::RotateVertex3(double out[3], const double rotation[3], const double centre[3], int mode) const {
    point_ops::Rotate(p3, rotation, centre, mode, out);
}
void TriangleData::RotateNormal1(float out[3], const double rotation[3], int mode) const {
    RotateNormal(normal1, rotation, mode, out);
}
void TriangleData::RotateNormal2(float out[3], const double rotation[3], int mode) const {
    RotateNormal(normal2, rotation, mode, out);
}
void TriangleData::RotateNormal3(float out[3], const double rotation[3], int mode) const {
    RotateNormal(normal3, rotation, mode, out);
}

// The plane value of the corner, the same measure ClipByPlane compares with zeroBand.
void TriangleData::VertexPlaneDistance1(double& out, const double plane[4]) const {
    out = point_ops::PlaneValue(p1, plane);
}
void TriangleData::VertexPlaneDistance2(double& out, const double plane[4]) const {
    out = point_ops::PlaneValue(p2, plane);
}
void TriangleData::VertexPlaneDistance3(double& out, const double plane[4]) const {
    out = point_ops::PlaneValue(p3, plane);
}

// All three corners receive the same vector, so any earlier per-corner normals are overwritten.
void TriangleData::ComputeFlatNormal() {
    float n[3];
    point_ops::FlatNormal(p1, p2, p3, n);
    SetNormal1(n);
    SetNormal2(n);
    SetNormal3(n);
}

int TriangleData::GetPlane(double out[4]) const {
    // The normal is e1 × e2, so its direction follows the corner order; corners (0,0,0), (1,0,0),
    // (0,1,0) give e1 = (1,0,0), e2 = (0,1,0), normal (0,0,1), offset 0, already of length 1.
    const double e1[3] = {p2[0] - p1[0], p2[1] - p1[1], p2[2] - p1[2]};
    const double e2[3] = {p3[0] - p1[0], p3[1] - p1[1], p3[2] - p1[2]};
    out[0] = e1[1] * e2[2] - e1[2] * e2[1];
    out[1] = e1[2] * e2[0] - e1[0] * e2[2];
    out[2] = e1[0] * e2[1] - e1[1] * e2[0];
    out[3] = -(out[0] * p1[0] + out[1] * p1[1] + out[2] * p1[2]);
    const double len = std::sqrt(out[0] * out[0] + out[1] * out[1] + out[2] * out[2]);
    // Coincident or collinear corners give a zero cross product; returning here avoids dividing by
    // zero.
    if (len == 0) return 0;
    for (int k = 0; k < 4; ++k) out[k] /= len;
    return 1;
}

int TriangleData::ClipByPlane(double out[3], const double plane[4], TriangleData& cornerSource, double zeroBand) {
    double s[3] = {point_ops::PlaneValue(p1, plane), point_ops::PlaneValue(p2, plane),
                   point_ops::PlaneValue(p3, plane)};
    for (int k = 0; k < 3; ++k) {
        // A value snapped to 0 counts as non-negative in the tests below, so that corner is
        // treated as lying on the kept boundary.
        if (std::fabs(s[k]) <= zeroBand) s[k] = 0;
        out[k] = s[k];
    }
    const double s1 = s[0], s2 = s[1], s3 = s[2];
    // In the two-negative cases the positive corner must exceed this; a value in (0, kAlone] falls
    // through to 0, and the triangle is left whole.
    constexpr double kAlone = 0.000001;
    double face[3];
    // Taken from the original corners before any move changes them; the moved normals fall back to
    // it.
    point_ops::FaceNormal(p1, p2, p3, face);
    // Moves corner i toward corner j, as the record holds them at that moment.
    auto move = [&](int i, int j, int into) {
        // The cast selects the const overload, so the corners are read without going through a
        // writable Corner.
        ConstCorner from = CornerOf(static_cast<const TriangleData&>(*this), i);
        ConstCorner to = CornerOf(static_cast<const TriangleData&>(*this), j);
        MoveToward(from, s[i], to, plane, face, CornerOf(*this, into));
    };
    // This includes a triangle whose three corners all lie in the plane.
    if (s1 >= 0 && s2 >= 0 && s3 >= 0) return -1;
    // Only corner 1 is negative: corners 2 and 3 are pulled onto the plane along edges 1–2 and
    // 1–3. The second move reads corners 1 and 3, which the first left untouched.
    if (s1 < 0 && s2 >= 0 && s3 >= 0) {
        move(0, 1, 1);
        move(0, 2, 2);
        return 1;
    }
    if (s1 >= 0 && s2 < 0 && s3 >= 0) {
        move(1, 2, 2);
        move(1, 0, 0);
        return 2;
    }
    if (s1 >= 0 && s2 >= 0 && s3 < 0) {
        move(2, 0, 0);
        move(2, 1, 1);
        return 3;
    }
    // Any zero corner was already taken by the one-corner cases, so here corners 1 and 3 are both
    // strictly negative and only corner 2 lies on the positive side.
    if (s1 <= 0 && s2 > kAlone && s3 <= 0) {
        // The original corner 2 is saved into cornerSource before the move overwrites it;
        // BuildClipPiece needs it to make the second cut point.
        CopyCorner(CornerOf(static_cast<const TriangleData&>(*this), 1), CornerOf(cornerSource, 1));
        move(1, 2, 1);
        // The code names the two original corners this record still holds; here they are 1 and 3,
        // and corner 2 has become the cut point on edge 2–3.
        return 13;
    }
    if (s1 > kAlone && s2 <= 0 && s3 <= 0) {
        CopyCorner(CornerOf(static_cast<const TriangleData&>(*this), 0), CornerOf(cornerSource, 0));
        move(0, 1, 0);
        return 23;
    }
    if (s1 <= 0 && s2 <= 0 && s3 > kAlone) {
        CopyCorner(CornerOf(static_cast<const TriangleData&>(*this), 2), CornerOf(cornerSource, 2));
        move(2, 0, 2);
        return 12;
    }
    // Reached when all three values are negative, when the lone positive corner is at most kAlone,
    // or when a value is NaN; in each case the record is left unchanged.
    return 0;
}

void TriangleData::BuildClipPiece(const double values[3], const double plane[4], const TriangleData& cornerSource,
                                  const TriangleData& clipped, int code) {
    // The texture is copied before the switch, so it is set even for a code that fills no corners.
    texture = clipped.texture;
    double face[3];
    // The clipped record's corners lie in the original triangle's plane, so its face normal serves
    // as the fallback for the new cut point.
    point_ops::FaceNormal(clipped.p1, clipped.p2, clipped.p3, face);
    // O is the cut-off corner o of the source, moved toward corner j of the clipped record.
    auto cutOff = [&](int o, int j, int into) {
        MoveToward(CornerOf(cornerSource, o), values[o], CornerOf(clipped, j), plane, face, CornerOf(*this, into));
    };
    auto take = [&](int j, int into) { CopyCorner(CornerOf(clipped, j), CornerOf(*this, into)); };
    // For 13 the clipped record is (p1, P23, p3), and this piece becomes (p1, P21, P23), where P21
    // is the original corner 2 moved toward p1. Together they cover the quadrilateral p1, P21,
    // P23, p3 with the original corner order.
    switch (code) {
    case 13:
        take(0, 0);
        cutOff(1, 0, 1);
        take(1, 2);
        break;
    // Clipped (P12, p2, p3); this piece becomes (P13, P12, p3), with P13 the original corner 1
    // moved toward p3.
    case 23:
        cutOff(0, 2, 0);
        take(0, 1);
        take(2, 2);
        break;
    // Clipped (p1, p2, P31); this piece becomes (P31, p2, P32), with P32 the original corner 3
    // moved toward p2.
    case 12:
        take(2, 0);
        take(1, 1);
        cutOff(2, 1, 2);
        break;
    // Other codes leave this record's corners as they were.
    default:
        break;
    }
}
