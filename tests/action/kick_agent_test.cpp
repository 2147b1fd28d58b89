// The kicking actions through a player agent over a hand-built world, and the dribble
// planner in a closed loop.
#include "kick_physics.h"
#include "recording_agent.h"

#include <rcsc/action/bhv_shoot.h>
#include <rcsc/action/body_advance_ball.h>
#include <rcsc/action/body_clear_ball.h>
#include <rcsc/action/body_dribble.h>
#include <rcsc/action/body_hold_ball.h>
#include <rcsc/action/body_kick_multi_step.h>
#include <rcsc/action/body_kick_one_step.h>
#include <rcsc/action/body_pass.h>
#include <rcsc/action/body_smart_kick.h>
#include <rcsc/action/body_stop_ball.h>
#include <rcsc/action/kick_path_check.h>
#include <rcsc/action/kick_table.h>
#include <rcsc/action/kick_world.h>
#include <rcsc/geom/soccer_math.h>
#include <rcsc/param/server_param.h>
#include <rcsc/player/player_agent.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <vector>

using namespace rcsc;

namespace {

// A still default-type player at `self` facing +x with the ball at rest 0.6 m ahead.
class KickAgentTest : public ::testing::Test {
protected:
    void SetUp() override { place(Vector2D(0.0, 0.0), Vector2D(0.6, 0.0)); }

    void place(const Vector2D& self, const Vector2D& ball) {
        agent_.builder().self(self, 0.0).selfVel(Vector2D(0.0, 0.0)).selfNeck(0.0).ball(ball).update();
    }

    void addPlayer(SideID side, int unum, const Vector2D& pos) {
        if (side == LEFT) {
            agent_.builder().teammate(unum, pos);
        } else {
            agent_.builder().opponent(unum, pos);
        }
        agent_.builder().update();
    }

    const CommandRecord& queued() const { return agent_.effector().queuedRecord(); }

