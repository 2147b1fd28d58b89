// Set plays on built worlds: the coach's marker assignment, who takes our kicks, the
// indirect free kick's movers and kicker, and the free kick's kick.
#include "recording_agent.h"

#include "defence/bhv_go_to_static_ball.h"
#include "defence/bhv_prepare_set_play_kick.h"
#include "defence/bhv_set_play.h"
#include "defence/bhv_set_play_free_kick.h"
#include "defence/bhv_set_play_goal_kick.h"
#include "defence/bhv_set_play_indirect_free_kick.h"
#include "defence/bhv_set_play_kick_in.h"
#include "defence/bhv_zentorik_mark.h"

#include <rcsc/message/say_messages.h>
#include <rcsc/param/player_type.h>
#include <rcsc/param/server_param.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>

using rcsc::CommandRecord;
using rcsc::GameMode;
using rcsc::Vector2D;
using rcsc_test::RecordingAgent;

namespace {

const char* const PLAYER_TYPES_TEXT =
    "(player_types (1 -1)(2 -1)(3 -1)(4 -1)(5 -1)(6 -1)(7 3)(8 -1)(9 -1)(10 -1)(11 0))";

// Runs `decide` on a fresh sight each cycle until it queues a kick, for at most `cycles`
// cycles; true when it kicked (the kick's cycle is the agent's current one).
bool kicks_within(RecordingAgent& agent, int cycles, const std::function<void()>& decide) {
    for (int cycle = 0; cycle < cycles; ++cycle) {
        agent.builder().seeNow().update();
        decide();
        if (agent.queued().body == CommandRecord::Body::Kick) return true;
        agent.newCycle();
    }
    return false;
}

// True when the queued kick sends the ball out of the kicker's reach by the next cycle: a
// ball left in reach would be the kicker's second touch in play_on.
bool ball_leaves_reach(const RecordingAgent& agent) {
    const rcsc::PlayerType& type = agent.world().self().playerType();
    const double kickable = type.playerSize() + type.kickableMargin() + rcsc::ServerParam::i().ballSize();
    return agent.effector().queuedNextBallPos().dist(agent.effector().queuedNextMyPos()) > kickable;
}

}  // namespace

TEST(ZentorikMark, MarkerTextNamesTheOpponentOfEachNumber) {
    struct Case {
        const char* text;
        int unum;
        int opponent;
    };
    const Case cases[] = {
        {"M5/////////", 2, 5},   {"M5/////////", 3, 0},  {"M5/////////", 1, 0},  // the goalie reads the 'M'
        {"M////////AB", 10, 10}, {"M////////AB", 11, 11}, {"M////////AB", 9, 0},
        {"M5", 2, 5},            {"M5", 3, 0},           {"M5", 11, 0},          // beyond the text's end
        {"M19CDb23456", 2, 0},   {"M19CDb23456", 3, 9},  {"M19CDb23456", 4, 0},  // '1' and unknown letters
        {"M19CDb23456", 6, 0},   {PLAYER_TYPES_TEXT, 2, 0}, {"", 2, 0},
        {"M5/////////", 0, 0},   {"M5/////////", 12, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Bhv_ZentorikMark::assigned_opponent(c.text, c.unum), c.opponent) << c.text << " #" << c.unum;
    }
    for (int unum = 3; unum <= 11; ++unum) {
        EXPECT_EQ(Bhv_ZentorikMark::assigned_opponent("M5", unum), 0) << unum;
    }
}

namespace {

// Player 2 at the opponents' free kick with the ball at (0, 0) and marker text `text`.
struct MarkWorld {
    explicit MarkWorld(const std::string& text, long cycle = 201) : agent(rcsc::LEFT, 2) {
        agent.builder().time(cycle).mode(GameMode::FreeKick_, rcsc::RIGHT, 3).self({-20.0, 0.0}).ball({0.0, 0.0});
        agent.mutableAudioSensor().setFreeform(text, rcsc::GameTime(cycle - 5, 0));
    }
    RecordingAgent agent;
};

}  // namespace

