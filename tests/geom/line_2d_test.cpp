// Tests of Line2D, Ray2D and Segment2D: coefficients, degenerate input and the invalid
// results that callers must check.
#include <rcsc/geom/line_2d.h>
#include <rcsc/geom/ray_2d.h>
#include <rcsc/geom/segment_2d.h>

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>

using rcsc::AngleDeg;
using rcsc::Line2D;
using rcsc::Ray2D;
using rcsc::Segment2D;
using rcsc::Vector2D;

TEST(Line2DTest, CoefficientsOfBothForms) {
    const Line2D two(Vector2D(1.0, 2.0), Vector2D(4.0, 6.0));
    // Coefficients come from the two points: a is minus the rise (6-2=4), b is the run (4-1=3),
    // and c makes a*x+b*y+c vanish at the first point, -(-4*1+3*2) = -2; the second point checks
    // too: -16+18-2 = 0.
    EXPECT_DOUBLE_EQ(two.a(), -4.0);
    EXPECT_DOUBLE_EQ(two.b(), 3.0);
    EXPECT_DOUBLE_EQ(two.c(), -(-4.0 * 1.0 + 3.0 * 2.0));
    // Angle form: b = cos(angle), which the goalie's "ball runs at the goal" test reads.
    for (double deg : {0.0, 60.0, 90.0, 180.0, -135.0}) {
        // Each angle builds a line through (-10, 3), including 180 and -135, which point back
        // along the x axis.
        const Line2D l(Vector2D(-10.0, 3.0), AngleDeg(deg));
        EXPECT_NEAR(l.getB(), AngleDeg::cos_deg(deg), 1e-12) << deg;
        // The given point must lie on the line, whatever the angle.
        EXPECT_NEAR(l.dist(Vector2D(-10.0, 3.0)), 0.0, 1e-12);
        // The line keeps the direction it was built with rather than folding it into one
        // half-plane, so -135 reads back as -135.
        EXPECT_NEAR(l.dir().degree(), AngleDeg(deg).degree(), 1e-9);
    }
}

// diag runs through the origin and (2, 1), so y = x / 2.
TEST(Line2DTest, GetXYAndVerticalHorizontal) {
    const Line2D diag(Vector2D(0.0, 0.0), Vector2D(2.0, 1.0));
    EXPECT_DOUBLE_EQ(diag.getY(4.0), 2.0);
    EXPECT_DOUBLE_EQ(diag.getX(-1.0), -2.0);
    const Line2D vertical(Vector2D(3.0, 0.0), Vector2D(3.0, 5.0));
    // A vertical line has b = 0, so no single y exists for a given x; getY returns the exact
    // ERROR_VALUE sentinel, which EXPECT_EQ compares bit for bit.
    EXPECT_EQ(vertical.getY(3.0), Vector2D::ERROR_VALUE);
    // On a vertical line every y maps to the same x.
    EXPECT_DOUBLE_EQ(vertical.getX(100.0), 3.0);
    const Line2D horizontal(Vector2D(0.0, 7.0), AngleDeg(0.0));
    // The horizontal line has a = 0, so getX has no answer and returns the same sentinel.
    EXPECT_EQ(horizontal.getX(7.0), Vector2D::ERROR_VALUE);
}

TEST(Line2DTest, IntersectionTable) {
    // Each case holds two lines, whether they should meet, and the expected point; the point is
    // only read for valid cases.
    const struct { Line2D l1, l2; bool valid; Vector2D p; } cases[] = {
        {Line2D(Vector2D(0, 0), Vector2D(1, 1)), Line2D(Vector2D(0, 2), Vector2D(2, 0)), true, Vector2D(1, 1)},
        {Line2D(Vector2D(0, 0), AngleDeg(0)), Line2D(Vector2D(5, -3), AngleDeg(90)), true, Vector2D(5, 0)},
        // parallel
        {Line2D(Vector2D(0, 0), AngleDeg(30)), Line2D(Vector2D(0, 1), AngleDeg(30)), false, Vector2D()},
        // identical, opposite direction
        {Line2D(Vector2D(0, 0), AngleDeg(30)), Line2D(Vector2D(0, 0), AngleDeg(-150)), false, Vector2D()},
        // degenerate
        {Line2D(Vector2D(1, 1), Vector2D(1, 1)), Line2D(Vector2D(0, 0), AngleDeg(0)), false, Vector2D()},
    };
    for (const auto& c : cases) {
        // Coincident lines, even with opposite directions, give no single crossing and so count as
        // invalid like parallel ones.
        const Vector2D p = c.l1.intersection(c.l2);
        EXPECT_EQ(p.isValid(), c.valid);
        if (c.valid) {
            EXPECT_NEAR(p.x, c.p.x, 1e-9);
            EXPECT_NEAR(p.y, c.p.y, 1e-9);
        } else {
            // A failed intersection is exactly INVALIDATED, so callers may compare with it or use
            // isValid.
            EXPECT_EQ(p, Vector2D::INVALIDATED);
        }
    }
}

