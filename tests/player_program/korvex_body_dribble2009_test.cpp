// The close dribble: direction classes, the mood table by the nearest opponent and the ball,
// the distance bands, and the close kick followed by a straight step across calls.
#include "same_body.h"
#include "recording_agent.h"

#include "ball/intention_vadrindribble.h"
#include "ball/korvex_body_dribble2009.h"

#include <rcsc/action/body_dribble.h>
#include <rcsc/action/body_hold_ball.h>
#include <rcsc/action/body_intercept.h>
#include <rcsc/action/body_turn_to_point.h>
#include <rcsc/geom/vector_2d.h>
#include <rcsc/param/server_param.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>

using rcsc::CommandRecord;
using rcsc::Vector2D;
using rcsc_test::RecordingAgent;

namespace {

// The dribble's memory outlives every instance: each test starts from the program-start values.
class CloseDribble : public ::testing::Test {
protected:
    void SetUp() override { Korvex_BodyDribble2009::resetMemory(); }
    void TearDown() override { Korvex_BodyDribble2009::resetMemory(); }
};

Vector2D at(double dist, double deg)
{
    return Vector2D::polar2vector(dist, rcsc::AngleDeg(deg));
}

// One world built twice: the dribble runs on the first agent, the library action it should
// come down to on the second; the queued body commands must agree.
using Scene = std::function<void(RecordingAgent&)>;

// The library's dribble toward `point` at full dash power, as the close dribble calls it.
rcsc::Body_Dribble2008 library_dribble(const Vector2D& point, int dashes)
{
    return rcsc::Body_Dribble2008(point, 1.0, rcsc::ServerParam::i().maxDashPower(), dashes, true);
}

}  // namespace

TEST_F(CloseDribble, DirectionClassesAroundThePlayer)
{
    // Self at (1, 1): directions are measured from the player, in field degrees. Exactly 60
    // degrees has no double direction; 135 and 180 have.
    RecordingAgent agent;
    agent.builder().self(Vector2D(1.0, 1.0), 90.0).update();
    struct Case {
        Vector2D rel;
        int cls;
    };
    const Case cases[] = {
        {{2.0, 0.0}, 1},      {at(2.0, 59.9), 1},    {at(2.0, 60.1), 4},  {{-1.0, 1.0}, 4},
        {at(2.0, 135.1), 0},  {{-2.0, 0.0}, 0},      {at(2.0, -59.9), 2}, {at(2.0, -60.1), 3},
        {{-1.0, -1.0}, 3},    {at(2.0, -135.1), 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Korvex_BodyDribble2009::getOppState(Vector2D(1.0, 1.0) + c.rel, &agent), c.cls)
            << c.rel << " at " << c.rel.th().degree();
    }
}

TEST_F(CloseDribble, OpponentAtTheBallChoosesThePushByBothDirections)
{
    // The opponent's next position 1.5 m away (status 2), the ball 0.6 m away; self at the
    // origin facing +x. Rows: the opponent's direction; columns: the ball at 30, -30, -100
    // and 100 degrees (classes 1, 2, 3, 4). Each cell: now and next mood.
    struct Row {
        double opp_deg;
        int moods[4][2];
    };
    const Row rows[] = {
        {59.9, {{9, 8}, {1, 1}, {7, 1}, {8, 7}}},    // class 1
        {-59.9, {{1, 1}, {8, 9}, {9, 6}, {6, 1}}},   // class 2
        {-60.1, {{1, 1}, {5, 1}, {9, 6}, {6, 1}}},   // class 3
        {-135.0, {{1, 1}, {5, 1}, {9, 6}, {6, 1}}},  // class 3
        {60.1, {{4, 1}, {1, 1}, {7, 1}, {8, 7}}},    // class 4
        {135.0, {{4, 1}, {1, 1}, {7, 1}, {8, 7}}},   // class 4
        {180.0, {{4, 1}, {1, 1}, {7, 1}, {8, 7}}},   // class 0
    };
    const double ball_deg[4] = {30.0, -30.0, -100.0, 100.0};
    for (const Row& row : rows) {
        for (int b = 0; b < 4; ++b) {
            RecordingAgent agent;
            const Vector2D opp = row.opp_deg == 135.0    ? Vector2D(-1.5, 1.5).setLengthVector(1.5)
                                 : row.opp_deg == -135.0 ? Vector2D(-1.5, -1.5).setLengthVector(1.5)
                                                         : at(1.5, row.opp_deg);
            agent.builder().self(Vector2D(0.0, 0.0), 0.0).ball(at(0.6, ball_deg[b]));
            agent.builder().opponent(5, opp);
            agent.builder().update();
            const Korvex_BodyDribble2009 dribble(&agent, Vector2D(40.0, 0.0));
            const Korvex_BodyDribble2009::Memory m = Korvex_BodyDribble2009::memory();
            EXPECT_TRUE(dribble.status2Mode()) << row.opp_deg << " " << ball_deg[b];
            EXPECT_FALSE(dribble.directMode() || dribble.status1Mode());
            EXPECT_EQ(dribble.mood(), row.moods[b][0]) << row.opp_deg << " " << ball_deg[b];
            EXPECT_EQ(m.now_mood, row.moods[b][0]) << row.opp_deg << " " << ball_deg[b];
            EXPECT_EQ(m.next_mood, row.moods[b][1]) << row.opp_deg << " " << ball_deg[b];
        }
    }
}

