// Tests of the regions: the sector arc rule, inclusive box edges and the circle's strict
// inside and intersection counts.
#include <rcsc/geom/circle_2d.h>
#include <rcsc/geom/polygon_2d.h>
#include <rcsc/geom/rect_2d.h>
#include <rcsc/geom/sector_2d.h>

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using rcsc::AngleDeg;
using rcsc::Circle2D;
using rcsc::Line2D;
using rcsc::Ray2D;
using rcsc::Rect2D;
using rcsc::Sector2D;
using rcsc::Segment2D;
using rcsc::Size2D;
using rcsc::Vector2D;

TEST(Sector2DTest, ArcAndRadiusTable) {
    const Vector2D c(10.0, -5.0);
    const struct { double start, end, min_r, max_r, dir, dist; bool in; } cases[] = {
        {-35, 35, 0, 5, 0, 3, true},      // cone contains its axis
        {-35, 35, 0, 5, 35, 3, true},     // and its edge
        {-35, 35, 0, 5, 36, 3, false},
        {35, -35, 0, 5, 180, 3, true},    // complement of the cone
        {35, -35, 0, 5, 0, 3, false},
        {35, -35, 0, 5, 35, 3, true},     // shares the edges
        {170, -170, 0, 5, 180, 3, true},  // wraps round 180
        {170, -170, 0, 5, 0, 3, false},
        {30, 30, 0, 5, 30, 3, true},      // start == end: one direction only
        {30, 30, 0, 5, 30.5, 3, false},
        {30, 30, 0, 5, 29.5, 3, false},
        {-35, 35, 2, 5, 0, 2, true},      // radius bounds inclusive
        {-35, 35, 2, 5, 0, 5, true},
        {-35, 35, 2, 5, 0, 1.99, false},
        {-35, 35, 2, 5, 0, 5.01, false},
    };
    for (const auto& k : cases) {
        const Sector2D s(c, k.min_r, k.max_r, AngleDeg(k.start), AngleDeg(k.end));
        const Vector2D p = c + Vector2D::polar2vector(k.dist, AngleDeg(k.dir));
        EXPECT_EQ(s.contains(p), k.in) << "(" << k.start << "," << k.end << ") dir " << k.dir << " dist " << k.dist;
    }
    // The centre itself: inside only without an inner radius.
    EXPECT_TRUE(Sector2D(c, 0.0, 5.0, 30.0, 30.0).contains(c));
    EXPECT_FALSE(Sector2D(c, 0.5, 5.0, -90.0, 90.0).contains(c));
    EXPECT_NEAR(Sector2D(c, 0.0, 2.0, -45.0, 45.0).area(), M_PI, 1e-12);
    EXPECT_EQ(Sector2D(c, 0.0, 2.0, 45.0, 45.0).area(), 0.0);
}

TEST(Rect2DTest, ConstructorsNormaliseAndEdgesAreInside) {
    // Two opposite corners in any order.
    const Rect2D cross(Vector2D(36.0, 18.0), Vector2D(54.0, -18.0));
    EXPECT_DOUBLE_EQ(cross.left(), 36.0);
    EXPECT_DOUBLE_EQ(cross.right(), 54.0);
    EXPECT_DOUBLE_EQ(cross.top(), -18.0);
    EXPECT_DOUBLE_EQ(cross.bottom(), 18.0);
    const struct { Vector2D p; bool in; } points[] = {
        {Vector2D(40, 0), true}, {Vector2D(36, 18), true}, {Vector2D(54, -18), true},
        {Vector2D(35.99, 0), false}, {Vector2D(40, 18.01), false},
    };
    for (const auto& k : points) EXPECT_EQ(cross.contains(k.p), k.in) << k.p;

    // A goalie's shrunken penalty area from its top-left corner and size: corners inside.
    const Rect2D area(Vector2D(-52.5, -19.16), Size2D(15.5, 38.32));
    for (const Vector2D& corner : {area.topLeft(), area.topRight(), area.bottomLeft(), area.bottomRight()}) {
        EXPECT_TRUE(area.contains(corner)) << corner;
    }
    EXPECT_DOUBLE_EQ(area.right(), -37.0);

    // Every way to name the same box gives the same box.
    const Rect2D same[] = {
        Rect2D(-10.0, -5.0, 20.0, 10.0),
        Rect2D(Vector2D(-10.0, -5.0), 20.0, 10.0),
        Rect2D(Vector2D(10.0, 5.0), Size2D(-20.0, -10.0)),
        Rect2D::from_center(0.0, 0.0, 20.0, 10.0),
        Rect2D::from_corners(Vector2D(-10.0, 5.0), Vector2D(10.0, -5.0)),
    };
    for (const Rect2D& r : same) {
        EXPECT_EQ(r.topLeft(), Vector2D(-10.0, -5.0));
        EXPECT_EQ(r.size(), Size2D(20.0, 10.0));
        EXPECT_EQ(r.center(), Vector2D(0.0, 0.0));
        EXPECT_DOUBLE_EQ(r.area(), 200.0);
    }
}

