// Group life cycle, the simple accessors and the placement <-> local matrix synchronisation.
#include "model/group.h"

#include <algorithm>
#include <cmath>

#include <wx/intl.h>

#include "model/group_placement.h"
#include "model/matrix.h"

int CompareVertex(const Vertex& a, const Vertex& b) {
    return PoolKey<Vertex>::Of(a).Compare(PoolKey<Vertex>::Of(b));
}

int CompareNormal(const Normal& a, const Normal& b) {
    return PoolKey<Normal>::Of(a).Compare(PoolKey<Normal>::Of(b));
}

Group::Group(int groupType) : type(groupType) {
    Mat4Identity(localMatrix);
    std::copy(localMatrix, localMatrix + 16, worldMatrix);
    SavePosition();
    if (type == 1) name = _("Camera");
}

Group::~Group() = default;

void Group::Clear() {
    iv.Clear();
    normals.Clear();
    if (region) region->lines.DoEmpty();
    colours.Clear();
    texCoords.Clear();
    lineAttrs.DoEmpty();
    triangleAttrs.DoEmpty();
    textAttrs.DoEmpty();
    arcAttrs.DoEmpty();
    lines.DoEmpty();
    triangles.DoEmpty();
    arcs.DoEmpty();
    texts.DoEmpty();
    snapLines.DoEmpty();
    prev = parent = firstChild = next = nullptr;
    drawFlags = 15;
    id = 0;
    state = 1;
    std::fill(euler, euler + 3, 0.0);
    type = 0;
    name.clear();
    blockNames.Clear();
}

void Group::ApplyPosition() {
    localMatrix[12] = position[0];
    localMatrix[13] = position[1];
    localMatrix[14] = position[2];
}

void Group::SavePosition() {
    position[0] = localMatrix[12];
    position[1] = localMatrix[13];
    position[2] = localMatrix[14];
}

void Group::AnglesToMatrix() {
    std::copy(rotation, rotation + 3, euler);
    RotationFromAngles(rotation, localMatrix);
}

void Group::MatrixToAngles() {
    const double* m = localMatrix;
    // A product of rotations can carry m[8] a rounding step past 1; asin would give NaN.
    rotation[1] = std::asin(std::clamp(m[8], -1.0, 1.0));
    rotation[2] = std::atan2(-m[4], m[0]);
    const float k = static_cast<float>(std::cos(rotation[1]));
    if (std::fabs(k) >= 0.001f) {
        rotation[0] = std::atan2(-m[9], m[10]);
    } else {
        // Near y = ±90° only the sum (y = +90°) or the difference (y = -90°) of the x and z
        // angles is determined; read it from the column that carries it and keep the z angle
        // found above.
        if (m[8] > 0)
            rotation[0] = std::atan2(m[1], -m[2]) - rotation[2];
        else
            rotation[0] = std::atan2(m[6], m[5]) + rotation[2];
        const double twoPi = 6.283185307179586;
        if (rotation[0] >= twoPi)
            rotation[0] -= twoPi;
        else if (rotation[0] < -twoPi)
            rotation[0] += twoPi;
    }
    // The angles are the placement: the matrix they came from, a product of turns, differs from
    // theirs by rounding, and every reader of the matrices must see what the fields give.
    AnglesToMatrix();
    dirty = 1;
}

void Group::PlaceFromFields() {
    ApplyPosition();
    AnglesToMatrix();
    dirty = 1;
}
