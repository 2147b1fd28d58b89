// Self-localisation and ball estimation from see messages built with the server's
// quantisation at known positions.
#include "world_see_builder.h"

#include <rcsc/player/localization.h>
#include <rcsc/player/world_model.h>

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

using rcsc::AngleDeg;
using rcsc::Localization;
using rcsc::Vector2D;

namespace {

// One test pose, in absolute coordinates: position x and y, head in degrees, the view width passed
// to make_see, and the side the player plays on, which decides the frame the estimate comes back
// in.
struct Pose {
    double x, y, head, width;
    rcsc::SideID side;
};

// Absolute poses: middle, corners, near lines, outside the pitch, narrow and wide views,
// both sides.
const Pose POSES[] = {
    {0.0, 0.0, 0.0, 120.0, rcsc::LEFT},      {-10.0, -5.0, 30.0, 120.0, rcsc::LEFT},
    {40.0, 25.0, -135.0, 120.0, rcsc::LEFT}, {-50.0, 30.0, 45.0, 60.0, rcsc::LEFT},
    {20.0, -30.0, 90.0, 180.0, rcsc::LEFT},  {-30.0, 10.0, 179.0, 60.0, rcsc::LEFT},
    {53.5, 0.0, 180.0, 120.0, rcsc::LEFT},   {0.0, 35.0, -90.0, 120.0, rcsc::LEFT},
    {0.0, 0.0, 0.0, 120.0, rcsc::RIGHT},     {25.0, -12.0, -60.0, 120.0, rcsc::RIGHT},
    {-45.0, 20.0, 100.0, 60.0, rcsc::RIGHT}, {10.0, 30.0, -170.0, 180.0, rcsc::RIGHT},
};

// Moves an absolute point into the player's own frame: the right side sees the pitch turned by 180
// degrees, so (25, -12) becomes (-25, 12). Heads get the matching +180 where they are compared.
Vector2D own_frame(const Vector2D& abs, rcsc::SideID side) { return side == rcsc::RIGHT ? -abs : abs; }

}  // namespace

// Landmarks alone, with no prior, must place every pose within 0.35 m and one degree of the truth,
// and the fit must report a positive error below 1 m.
TEST(LocalizationSynthetic, PositionAndHeadWithinQuantisationBounds) {
    const Localization loc;
    for (const Pose& p : POSES) {
        SCOPED_TRACE(testing::Message() << "pose (" << p.x << ", " << p.y << ") head " << p.head << " side " << p.side);
        const Vector2D pos(p.x, p.y);
        const auto see = world_test::make_see(pos, p.head, p.width);
        const auto est = loc.localize(see, p.side, std::nullopt);
        ASSERT_TRUE(est.has_value());
        // For the right side, the head -60 becomes 120. A sum past 180, such as 100 + 180 = 280,
        // needs no wrapping here, because the comparison below takes the AngleDeg difference.
        const double head_own = p.side == rcsc::RIGHT ? p.head + 180.0 : p.head;
        EXPECT_LT(est->pos.dist(own_frame(pos, p.side)), 0.35);
        EXPECT_LT((est->head - AngleDeg(head_own)).abs(), 1.0);
        EXPECT_GT(est->landmarks_used, 0);
        EXPECT_GT(est->pos_error, 0.0);
        EXPECT_LT(est->pos_error, 1.0);
    }
}

// Checks the errors summed over all poses, not pose by pose, so one pose may come out a little
// worse with the prior as long as the total shrinks.
TEST(LocalizationSynthetic, PriorTightensTheFix) {
    const Localization loc;
    double sum_without = 0.0, sum_with = 0.0;
    for (const Pose& p : POSES) {
        const Vector2D pos(p.x, p.y);
        const auto see = world_test::make_see(pos, p.head, p.width);
        Localization::Estimate prior;
        // The prior lies about 0.07 m off, inside its stated 0.1 m error. This keeps it in the fit
        // rather than dropping it.
        prior.pos = own_frame(pos, p.side) + Vector2D(0.05, -0.05);
        prior.head = AngleDeg(p.side == rcsc::RIGHT ? p.head + 180.0 : p.head);
        prior.pos_error = 0.1;
        prior.head_error = 0.5;
        const auto a = loc.localize(see, p.side, std::nullopt);
        const auto b = loc.localize(see, p.side, prior);
        ASSERT_TRUE(a && b);
        sum_without += a->pos.dist(own_frame(pos, p.side));
        sum_with += b->pos.dist(own_frame(pos, p.side));
    }
    EXPECT_LT(sum_with, sum_without);
}