TEST(ZentorikMark, RunsToTheAssignedOpponentUnlessThePointIsUseless) {
    struct Case {
        const char* name;
        std::string text;
        Vector2D opponent;
        Vector2D home;
        long cycle;
        bool acts;
    };
    const Case cases[] = {
        {"marks", "M5/////////", {-15.0, 5.0}, {-20.0, 0.0}, 201, true},
        {"no marker text", PLAYER_TYPES_TEXT, {-15.0, 5.0}, {-20.0, 0.0}, 201, false},
        {"assigned nobody", "M/5////////", {-15.0, 5.0}, {-20.0, 0.0}, 201, false},
        {"near the ball", "M5/////////", {0.5, 0.0}, {-20.0, 0.0}, 201, false},
        {"shoot-chance area", "M5/////////", {45.0, 3.0}, {-20.0, 0.0}, 201, false},
        // 20 m from home and ahead of the ball: given up on every tenth cycle only.
        {"far ahead, cycle 120", "M5/////////", {20.0, 5.0}, {0.0, 5.0}, 120, false},
        {"far ahead, cycle 121", "M5/////////", {20.0, 5.0}, {0.0, 5.0}, 121, true},
    };
    for (const Case& c : cases) {
        MarkWorld w(c.text, c.cycle);
        w.agent.builder().opponent(5, c.opponent);
        w.agent.builder().update();
        EXPECT_EQ(w.agent.run(Bhv_ZentorikMark(c.home)), c.acts) << c.name;
        EXPECT_EQ(w.agent.queued().body != CommandRecord::Body::None, c.acts) << c.name;
    }
}

TEST(ZentorikMark, UnseenAssignedOpponentCostsASearchTurn) {
    MarkWorld w("M5/////////");
    w.agent.builder().update();
    EXPECT_TRUE(w.agent.run(Bhv_ZentorikMark({-20.0, 0.0})));
    EXPECT_EQ(w.agent.queued().body, CommandRecord::Body::Turn);
}

TEST(SetPlay, OpponentsSetPlayKeepsAwayFromTheBallAndTheirKickOffInOurHalf) {
    // A home 5 m from the ball: the player heads for x = ball.x - sqrt(121 - dy^2) at the same
    // y, so it never walks into the 9.15 m circle; at their kick-off it stays in our half.
    struct Case {
        GameMode::Type mode;
        Vector2D ball;
        Vector2D home;
        Vector2D self;
    };
    const Case cases[] = {
        {GameMode::FreeKick_, {10.0, 0.0}, {13.0, 4.0}, {-5.0, 20.0}},
        {GameMode::KickIn_, {10.0, 34.0}, {10.0, 30.0}, {-5.0, 20.0}},
        {GameMode::KickOff_, {0.0, 0.0}, {3.0, 5.0}, {-20.0, 5.0}},
    };
    for (const Case& c : cases) {
        RecordingAgent agent(rcsc::LEFT, 7);
        agent.builder().mode(c.mode, rcsc::RIGHT, 3).self(c.self, 0.0).ball(c.ball);
        agent.builder().update();
        EXPECT_TRUE(agent.run(Bhv_SetPlay(c.home)));
        // Walking toward the target; the first command is a turn or a dash toward it.
        ASSERT_NE(agent.queued().body, CommandRecord::Body::None) << c.mode;
    }
}

TEST(SetPlay, DetourAroundTheBallOnTheWayToTheTarget) {
    RecordingAgent agent(rcsc::LEFT, 7);
    agent.builder().mode(GameMode::FreeKick_, rcsc::RIGHT, 3).self({-20.0, 0.0}).ball({0.0, 0.5});
    agent.builder().update();
    const Vector2D target = Bhv_SetPlay::get_avoid_circle_point(agent.world(), {20.0, 0.0}, 0);
    EXPECT_NEAR(target.dist({0.0, 0.5}), 11.5, 1e-6);
    EXPECT_LT(target.y, 0.0);  // the ball lies left of the path: pass it on the right

    // A target nearer than the ball, or a ball far from the path, is kept.
    EXPECT_EQ(Bhv_SetPlay::get_avoid_circle_point(agent.world(), {-25.0, 0.0}, 0), Vector2D(-25.0, 0.0));
    EXPECT_EQ(Bhv_SetPlay::get_avoid_circle_point(agent.world(), {20.0, 30.0}, 0), Vector2D(20.0, 30.0));
}