    rcsc_test::RecordingAgent agent_;
};

// Every kicking action refuses (false, nothing queued) when the ball is out of reach.
TEST_F(KickAgentTest, NothingQueuedWhenBallNotKickable) {
    place(Vector2D(0.0, 0.0), Vector2D(5.0, 0.0));
    const std::function<bool(PlayerAgent*)> actions[] = {
        [](PlayerAgent* a) { return Body_KickOneStep(Vector2D(20, 0), 2.0, true).execute(a); },
        [](PlayerAgent* a) { return Body_KickMultiStep(Vector2D(20, 0), 2.0, true).execute(a); },
        [](PlayerAgent* a) { return Body_SmartKick(Vector2D(20, 0), 2.0, 1.0, 3).execute(a); },
        [](PlayerAgent* a) { return Body_HoldBall2008().execute(a); },
        [](PlayerAgent* a) { return Body_StopBall().execute(a); },
        [](PlayerAgent* a) { return Body_ClearBall2009().execute(a); },
        [](PlayerAgent* a) { return Body_AdvanceBall2009().execute(a); },
        [](PlayerAgent* a) { return Body_Pass().execute(a); },
        [](PlayerAgent* a) { return Bhv_Shoot2008().execute(a); },
    };
    for (const auto& act : actions) {
        EXPECT_FALSE(act(&agent_));
        EXPECT_EQ(queued().body, CommandRecord::Body::None);
    }
}

// The wrappers queue the planned kick and the effector predicts the planned ball.
TEST_F(KickAgentTest, SmartKickQueuesThePlannedKick) {
    ASSERT_TRUE(Body_SmartKick(Vector2D(20, 0), 1.5, 1.4, 1).execute(&agent_));
    ASSERT_EQ(queued().body, CommandRecord::Body::Kick);
    EXPECT_NEAR(agent_.effector().queuedNextBallVel().r(), 1.5 * ServerParam::i().ballDecay(), 1e-3);
    // Out of reach in one kick without force mode: no command replaces the first.
    EXPECT_FALSE(Body_KickOneStep(Vector2D(-20, 0), 2.9, false).execute(&agent_));
    EXPECT_NEAR(agent_.effector().queuedNextBallVel().r(), 1.5 * ServerParam::i().ballDecay(), 1e-3);
}

TEST_F(KickAgentTest, ClearAndAdvanceKickForwardAwayFromOpponents) {
    addPlayer(RIGHT, 9, Vector2D(10.0, 0.0));  // straight ahead
    // The clearance is one kick: the ball already leaves in its final direction.
    ASSERT_TRUE(Body_ClearBall2009().execute(&agent_));
    ASSERT_EQ(queued().body, CommandRecord::Body::Kick);
    const Vector2D vel = agent_.effector().queuedNextBallVel();
    EXPECT_GT(vel.x, 0.0) << vel;                             // never back to our goal
    EXPECT_GT(std::fabs(vel.th().degree()), 5.0) << vel;      // not at the opponent
    EXPECT_GT(vel.r(), 2.0 * ServerParam::i().ballDecay());
    // The advance may take two kicks; it queues the first. With the opponent's cone closing
    // straight ahead, it is not the first kick of the advance straight upfield (which an
    // open field would get for its forwardness).
    ASSERT_TRUE(Body_AdvanceBall2009().execute(&agent_));
    ASSERT_EQ(queued().body, CommandRecord::Body::Kick);
    const double advance_power = queued().kick_power;
    const double advance_dir = queued().kick_dir;
    const Vector2D straight = agent_.world().ball().pos() + Vector2D(30.0, 0.0);
    ASSERT_TRUE(Body_SmartKick(straight, ServerParam::i().ballSpeedMax(), 0.0, Body_AdvanceBall2009::DEFAULT_MAX_STEP)
                    .execute(&agent_));
    EXPECT_FALSE(std::fabs(queued().kick_power - advance_power) < 1.0e-6
                 && std::fabs(queued().kick_dir - advance_dir) < 1.0e-6)
        << advance_power << " " << advance_dir;
}

// With nothing in the way every direction is as open as any other: the clearance goes
// upfield, not straight across the field.
TEST_F(KickAgentTest, AnOpenClearanceGoesUpfield) {
    ASSERT_TRUE(Body_ClearBall2009().execute(&agent_));
    ASSERT_EQ(queued().body, CommandRecord::Body::Kick);
    EXPECT_LT(std::fabs(agent_.effector().queuedNextBallVel().th().degree()), 10.0);
}

// Only opponents within 40 m of the ball narrow a clearance: one 30 m straight ahead turns
// it aside, one 50 m ahead leaves it going upfield. Aside means 45 degrees off it: a wider
// gap is worth no more, and of the equally open directions the most upfield wins.
TEST_F(KickAgentTest, AClearanceIgnoresOpponentsFarUpfield) {
    struct Case {
        double opponent_x;
        double off;  // degrees between the clearance and straight upfield
    };
    for (const Case& c : {Case{30.6, 45.0}, Case{50.6, 0.0}}) {
        SCOPED_TRACE(c.opponent_x);
        rcsc_test::RecordingAgent agent;
        agent.builder().self(Vector2D(0.0, 0.0), 0.0).ball(Vector2D(0.6, 0.0));
        agent.builder().opponent(9, Vector2D(c.opponent_x, 0.0));
        agent.builder().update();
        ASSERT_TRUE(Body_ClearBall2009().execute(&agent));
        ASSERT_EQ(agent.queued().body, CommandRecord::Body::Kick);
        EXPECT_NEAR(std::fabs(agent.queuedKickDir()), c.off, 1.0) << agent.queuedKickDir();
    }
}

// A ball rolling across the body is cleared faster along its roll than against it: with
// every direction equally open, the faster side wins.
TEST_F(KickAgentTest, AnOpenClearanceOfARollingBallGoesWithTheRoll) {
    for (const double roll : {1.2, -1.2}) {
        SCOPED_TRACE(roll);
        agent_.builder().ball(Vector2D(0.6, 0.0), Vector2D(0.0, roll)).update();
        ASSERT_TRUE(Body_ClearBall2009().execute(&agent_));
        ASSERT_EQ(queued().body, CommandRecord::Body::Kick);
        const Vector2D vel = agent_.effector().queuedNextBallVel();
        EXPECT_GT(vel.y * roll, 0.0) << vel;
        EXPECT_GT(vel.r(), 2.5 * ServerParam::i().ballDecay()) << vel;
    }
}

TEST_F(KickAgentTest, GetBestPassContract) {
    // Nobody to pass to: false, speed and receiver cleared, target untouched; null pointers fine.
    Vector2D target(7.0, 7.0);
    double speed = 9.0;
    int receiver = 9;
    EXPECT_FALSE(Body_Pass::get_best_pass(agent_.world(), &target, &speed, &receiver));
    EXPECT_EQ(speed, 0.0);
    EXPECT_EQ(receiver, 0);
    EXPECT_EQ(target, Vector2D(7.0, 7.0));
    EXPECT_FALSE(Body_Pass::get_best_pass(agent_.world(), nullptr, nullptr, nullptr));

    // An open teammate ahead and a marked one: the open one is chosen.
    addPlayer(LEFT, 10, Vector2D(12.0, 5.0));
    addPlayer(LEFT, 11, Vector2D(15.0, -5.0));
    addPlayer(RIGHT, 4, Vector2D(14.5, -4.5));
    ASSERT_TRUE(Body_Pass::get_best_pass(agent_.world(), &target, &speed, &receiver));
    EXPECT_EQ(receiver, 10);
    EXPECT_EQ(target, Vector2D(12.0, 5.0));
    EXPECT_GT(speed, Body_Pass::PASS_ARRIVAL_SPEED);
    EXPECT_LE(speed, ServerParam::i().ballSpeedMax());
    EXPECT_TRUE(Body_Pass::get_best_pass(agent_.world(), nullptr, nullptr, nullptr));

    // Executing kicks and queues the pass message.
    ASSERT_TRUE(Body_Pass().execute(&agent_));
    EXPECT_EQ(queued().body, CommandRecord::Body::Kick);
    EXPECT_GE(agent_.effector().getSayMessageLength(), 1);
}

// Of two open teammates the one upfield gets the pass; an opponent that reaches the ball's
// path in the very cycle the ball gets there closes it.
TEST_F(KickAgentTest, ThePassGoesUpfieldAndNotWhereAnOpponentArrivesWithTheBall) {
    addPlayer(LEFT, 6, Vector2D(-9.0, 8.0));
    addPlayer(LEFT, 10, Vector2D(10.0, 8.0));
    int receiver = 0;
    ASSERT_TRUE(Body_Pass::get_best_pass(agent_.world(), nullptr, nullptr, &receiver));
    EXPECT_EQ(receiver, 10);

    // A lone receiver 15 m ahead and an opponent beside the path, placed where it meets the
    // ball in the same cycle (margin 0).
    const ServerParam& sp = ServerParam::i();
    const Vector2D ball(0.6, 0.0);
    const Vector2D mate(15.6, 0.0);
    const double dist = ball.dist(mate);
    const double speed =
        std::min(calc_first_term_geom_series_last(Body_Pass::PASS_ARRIVAL_SPEED, dist, sp.ballDecay()),
                 sp.ballSpeedMax());
    const int steps = static_cast<int>(std::ceil(calc_length_geom_series(speed, dist, sp.ballDecay())));
    auto world_with = [&](rcsc_test::RecordingAgent& a, const std::optional<Vector2D>& opponent) {
        a.builder().self(Vector2D(0.0, 0.0), 0.0).ball(ball).teammate(9, mate);
        if (opponent) a.builder().opponent(4, *opponent);
        a.builder().update();
    };
    std::optional<Vector2D> level;
    for (double y = 0.5; y < 12.0 && !level; y += 0.02) {
        rcsc_test::RecordingAgent probe;
        world_with(probe, Vector2D(8.0, y));
        if (kick_path_margin(probe.world(), ball, Vector2D(speed, 0.0), steps, 0) == 0) level = Vector2D(8.0, y);
    }
    ASSERT_TRUE(level.has_value());
    rcsc_test::RecordingAgent open, closed;
    world_with(open, std::nullopt);
    world_with(closed, level);
    EXPECT_TRUE(Body_Pass::get_best_pass(open.world(), nullptr, nullptr, &receiver));
    EXPECT_FALSE(Body_Pass::get_best_pass(closed.world(), nullptr, nullptr, &receiver)) << *level;
}

TEST_F(KickAgentTest, ShootOnlyNearGoalAndWhenSafe) {
    place(Vector2D(0.0, 0.0), Vector2D(0.6, 0.0));
    EXPECT_FALSE(Bhv_Shoot2008().execute(&agent_));  // 52 m out

    place(Vector2D(42.0, 0.0), Vector2D(42.45, 0.0));
    agent_.builder().opponent(1, Vector2D(51.5, -2.5)).goalie();
    agent_.builder().update();
    ShootTarget shot;
    ASSERT_TRUE(Bhv_Shoot2008::search(agent_.world(), &shot));
    EXPECT_NEAR(shot.point.x, ServerParam::i().pitchHalfLength(), 1e-9);
    EXPECT_GT(shot.point.y, 2.0);  // the corner away from the goalie
    EXPECT_GT(shot.margin, 0);
    // Of the safe targets the one with the largest margin: the far post, not the first
    // safe point beside the goalie.
    EXPECT_GT(shot.point.y, 6.0);
    EXPECT_GE(shot.margin, 3);
    ASSERT_TRUE(Bhv_Shoot2008().execute(&agent_));
    EXPECT_EQ(queued().body, CommandRecord::Body::Kick);

    // A goalie and defenders across the whole goal: no safe shot.
    for (int i = 0; i < 5; ++i) {
        addPlayer(RIGHT, 2 + i, Vector2D(46.0, -4.0 + 2.0 * i));
    }
    EXPECT_FALSE(Bhv_Shoot2008::search(agent_.world(), nullptr));
}

// An opponent drifts for the cycles that pass first, turns only when the point lies outside
// max(asin(reach/dist), 12 deg) of a body direction known within 3 cycles, then dashes the
// rest of the distance; up to 3 cycles of an old position are credited to it.
TEST(KickPathCheck, OpponentReachCycleTable) {
    constexpr double REACH = 1.0;
    struct Case {
        const char* what;
        Vector2D point;
        double body;
        int body_count;
        Vector2D vel;
        int n_cycles;
        int pos_count;
        Vector2D drift_to;  // where it starts to run from
        int turns;
    };
    const Vector2D still(0.0, 0.0);
    const Case cases[] = {
        {"facing the point", Vector2D(10, 0), 0.0, 0, still, 0, 0, still, 0},
        {"within the 12 degree cone", Vector2D(10, 0), 10.0, 0, still, 0, 0, still, 0},
        {"just outside the 12 degree cone", Vector2D(10, 0), 14.0, 0, still, 0, 0, still, 1},
        {"18 degrees off", Vector2D(10, 0), -18.0, 0, still, 0, 0, still, 1},
        {"across", Vector2D(10, 0), 90.0, 0, still, 0, 0, still, 1},
        {"facing away", Vector2D(10, 0), 180.0, 3, still, 0, 0, still, 1},
        {"body too old to trust", Vector2D(10, 0), 90.0, 4, still, 0, 0, still, 0},
        {"near point, wide cone", Vector2D(2, 0), 25.0, 0, still, 0, 0, still, 0},
        {"near point, outside it", Vector2D(2, 0), 35.0, 0, still, 0, 0, still, 1},
        {"old position", Vector2D(10, 0), 0.0, 0, still, 0, 2, still, 0},
        {"very old position", Vector2D(10, 0), 0.0, 0, still, 0, 8, still, 0},
        {"drifting two cycles", Vector2D(10, 0), 0.0, 0, Vector2D(1, 0), 2, 0, Vector2D(1.4, 0), 0},
        {"drifting past the point", Vector2D(1.5, 3), 0.0, 0, Vector2D(1, 0), 2, 0, Vector2D(1.4, 0), 1},
        {"within reach behind it", Vector2D(-0.8, 0), 0.0, 0, still, 0, 0, still, 0},
        {"exactly at reach, facing away", Vector2D(1.0, 0), 180.0, 0, still, 0, 0, still, 0},
        {"facing a point to the left", Vector2D(0, 10), 90.0, 0, still, 0, 0, still, 0},
        {"back to a point to the left", Vector2D(0, 10), -90.0, 0, still, 0, 0, still, 1},
        {"facing a point behind", Vector2D(-10, -0.5), 180.0, 0, still, 0, 0, still, 0},
    };
    for (const Case& c : cases) {
        rcsc_test::RecordingAgent agent;
        agent.builder().opponent(5, Vector2D(0.0, 0.0)).body(c.body, c.body_count).vel(c.vel).posCount(c.pos_count);
        agent.builder().update();
        ASSERT_EQ(agent.world().opponents().size(), 1u);
        const PlayerObject& opp = *agent.world().opponents().front();
        const int dashes = opp.playerTypePtr()->cyclesToReachDistance(c.point.dist(c.drift_to) - REACH);
        EXPECT_EQ(kick_opponent_reach_cycle(opp, c.point, REACH, c.n_cycles),
                  dashes + c.turns - std::min(c.pos_count, 3))
            << c.what;
    }
}

// The ball counts its cycles from the kick: a kick sent `delay` cycles later gives every
// opponent that much more time.
TEST(KickPathCheck, PathMarginCountsTheDelay) {
    rcsc_test::RecordingAgent agent;
    agent.builder().opponent(5, Vector2D(10.0, 5.0)).body(-90.0);
    agent.builder().update();
    const Vector2D start(0.0, 0.0);
    const Vector2D vel(2.0, 0.0);
    const int now = kick_path_margin(agent.world(), start, vel, 10, 0);
    EXPECT_LT(now, KICK_PATH_MARGIN_NONE);
    EXPECT_EQ(kick_path_margin(agent.world(), start, vel, 10, 2), now - 2);
    EXPECT_EQ(kick_path_margin(agent.world(), start, vel, 10, 5), now - 5);
}

// The path margin counts only opponents that are real and seen within 10 cycles, and
// every step of the path up to the last one: a lone opponent beside the ball's first (and
// only) step closes it; the same opponent as a ghost or seen 11 cycles ago does not.
TEST(KickPathCheck, PathMarginCountsRecentRealOpponentsOverEveryStep) {
    struct Case {
        const char* what;
        bool ghost;
        int pos_count;
        bool counted;
    };
    const Case cases[] = {
        {"seen now", false, 0, true},
        {"seen 10 cycles ago", false, 10, true},
        {"seen 11 cycles ago", false, 11, false},
        {"ghost", true, 0, false},
    };
    for (const Case& c : cases) {
        rcsc_test::RecordingAgent agent;
        rcsc_test::PlayerSpec opp = agent.builder().opponent(5, Vector2D(2.0, 1.5));
        opp.posCount(c.pos_count);
        if (c.ghost) {
            opp.ghost();
        }
        agent.builder().update();
        const int margin = kick_path_margin(agent.world(), Vector2D(0.0, 0.0), Vector2D(2.0, 0.0), 1, 0);
        if (c.counted) {
            EXPECT_LE(margin, 0) << c.what;
        } else {
            EXPECT_EQ(margin, KICK_PATH_MARGIN_NONE) << c.what;
        }
    }
}

// The gap is the angle between the kick direction and the direction from the kick's start
// to the nearest opponent within range, wherever the start lies.
TEST(KickPathCheck, DirectionGapIsMeasuredFromTheKickStart) {
    rcsc_test::RecordingAgent agent;
    agent.builder().opponent(5, Vector2D(20.0, 15.0));  // 45 degrees from (10, 5)
    agent.builder().update();
    const Vector2D from(10.0, 5.0);
    struct Case {
        double dir, max_dist, gap;
    };
    const Case cases[] = {
        {0.0, 40.0, 45.0},
        {45.0, 40.0, 0.0},
        {-90.0, 40.0, 135.0},
        {0.0, 14.0, 180.0},  // 14.1 m away: out of range
        {0.0, Vector2D(20.0, 15.0).dist(from), 45.0},  // exactly at the range: still counts
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(kick_direction_gap(agent.world(), from, AngleDeg(c.dir), c.max_dist), c.gap, 1e-6)
            << c.dir << " within " << c.max_dist;
    }
}

// The dribble kick puts the ball where the player arrives after the dashes: dashing the
// planned number of times ends with the ball kickable and no collision on the way.
TEST(Dribble, BallMeetsThePlayerAfterTheDashes) {
    const PlayerType type;
    struct Case {
        Vector2D ball;
        int dash_count;
        bool dodge;
        Vector2D opponent;  // (0,0) = none
    };
    const Case cases[] = {
        {Vector2D(0.6, 0.0), 2, false, Vector2D(0, 0)},
        {Vector2D(0.5, 0.4), 5, false, Vector2D(0, 0)},
        {Vector2D(-0.2, -0.6), 3, true, Vector2D(0, 0)},
        {Vector2D(0.6, 0.0), 3, true, Vector2D(4.0, 1.0)},
    };
    for (const Case& c : cases) {
        rcsc_test::KickPhysics phys(type);
        phys.ball_pos = c.ball;
        KickSituation sit;
        sit.self_pos = phys.self_pos;
        sit.body = phys.body;
        sit.ball_pos = phys.ball_pos;
        sit.type = &type;
        if (c.opponent.r() > 0.0) {
            KickOpponent opp;
            opp.pos = c.opponent;
            sit.addOpponent(opp);
        }
        DribblePlan plan;
        ASSERT_TRUE(Body_Dribble2008::plan(sit, 100.0 * type.dashPowerRate(), c.dash_count,
                                           c.dodge, &plan)) << c.ball;
        EXPECT_GE(plan.dash_count, 1);
        EXPECT_LE(plan.dash_count, c.dash_count);
        if (c.opponent.r() > 0.0) {
            EXPECT_NE(plan.offset, 0.0);  // the straight line runs at the opponent
            EXPECT_LT(plan.ball_target.y * c.opponent.y, 0.0);
        }
        ASSERT_TRUE(phys.kick(plan.power, plan.dir));
        ASSERT_TRUE(phys.step()) << c.ball;
        for (int k = 0; k < plan.dash_count; ++k) {
            phys.dash(100.0);
            ASSERT_TRUE(phys.step()) << c.ball << " dash " << k;
        }
        EXPECT_NEAR(phys.ball_pos.dist(plan.ball_target), 0.0, 1e-6) << c.ball;
        if (plan.offset == 0.0) {
            EXPECT_TRUE(phys.kickable()) << c.ball;
        }
    }
}

// A far opponent behind leaves every offset safe by a wide margin: the dribble keeps straight
// rather than dodge for a slightly larger margin.
TEST(Dribble, KeepsStraightWhenEveryOffsetIsSafe) {
    const PlayerType type;
    for (const Vector2D& opponent : {Vector2D(-25.0, 15.0), Vector2D(-25.0, -15.0), Vector2D(-40.0, 8.0)}) {
        rcsc_test::KickPhysics phys(type);
        phys.ball_pos = Vector2D(0.6, 0.0);
        KickSituation sit = rcsc_test::situationOf(phys, type);
        KickOpponent opp;
        opp.pos = opponent;
        sit.addOpponent(opp);
        DribblePlan plan;
        ASSERT_TRUE(Body_Dribble2008::plan(sit, 100.0 * type.dashPowerRate(), 3, true, &plan)) << opponent;
        EXPECT_EQ(plan.offset, 0.0) << opponent;
    }
}

// Wherever the ball starts around the kicker, a planned dribble never brings the ball
// within touching distance plus the 5 cm clearance of the running kicker.
TEST(Dribble, BallPathKeepsClearOfTheKicker) {
    const PlayerType type;
    const double clear = type.playerSize() + ServerParam::i().ballSize() + 0.05;
    int planned = 0;
    for (const double dist : {0.45, 0.6, 0.8, 1.0}) {
        for (double dir = -180.0; dir < 180.0; dir += 10.0) {
            for (const bool dodge : {false, true}) {
                rcsc_test::KickPhysics phys(type);
                phys.ball_pos = Vector2D::polar2vector(dist, AngleDeg(dir));
                KickSituation sit = rcsc_test::situationOf(phys, type);
                DribblePlan plan;
                if (!Body_Dribble2008::plan(sit, 100.0 * type.dashPowerRate(), 4, dodge, &plan)) continue;
                ++planned;
                ASSERT_TRUE(phys.kick(plan.power, plan.dir));
                double closest = 1.0e9;
                for (int k = 0; k <= plan.dash_count; ++k) {
                    if (k > 0) phys.dash(100.0);
                    phys.step();
                    closest = std::min(closest, phys.ball_pos.dist(phys.self_pos));
                }
                EXPECT_GE(closest, clear - 1e-6) << phys.ball_pos << " from " << dist << " at " << dir;
            }
        }
    }
    EXPECT_GT(planned, 100);
}

}  // namespace

