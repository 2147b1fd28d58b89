// The ball estimate's own rules, one scene per rule: when a heard ball or a sight is blended
// with our estimate and when it replaces it, how a predicted step and our own dead-reckoned
// step widen the estimate's error, when two sights give the velocity, when a correction of
// our own position carries the ball along, free rolling and travel time, and what a
// fixture's ball says about other players.
#include <rcsc/param/server_param.h>
#include <rcsc/player/ball_object.h>
#include <rcsc/player/world_model.h>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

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

// One predicted step: the ball moves by its velocity, decays, and the estimate's error grows
// by the server's movement noise (uniform, up to ball_rand x speed per axis: one sigma 0.6 x
// ball_rand x speed); a bounce off us sends it back at a tenth of its speed and adds 0.3 m.
TEST(BallObjectRules, PredictedStepMovesDecaysAndWidensTheError) {
    rcsc::ServerParam::instance().setDefaults();
    const rcsc::ServerParam& SP = rcsc::ServerParam::i();
    struct Case {
        const char* name;
        Vector2D vel;
        bool collided;
        Vector2D moved;  // the step the ball makes
        double noise;    // one sigma of the server's noise in that step
        double bounce;   // the bounce's own allowance
    };
    const Case cases[] = {
        {"rolling", Vector2D(2.0, 0.0), false, Vector2D(2.0, 0.0), 0.6 * SP.ballRand() * 2.0, 0.0},
        {"still", Vector2D(0.0, 0.0), false, Vector2D(0.0, 0.0), 0.0, 0.0},
        {"bounce", Vector2D(0.0, 1.5), true, Vector2D(0.0, -0.15), 0.6 * SP.ballRand() * 0.15, 0.3},
    };
    const Vector2D start(5.0, -3.0);
    const double start_error = 0.1;  // a fixture's sight
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BallObject ball;
        ball.setPos(start, 0);
        ball.setVel(c.vel, 0);
        ball.predict(Vector2D(0.0, 0.0), c.collided);
        EXPECT_NEAR(ball.pos().dist(start + c.moved), 0.0, 1e-9);
        EXPECT_NEAR(ball.vel().dist(c.moved * SP.ballDecay()), 0.0, 1e-9);
        EXPECT_NEAR(ball.posError(), std::sqrt(start_error * start_error + c.noise * c.noise) + c.bounce, 1e-9);
        EXPECT_EQ(ball.posCount(), 1);
        EXPECT_EQ(ball.velCount(), 1);
    }
}

// A sight is blended with the prediction by their errors while the prediction is fresh (a
// sight and a velocity at most 3 game times old, an error under 5 m) and agrees with the
// sight within 3 sigma + 0.3 m; otherwise the sight alone is believed.
TEST(BallObjectRules, SightIsBlendedOnlyWithAFreshAgreeingPrediction) {
    rcsc::ServerParam::instance().setDefaults();
    struct Case {
        const char* name;
        int pos_count;
        int vel_count;
        double extra_error;  // widens the prediction's error (0.1 after the fixture's sight)
        double offset;       // of the sight from the prediction (m, along x)
        bool blended;
    };
    const Case cases[] = {
        {"fresh", 1, 1, 0.0, 0.2, true},
        {"3 old", 3, 3, 0.0, 0.2, true},
        {"sight 4 old", 4, 1, 0.0, 0.2, false},
        {"velocity 4 old", 1, 4, 0.0, 0.2, false},
        {"error 4.9", 1, 1, 4.9, 0.2, true},
        {"error 5.2", 1, 1, 5.2, 0.2, false},
        // 3 x (0.1 + 0.1) + 0.3 = 0.9 m.
        {"0.8 m off", 1, 1, 0.0, 0.8, true},
        {"1.0 m off: kicked", 1, 1, 0.0, 1.0, false},
    };
    const Vector2D self(-20.0, 10.0);
    const Vector2D predicted(-15.0, 10.0);
    const double seen_error = 0.1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BallObject ball;
        ball.setPos(predicted, c.pos_count);
        ball.setVel(Vector2D(0.0, 0.0), c.vel_count);
        if (c.extra_error > 0.0) ball.addRelativeError(c.extra_error);
        const double pred_error = ball.posError();
        const Vector2D seen = predicted + Vector2D(c.offset, 0.0);
        ball.updateBySee(self, seen - self, seen_error, nullptr);
        if (c.blended) {
            const double wp = 1.0 / (pred_error * pred_error);
            const double ws = 1.0 / (seen_error * seen_error);
            EXPECT_NEAR(ball.pos().dist((predicted * wp + seen * ws) / (wp + ws)), 0.0, 1e-9);
            EXPECT_NEAR(ball.posError(), std::sqrt(1.0 / (wp + ws)), 1e-9);
        } else {
            EXPECT_NEAR(ball.pos().dist(seen), 0.0, 1e-9);
            EXPECT_NEAR(ball.posError(), seen_error, 1e-12);
        }
        EXPECT_NEAR(ball.seenPos().dist(seen), 0.0, 1e-9);
        EXPECT_NEAR(ball.rpos().dist(ball.pos() - self), 0.0, 1e-9);
        EXPECT_EQ(ball.posCount(), 0);
    }
}