TEST(Rect2DTest, RayIntersectionCounts) {
    const Rect2D goal_box = Rect2D::from_center(49.75, 0.0, 5.5, 30.0);
    const struct { Vector2D origin; double dir; int n; Vector2D first; } cases[] = {
        {Vector2D(30, 0), 0, 2, Vector2D(47, 0)},         // from outside straight through
        {Vector2D(48, 0), 0, 1, Vector2D(52.5, 0)},       // from inside: exit only
        {Vector2D(47, 3), 180, 1, Vector2D(47, 3)},       // on the edge, leaving
        {Vector2D(30, 0), 180, 0, Vector2D()},            // pointing away
        {Vector2D(30, 20), 0, 0, Vector2D()},             // passing beside
        {Vector2D(47, -20), 90, 2, Vector2D(47, -15)},    // along the left edge
    };
    for (const auto& k : cases) {
        Vector2D p1 = Vector2D::INVALIDATED, p2 = Vector2D::INVALIDATED;
        const int n = goal_box.intersection(Ray2D(k.origin, AngleDeg(k.dir)), &p1, &p2);
        EXPECT_EQ(n, k.n) << k.origin << " dir " << k.dir;
        if (n >= 1) {
            EXPECT_NEAR(p1.dist(k.first), 0.0, 1e-9) << p1;
        }
        if (n < 2) {
            EXPECT_FALSE(p2.isValid());
        }
    }
    // Diagonal entry and exit are ordered nearest first.
    Vector2D p1, p2;
    ASSERT_EQ(Rect2D(0.0, 0.0, 10.0, 10.0).intersection(Ray2D(Vector2D(-1, -1), AngleDeg(45)), &p1, &p2), 2);
    EXPECT_NEAR(p1.dist(Vector2D(0, 0)), 0.0, 1e-9);
    EXPECT_NEAR(p2.dist(Vector2D(10, 10)), 0.0, 1e-9);
}