TEST(SetPlay, NobodyKicksInTheFirst30CyclesUnlessAKickInHasNoTeammate) {
    struct Case {
        const char* name;
        GameMode::Type mode;
        bool teammate;
        int count;
        bool kicker;
    };
    const Case cases[] = {
        {"free kick", GameMode::FreeKick_, true, 29, false},  {"free kick", GameMode::FreeKick_, true, 30, true},
        {"free kick alone", GameMode::FreeKick_, false, 29, false},
        {"kick-in", GameMode::KickIn_, true, 29, false},      {"kick-in", GameMode::KickIn_, true, 30, true},
        {"kick-in alone", GameMode::KickIn_, false, 0, true}, {"goal kick", GameMode::GoalKick_, true, 29, false},
        {"goal kick", GameMode::GoalKick_, true, 30, true},   {"goal kick alone", GameMode::GoalKick_, false, 29, false},
    };
    for (const Case& c : cases) {
        RecordingAgent agent(rcsc::LEFT, 7);
        const Vector2D home(10.0, 0.0);
        agent.builder().mode(c.mode, rcsc::LEFT, c.count).self({9.0, 0.0}).ball({10.0, 0.0});
        if (c.teammate) agent.builder().teammate(8, {20.0, 10.0});
        agent.builder().update();
        bool kicker = false;
        if (c.mode == GameMode::FreeKick_) kicker = Bhv_SetPlayFreeKick(home).isKicker(&agent);
        if (c.mode == GameMode::KickIn_) kicker = Bhv_SetPlayKickIn(home).isKicker(&agent);
        if (c.mode == GameMode::GoalKick_) kicker = Bhv_SetPlayGoalKick(home).isKicker(&agent);
        EXPECT_EQ(kicker, c.kicker) << c.name << " at " << c.count;
    }
}

