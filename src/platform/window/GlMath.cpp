/*
 * Builds the matrices that carry a vertex from model space through world and view space to clip
 * space. They multiply column vectors, so a chain reads right to left: projection * view *
 * placement applies the placement first. Each builder starts from the identity and overwrites only
 * the entries it needs.
 */
#include "platform/window/GlMath.h"

#include <cmath>

namespace engine {

Mat4 operator*(const Mat4& a, const Mat4& b) {
    Mat4 product;
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            float sum = 0;
            for (int k = 0; k < 4; ++k) sum += a.at(row, k) * b.at(k, column);
            product.at(row, column) = sum;
        }
    }
    return product;
}

// Each of the first three columns is where a unit axis lands after scaling and then rotating, and
// the fourth is the position. With scale (2, 1, 1), no rotation and position (5, 0, 0), the point
// (1, 0, 0) lands on (7, 0, 0).
Mat4 Mat4::Placement(Vector3 position, Quaternion rotation, Vector3 scale) {
    const Vector3 axes[3] = {rotation * Vector3(scale.x, 0, 0), rotation * Vector3(0, scale.y, 0),
                             rotation * Vector3(0, 0, scale.z)};
    Mat4 placement;
    for (int column = 0; column < 3; ++column) {
        placement.at(0, column) = axes[column].x;
        placement.at(1, column) = axes[column].y;
        placement.at(2, column) = axes[column].z;
    }
    placement.at(0, 3) = position.x;
    placement.at(1, 3) = position.y;
    placement.at(2, 3) = position.z;
    return placement;
}

Mat4 Mat4::Perspective(float verticalFovDegrees, float aspect, float nearPlane, float farPlane) {
    // Half the field of view, in radians, sets the focal length: 90 degrees gives 1.
    const float focal = 1.0f / std::tan(verticalFovDegrees * 0.5f * 3.14159265f / 180.0f);
    Mat4 projection;
    projection.at(0, 0) = focal / (aspect > 0 ? aspect : 1);
    projection.at(1, 1) = focal;
    // z forward is positive: the near plane maps to -1 and the far plane to +1.
    projection.at(2, 2) = (farPlane + nearPlane) / (farPlane - nearPlane);
    // With planes at 1 and 3 the two depth entries are 2 and -3: z 1 gives -1 / 1 = -1 and z 3
    // gives 3 / 3 = 1. The planes must differ, or both entries divide by zero.
    projection.at(2, 3) = -2 * farPlane * nearPlane / (farPlane - nearPlane);
    // Clip w becomes the forward distance, which is what makes far things smaller once the GPU
    // divides by it.
    projection.at(3, 2) = 1;
    projection.at(3, 3) = 0;
    return projection;
}

// Inverts the eye's placement without a general inverse: the eye's axes become rows, and the
// position is projected onto them and negated. This holds only for a unit rotation without scale.
// An eye at (0, 0, -10) that is not turned sees the world origin at z 10, straight ahead.
Mat4 Mat4::View(Vector3 position, Quaternion rotation) {
    const Vector3 axes[3] = {rotation * Vector3::right(), rotation * Vector3::up(), rotation * Vector3::forward()};
    Mat4 view;
    for (int row = 0; row < 3; ++row) {
        view.at(row, 0) = axes[row].x;
        view.at(row, 1) = axes[row].y;
        view.at(row, 2) = axes[row].z;
        view.at(row, 3) = -Vector3::Dot(axes[row], position);
    }
    return view;
}

}  // namespace engine