namespace {

// The advance aims every 5 degrees within 60 of upfield at the direction whose cone to the
// nearest opponent within 30 m is widest, plus 20 degrees per unit of forwardness; it kicks
// as the smart kick would towards the point 30 m along that direction. Of equal scores the
// first tried (the rightmost) wins.
TEST(AdvanceBall, AimsAtTheWidestConeUpfield) {
    struct Case {
        const char* what;
        std::vector<Vector2D> opponents;  // relative to the ball
        double dir;
    };
    const Case cases[] = {
        {"open field: straight", {}, 0.0},
        {"opponent 10 m ahead: the rightmost", {Vector2D(10.0, 0.0)}, -60.0},
        {"opponent 25 m ahead: the rightmost", {Vector2D(25.0, 0.0)}, -60.0},
        {"opponent 35 m ahead: out of range", {Vector2D(35.0, 0.0)}, 0.0},
        {"opponent ahead right: the leftmost", {Vector2D::polar2vector(10.0, AngleDeg(-20.0))}, 60.0},
        {"between two opponents",
         {Vector2D::polar2vector(10.0, AngleDeg(-45.0)), Vector2D::polar2vector(10.0, AngleDeg(30.0))}, -5.0},
        // Between two opponents 25 degrees of cone straight on (25 + 19.9) lose to 40 degrees
        // at the edge (40 + 10): 15 degrees of cone outweigh the forwardness lost.
        {"two opponents, the open edge",
         {Vector2D::polar2vector(10.0, AngleDeg(20.0)), Vector2D::polar2vector(10.0, AngleDeg(-30.0))}, 60.0},
        // 26 degrees straight on (26 + 20) beat 34 at either edge (34 + 10): 8 degrees do not.
        {"two opponents, the cone straight on",
         {Vector2D::polar2vector(10.0, AngleDeg(26.0)), Vector2D::polar2vector(10.0, AngleDeg(-26.0))}, 0.0},
    };
    const Vector2D self(-10.0, 0.0);
    const Vector2D ball = self + Vector2D(0.6, 0.0);
    for (const Case& c : cases) {
        rcsc_test::RecordingAgent agent, twin;
        for (rcsc_test::RecordingAgent* a : {&agent, &twin}) {
            a->builder().self(self, 0.0).selfVel(Vector2D(0.0, 0.0)).ball(ball);
            int unum = 2;
            for (const Vector2D& o : c.opponents) {
                a->builder().opponent(unum++, ball + o);
            }
            a->builder().update();
        }
        ASSERT_TRUE(Body_AdvanceBall2009().execute(&agent)) << c.what;
        const Vector2D aim = ball + Vector2D::polar2vector(30.0, AngleDeg(c.dir));
        ASSERT_TRUE(Body_SmartKick(aim, ServerParam::i().ballSpeedMax(), 0.0, Body_AdvanceBall2009::DEFAULT_MAX_STEP)
                        .execute(&twin))
            << c.what;
        ASSERT_EQ(agent.queued().body, CommandRecord::Body::Kick) << c.what;
        EXPECT_NEAR(agent.queued().kick_power, twin.queued().kick_power, 1e-9) << c.what;
        EXPECT_NEAR(agent.queued().kick_dir, twin.queued().kick_dir, 1e-9) << c.what;
    }
}

}  // namespace

