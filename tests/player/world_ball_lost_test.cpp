// A ball estimate that the player's own senses contradict is dropped: not seen although it
// lies in view, or a kick of ours the server did not carry out. Constructed sights of a
// left-side player standing at the centre, facing +x (normal view, 120 degrees).
#include "world_see_builder.h"

#include <rcsc/message/audio_memory.h>
#include <rcsc/param/player_type.h>
#include <rcsc/param/server_param.h>
#include <rcsc/player/world_model.h>

#include <gtest/gtest.h>

#include <optional>

using rcsc::BodySensor;
using rcsc::CommandRecord;
using rcsc::GameTime;
using rcsc::Vector2D;

namespace {

const Vector2D SELF(0.0, 0.0);

/// A still player's world fed cycle by cycle with sense_body and constructed sights.
class BallWorld {
public:
    BallWorld() : audio_(new rcsc::AudioMemory) {
        rcsc::ServerParam::instance().setDefaults();
        world_.init("Alpha", rcsc::LEFT, 5, false);
        world_.setAudioMemory(audio_);
        world_.updatePlayMode("play_on", GameTime(0, 0));
    }

    /// Game time `t`: sense_body (with the kick counter at `kick_count`), then a see of
    /// the head direction `head` showing the ball when `ball` is given, then the decision's
    /// update. `sent` is what we sent in the previous game time.
    void step(long t, double head, const std::optional<Vector2D>& ball, bool see = true,
              const CommandRecord& sent = CommandRecord(), int kick_count = 0) {
        BodySensor body;
        body.time = t;
        body.stamina = 8000.0;
        body.effort = 1.0;
        body.neck = head;  // the body stays at 0 degrees, the head turns
        body.kick_count = kick_count;
        world_.updateAfterSenseBody(body, sent, GameTime(t, 0));
        if (see) {
            rcsc::VisualSensor s = world_test::make_see(SELF, head, 120.0, ball ? &*ball : nullptr);
            s.time = t;
            world_.updateAfterSee(s, GameTime(t, 0));
        }
        world_.updateJustBeforeDecision(GameTime(t, 0));
    }

    /// A teammate's ball message heard in game time `t` (before that time's step).
    void hear(long t, const Vector2D& pos) { audio_->setBall(7, pos, Vector2D(0.0, 0.0), GameTime(t, 0)); }

    /// A referee message heard in game time `t` (before that time's step).
    void setPlayMode(const char* referee, long t) { world_.updatePlayMode(referee, GameTime(t, 0)); }

    /// A player of `side` seen `pos` this game time.
    void addPlayer(rcsc::SideID side, const Vector2D& pos) { world_.addPlayer(side, 3, pos, 0); }