TEST_F(CloseDribble, DistanceBandsChooseTheMode)
{
    // Self at the origin facing +x, its kickable area k. The opponent's position and velocity
    // give its next position. Moods 0/0 are the start values: nothing was chosen.
    RecordingAgent probe;
    const double k = probe.world().self().kickableArea();
    enum Mode { DIRECT, STATUS1, STATUS2, NONE };
    struct Case {
        const char* name;
        Vector2D opp, opp_vel, ball;
        Mode mode;
        int now, next;
    };
    const Case cases[] = {
        {"next exactly 1.7 away", {1.7, 0.0}, {0.0, 0.0}, at(0.6, 30.0), STATUS2, 9, 8},
        {"next exactly 5k away", {5.0 * k, 0.0}, {0.0, 0.0}, at(0.6, 30.0), DIRECT, 1, 2},
        {"next beyond 5k", {5.0 * k + 0.01, 0.0}, {0.0, 0.0}, at(0.6, 30.0), DIRECT, 1, 1},
        {"now within 5k, next beyond", {4.5 * k, 0.0}, {0.6 * k, 0.0}, at(0.6, 30.0), DIRECT, 2, 2},
        {"now within 4k, next beyond", {3.5 * k, 0.0}, {2.0 * k, 0.0}, at(0.6, 30.0), DIRECT, 3, 3},
        {"now near, next far", {3.0, 0.0}, {3.0, 0.0}, at(0.6, 30.0), DIRECT, 3, 3},
        {"near ahead-left, ball ahead", at(3.0, 30.0), {0.0, 0.0}, at(0.6, 30.0), STATUS1, 4, 1},
        {"near ahead-right, ball ahead", at(3.0, -30.0), {0.0, 0.0}, at(0.6, -30.0), STATUS1, 5, 1},
        {"near at the side, ball ahead", at(3.0, 100.0), {0.0, 0.0}, at(0.6, 30.0), DIRECT, 1, 2},
        {"near, ball behind-right", at(3.0, 30.0), {0.0, 0.0}, at(0.6, -100.0), NONE, 0, 0},
        {"now at the ball, next near", {1.0, 0.0}, {2.0, 0.0}, at(0.6, 30.0), NONE, 0, 0},
    };
    for (const Case& c : cases) {
        Korvex_BodyDribble2009::resetMemory();
        RecordingAgent agent;
        agent.builder().self(Vector2D(0.0, 0.0), 0.0).ball(c.ball);
        agent.builder().opponent(5, c.opp).vel(c.opp_vel);
        agent.builder().update();
        const Korvex_BodyDribble2009 dribble(&agent, Vector2D(40.0, 0.0));
        const Korvex_BodyDribble2009::Memory m = Korvex_BodyDribble2009::memory();
        EXPECT_EQ(dribble.directMode(), c.mode == DIRECT) << c.name;
        EXPECT_EQ(dribble.status1Mode(), c.mode == STATUS1) << c.name;
        EXPECT_EQ(dribble.status2Mode(), c.mode == STATUS2) << c.name;
        EXPECT_EQ(m.now_mood, c.now) << c.name;
        EXPECT_EQ(m.next_mood, c.next) << c.name;
    }
}