// Without the distance and direction changes, two sights one or two game times apart give
// the velocity (displacement x decay^k (1 - decay) / (1 - decay^k)) when both are precise
// (error under 1 m), the result is a ball's speed and no velocity was seen since.
TEST(BallObjectRules, TwoCloseSightsGiveTheVelocity) {
    rcsc::ServerParam::instance().setDefaults();
    const rcsc::ServerParam& SP = rcsc::ServerParam::i();
    const double decay = SP.ballDecay();
    struct Case {
        const char* name;
        int gap;              // game times between the sights
        Vector2D displacement;
        double second_error;  // of the second sight
        bool seen_vel_between;  // a velocity was set (count 0) just before the second sight
        bool from_pair;
    };
    const Case cases[] = {
        {"next game time", 1, Vector2D(1.5, 0.5), 0.1, false, true},
        {"two apart", 2, Vector2D(2.0, -1.0), 0.1, false, true},
        {"three apart", 3, Vector2D(2.0, -1.0), 0.1, false, false},
        {"imprecise sight", 1, Vector2D(1.5, 0.5), 1.2, false, false},
        {"faster than a ball", 1, Vector2D(4.0, 0.0), 0.1, false, false},
        {"velocity seen now", 1, Vector2D(1.5, 0.5), 0.1, true, false},
    };
    const Vector2D self(0.0, 0.0);
    const Vector2D first(10.0, 0.0);
    // The prediction's velocity stays far from the pair's, and the sights disagree with the
    // prediction (a still ball), so only the pair can bring the velocity.
    const Vector2D model_vel(0.0, 0.0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BallObject ball;
        ball.setVel(model_vel, 0);
        ball.updateBySee(self, first, 0.1, nullptr);
        for (int i = 0; i < c.gap; ++i) ball.predict(Vector2D(0.0, 0.0), false);
        if (c.seen_vel_between) ball.setVel(model_vel, 0);
        const int vel_count_before = ball.velCount();
        ball.updateBySee(self, first + c.displacement, c.second_error, nullptr);
        if (c.from_pair) {
            const double dk = std::pow(decay, c.gap);
            const Vector2D expected = c.displacement * (dk * (1.0 - decay) / (1.0 - dk));
            EXPECT_NEAR(ball.vel().dist(expected), 0.0, 1e-9);
            EXPECT_EQ(ball.velCount(), 1);
        } else {
            EXPECT_NEAR(ball.vel().dist(model_vel), 0.0, 1e-9);
            EXPECT_EQ(ball.velCount(), vel_count_before);
        }
    }
}

// Our own position corrected at a sight carries a ball of our own sights along, so that its
// place relative to us stays; a jump over 1 m (a move, a lost self) or a ball we have not
// seen ourselves within POS_VALID_COUNT game times (one only heard since) stays where it was.
TEST(BallObjectRules, SelfCorrectionCarriesOnlyOurOwnRecentBall) {
    rcsc::ServerParam::instance().setDefaults();
    struct Case {
        const char* name;
        Vector2D correction;
        int seen_count;
        bool heard_since;
        bool follows;
    };
    const Case cases[] = {
        {"small correction", Vector2D(0.3, -0.4), 0, false, true},
        {"1 m correction", Vector2D(0.0, 1.0), 3, false, true},
        {"1.1 m correction", Vector2D(1.1, 0.0), 0, false, false},
        {"heard, own sight 30 ago", Vector2D(0.3, -0.4), BallObject::POS_VALID_COUNT, true, true},
        {"heard, own sight 31 ago", Vector2D(0.3, -0.4), BallObject::POS_VALID_COUNT + 1, true, false},
    };
    const Vector2D pos(5.0, 5.0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BallObject ball;
        ball.setPos(pos, c.seen_count);
        if (c.heard_since) ball.updateByHear(pos, Vector2D(0.0, 0.0), 0.2);
        ASSERT_TRUE(ball.posValid());
        ball.moveWithSelf(c.correction);
        EXPECT_NEAR(ball.pos().dist(c.follows ? pos + c.correction : pos), 0.0, 1e-12);
    }

    // The sight before the correction moves too: the next sight, from the corrected self,
    // pairs with it to give the ball's own displacement, not ours.
    const double decay = rcsc::ServerParam::i().ballDecay();
    const Vector2D self(0.0, 0.0);
    const Vector2D correction(0.5, 0.5);
    const Vector2D rel(8.0, 2.0);
    const Vector2D step(1.0, -0.5);
    BallObject ball;
    ball.updateBySee(self, rel, 0.1, nullptr);
    ball.predict(Vector2D(0.0, 0.0), false);
    ball.moveWithSelf(correction);
    ball.updateBySee(self + correction, rel + step, 0.1, nullptr);
    EXPECT_NEAR(ball.vel().dist(step * decay), 0.0, 1e-9);
}

