// Another player as remembered: the step predicted without a sight, what a sight and a heard
// position change, when a player is forgotten, how far a sight may lie from it and still be
// the same player, where it drifts to, and which type it is taken to be.
#include <rcsc/param/player_type_set.h>
#include <rcsc/param/server_param.h>
#include <rcsc/player/player_object.h>

#include <gtest/gtest.h>

#include <cmath>

using rcsc::AbstractPlayerObject;
using rcsc::AngleDeg;
using rcsc::PlayerObject;
using rcsc::PlayerSighting;
using rcsc::Vector2D;

namespace {

constexpr int NEVER = AbstractPlayerObject::COUNT_NEVER;

// Server defaults and no announced type: every player is of the default type (decay 0.4,
// top speed 1.05).
void default_types() {
    rcsc::ServerParam::instance().setDefaults();
    rcsc::PlayerTypeSet::instance().clear();
}

// Player 4 of the opponents, seen this game time at (10, 5) running at (0.5, 0).
PlayerObject seen_opponent() {
    PlayerObject p(rcsc::RIGHT, 4);
    p.setPos(Vector2D(10.0, 5.0), 0);
    p.setVel(Vector2D(0.5, 0.0), 0);
    p.setBody(AngleDeg(0.0), 0);
    p.setFace(AngleDeg(20.0), 0);
    return p;
}

TEST(PlayerObjectRules, PredictedStepMovesDecaysAndAgesEverything) {
    default_types();
    PlayerObject p = seen_opponent();
    PlayerSighting s;
    s.pos = Vector2D(10.0, 5.0);
    s.vel = Vector2D(0.5, 0.0);
    s.pointto = AngleDeg(45.0);
    s.tackling = true;
    s.kicking = true;
    p.updateBySee(s);
    ASSERT_TRUE(p.isTackling() && p.isKicking());
    p.predict();
    EXPECT_NEAR(p.pos().dist(Vector2D(10.5, 5.0)), 0.0, 1e-12);
    EXPECT_NEAR(p.vel().dist(Vector2D(0.2, 0.0)), 0.0, 1e-12);
    EXPECT_EQ(p.posCount(), 1);
    EXPECT_EQ(p.velCount(), 1);
    EXPECT_EQ(p.bodyCount(), 1);
    EXPECT_EQ(p.faceCount(), 1);
    EXPECT_EQ(p.seenPosCount(), 1);
    EXPECT_EQ(p.seenVelCount(), 1);
    EXPECT_EQ(p.heardPosCount(), NEVER);
    EXPECT_EQ(p.pointtoCount(), 1);
    // The tackle and kick flags belong to the sight's own game time.
    EXPECT_FALSE(p.isTackling());
    EXPECT_FALSE(p.isKicking());
}

TEST(PlayerObjectRules, SightReplacesTheEstimate) {
    default_types();
    PlayerObject p(rcsc::NEUTRAL, rcsc::UNUM_UNKNOWN);
    p.setPos(Vector2D(0.0, 0.0), 3);
    p.setGhostCount(2);
    PlayerSighting s;
    s.side = rcsc::LEFT;
    s.unum = 9;
    s.goalie = true;
    s.pos = Vector2D(1.0, 2.0);
    s.body = AngleDeg(30.0);
    s.face = AngleDeg(60.0);
    s.pointto = AngleDeg(-45.0);
    s.tackling = true;
    p.updateBySee(s);
    EXPECT_EQ(p.side(), rcsc::LEFT);
    EXPECT_EQ(p.unum(), 9);
    EXPECT_TRUE(p.goalie());
    EXPECT_NEAR(p.pos().dist(Vector2D(1.0, 2.0)), 0.0, 1e-12);
    EXPECT_EQ(p.posCount(), 0);
    EXPECT_EQ(p.seenPosCount(), 0);
    EXPECT_NEAR(p.body().degree(), 30.0, 1e-12);
    EXPECT_EQ(p.bodyCount(), 0);
    EXPECT_NEAR(p.face().degree(), 60.0, 1e-12);
    EXPECT_EQ(p.faceCount(), 0);
    EXPECT_NEAR(p.pointtoAngle().degree(), -45.0, 1e-12);
    EXPECT_EQ(p.pointtoCount(), 0);
    EXPECT_TRUE(p.isTackling());
    EXPECT_FALSE(p.isKicking());
    EXPECT_FALSE(p.isGhost());

    // A later sight without team, number, goalie mark or directions keeps what was known.
    PlayerSighting far;
    far.pos = Vector2D(1.5, 2.0);
    p.updateBySee(far);
    EXPECT_EQ(p.side(), rcsc::LEFT);
    EXPECT_EQ(p.unum(), 9);
    EXPECT_TRUE(p.goalie());
    EXPECT_NEAR(p.body().degree(), 30.0, 1e-12);
    EXPECT_NEAR(p.pointtoAngle().degree(), -45.0, 1e-12);
    EXPECT_FALSE(p.isTackling());

    // A non-finite place is no sight.
    PlayerSighting bad;
    bad.pos = Vector2D(std::nan(""), 0.0);
    p.predict();
    p.updateBySee(bad);
    EXPECT_EQ(p.posCount(), 1);
}

// Without a seen velocity, two sights one game time apart give it from the displacement
// (the second position already moved by the velocity the decay then shrank).
TEST(PlayerObjectRules, VelocityFromTwoConsecutiveSights) {
    struct Case {
        const char* name;
        int predicted;          // game times since the first sight
        bool seen_vel;          // the second sight carries a velocity
        Vector2D moved;         // displacement between the sights
        bool from_displacement; // expected
    };
    const Case cases[] = {
        {"one game time apart", 1, false, Vector2D(1.0, 0.5), true},
        {"two game times apart", 2, false, Vector2D(1.0, 0.5), false},
        {"velocity seen", 1, true, Vector2D(1.0, 0.5), false},
        // 1.2 x 1.05 / 0.4 = 3.15 m: faster than any player runs.
        {"just under the limit", 1, false, Vector2D(3.1, 0.0), true},
        {"too far to be running", 1, false, Vector2D(3.2, 0.0), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        default_types();
        PlayerObject p(rcsc::RIGHT, 4);
        PlayerSighting first;
        first.pos = Vector2D(10.0, 5.0);
        p.updateBySee(first);
        for (int i = 0; i < c.predicted; ++i) p.predict();
        PlayerSighting second;
        second.pos = first.pos + c.moved;
        if (c.seen_vel) second.vel = Vector2D(0.0, -0.3);
        p.updateBySee(second);
        if (c.seen_vel) {
            EXPECT_NEAR(p.vel().dist(Vector2D(0.0, -0.3)), 0.0, 1e-12);
            EXPECT_EQ(p.velCount(), 0);
        } else if (c.from_displacement) {
            EXPECT_NEAR(p.vel().dist(c.moved * 0.4), 0.0, 1e-12);
            EXPECT_EQ(p.velCount(), 1);
        } else {
            EXPECT_NEAR(p.vel().r(), 0.0, 1e-12);
            EXPECT_EQ(p.velCount(), NEVER);
        }
    }
    // A velocity seen a game time ago and predicted gives way to the displacement; one set
    // for this game time does not.
    for (const bool set_now : {false, true}) {
        SCOPED_TRACE(set_now ? "velocity set now" : "velocity seen a game time ago");
        default_types();
        PlayerObject p(rcsc::RIGHT, 4);
        PlayerSighting first;
        first.pos = Vector2D(10.0, 5.0);
        first.vel = Vector2D(0.3, 0.0);
        p.updateBySee(first);
        p.predict();
        if (set_now) p.setVel(Vector2D(0.0, 0.2), 0);
        PlayerSighting second;
        second.pos = Vector2D(11.0, 5.0);
        p.updateBySee(second);
        EXPECT_NEAR(p.vel().dist(set_now ? Vector2D(0.0, 0.2) : Vector2D(0.4, 0.0)), 0.0, 1e-12);
        EXPECT_EQ(p.velCount(), set_now ? 0 : 1);
    }
}

TEST(PlayerObjectRules, HeardPositionReplacesOnlyAnOldEstimate) {
    struct Case {
        const char* name;
        int age;        // game times since the sight
        bool body;      // the message carries the body direction
        bool replaced;  // expected
    };
    const Case cases[] = {
        {"seen last game time", 1, true, false},
        {"seen two game times ago", 2, true, true},
        {"seen long ago, no body", 8, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        default_types();
        PlayerObject p = seen_opponent();
        for (int i = 0; i < c.age; ++i) p.predict();
        p.setGhostCount(1);
        const Vector2D before = p.pos();
        const Vector2D vel_before = p.vel();
        const Vector2D heard(20.0, -3.0);
        p.updateByHear(heard, c.body ? std::optional<AngleDeg>(AngleDeg(90.0)) : std::nullopt);
        EXPECT_EQ(p.heardPosCount(), 0);
        EXPECT_NEAR(p.heardPos().dist(heard), 0.0, 1e-12);
        if (!c.replaced) {
            EXPECT_NEAR(p.pos().dist(before), 0.0, 1e-12);
            EXPECT_NEAR(p.vel().dist(vel_before), 0.0, 1e-12);
            EXPECT_EQ(p.posCount(), c.age);
            EXPECT_TRUE(p.isGhost());
            continue;
        }
        EXPECT_NEAR(p.pos().dist(heard), 0.0, 1e-12);
        EXPECT_EQ(p.posCount(), 1);
        // The message has no velocity: the player is taken to stand.
        EXPECT_NEAR(p.vel().r(), 0.0, 1e-12);
        EXPECT_NEAR(p.body().degree(), c.body ? 90.0 : 0.0, 1e-12);
        EXPECT_EQ(p.bodyCount(), c.body ? 1 : c.age);
        EXPECT_FALSE(p.isGhost());
    }
    default_types();
    PlayerObject p = seen_opponent();
    p.predict();
    p.predict();
    p.updateByHear(Vector2D(std::nan(""), 0.0), std::nullopt);
    EXPECT_EQ(p.heardPosCount(), NEVER);
    EXPECT_EQ(p.posCount(), 2);
}

TEST(PlayerObjectRules, ForgottenAfterItsCountOrFiveMissedSights) {
    struct Case {
        int unum;
        int pos_count;
        int ghost_count;
        bool forgotten;
    };
    const Case cases[] = {
        {4, 30, 0, false}, {4, 31, 0, true},  {rcsc::UNUM_UNKNOWN, 10, 0, false},
        {rcsc::UNUM_UNKNOWN, 11, 0, true},    {4, 0, 4, false}, {4, 0, 5, true},
    };
    for (const Case& c : cases) {
        PlayerObject p(rcsc::RIGHT, c.unum);
        p.setPos(Vector2D(0.0, 0.0), c.pos_count);
        p.setGhostCount(c.ghost_count);
        EXPECT_EQ(p.isForgotten(), c.forgotten) << c.unum << " " << c.pos_count << " " << c.ghost_count;
    }
}

TEST(PlayerObjectRules, MatchRadiusGrowsWithTheTopSpeedPerUnseenGameTime) {
    default_types();
    const std::pair<int, double> cases[] = {{0, 2.0}, {1, 3.05}, {4, 6.2}, {30, 33.5}, {200, 33.5}};
    for (const auto& [count, radius] : cases) {
        PlayerObject p(rcsc::RIGHT, 4);
        p.setPos(Vector2D(0.0, 0.0), count);
        EXPECT_NEAR(p.matchRadius(), radius, 1e-9) << count;
    }
}

TEST(PlayerObjectRules, InertiaAndDistances) {
    default_types();
    PlayerObject p = seen_opponent();
    EXPECT_NEAR(p.inertiaPoint(0).dist(Vector2D(10.0, 5.0)), 0.0, 1e-12);
    EXPECT_NEAR(p.inertiaPoint(-3).dist(Vector2D(10.0, 5.0)), 0.0, 1e-12);
    EXPECT_NEAR(p.inertiaPoint(1).dist(Vector2D(10.5, 5.0)), 0.0, 1e-12);
    EXPECT_NEAR(p.inertiaPoint(2).dist(Vector2D(10.7, 5.0)), 0.0, 1e-12);
    EXPECT_NEAR(p.inertiaFinalPoint().dist(Vector2D(10.0 + 0.5 / 0.6, 5.0)), 0.0, 1e-12);
    EXPECT_NEAR(p.kickableArea(), 1.085, 1e-12);

    p.updateDistances(Vector2D(7.0, 1.0), Vector2D(10.0, 8.0));
    EXPECT_NEAR(p.distFromSelf(), 5.0, 1e-12);
    EXPECT_NEAR(p.angleFromSelf().degree(), std::atan2(4.0, 3.0) * 180.0 / M_PI, 1e-9);
    EXPECT_NEAR(p.distFromBall(), 3.0, 1e-12);
}

TEST(PlayerObjectRules, SettersClampCountsAndKeepTheSeenValues) {
    PlayerObject p(rcsc::LEFT, 2);
    p.setPos(Vector2D(1.0, 1.0), 0);
    p.setPos(Vector2D(2.0, 2.0), 3);
    EXPECT_NEAR(p.pos().dist(Vector2D(2.0, 2.0)), 0.0, 1e-12);
    EXPECT_EQ(p.posCount(), 3);
    // Only a count of 0 is a sight.
    EXPECT_NEAR(p.seenPos().dist(Vector2D(1.0, 1.0)), 0.0, 1e-12);
    EXPECT_EQ(p.seenPosCount(), 0);
    p.setPos(Vector2D(3.0, 3.0), -4);
    EXPECT_EQ(p.posCount(), 0);
    EXPECT_NEAR(p.seenPos().dist(Vector2D(3.0, 3.0)), 0.0, 1e-12);
    p.setPos(Vector2D(std::nan(""), 3.0), 0);
    EXPECT_NEAR(p.pos().dist(Vector2D(3.0, 3.0)), 0.0, 1e-12);
    p.setPos(Vector2D(3.0, 3.0), 5000);
    EXPECT_EQ(p.posCount(), NEVER);

    p.setVel(Vector2D(0.1, 0.0), 0);
    p.setVel(Vector2D(0.2, 0.0), 2);
    EXPECT_NEAR(p.vel().x, 0.2, 1e-12);
    EXPECT_EQ(p.velCount(), 2);
    EXPECT_NEAR(p.seenVel().x, 0.1, 1e-12);
    EXPECT_EQ(p.seenVelCount(), 0);
    p.setVel(Vector2D(0.3, 0.0), -1);
    EXPECT_EQ(p.velCount(), 0);
    EXPECT_NEAR(p.seenVel().x, 0.3, 1e-12);
    p.setVel(Vector2D(0.4, std::nan("")), 0);
    EXPECT_NEAR(p.vel().x, 0.3, 1e-12);
    p.setVel(Vector2D(0.3, 0.0), 5000);
    EXPECT_EQ(p.velCount(), NEVER);

    p.setBody(AngleDeg(10.0), -2);
    p.setFace(AngleDeg(20.0), 5000);
    EXPECT_EQ(p.bodyCount(), 0);
    EXPECT_EQ(p.faceCount(), NEVER);
    p.setBody(AngleDeg(10.0), 7);
    p.setFace(AngleDeg(20.0), 8);
    EXPECT_EQ(p.bodyCount(), 7);
    EXPECT_EQ(p.faceCount(), 8);
}

// A type the server announced is used; an unknown id or -1 is the default type.
TEST(PlayerObjectRules, PlayerTypeOfAnId) {
    default_types();
    ASSERT_TRUE(rcsc::PlayerTypeSet::instance().parse(std::string_view("(player_type (id 3)(kickable_margin 0.9))")));
    EXPECT_NEAR(rcsc::player_type_of(3)->kickableArea(), 1.285, 1e-9);
    EXPECT_NEAR(rcsc::player_type_of(-1)->kickableArea(), 1.085, 1e-9);
    EXPECT_NEAR(rcsc::player_type_of(7)->kickableArea(), 1.085, 1e-9);
    PlayerObject p(rcsc::LEFT, 2);
    p.setPlayerType(3);
    EXPECT_NEAR(p.kickableArea(), 1.285, 1e-9);
    rcsc::PlayerTypeSet::instance().clear();
}

}  // namespace
