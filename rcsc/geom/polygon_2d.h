// Simple (non-self-intersecting) polygons.
#ifndef RCSC_GEOM_POLYGON_2D_H
#define RCSC_GEOM_POLYGON_2D_H

#include <rcsc/geom/rect_2d.h>
#include <rcsc/geom/region_2d.h>
#include <rcsc/geom/segment_2d.h>
#include <rcsc/geom/vector_2d.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace rcsc {

/// A simple polygon given by its vertices in order (either winding); the last vertex joins
/// the first. The border belongs to the polygon (within Segment2D::EPSILON). Fewer than
/// three vertices give a degenerate polygon of area 0 that contains only its border.
class Polygon2D : public Region2D {
public:
    /// The empty polygon.
    Polygon2D() = default;
    /// The polygon with these vertices.
    explicit Polygon2D(std::vector<Vector2D> vertices) : vertices_(std::move(vertices)) {}

    /// The vertices in order.
    const std::vector<Vector2D>& vertices() const { return vertices_; }
    /// Appends a vertex.
    void addVertex(const Vector2D& p) { vertices_.push_back(p); }

    /// True when p lies inside or on the border.
    bool contains(const Vector2D& p) const override {
        const std::size_t n = vertices_.size();
        if (n == 0) return false;
        bool inside = false;
        for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
            const Vector2D& a = vertices_[i];
            const Vector2D& b = vertices_[j];
            if (Segment2D(a, b).contains(p)) return true;
            // Even-odd rule with a ray towards +x; half-open in y so a vertex is counted once.
            if ((a.y > p.y) != (b.y > p.y)) {
                const double x_cross = a.x + (p.y - a.y) * (b.x - a.x) / (b.y - a.y);
                if (p.x < x_cross) inside = !inside;
            }
        }
        return n >= 3 && inside;
    }

    /// Enclosed area (shoelace formula, always >= 0).
    double area() const override { return std::fabs(signedArea2()) * 0.5; }

    /// Mean of the vertices; (0, 0) for an empty polygon.
    Vector2D vertexCenter() const {
        Vector2D sum;
        for (const Vector2D& v : vertices_) sum += v;
        return vertices_.empty() ? sum : sum / static_cast<double>(vertices_.size());
    }

    /// Smallest box containing every vertex; the empty box at (0, 0) for no vertices.
    Rect2D boundingBox() const {
        if (vertices_.empty()) return Rect2D();
        double min_x = vertices_[0].x, max_x = min_x, min_y = vertices_[0].y, max_y = min_y;
        for (const Vector2D& v : vertices_) {
            min_x = std::min(min_x, v.x);
            max_x = std::max(max_x, v.x);
            min_y = std::min(min_y, v.y);
            max_y = std::max(max_y, v.y);
        }
        return Rect2D(Vector2D(min_x, min_y), Vector2D(max_x, max_y));
    }

private:
    /// Twice the signed area (positive for increasing-angle winding).
    double signedArea2() const {
        double s = 0.0;
        const std::size_t n = vertices_.size();
        for (std::size_t i = 0, j = n - 1; i < n; j = i++) s += vertices_[j].outerProduct(vertices_[i]);
        return s;
    }

    std::vector<Vector2D> vertices_;
};

}  // namespace rcsc

#endif
