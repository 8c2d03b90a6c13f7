/*
 * Builds regions as distance functions: a primitive captures its geometry in a lambda, and the
 * combining methods wrap their operands' lambdas in a new one, so nothing is evaluated until
 * Distance is called. Captures are copies or shared pointers, which lets a result outlive the
 * shapes it came from. The box is worked out alongside, with a one pixel margin on primitives for
 * the soft edge. Combining a default-constructed shape wraps an empty function, so Distance on the
 * result throws.
 */
#include "Shape.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

namespace demomedia {

namespace {
// Projects the point onto the line through a and b and clamps t, so past an end the distance is to
// that end. A zero-length segment gives the distance to a, which Polyline uses for a single point.
float SegmentDistance(float px, float py, float ax, float ay, float bx, float by) {
    const float ex = bx - ax, ey = by - ay;
    const float wx = px - ax, wy = py - ay;
    const float len2 = ex * ex + ey * ey;
    float t = len2 > 0 ? (wx * ex + wy * ey) / len2 : 0.0f;
    t = std::clamp(t, 0.0f, 1.0f);
    const float dx = wx - ex * t, dy = wy - ey * t;
    return std::sqrt(dx * dx + dy * dy);
}

// The box around the points.
void Bounds(const std::vector<Shape::Vec>& points, float& x0, float& y0, float& x1, float& y1) {
    x0 = y0 = std::numeric_limits<float>::max();
    x1 = y1 = -x0;
    for (const Shape::Vec& p : points) {
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
    }
}
}  // namespace

Shape Shape::Ellipse(float cx, float cy, float rx, float ry) {
    auto sdf = [=](float x, float y) {
        const float px = std::abs(x - cx), py = std::abs(y - cy);
        // Near the edge a first-order estimate is exact enough and cheap; further out (glows)
        // it underestimates, so walk to the nearest point of the ellipse instead.
        const float nx = px / rx, ny = py / ry;
        const float k0 = std::sqrt(nx * nx + ny * ny);
        const float k1 = std::sqrt(nx * nx / (rx * rx) + ny * ny / (ry * ry));
        // k1 is zero at the centre, where the estimate would divide by zero; the nearest edge
        // there is the shorter radius away.
        if (k1 <= 0.0f) return -std::min(rx, ry);
        // With rx = 20, ry = 10 and a point 30 right of the centre, k0 is 1.5 and k1 is 0.075,
        // giving 1.5 * 0.5 / 0.075 = 10.
        const float estimate = k0 * (k0 - 1.0f) / k1;
        if (estimate < 2.0f) return estimate;
        // (tx, ty) is a unit direction in the first quadrant, where abs has folded the point. Each
        // round takes the centre of curvature (ex, ey) at the current edge point, aims from it at
        // the target and rescales by the radii; the 1e-6 floors keep the divisions finite.
        float tx = 0.70710678f, ty = 0.70710678f;
        for (int i = 0; i < 4; ++i) {
            const float ex = (rx * rx - ry * ry) * tx * tx * tx / rx;
            const float ey = (ry * ry - rx * rx) * ty * ty * ty / ry;
            const float qx = px - ex, qy = py - ey;
            const float ax = rx * tx - ex, ay = ry * ty - ey;
            const float r = std::sqrt(ax * ax + ay * ay);
            const float q = std::max(std::sqrt(qx * qx + qy * qy), 1e-6f);
            tx = std::clamp((qx * r / q + ex) / rx, 0.0f, 1.0f);
            ty = std::clamp((qy * r / q + ey) / ry, 0.0f, 1.0f);
            const float t = std::max(std::sqrt(tx * tx + ty * ty), 1e-6f);
            tx /= t;
            ty /= t;
        }
        const float dx = px - rx * tx, dy = py - ry * ty;
        return std::sqrt(dx * dx + dy * dy);
    };
    return Shape(sdf, cx - rx - 1, cy - ry - 1, cx + rx + 1, cy + ry + 1, false);
}

Shape Shape::Circle(float cx, float cy, float r) {
    auto sdf = [=](float x, float y) {
        const float dx = x - cx, dy = y - cy;
        return std::sqrt(dx * dx + dy * dy) - r;
    };
    return Shape(sdf, cx - r - 1, cy - r - 1, cx + r + 1, cy + r + 1);
}

Shape Shape::RoundedRect(float x, float y, float w, float h, float radius) {
    const float cx = x + w / 2, cy = y + h / 2, bx = w / 2, by = h / 2;
    // A radius over half the shorter side is cut down: 30 on a 100 by 40 box becomes 20, giving
    // fully round ends.
    const float r = std::min({radius, bx, by});
    auto sdf = [=](float px, float py) {
        const float qx = std::abs(px - cx) - bx + r, qy = std::abs(py - cy) - by + r;
        const float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
        return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - r;
    };
    return Shape(sdf, x - 1, y - 1, x + w + 1, y + h + 1);
}

Shape Shape::Capsule(Vec a, Vec b, float radius) {
    auto sdf = [=](float x, float y) { return SegmentDistance(x, y, a.x, a.y, b.x, b.y) - radius; };
    return Shape(sdf, std::min(a.x, b.x) - radius - 1, std::min(a.y, b.y) - radius - 1,
                 std::max(a.x, b.x) + radius + 1, std::max(a.y, b.y) + radius + 1);
}

Shape Shape::Polygon(std::vector<Vec> points) {
    float x0, y0, x1, y1;
    Bounds(points, x0, y0, x1, y1);
    auto pts = std::make_shared<std::vector<Vec>>(std::move(points));
    auto sdf = [pts](float x, float y) {
        const std::vector<Vec>& v = *pts;
        const size_t n = v.size();
        float d = std::numeric_limits<float>::max();
        float s = 1.0f;
        for (size_t i = 0, j = n - 1; i < n; j = i, ++i) {
            d = std::min(d, SegmentDistance(x, y, v[i].x, v[i].y, v[j].x, v[j].y));
            const float ex = v[j].x - v[i].x, ey = v[j].y - v[i].y;
            const float wx = x - v[i].x, wy = y - v[i].y;
            // Each edge crossed by a horizontal ray from the point flips the sign, so an odd count
            // means inside, whichever way the points wind. Testing >= at one end and < at the
            // other counts a shared corner once.
            const bool c1 = y >= v[i].y, c2 = y<v[j].y, c3 = ex * wy> ey * wx;
            if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
        }
        return s * d;
    };
    return Shape(sdf, x0 - 1, y0 - 1, x1 + 1, y1 + 1);
}

// Distance to the nearest segment less half the width, so ends and joints come out round and a
// single point becomes a dot as wide as the stroke.
Shape Shape::Polyline(std::vector<Vec> points, float width) {
    float x0, y0, x1, y1;
    Bounds(points, x0, y0, x1, y1);
    const float r = width / 2;
    auto pts = std::make_shared<std::vector<Vec>>(std::move(points));
    auto sdf = [pts, r](float x, float y) {
        const std::vector<Vec>& v = *pts;
        float d = std::numeric_limits<float>::max();
        for (size_t i = 1; i < v.size(); ++i) {
            d = std::min(d, SegmentDistance(x, y, v[i - 1].x, v[i - 1].y, v[i].x, v[i].y));
        }
        if (v.size() == 1) d = SegmentDistance(x, y, v[0].x, v[0].y, v[0].x, v[0].y);
        return d - r;
    };
    return Shape(sdf, x0 - r - 1, y0 - r - 1, x1 + r + 1, y1 + r + 1);
}

// Samples segments + 1 points, both ends included; segments must be at least 1 because t divides
// by it. Halfway along, a and b weigh a quarter each and c a half.
Shape Shape::Curve(Vec a, Vec c, Vec b, float width, int segments) {
    std::vector<Vec> pts;
    pts.reserve(static_cast<size_t>(segments) + 1);
    for (int i = 0; i <= segments; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(segments);
        const float u = 1 - t;
        pts.push_back({u * u * a.x + 2 * u * t * c.x + t * t * b.x,
                       u * u * a.y + 2 * u * t * c.y + t * t * b.y});
    }
    return Polyline(std::move(pts), width);
}

Shape Shape::Box(float x0, float y0, float x1, float y1) {
    return Rect(x0, y0, x1 - x0, y1 - y0);
}

Shape Shape::Union(const Shape& o) const {
    auto a = sdf_, b = o.sdf_;
    return Shape([a, b](float x, float y) { return std::min(a(x, y), b(x, y)); },
                 std::min(x0_, o.x0_), std::min(y0_, o.y0_), std::max(x1_, o.x1_),
                 std::max(y1_, o.y1_), bounded_ && o.bounded_);
}

Shape Shape::Intersect(const Shape& o) const {
    auto a = sdf_, b = o.sdf_;
    return Shape([a, b](float x, float y) { return std::max(a(x, y), b(x, y)); },
                 std::max(x0_, o.x0_), std::max(y0_, o.y0_), std::min(x1_, o.x1_),
                 std::min(y1_, o.y1_), bounded_ && o.bounded_);
}

// Negating b turns it inside out. For a disc of radius 70 less one of 34, a point 20 from the
// centre gives max(-50, 14) = 14, so it is outside. The box stays as it was, since cutting only
// removes.
Shape Shape::Subtract(const Shape& o) const {
    auto a = sdf_, b = o.sdf_;
    return Shape([a, b](float x, float y) { return std::max(a(x, y), -b(x, y)); }, x0_, y0_, x1_,
                 y1_, bounded_ && o.bounded_);
}

Shape Shape::Grow(float amount) const {
    auto a = sdf_;
    // Only growth widens the box; a shrunk shape still fits the old one.
    const float g = std::max(amount, 0.0f);
    return Shape([a, amount](float x, float y) { return a(x, y) - amount; }, x0_ - g, y0_ - g,
                 x1_ + g, y1_ + g, bounded_);
}

Shape Shape::Translate(float dx, float dy) const {
    auto a = sdf_;
    return Shape([a, dx, dy](float x, float y) { return a(x - dx, y - dy); }, x0_ + dx, y0_ + dy,
                 x1_ + dx, y1_ + dy, bounded_);
}

}  // namespace demomedia