    const rcsc::WorldModel& world() const { return world_; }

private:
    rcsc::WorldModel world_;
    boost::shared_ptr<rcsc::AudioMemory> audio_;
};

struct LostCase {
    const char* name;
    Vector2D ball;                  // where the ball was seen at time 1 (still)
    double head_first;              // head direction of that sight
    double head_later;              // head direction of the later sights
    std::optional<Vector2D> heard;  // a teammate's ball heard at time 3
    bool valid;                     // the estimate after time 3
    int count;                      // its position count when valid
    Vector2D pos;                   // and where it is then
};

// The ball is seen at time 1; at time 2 no see comes; at time 3 a see without the ball.
TEST(WorldBallLost, ABallMissingFromTheSightIsLostOnlyWhereItWouldHaveBeenSeen) {
    const LostCase cases[] = {
        // At our feet, then kicked away behind us by someone else: the next sight shows
        // nothing where we believed it.
        {"kickable ahead, gone", Vector2D(0.7, 0.2), 0.0, 0.0, std::nullopt, false, 0, Vector2D()},
        // Far ahead but in the cone.
        {"in the cone, gone", Vector2D(25.0, 5.0), 0.0, 0.0, std::nullopt, false, 0, Vector2D()},
        // Behind, 2 m away, inside the visible distance: reported in any direction.
        {"behind within 3 m, gone", Vector2D(-2.0, 0.0), 0.0, 0.0, std::nullopt, false, 0, Vector2D()},
        // We look the other way: nothing contradicts the estimate.
        {"outside the cone, kept", Vector2D(10.0, 0.0), 0.0, 180.0, std::nullopt, true, 2, Vector2D(10.0, 0.0)},
        {"behind beyond 3 m, kept", Vector2D(-6.0, 0.0), 180.0, 0.0, std::nullopt, true, 2, Vector2D(-6.0, 0.0)},
        // Near the edge of the cone (59.5 degrees of 60): the margin keeps it.
        {"at the cone edge, kept", Vector2D(10.0, 17.0), 0.0, 0.0, std::nullopt, true, 2, Vector2D(10.0, 17.0)},
        // Lost from our sight, but a teammate places it where we do not look: taken.
        {"heard elsewhere, taken", Vector2D(0.7, 0.2), 0.0, 0.0, Vector2D(-20.0, 10.0), true, 1, Vector2D(-20.0, 10.0)},
        // A message placing it where we see it not is stale: ignored.
        {"heard in our sight, ignored", Vector2D(0.7, 0.2), 0.0, 0.0, Vector2D(15.0, 0.0), false, 0, Vector2D()},
    };
    for (const LostCase& c : cases) {
        SCOPED_TRACE(c.name);
        BallWorld w;
        w.step(1, c.head_first, c.ball);
        ASSERT_EQ(w.world().ball().posCount(), 0);
        const bool kickable_at_1 = w.world().self().isKickable();
        EXPECT_EQ(kickable_at_1, SELF.dist(c.ball) < 1.0);
        w.step(2, c.head_later, std::nullopt, false);
        // No sight yet: the prediction of the last sight is still believed.
        EXPECT_EQ(w.world().ball().posCount(), 1);
        EXPECT_EQ(w.world().self().isKickable(), kickable_at_1);
        if (c.heard) w.hear(3, *c.heard);
        w.step(3, c.head_later, std::nullopt);
        const rcsc::BallObject& ball = w.world().ball();
        EXPECT_EQ(ball.posValid(), c.valid);
        EXPECT_FALSE(w.world().self().isKickable());
        if (c.valid) {
            EXPECT_EQ(ball.posCount(), c.count);
            // Distances are quantised to about 5 %.
            EXPECT_LT(ball.pos().dist(c.pos), 0.05 * SELF.dist(c.pos) + 0.1);
        } else {
            EXPECT_EQ(ball.posCount(), rcsc::BallObject::COUNT_NEVER);
            EXPECT_EQ(ball.velCount(), rcsc::BallObject::COUNT_NEVER);
        }
    }
}

// A kick of ours that the server's counter does not show was ignored: the ball was not
// where we believed it. The estimate is dropped until the next sight; a counted kick moves it.
TEST(WorldBallLost, AKickTheServerDidNotCarryOutDropsTheEstimate) {
    for (const bool counted : {false, true}) {
        SCOPED_TRACE(counted ? "counted" : "not counted");
        BallWorld w;
        w.step(1, 0.0, Vector2D(0.6, 0.0));
        ASSERT_TRUE(w.world().self().isKickable());
        CommandRecord kick;
        kick.time = 1;
        kick.body = CommandRecord::Body::Kick;
        kick.kick_power = 100.0;
        kick.kick_dir = 0.0;
        w.step(2, 0.0, std::nullopt, false, kick, counted ? 1 : 0);
        EXPECT_EQ(w.world().ball().posValid(), counted);
        EXPECT_FALSE(w.world().self().isKickable());
        if (counted) {
            EXPECT_GT(w.world().ball().pos().x, 1.5);
        }
        // The next sight finds the ball again.
        w.step(3, 0.0, Vector2D(0.6, 0.0));
        EXPECT_EQ(w.world().ball().posCount(), 0);
    }
}

// A ball at our feet predicted one step without a sight stays kickable only when nobody
// else was near enough to touch it in that step.
TEST(WorldBallLost, APredictionNobodyCouldHaveDisturbedStaysKickable) {
    struct Case {
        const char* name;
        std::optional<Vector2D> other;
        rcsc::SideID side;
        bool kickable;
    };
    const Case cases[] = {
        {"alone", std::nullopt, rcsc::LEFT, true},
        {"opponent beside the ball", Vector2D(0.6, 1.2), rcsc::RIGHT, false},
        {"teammate beside the ball", Vector2D(0.6, -1.2), rcsc::LEFT, false},
        {"opponent 5 m away", Vector2D(5.6, 0.0), rcsc::RIGHT, true},
        // Beyond its kickable area but within the tackle's 2 m: it may have touched the ball.
        {"opponent 1.6 m from the ball", Vector2D(0.6, 1.6), rcsc::RIGHT, false},
        {"opponent 2.1 m from the ball", Vector2D(0.6, 2.1), rcsc::RIGHT, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BallWorld w;
        w.step(1, 0.0, Vector2D(0.6, 0.0));
        if (c.other) w.addPlayer(c.side, *c.other);
        ASSERT_TRUE(w.world().self().isKickable());
        w.step(2, 0.0, std::nullopt, false);
        EXPECT_EQ(w.world().ball().posCount(), 1);
        EXPECT_EQ(w.world().self().isKickable(), c.kickable);
    }
}

namespace {

// Default parameters; left 5 at SELF facing +x in play_on, its place and body just seen.
void stand_at_self(rcsc::WorldModel& world) {
    rcsc::ServerParam::instance().setDefaults();
    world.init("Alpha", rcsc::LEFT, 5, false);
    world.setGameMode(rcsc::GameMode(rcsc::GameMode::PlayOn, rcsc::NEUTRAL, GameTime(1, 0)));
    world.selfRef().setPos(SELF, 0);
    world.selfRef().setBody(rcsc::AngleDeg(0.0), 0);
}

}  // namespace

// Kickable players are decided only on a ball seen or predicted from the last game time.
TEST(WorldBallLost, KickableOnlyOnARecentBall) {
    for (const int count : {0, 1, 2, 5}) {
        SCOPED_TRACE(count);
        rcsc::WorldModel world;
        stand_at_self(world);
        world.ballRef().setPos(Vector2D(0.5, 0.0), count);
        world.addPlayer(rcsc::LEFT, 7, Vector2D(0.5, 0.8), 0);
        world.addPlayer(rcsc::RIGHT, 3, Vector2D(0.5, -0.8), 0);
        world.selfRef().updateBallInfo(world.ball());
        world.rebuildLists();
        const bool recent = count <= 1;
        EXPECT_EQ(world.self().isKickable(), recent);
        EXPECT_EQ(world.existKickableTeammate(), recent);
        EXPECT_EQ(world.existKickableOpponent(), recent);
    }
}

// A ball on the edge of the kickable area is kickable only inside the error of its
// estimate: the sight's distance rounding (about 0.06 m at 1 m), more for a prediction
// made while we run. Default type: kickable area 1.085 m.
TEST(WorldBallLost, KickableOnlyInsideTheEstimateError) {
    struct Case {
        const char* name;
        double dist;      // ball straight ahead (m)
        int count;        // its position count
        double self_vel;  // our speed (m/cycle)
        bool kickable;
    };
    const Case cases[] = {
        {"seen well inside", 0.90, 0, 0.0, true},
        {"seen at 1.0 m", 1.00, 0, 0.0, true},
        {"seen on the edge", 1.05, 0, 0.0, false},
        {"seen just beyond", 1.10, 0, 0.0, false},
        {"predicted, standing", 1.00, 1, 0.0, true},
        {"predicted, running", 1.00, 1, 0.6, false},
        {"predicted, running, well inside", 0.90, 1, 0.6, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        rcsc::WorldModel world;
        stand_at_self(world);
        world.selfRef().setVel(Vector2D(c.self_vel, 0.0), 0);
        world.ballRef().setPos(Vector2D(c.dist, 0.0), c.count);
        world.ballRef().setVel(Vector2D(0.0, 0.0), c.count);
        world.selfRef().updateBallInfo(world.ball());
        EXPECT_EQ(world.self().isKickable(), c.kickable);
        const double margin = world.self().kickableSafetyMargin(world.ball(), c.dist);
        EXPECT_GT(margin, 0.0);
        EXPECT_LE(margin, rcsc::SelfObject::KICKABLE_MARGIN_MAX);
    }
}

// A ball that another player had at its feet when we last saw it is soon elsewhere: two
// game times without a sight and it is dropped, while a ball nobody could kick, or one far
// from us, is still predicted.
TEST(WorldBallLost, ABallAnotherPlayerCouldKickIsDroppedSoonerNearUs) {
    struct Case {
        const char* name;
        Vector2D ball;
        std::optional<Vector2D> other;
        bool valid_at_3;
    };
    const Case cases[] = {
        {"alone, behind", Vector2D(-3.2, 0.0), std::nullopt, true},
        {"opponent at the ball, behind", Vector2D(-3.2, 0.0), Vector2D(-3.2, -0.8), false},
        {"opponent 2 m from the ball", Vector2D(-3.2, 0.0), Vector2D(-3.2, -2.0), true},
        {"opponent at a far ball", Vector2D(-12.0, 0.0), Vector2D(-12.0, -0.8), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BallWorld w;
        // Seen at time 1 looking back, then we look ahead and see nothing of it.
        w.step(1, 180.0, c.ball);
        if (c.other) w.addPlayer(rcsc::RIGHT, *c.other);
        w.step(2, 0.0, std::nullopt, false);
        EXPECT_TRUE(w.world().ball().posValid());
        w.step(3, 0.0, std::nullopt, false);
        EXPECT_EQ(w.world().ball().posValid(), c.valid_at_3);
        // The next sight of it restores it.
        w.step(4, 180.0, c.ball);
        EXPECT_EQ(w.world().ball().posCount(), 0);
    }
}

// During the opponents' restarts and at a drop ball the referee moves our players out of
// the 9.15 m circle around the ball: believing ourselves inside it without a see this
// game time means we were moved, and the ball's place relative to us is unknown.
TEST(WorldBallLost, InsideTheSetPlayCircleTheRefereeMovedUs) {
    struct Case {
        const char* name;
        const char* referee;  // heard at time 2
        Vector2D ball;
        bool see_at_2;
        bool valid;
    };
    const Case cases[] = {
        {"drop ball, near", "drop_ball", Vector2D(2.0, 0.0), false, false},
        {"their kick-in, near", "kick_in_r", Vector2D(2.0, 0.0), false, false},
        {"their free kick after our fault", "free_kick_fault_l", Vector2D(2.0, 0.0), false, false},
        {"their kick-in, 12 m away", "kick_in_r", Vector2D(12.0, 0.0), false, true},
        // Inside by more than our and the ball's errors (0.5 m) only.
        {"their kick-in, 8.4 m away", "kick_in_r", Vector2D(8.4, 0.0), false, false},
        {"their kick-in, 8.9 m away", "kick_in_r", Vector2D(8.9, 0.0), false, true},
        {"our kick-in, near", "kick_in_l", Vector2D(2.0, 0.0), false, true},
        {"drop ball, seen after the move", "drop_ball", Vector2D(2.0, 0.0), true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BallWorld w;
        w.step(1, 0.0, c.ball);
        w.setPlayMode(c.referee, 2);
        w.step(2, 0.0, c.see_at_2 ? std::optional<Vector2D>(c.ball) : std::nullopt, c.see_at_2);
        EXPECT_EQ(w.world().ball().posValid(), c.valid);
    }
}

}  // namespace

// A kick the server carried out moves the estimate by the kick model: the power falls with
// the ball's distance and its angle off the body, and the ball goes along the body turned by
// the kick's direction. The ball lies off the body line so that both the angle and the
// direction matter.
TEST(WorldBallLost, ACountedKickMovesTheBallByTheKickModel) {
    const rcsc::ServerParam& sp = rcsc::ServerParam::i();
    struct Case {
        double power;
        double dir;
    };
    for (const Case& c : {Case{100.0, 60.0}, Case{60.0, -45.0}}) {
        SCOPED_TRACE(c.dir);
        BallWorld w;
        const Vector2D seen(0.3, 0.5);
        w.step(1, 0.0, seen);
        ASSERT_TRUE(w.world().self().isKickable());
        const Vector2D believed = w.world().ball().pos();
        CommandRecord kick;
        kick.time = 1;
        kick.body = CommandRecord::Body::Kick;
        kick.kick_power = c.power;
        kick.kick_dir = c.dir;
        w.step(2, 0.0, std::nullopt, false, kick, 1);
        ASSERT_TRUE(w.world().ball().posValid());

        const rcsc::PlayerType& type = w.world().self().playerType();
        const double dir_diff = std::fabs(believed.th().degree());
        const double gap = believed.r() - type.playerSize() - sp.ballSize();
        const double rate = 1.0 - 0.25 * dir_diff / 180.0 - 0.25 * gap / type.kickableMargin();
        const Vector2D expected = believed + Vector2D::polar2vector(c.power * type.kickPowerRate() * rate,
                                                                   rcsc::AngleDeg(c.dir));
        EXPECT_NEAR(w.world().ball().pos().x, expected.x, 0.02);
        EXPECT_NEAR(w.world().ball().pos().y, expected.y, 0.02);
    }
}
