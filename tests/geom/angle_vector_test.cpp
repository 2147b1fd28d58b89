// Tests of AngleDeg and Vector2D: normalisation, arc helpers and the zero-vector rules.
#include <rcsc/geom/angle_deg.h>
#include <rcsc/geom/vector_2d.h>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <sstream>

using rcsc::AngleDeg;
using rcsc::Vector2D;

TEST(AngleDegTest, NormalisesIntoHalfOpenRange) {
    // The range is (-180, 180]: -180, 540 and -540 all become 180, and 240 becomes 240 - 360 =
    // -120.
    const struct { double in, out; } cases[] = {
        {180.0, 180.0}, {-180.0, 180.0}, {540.0, 180.0}, {240.0, -120.0}, {360.0, 0.0},
        {-190.0, 170.0}, {179.9999, 179.9999}, {-540.0, 180.0}, {720.5, 0.5}, {-0.0, 0.0},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(AngleDeg(c.in).degree(), c.out, 1e-9) << "input " << c.in;
    }
    // The six-slice escape directions from the team code: 30 + 60k.
    const double six[] = {30.0, 90.0, 150.0, 210.0 + 180.0, 270.0, 330.0};
    const double expect[] = {30.0, 90.0, 150.0, 30.0, -90.0, -30.0};
    for (int i = 0; i < 6; ++i) EXPECT_NEAR(AngleDeg(six[i]).degree(), expect[i], 1e-9);
}

TEST(AngleDegTest, BisectFollowsIncreasingAngle) {
    // The bisector is taken going from left to right by increasing angle. So 350 to 10 passes
    // through 0, while 10 to 350 goes the long way through 180.
    const struct { double left, right, out; } cases[] = {
        {350.0, 10.0, 0.0}, {10.0, 350.0, 180.0}, {-90.0, 90.0, 0.0}, {90.0, -90.0, 180.0},
        {45.0, 45.0, 45.0}, {170.0, -170.0, 180.0},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(AngleDeg::bisect(c.left, c.right).degree(), c.out, 1e-9) << c.left << " " << c.right;
    }
}

