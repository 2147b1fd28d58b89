// What every action promises whatever the scene: no agent, no command (and no crash); an
// agent, the command queued and reported. And the defaults the kick planner's inputs start
// from, which callers that fill only some fields rely on.
#include "recording_agent.h"

#include <rcsc/action/bhv_emergency.h>
#include <rcsc/action/bhv_go_to_point_look_ball.h>
#include <rcsc/action/bhv_neck_body_to_ball.h>
#include <rcsc/action/bhv_scan_field.h>
#include <rcsc/action/body_go_to_point.h>
#include <rcsc/action/body_intercept.h>
#include <rcsc/action/body_stop_dash.h>
#include <rcsc/action/body_turn_to_angle.h>
#include <rcsc/action/body_turn_to_ball.h>
#include <rcsc/action/body_turn_to_point.h>
#include <rcsc/action/kick_table.h>
#include <rcsc/action/kick_world.h>
#include <rcsc/action/neck_scan_field.h>
#include <rcsc/action/neck_turn_to_ball.h>
#include <rcsc/action/neck_turn_to_ball_or_scan.h>
#include <rcsc/action/neck_turn_to_goalie_or_scan.h>
#include <rcsc/action/neck_turn_to_low_conf_teammate.h>
#include <rcsc/action/neck_turn_to_point.h>
#include <rcsc/action/neck_turn_to_relative.h>
#include <rcsc/action/view_normal.h>
#include <rcsc/action/view_synch.h>
#include <rcsc/action/view_wide.h>
#include <rcsc/param/player_type.h>

#include <gtest/gtest.h>

#include <functional>

using rcsc::AngleDeg;
using rcsc::PlayerAgent;
using rcsc::Vector2D;

