// The value record of one triangle: per corner a point, colour, normal and texture coordinate
// held by value, with the texture number and state. Also the plane clipping the slice command uses.
#pragma once

#include <cstdint>

struct TriangleData {
    int32_t state = 1;  // 1 normal, 2 selected
    double p1[3] = {0, 0, 0};
    double p2[3] = {0, 0, 0};
    double p3[3] = {0, 0, 0};
    float c1[3] = {1.0f, 1.0f, 1.0f};
    float c2[3] = {1.0f, 1.0f, 1.0f};
    float c3[3] = {1.0f, 1.0f, 1.0f};
    float normal1[3] = {0, 0, 0};
    float normal2[3] = {0, 0, 0};
    float normal3[3] = {0, 0, 0};
    int32_t texture = 0;  // 0 none, n the n-th entry of the texture list
    float uv1[2] = {0, 0};
    float uv2[2] = {0, 0};
    float uv3[2] = {0, 0};

    void SetVertex1(double x, double y, double z);
    void SetVertex1(const double p[3]);
    void SetVertex2(double x, double y, double z);
    void SetVertex2(const double p[3]);
    void SetVertex3(double x, double y, double z);
    void SetVertex3(const double p[3]);
    void SetColour1(float r, float g, float b);
    void SetColour1(const float c[3]);
    void SetColour2(float r, float g, float b);
    void SetColour2(const float c[3]);
    void SetColour3(float r, float g, float b);
    void SetColour3(const float c[3]);
    void SetNormal1(float x, float y, float z);
    void SetNormal1(const float n[3]);
    void SetNormal2(float x, float y, float z);
    void SetNormal2(const float n[3]);
    void SetNormal3(float x, float y, float z);
    void SetNormal3(const float n[3]);
    void SetTexCoord1(float u, float v);
    void SetTexCoord1(const float uv[2]);
    void SetTexCoord2(float u, float v);
    void SetTexCoord2(const float uv[2]);
    void SetTexCoord3(float u, float v);
    void SetTexCoord3(const float uv[2]);
    void SetTexture(int texture);

    void VertexPlus1(double out[3], const double offset[3]) const;
    void VertexPlus2(double out[3], const double offset[3]) const;
    void VertexPlus3(double out[3], const double offset[3]) const;
    void ScaleVertex1(double out[3], const double base[3], double factor, int mask) const;
    void ScaleVertex2(double out[3], const double base[3], double factor, int mask) const;
    void ScaleVertex3(double out[3], const double base[3], double factor, int mask) const;
    void MirrorVertex1(double out[3], const double line[4], const double base[3], int plane) const;
    void MirrorVertex2(double out[3], const double line[4], const double base[3], int plane) const;
    void MirrorVertex3(double out[3], const double line[4], const double base[3], int plane) const;
    // The normal reflected across the direction (e1, e2) in the work plane; e3 is not used.
    void MirrorNormal1(float out[3], const float line[4], int plane) const;
    void MirrorNormal2(float out[3], const float line[4], int plane) const;
    void MirrorNormal3(float out[3], const float line[4], int plane) const;
    bool VertexEquals1(const double p[3]) const;
    bool VertexEquals2(const double p[3]) const;
    bool VertexEquals3(const double p[3]) const;
    bool TexCoordEquals1(float u, float v) const;
    bool TexCoordEquals2(float u, float v) const;
    bool TexCoordEquals3(float u, float v) const;
    bool NormalEquals1(float x, float y, float z) const;
    bool NormalEquals2(float x, float y, float z) const;
    bool NormalEquals3(float x, float y, float z) const;
    void RotateVertex1(double out[3], const double rotation[3], const double centre[3], int mode) const;
    void RotateVertex2(double out[3], const double rotation[3], const double centre[3], int mode) const;
    void RotateVertex3(double out[3], const double rotation[3], const double centre[3], int mode) const;
    // Rotation (cos, sin, divisor) about X, Y or Z (modes 0, 1, 2); no renormalisation.
    void RotateNormal1(float out[3], const double rotation[3], int mode) const;
    void RotateNormal2(float out[3], const double rotation[3], int mode) const;
    void RotateNormal3(float out[3], const double rotation[3], int mode) const;
    void VertexPlaneDistance1(double& out, const double plane[4]) const;
    void VertexPlaneDistance2(double& out, const double plane[4]) const;
    void VertexPlaneDistance3(double& out, const double plane[4]) const;

    // The unit face normal into all three corner normals; (0, 0, 0) for a degenerate face.
    void ComputeFlatNormal();
    // 1 and the unit plane through the corners, or 0 (unnormalised values left) when degenerate.
    int GetPlane(double out[4]) const;

    // Cuts the triangle by the plane, keeping the negative side. out receives the three plane
    // values. Codes: -1 nothing on the negative side; 1, 2, 3 one corner kept (the triangle is
    // shrunk to it); 12, 13, 23 a quadrilateral kept: this record holds one of its triangles and
    // the cut-off corner goes to the matching corner of cornerSource; 0 left whole. Plane values
    // within zeroBand of 0 count as 0, so a corner lying in the plane is never cut.
    int ClipByPlane(double out[3], const double plane[4], TriangleData& cornerSource, double zeroBand = 0);
    // Fills this record with the second triangle of a quadrilateral cut (codes 12, 13, 23).
    void BuildClipPiece(const double values[3], const double plane[4], const TriangleData& cornerSource,
                        const TriangleData& clipped, int code);
};