TEST_F(CloseDribble, NoChoiceKeepsTheMoodsOfTheLastDribble)
{
    // A far opponent sets 1/1; then one near with the ball behind changes nothing, and the
    // same holds for an opponent at the ball with the ball straight behind.
    RecordingAgent agent;
    agent.builder().self(Vector2D(0.0, 0.0), 0.0).ball(at(0.6, 30.0));
    agent.builder().opponent(5, Vector2D(20.0, 0.0));
    agent.builder().update();
    Korvex_BodyDribble2009(&agent, Vector2D(40.0, 0.0));

    for (const Vector2D& opp : {at(3.0, 30.0), at(1.5, 30.0)}) {
        RecordingAgent near;
        near.builder().self(Vector2D(0.0, 0.0), 0.0).ball(Vector2D(-0.6, 0.0));
        near.builder().opponent(5, opp);
        near.builder().update();
        const Korvex_BodyDribble2009 dribble(&near, Vector2D(40.0, 0.0));
        EXPECT_EQ(dribble.mood(), 1) << opp;
        EXPECT_EQ(Korvex_BodyDribble2009::memory().next_mood, 1) << opp;
    }
}

TEST_F(CloseDribble, WithoutOpponentsItStepsTowardTheTarget)
{
    // Nobody known: the opponent is far away, direct mode 1/1, the step goes straight. The
    // dribble keeps no plan of its own: a queued run stays where it is.
    RecordingAgent agent;
    agent.builder().self(Vector2D(0.0, 0.0), 0.0).ball(Vector2D(0.6, 0.0)).update();
    IntentionVadrindribble* run = new IntentionVadrindribble(Vector2D(20.0, 0.0), 10);
    agent.setIntention(run);
    Korvex_BodyDribble2009 dribble(&agent, Vector2D(40.0, 0.0));
    EXPECT_TRUE(dribble.directMode());
    EXPECT_EQ(dribble.mood(), 1);
    EXPECT_EQ(Korvex_BodyDribble2009::getDribblingPoint(Vector2D(40.0, 0.0), &agent), Vector2D(8.5, 0.0));
    EXPECT_TRUE(dribble.execute(&agent));
    EXPECT_EQ(agent.queued().body, CommandRecord::Body::Kick);
    EXPECT_GT(agent.effector().queuedNextBallVel().x, 0.0);
    EXPECT_EQ(agent.intention(), run);

    // The kick is the library's dribble toward the point 8.5 m ahead, two dashes after it.
    RecordingAgent want;
    want.builder().self(Vector2D(0.0, 0.0), 0.0).ball(Vector2D(0.6, 0.0)).update();
    want.run(library_dribble(Vector2D(8.5, 0.0), 2));
    expect_same_body(agent, want);
}

TEST_F(CloseDribble, TheStepGoesPastAnOpponentStandingTowardTheTarget)
{
    // Self at the origin, target (40, 0). An opponent within 90 degrees of the target's
    // direction is passed where the 9.5 m circles round the player and round him cross, on
    // the crossing nearer the target; one behind, or beyond 19 m (no crossing), leaves the
    // step straight. Every step is 8.5 m long.
    struct Case {
        Vector2D opp;
        double dir;
    };
    const Case cases[] = {
        {{4.0, 1.0}, -63.43}, {{4.0, -1.0}, 63.43}, {{0.0, 5.0}, 15.26},  // at 90 degrees: still passed
        {{-0.1, 5.0}, 0.0},   {{-4.0, 0.0}, 0.0},   {{19.5, 0.0}, 0.0},
    };
    for (const Case& c : cases) {
        RecordingAgent agent;
        agent.builder().self(Vector2D(0.0, 0.0), 0.0).ball(Vector2D(0.6, 0.0));
        agent.builder().opponent(5, c.opp);
        agent.builder().update();
        const Vector2D step = Korvex_BodyDribble2009::getDribblingPoint(Vector2D(40.0, 0.0), &agent);
        EXPECT_NEAR(step.r(), 8.5, 1e-6) << c.opp;
        EXPECT_NEAR(step.th().degree(), c.dir, 0.01) << c.opp;
    }
}