namespace {

struct Named {
    const char* what;
    std::function<bool(PlayerAgent*)> run;
};

// Every action that may be handed a missing agent (the neck and view actions are run by
// the agent after the decision, the behaviours by roles that may hold none) answers false.
TEST(ActionContract, NoAgentNoCommand) {
    const Named actions[] = {
        {"emergency", [](PlayerAgent* a) { return rcsc::Bhv_Emergency().execute(a); }},
        {"go to point look ball",
         [](PlayerAgent* a) { return rcsc::Bhv_GoToPointLookBall(Vector2D(5, 0), 0.5, 100.0).execute(a); }},
        {"neck body to ball", [](PlayerAgent* a) { return rcsc::Bhv_NeckBodyToBall().execute(a); }},
        {"scan field", [](PlayerAgent* a) { return rcsc::Bhv_ScanField().execute(a); }},
        {"go to point", [](PlayerAgent* a) { return rcsc::Body_GoToPoint2009(Vector2D(5, 0), 0.5, 100.0).execute(a); }},
        {"intercept", [](PlayerAgent* a) { return rcsc::Body_Intercept2009().execute(a); }},
        {"stop dash", [](PlayerAgent* a) { return rcsc::Body_StopDash(true).execute(a); }},
        {"turn to angle", [](PlayerAgent* a) { return rcsc::Body_TurnToAngle(AngleDeg(30.0)).execute(a); }},
        {"turn to ball", [](PlayerAgent* a) { return rcsc::Body_TurnToBall(1).execute(a); }},
        {"turn to point", [](PlayerAgent* a) { return rcsc::Body_TurnToPoint(Vector2D(5, 5), 1).execute(a); }},
        {"neck scan", [](PlayerAgent* a) { return rcsc::Neck_ScanField().execute(a); }},
        {"neck ball", [](PlayerAgent* a) { return rcsc::Neck_TurnToBall().execute(a); }},
        {"neck ball or scan", [](PlayerAgent* a) { return rcsc::Neck_TurnToBallOrScan().execute(a); }},
        {"neck goalie or scan", [](PlayerAgent* a) { return rcsc::Neck_TurnToGoalieOrScan().execute(a); }},
        {"neck low conf teammate", [](PlayerAgent* a) { return rcsc::Neck_TurnToLowConfTeammate().execute(a); }},
        {"neck point", [](PlayerAgent* a) { return rcsc::Neck_TurnToPoint(Vector2D(5, 5)).execute(a); }},
        {"neck relative", [](PlayerAgent* a) { return rcsc::Neck_TurnToRelative(AngleDeg(30.0)).execute(a); }},
        {"turn neck to", [](PlayerAgent* a) { return rcsc::turn_neck_to(a, 30.0); }},
        {"can look at", [](PlayerAgent* a) { return rcsc::can_look_at(a, AngleDeg(0.0), 5.0); }},
        {"view wide", [](PlayerAgent* a) { return rcsc::View_Wide().execute(a); }},
        {"view normal", [](PlayerAgent* a) { return rcsc::View_Normal().execute(a); }},
        {"view synch", [](PlayerAgent* a) { return rcsc::View_Synch().execute(a); }},
    };
    for (const Named& n : actions) {
        EXPECT_FALSE(n.run(nullptr)) << n.what;
    }
}

// With an agent, the behaviours that always act report it: a body command is queued and
// the answer is true, whether the ball is seen, long lost or never seen.
TEST(ActionContract, BehavioursReportWhatTheyQueued) {
    const Named behaviours[] = {
        {"emergency", [](PlayerAgent* a) { return rcsc::Bhv_Emergency().execute(a); }},
        {"go to point look ball",
         [](PlayerAgent* a) { return rcsc::Bhv_GoToPointLookBall(Vector2D(-20, 0), 0.5, 100.0).execute(a); }},
        {"go to point look ball, there",
         [](PlayerAgent* a) { return rcsc::Bhv_GoToPointLookBall(Vector2D(0, 0), 0.5, 100.0).execute(a); }},
        {"neck body to ball", [](PlayerAgent* a) { return rcsc::Bhv_NeckBodyToBall().execute(a); }},
        {"scan field", [](PlayerAgent* a) { return rcsc::Bhv_ScanField().execute(a); }},
        {"turn to angle", [](PlayerAgent* a) { return rcsc::Body_TurnToAngle(AngleDeg(30.0)).execute(a); }},
        {"turn to point", [](PlayerAgent* a) { return rcsc::Body_TurnToPoint(Vector2D(5, 5), 1).execute(a); }},
        {"stop dash", [](PlayerAgent* a) { return rcsc::Body_StopDash(true).execute(a); }},
    };
    // Ball seen now 5 m to the side; seen 20 cycles ago; never seen.
    const int ball_counts[] = {0, 20, rcsc::BallObject::COUNT_NEVER};
    for (const Named& b : behaviours) {
        for (const int count : ball_counts) {
            rcsc_test::RecordingAgent agent;
            agent.builder().self(Vector2D(0.0, 0.0), 0.0).selfVel(Vector2D(0.0, 0.0));
            agent.builder().ball(Vector2D(0.0, 5.0), Vector2D(0.0, 0.0), count, count).update();
            EXPECT_TRUE(b.run(&agent)) << b.what << ", ball count " << count;
            EXPECT_NE(agent.queued().body, rcsc::CommandRecord::Body::None) << b.what << ", ball count " << count;
        }
    }
}

// An opponent the planner is handed without details is one of the default type: its
// decay, kickable area and real top speed.
TEST(KickInputs, DefaultsAreADefaultTypeOpponentAndAnEmptyPlan) {
    const rcsc::PlayerType type;
    const rcsc::KickOpponent opp;
    EXPECT_DOUBLE_EQ(opp.decay, type.playerDecay());
    EXPECT_DOUBLE_EQ(opp.reach, type.kickableArea());
    EXPECT_DOUBLE_EQ(opp.speed_max, type.realSpeedMax());

    const rcsc::KickSituation sit;
    EXPECT_EQ(sit.opponent_count, 0);
    EXPECT_TRUE(sit.keep_in_pitch);
    EXPECT_EQ(sit.type, nullptr);

    const rcsc::KickPlan plan;
    EXPECT_EQ(plan.kick_count, 0);
}

// The situation holds the twelve nearest opponents at most; a thirteenth is refused and
// changes nothing.
TEST(KickInputs, SituationKeepsTwelveOpponents) {
    rcsc::KickSituation sit;
    for (int i = 0; i < 12; ++i) {
        rcsc::KickOpponent opp;
        opp.pos = Vector2D(i, 0.0);
        EXPECT_TRUE(sit.addOpponent(opp)) << i;
        EXPECT_EQ(sit.opponent_count, i + 1);
    }
    rcsc::KickOpponent extra;
    extra.pos = Vector2D(50.0, 0.0);
    EXPECT_FALSE(sit.addOpponent(extra));
    EXPECT_EQ(sit.opponent_count, 12);
    EXPECT_DOUBLE_EQ(sit.opponents[11].pos.x, 11.0);
}

}  // namespace