// Free rolling: after n cycles the ball has covered v (1 - decay^n) / (1 - decay); a huge n
// is the final point. The travel time inverts it: the smallest n that covers the distance.
TEST(BallObjectRules, InertiaPointAndTravelStepFollowTheDecay) {
    rcsc::ServerParam::instance().setDefaults();
    const double decay = rcsc::ServerParam::i().ballDecay();
    BallObject ball;
    const Vector2D pos(-3.0, 2.0);
    const Vector2D vel(2.0, -1.0);
    ball.setPos(pos, 0);
    ball.setVel(vel, 0);
    for (const int n : {1, 3, 10, 9999}) {
        SCOPED_TRACE(n);
        const Vector2D expected = pos + vel * ((1.0 - std::pow(decay, n)) / (1.0 - decay));
        EXPECT_NEAR(ball.inertiaPoint(n).dist(expected), 0.0, 1e-9);
    }
    const Vector2D final_point = pos + vel / (1.0 - decay);
    EXPECT_NEAR(ball.inertiaPoint(20000).dist(final_point), 0.0, 1e-9);
    EXPECT_NEAR(ball.inertiaFinalPoint().dist(final_point), 0.0, 1e-9);
    EXPECT_NEAR(ball.inertiaPoint(0).dist(pos), 0.0, 1e-12);
    EXPECT_NEAR(ball.inertiaPoint(-2).dist(pos), 0.0, 1e-12);

    // Speed 2.0: 2.0 after one cycle, 2.0 + 2.0 decay after two, 2 / (1 - decay) at most.
    struct Case {
        double dist;
        double speed;
        int steps;
    };
    const Case cases[] = {
        {0.0, 2.0, 0},
        {0.0, 0.0, 0},
        {-1.0, 2.0, 0},
        {2.0, 2.0, 1},
        {2.0 + 1e-6, 2.0, 2},
        {2.0 + 2.0 * decay, 2.0, 2},
        {2.0 + 2.0 * decay + 0.01, 2.0, 3},
        {2.0 / (1.0 - decay) + 0.1, 2.0, -1},
        {5.0, 0.0, -1},
        {5.0, -1.0, -1},
        // Not a number, or no end: no step count.
        {std::nan(""), 2.0, -1},
        {5.0, std::nan(""), -1},
        {std::numeric_limits<double>::infinity(), 2.0, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dist << " at " << c.speed);
        EXPECT_EQ(BallObject::calc_travel_step(c.dist, c.speed), c.steps);
    }
}

}  // namespace

// A sight's error is at least 1 cm and an error that is no number counts as a metre; the
// same holds of a heard ball's error, at least 5 cm. Ours is the first estimate, so each
// error stands as it is taken.
TEST(BallObjectRules, SightAndMessageErrorsAreFlooredAndAnUnknownOneIsAMetre) {
    rcsc::ServerParam::instance().setDefaults();
    const double nan = std::nan("");
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        double given, seen, heard;
    } cases[] = {
        {0.0, 0.01, 0.05}, {0.004, 0.01, 0.05}, {0.015, 0.015, 0.05}, {0.03, 0.03, 0.05},
        {0.3, 0.3, 0.3},   {nan, 1.0, 1.0},     {inf, 1.0, 1.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "error " << c.given);
        BallObject seen;
        seen.updateBySee(Vector2D(0.0, 0.0), Vector2D(5.0, 1.0), c.given, nullptr);
        EXPECT_NEAR(seen.posError(), c.seen, 1e-12);
        BallObject heard;
        heard.updateByHear(Vector2D(5.0, 1.0), Vector2D(0.5, 0.0), c.given);
        EXPECT_NEAR(heard.posError(), c.heard, 1e-12);
    }
}