namespace {

// The clearance kicks once, as fast as the ball allows, along the direction (every 5
// degrees within 90 of upfield) whose gap to the opponents within 40 m is widest (45
// degrees is wide enough), the least sideways of equal ones and the rightmost of exact
// ties. For a rolling ball speed counts too (a metre per second is worth 10 degrees of gap)
// and directions it cannot be sent at 0.5 m/s are skipped: the last rows, recorded from the
// clearance, trade gap, speed and sideways cost against each other.
TEST(ClearBall, DirectionTable) {
    struct Case {
        const char* what;
        Vector2D ball, ball_vel;          // relative to the player facing +x
        std::vector<Vector2D> opponents;  // relative to the ball
        double dir;
    };
    const Case cases[] = {
        {"open: upfield", Vector2D(0.6, 0.0), Vector2D(0, 0), {}, 0.0},
        {"opponent ahead: the right of two equal gaps", Vector2D(0.6, 0.0), Vector2D(0, 0), {Vector2D(20.0, 0.0)},
         -45.0},
        {"two opponents ahead: beyond 45 degrees",
         Vector2D(0.6, 0.0),
         Vector2D(0, 0),
         {Vector2D::polar2vector(10.0, AngleDeg(-10.0)), Vector2D::polar2vector(10.0, AngleDeg(10.0))},
         -55.0},
        {"behind, rolling right, one opponent far ahead left", Vector2D(-0.5, -0.3), Vector2D(0.0, -0.4),
         {Vector2D(24.0, 20.0)}, -80.0},
        {"behind, rolling ahead right, three opponents", Vector2D(-0.5, -0.2), Vector2D(0.3, -0.5),
         {Vector2D(4.0, -12.0), Vector2D(9.0, 17.0), Vector2D(2.0, -1.0)}, 15.0},
        {"behind, rolling back fast, three opponents", Vector2D(-0.5, -0.4), Vector2D(-1.4, -0.6),
         {Vector2D(27.0, -3.0), Vector2D(1.0, 14.0), Vector2D(0.0, -5.0)}, -50.0},
        {"behind right, rolling ahead right, opponent right", Vector2D(-0.4, -0.7), Vector2D(0.7, -0.4),
         {Vector2D(5.0, -19.0)}, -25.0},
    };
    const Vector2D self(-20.0, 0.0);
    for (const Case& c : cases) {
        rcsc_test::RecordingAgent agent, twin;
        for (rcsc_test::RecordingAgent* a : {&agent, &twin}) {
            a->builder().self(self, 0.0).selfVel(Vector2D(0.0, 0.0)).ball(self + c.ball, c.ball_vel);
            int unum = 2;
            for (const Vector2D& o : c.opponents) {
                a->builder().opponent(unum++, self + c.ball + o);
            }
            a->builder().update();
        }
        ASSERT_TRUE(Body_ClearBall2009().execute(&agent)) << c.what;
        ASSERT_EQ(agent.queued().body, CommandRecord::Body::Kick) << c.what;
        const double speed =
            KickTable::calc_max_velocity(AngleDeg(c.dir), twin.world().self().kickRate(), c.ball_vel).r();
        ASSERT_TRUE(Body_KickOneStep(self + c.ball + Vector2D::polar2vector(30.0, AngleDeg(c.dir)), speed, true)
                        .execute(&twin))
            << c.what;
        EXPECT_NEAR(agent.queued().kick_power, twin.queued().kick_power, 1e-9) << c.what;
        EXPECT_NEAR(agent.queued().kick_dir, twin.queued().kick_dir, 1e-9) << c.what;
        EXPECT_NEAR(agent.queuedKickDir(), c.dir, 0.5) << c.what;
    }
}

}  // namespace