namespace {

// The planners' view of the world: the kicker, the ball, and the opponents within 8 m seen
// within 5 cycles that are not ghosts, nearest first; an opponent's velocity counts when
// seen within 2 cycles; the opponents' goalie reaches as far as it catches inside its
// penalty area (its front line at x = 36, half width 20.16) and its kickable area outside.
TEST(KickInputs, SituationOfTheWorld) {
    using Spec = std::function<void(rcsc_test::PlayerSpec&)>;
    const Spec plain = [](rcsc_test::PlayerSpec&) {};
    struct Case {
        const char* what;
        Vector2D opponent;  // relative to the kicker
        Spec spec;
        bool counted;
        Vector2D vel;
        bool catches;
    };
    const Case cases[] = {
        {"2 m away", Vector2D(2.0, 0.0), plain, true, Vector2D(0, 0), false},
        {"exactly 8 m away", Vector2D(0.0, 8.0), plain, true, Vector2D(0, 0), false},
        {"8.1 m away", Vector2D(8.1, 0.0), plain, false, Vector2D(0, 0), false},
        {"seen 5 cycles ago", Vector2D(2.0, 0.0), [](rcsc_test::PlayerSpec& p) { p.posCount(5); }, true,
         Vector2D(0, 0), false},
        {"seen 6 cycles ago", Vector2D(2.0, 0.0), [](rcsc_test::PlayerSpec& p) { p.posCount(6); }, false,
         Vector2D(0, 0), false},
        {"ghost", Vector2D(2.0, 0.0), [](rcsc_test::PlayerSpec& p) { p.ghost(); }, false, Vector2D(0, 0), false},
        {"velocity seen 2 cycles ago", Vector2D(2.0, 0.0),
         [](rcsc_test::PlayerSpec& p) { p.vel(Vector2D(0.3, -0.2), 2); }, true, Vector2D(0.3, -0.2), false},
        {"velocity seen 3 cycles ago", Vector2D(2.0, 0.0),
         [](rcsc_test::PlayerSpec& p) { p.vel(Vector2D(0.3, -0.2), 3); }, true, Vector2D(0, 0), false},
        {"goalie in its area", Vector2D(5.0, 0.0), [](rcsc_test::PlayerSpec& p) { p.goalie(); }, true,
         Vector2D(0, 0), true},
        {"goalie beside its area", Vector2D(5.0, -6.0), [](rcsc_test::PlayerSpec& p) { p.goalie(); }, true,
         Vector2D(0, 0), false},
        {"goalie in front of its area", Vector2D(-4.5, 0.0), [](rcsc_test::PlayerSpec& p) { p.goalie(); }, true,
         Vector2D(0, 0), false},
        {"field player in the area", Vector2D(5.0, 0.0), plain, true, Vector2D(0, 0), false},
    };
    const Vector2D self(40.0, -15.0);
    for (const Case& c : cases) {
        rcsc_test::RecordingAgent agent;
        agent.builder().self(self, 30.0).selfVel(Vector2D(0.2, 0.1)).ball(self + Vector2D(0.5, 0.2), Vector2D(0.4, -0.3));
        rcsc_test::PlayerSpec opp = agent.builder().opponent(3, self + c.opponent);
        c.spec(opp);
        agent.builder().update();
        const rcsc::KickSituation sit = rcsc::make_kick_situation(agent.world());
        EXPECT_EQ(sit.self_pos, self) << c.what;
        EXPECT_NEAR(sit.self_vel.dist(Vector2D(0.2, 0.1)), 0.0, 1e-9) << c.what;
        EXPECT_NEAR((sit.body - rcsc::AngleDeg(30.0)).abs(), 0.0, 1e-9) << c.what;
        EXPECT_NEAR(sit.ball_pos.dist(self + Vector2D(0.5, 0.2)), 0.0, 1e-9) << c.what;
        EXPECT_NEAR(sit.ball_vel.dist(Vector2D(0.4, -0.3)), 0.0, 1e-9) << c.what;
        EXPECT_EQ(sit.type, &agent.world().self().playerType()) << c.what;
        ASSERT_EQ(sit.opponent_count, c.counted ? 1 : 0) << c.what;
        if (!c.counted) {
            continue;
        }
        const rcsc::PlayerType type;
        const rcsc::KickOpponent& k = sit.opponents[0];
        EXPECT_NEAR(k.pos.dist(self + c.opponent), 0.0, 1e-9) << c.what;
        EXPECT_NEAR(k.vel.dist(c.vel), 0.0, 1e-9) << c.what;
        EXPECT_DOUBLE_EQ(k.decay, type.playerDecay()) << c.what;
        EXPECT_DOUBLE_EQ(k.speed_max, type.realSpeedMax()) << c.what;
        EXPECT_DOUBLE_EQ(k.reach, c.catches ? type.maxCatchableDist() : type.kickableArea()) << c.what;
    }
}

}  // namespace