// A heard ball agrees with a fresh estimate of ours in position while it lies within three
// times the two errors plus 0.3 m of it: then the two are blended; farther off it replaces
// ours (the ball was kicked since our sight).
TEST(BallObjectRules, HeardBallAgreesInPositionWithinThreeSigma) {
    rcsc::ServerParam::instance().setDefaults();
    // Our sight a game time old (error 0.1) and a heard error of 0.1: 3 x 0.2 + 0.3 = 0.9 m.
    const struct {
        double offset;
        bool blended;
    } cases[] = {{0.5, true}, {0.85, true}, {0.95, false}, {1.3, false}, {2.0, false}};
    const Vector2D own_pos(-8.0, 4.0);
    const Vector2D vel(0.5, 0.0);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.offset);
        BallObject ball;
        ball.setPos(own_pos, 1);
        ball.setVel(vel, 1);
        const Vector2D heard(own_pos.x, own_pos.y + c.offset);
        ball.updateByHear(heard, vel, 0.1);
        const Vector2D expected = c.blended ? (own_pos + heard) * 0.5 : heard;
        EXPECT_NEAR(ball.pos().dist(expected), 0.0, 1e-9);
        EXPECT_NEAR(ball.posError(), c.blended ? std::sqrt(0.005) : 0.1, 1e-9);
    }
}

// A predicted step adds a kick's acceleration capped at ball_accel_max and then caps the
// speed at ball_speed_max, as the server does; without a kick the velocity is taken as it
// is, however fast, and the prediction stays good enough to kick on. A kick makes it
// unreliable (its noise) until the next sight.
TEST(BallObjectRules, OnlyAKickCapsTheBallsStep) {
    rcsc::ServerParam::instance().setDefaults();
    const rcsc::ServerParam& SP = rcsc::ServerParam::i();
    ASSERT_NEAR(SP.ballAccelMax(), 2.7, 1e-9);
    ASSERT_NEAR(SP.ballSpeedMax(), 3.0, 1e-9);
    struct Case {
        const char* name;
        Vector2D vel;
        Vector2D accel;
        Vector2D step;
        bool reliable;
    };
    const Case cases[] = {
        {"rolling too fast, no kick", Vector2D(3.5, 0.0), Vector2D(0.0, 0.0), Vector2D(3.5, 0.0), true},
        {"kick within both limits", Vector2D(0.5, 0.0), Vector2D(1.0, 0.0), Vector2D(1.5, 0.0), false},
        {"kick over ball_accel_max", Vector2D(0.0, 0.0), Vector2D(0.0, 4.0), Vector2D(0.0, 2.7), false},
        {"kick over ball_speed_max", Vector2D(2.0, 0.0), Vector2D(2.0, 0.0), Vector2D(3.0, 0.0), false},
        {"garbage kick", Vector2D(1.0, 0.0), Vector2D(std::nan(""), 1.0), Vector2D(1.0, 0.0), true},
    };
    const Vector2D start(0.0, 10.0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BallObject ball;
        ball.setPos(start, 0);
        ball.setVel(c.vel, 0);
        ball.predict(c.accel, false);
        EXPECT_NEAR(ball.pos().dist(start + c.step), 0.0, 1e-9);
        EXPECT_NEAR(ball.vel().dist(c.step * SP.ballDecay()), 0.0, 1e-9);
        EXPECT_EQ(ball.posReliable(), c.reliable);
    }
}

// Position and velocity stay usable up to 30 game times after they were observed; the
// estimate is reliable for kicking only within one game time of a sight.
TEST(BallObjectRules, EstimatesExpireByTheirCounts) {
    rcsc::ServerParam::instance().setDefaults();
    const struct {
        int count;
        bool valid;
        bool reliable;
    } cases[] = {{0, true, true}, {1, true, true}, {2, true, false}, {30, true, false}, {31, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.count);
        BallObject ball;
        ball.setPos(Vector2D(1.0, 2.0), c.count);
        ball.setVel(Vector2D(0.3, 0.0), c.count);
        EXPECT_EQ(ball.posValid(), c.valid);
        EXPECT_EQ(ball.velValid(), c.valid);
        EXPECT_EQ(ball.posReliable(), c.reliable);
    }
}
