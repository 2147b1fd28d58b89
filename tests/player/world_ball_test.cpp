// The ball estimate across the player's own kick.
#include <rcsc/param/server_param.h>
#include <rcsc/player/ball_object.h>

#include <gtest/gtest.h>

using rcsc::BallObject;
using rcsc::Vector2D;

namespace {

// Sights without distance or direction changes: the velocity can only come from the kick
// model or from two sights. A kick between two sights must not let the pair overwrite the
// velocity the kick model gave, nor may a bounce.
TEST(WorldBall, KickBetweenTwoSightsKeepsTheKickVelocity) {
    rcsc::ServerParam::instance().setDefaults();
    const double decay = rcsc::ServerParam::i().ballDecay();
    struct Case {
        const char* what;
        Vector2D accel;
        bool collided;
    };
    const Case cases[] = {
        {"kick", Vector2D(1.5, 0.5), false},
        {"bounce", Vector2D(0.0, 0.0), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BallObject ball;
        const Vector2D self(0.0, 0.0);
        const Vector2D rolling(0.0, -0.5);
        ball.setVel(rolling, 0);
        ball.updateBySee(self, Vector2D(0.5, 0.2), 0.02, nullptr);   // two cycles before
        ball.predict(Vector2D(0.0, 0.0), false);                    // a cycle without sight
        ball.predict(c.accel, c.collided);                          // the cycle of the kick
        const Vector2D predicted_vel = ball.vel();
        // The next sight is exactly where the model put the ball.
        ball.updateBySee(self, ball.pos(), 0.02, nullptr);
        EXPECT_NEAR(ball.vel().x, predicted_vel.x, 1e-9);
        EXPECT_NEAR(ball.vel().y, predicted_vel.y, 1e-9);
        // Without the kick, the velocity of the two sights would have been the rolling one.
        EXPECT_GT(ball.vel().dist(rolling * decay), 0.05);
    }
}

}  // namespace
