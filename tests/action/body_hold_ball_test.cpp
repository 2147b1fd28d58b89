// The hold refuses a ball out of reach, even one about to drift into a comfortable spot.
#include "kick_physics.h"

#include <rcsc/action/body_hold_ball.h>

#include <gtest/gtest.h>

using rcsc::Body_HoldBall2008;
using rcsc::HoldPlan;
using rcsc::PlayerType;
using rcsc::Vector2D;

namespace {

// Only a kickable ball is held: a ball rolling in from beyond the kickable area that would
// stop comfortably in reach next cycle is not turned for yet. Once kickable, the same drift
// lets the player turn.
TEST(HoldBallPlan, NothingBeforeTheBallIsKickable) {
    const PlayerType type;
    struct Case {
        Vector2D ball, vel;
        bool planned;
    };
    const Case cases[] = {
        {Vector2D(1.3, 0.0), Vector2D(-0.65, 0.0), false},
        {Vector2D(0.0, -1.25), Vector2D(0.0, 0.6), false},
        {Vector2D(0.9, 0.0), Vector2D(-0.25, 0.0), true},
    };
    for (const Case& c : cases) {
        rcsc_test::KickPhysics phys(type);
        phys.ball_pos = c.ball;
        phys.ball_vel = c.vel;
        ASSERT_EQ(phys.kickable(), c.planned) << c.ball;
        HoldPlan plan;
        EXPECT_EQ(Body_HoldBall2008::plan(rcsc_test::situationOf(phys, type), true, Vector2D(0.0, 20.0),
                                          Vector2D::INVALIDATED, &plan),
                  c.planned)
            << c.ball;
        EXPECT_EQ(plan.kind, c.planned ? HoldPlan::TURN : HoldPlan::NONE) << c.ball;
    }
}

}  // namespace