TEST_F(CloseDribble, TheDirectStepTurnsKicksOrChasesTheBall)
{
    // No opponent (direct mode, mood 1). A step more than 20 degrees off the body turns toward
    // the target first; the step point is kept 31 m off the long axis and 49.5 m off the
    // halfway line; a ball in reach that will be more than 0.4 m outside the kickable area
    // next cycle is chased (and, the dribble failing, held); a ball out of reach is intercepted.
    const double k = RecordingAgent().world().self().kickableArea();
    struct Case {
        const char* name;
        Vector2D self;
        double body;
        Vector2D ball, ball_vel, target;
        std::function<bool(RecordingAgent&)> want;
    };
    const Case cases[] = {
        {"30 degrees off: turn", {0.0, 0.0}, 0.0, {0.6, 0.0}, {0.0, 0.0}, Vector2D(0.0, 0.0) + at(40.0, 30.0),
         [](RecordingAgent& a) { return a.run(rcsc::Body_TurnToPoint(Vector2D(0.0, 0.0) + at(40.0, 30.0), 1)); }},
        {"15 degrees off: kick", {0.0, 0.0}, 0.0, {0.6, 0.0}, {0.0, 0.0}, at(40.0, 15.0),
         [](RecordingAgent& a) { return a.run(library_dribble(at(8.5, 15.0), 2)); }},
        {"touch line", {0.0, -28.0}, -30.0, Vector2D(0.0, -28.0) + at(0.6, -30.0), {0.0, 0.0},
         Vector2D(0.0, -28.0) + at(40.0, -30.0),
         [](RecordingAgent& a) { return a.run(library_dribble(Vector2D(at(8.5, -30.0).x, -31.0), 2)); }},
        {"goal line", {45.0, 0.0}, 30.0, Vector2D(45.0, 0.0) + at(0.6, 30.0), {0.0, 0.0},
         Vector2D(45.0, 0.0) + at(40.0, 30.0),
         [](RecordingAgent& a) { return a.run(library_dribble(Vector2D(49.5, at(8.5, 30.0).y), 2)); }},
        {"ball leaving, 0.3 m out next cycle", {0.0, 0.0}, 0.0, {k - 0.2, 0.0}, {0.5, 0.0}, {40.0, 0.0},
         [](RecordingAgent& a) { return a.run(library_dribble(Vector2D(8.5, 0.0), 2)); }},
        {"ball leaving, 0.5 m out next cycle", {0.0, 0.0}, 0.0, {k - 0.2, 0.0}, {0.7, 0.0}, {40.0, 0.0},
         [](RecordingAgent& a) {
             return a.run(rcsc::Body_HoldBall2008(false, Vector2D(0.0, 0.0), Vector2D::INVALIDATED));
         }},
        // Kept 1.5 m ahead at the goal line: still a point to dribble to, not one reached.
        {"1.5 m short of the kept point", {48.0, 0.0}, 0.0, {48.6, 0.0}, {0.0, 0.0}, {90.0, 0.0},
         [](RecordingAgent& a) { return a.run(library_dribble(Vector2D(49.5, 0.0), 2)); }},
        {"ball out of reach", {0.0, 0.0}, 90.0, {-3.0, 0.0}, {0.0, 0.0}, {40.0, 0.0},
         [](RecordingAgent& a) { return a.run(rcsc::Body_Intercept2009(true, Vector2D::INVALIDATED)); }},
    };
    for (const Case& c : cases) {
        Korvex_BodyDribble2009::resetMemory();
        const Scene scene = [&](RecordingAgent& agent) {
            agent.builder().self(c.self, c.body).ball(c.ball, c.ball_vel).update();
        };
        RecordingAgent got, want;
        scene(got);
        scene(want);
        Korvex_BodyDribble2009 dribble(&got, c.target);
        ASSERT_TRUE(dribble.directMode()) << c.name;
        dribble.execute(&got);
        c.want(want);
        SCOPED_TRACE(c.name);
        expect_same_body(got, want);
    }
}

