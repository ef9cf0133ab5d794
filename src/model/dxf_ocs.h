// The object coordinate system of a DXF entity: the frame its extrusion direction sets by the
// arbitrary axis algorithm. ARC, CIRCLE, TEXT and the 2D polylines store their points in it.
#pragma once

class DxfOcs {
public:
    // The normal need not be of unit length. A zero or non-finite one gives the world frame, as
    // readers take a missing extrusion.
    explicit DxfOcs(const double normal[3]);

    // True when the extrusion is +Z exactly: the OCS is the world, and nothing needs turning.
    bool IsWorld() const { return world_; }
    void ToWorld(const double ocs[3], double out[3]) const;
    // The placement (column-major, as ElementPlacement takes it) that carries points of this OCS
    // to the world less offset: where a reader under that origin offset stores them.
    void Placement(const double offset[3], double m[16]) const;
    void FromWorld(const double world[3], double out[3]) const;
    // The normal as given. A writer writes it, not AxisZ: a reader that builds its OCS from the
    // digits read then has these very axes, where normalising AxisZ again may move them by a unit
    // in the last place.
    const double* Normal() const { return normal_; }
    // The unit axes in world coordinates.
    const double* AxisX() const { return ax_; }
    const double* AxisY() const { return ay_; }
    const double* AxisZ() const { return az_; }

private:
    double normal_[3];
    double ax_[3] = {1, 0, 0};
    double ay_[3] = {0, 1, 0};
    double az_[3] = {0, 0, 1};
    bool world_ = true;
};