// Our goalie at the ball never takes a free kick or kick-in (it runs its own behaviour then):
// measured against it nobody was the kicker and the referee dropped the ball. Another
// teammate at the ball still takes the kick instead of the player.
TEST(SetPlay, OurGoalieAtTheBallLeavesTheKickToTheFieldPlayers) {
    const struct {
        const char* name;
        GameMode::Type mode;
        int at_ball;  // the teammate standing at the ball
        bool kicker;
    } cases[] = {
        {"free kick, goalie at the ball", GameMode::FreeKick_, 1, true},
        {"free kick, number 8 at the ball", GameMode::FreeKick_, 8, false},
        {"kick-in, goalie at the ball", GameMode::KickIn_, 1, true},
        {"kick-in, number 8 at the ball", GameMode::KickIn_, 8, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingAgent agent(rcsc::LEFT, 2);
        const Vector2D ball(-35.0, -34.0);
        agent.builder().mode(c.mode, rcsc::LEFT, 40).self({-37.0, -30.0}).ball(ball);
        agent.builder().teammate(c.at_ball, ball + Vector2D(0.0, 0.4)).goalie(c.at_ball == 1);
        agent.builder().teammate(4, {-20.0, -20.0});
        agent.builder().update();
        const Vector2D home(-37.0, -28.0);
        const bool kicker = c.mode == GameMode::FreeKick_ ? Bhv_SetPlayFreeKick(home).isKicker(&agent)
                                                           : Bhv_SetPlayKickIn(home).isKicker(&agent);
        EXPECT_EQ(kicker, c.kicker);
    }
}

TEST(SetPlayFreeKick, KickWithoutPassOrTeammateGoesAtTheGoalAndNoKickHasZeroSpeed) {
    const rcsc::ServerParam& sp = rcsc::ServerParam::i();
    RecordingAgent agent(rcsc::LEFT, 7);
    agent.builder().mode(GameMode::FreeKick_, rcsc::LEFT, 40).self({9.5, 0.0}).ball({10.0, 0.0});
    agent.builder().update();
    const double max_speed = sp.maxPower() * agent.world().self().kickRate();
    ASSERT_GT(max_speed, 0.0);

    auto kick = Bhv_SetPlayFreeKick::choose_kick(agent.world(), nullptr, false, Vector2D(), 0.0);
    EXPECT_EQ(kick.target, Vector2D(sp.pitchHalfLength(), -0.8 * sp.goalHalfWidth()));
    EXPECT_DOUBLE_EQ(kick.speed, max_speed);

    // A planned pass with no library pass (speed 0): its own speed, above 0 and capped.
    const Vector2D planned(25.0, 5.0);
    kick = Bhv_SetPlayFreeKick::choose_kick(agent.world(), &planned, false, Vector2D(), 0.0);
    EXPECT_EQ(kick.target, planned);
    EXPECT_GT(kick.speed, 0.0);
    EXPECT_LE(kick.speed, max_speed);
    // The library's speed for another point is replaced; for the same point it is kept.
    const double other = Bhv_SetPlayFreeKick::choose_kick(agent.world(), &planned, true, {0.0, 30.0}, 0.9).speed;
    EXPECT_DOUBLE_EQ(other, kick.speed);
    EXPECT_DOUBLE_EQ(Bhv_SetPlayFreeKick::choose_kick(agent.world(), &planned, true, planned, 0.9).speed, 0.9);

    // With a teammate known and no pass: at the teammate.
    agent.builder().teammate(8, {20.0, 0.0});
    agent.builder().update();
    kick = Bhv_SetPlayFreeKick::choose_kick(agent.world(), nullptr, false, Vector2D(), 0.0);
    EXPECT_EQ(kick.target, Vector2D(20.0, 0.0));
    EXPECT_GT(kick.speed, 0.0);
}

namespace {

// Our indirect free kick for player 7, `count` cycles in, ball at (0, 0), opponents at
// x = 10 and 12.
void our_indirect_kick(RecordingAgent& agent, int count, const Vector2D& self)
{
    agent.builder().mode(GameMode::IndFreeKick_, rcsc::LEFT, count).self(self).ball({0.0, 0.0});
    agent.builder().opponent(3, {10.0, -5.0});
    agent.builder().opponent(4, {12.0, 5.0});
}

}  // namespace

TEST(SetPlayIndirectFreeKick, MoversStayOnsideAndApart) {
    RecordingAgent agent(rcsc::LEFT, 7);
    our_indirect_kick(agent, 10, {-10.0, 0.0});
    agent.builder().teammate(9, {5.0, 12.0});
    agent.builder().update();
    const double line = agent.world().offsideLineX();
    ASSERT_GE(line, 9.9);  // sighted from 20 m: a little of the rounding given away

    for (const Vector2D home : {Vector2D(30.0, -10.0), Vector2D(line - 0.5, 20.0), Vector2D(line - 1.0, 11.0)}) {
        EXPECT_LE(Bhv_SetPlayIndirectFreeKick::our_move_target(agent.world(), home).x, line - 1.0) << home;
    }
    // 2 m from teammate 9: pushed 2.5 m further away, to 4.5 m.
    const Vector2D pushed = Bhv_SetPlayIndirectFreeKick::our_move_target(agent.world(), {5.0, 10.0});
    EXPECT_NEAR(pushed.dist({5.0, 12.0}), 4.5, 1e-6);
}

TEST(SetPlayIndirectFreeKick, FarMoverAsksTheKickerToWait) {
    RecordingAgent agent(rcsc::LEFT, 7);
    our_indirect_kick(agent, 10, {-30.0, 0.0});
    agent.builder().teammate(8, {0.5, 0.0});
    agent.builder().update();
    Bhv_SetPlayIndirectFreeKick::S_kicker_canceled = false;
    EXPECT_TRUE(agent.run(Bhv_SetPlayIndirectFreeKick({5.0, 0.0})));
    EXPECT_TRUE(agent.sayAs<rcsc::WaitRequestMessage>());

    // Near its place it asks nothing.
    RecordingAgent near(rcsc::LEFT, 7);
    our_indirect_kick(near, 10, {4.0, 0.0});
    near.builder().teammate(8, {0.5, 0.0});
    near.builder().update();
    EXPECT_TRUE(near.run(Bhv_SetPlayIndirectFreeKick({5.0, 0.0})));
    EXPECT_FALSE(near.sayAs<rcsc::WaitRequestMessage>());
}

TEST(SetPlayIndirectFreeKick, OfTwoPlayersAtTheBallTheFartherGivesUp) {
    struct Case {
        int count;
        Vector2D self;
        Vector2D mate;
        bool kicker;
        bool canceled;
    };
    const Case cases[] = {
        {10, {2.5, 0.0}, {0.0, 2.3}, false, true},    // both within 3 m, the teammate nearer
        {10, {2.3, 0.0}, {0.0, 2.5}, true, false},    // the nearer one kicks
        {10, {2.9, 0.0}, {0.0, 1.0}, false, false},   // a large gap: simply not the kicker
        {3, {0.3, 0.0}, {0.0, 5.0}, false, false},    // the first 5 cycles: nobody kicks
    };
    for (const Case& c : cases) {
        RecordingAgent agent(rcsc::LEFT, 7);
        our_indirect_kick(agent, c.count, c.self);
        agent.builder().teammate(8, c.mate);
        agent.builder().update();
        Bhv_SetPlayIndirectFreeKick::S_kicker_canceled = false;
        EXPECT_EQ(Bhv_SetPlayIndirectFreeKick({0.0, 0.0}).isKicker(&agent), c.kicker) << c.self;
        EXPECT_EQ(Bhv_SetPlayIndirectFreeKick::S_kicker_canceled, c.canceled) << c.self;
    }
    Bhv_SetPlayIndirectFreeKick::S_kicker_canceled = false;
}

// The kicker's walk-up to the ball for a kick along +x. Near the ball a player slightly off
// the kick line must step onto it rather than walk back to the point 2.3 m behind the ball,
// which let a kicker circle the ball until the referee dropped it.
TEST(GoToStaticBall, NearTheBallStepsOntoTheKickLineInsteadOfWalkingBack) {
    struct Case {
        const char* name;
        double off_line;  // degrees between the kick line and the ball's direction from the player
        double dist;      // the player's distance from the ball
        bool acts;
        CommandRecord::Body body;
        double min_dash_dir;
        double max_dash_dir;
    };
    const Case cases[] = {
        {"ready behind the ball", 5.0, 0.42, false, CommandRecord::Body::None, 0.0, 0.0},
        {"on the line, 1.5 m away: dash at the ball", 0.0, 1.5, true, CommandRecord::Body::Dash, -1.0, 1.0},
        // the see reads a ball at 0.45 m as 0.4 or 0.5 m, and its direction wobbles there
        {"20 deg off at 0.5 m: ready", 20.0, 0.5, false, CommandRecord::Body::None, 0.0, 0.0},
        {"40 deg off at 0.55 m: ready", 40.0, 0.55, false, CommandRecord::Body::None, 0.0, 0.0},
        {"20 deg off at 0.7 m: side-step toward the line", 20.0, 0.7, true, CommandRecord::Body::Dash, 20.0, 90.0},
        {"20 deg off at 3 m: walk to the point behind", 20.0, 3.0, true, CommandRecord::Body::Turn, 0.0, 0.0},
        {"60 deg off at 0.5 m: walk to the point behind", 60.0, 0.5, true, CommandRecord::Body::Turn, 0.0, 0.0},
        // facing the point behind the ball straight across it: a dash would run into the ball
        {"3 m in front facing the ball: turn to pass beside it", 176.0, 3.0, true, CommandRecord::Body::Turn, 0.0,
         0.0},
    };
    const Vector2D ball(-47.0, 9.0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingAgent agent(rcsc::LEFT, 3);
        agent.builder()
            .time(800)
            .mode(GameMode::GoalKick_, rcsc::LEFT, 40)
            .self(ball + Vector2D::polar2vector(c.dist, 180.0 + c.off_line), c.off_line)
            .ball(ball);
        agent.builder().update();
        EXPECT_EQ(agent.run(Bhv_GoToStaticBall(0.0)), c.acts);
        EXPECT_EQ(agent.queued().body, c.body);
        if (c.body == CommandRecord::Body::Dash) {
            EXPECT_GE(agent.queued().dash_dir, c.min_dash_dir);
            EXPECT_LE(agent.queued().dash_dir, c.max_dash_dir);
        }
    }
}

// A kick-in kicker near the opponents' goal line with nobody to pass to kicks toward the far
// side as fast as it can once its wait is over; asking for ballSpeedMax without force mode
// queued nothing and the kicker waited again until the drop ball.
TEST(SetPlayKickIn, KickerAloneNearTheirGoalLineKicksAfterItsWait) {
    RecordingAgent agent(rcsc::LEFT, 9);
    const Vector2D ball(40.0, -34.0);
    agent.builder().time(500).mode(GameMode::KickIn_, rcsc::LEFT, 40).self(ball + Vector2D(0.0, -0.42), 90.0).ball(ball);
    bool kicked = false;
    for (int cycle = 0; cycle < 15 && !kicked; ++cycle) {
        agent.builder().seeNow().update();
        EXPECT_TRUE(agent.run(Bhv_SetPlayKickIn(Vector2D(30.0, -20.0))));
        kicked = agent.queued().body == CommandRecord::Body::Kick;
        agent.newCycle();
    }
    EXPECT_TRUE(kicked);
}

// The goal-kick kicker at the ball turns to face it only on a fresh sight: the remembered
// direction wanders by more than the 3-degree tolerance at that range, and turning on it kept
// the kicker from ever looking around and kicking.
TEST(SetPlayGoalKick, KickerTurnsToTheBallOnlyWhenItSeesIt) {
    const struct {
        int ball_pos_count;
        CommandRecord::Body body;
    } cases[] = {{0, CommandRecord::Body::Turn}, {2, CommandRecord::Body::None}};
    const Vector2D ball(-47.0, 9.16);
    for (const auto& c : cases) {
        RecordingAgent agent(rcsc::LEFT, 3);
        agent.builder()
            .time(800)
            .mode(GameMode::GoalKick_, rcsc::LEFT, 40)
            .self(ball + Vector2D(-0.42, 0.0), 10.0)
            .ball(ball, Vector2D(0.0, 0.0), c.ball_pos_count);
        agent.builder().update();
        EXPECT_TRUE(agent.run(Bhv_SetPlayGoalKick(Vector2D(-40.0, 17.0))));
        EXPECT_EQ(agent.queued().body, c.body) << "ball seen " << c.ball_pos_count << " cycles ago";
    }
}

// A kicker ready at the ball waits its cycles and, when tired, until its stamina is back; near
// the referee's drop ball it kicks at once instead, tired or not.
TEST(PrepareSetPlayKick, ReadyKickerKicksAtOnceNearTheDropBall) {
    const struct {
        int setplay_count;
        bool waits;
    } cases[] = {{40, true}, {95, false}};
    const Vector2D ball(10.0, -34.0);
    for (const auto& c : cases) {
        RecordingAgent agent(rcsc::LEFT, 9);
        agent.builder()
            .time(500)
            .mode(GameMode::KickIn_, rcsc::LEFT, c.setplay_count)
            .self(ball + Vector2D(0.0, -0.42), 90.0)
            .selfStamina(3000.0)
            .ball(ball)
            .seeNow()
            .update();
        EXPECT_EQ(agent.run(Bhv_PrepareSetPlayKick(90.0, 10)), c.waits) << "count " << c.setplay_count;
    }
}

// The kick-in's advance is a single kick that sends the ball away from the kicker: a first
// kick of two left the ball at its feet, and the second one, in play_on by then, was the
// kicker's second touch (the referee's free-kick fault).
TEST(SetPlayKickIn, AdvanceSendsTheBallAwayInOneKick) {
    RecordingAgent agent(rcsc::LEFT, 4);
    const Vector2D ball(-10.0, -34.0);
    // the ball 30 degrees off the body, where two kicks would give the faster advance
    agent.builder()
        .time(500)
        .mode(GameMode::KickIn_, rcsc::LEFT, 40)
        .self(ball - Vector2D::polar2vector(0.42, 120.0), 90.0)
        .ball(ball);
    ASSERT_TRUE(kicks_within(agent, 15, [&] { EXPECT_TRUE(agent.run(Bhv_SetPlayKickIn(Vector2D(-15.0, -20.0)))); }));
    EXPECT_TRUE(ball_leaves_reach(agent));
}

// A kicker found ready at the ball stays ready while it does not see the ball: the estimate of
// its own position drifts by decimetres between sights, which at the feet turns the ball's
// direction by tens of degrees and sent ready kickers walking round the ball again. A fresh
// sight, or no ready judgement the cycle before, decides anew.
TEST(GoToStaticBall, ReadyKickerStaysReadyUntilItSeesTheBallAgain) {
    const struct {
        const char* name;
        bool ready_before;
        int ball_pos_count;
        bool acts;
    } cases[] = {
        {"ready before, ball unseen", true, 1, false},
        {"ready before, ball seen 60 deg off", true, 0, true},
        {"not ready before, ball unseen", false, 1, true},
    };
    const Vector2D ball(10.0, -34.0);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingAgent agent(rcsc::LEFT, 9);
        agent.builder().time(900).mode(GameMode::KickIn_, rcsc::LEFT, 40);
        agent.builder().self(ball + Vector2D::polar2vector(c.ready_before ? 0.42 : 3.0, -90.0), 90.0).ball(ball);
        agent.builder().update();
        EXPECT_EQ(agent.run(Bhv_GoToStaticBall(90.0)), !c.ready_before);
        agent.newCycle();
        // the next cycle the player's own estimate has drifted: the ball 60 degrees off the line
        agent.builder().self(ball + Vector2D::polar2vector(0.6, -150.0), 90.0).ball(ball, Vector2D(0.0, 0.0),
                                                                                     c.ball_pos_count);
        agent.builder().update();
        EXPECT_EQ(agent.run(Bhv_GoToStaticBall(90.0)), c.acts);
    }
}

