// Delaunay triangulation of a small point set (internal to rcsc/formation).
#ifndef RCSC_FORMATION_DELAUNAY_TRIANGULATION_H
#define RCSC_FORMATION_DELAUNAY_TRIANGULATION_H

#include <rcsc/geom/vector_2d.h>

#include <array>
#include <vector>

namespace rcsc {

/// Bowyer-Watson triangulation of distinct points, built once. The result is a list of
/// counter-clockwise triangles and the list of boundary edges (edges of exactly one
/// triangle). Degenerate inputs still give a usable boundary: one point has no edge, and
/// collinear points give the chain of segments between neighbours along their line.
class DelaunayTriangulation {
public:
    /// Triangle as three point indices, counter-clockwise.
    using Triangle = std::array<int, 3>;
    /// Edge as two point indices.
    using Edge = std::array<int, 2>;

    /// Triangulates `points` (which the caller has checked to be distinct). False when the
    /// triangles found overlap, which only numerically hostile inputs cause.
    bool build(const std::vector<Vector2D>& points);

    /// Triangles of the last build.
    const std::vector<Triangle>& triangles() const { return triangles_; }

    /// Boundary edges of the last build (the segment chain for collinear points).
    const std::vector<Edge>& boundaryEdges() const { return edges_; }

private:
    void buildChain(const std::vector<Vector2D>& points, const Vector2D& dir);
    void buildTriangles(const std::vector<Vector2D>& points);
    void collectBoundary();

    std::vector<Triangle> triangles_;
    std::vector<Edge> edges_;
};

}  // namespace rcsc

#endif