TEST(Line2DTest, DistanceProjectionAndDegenerateLine) {
    const Line2D l(Vector2D(0.0, 1.0), Vector2D(10.0, 1.0));
    // The line is y = 1, so (5, 4) lies 3 above it and projects straight down to (5, 1).
    EXPECT_DOUBLE_EQ(l.dist(Vector2D(5.0, 4.0)), 3.0);
    EXPECT_EQ(l.projection(Vector2D(5.0, 4.0)), Vector2D(5.0, 1.0));
    // The perpendicular through (5, 4) is the vertical x = 5, so (5, -20) lies on it.
    const Line2D perp = l.perpendicular(Vector2D(5.0, 4.0));
    EXPECT_NEAR(perp.dist(Vector2D(5.0, -20.0)), 0.0, 1e-12);
    // Equal points give a degenerate line; distance and projection then fall back to that point:
    // (5,6)-(2,2) = (3,4), length 5.
    const Line2D point(Vector2D(2.0, 2.0), Vector2D(2.0, 2.0));
    EXPECT_TRUE(point.isDegenerate());
    EXPECT_DOUBLE_EQ(point.dist(Vector2D(5.0, 6.0)), 5.0);
    EXPECT_EQ(point.projection(Vector2D(5.0, 6.0)), Vector2D(2.0, 2.0));
}

TEST(Ray2DTest, IntersectionOnlyAheadAndDirectionTest) {
    const Ray2D ray(Vector2D(0.0, 0.0), AngleDeg(0.0));
    // The vertical x = 5 crosses ahead of the origin, so the crossing is returned.
    EXPECT_EQ(ray.intersection(Line2D(Vector2D(5.0, 0.0), AngleDeg(90.0))), Vector2D(5.0, 0.0));
    // x = -5 crosses behind the origin, and y = 1 never crosses, so both are invalid.
    EXPECT_FALSE(ray.intersection(Line2D(Vector2D(-5.0, 0.0), AngleDeg(90.0))).isValid());
    EXPECT_FALSE(ray.intersection(Line2D(Vector2D(0.0, 1.0), AngleDeg(0.0))).isValid());
    // Crossing exactly at the origin counts as ahead.
    EXPECT_TRUE(ray.intersection(Line2D(Vector2D(0.0, -3.0), AngleDeg(90.0))).isValid());

    // With the default tolerance, 10 degrees off the ray's direction is still inside and 10.5 is
    // not, so the bound is inclusive; a point straight behind is out.
    const struct { Vector2D p; bool in; } dirs[] = {
        {Vector2D(10.0, 0.0), true}, {Vector2D::polar2vector(5.0, 10.0), true},
        {Vector2D::polar2vector(5.0, -10.0), true}, {Vector2D::polar2vector(5.0, 10.5), false},
        {Vector2D(-10.0, 0.0), false},
    };
    for (const auto& d : dirs) EXPECT_EQ(ray.inRightDir(d.p), d.in) << d.p;
    // An explicit tolerance widens the cone: 20.5 admits a point 20 degrees off.
    EXPECT_TRUE(ray.inRightDir(Vector2D::polar2vector(5.0, 20.0), 20.5));
}