// A kicker ready at the ball 10 cycles (at the goal kick 20) before the referee's drop ball
// kicks at once: a turn to face, a look around or a wait for the clock then only handed the
// ball to the drop ball. The goal kick's ball then goes straight upfield, out of the area.
// Earlier it still faces and looks around first.
TEST(SetPlayKick, KickerAtTheBallKicksAtOnceNearTheDropBall) {
    const struct {
        const char* name;
        GameMode::Type mode;
        int setplay_count;
        CommandRecord::Body body;
    } cases[] = {
        {"free kick, facing away", GameMode::FreeKick_, 60, CommandRecord::Body::Turn},
        {"free kick, facing away, drop ball near", GameMode::FreeKick_, 92, CommandRecord::Body::Kick},
        {"goal kick, nobody seen", GameMode::GoalKick_, 60, CommandRecord::Body::None},
        {"goal kick, nobody seen, drop ball near", GameMode::GoalKick_, 92, CommandRecord::Body::Kick},
        // the goal kick's ball must still leave the area: it is due 30 cycles before the drop
        {"goal kick, nobody seen, 72 cycles in", GameMode::GoalKick_, 72, CommandRecord::Body::Kick},
        {"free kick, facing away, 82 cycles in", GameMode::FreeKick_, 82, CommandRecord::Body::Turn},
        {"indirect free kick, facing away", GameMode::IndFreeKick_, 60, CommandRecord::Body::Turn},
        {"indirect free kick, facing away, drop ball near", GameMode::IndFreeKick_, 92, CommandRecord::Body::Kick},
    };
    long time = 700;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Vector2D ball = c.mode == GameMode::GoalKick_ ? Vector2D(-47.0, 9.16) : Vector2D(0.0, 20.0);
        RecordingAgent agent(rcsc::LEFT, 6);
        // each case a set play of its own, after the kick of the case before
        time += 200;
        // standing behind the ball for a kick along +x; at the free kicks the body is 30 degrees
        // off the facing point, at the goal kick it faces the ball
        agent.builder()
            .time(time)
            .mode(c.mode, rcsc::LEFT, c.setplay_count)
            .self(ball + Vector2D(-0.42, 0.0), c.mode == GameMode::GoalKick_ ? 0.0 : -30.0)
            .ball(ball)
            .seeNow()
            .update();
        if (c.mode == GameMode::FreeKick_) {
            agent.run(Bhv_SetPlayFreeKick(Vector2D(0.0, 10.0)));
        } else if (c.mode == GameMode::GoalKick_) {
            agent.run(Bhv_SetPlayGoalKick(Vector2D(-40.0, 17.0)));
        } else {
            agent.run(Bhv_SetPlayIndirectFreeKick(Vector2D(0.0, 10.0)));
        }
        EXPECT_EQ(agent.queued().body, c.body);
        if (c.mode == GameMode::GoalKick_ && c.body == CommandRecord::Body::Kick) {
            // straight out of the area, not along the goal mouth
            EXPECT_LT(agent.effector().queuedNextBallVel().th().abs(), 15.0);
        }
    }
}

