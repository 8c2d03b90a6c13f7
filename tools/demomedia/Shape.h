#pragma once

#include <functional>
#include <vector>

#include "platform/math/Vector2.h"

namespace demomedia {

// A filled 2D region described by its signed distance (negative inside, in pixels), with a
// bounding box. Painting turns the distance into anti-aliased coverage, so every shape gets
// smooth edges and outlines come from growing a shape.
class Shape {
public:
    using Vec = platform::Vector2;

    Shape() = default;

    float Distance(float x, float y) const { return sdf_(x, y); }
    float MinX() const { return x0_; }
    float MinY() const { return y0_; }
    float MaxX() const { return x1_; }
    float MaxY() const { return y1_; }
    bool Empty() const { return !sdf_; }
    // Whether Distance never overstates how far a point is from the edge, inside or outside, so
    // that a whole block of pixels can be judged from its centre. True for every primitive but
    // the ellipse (whose distance is estimated) and for shapes combined from such primitives.
    bool Bounded() const { return bounded_; }

    static Shape Ellipse(float cx, float cy, float rx, float ry);
    static Shape Circle(float cx, float cy, float r);
    static Shape RoundedRect(float x, float y, float w, float h, float radius);
    static Shape Rect(float x, float y, float w, float h) { return RoundedRect(x, y, w, h, 0); }
    static Shape Capsule(Vec a, Vec b, float radius);
    static Shape Polygon(std::vector<Vec> points);
    // A stroked open polyline of the given width.
    static Shape Polyline(std::vector<Vec> points, float width);
    // A stroked quadratic curve from a through control c to b.
    static Shape Curve(Vec a, Vec c, Vec b, float width, int segments = 16);
    // The whole plane, clipped to a box.
    static Shape Box(float x0, float y0, float x1, float y1);

    Shape Union(const Shape& o) const;
    Shape Intersect(const Shape& o) const;
    Shape Subtract(const Shape& o) const;
    // Grown outwards by amount pixels (shrunk when negative).
    Shape Grow(float amount) const;
    Shape Translate(float dx, float dy) const;

private:
    Shape(std::function<float(float, float)> sdf, float x0, float y0, float x1, float y1,
          bool bounded = true)
        : sdf_(std::move(sdf)), x0_(x0), y0_(y0), x1_(x1), y1_(y1), bounded_(bounded) {}

    std::function<float(float, float)> sdf_;
    float x0_ = 0, y0_ = 0, x1_ = 0, y1_ = 0;
    bool bounded_ = true;
};

}  // namespace demomedia