namespace {

// By default the one-step kick is not forced: a speed one kick cannot give is refused and
// nothing is queued.
TEST(KickOneStepExecute, NotForcedByDefault) {
    rcsc_test::RecordingAgent agent;
    agent.builder().self(Vector2D(0.0, 0.0), 0.0).selfVel(Vector2D(0.0, 0.0)).ball(Vector2D(0.6, 0.0)).update();
    EXPECT_FALSE(Body_KickOneStep(Vector2D(-20.0, 0.0), 2.9).execute(&agent));
    EXPECT_EQ(agent.queued().body, CommandRecord::Body::None);
    EXPECT_TRUE(Body_KickOneStep(Vector2D(20.0, 0.0), 1.5).execute(&agent));
    EXPECT_EQ(agent.queued().body, CommandRecord::Body::Kick);
}

}  // namespace

namespace {

// A ball running back fast behind the kicker cannot be turned upfield by any sequence of
// kicks: the advance still kicks once, forced, braking the ball towards the upfield ray
// (what the forced one-step kick towards the same aim does on a twin agent).
TEST(AdvanceBall, ForcesOneKickWhenNoSequenceGoesUpfield) {
    const Vector2D self(-10.0, 0.0);
    const Vector2D ball = self + Vector2D(-0.9, 0.0);
    const Vector2D ball_vel(-2.5, 0.0);
    rcsc_test::RecordingAgent agent, twin;
    for (rcsc_test::RecordingAgent* a : {&agent, &twin}) {
        a->builder().self(self, 0.0).selfVel(Vector2D(0.0, 0.0)).ball(ball, ball_vel).update();
    }
    ASSERT_TRUE(agent.world().self().isKickable());
    const Vector2D aim = ball + Vector2D(30.0, 0.0);
    EXPECT_FALSE(Body_SmartKick(aim, ServerParam::i().ballSpeedMax(), 0.0, Body_AdvanceBall2009::DEFAULT_MAX_STEP)
                     .execute(&twin));
    ASSERT_TRUE(Body_AdvanceBall2009().execute(&agent));
    ASSERT_TRUE(Body_KickOneStep(aim, ServerParam::i().ballSpeedMax(), true).execute(&twin));
    ASSERT_EQ(agent.queued().body, CommandRecord::Body::Kick);
    EXPECT_NEAR(agent.queued().kick_power, twin.queued().kick_power, 1e-9);
    EXPECT_NEAR(agent.queued().kick_dir, twin.queued().kick_dir, 1e-9);
    // The ball is braked: it still runs back, slower.
    EXPECT_GT(agent.effector().queuedNextBallVel().x, ball_vel.x);
}

}  // namespace