TEST_F(CloseDribble, TheStepNotTheTargetIsMeasuredAgainstTheBody)
{
    // Self facing 10 degrees, target (40, 0) straight ahead of the field: an opponent 17.2 m
    // away at 5 degrees is passed on his right, the step 30 degrees off the body (the target
    // only 10). More than 20 degrees: the player turns toward the target. Were the step
    // dribbled, the library would turn toward the step point instead (the ball is at rest
    // and clear), 30 degrees and not 10.
    const Scene scene = [](RecordingAgent& agent) {
        agent.builder().self(Vector2D(0.0, 0.0), 10.0).ball(at(0.6, 10.0));
        agent.builder().opponent(5, at(19.0 * std::cos(25.0 * M_PI / 180.0), 5.0));
        agent.builder().update();
    };
    RecordingAgent got, want;
    scene(got);
    scene(want);
    const Vector2D step = Korvex_BodyDribble2009::getDribblingPoint(Vector2D(40.0, 0.0), &got);
    ASSERT_NEAR(step.th().degree(), -20.0, 0.01);
    Korvex_BodyDribble2009 dribble(&got, Vector2D(40.0, 0.0));
    ASSERT_TRUE(dribble.directMode());
    ASSERT_EQ(dribble.mood(), 1);
    dribble.execute(&got);
    ASSERT_EQ(got.queued().body, CommandRecord::Body::Turn);
    EXPECT_NEAR(got.queuedTurnTo(), 0.0, 0.5);
    want.run(rcsc::Body_TurnToPoint(Vector2D(40.0, 0.0), 1));
    expect_same_body(got, want);
}

TEST_F(CloseDribble, TheStepPointKeptOnThePitchDecidesKickOrTurn)
{
    // No opponent, the body along the step: 8.5 m ahead lies beyond 31 m off the long axis or
    // beyond 49.5 m up the field. Kept there, the point bends more than 20 degrees off the
    // body, so the library's dribble toward it turns first instead of kicking along the body
    // (a point kept 33 m, or 52 m, out would still be within 20 degrees: a kick).
    struct Case {
        const char* name;
        Vector2D self;
        double body;
        Vector2D kept;  // the step point as kept on the pitch
    };
    const Case cases[] = {
        {"right touch line", {0.0, -30.9}, -25.0, {at(8.5, -25.0).x, -31.0}},
        {"left touch line", {-10.0, 30.9}, 25.0, {-10.0 + at(8.5, 25.0).x, 31.0}},
        {"opponent goal line", {47.0, 0.0}, 25.0, {49.5, at(8.5, 25.0).y}},
        {"own goal line", {-47.0, 0.0}, 155.0, {-49.5, at(8.5, 155.0).y}},
    };
    for (const Case& c : cases) {
        Korvex_BodyDribble2009::resetMemory();
        const Scene scene = [&](RecordingAgent& agent) {
            agent.builder().self(c.self, c.body).ball(c.self + at(0.6, c.body)).update();
        };
        RecordingAgent got, want;
        scene(got);
        scene(want);
        Korvex_BodyDribble2009 dribble(&got, c.self + at(40.0, c.body));
        ASSERT_TRUE(dribble.directMode()) << c.name;
        dribble.execute(&got);
        SCOPED_TRACE(c.name);
        want.run(library_dribble(c.kept, 2));
        expect_same_body(got, want);
        EXPECT_EQ(got.queued().body, CommandRecord::Body::Turn);
        EXPECT_NEAR(got.queuedTurnTo(), (c.kept - c.self).th().degree(), 1.0);
    }
}