TEST(Circle2DTest, StrictInsideAndIntersectionCounts) {
    const Circle2D c(Vector2D(1.0, 1.0), 2.0);
    EXPECT_TRUE(c.contains(Vector2D(2.0, 1.0)));
    EXPECT_FALSE(c.contains(Vector2D(3.0, 1.0)));  // on the circle: outside
    EXPECT_NEAR(c.area(), 4.0 * M_PI, 1e-12);

    Vector2D s1 = Vector2D::INVALIDATED, s2 = Vector2D::INVALIDATED;
    // Line along +x through the centre: s1 first along the direction.
    ASSERT_EQ(c.intersection(Line2D(Vector2D(-5, 1), AngleDeg(0)), &s1, &s2), 2);
    EXPECT_NEAR(s1.dist(Vector2D(-1, 1)), 0.0, 1e-9);
    EXPECT_NEAR(s2.dist(Vector2D(3, 1)), 0.0, 1e-9);
    ASSERT_EQ(c.intersection(Line2D(Vector2D(5, 1), AngleDeg(180)), &s1, &s2), 2);
    EXPECT_NEAR(s1.dist(Vector2D(3, 1)), 0.0, 1e-9);

    const struct { Line2D line; int n; } lines[] = {
        {Line2D(Vector2D(0, 3), AngleDeg(0)), 1},           // tangent
        {Line2D(Vector2D(0, 3.1), AngleDeg(0)), 0},
        {Line2D(Vector2D(2, 2), Vector2D(2, 2)), 0},        // degenerate
    };
    for (const auto& k : lines) {
        s2 = Vector2D::INVALIDATED;
        EXPECT_EQ(c.intersection(k.line, &s1, &s2), k.n);
        EXPECT_FALSE(s2.isValid());
    }

    // Ray and segment from the centre meet the circle once, at radius distance.
    for (double deg : {60.0, -60.0, 135.0, -135.0}) {
        ASSERT_EQ(c.intersection(Ray2D(c.center(), AngleDeg(deg)), &s1, nullptr), 1);
        EXPECT_NEAR(s1.dist(c.center() + Vector2D::polar2vector(2.0, deg)), 0.0, 1e-9);
        ASSERT_EQ(c.intersection(Segment2D(c.center(), 10.0, AngleDeg(deg)), &s1, nullptr), 1);
        EXPECT_NEAR(s1.dist(c.center() + Vector2D::polar2vector(2.0, deg)), 0.0, 1e-9);
    }
    EXPECT_EQ(c.intersection(Segment2D(Vector2D(0, 0), Vector2D(1.5, 1.5)), &s1, &s2), 0);
    EXPECT_EQ(c.intersection(Ray2D(Vector2D(-5, 1), AngleDeg(180)), &s1, &s2), 0);

    // A segment of no length meets the circle only when its point lies on it.
    s1 = Vector2D::INVALIDATED;
    ASSERT_EQ(c.intersection(Segment2D(Vector2D(3, 1), Vector2D(3, 1)), &s1, &s2), 1);
    EXPECT_EQ(s1, Vector2D(3, 1));
    EXPECT_EQ(c.intersection(Segment2D(Vector2D(3, 1), Vector2D(3, 1)), nullptr, nullptr), 1);
    EXPECT_EQ(c.intersection(Segment2D(Vector2D(1, 1), Vector2D(1, 1)), &s1, &s2), 0);
    EXPECT_EQ(c.intersection(Segment2D(Vector2D(3.1, 1), Vector2D(3.1, 1)), &s1, &s2), 0);
}

TEST(Circle2DTest, CircleCircleTable) {
    const Circle2D a(Vector2D(0.0, 0.0), 1.0);
    const struct { Circle2D b; int n; } cases[] = {
        {Circle2D(Vector2D(2, 0), 1), 1},       // touching outside
        {Circle2D(Vector2D(0.5, 0), 0.5), 1},   // touching inside
        {Circle2D(Vector2D(1, 0), 1), 2},
        {Circle2D(Vector2D(3, 0), 1), 0},       // apart
        {Circle2D(Vector2D(0.1, 0), 0.2), 0},   // nested
        {Circle2D(Vector2D(0, 0), 2), 0},       // concentric
        {Circle2D(Vector2D(0, 0), 1), 0},       // identical
    };
    for (const auto& k : cases) {
        Vector2D s1, s2;
        EXPECT_EQ(a.intersection(k.b, &s1, &s2), k.n) << k.b.center() << " r " << k.b.radius();
    }
    Vector2D s1, s2;
    ASSERT_EQ(a.intersection(Circle2D(Vector2D(2, 0), 1), &s1, &s2), 1);
    EXPECT_NEAR(s1.dist(Vector2D(1, 0)), 0.0, 1e-9);
    ASSERT_EQ(a.intersection(Circle2D(Vector2D(1, 0), 1), &s1, &s2), 2);
    EXPECT_NEAR(s1.x, 0.5, 1e-9);
    EXPECT_NEAR(s1.y, -std::sqrt(0.75), 1e-9);
    EXPECT_NEAR(s2.y, std::sqrt(0.75), 1e-9);
}

