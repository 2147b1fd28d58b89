#include <rcsc/formation/delaunay_triangulation.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <numeric>
#include <utility>

namespace rcsc {

namespace {

/// Points closer to a line than this (metres) count as on it.
constexpr double COLLINEAR_TOLERANCE = 1.0e-6;

/// Twice the signed area of (a, b, c); positive when counter-clockwise.
double cross3(const Vector2D& a, const Vector2D& b, const Vector2D& c)
{
    return (b - a).outerProduct(c - a);
}

/// Working triangle of the incremental construction, with its circumcircle.
struct WorkTriangle {
    std::array<int, 3> v;
    Vector2D center;
    double radius2;
};

WorkTriangle makeTriangle(const std::vector<Vector2D>& pts, int a, int b, int c)
{
    if (cross3(pts[a], pts[b], pts[c]) < 0.0) {
        std::swap(b, c);
    }
    // Circumcentre relative to a, which keeps the arithmetic small for field-sized points.
    const Vector2D pb = pts[b] - pts[a];
    const Vector2D pc = pts[c] - pts[a];
    const double d = 2.0 * pb.outerProduct(pc);
    WorkTriangle t{{a, b, c}, pts[a], 0.0};
    if (d == 0.0) {
        // A flat triangle can only come from rounding; an infinite circle makes every later
        // point remove it.
        t.radius2 = HUGE_VAL;
        return t;
    }
    const double ux = (pc.y * pb.r2() - pb.y * pc.r2()) / d;
    const double uy = (pb.x * pc.r2() - pc.x * pb.r2()) / d;
    t.center = pts[a] + Vector2D(ux, uy);
    t.radius2 = ux * ux + uy * uy;
    return t;
}

/// Twice the area of the convex hull (Andrew's monotone chain).
double hullArea2(std::vector<Vector2D> pts)
{
    std::sort(pts.begin(), pts.end(),
              [](const Vector2D& a, const Vector2D& b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    std::vector<Vector2D> hull(2 * pts.size());
    std::size_t k = 0;
    for (std::size_t i = 0; i < pts.size(); ++i) {
        while (k >= 2 && cross3(hull[k - 2], hull[k - 1], pts[i]) <= 0.0) {
            --k;
        }
        hull[k++] = pts[i];
    }
    for (std::size_t i = pts.size() - 1, lower = k + 1; i-- > 0;) {
        while (k >= lower && cross3(hull[k - 2], hull[k - 1], pts[i]) <= 0.0) {
            --k;
        }
        hull[k++] = pts[i];
    }
    double area2 = 0.0;
    for (std::size_t i = 0; i + 1 < k; ++i) {
        area2 += hull[i].outerProduct(hull[i + 1]);
    }
    return area2;
}

}  // namespace

bool DelaunayTriangulation::build(const std::vector<Vector2D>& points)
{
    triangles_.clear();
    edges_.clear();
    if (points.size() < 2) {
        return true;
    }
    // Collinear sets (two points included) have no triangle: keep the segment chain.
    std::size_t far = 1;
    for (std::size_t i = 1; i < points.size(); ++i) {
        if (points[i].dist2(points[0]) > points[far].dist2(points[0])) {
            far = i;
        }
    }
    const Vector2D dir = (points[far] - points[0]).normalizedVector();
    const bool collinear = std::all_of(points.begin(), points.end(), [&](const Vector2D& p) {
        return std::fabs(dir.outerProduct(p - points[0])) < COLLINEAR_TOLERANCE;
    });
    if (collinear) {
        buildChain(points, dir);
        return true;
    }
    buildTriangles(points);
    collectBoundary();

    double sum2 = 0.0;
    for (const Triangle& t : triangles_) {
        sum2 += cross3(points[t[0]], points[t[1]], points[t[2]]);
    }
    const double hull2 = hullArea2(points);
    return !triangles_.empty() && sum2 <= hull2 * (1.0 + 1.0e-9) + 1.0e-9;
}

void DelaunayTriangulation::buildChain(const std::vector<Vector2D>& points, const Vector2D& dir)
{
    std::vector<int> order(points.size());
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(), [&](int a, int b) {
        return dir.innerProduct(points[a] - points[0]) < dir.innerProduct(points[b] - points[0]);
    });
    for (std::size_t i = 0; i + 1 < order.size(); ++i) {
        edges_.push_back(Edge{order[i], order[i + 1]});
    }
}

void DelaunayTriangulation::buildTriangles(const std::vector<Vector2D>& points)
{
    const int n = static_cast<int>(points.size());
    std::vector<Vector2D> pts(points);

    // Step 1. A super triangle far around the points. Its size trades hull faithfulness
    // (a small one can cut off thin triangles on the hull) against rounding.
    double min_x = pts[0].x, max_x = pts[0].x, min_y = pts[0].y, max_y = pts[0].y;
    for (const Vector2D& p : pts) {
        min_x = std::min(min_x, p.x);
        max_x = std::max(max_x, p.x);
        min_y = std::min(min_y, p.y);
        max_y = std::max(max_y, p.y);
    }
    const double span = std::max({max_x - min_x, max_y - min_y, 1.0});
    const Vector2D mid((min_x + max_x) * 0.5, (min_y + max_y) * 0.5);
    const double big = 100.0 * span;
    pts.emplace_back(mid.x - big, mid.y - big);
    pts.emplace_back(mid.x + big, mid.y - big);
    pts.emplace_back(mid.x, mid.y + big);

    std::vector<WorkTriangle> work;
    work.push_back(makeTriangle(pts, n, n + 1, n + 2));

    // Step 2. Insert the points one by one: remove every triangle whose circumcircle holds
    // the point strictly (a relative tolerance keeps cocircular grid points out, which would
    // otherwise produce flat triangles) and fan the cavity's border to the point.
    std::vector<WorkTriangle> kept;
    for (int i = 0; i < n; ++i) {
        const Vector2D& p = pts[i];
        kept.clear();
        std::map<std::pair<int, int>, int> edge_count;
        std::vector<Edge> cavity_edges;
        for (const WorkTriangle& t : work) {
            if (p.dist2(t.center) < t.radius2 * (1.0 - 1.0e-12)) {
                for (int k = 0; k < 3; ++k) {
                    const int a = t.v[k];
                    const int b = t.v[(k + 1) % 3];
                    cavity_edges.push_back(Edge{a, b});
                    ++edge_count[std::make_pair(std::min(a, b), std::max(a, b))];
                }
            } else {
                kept.push_back(t);
            }
        }
        for (const Edge& e : cavity_edges) {
            if (edge_count[std::make_pair(std::min(e[0], e[1]), std::max(e[0], e[1]))] == 1) {
                kept.push_back(makeTriangle(pts, e[0], e[1], i));
            }
        }
        work.swap(kept);
    }

    // Step 3. Drop the triangles that touch the super triangle, and flat ones.
    for (const WorkTriangle& t : work) {
        if (t.v[0] >= n || t.v[1] >= n || t.v[2] >= n) {
            continue;
        }
        if (cross3(pts[t.v[0]], pts[t.v[1]], pts[t.v[2]]) <= 1.0e-9) {
            continue;
        }
        triangles_.push_back(Triangle{t.v[0], t.v[1], t.v[2]});
    }
}

void DelaunayTriangulation::collectBoundary()
{
    std::map<std::pair<int, int>, int> count;
    for (const Triangle& t : triangles_) {
        for (int k = 0; k < 3; ++k) {
            const int a = t[k];
            const int b = t[(k + 1) % 3];
            ++count[std::make_pair(std::min(a, b), std::max(a, b))];
        }
    }
    for (const Triangle& t : triangles_) {
        for (int k = 0; k < 3; ++k) {
            const int a = t[k];
            const int b = t[(k + 1) % 3];
            if (count[std::make_pair(std::min(a, b), std::max(a, b))] == 1) {
                edges_.push_back(Edge{a, b});
            }
        }
    }
}

}  // namespace rcsc
