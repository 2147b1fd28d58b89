// Tests of AngleDeg and Vector2D: normalisation, arc helpers and the zero-vector rules.
#include <rcsc/geom/angle_deg.h>
#include <rcsc/geom/vector_2d.h>

#include <gtest/gtest.h>

#include <sstream>

using rcsc::AngleDeg;
using rcsc::Vector2D;

TEST(AngleDegTest, NormalisesIntoHalfOpenRange) {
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
    const struct { double left, right, out; } cases[] = {
        {350.0, 10.0, 0.0}, {10.0, 350.0, 180.0}, {-90.0, 90.0, 0.0}, {90.0, -90.0, 180.0},
        {45.0, 45.0, 45.0}, {170.0, -170.0, 180.0},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(AngleDeg::bisect(c.left, c.right).degree(), c.out, 1e-9) << c.left << " " << c.right;
    }
}

TEST(AngleDegTest, LeftRightAndWithin) {
    const struct { double a, b; bool left, right; } cases[] = {
        {-10.0, 0.0, true, false}, {10.0, 0.0, false, true}, {180.0, 0.0, false, false},
        {0.0, 0.0, false, false}, {170.0, -170.0, true, false}, {-170.0, 170.0, false, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(AngleDeg(c.a).isLeftOf(c.b), c.left) << c.a << " vs " << c.b;
        EXPECT_EQ(AngleDeg(c.a).isRightOf(c.b), c.right) << c.a << " vs " << c.b;
    }
    EXPECT_TRUE(AngleDeg(180.0).isWithin(170.0, -170.0));
    EXPECT_FALSE(AngleDeg(0.0).isWithin(170.0, -170.0));
    EXPECT_TRUE(AngleDeg(30.0).isWithin(30.0, 30.0));
    EXPECT_FALSE(AngleDeg(30.5).isWithin(30.0, 30.0));
}

TEST(AngleDegTest, InverseTrigClampsItsArgument) {
    EXPECT_DOUBLE_EQ(AngleDeg::acos_deg(1.0000001), 0.0);
    EXPECT_DOUBLE_EQ(AngleDeg::asin_deg(-1.5), -90.0);
    EXPECT_DOUBLE_EQ(AngleDeg::atan2_deg(0.0, 0.0), 0.0);
}

TEST(Vector2DTest, ZeroVectorAndInvalidMarker) {
    Vector2D zero;
    EXPECT_EQ(zero.th().degree(), 0.0);
    EXPECT_EQ(zero.normalizedVector(), Vector2D(0.0, 0.0));
    EXPECT_EQ(zero.setLengthVector(3.0), Vector2D(0.0, 0.0));
    EXPECT_FALSE(Vector2D::INVALIDATED.isValid());
    // Finite, so "x >= 100" style tests still work on an invalid point.
    EXPECT_GE(Vector2D::INVALIDATED.x, 100.0);
    EXPECT_TRUE(Vector2D(-1000.0, -1000.0).isValid());
}

TEST(Vector2DTest, RotationAndPrinting) {
    Vector2D v(1.0, 0.0);
    v.rotate(90.0);
    EXPECT_NEAR(v.x, 0.0, 1e-12);
    EXPECT_NEAR(v.y, 1.0, 1e-12);
    EXPECT_NEAR(Vector2D::polar2vector(2.0, -90.0).y, -2.0, 1e-12);
    std::ostringstream os;
    os << Vector2D(42.5, -3.0);
    EXPECT_EQ(os.str(), "(42.5, -3)");
}