TEST(Segment2DTest, NearestPointContainsAndIntersections) {
    const Segment2D s(Vector2D(0.0, 0.0), Vector2D(10.0, 0.0));
    // (-3, 4) lies before the origin, so the nearest point clamps to the origin rather than the
    // foot (-3, 0).
    EXPECT_EQ(s.nearestPoint(Vector2D(-3.0, 4.0)), Vector2D(0.0, 0.0));
    EXPECT_EQ(s.nearestPoint(Vector2D(4.0, 4.0)), Vector2D(4.0, 0.0));
    // (13, 4) is beyond the end; its offset from (10, 0) is (3, 4), length 5.
    EXPECT_DOUBLE_EQ(s.dist(Vector2D(13.0, 4.0)), 5.0);
    EXPECT_TRUE(s.contains(Vector2D(10.0, 0.0)));
    // The end itself is contained, but 0.001 past it is outside the tolerance.
    EXPECT_FALSE(s.contains(Vector2D(10.001, 0.0)));
    // Start, length and angle: (1, 1) plus 2 at 90 degrees ends at (1, 3).
    EXPECT_NEAR(Segment2D(Vector2D(1.0, 1.0), 2.0, AngleDeg(90.0)).terminal().y, 3.0, 1e-12);

    // Touching ends count as meeting; a collinear overlap yields its end nearest the asking
    // segment's origin, here (8, 0).
    const struct { Segment2D other; bool meets; Vector2D p; } cases[] = {
        {Segment2D(Vector2D(5, -5), Vector2D(5, 5)), true, Vector2D(5, 0)},
        {Segment2D(Vector2D(10, 0), Vector2D(12, 3)), true, Vector2D(10, 0)},     // touching ends
        {Segment2D(Vector2D(11, -5), Vector2D(11, 5)), false, Vector2D()},        // line crosses, segment not
        {Segment2D(Vector2D(0, 1), Vector2D(10, 1)), false, Vector2D()},          // parallel
        {Segment2D(Vector2D(8, 0), Vector2D(15, 0)), true, Vector2D(8, 0)},       // collinear overlap
        {Segment2D(Vector2D(12, 0), Vector2D(15, 0)), false, Vector2D()},         // collinear apart
    };
    for (const auto& c : cases) {
        // intersects and intersection are checked against the same expectation, so they must agree
        // on every case.
        EXPECT_EQ(s.intersects(c.other), c.meets) << c.other.origin() << c.other.terminal();
        const Vector2D p = s.intersection(c.other);
        EXPECT_EQ(p.isValid(), c.meets);
        if (c.meets) {
            EXPECT_NEAR(p.dist(c.p), 0.0, 1e-9);
        }
    }
}

TEST(Segment2DTest, MeasuresProjectionAndNearestPoint) {
    const Segment2D s(Vector2D(2.0, 1.0), Vector2D(6.0, 4.0));
    // The ends differ by (4, 3), giving length 5, centre (4, 2.5) and direction atan2(3, 4), about
    // 36.87 degrees.
    EXPECT_DOUBLE_EQ(s.length(), 5.0);
    EXPECT_EQ(s.center(), Vector2D(4.0, 2.5));
    EXPECT_NEAR(s.direction().degree(), 36.8698976, 1e-6);
    // Reversed, the difference is (-4, -3), about -143.13 degrees.
    EXPECT_NEAR(Segment2D(Vector2D(6.0, 4.0), Vector2D(2.0, 1.0)).direction().degree(), -143.1301024, 1e-6);
    // A zero-length segment reports direction 0 degrees.
    EXPECT_EQ(Segment2D(Vector2D(3.0, 3.0), Vector2D(3.0, 3.0)).direction().degree(), 0.0);

    // The foot of the perpendicular exists only between the ends (both ends included).
    const Segment2D h(Vector2D(0.0, 0.0), Vector2D(10.0, 0.0));
    // projection is invalid once the foot leaves the segment, while nearestPoint always answers,
    // clamping to the nearer end: (-0.5, 3) gives (0, 0), (10.5, -3) gives (10, 0).
    const struct { Vector2D p; bool valid; Vector2D foot; Vector2D nearest; } cases[] = {
        {Vector2D(4.0, -2.0), true, Vector2D(4.0, 0.0), Vector2D(4.0, 0.0)},
        {Vector2D(0.0, 3.0), true, Vector2D(0.0, 0.0), Vector2D(0.0, 0.0)},
        {Vector2D(10.0, 3.0), true, Vector2D(10.0, 0.0), Vector2D(10.0, 0.0)},
        {Vector2D(-0.5, 3.0), false, Vector2D(), Vector2D(0.0, 0.0)},
        {Vector2D(10.5, -3.0), false, Vector2D(), Vector2D(10.0, 0.0)},
    };
    for (const auto& c : cases) {
        const Vector2D foot = h.projection(c.p);
        EXPECT_EQ(foot.isValid(), c.valid) << c.p;
        if (c.valid) {
            EXPECT_EQ(foot, c.foot) << c.p;
        }
        EXPECT_EQ(h.nearestPoint(c.p), c.nearest) << c.p;
    }
    // (-3, -4) lies before the start, so its distance is to (0, 0): 5.
    EXPECT_DOUBLE_EQ(h.dist(Vector2D(-3.0, -4.0)), 5.0);
    // (7, -4) has its foot inside, so its distance is the perpendicular 4.
    EXPECT_DOUBLE_EQ(h.dist(Vector2D(7.0, -4.0)), 4.0);
    // Within a micrometre counts as on the segment.
    EXPECT_TRUE(h.contains(Vector2D(5.0, 0.9e-6)));
    // A point exactly EPSILON off still counts as contained, so the tolerance bound is inclusive.
    EXPECT_TRUE(h.contains(Vector2D(5.0, Segment2D::EPSILON)));
    EXPECT_FALSE(h.contains(Vector2D(5.0, 1.1e-6)));

    // A zero-length segment is its point.
    const Segment2D point(Vector2D(1.0, 1.0), Vector2D(1.0, 1.0));
    // Unlike an out-of-range foot, projecting onto a zero-length segment gives its point, not an
    // invalid value.
    EXPECT_EQ(point.projection(Vector2D(5.0, 5.0)), Vector2D(1.0, 1.0));
    EXPECT_EQ(point.nearestPoint(Vector2D(5.0, 5.0)), Vector2D(1.0, 1.0));
    // (4,5)-(1,1) = (3,4), length 5.
    EXPECT_DOUBLE_EQ(point.dist(Vector2D(4.0, 5.0)), 5.0);
}