TEST_F(CloseDribble, TheCloseKickGoesByTheMood)
{
    // The 5 m push of the ball, one dash after it, in the mood's direction: 4 and 7 toward -70
    // degrees, 5 and 6 toward 70, 8 and 9 135 degrees right and left of the body. Status 2
    // keeps its pending straight step only after a push whose next mood is 1. Self at the
    // origin facing 0, the ball at rest 0.6 m away.
    struct Case {
        Vector2D opp;
        double ball_deg;
        int mood;
        double push_dir;
        bool pending_step2;
    };
    const Case cases[] = {
        {at(3.0, 30.0), 30.0, 4, -70.0, false},    // status 1
        {at(3.0, -30.0), -30.0, 5, 70.0, false},   // status 1
        {at(1.5, -59.9), 100.0, 6, 70.0, true},    // status 2, next mood 1
        {at(1.5, 59.9), -100.0, 7, -70.0, true},
        {at(1.5, 59.9), 100.0, 8, -135.0, false},  // next mood 7
        {at(1.5, 59.9), 30.0, 9, 135.0, false},    // next mood 8
        // The ball clear of the opponent: the library turns toward the push point first,
        // so the side of the push shows in the turn and not only in a kick that holds.
        {at(1.6, -150.0), 70.0, 8, -135.0, false},  // behind (class 0), ball class 4
        {at(1.6, -5.0), -130.0, 9, 135.0, false},   // class 2, ball class 3: next mood 6
    };
    for (const Case& c : cases) {
        Korvex_BodyDribble2009::resetMemory();
        const Scene scene = [&](RecordingAgent& agent) {
            agent.builder().self(Vector2D(0.0, 0.0), 0.0).ball(at(0.6, c.ball_deg));
            agent.builder().opponent(5, c.opp);
            agent.builder().update();
        };
        RecordingAgent got, want;
        scene(got);
        scene(want);
        Korvex_BodyDribble2009 close(&got, Vector2D(40.0, 0.0));
        ASSERT_EQ(close.mood(), c.mood);
        EXPECT_TRUE(close.execute(&got)) << c.mood;
        want.run(library_dribble(at(5.0, c.push_dir), 1));
        SCOPED_TRACE(c.mood);
        expect_same_body(got, want);
        EXPECT_EQ(Korvex_BodyDribble2009::memory().in_status2, c.pending_step2);
    }
}


TEST_F(CloseDribble, TheCloseKickIsMeasuredFromThePlayer)
{
    // The pushes of the table above from a player at (10, 5): each push point lies 5 m from
    // him in the mood's direction, wherever he stands.
    struct Case {
        Vector2D opp;
        double ball_deg;
        int mood;
        double push_dir;
    };
    const Case cases[] = {
        {at(1.6, -150.0), 70.0, 8, -135.0},
        {at(1.6, -5.0), -130.0, 9, 135.0},
        {at(1.5, 30.0), -30.0, 1, 60.0},
    };
    const Vector2D self(10.0, 5.0);
    for (const Case& c : cases) {
        Korvex_BodyDribble2009::resetMemory();
        const Scene scene = [&](RecordingAgent& agent) {
            agent.builder().self(self, 0.0).ball(self + at(0.6, c.ball_deg));
            agent.builder().opponent(5, self + c.opp).posCount(11);
            agent.builder().update();
        };
        RecordingAgent got, want;
        scene(got);
        scene(want);
        Korvex_BodyDribble2009 close(&got, Vector2D(50.0, 5.0));
        ASSERT_EQ(close.mood(), c.mood);
        EXPECT_TRUE(close.execute(&got)) << c.mood;
        want.run(library_dribble(self + at(5.0, c.push_dir), 1));
        SCOPED_TRACE(c.mood);
        expect_same_body(got, want);
    }
}