TEST(Polygon2DTest, BorderInsideAndArea) {
    // A concave "L" shape.
    const rcsc::Polygon2D l_shape({Vector2D(0, 0), Vector2D(4, 0), Vector2D(4, 1), Vector2D(1, 1), Vector2D(1, 3),
                                   Vector2D(0, 3)});
    const struct { Vector2D p; bool in; } cases[] = {
        {Vector2D(0.5, 2.5), true}, {Vector2D(3, 0.5), true}, {Vector2D(2, 2), false},  // the notch
        {Vector2D(4, 0.5), true},  {Vector2D(1, 1), true},    {Vector2D(0, 0), true},   // border and corners
        {Vector2D(-0.1, 1), false}, {Vector2D(1, 4), false},  {Vector2D(0.5, 1), true}, // ray through a vertex
    };
    for (const auto& k : cases) EXPECT_EQ(l_shape.contains(k.p), k.in) << k.p;
    EXPECT_DOUBLE_EQ(l_shape.area(), 6.0);
    EXPECT_EQ(l_shape.boundingBox().bottomRight(), Vector2D(4, 3));
    const rcsc::Polygon2D line({Vector2D(0, 0), Vector2D(2, 0)});
    EXPECT_EQ(line.area(), 0.0);
    EXPECT_TRUE(line.contains(Vector2D(1, 0)));
    EXPECT_FALSE(line.contains(Vector2D(1, 0.5)));
    EXPECT_FALSE(rcsc::Polygon2D().contains(Vector2D()));
}

TEST(Polygon2DTest, WindingDoesNotMatterAndVertexSummaries) {
    // The same concave "L" in both windings and built vertex by vertex.
    const std::vector<Vector2D> ring = {Vector2D(0, 0), Vector2D(4, 0), Vector2D(4, 1),
                                        Vector2D(1, 1), Vector2D(1, 3), Vector2D(0, 3)};
    rcsc::Polygon2D built;
    for (const Vector2D& v : ring) built.addVertex(v);
    const rcsc::Polygon2D reversed(std::vector<Vector2D>(ring.rbegin(), ring.rend()));
    for (const rcsc::Polygon2D& poly : {built, reversed}) {
        ASSERT_EQ(poly.vertices().size(), 6u);
        EXPECT_DOUBLE_EQ(poly.area(), 6.0);
        const Vector2D mean = poly.vertexCenter();
        EXPECT_NEAR(mean.x, 10.0 / 6.0, 1e-12);
        EXPECT_NEAR(mean.y, 8.0 / 6.0, 1e-12);
        const rcsc::Rect2D box = poly.boundingBox();
        EXPECT_EQ(box.topLeft(), Vector2D(0, 0));
        EXPECT_EQ(box.bottomRight(), Vector2D(4, 3));
        const struct { Vector2D p; bool in; } cases[] = {
            {Vector2D(0.5, 2.5), true}, {Vector2D(3.5, 0.5), true}, {Vector2D(2, 2), false},
            {Vector2D(3.9, 0.99), true}, {Vector2D(1.01, 1.01), false}, {Vector2D(4.01, 0.5), false},
            {Vector2D(-0.01, 0.5), false}, {Vector2D(0.5, -0.01), false}, {Vector2D(0.5, 3.01), false},
        };
        for (const auto& k : cases) EXPECT_EQ(poly.contains(k.p), k.in) << k.p;
    }
    // A box away from the origin: its bounding box is itself, whatever vertex comes first.
    const rcsc::Polygon2D box({Vector2D(-2, 5), Vector2D(-7, 5), Vector2D(-7, -1), Vector2D(-2, -1)});
    EXPECT_EQ(box.boundingBox().topLeft(), Vector2D(-7, -1));
    EXPECT_EQ(box.boundingBox().bottomRight(), Vector2D(-2, 5));
    EXPECT_EQ(box.vertexCenter(), Vector2D(-4.5, 2));
    EXPECT_DOUBLE_EQ(box.area(), 30.0);
    // No vertices: centre and box at the origin.
    EXPECT_EQ(rcsc::Polygon2D().vertexCenter(), Vector2D(0, 0));
    EXPECT_EQ(rcsc::Polygon2D().boundingBox().size(), rcsc::Size2D(0, 0));
    EXPECT_EQ(rcsc::Polygon2D().area(), 0.0);
}

