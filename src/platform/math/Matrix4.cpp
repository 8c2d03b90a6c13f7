/*
 * Builds and combines transforms for column vectors, so in a product the rightmost matrix acts
 * first. The builders start from the identity that a default Matrix4 holds and overwrite only the
 * cells they need. MultiplyPoint, MultiplyVector and InverseAffine take the bottom row to be 0, 0,
 * 0, 1 and never read it.
 */
#include "platform/math/Matrix4.h"

#include <cmath>

#include "platform/math/Mathf.h"

namespace platform {

Matrix4 Matrix4::Translate(Vector3 t) {
    Matrix4 r;
    r.at(0, 3) = t.x;
    r.at(1, 3) = t.y;
    r.at(2, 3) = t.z;
    return r;
}

Matrix4 Matrix4::Scale(Vector3 s) {
    Matrix4 r;
    r.at(0, 0) = s.x;
    r.at(1, 1) = s.y;
    r.at(2, 2) = s.z;
    return r;
}

Matrix4 Matrix4::RotateEuler(Vector3 d) {
    const float x = d.x * Mathf::Deg2Rad, y = d.y * Mathf::Deg2Rad, z = d.z * Mathf::Deg2Rad;
    Matrix4 rx, ry, rz;
    rx.at(1, 1) = std::cos(x);
    rx.at(1, 2) = -std::sin(x);
    rx.at(2, 1) = std::sin(x);
    rx.at(2, 2) = std::cos(x);
    ry.at(0, 0) = std::cos(y);
    ry.at(0, 2) = std::sin(y);
    ry.at(2, 0) = -std::sin(y);
    ry.at(2, 2) = std::cos(y);
    rz.at(0, 0) = std::cos(z);
    rz.at(0, 1) = -std::sin(z);
    rz.at(1, 0) = std::sin(z);
    rz.at(1, 1) = std::cos(z);
    // Order matters: rz acts on the point first, then rx, then ry.
    return ry * rx * rz;
}

Matrix4 Matrix4::TRS(Vector3 t, Vector3 e, Vector3 s) {
    // Without rotation the product reduces to the scale on the diagonal and the translation in the
    // last column, which saves two matrix products and the sines and cosines.
    if (e.x == 0.0f && e.y == 0.0f && e.z == 0.0f) {
        Matrix4 r = Scale(s);
        r.at(0, 3) = t.x;
        r.at(1, 3) = t.y;
        r.at(2, 3) = t.z;
        return r;
    }
    return Translate(t) * RotateEuler(e) * Scale(s);
}

// Maps the box to -1..1 on each axis: with l = 0 and r = 800, x = 0 gives -1 and x = 800 gives 1.
// The view looks down negative z, so z = -n maps to -1. Opposite sides must differ, or the
// divisions are by zero.
Matrix4 Matrix4::Ortho(float l, float r, float b, float t, float n, float f) {
    Matrix4 o;
    o.at(0, 0) = 2.0f / (r - l);
    o.at(1, 1) = 2.0f / (t - b);
    o.at(2, 2) = -2.0f / (f - n);
    o.at(0, 3) = -(r + l) / (r - l);
    o.at(1, 3) = -(t + b) / (t - b);
    o.at(2, 3) = -(f + n) / (f - n);
    return o;
}

Matrix4 Matrix4::operator*(const Matrix4& o) const {
    Matrix4 r;
    for (int c = 0; c < 4; ++c) {
        for (int row = 0; row < 4; ++row) {
            float s = 0.0f;
            for (int k = 0; k < 4; ++k) s += at(row, k) * o.at(k, c);
            r.at(row, c) = s;
        }
    }
    return r;
}

Vector3 Matrix4::MultiplyPoint(Vector3 p) const {
    return {at(0, 0) * p.x + at(0, 1) * p.y + at(0, 2) * p.z + at(0, 3),
            at(1, 0) * p.x + at(1, 1) * p.y + at(1, 2) * p.z + at(1, 3),
            at(2, 0) * p.x + at(2, 1) * p.y + at(2, 2) * p.z + at(2, 3)};
}

// Leaves out the translation, as suits directions and offsets.
Vector3 Matrix4::MultiplyVector(Vector3 v) const {
    return {at(0, 0) * v.x + at(0, 1) * v.y + at(0, 2) * v.z,
            at(1, 0) * v.x + at(1, 1) * v.y + at(1, 2) * v.z,
            at(2, 0) * v.x + at(2, 1) * v.y + at(2, 2) * v.z};
}

Matrix4 Matrix4::InverseAffine() const {
    // Invert the upper 3x3 by cofactors, then the translation.
    const float a = at(0, 0), b = at(0, 1), c = at(0, 2);
    const float d = at(1, 0), e = at(1, 1), f = at(1, 2);
    const float g = at(2, 0), h = at(2, 1), i = at(2, 2);
    // Cofactors of the first row, used for the determinant and again as the first column of the
    // inverse.
    const float A = e * i - f * h, B = -(d * i - f * g), C = d * h - e * g;
    const float det = a * A + b * B + c * C;
    Matrix4 r;
    // A matrix that cannot be inverted, such as one with a zero scale, yields the identity.
    if (det == 0.0f) return r;
    const float inv = 1.0f / det;
    r.at(0, 0) = A * inv;
    r.at(0, 1) = -(b * i - c * h) * inv;
    r.at(0, 2) = (b * f - c * e) * inv;
    r.at(1, 0) = B * inv;
    r.at(1, 1) = (a * i - c * g) * inv;
    r.at(1, 2) = -(a * f - c * d) * inv;
    r.at(2, 0) = C * inv;
    r.at(2, 1) = -(a * h - b * g) * inv;
    r.at(2, 2) = (a * e - b * d) * inv;
    const Vector3 t{at(0, 3), at(1, 3), at(2, 3)};
    // The inverse must undo the translation after unscaling and unrotating it: scale 2 and
    // translation 5 take 3 to 11, and the inverse, 0.5 and -2.5, takes 11 back to 3.
    const Vector3 it = r.MultiplyVector(t);
    r.at(0, 3) = -it.x;
    r.at(1, 3) = -it.y;
    r.at(2, 3) = -it.z;
    return r;
}

}  // namespace platform