TEST_F(CloseDribble, StatusOneAlternatesACloseKickAndAStraightStep)
{
    // Self facing -70 degrees with the ball in reach at 20 degrees and an opponent 3 m away
    // at 55 degrees (status 1, mood 4: push the ball toward -70 degrees). The straight step
    // toward (40, 0) would sidestep the opponent at about -26 degrees, off the body: it
    // turns to the target first. Every call is a new dribble, as each cycle makes one.
    RecordingAgent agent;
    agent.builder().self(Vector2D(0.0, 0.0), -70.0).ball(at(0.6, 20.0));
    agent.builder().opponent(5, at(3.0, 55.0));
    agent.builder().update();

    const CommandRecord::Body expected[] = {CommandRecord::Body::Kick, CommandRecord::Body::Turn,
                                            CommandRecord::Body::Kick};
    const bool in_status1_after[] = {true, false, true};
    for (int call = 0; call < 3; ++call) {
        agent.clear();
        Korvex_BodyDribble2009 dribble(&agent, Vector2D(40.0, 0.0));
        ASSERT_TRUE(dribble.status1Mode()) << call;
        EXPECT_EQ(dribble.mood(), 4) << call;
        EXPECT_TRUE(dribble.execute(&agent)) << call;
        EXPECT_EQ(agent.queued().body, expected[call]) << call;
        EXPECT_EQ(Korvex_BodyDribble2009::memory().in_status1, in_status1_after[call]) << call;
        if (expected[call] == CommandRecord::Body::Kick) {
            // The close kick sends the ball along the body, about -70 degrees.
            EXPECT_NEAR((agent.effector().queuedNextBallVel().th() - rcsc::AngleDeg(-70.0)).abs(), 0.0, 25.0);
        }
    }
}

TEST_F(CloseDribble, APendingStraightStepOutlivesTheDribbleThatSetIt)
{
    // Status 1 makes its close kick; a later dribble that chooses no mode (ball behind) still
    // makes the pending straight step, and clears the flag.
    RecordingAgent agent;
    agent.builder().self(Vector2D(0.0, 0.0), -70.0).ball(at(0.6, 20.0));
    agent.builder().opponent(5, at(3.0, 55.0));
    agent.builder().update();
    Korvex_BodyDribble2009(&agent, Vector2D(40.0, 0.0)).execute(&agent);
    ASSERT_TRUE(Korvex_BodyDribble2009::memory().in_status1);

    agent.newCycle();
    agent.builder().ball(at(0.6, -100.0)).update();
    Korvex_BodyDribble2009 later(&agent, Vector2D(40.0, 0.0));
    EXPECT_FALSE(later.directMode() || later.status1Mode() || later.status2Mode());
    EXPECT_TRUE(later.execute(&agent));
    // The step past the opponent lies off the body: the player turns toward the target.
    ASSERT_EQ(agent.queued().body, CommandRecord::Body::Turn);
    EXPECT_NEAR(agent.queuedTurnTo(), 0.0, 0.5);
    EXPECT_FALSE(Korvex_BodyDribble2009::memory().in_status1);
}

TEST_F(CloseDribble, StatusKicksLeaveABallRollingOutOfTheKickableArea)
{
    // The ball in reach but rolling out of the kickable area by the next cycle: status 1 and
    // status 2 make no kick (the library's intercept has nothing to do while the ball is
    // kickable), count that as done, so that no hold follows, and leave no straight step
    // pending. Self at the origin facing 0.
    struct Case {
        Vector2D opp;
        double ball_deg;
        bool status1;
    };
    const Case cases[] = {{at(3.0, 55.0), 20.0, true}, {at(1.5, -59.9), 100.0, false}};
    for (const Case& c : cases) {
        Korvex_BodyDribble2009::resetMemory();
        RecordingAgent agent;
        agent.builder().self(Vector2D(0.0, 0.0), 0.0).ball(at(0.6, c.ball_deg), at(0.8, c.ball_deg));
        agent.builder().opponent(5, c.opp);
        agent.builder().update();
        Korvex_BodyDribble2009 dribble(&agent, Vector2D(40.0, 0.0));
        ASSERT_EQ(dribble.status1Mode(), c.status1);
        ASSERT_EQ(dribble.status2Mode(), !c.status1);
        EXPECT_TRUE(dribble.execute(&agent)) << c.status1;
        EXPECT_EQ(agent.queued().body, CommandRecord::Body::None) << c.status1;
        EXPECT_FALSE(Korvex_BodyDribble2009::memory().in_status1) << c.status1;
        EXPECT_FALSE(Korvex_BodyDribble2009::memory().in_status2) << c.status1;
    }
}