TEST(Sector2DTest, RadiiSpanAndRingArea) {
    const Vector2D c(-3.0, 4.0);
    const Sector2D ring(c, 1.0, 3.0, AngleDeg(-30.0), AngleDeg(60.0));
    EXPECT_EQ(ring.center(), c);
    EXPECT_DOUBLE_EQ(ring.radiusMin(), 1.0);
    EXPECT_DOUBLE_EQ(ring.radiusMax(), 3.0);
    EXPECT_DOUBLE_EQ(ring.angleStart().degree(), -30.0);
    EXPECT_DOUBLE_EQ(ring.angleEnd().degree(), 60.0);
    EXPECT_DOUBLE_EQ(ring.spanDegree(), 90.0);
    EXPECT_NEAR(ring.area(), M_PI * (9.0 - 1.0) / 4.0, 1e-12);
    EXPECT_DOUBLE_EQ(Sector2D(c, 0.0, 1.0, AngleDeg(60.0), AngleDeg(-30.0)).spanDegree(), 270.0);
    EXPECT_DOUBLE_EQ(Sector2D(c, 0.0, 1.0, AngleDeg(170.0), AngleDeg(-170.0)).spanDegree(), 20.0);
    EXPECT_DOUBLE_EQ(Sector2D(c, 0.0, 1.0, AngleDeg(10.0), AngleDeg(10.0)).spanDegree(), 0.0);
    // Negative radii count as 0; an inner radius beyond the outer one leaves nothing.
    const Sector2D negative(c, -2.0, -1.0, AngleDeg(0.0), AngleDeg(90.0));
    EXPECT_EQ(negative.radiusMin(), 0.0);
    EXPECT_EQ(negative.radiusMax(), 0.0);
    EXPECT_EQ(negative.area(), 0.0);
    const Sector2D inverted(c, 3.0, 1.0, AngleDeg(0.0), AngleDeg(90.0));
    EXPECT_EQ(inverted.area(), 0.0);
    EXPECT_FALSE(inverted.contains(c + Vector2D(2.0, 0.5)));
    // Containment is measured from the centre, not from the origin.
    EXPECT_TRUE(ring.contains(c + Vector2D::polar2vector(2.0, AngleDeg(10.0))));
    EXPECT_FALSE(ring.contains(Vector2D::polar2vector(2.0, AngleDeg(10.0))));
    EXPECT_FALSE(ring.contains(c + Vector2D::polar2vector(0.5, AngleDeg(10.0))));
}

