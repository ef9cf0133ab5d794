// A camera: a group of type 1 that a viewport can look through. It looks along its local +Y
// with +Z up, carries a perspective projection and a small glyph model so that it can be seen
// and picked in the other viewports.
#pragma once

#include <cstdint>

#include <wx/string.h>

#include "model/group.h"

struct Viewport;
class ZkvReader;

class Camera : public Group {
public:
    Camera();
    // Leaves the owning viewport without a camera when it was looking through this one.
    ~Camera() override;

    // The owner's index 0 to 3, or 0xff without an owner.
    uint8_t GetViewportIndex() const;
    uint8_t SetFlag(uint8_t flag) { return stereo = flag; }
    uint8_t GetFlag() const { return stereo; }
    // 1 when the owner looks through this camera.
    int IsActive() const;

    void SetFov(float v) { fov = v; }
    double GetFov() const { return fov; }
    void SetNear(float v) { near = v; }
    double GetNear() const { return near; }
    void SetFar(float v) { far = v; }
    double GetFar() const { return far; }
    void SetSeparation(double v) { separation = v; }
    double GetSeparation() const { return separation; }

    double* ViewMatrix() { return viewMatrix; }
    double* ProjectionMatrix() { return projectionMatrix; }

    // The owner only; the viewport's camera link is not touched.
    Viewport* GetViewport() const { return viewport; }
    void SetViewport(Viewport* v) { viewport = v; }

    // Makes v the owner and computes the perspective of the field of view (vertical, degrees),
    // the aspect v's width / height and the near and far distances. The caller sets the GL
    // viewport to v's rectangle and loads the matrix.
    void SetupProjection(Viewport* v);
    // SetupProjection with the owner, only while this camera is active.
    void UpdateProjection();
    // The view matrix from the world matrix: the inverse placement followed by the exchange of
    // axes eye x = local X, eye y = local Z, eye z = -local Y.
    void ComputeViewMatrix();

    // Empties the glyph tables and loads the mesh file again at a new scale; LoadBinary's result.
    int ReloadMesh(float scale);

    // Reads a camera record from just after its kind word, then the placement chunk that follows
    // it, and leaves the reader after that chunk. viewports is the view's array of four, or none
    // (then id, draw flags and the owner stay). An owner byte 0xff leaves the owner, any other
    // byte past 3 names none. False when the record or placement is cut short: the camera is then
    // left as it was.
    bool ReadRecord(ZkvReader& in, Viewport* viewports);

    double viewMatrix[16];
    Viewport* viewport = nullptr;  // the owner
    double projectionMatrix[16];
    wxString meshFile;
    double fov = 45.0;
    double near = 1.0;
    double far = 1000.0;
    double separation = 1.0;
    uint8_t stereo = 0;
};