TEST(AngleDegTest, LeftRightAndWithin) {
    // a is left of b when it is less than 180 degrees counter to increasing angle. Exactly
    // opposite or equal angles are neither. 170 is left of -170 because the short way crosses the
    // 180 seam.
    const struct { double a, b; bool left, right; } cases[] = {
        {-10.0, 0.0, true, false}, {10.0, 0.0, false, true}, {180.0, 0.0, false, false},
        {0.0, 0.0, false, false}, {170.0, -170.0, true, false}, {-170.0, 170.0, false, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(AngleDeg(c.a).isLeftOf(c.b), c.left) << c.a << " vs " << c.b;
        EXPECT_EQ(AngleDeg(c.a).isRightOf(c.b), c.right) << c.a << " vs " << c.b;
    }
    // isWithin runs from the first angle up to the second. From 170 to -170 that covers 180 but
    // not 0, and from 30 to 30 only exactly 30.
    EXPECT_TRUE(AngleDeg(180.0).isWithin(170.0, -170.0));
    EXPECT_FALSE(AngleDeg(0.0).isWithin(170.0, -170.0));
    EXPECT_TRUE(AngleDeg(30.0).isWithin(30.0, 30.0));
    EXPECT_FALSE(AngleDeg(30.5).isWithin(30.0, 30.0));
}

TEST(AngleDegTest, InverseTrigClampsItsArgument) {
    // Inputs just past ±1 are clamped, so rounding noise gives 0 or -90 rather than NaN. atan2 of
    // the origin gives 0.
    EXPECT_DOUBLE_EQ(AngleDeg::acos_deg(1.0000001), 0.0);
    EXPECT_DOUBLE_EQ(AngleDeg::asin_deg(-1.5), -90.0);
    EXPECT_DOUBLE_EQ(AngleDeg::atan2_deg(0.0, 0.0), 0.0);
}

TEST(Vector2DTest, ZeroVectorAndInvalidMarker) {
    Vector2D zero;
    // The zero vector has direction 0, and normalising it or setting its length leaves it zero
    // instead of dividing by zero.
    EXPECT_EQ(zero.th().degree(), 0.0);
    EXPECT_EQ(zero.normalizedVector(), Vector2D(0.0, 0.0));
    EXPECT_EQ(zero.setLengthVector(3.0), Vector2D(0.0, 0.0));
    EXPECT_FALSE(Vector2D::INVALIDATED.isValid());
    // Finite, so "x >= 100" style tests still work on an invalid point.
    EXPECT_GE(Vector2D::INVALIDATED.x, 100.0);
    // A large negative point still counts as valid.
    EXPECT_TRUE(Vector2D(-1000.0, -1000.0).isValid());
}

TEST(Vector2DTest, RotationAndPrinting) {
    Vector2D v(1.0, 0.0);
    // A positive angle turns counter-clockwise, so (1, 0) becomes (0, 1).
    v.rotate(90.0);
    EXPECT_NEAR(v.x, 0.0, 1e-12);
    EXPECT_NEAR(v.y, 1.0, 1e-12);
    EXPECT_NEAR(Vector2D::polar2vector(2.0, -90.0).y, -2.0, 1e-12);
    std::ostringstream os;
    os << Vector2D(42.5, -3.0);
    // Numbers print in shortest form, so -3.0 appears as -3.
    EXPECT_EQ(os.str(), "(42.5, -3)");
}

// Every arithmetic form gives the normalised result of the plain sum, difference, product or
// quotient, so a direction never leaves (-180, 180].
TEST(AngleDegTest, ArithmeticNormalises) {
    const AngleDeg a(170.0), b(-100.0);
    // Traces: 170 - (-100) = 270 becomes -90; -100 - 170 = -270 becomes 90; 170 * 2 and 170 / 0.5
    // are both 340, which becomes -20; negating 180 gives -180, which becomes 180.
    const struct { const char* what; AngleDeg got; double want; } cases[] = {
        {"a + b", a + b, 70.0},
        {"a - b", a - b, -90.0},       // 270
        {"b - a", b - a, 90.0},        // -270
        {"a + 20", a + 20.0, -170.0},
        {"a - 20", a - 20.0, 150.0},
        {"b - 100", b - 100.0, 160.0},
        {"20 + a", 20.0 + a, -170.0},
        {"20 - a", 20.0 - a, -150.0},
        {"-100 - b", -100.0 - b, 0.0},
        {"a * 2", a * 2.0, -20.0},
        {"b * 0.5", b * 0.5, -50.0},
        {"b / 2", b / 2.0, -50.0},
        {"a / 0.5", a / 0.5, -20.0},
        {"-a", -a, -170.0},
        {"-180", -AngleDeg(180.0), 180.0},
    };
    for (const auto& c : cases) EXPECT_NEAR(c.got.degree(), c.want, 1e-9) << c.what;

    AngleDeg x(170.0);
    // 190 becomes -170; subtracting 20 gives -190, which becomes 170; adding 30 gives 200, which
    // becomes -160; doubling 170 gives 340, which becomes -20; then -20 / 4 = -5.
    x += AngleDeg(20.0);
    EXPECT_NEAR(x.degree(), -170.0, 1e-9);
    x -= AngleDeg(20.0);
    EXPECT_NEAR(x.degree(), 170.0, 1e-9);
    x += 30.0;
    EXPECT_NEAR(x.degree(), -160.0, 1e-9);
    x -= 30.0;
    EXPECT_NEAR(x.degree(), 170.0, 1e-9);
    x *= 2.0;
    EXPECT_NEAR(x.degree(), -20.0, 1e-9);
    x /= 4.0;
    EXPECT_NEAR(x.degree(), -5.0, 1e-9);

    // Equality compares the normalised values, so -180 equals 180 and 370 equals 10.
    EXPECT_TRUE(AngleDeg(-180.0) == AngleDeg(180.0));
    EXPECT_FALSE(AngleDeg(10.0) == AngleDeg(-10.0));
    EXPECT_TRUE(AngleDeg(10.0) != AngleDeg(-10.0));
    EXPECT_FALSE(AngleDeg(370.0) != AngleDeg(10.0));
}

TEST(AngleDegTest, MagnitudeRadiansAndTrig) {
    EXPECT_DOUBLE_EQ(AngleDeg(-135.0).abs(), 135.0);
    EXPECT_DOUBLE_EQ(AngleDeg(135.0).abs(), 135.0);
    EXPECT_NEAR(AngleDeg(-90.0).radian(), -M_PI / 2.0, 1e-12);
    EXPECT_NEAR(AngleDeg(60.0).cos(), 0.5, 1e-12);
    EXPECT_NEAR(AngleDeg(-30.0).sin(), -0.5, 1e-12);
    EXPECT_NEAR(AngleDeg(45.0).tan(), 1.0, 1e-12);
    EXPECT_NEAR(AngleDeg::cos_deg(120.0), -0.5, 1e-12);
    EXPECT_NEAR(AngleDeg::sin_deg(210.0), -0.5, 1e-12);
    EXPECT_NEAR(AngleDeg::tan_deg(-45.0), -1.0, 1e-12);
    EXPECT_NEAR(AngleDeg::asin_deg(0.5), 30.0, 1e-9);
    // Out-of-range arguments clamp to ±1: asin gives 90 and acos gives 180.
    EXPECT_DOUBLE_EQ(AngleDeg::asin_deg(1.5), 90.0);
    EXPECT_NEAR(AngleDeg::acos_deg(-0.5), 120.0, 1e-9);
    EXPECT_DOUBLE_EQ(AngleDeg::acos_deg(-1.5), 180.0);
    EXPECT_NEAR(AngleDeg::atan2_deg(-1.0, -1.0), -135.0, 1e-9);
    // The angle at (-1, 0) comes out as 180, not -180, staying inside the range.
    EXPECT_NEAR(AngleDeg::atan2_deg(0.0, -1.0), 180.0, 1e-9);
    EXPECT_NEAR(AngleDeg::atan2_deg(2.0, 0.0), 90.0, 1e-9);
    // Infinite and NaN inputs both give 0.
    EXPECT_EQ(AngleDeg(std::numeric_limits<double>::infinity()).degree(), 0.0);
    EXPECT_EQ(AngleDeg(std::nan("")).degree(), 0.0);
}

TEST(Vector2DTest, ArithmeticAndMeasures) {
    const Vector2D a(3.0, -4.0), b(-1.0, 2.0);
    EXPECT_EQ(a + b, Vector2D(2.0, -2.0));
    EXPECT_EQ(a - b, Vector2D(4.0, -6.0));
    EXPECT_EQ(a * 2.0, Vector2D(6.0, -8.0));
    EXPECT_EQ(0.5 * a, Vector2D(1.5, -2.0));
    EXPECT_EQ(a / 2.0, Vector2D(1.5, -2.0));
    // Dividing by zero leaves the vector unchanged, both for / and for /=.
    EXPECT_EQ(a / 0.0, a);
    EXPECT_EQ(-a, Vector2D(-3.0, 4.0));
    Vector2D c = a;
    c += b;
    EXPECT_EQ(c, Vector2D(2.0, -2.0));
    c -= b;
    EXPECT_EQ(c, a);
    c *= -2.0;
    EXPECT_EQ(c, Vector2D(-6.0, 8.0));
    c /= 4.0;
    EXPECT_EQ(c, Vector2D(-1.5, 2.0));
    c /= 0.0;
    EXPECT_EQ(c, Vector2D(-1.5, 2.0));
    EXPECT_EQ(Vector2D(1.0, 2.0).assign(-7.0, 8.0), Vector2D(-7.0, 8.0));
    EXPECT_FALSE(Vector2D(1.0, 2.0).invalidate().isValid());
    // ERROR_VALUE in either coordinate makes a vector invalid.
    EXPECT_FALSE(Vector2D(Vector2D::ERROR_VALUE, 0.0).isValid());
    EXPECT_FALSE(Vector2D(0.0, Vector2D::ERROR_VALUE).isValid());

    EXPECT_DOUBLE_EQ(a.r2(), 25.0);
    EXPECT_DOUBLE_EQ(a.r(), 5.0);
    EXPECT_DOUBLE_EQ(a.length(), 5.0);
    EXPECT_DOUBLE_EQ(a.dist2(b), 52.0);
    EXPECT_DOUBLE_EQ(Vector2D(1.0, 1.0).dist(Vector2D(4.0, 5.0)), 5.0);
    EXPECT_DOUBLE_EQ(a.absX(), 3.0);
    EXPECT_DOUBLE_EQ(a.absY(), 4.0);
    EXPECT_DOUBLE_EQ(b.absX(), 1.0);
    // The inner product is 3*(-1) + (-4)*2 = -11. The dist2 value of 52 is the squared length of
    // (4, -6): 16 + 36.
    EXPECT_DOUBLE_EQ(a.innerProduct(b), -11.0);
    EXPECT_DOUBLE_EQ(a.outerProduct(b), 2.0);   // 3*2 - (-4)(-1)
    EXPECT_DOUBLE_EQ(b.outerProduct(a), -2.0);
    // th() and dir() are the atan2 of y over x: (3, -4) gives -53.13 degrees.
    EXPECT_NEAR(a.th().degree(), -53.1301024, 1e-6);
    EXPECT_NEAR(b.dir().degree(), 116.5650512, 1e-6);

    // The point is (2 cos 150, 2 sin 150) = (-sqrt 3, 1); from_polar must give the same point.
    const Vector2D p = Vector2D::polar2vector(2.0, AngleDeg(150.0));
    EXPECT_NEAR(p.x, -std::sqrt(3.0), 1e-12);
    EXPECT_NEAR(p.y, 1.0, 1e-12);
    EXPECT_EQ(Vector2D::from_polar(2.0, AngleDeg(150.0)), p);

    // (3, -4) has length 5, so scaling to length 10 doubles it to (6, -8), and scaling to length 1
    // gives (0.6, -0.8).
    const Vector2D len = a.setLengthVector(10.0);
    EXPECT_NEAR(len.x, 6.0, 1e-12);
    EXPECT_NEAR(len.y, -8.0, 1e-12);
    const Vector2D unit = a.normalizedVector();
    EXPECT_NEAR(unit.x, 0.6, 1e-12);
    EXPECT_NEAR(unit.y, -0.8, 1e-12);
    Vector2D n(0.0, -3.0);
    n.normalize();
    EXPECT_EQ(n, Vector2D(0.0, -1.0));
    EXPECT_TRUE(a.isFinite());
    // isFinite fails if either coordinate is infinite or NaN.
    EXPECT_FALSE(Vector2D(std::numeric_limits<double>::infinity(), 0.0).isFinite());
    EXPECT_FALSE(Vector2D(0.0, std::nan("")).isFinite());
}

TEST(Vector2DTest, RotationsBothWays) {
    // (1, 1) turned by 45 degrees lies on the y axis at its full length sqrt 2.
    const struct { Vector2D v; double deg; Vector2D want; } cases[] = {
        {Vector2D(1.0, 0.0), 90.0, Vector2D(0.0, 1.0)},
        {Vector2D(0.0, 2.0), 90.0, Vector2D(-2.0, 0.0)},
        {Vector2D(3.0, 4.0), -90.0, Vector2D(4.0, -3.0)},
        {Vector2D(3.0, 4.0), 180.0, Vector2D(-3.0, -4.0)},
        {Vector2D(1.0, 1.0), 45.0, Vector2D(0.0, std::sqrt(2.0))},
    };
    for (const auto& c : cases) {
        const Vector2D r1 = c.v.rotatedVector(c.deg);
        const Vector2D r2 = c.v.rotatedVector(AngleDeg(c.deg));
        Vector2D r3 = c.v;
        r3.rotate(AngleDeg(c.deg));
        // The double overload, the AngleDeg overload and in-place rotate must all give the same
        // point.
        for (const Vector2D& r : {r1, r2, r3}) {
            EXPECT_NEAR(r.x, c.want.x, 1e-12) << c.v << " by " << c.deg;
            EXPECT_NEAR(r.y, c.want.y, 1e-12) << c.v << " by " << c.deg;
        }
    }
}