TEST(Circle2DTest, CrossingPointsOfEveryKind) {
    const Circle2D c(Vector2D(2.0, -1.0), -5.0);  // a negative radius is taken as 5
    EXPECT_DOUBLE_EQ(c.radius(), 5.0);
    EXPECT_NEAR(c.area(), 25.0 * M_PI, 1e-12);
    EXPECT_TRUE(c.contains(Vector2D(5.9, -1.0)));
    EXPECT_FALSE(c.contains(Vector2D(2.0, 4.0)));

    // A vertical line 3 m right of the centre: (5, -5) and (5, 3), in the line's direction.
    Vector2D s1, s2;
    ASSERT_EQ(c.intersection(Line2D(Vector2D(5.0, -20.0), AngleDeg(90.0)), &s1, &s2), 2);
    EXPECT_NEAR(s1.dist(Vector2D(5.0, -5.0)), 0.0, 1e-9);
    EXPECT_NEAR(s2.dist(Vector2D(5.0, 3.0)), 0.0, 1e-9);
    ASSERT_EQ(c.intersection(Line2D(Vector2D(5.0, 20.0), AngleDeg(-90.0)), &s1, &s2), 2);
    EXPECT_NEAR(s1.dist(Vector2D(5.0, 3.0)), 0.0, 1e-9);
    EXPECT_NEAR(s2.dist(Vector2D(5.0, -5.0)), 0.0, 1e-9);
    // Tangent at (7, -1).
    s2 = Vector2D::INVALIDATED;
    ASSERT_EQ(c.intersection(Line2D(Vector2D(7.0, 10.0), AngleDeg(90.0)), &s1, &s2), 1);
    EXPECT_NEAR(s1.dist(Vector2D(7.0, -1.0)), 0.0, 1e-9);
    EXPECT_FALSE(s2.isValid());

    // A ray from inside meets the circle once, ahead; from outside twice, nearest first.
    ASSERT_EQ(c.intersection(Ray2D(Vector2D(5.0, 0.0), AngleDeg(90.0)), &s1, &s2), 1);
    EXPECT_NEAR(s1.dist(Vector2D(5.0, 3.0)), 0.0, 1e-9);
    ASSERT_EQ(c.intersection(Ray2D(Vector2D(5.0, 10.0), AngleDeg(-90.0)), &s1, &s2), 2);
    EXPECT_NEAR(s1.dist(Vector2D(5.0, 3.0)), 0.0, 1e-9);
    EXPECT_NEAR(s2.dist(Vector2D(5.0, -5.0)), 0.0, 1e-9);
    // Only the second solution kept: it goes to s1; a null s1 is skipped, not written.
    s2 = Vector2D::INVALIDATED;
    ASSERT_EQ(c.intersection(Ray2D(Vector2D(5.0, 0.0), AngleDeg(-90.0)), &s1, &s2), 1);
    EXPECT_NEAR(s1.dist(Vector2D(5.0, -5.0)), 0.0, 1e-9);
    EXPECT_FALSE(s2.isValid());
    EXPECT_EQ(c.intersection(Ray2D(Vector2D(5.0, 10.0), AngleDeg(-90.0)), nullptr, &s2), 2);
    EXPECT_NEAR(s2.dist(Vector2D(5.0, -5.0)), 0.0, 1e-9);
    // A segment reaching out of the circle at one end only.
    ASSERT_EQ(c.intersection(Segment2D(Vector2D(5.0, 0.0), Vector2D(5.0, 8.0)), &s1, &s2), 1);
    EXPECT_NEAR(s1.dist(Vector2D(5.0, 3.0)), 0.0, 1e-9);
    ASSERT_EQ(c.intersection(Segment2D(Vector2D(5.0, 8.0), Vector2D(5.0, -8.0)), &s1, &s2), 2);
    EXPECT_NEAR(s1.dist(Vector2D(5.0, 3.0)), 0.0, 1e-9);
    EXPECT_NEAR(s2.dist(Vector2D(5.0, -5.0)), 0.0, 1e-9);

    // Two circles of radius 5 and 3, 4 apart along +y: they cross at (+-3, 4) around the
    // first centre (0, 0); seen from it towards the other, s1 lies at the smaller angle.
    const Circle2D a(Vector2D(0.0, 0.0), 5.0), b(Vector2D(0.0, 4.0), 3.0);
    ASSERT_EQ(a.intersection(b, &s1, &s2), 2);
    EXPECT_NEAR(s1.dist(Vector2D(3.0, 4.0)), 0.0, 1e-9);
    EXPECT_NEAR(s2.dist(Vector2D(-3.0, 4.0)), 0.0, 1e-9);
    ASSERT_EQ(b.intersection(a, &s1, &s2), 2);
    EXPECT_NEAR(s1.dist(Vector2D(-3.0, 4.0)), 0.0, 1e-9);
    EXPECT_NEAR(s2.dist(Vector2D(3.0, 4.0)), 0.0, 1e-9);
    // Touching from inside at (0, 5).
    ASSERT_EQ(a.intersection(Circle2D(Vector2D(0.0, 3.0), 2.0), &s1, &s2), 1);
    EXPECT_NEAR(s1.dist(Vector2D(0.0, 5.0)), 0.0, 1e-9);
    ASSERT_EQ(Circle2D(Vector2D(0.0, 3.0), 2.0).intersection(a, &s1, &s2), 1);
    EXPECT_NEAR(s1.dist(Vector2D(0.0, 5.0)), 0.0, 1e-9);
}

TEST(Size2DTest, ComparisonAndAbsolute) {
    EXPECT_TRUE(rcsc::Size2D(2.0, 3.0) == rcsc::Size2D(2.0, 3.0));
    EXPECT_FALSE(rcsc::Size2D(2.0, 3.0) == rcsc::Size2D(2.0, 4.0));
    EXPECT_FALSE(rcsc::Size2D(2.0, 3.0) == rcsc::Size2D(1.0, 3.0));
    EXPECT_TRUE(rcsc::Size2D(2.0, 3.0) != rcsc::Size2D(3.0, 2.0));
    EXPECT_FALSE(rcsc::Size2D(2.0, 3.0) != rcsc::Size2D(2.0, 3.0));
    EXPECT_EQ(rcsc::Size2D(-2.0, 3.0).absSize(), rcsc::Size2D(2.0, 3.0));
    EXPECT_EQ(rcsc::Size2D(2.0, -3.0).absSize(), rcsc::Size2D(2.0, 3.0));
    rcsc::Size2D s;
    EXPECT_EQ(s.assign(4.0, -1.0), rcsc::Size2D(4.0, -1.0));
}