TEST_F(CloseDribble, StatusTwoMoodOnePushes60DegreesLeftThenStepsStraight)
{
    // The opponent at the ball at 30 degrees, the ball at -30 (status 2, moods 1 and 1): the
    // push goes 5 m toward 60 degrees left of the body, and the straight step is pending. The
    // next dribble makes it (a turn toward the target: the step past the opponent lies off
    // the body) and clears the flag. The opponent was seen 11 cycles ago: the library's
    // dribble does not keep the ball from him, so it turns toward the push point first.
    const Scene scene = [](RecordingAgent& agent) {
        agent.builder().self(Vector2D(0.0, 0.0), 0.0).ball(at(0.6, -30.0));
        agent.builder().opponent(5, at(1.5, 30.0)).posCount(11);
        agent.builder().update();
    };
    RecordingAgent agent, want;
    scene(agent);
    scene(want);
    Korvex_BodyDribble2009 first(&agent, Vector2D(40.0, 0.0));
    ASSERT_TRUE(first.status2Mode());
    ASSERT_EQ(first.mood(), 1);
    ASSERT_TRUE(first.execute(&agent));
    want.run(library_dribble(at(5.0, 60.0), 1));
    {
        SCOPED_TRACE("push");
        expect_same_body(agent, want);
    }
    ASSERT_TRUE(Korvex_BodyDribble2009::memory().in_status2);

    agent.clear();
    Korvex_BodyDribble2009 second(&agent, Vector2D(40.0, 0.0));
    EXPECT_TRUE(second.execute(&agent));
    EXPECT_FALSE(Korvex_BodyDribble2009::memory().in_status2);
    const Vector2D step = Korvex_BodyDribble2009::getDribblingPoint(Vector2D(40.0, 0.0), &agent);
    ASSERT_GT(std::fabs(step.th().degree()), 20.0);
    ASSERT_EQ(agent.queued().body, CommandRecord::Body::Turn);
    EXPECT_NEAR(agent.queuedTurnTo(), 0.0, 0.5);
}

TEST_F(CloseDribble, MemoryIsAlwaysTakenAsRight)
{
    RecordingAgent agent;
    EXPECT_TRUE(isMemoryRight(&agent));
}

// A fresh process starts the shared memory where resetMemory puts it: zero moods and
// classes, no pending straight step. Run in a child process of its own, before any dribble.
TEST(CloseDribbleDeathTest, AFreshProcessStartsFromTheResetMemory)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            const Korvex_BodyDribble2009::Memory m = Korvex_BodyDribble2009::memory();
            const bool as_reset = m.opp_first_pos == Vector2D(0.0, 0.0) && m.opp_next_pos == Vector2D(0.0, 0.0)
                                  && m.r_dist == 0.0 && m.r_nt_dist == 0.0 && m.opp_next_state == 0
                                  && m.ball_state == 0 && m.now_mood == 0 && m.next_mood == 0 && !m.in_status1
                                  && !m.in_status2;
            std::exit(as_reset ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

TEST_F(CloseDribble, ResetRestoresTheStartValues)
{
    // An opponent at the ball fills every part of the memory; the reset empties it again.
    RecordingAgent agent;
    agent.builder().self(Vector2D(0.0, 0.0), 0.0).ball(at(0.6, 30.0));
    agent.builder().opponent(5, at(1.2, 30.0));
    agent.builder().update();
    Korvex_BodyDribble2009 dribble(&agent, Vector2D(40.0, 0.0));
    const Korvex_BodyDribble2009::Memory set = Korvex_BodyDribble2009::memory();
    ASSERT_NE(set.opp_next_state, 0);
    ASSERT_NE(set.ball_state, 0);
    ASSERT_NE(set.now_mood, 0);
    Korvex_BodyDribble2009::resetMemory();
    const Korvex_BodyDribble2009::Memory m = Korvex_BodyDribble2009::memory();
    EXPECT_EQ(m.opp_first_pos, Vector2D(0.0, 0.0));
    EXPECT_EQ(m.opp_next_pos, Vector2D(0.0, 0.0));
    EXPECT_EQ(m.r_dist, 0.0);
    EXPECT_EQ(m.r_nt_dist, 0.0);
    EXPECT_EQ(m.opp_next_state, 0);
    EXPECT_EQ(m.ball_state, 0);
    EXPECT_EQ(m.now_mood, 0);
    EXPECT_EQ(m.next_mood, 0);
    EXPECT_FALSE(m.in_status1);
    EXPECT_FALSE(m.in_status2);
}