// Crossing, touching and missing segments, each met from both sides and with either segment
// reversed: the answer never depends on the order of the ends.
TEST(Segment2DTest, IntersectsIgnoresOrderAndDirection) {
    const Segment2D s(Vector2D(0.0, 0.0), Vector2D(10.0, 0.0));
    const struct { const char* what; Segment2D other; bool meets; Vector2D p; } cases[] = {
        {"crossing", Segment2D(Vector2D(5, -5), Vector2D(5, 5)), true, Vector2D(5, 0)},
        {"crossing slanted", Segment2D(Vector2D(1, 2), Vector2D(3, -2)), true, Vector2D(2, 0)},
        {"its end on our middle", Segment2D(Vector2D(5, 0), Vector2D(5, 5)), true, Vector2D(5, 0)},
        {"its end on our middle, below", Segment2D(Vector2D(7, -4), Vector2D(7, 0)), true, Vector2D(7, 0)},
        {"our end on its middle", Segment2D(Vector2D(10, -5), Vector2D(10, 5)), true, Vector2D(10, 0)},
        {"our start on its middle", Segment2D(Vector2D(0, 5), Vector2D(0, -5)), true, Vector2D(0, 0)},
        {"short of our end", Segment2D(Vector2D(10.5, -5), Vector2D(10.5, 5)), false, Vector2D()},
        {"short of our line", Segment2D(Vector2D(5, 0.5), Vector2D(5, 5)), false, Vector2D()},
        {"collinear, nested", Segment2D(Vector2D(3, 0), Vector2D(6, 0)), true, Vector2D(3, 0)},
    };
    for (const auto& c : cases) {
        // Each case runs six ways, swapping which segment asks and reversing either one, and every
        // way must give the same answer.
        const Segment2D o = c.other;
        const Segment2D o_rev(o.terminal(), o.origin());
        const Segment2D s_rev(s.terminal(), s.origin());
        for (const auto& [a, b] : {std::pair{s, o}, std::pair{o, s}, std::pair{s, o_rev}, std::pair{o_rev, s},
                                   std::pair{s_rev, o}, std::pair{o, s_rev}}) {
            EXPECT_EQ(a.intersects(b), c.meets) << c.what << " " << a.origin() << a.terminal();
            const Vector2D p = a.intersection(b);
            EXPECT_EQ(p.isValid(), c.meets) << c.what << " " << a.origin() << a.terminal();
            if (c.meets && std::string(c.what) != "collinear, nested") {  // nested: an end of either
                EXPECT_NEAR(p.dist(c.p), 0.0, 1e-9) << c.what;
            }
        }
    }
    // Collinear overlap: the shared end nearest to the asking segment's origin.
    const Segment2D tail(Vector2D(8.0, 0.0), Vector2D(15.0, 0.0));
    // s spans 0..10 and tail 8..15, overlapping on 8..10; s's origin 0 is nearest 8.
    EXPECT_EQ(s.intersection(tail), Vector2D(8.0, 0.0));
    // Reversed, s starts at 10, so 10 is returned.
    EXPECT_EQ(Segment2D(s.terminal(), s.origin()).intersection(tail), Vector2D(10.0, 0.0));
    // tail starts at 8, the overlap end nearest it.
    EXPECT_EQ(tail.intersection(s), Vector2D(8.0, 0.0));
    // Reversed tail starts at 15, nearer 10.
    EXPECT_EQ(Segment2D(Vector2D(15.0, 0.0), Vector2D(8.0, 0.0)).intersection(s), Vector2D(10.0, 0.0));
}

