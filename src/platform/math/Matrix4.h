#pragma once

#include <array>

#include "platform/math/Vector3.h"

namespace platform {

// 4x4 matrix in column-major order (m[column * 4 + row]), as OpenGL expects it.
struct Matrix4 {
    std::array<float, 16> m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    static Matrix4 Identity() { return {}; }
    static Matrix4 Translate(Vector3 t);
    static Matrix4 Scale(Vector3 s);
    // Rotation by Euler angles in degrees, applied z, then x, then y.
    static Matrix4 RotateEuler(Vector3 degrees);
    static Matrix4 TRS(Vector3 t, Vector3 eulerDegrees, Vector3 s);
    // Orthographic projection of the box [left, right] x [bottom, top] x [near, far].
    static Matrix4 Ortho(float left, float right, float bottom, float top, float nearZ, float farZ);

    float& at(int row, int col) { return m[col * 4 + row]; }
    float at(int row, int col) const { return m[col * 4 + row]; }

    Matrix4 operator*(const Matrix4& o) const;
    Vector3 MultiplyPoint(Vector3 p) const;
    Vector3 MultiplyVector(Vector3 v) const;
    // Inverse of a matrix made of translations, rotations and non-zero scales.
    Matrix4 InverseAffine() const;
};

}  // namespace platform