namespace {

// The multi-step kick queues the first kick of the kick table's plan. A speed out of reach
// is refused unless enforced; a speed within a millionth of a metre per second of the
// fastest counts as reached, and a wish beyond the server's top speed asks for the top
// speed only.
TEST(KickMultiStepExecute, QueuesThePlanAndRefusesSlowerBallsUnlessEnforced) {
    // A ball rolling fast across the kicker: 2.81 m/s at best towards the target.
    const Vector2D ball(0.6, 0.6), ball_vel(-1.8, 2.2), target(30.0, 0.0);
    auto scene = [&](rcsc_test::RecordingAgent& a, const Vector2D& vel) {
        a.builder().self(Vector2D(0.0, 0.0), 0.0).selfVel(Vector2D(0.0, 0.0)).ball(ball, vel).update();
    };
    rcsc_test::RecordingAgent probe;
    scene(probe, ball_vel);
    KickPlan fastest;
    ASSERT_TRUE(KickTable::instance().plan(make_kick_situation(probe.world()), target, 3.0, 3, &fastest));
    ASSERT_LT(fastest.first_speed, 2.85);
    ASSERT_GT(fastest.first_speed, 2.75);

    struct Case {
        const char* what;
        Vector2D vel;
        double speed;
        bool enforce;
        bool kicks;
    };
    const Case cases[] = {
        {"reachable", Vector2D(0, 0), 2.0, false, true},
        {"out of reach", ball_vel, 3.0, false, false},
        {"out of reach, enforced", ball_vel, 3.0, true, true},
        {"0.7e-6 above the fastest", ball_vel, fastest.first_speed + 0.7e-6, false, true},
        {"exactly 1e-6 above the fastest", ball_vel, fastest.first_speed + 1.0e-6, false, true},
        {"1.5e-6 above the fastest", ball_vel, fastest.first_speed + 1.5e-6, false, false},
        {"1.5e-6 above the fastest, enforced", ball_vel, fastest.first_speed + 1.5e-6, true, true},
        {"beyond the top speed, rolling ahead", Vector2D(2.9, 0.0), 5.0, false, true},
    };
    for (const Case& c : cases) {
        rcsc_test::RecordingAgent agent;
        scene(agent, c.vel);
        Body_KickMultiStep kick(target, c.speed, c.enforce);
        EXPECT_EQ(kick.execute(&agent), c.kicks) << c.what;
        if (!c.kicks) {
            EXPECT_EQ(agent.queued().body, CommandRecord::Body::None) << c.what;
            continue;
        }
        KickPlan want;
        ASSERT_TRUE(KickTable::instance().plan(make_kick_situation(agent.world()), target, c.speed, 3, &want)) << c.what;
        ASSERT_EQ(agent.queued().body, CommandRecord::Body::Kick) << c.what;
        EXPECT_NEAR(agent.queued().kick_power, want.power, 1e-9) << c.what;
        EXPECT_NEAR(agent.queued().kick_dir, want.dir.degree(), 1e-9) << c.what;
        EXPECT_NEAR(kick.plan().first_speed, want.first_speed, 1e-12) << c.what;
    }

    // A ball running back fast behind the kicker that no kick turns towards the target:
    // no plan, nothing queued, even enforced.
    rcsc_test::RecordingAgent agent;
    agent.builder().self(Vector2D(0.0, 0.0), 0.0).selfVel(Vector2D(0.0, 0.0)).ball(Vector2D(-0.9, 0.0), Vector2D(-2.5, 0.0));
    agent.builder().update();
    ASSERT_TRUE(agent.world().self().isKickable());
    EXPECT_FALSE(Body_KickMultiStep(target, 2.0, true).execute(&agent));
    EXPECT_EQ(agent.queued().body, CommandRecord::Body::None);
}

}  // namespace