// Near the drop ball a kicker with the ball anywhere at its feet is ready, where earlier it
// would still walk round to line up.
TEST(GoToStaticBall, BallAtTheFeetIsReadyNearTheDropBall) {
    const struct {
        int setplay_count;
        bool acts;
    } cases[] = {{60, true}, {92, false}};
    const Vector2D ball(0.0, 20.0);
    for (const auto& c : cases) {
        RecordingAgent agent(rcsc::LEFT, 6);
        // the ball 0.8 m away square to the kick line
        agent.builder()
            .time(700)
            .mode(GameMode::FreeKick_, rcsc::LEFT, c.setplay_count)
            .self(ball + Vector2D(0.0, -0.8), 0.0)
            .ball(ball);
        agent.builder().update();
        EXPECT_EQ(agent.run(Bhv_GoToStaticBall(0.0)), c.acts) << "count " << c.setplay_count;
    }
}

// At the feet the ball's place relative to the player comes from this cycle's sight: the
// steady estimate of the stopped ball minus the player's jumping own estimate put a ball
// straight ahead more than 45 degrees off the kick line, and the kicker walked off round it.
TEST(GoToStaticBall, SightAtTheFeetDecidesTheKickerIsReady) {
    RecordingAgent agent(rcsc::LEFT, 7);
    const Vector2D ball(14.0, -34.0);
    const Vector2D self = ball + Vector2D(0.0, -0.42);
    // the estimate from earlier sights: 60 degrees off the kick line (+90)
    agent.builder().time(300).mode(GameMode::KickIn_, rcsc::LEFT, 60).self(self, 90.0);
    agent.builder().ball(self + Vector2D::polar2vector(0.45, 150.0), Vector2D(0.0, 0.0), 1).update();
    EXPECT_TRUE(agent.run(Bhv_GoToStaticBall(90.0)));
    agent.clear();
    // this cycle's sight: straight ahead on the kick line; a rough sight moves the blended
    // estimate only a little
    agent.mutableWorld().ballRef().updateBySee(self, Vector2D(0.0, 0.42), 0.3, nullptr);
    ASSERT_GT((agent.world().ball().angleFromSelf() - 90.0).abs(), 45.0);
    EXPECT_FALSE(agent.run(Bhv_GoToStaticBall(90.0)));
}

