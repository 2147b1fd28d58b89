// The ball estimate's own rules, one scene per rule: when a heard ball is blended with ours
// and when it replaces it, how our dead-reckoned step widens the estimate's error, and what
// a fixture's ball says about other players.
#include <rcsc/param/server_param.h>
#include <rcsc/player/ball_object.h>
#include <rcsc/player/world_model.h>

#include <gtest/gtest.h>

#include <cmath>

using rcsc::BallObject;
using rcsc::GameTime;
using rcsc::Vector2D;

namespace {

enum class Heard { Blended, Replaced, Ignored };

struct HearCase {
    const char* name;
    int seen_count;     // age of our own sight (position count)
    int vel_count;      // age of our velocity
    double extra_error; // widens our position error (0.1 after the sight) by this step
    double vel_diff;    // the heard velocity differs from ours by this much (m/cycle, along y)
    Heard expected;
};

// Our estimate is fresh and agrees in position with the message; what decides between
// blending and replacing is the age of our sight and velocity, our own error and whether
// the heard velocity agrees with ours (a kick we did not see).
TEST(BallObjectRules, HeardBallIsBlendedOnlyWithAFreshAgreeingEstimate) {
    rcsc::ServerParam::instance().setDefaults();
    const HearCase cases[] = {
        {"fresh, same velocity", 1, 1, 0.0, 0.0, Heard::Blended},
        {"velocity 0.25 off", 1, 1, 0.0, 0.25, Heard::Blended},
        {"velocity 0.45 off: kicked", 1, 1, 0.0, 0.45, Heard::Replaced},
        {"velocity 1.0 off: kicked", 1, 1, 0.0, 1.0, Heard::Replaced},
        {"sight 3 old", 3, 3, 0.0, 0.0, Heard::Blended},
        {"sight 4 old", 4, 1, 0.0, 0.0, Heard::Replaced},
        {"velocity 4 old", 1, 4, 0.0, 0.0, Heard::Replaced},
        {"error 4.9", 1, 1, 4.9, 0.0, Heard::Blended},
        {"error 5.2", 1, 1, 5.2, 0.0, Heard::Replaced},
        {"seen this game time", 0, 0, 0.0, 0.45, Heard::Ignored},
    };
    const Vector2D own_pos(10.0, 0.0);
    const Vector2D own_vel(0.8, 0.0);
    const Vector2D heard_pos(10.1, 0.0);
    const double heard_error = 0.2;
    for (const HearCase& c : cases) {
        SCOPED_TRACE(c.name);
        BallObject ball;
        ball.setPos(own_pos, c.seen_count);
        ball.setVel(own_vel, c.vel_count);
        if (c.extra_error > 0.0) ball.addRelativeError(c.extra_error);
        ball.markKickableByOther();
        const double own_error = ball.posError();
        const Vector2D heard_vel = own_vel + Vector2D(0.0, c.vel_diff);

        ball.updateByHear(heard_pos, heard_vel, heard_error);

        EXPECT_EQ(ball.heardPosCount(), 0);
        switch (c.expected) {
        case Heard::Ignored:
            EXPECT_EQ(ball.posCount(), 0);
            EXPECT_NEAR(ball.pos().dist(own_pos), 0.0, 1e-12);
            EXPECT_NEAR(ball.vel().dist(own_vel), 0.0, 1e-12);
            EXPECT_TRUE(ball.kickableByOther());
            continue;
        case Heard::Blended: {
            const double wo = 1.0 / (own_error * own_error);
            const double wh = 1.0 / (heard_error * heard_error);
            const Vector2D pos = (own_pos * wo + heard_pos * wh) / (wo + wh);
            const Vector2D vel = (own_vel * wo + heard_vel * wh) / (wo + wh);
            EXPECT_NEAR(ball.pos().dist(pos), 0.0, 1e-9);
            EXPECT_NEAR(ball.vel().dist(vel), 0.0, 1e-9);
            EXPECT_NEAR(ball.posError(), std::sqrt(1.0 / (wo + wh)), 1e-9);
            // Blending with a fresh sight keeps the estimate good enough to kick on.
            EXPECT_TRUE(ball.posReliable());
            break;
        }
        case Heard::Replaced:
            EXPECT_NEAR(ball.pos().dist(heard_pos), 0.0, 1e-12);
            EXPECT_NEAR(ball.vel().dist(heard_vel), 0.0, 1e-12);
            EXPECT_NEAR(ball.posError(), heard_error, 1e-12);
            EXPECT_FALSE(ball.posReliable());
            break;
        }
        EXPECT_EQ(ball.posCount(), 1);
        EXPECT_EQ(ball.velCount(), 1);
        EXPECT_FALSE(ball.kickableByOther());
    }
}

// Our own dead-reckoned step adds its error in quadrature, up to the 100 m of a lost ball;
// a step without error (or garbage) changes nothing.
TEST(BallObjectRules, OwnStepErrorWidensTheBallError) {
    rcsc::ServerParam::instance().setDefaults();
    struct Case {
        double step;
        double expected;
    };
    const double start = 0.1;  // the error of a fixture's sight
    const Case cases[] = {
        {0.3, std::sqrt(start * start + 0.09)},
        {0.05, std::sqrt(start * start + 0.0025)},
        {0.0, start},
        {-0.3, start},
        {std::nan(""), start},
        {500.0, 100.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        BallObject ball;
        ball.setPos(Vector2D(3.0, 4.0), 0);
        ASSERT_NEAR(ball.posError(), start, 1e-12);
        ball.addRelativeError(c.step);
        EXPECT_NEAR(ball.posError(), c.expected, 1e-12);
    }
}

// A ball placed by setPos is a sight: nobody else could have kicked it since, whatever was
// marked before. In a world, a sense_body with no other player near therefore keeps a ball
// at our feet that was seen a game time ago, instead of dropping it as kicked away.
TEST(BallObjectRules, PlacedBallIsNobodyElsesKickableBall) {
    rcsc::ServerParam::instance().setDefaults();
    BallObject ball;
    ball.markKickableByOther();
    ASSERT_TRUE(ball.kickableByOther());
    ball.setPos(Vector2D(1.0, 1.0), 1);
    EXPECT_FALSE(ball.kickableByOther());
    BallObject fresh;
    fresh.setPos(Vector2D(1.0, 1.0), 0);
    EXPECT_FALSE(fresh.kickableByOther());

    rcsc::WorldModel wm;
    wm.init("Alpha", rcsc::LEFT, 5, false);
    wm.updatePlayMode("play_on", GameTime(0, 0));
    wm.setTime(GameTime(10, 0));
    wm.selfRef().setPos(Vector2D(0.0, 0.0), 0);
    wm.ballRef().setPos(Vector2D(0.6, 0.0), 1);
    wm.ballRef().setVel(Vector2D(0.0, 0.0), 1);
    rcsc::BodySensor body;
    body.time = 11;
    body.stamina = 8000.0;
    body.effort = 1.0;
    wm.updateAfterSenseBody(body, rcsc::CommandRecord(), GameTime(11, 0));
    EXPECT_EQ(wm.ball().posCount(), 2);
    EXPECT_TRUE(wm.ball().posValid());
    EXPECT_NEAR(wm.ball().pos().dist(Vector2D(0.6, 0.0)), 0.0, 1e-9);
}

}  // namespace