namespace {

// From a ball beside or behind the kicker the advance takes two kicks, and the first one
// depends on where the ball is aimed from the release: the point 30 m upfield of the ball.
TEST(AdvanceBall, AimsThirtyMetresUpfieldFromABallBehind) {
    const Vector2D self(-10.0, 0.0);
    for (const double dir : {-120.0, -100.0, -60.0}) {
        const Vector2D rel = Vector2D::polar2vector(0.9, AngleDeg(dir));
        const Vector2D ball = self + rel;
        rcsc_test::RecordingAgent agent, twin;
        for (rcsc_test::RecordingAgent* a : {&agent, &twin}) {
            a->builder().self(self, 0.0).selfVel(Vector2D(0.0, 0.0)).ball(ball).update();
        }
        ASSERT_TRUE(Body_AdvanceBall2009().execute(&agent)) << rel;
        ASSERT_TRUE(Body_SmartKick(ball + Vector2D(30.0, 0.0), ServerParam::i().ballSpeedMax(), 0.0,
                                   Body_AdvanceBall2009::DEFAULT_MAX_STEP)
                        .execute(&twin))
            << rel;
        ASSERT_EQ(agent.queued().body, CommandRecord::Body::Kick) << rel;
        EXPECT_NEAR(agent.queued().kick_power, twin.queued().kick_power, 1e-9) << rel;
        EXPECT_NEAR(agent.queued().kick_dir, twin.queued().kick_dir, 1e-9) << rel;
    }
}

}  // namespace

namespace {

// A ball running back fast behind the kicker cannot be sent forward (within 90 degrees of
// upfield) at half a metre per second in any direction: the clearance kicks nothing and
// says so.
TEST(ClearBall, NothingWhenNoForwardDirectionIsFastEnough) {
    rcsc_test::RecordingAgent agent;
    agent.builder().self(Vector2D(-20.0, 0.0), 0.0).selfVel(Vector2D(0.0, 0.0));
    agent.builder().ball(Vector2D(-20.9, 0.0), Vector2D(-2.5, 0.0)).update();
    ASSERT_TRUE(agent.world().self().isKickable());
    EXPECT_FALSE(Body_ClearBall2009().execute(&agent));
    EXPECT_EQ(agent.queued().body, CommandRecord::Body::None);
}

}  // namespace
