// Camera fields, projection and view matrix, and the reading of a camera record.
#include "model/camera.h"

#include <cmath>
#include <cstring>

#include "model/matrix.h"
#include "model/zkv_chunks.h"
#include "model/viewport.h"

namespace {
constexpr double kPi = 3.14159265358979323846;
}  // namespace

Camera::Camera() : Group(1) {
    Mat4Identity(viewMatrix);
    Mat4Identity(projectionMatrix);
}

Camera::~Camera() {
    if (viewport != nullptr && viewport->ViewCamera == this) viewport->ViewCamera = nullptr;
}

uint8_t Camera::GetViewportIndex() const {
    return viewport != nullptr ? static_cast<uint8_t>(viewport->ViewportIndex) : 0xff;
}

int Camera::IsActive() const { return viewport != nullptr && viewport->ViewCamera == this ? 1 : 0; }

void Camera::SetupProjection(Viewport* v) {
    if (v == nullptr) return;
    viewport = v;
    // The perspective of the graphics library's utility call, on an identity matrix. A
    // degenerate frustum leaves the identity, as that call does. A rectangle of height 0 (the
    // quadrant of a one-pixel-high canvas) counts as 1 so that the aspect stays finite.
    Mat4Identity(projectionMatrix);
    const double height = v->RectHeight > 0 ? v->RectHeight : 1;
    const double aspect = static_cast<double>(v->RectWidth) / height;
    const double half = fov / 2 * kPi / 180;
    const double depth = far - near;
    const double sine = std::sin(half);
    if (depth == 0 || sine == 0 || aspect == 0) return;
    const double cotangent = std::cos(half) / sine;
    projectionMatrix[0] = cotangent / aspect;
    projectionMatrix[5] = cotangent;
    projectionMatrix[10] = -(far + near) / depth;
    projectionMatrix[11] = -1;
    projectionMatrix[14] = -2 * near * far / depth;
    projectionMatrix[15] = 0;
}

void Camera::UpdateProjection() {
    if (IsActive()) SetupProjection(viewport);
}

void Camera::ComputeViewMatrix() {
    const double* w = worldMatrix;
    double* v = viewMatrix;
    v[0] = w[0];
    v[1] = w[8];
    v[2] = -w[4];
    v[3] = 0;
    v[4] = w[1];
    v[5] = w[9];
    v[6] = -w[5];
    v[7] = 0;
    v[8] = w[2];
    v[9] = w[10];
    v[10] = -w[6];
    v[11] = 0;
    v[12] = -(w[0] * w[12] + w[1] * w[13] + w[2] * w[14]);
    v[13] = -(w[8] * w[12] + w[9] * w[13] + w[10] * w[14]);
    v[14] = w[4] * w[12] + w[5] * w[13] + w[6] * w[14];
    v[15] = 1;
}

int Camera::ReloadMesh(float scale) {
    // The snap-line list points into the lines, so it goes with them.
    snapLines.Clear();
    lines.DoEmpty();
    lineAttrs.DoEmpty();
    triangles.DoEmpty();
    triangleAttrs.DoEmpty();
    iv.Clear();
    normals.Clear();
    colours.Clear();
    texCoords.Clear();
    return LoadBinary(meshFile, scale);
}

bool Camera::ReadRecord(ZkvReader& in, Viewport* viewports) {
    uint32_t newId, newFlags;
    wxString newName;
    int32_t links[4];
    double newFov, newNear, newFar, newSeparation;
    uint8_t newStereo, owner;
    float newAlpha;
    double place[6];
    ZkvChunk placement;
    // Everything is read before anything is stored, so a record cut short changes nothing.
    bool ok = in.ReadU32(newId) && in.ReadU32(newFlags) && in.ReadName(newName) && in.Skip(8);
    for (int32_t& l : links) ok = ok && in.ReadI32(l);
    ok = ok && in.ReadF64(newFov) && in.ReadF64(newNear) && in.ReadF64(newFar) &&
         in.ReadU8(newStereo) && in.ReadU8(owner) && in.ReadF64(newSeparation) && in.Skip(8);
    // The placement chunk must hold its fixed fields.
    ok = ok && in.ReadChunk(placement) &&
         placement.end - placement.start >= kZkvFrameSize + kZkvPlacementFixedSize &&
         in.ReadF32(newAlpha);
    for (double& p : place) ok = ok && in.ReadF64(p);
    if (!ok) return false;
    in.SeekTo(placement.end);  // the caller goes on with the next object from here

    if (viewports != nullptr) {
        id = static_cast<int32_t>(newId);
        drawFlags = static_cast<int32_t>(newFlags);
        // 0xff names no viewport and leaves the owner; an index past the four names none.
        if (owner < kViewportCount)
            viewport = &viewports[owner];
        else if (owner != 0xff)
            viewport = nullptr;
    }
    name = newName;
    prevIndex = links[0];
    nextIndex = links[1];
    parentIndex = links[2];
    firstChildIndex = links[3];
    fov = newFov;
    near = newNear;
    far = newFar;
    stereo = newStereo;
    separation = newSeparation;
    alpha = newAlpha;
    std::memcpy(position, place, sizeof position);
    std::memcpy(rotation, place + 3, sizeof rotation);
    ApplyPosition();
    AnglesToMatrix();
    return true;
}
