#pragma once
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace engine {

// A 4x4 matrix in OpenGL's column-major order, acting on column vectors.
struct Mat4 {
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    float& at(int row, int column) { return m[column * 4 + row]; }
    float at(int row, int column) const { return m[column * 4 + row]; }

    // Position, rotation and per-axis scale: T * R * S.
    static Mat4 Placement(Vector3 position, Quaternion rotation, Vector3 scale);
    // From view space (x right, y up, z forward: the engine's left-handed axes) to clip space.
    static Mat4 Perspective(float verticalFovDegrees, float aspect, float nearPlane, float farPlane);
    // From world space into the view of an eye at `position` turned by `rotation`.
    static Mat4 View(Vector3 position, Quaternion rotation);
};

Mat4 operator*(const Mat4& a, const Mat4& b);

}  // namespace engine