// A tired kicker walks up at the stamina-saving power while that still brings it to the ball
// before the kick is due, and runs when it would not: at about 13 power a kicker 15 m away
// reached the ball of our goal kick only after the referee had dropped it.
TEST(GoToStaticBall, TiredKickerRunsWhenItsWalkWouldMissTheDropBall) {
    const struct {
        const char* name;
        GameMode::Type mode;
        double dist;
        int setplay_count;
        bool runs;
    } cases[] = {
        {"free kick, 15 m away, 80 cycles in", GameMode::FreeKick_, 15.0, 80, true},
        {"free kick, 4 m away, 20 cycles in", GameMode::FreeKick_, 4.0, 20, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Vector2D ball = c.mode == GameMode::GoalKick_ ? Vector2D(-47.0, 9.16) : Vector2D(0.0, 20.0);
        RecordingAgent agent(rcsc::LEFT, 3);
        // straight behind the ball on the kick line, facing along it
        agent.builder()
            .time(1200)
            .mode(c.mode, rcsc::LEFT, c.setplay_count)
            .self(ball + Vector2D(-c.dist, 0.0), 0.0)
            .selfStamina(5000.0)
            .ball(ball);
        agent.builder().update();
        EXPECT_TRUE(agent.run(Bhv_GoToStaticBall(0.0)));
        ASSERT_EQ(agent.queued().body, CommandRecord::Body::Dash);
        if (c.runs) {
            EXPECT_GT(agent.queued().dash_power, 50.0);
        } else {
            EXPECT_LT(agent.queued().dash_power, 20.0);
        }
    }
}

// Our goal kick stays in force until the ball leaves the penalty area. The kicker's pass is a
// single kick that sends the ball away, and afterwards the kicker leaves the ball alone: a
// three-kick pass left it rolling at its feet, the kicker went after it and touched it
// again, which the referee calls a free-kick fault.
TEST(SetPlayGoalKick, KickerPassesOnceAndLeavesTheBallAlone) {
    RecordingAgent agent(rcsc::LEFT, 3);
    const Vector2D ball(-47.0, 9.16);
    agent.builder().time(3000).mode(GameMode::GoalKick_, rcsc::LEFT, 60).self(ball + Vector2D(-0.42, 0.0), 0.0);
    agent.builder().ball(ball).seeNow();
    agent.builder().teammate(8, {-25.0, 20.0}).body(0.0).posCount(0);
    // after its look around
    ASSERT_TRUE(kicks_within(agent, 10, [&] { agent.run(Bhv_SetPlayGoalKick(Vector2D(-40.0, 17.0))); }));
    EXPECT_TRUE(ball_leaves_reach(agent));

    // next cycle: the ball rolling slowly past the kicker, still kickable, mode unchanged
    agent.newCycle();
    agent.builder().ball(ball + Vector2D(0.3, 0.3), Vector2D(0.2, 0.2)).seeNow().update();
    EXPECT_FALSE(Bhv_SetPlayGoalKick(Vector2D(-40.0, 17.0)).isKicker(&agent));
}

// Once the goal kick is kicked, the ball rolls toward the edge of the area and the mode lasts
// until it leaves: a teammate nearest to it is not a new kicker (its touch would make the
// referee take the goal kick again), while the placed ball at rest has one.
TEST(SetPlayGoalKick, NobodyTakesARollingGoalKickBall) {
    const struct {
        const char* name;
        Vector2D vel;
        bool kicker;
    } cases[] = {
        {"placed ball", {0.0, 0.0}, true},
        {"kicked ball rolling out", {-0.8, -1.1}, false},
    };
    for (const auto& c : cases) {
        RecordingAgent agent(rcsc::RIGHT, 3);
        const Vector2D ball(-41.0, 17.0);
        agent.builder().time(5514).mode(GameMode::GoalKick_, rcsc::RIGHT, 69).self(ball + Vector2D(0.6, 0.0), 180.0);
        agent.builder().ball(ball, c.vel).seeNow().update();
        EXPECT_EQ(Bhv_SetPlayGoalKick(Vector2D(-40.0, 17.0)).isKicker(&agent), c.kicker) << c.name;
    }
}