// Round-trips true distances through the server's quantisation and requires the interval to still
// contain them.
TEST(LocalizationSynthetic, DistanceRangeContainsTheTruth) {
    for (double d : {0.5, 3.3, 7.77, 15.0, 42.42, 70.1, 110.0}) {
        for (double q : {0.01, 0.1}) {
            double lo = 0.0, hi = 0.0;
            Localization::distance_range(world_test::quantize(d, q), q, &lo, &hi);
            EXPECT_LE(lo, d + 1e-9) << d << " q " << q;
            EXPECT_GE(hi, d - 1e-9) << d << " q " << q;
            // Bounds the width: the grid step scaled by 1.2 plus the 0.1 rounding. For d = 110 and
            // q = 0.1, that is under 13.31.
            EXPECT_LT(hi - lo, d * q * 1.2 + 0.11) << d << " q " << q;
        }
    }
}

// An empty sight gives no estimate. So does a sight whose markers all fail: one with a NaN
// distance, one with an unknown name, and one with a negative distance.
TEST(LocalizationSynthetic, GarbageAndEmptySightsGiveNothing) {
    const Localization loc;
    rcsc::VisualSensor see;
    EXPECT_FALSE(loc.localize(see, rcsc::LEFT, std::nullopt));
    rcsc::SeenMarker bad;
    bad.name = "f c";
    bad.dist = std::nan("");
    see.markers.push_back(bad);
    bad.name = "f zz";  // unknown flag
    bad.dist = 10.0;
    see.markers.push_back(bad);
    bad.name = "f r 0";
    bad.dist = -3.0;
    see.markers.push_back(bad);
    EXPECT_FALSE(loc.localize(see, rcsc::LEFT, std::nullopt));
    // One flag alone fixes nothing without a line or a prior head.
    rcsc::SeenMarker one;
    one.name = "f c";
    one.dist = 10.0;
    rcsc::VisualSensor single;
    single.markers.push_back(one);
    EXPECT_FALSE(loc.localize(single, rcsc::LEFT, std::nullopt));
}

// The world model: the player is localised and sees the ball; both are reported in the own
// frame, and the world log writes them back in absolute coordinates.
TEST(LocalizationSynthetic, WorldModelBallFromSight) {
    // Self and ball are given in absolute coordinates. Expectations convert them with own_frame,
    // except the log, which is read back as absolute.
    struct Case { Vector2D self, ball; double head; rcsc::SideID side; };
    const Case cases[] = {
        {{-10.0, -5.0}, {0.0, 0.0}, 25.0, rcsc::LEFT},
        {{30.0, 10.0}, {31.0, 10.5}, -100.0, rcsc::LEFT},
        {{-20.0, 15.0}, {-35.0, 5.0}, 170.0, rcsc::RIGHT},
        {{5.0, -25.0}, {25.0, -20.0}, 10.0, rcsc::RIGHT},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "self " << c.self << " ball " << c.ball << " side " << c.side);
        rcsc::WorldModel wm;
        wm.init("Alpha", c.side, 5, false);
        rcsc::BodySensor body;
        body.time = 1;
        body.view_width = rcsc::ViewWidthKind::Normal;
        body.stamina = 8000;
        body.effort = 1;
        body.stamina_capacity = 130600;
        // Play mode, body sense, sight and pre-decision update all carry game time (1, 0). That is
        // why the ball seen in this sight should show a position count of 0.
        wm.updatePlayMode("play_on", rcsc::GameTime(1, 0));
        wm.updateAfterSenseBody(body, rcsc::CommandRecord(), rcsc::GameTime(1, 0));
        wm.updateAfterSee(world_test::make_see(c.self, c.head, 120.0, &c.ball), rcsc::GameTime(1, 0));
        wm.updateJustBeforeDecision(rcsc::GameTime(1, 0));
        ASSERT_TRUE(wm.self().posValid());
        ASSERT_EQ(wm.ball().posCount(), 0);
        EXPECT_LT(wm.self().pos().dist(own_frame(c.self, c.side)), 0.35);
        const double d = c.self.dist(c.ball);
        // The ball's tolerance grows with its distance. In the second case, d is about 1.12 and
        // the bound is about 0.47 m. In the first, d is about 11.18 and the bound is about 1.07 m.
        EXPECT_LT(wm.ball().pos().dist(own_frame(c.ball, c.side)), 0.06 * d + 0.4);
        std::ostringstream log;
        wm.writeWorldLog(log);
        std::istringstream in(log.str());
        double cycle, sx, sy, sb, bx, by, bc;
        // Reads the log line's first seven numbers: cycle, self x and y, body direction, ball x
        // and y, and ball count.
        ASSERT_TRUE(in >> cycle >> sx >> sy >> sb >> bx >> by >> bc);
        EXPECT_EQ(cycle, 1);
        EXPECT_LT(Vector2D(sx, sy).dist(c.self), 0.35);
        // The logged body is compared with the absolute head, so the right side's 180-degree turn
        // must already be undone in the log.
        EXPECT_LT((AngleDeg(sb) - AngleDeg(c.head)).abs(), 1.0);
        EXPECT_LT(Vector2D(bx, by).dist(c.ball), 0.06 * d + 0.4);
        EXPECT_EQ(bc, 0);
    }
}