TEST(Segment2DTest, CrossingWithALine) {
    const Segment2D s(Vector2D(0.0, 0.0), Vector2D(10.0, 0.0));
    // The line's direction does not matter: the downward vertical at x = 4 still meets the segment
    // at (4, 0).
    EXPECT_EQ(s.intersection(Line2D(Vector2D(4.0, 7.0), AngleDeg(-90.0))), Vector2D(4.0, 0.0));
    // A line through the segment's end counts as meeting.
    EXPECT_EQ(s.intersection(Line2D(Vector2D(10.0, 3.0), AngleDeg(90.0))), Vector2D(10.0, 0.0));
    EXPECT_FALSE(s.intersection(Line2D(Vector2D(12.0, 3.0), AngleDeg(90.0))).isValid());
    EXPECT_FALSE(s.intersection(Line2D(Vector2D(0.0, 1.0), AngleDeg(0.0))).isValid());  // parallel
    // A line lying along the segment gives no point, unlike the collinear segment overlap, which
    // returns one.
    EXPECT_FALSE(s.intersection(Line2D(Vector2D(0.0, 0.0), AngleDeg(180.0))).isValid());  // on it
}

TEST(Line2DTest, PerpendicularBisectorAndParallel) {
    // y = x + 1, from (0, 1) towards (2, 3).
    const Line2D l(Vector2D(0.0, 1.0), Vector2D(2.0, 3.0));
    EXPECT_NEAR(l.dir().degree(), 45.0, 1e-9);
    EXPECT_DOUBLE_EQ(l.getY(3.0), 4.0);
    EXPECT_DOUBLE_EQ(l.getX(-2.0), -3.0);
    // Distances to y = x + 1 are |x - y + 1| / sqrt(2): for (0, 3) that is sqrt(2), squared 2; for
    // (3, 0) it is 4 / sqrt(2), squared 8.
    EXPECT_DOUBLE_EQ(l.dist2(Vector2D(0.0, 3.0)), 2.0);
    EXPECT_DOUBLE_EQ(l.dist2(Vector2D(3.0, 0.0)), 8.0);
    // The foot from (2, 1) onto y = x + 1 is (1, 2).
    EXPECT_EQ(l.projection(Vector2D(2.0, 1.0)), Vector2D(1.0, 2.0));
    EXPECT_FALSE(l.isDegenerate());

    // The perpendicular through (4, 1) crosses l at (2, 3), starts at (4, 1) and points
    // along l's normal.
    const Line2D perp = l.perpendicular(Vector2D(4.0, 1.0));
    EXPECT_EQ(perp.origin(), Vector2D(4.0, 1.0));
    EXPECT_NEAR(perp.dist(Vector2D(4.0, 1.0)), 0.0, 1e-12);
    EXPECT_NEAR(perp.dist(Vector2D(2.0, 3.0)), 0.0, 1e-12);
    EXPECT_NEAR(perp.dist(Vector2D(0.0, 5.0)), 0.0, 1e-12);
    // perp is x + y = 5, so (0, 1) lies |0 + 1 - 5| / sqrt(2) = sqrt(8) from it.
    EXPECT_NEAR(perp.dist(Vector2D(0.0, 1.0)), std::sqrt(8.0), 1e-12);
    EXPECT_NEAR(perp.dir().degree(), 135.0, 1e-9);

    // Every point of the bisector is as far from p1 as from p2.
    const Vector2D p1(-3.0, 2.0), p2(5.0, -2.0);
    // p2 - p1 = (8, -4) with middle (1, 0), so the bisector has slope 2: y = 2(x - 1), which getY
    // can evaluate.
    const Line2D bis = Line2D::perpendicular_bisector(p1, p2);
    EXPECT_NEAR(bis.dist(Vector2D(1.0, 0.0)), 0.0, 1e-12);  // the middle
    for (double x : {-10.0, 0.0, 7.5}) {
        const Vector2D q(x, bis.getY(x));
        EXPECT_NEAR(q.dist(p1), q.dist(p2), 1e-9) << x;
    }

    // Opposite directions still count as parallel; one degree off does not.
    EXPECT_TRUE(l.isParallel(Line2D(Vector2D(5.0, 0.0), AngleDeg(-135.0))));
    EXPECT_TRUE(l.isParallel(l));
    EXPECT_FALSE(l.isParallel(perp));
    EXPECT_FALSE(l.isParallel(Line2D(Vector2D(0.0, 0.0), AngleDeg(44.0))));
    EXPECT_EQ(l.intersection(perp), Vector2D(2.0, 3.0));
    // A parallel line not through l gives no intersection.
    EXPECT_FALSE(l.intersection(Line2D(Vector2D(5.0, 0.0), AngleDeg(45.0))).isValid());
}

TEST(Ray2DTest, ThroughAPointAlongAndRayCrossings) {
    const Ray2D r(Vector2D(1.0, 1.0), Vector2D(4.0, 5.0));
    EXPECT_EQ(r.origin(), Vector2D(1.0, 1.0));
    // The ray through (4, 5) has direction (3, 4) / 5, about 53.13 degrees.
    EXPECT_NEAR(r.dir().degree(), 53.1301024, 1e-6);
    // along is the signed distance along the direction: (3,4)·(0.6,0.8) = 5, (-3,-4) gives -5
    // behind, and (4,-3) gives 0.
    EXPECT_NEAR(r.along(Vector2D(4.0, 5.0)), 5.0, 1e-12);
    EXPECT_NEAR(r.along(Vector2D(-2.0, -3.0)), -5.0, 1e-12);
    EXPECT_NEAR(r.along(Vector2D(5.0, -2.0)), 0.0, 1e-12);  // beside the origin
    // Equal points give direction 0, as does the default ray at the origin.
    EXPECT_EQ(Ray2D(Vector2D(2.0, 2.0), Vector2D(2.0, 2.0)).dir().degree(), 0.0);
    EXPECT_EQ(Ray2D().origin(), Vector2D(0.0, 0.0));
    EXPECT_EQ(Ray2D().dir().degree(), 0.0);
    // The default cone is 10 degrees either side.
    const Ray2D x_axis(Vector2D(0.0, 0.0), AngleDeg(0.0));
    EXPECT_TRUE(x_axis.inRightDir(Vector2D::polar2vector(3.0, -9.9)));
    EXPECT_FALSE(x_axis.inRightDir(Vector2D::polar2vector(3.0, 10.1)));

    // Two rays meet only ahead of both origins.
    const Ray2D up(Vector2D(5.0, -5.0), AngleDeg(90.0));
    // up meets the x axis at (5, 0), ahead of both origins, so both call orders agree.
    EXPECT_EQ(x_axis.intersection(up), Vector2D(5.0, 0.0));
    EXPECT_EQ(up.intersection(x_axis), Vector2D(5.0, 0.0));
    const Ray2D down(Vector2D(5.0, -5.0), AngleDeg(-90.0));
    // down would need to go up to reach y = 0, so the crossing lies behind it.
    EXPECT_FALSE(x_axis.intersection(down).isValid());   // behind down's origin
    EXPECT_FALSE(down.intersection(x_axis).isValid());
    const Ray2D back(Vector2D(-5.0, -5.0), AngleDeg(90.0));
    // back crosses y = 0 at (-5, 0), which lies behind x_axis's origin.
    EXPECT_FALSE(x_axis.intersection(back).isValid());   // behind x_axis's origin
    EXPECT_FALSE(x_axis.intersection(Ray2D(Vector2D(0.0, 1.0), AngleDeg(180.0))).isValid());  // parallel
}
