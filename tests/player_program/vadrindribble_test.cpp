// The kick-and-run dribble: the kick with its view, neck and run, the run's steps and end,
// and the plan's limits (goal line, stamina, an opponent that cannot turn, their goalie's hands).
#include "program_fixture.h"
#include "recording_agent.h"

#include "ball/bhv_vadrindribble.h"
#include "ball/intention_vadrindribble.h"

#include <rcsc/action/body_smart_kick.h>
#include <rcsc/action/neck_scan_field.h>
#include <rcsc/action/neck_turn_to_ball_or_scan.h>
#include <rcsc/action/view_wide.h>
#include <rcsc/geom/soccer_math.h>
#include <rcsc/param/server_param.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <optional>
#include <vector>

using rcsc::CommandRecord;
using rcsc::Vector2D;
using rcsc_test::RecordingAgent;

TEST(Vadrindribble, KicksAheadFromTheCentreAndQueuesTheRun)
{
    // Self at the centre facing +x with the ball at its feet, nobody else around.
    RecordingAgent agent;
    agent.builder().self(Vector2D(0.0, 0.0), 0.0).ball(Vector2D(0.5, 0.0)).update();

    ASSERT_TRUE(agent.run(Bhv_Vadrindribble()));
    EXPECT_EQ(agent.queued().body, CommandRecord::Body::Kick);
    EXPECT_TRUE(agent.viewAs<rcsc::View_Wide>());
    const auto* neck = agent.neckAs<rcsc::Neck_TurnToBallOrScan>();
    ASSERT_TRUE(neck);
    EXPECT_EQ(neck->countThr(), 2);

    // Straight ahead (0 and 15 degrees) needs no turn, so the first plan is the 35-degree
    // one: one turn and the full 23 dashes, the ball given one cycle more.
    const auto* run = agent.intentionAs<IntentionVadrindribble>();
    ASSERT_TRUE(run);
    EXPECT_EQ(run->stepsLeft(), 1 + 23);
    EXPECT_EQ(run->count(), 0);
    const Vector2D target = run->targetPoint();
    EXPECT_NEAR(target.th().degree(), 34.3, 1.0);
    EXPECT_GT(target.r(), 15.0);

    // The queued velocity is the one after this cycle's decay.
    const Vector2D ball_vel = agent.effector().queuedNextBallVel() / rcsc::ServerParam::i().ballDecay();
    const double first_speed =
        rcsc::calc_first_term_geom_series(Vector2D(0.5, 0.0).dist(target), rcsc::ServerParam::i().ballDecay(), 25);
    EXPECT_NEAR(ball_vel.r(), first_speed, 0.005 * first_speed);
    EXPECT_NEAR((ball_vel.th() - (target - Vector2D(0.5, 0.0)).th()).abs(), 0.0, 2.0);

    // The run: three cycles toward the target scanning the field, then it intercepts
    // looking at the ball. The ball rolls ahead out of reach meanwhile.
    for (int step = 1; step <= 4; ++step) {
        agent.newCycle();
        agent.builder().ball(target * 0.3, (target - Vector2D(0.5, 0.0)).setLengthVector(1.0)).update();
        ASSERT_TRUE(agent.doIntention()) << step;
        EXPECT_NE(agent.queued().body, CommandRecord::Body::None) << step;
        EXPECT_NE(agent.queued().body, CommandRecord::Body::Kick) << step;
        ASSERT_TRUE(agent.intentionAs<IntentionVadrindribble>()) << step;
        EXPECT_EQ(agent.intentionAs<IntentionVadrindribble>()->stepsLeft(), 24 - step);
        if (step <= IntentionVadrindribble::GO_TO_POINT_COUNT) {
            EXPECT_TRUE(agent.neckAs<rcsc::Neck_ScanField>()) << step;
        } else {
            const auto* look = agent.neckAs<rcsc::Neck_TurnToBallOrScan>();
            ASSERT_TRUE(look) << step;
            EXPECT_EQ(look->countThr(), -1);
        }
    }
}

TEST(Vadrindribble, TheStraightRunTriesEveryOtherLengthDownToSixDashes)
{
    // Facing +x at the origin, an opponent ahead facing us: the longer the run, the sooner
    // he reaches its end. Plans of 18, 16, ... dashes are tried; six is the shortest worth a
    // kick, so an opponent near enough to reach the end of that one leaves no run at all.
    struct Case {
        Vector2D opp;
        int steps;  // 0: no run
    };
    for (const Case& c : {Case{{16.0, 3.0}, 8}, Case{{12.0, 2.0}, 6}, Case{{9.0, 2.0}, 0}}) {
        RecordingAgent agent;
        agent.builder().self(Vector2D(0.0, 0.0), 0.0).ball(Vector2D(0.5, 0.0));
        agent.builder().opponent(3, c.opp).body(180.0);
        agent.builder().update();
        EXPECT_EQ(Bhv_Vadrindribble::doKickDashes(&agent), c.steps > 0) << c.opp;
        const auto* run = agent.intentionAs<IntentionVadrindribble>();
        EXPECT_EQ(run ? run->stepsLeft() : 0, c.steps) << c.opp;
        EXPECT_EQ(agent.queued().body == CommandRecord::Body::Kick, c.steps > 0) << c.opp;
    }
}

TEST(Vadrindribble, ATurnAndRunCutShortByTheGoalLineIsNoPlan)
{
    // At (47, 0) a run toward (52, 5) after one turn reaches x 49 within a few dashes: too
    // short a plan for a kick.
    RecordingAgent agent;
    agent.builder().self(Vector2D(47.0, 0.0), -30.0).ball(Vector2D(47.0, 0.0) + Vector2D::polar2vector(0.5, -30.0));
    agent.builder().update();
    EXPECT_FALSE(Bhv_Vadrindribble::doKickTurnDashes(&agent, Vector2D(52.0, 5.0)));
    EXPECT_EQ(agent.queued().body, CommandRecord::Body::None);
    EXPECT_EQ(agent.intention(), nullptr);
}

TEST(Vadrindribble, NobodyOnTheWayToTheirGoalSkipsTheOpponentsReach)
{
    // Player at the origin facing +x, the run's end (5, 0) after ten dashes. An opponent 5 m
    // away at -70 degrees, facing it, would get there first, but he stands outside the
    // circle and the cone ahead toward their goal and outside the 60-degree sector: the
    // quick test takes the run as safe, their goalie left out of the sector when he is more
    // than 17 m away. Their goalie nearer, or anybody in the circle ahead seen within 10
    // cycles, sends the run to the full reach test.
    const Vector2D end(5.0, 0.0);
    const Vector2D side = Vector2D::polar2vector(5.0, -70.0);
    struct Case {
        const char* what;
        Vector2D goalie;
        int ahead_count;  // -1: nobody ahead
        bool safe;
    };
    const Case cases[] = {
        {"nobody on the way", {51.0, 0.0}, -1, true},
        {"their goalie 20 m toward the goal", Vector2D::polar2vector(20.0, 7.6), -1, true},
        {"their goalie 16 m behind", {-16.0, 0.0}, -1, false},
        {"one ahead seen 10 cycles ago", {51.0, 0.0}, 10, false},
        {"one ahead seen 11 cycles ago", {51.0, 0.0}, 11, true},
    };
    for (const Case& c : cases) {
        RecordingAgent agent;
        agent.builder().self(Vector2D(0.0, 0.0), 0.0).ball(Vector2D(0.5, 0.0));
        agent.builder().opponent(4, side).body((end - side).th().degree());
        agent.builder().opponent(1, c.goalie).goalie();
        // 3 m away at 75 degrees: in the circle ahead, outside the cone and the sector.
        if (c.ahead_count >= 0) agent.builder().opponent(5, Vector2D::polar2vector(3.0, 75.0)).posCount(c.ahead_count);
        agent.builder().update();
        EXPECT_EQ(Bhv_Vadrindribble::checkOpponent(&agent, 0, 10, end), c.safe) << c.what;
    }
}

TEST(Vadrindribble, AnOpponentAlreadyAtTheEndOfTheRunSpoilsIt)
{
    // Facing +x at the origin: an opponent standing half a metre from the end (5, 0) of a
    // run of ten dashes has the ball there before any run.
    RecordingAgent agent;
    agent.builder().self(Vector2D(0.0, 0.0), 0.0).ball(Vector2D(0.5, 0.0));
    agent.builder().opponent(4, {5.5, 0.0}).body(180.0);
    agent.builder().update();
    EXPECT_FALSE(Bhv_Vadrindribble::checkOpponent(&agent, 0, 10, Vector2D(5.0, 0.0)));
}

TEST(Vadrindribble, NothingWithoutTheBallAtTheFeet)
{
    // The ball 3 m away: no plan, nothing queued.
    RecordingAgent agent;
    agent.builder().self(Vector2D(0.0, 0.0), 0.0).ball(Vector2D(3.0, 0.0)).update();
    ASSERT_FALSE(agent.world().self().isKickable());
    EXPECT_FALSE(agent.run(Bhv_Vadrindribble()));
    EXPECT_EQ(agent.queued().body, CommandRecord::Body::None);
    EXPECT_EQ(agent.intention(), nullptr);
}

TEST(Vadrindribble, TheRunStopsWithin30cmOfItsTarget)
{
    // Facing the target, 0.4 m short of it the run still dashes; 0.2 m short it is there:
    // the step reports that it did nothing and leaves the neck alone.
    struct Case {
        double short_by;
        bool acts;
    };
    for (const Case& c : {Case{0.4, true}, Case{0.2, false}}) {
        RecordingAgent agent;
        agent.builder().self(Vector2D(0.0, 0.0), 0.0).ball(Vector2D(6.0, 1.0), Vector2D(1.0, 0.0)).update();
        IntentionVadrindribble run(Vector2D(c.short_by, 0.0), 10);
        EXPECT_EQ(run.execute(&agent), c.acts) << c.short_by;
        EXPECT_EQ(agent.queued().body == CommandRecord::Body::Dash, c.acts) << c.short_by;
        EXPECT_EQ(agent.neckAs<rcsc::Neck_ScanField>() != nullptr, c.acts) << c.short_by;
    }
}

TEST(Vadrindribble, TheRunGoesAtFullPowerAndTurnsOnlyBeyond12Degrees)
{
    // A step of the run toward its target: a dash at full power when the point lies within
    // 12 degrees of the body, else a turn toward it first.
    struct Case {
        Vector2D target;
        bool turns;
    };
    const Case cases[] = {{{15.0, 3.0}, false}, {{15.0, -3.0}, false}, {{15.0, 4.5}, true}, {{15.0, -4.5}, true}};
    for (const Case& c : cases) {
        RecordingAgent agent;
        agent.builder().self(Vector2D(0.0, 0.0), 0.0).ball(Vector2D(6.0, 1.0), Vector2D(1.0, 0.0)).update();
        IntentionVadrindribble run(c.target, 10);
        ASSERT_TRUE(run.execute(&agent)) << c.target;
        if (c.turns) {
            ASSERT_EQ(agent.queued().body, CommandRecord::Body::Turn) << c.target;
            EXPECT_NEAR(agent.queuedTurnTo(), c.target.th().degree(), 0.5) << c.target;
        } else {
            ASSERT_EQ(agent.queued().body, CommandRecord::Body::Dash) << c.target;
            EXPECT_DOUBLE_EQ(agent.queued().dash_power, rcsc::ServerParam::i().maxPower()) << c.target;
        }
        EXPECT_TRUE(agent.neckAs<rcsc::Neck_ScanField>());
    }
}

TEST(Vadrindribble, TheFirstCandidateWithinReachOfOneTurnIsKicked)
{
    // The candidates in order: toward (50, 0), along +x, 15 and 35 degrees toward the
    // player's side; a candidate within 15 degrees of the body needs no turn and is left to
    // the straight run, one more than 120 degrees off is not tried.
    struct Case {
        Vector2D self;
        double body;
        double dir;  // direction of the run from the player
    };
    const Case cases[] = {
        {{0.0, -10.0}, 5.0, -14.6},  // toward (50, 0) and along +x within 15 degrees
        {{0.0, 10.0}, -5.0, 14.6},
        {{0.0, 0.0}, 140.0, 36.4},   // the first three more than 120 degrees off
    };
    for (const Case& c : cases) {
        RecordingAgent agent;
        agent.builder().self(c.self, c.body).ball(c.self + Vector2D::polar2vector(0.5, c.body)).update();
        ASSERT_TRUE(agent.run(Bhv_Vadrindribble())) << c.self;
        const auto* run = agent.intentionAs<IntentionVadrindribble>();
        ASSERT_TRUE(run);
        EXPECT_NEAR((run->targetPoint() - c.self).th().degree(), c.dir, 1.5) << c.self << " " << c.body;
    }
}

TEST(Vadrindribble, RunEndsWhenThePlanIsOverOrTheBallIsTaken)
{
    struct Case {
        const char* name;
        int steps;
        bool executed;     // the run made one step before
        Vector2D ball;     // self stays at the origin
        int holder;        // 0 none, 1 an opponent at the ball, 2 a teammate at the ball
        bool finished;
    };
    const Case cases[] = {
        {"ball ahead, plan running", 5, true, {6.0, 1.0}, 0, false},
        {"no cycle left", 0, false, {6.0, 1.0}, 0, true},
        {"the kick cycle itself: ball still at the feet", 5, false, {0.5, 0.0}, 0, false},
        {"ball at the feet again", 5, true, {0.5, 0.0}, 0, true},
        {"an opponent has it", 5, true, {6.0, 1.0}, 1, true},
        {"a teammate has it", 5, true, {6.0, 1.0}, 2, true},
        {"ball behind the player", 5, true, {-2.0, 1.0}, 0, true},
        {"one cycle left", 1, false, {6.0, 1.0}, 0, false},
        {"ball level with the player", 5, true, {0.0, 3.0}, 0, false},
    };
    for (const Case& c : cases) {
        RecordingAgent agent;
        IntentionVadrindribble run(Vector2D(15.0, 3.0), c.steps + (c.executed ? 1 : 0));
        if (c.executed) {
            agent.builder().self(Vector2D(0.0, 0.0)).ball(Vector2D(6.0, 1.0)).update();
            run.execute(&agent);
            agent.newCycle();
        }
        agent.builder().self(Vector2D(0.0, 0.0)).ball(c.ball);
        if (c.holder == 1) agent.builder().opponent(4, c.ball + Vector2D(0.4, 0.0));
        if (c.holder == 2) agent.builder().teammate(9, c.ball + Vector2D(0.4, 0.0));
        agent.builder().update();
        EXPECT_EQ(run.finished(&agent), c.finished) << c.name;
    }
}

TEST(Vadrindribble, TargetsKeepTheBallsLineNearTheGoalAndOnlyAnUpperYBound)
{
    struct Case {
        Vector2D target, ball, adjusted;
    };
    const Case cases[] = {
        {{20.0, 34.0}, {0.0, 14.0}, {20.0, 30.0}},
        {{20.0, -34.0}, {0.0, -14.0}, {20.0, -34.0}},  // no lower bound
        {{50.0, 10.0}, {34.0, 3.0}, {45.0, 3.0}},      // near their goal: the ball's line
        {{50.0, 3.9}, {34.0, 3.0}, {45.0, 3.9}},       // within 1 m of it: kept
        {{20.0, 5.0}, {0.0, 0.0}, {20.0, 5.0}},
    };
    for (const Case& c : cases) {
        const Vector2D a = Bhv_Vadrindribble::adjustTarget(c.target, c.ball);
        EXPECT_EQ(a, c.adjusted) << c.target;
    }
}

TEST(Vadrindribble, PlansStopAtTheGoalLineAndAtTheStaminaReserve)
{
    std::vector<Vector2D> cache;
    const rcsc::ServerParam& sp = rcsc::ServerParam::i();

    {
        // Full stamina, straight along +x: one entry for the turn, then 23 dashes.
        RecordingAgent agent;
        agent.builder().self(Vector2D(0.0, 0.0)).ball(Vector2D(0.5, 0.0)).update();
        Bhv_Vadrindribble::createSelfCache(&agent, 1, 23, rcsc::AngleDeg(0.0), cache);
        ASSERT_EQ(cache.size(), 24u);
        EXPECT_EQ(cache[0], Vector2D(0.0, 0.0));
        for (size_t i = 1; i < cache.size(); ++i) EXPECT_GT(cache[i].x, cache[i - 1].x) << i;
    }
    {
        // Stamina at the reserve: no dash at all. No effort: the dashes go nowhere, but
        // every position stays a number.
        RecordingAgent agent;
        agent.builder().self(Vector2D(0.0, 0.0)).ball(Vector2D(0.5, 0.0));
        agent.builder().selfStamina(sp.recoverDecThrValue() + 200.0, 1.0, 1.0).update();
        Bhv_Vadrindribble::createSelfCache(&agent, 0, 18, rcsc::AngleDeg(0.0), cache);
        EXPECT_TRUE(cache.empty());

        // A little above the reserve: the dashes spend only what lies above it, so the first
        // one is short of a full-power dash.
        RecordingAgent fresh;
        fresh.builder().self(Vector2D(0.0, 0.0)).ball(Vector2D(0.5, 0.0)).update();
        std::vector<Vector2D> full;
        Bhv_Vadrindribble::createSelfCache(&fresh, 0, 18, rcsc::AngleDeg(0.0), full);
        agent.builder().selfStamina(sp.recoverDecThrValue() + 350.0 - 60.0, 1.0, 1.0).update();
        Bhv_Vadrindribble::createSelfCache(&agent, 0, 18, rcsc::AngleDeg(0.0), cache);
        ASSERT_FALSE(cache.empty());
        ASSERT_FALSE(full.empty());
        EXPECT_LT(cache[0].x, 0.6 * full[0].x);
        EXPECT_GT(cache[0].x, 0.0);

        // Half the effort: the first dash from rest gets about half as far.
        RecordingAgent tired;
        tired.builder().self(Vector2D(0.0, 0.0)).ball(Vector2D(0.5, 0.0)).selfStamina(sp.staminaMax(), 0.5, 1.0);
        tired.builder().update();
        std::vector<Vector2D> half;
        Bhv_Vadrindribble::createSelfCache(&tired, 0, 18, rcsc::AngleDeg(0.0), half);
        ASSERT_FALSE(half.empty());
        EXPECT_NEAR(half[0].x, 0.5 * full[0].x, 0.02 * full[0].x);

        agent.builder().selfStamina(sp.staminaMax(), 0.0, 1.0).selfVel(Vector2D(1.2, 0.0)).update();
        Bhv_Vadrindribble::createSelfCache(&agent, 0, 18, rcsc::AngleDeg(0.0), cache);
        ASSERT_EQ(cache.size(), 18u);
        for (const Vector2D& p : cache) EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
    }
    {
        // Toward the touch line the run stops 3.5 m short of it.
        RecordingAgent agent;
        agent.builder().self(Vector2D(0.0, 24.0), 90.0).ball(Vector2D(0.0, 24.5)).update();
        Bhv_Vadrindribble::createSelfCache(&agent, 0, 18, rcsc::AngleDeg(90.0), cache);
        ASSERT_FALSE(cache.empty());
        EXPECT_LT(cache.size(), 18u);
        EXPECT_LE(cache.back().y, sp.pitchHalfWidth() - 3.5);
        EXPECT_GT(cache.back().y, sp.pitchHalfWidth() - 5.0);
    }
    {
        // Along a touch line, 3 m from it: the run goes on (only a run toward the line stops).
        for (double y : {-31.0, 31.0}) {
            RecordingAgent agent;
            agent.builder().self(Vector2D(0.0, y)).ball(Vector2D(0.5, y)).update();
            Bhv_Vadrindribble::createSelfCache(&agent, 0, 18, rcsc::AngleDeg(0.0), cache);
            EXPECT_EQ(cache.size(), 18u) << y;
        }
    }
    {
        // Near their goal line every plan is too short (or points backwards): nothing kicked.
        RecordingAgent agent;
        agent.builder().self(Vector2D(45.0, 0.0)).ball(Vector2D(45.5, 0.0)).update();
        Bhv_Vadrindribble::createSelfCache(&agent, 0, 18, rcsc::AngleDeg(0.0), cache);
        EXPECT_LE(cache.size(), 5u);
        EXPECT_FALSE(agent.run(Bhv_Vadrindribble()));
        EXPECT_EQ(agent.queued().body, CommandRecord::Body::None);
        EXPECT_FALSE(agent.intention());
        EXPECT_FALSE(agent.viewAction());
    }
}

TEST(Vadrindribble, OpponentsDecideWhetherTheRunIsSafe)
{
    struct Case {
        const char* name;
        Vector2D opp;
        double opp_body;
        bool kicks;
    };
    const Case cases[] = {
        {"far behind", {-20.0, 0.0}, 0.0, true},
        {"standing in the way", {8.0, 2.0}, 180.0, false},
        {"close behind, facing away", {-3.0, 0.0}, 180.0, true},
        {"close beside, facing the runs", {2.0, 3.0}, 0.0, false},
    };
    for (const Case& c : cases) {
        RecordingAgent agent;
        agent.builder().self(Vector2D(0.0, 0.0), 0.0).ball(Vector2D(0.5, 0.0));
        agent.builder().opponent(4, c.opp).body(c.opp_body);
        agent.builder().update();
        EXPECT_EQ(agent.run(Bhv_Vadrindribble()), c.kicks) << c.name;
        EXPECT_EQ(agent.intention() != nullptr, c.kicks) << c.name;
    }
}

TEST(Vadrindribble, TheirGoalieWithin17mIsCheckedLikeAnyOpponent)
{
    // Nobody in the way toward their goal, but their goalie 16.8 m away: no quick
    // acceptance. He reaches the far receive points first, so the run is cut short of the
    // full turn and 23 dashes.
    RecordingAgent agent;
    agent.builder().self(Vector2D(30.0, 0.0), 0.0).ball(Vector2D(30.5, 0.0));
    agent.builder().opponent(1, Vector2D(46.0, -5.0)).goalie();
    agent.builder().update();
    ASSERT_TRUE(agent.run(Bhv_Vadrindribble()));
    const auto* run = agent.intentionAs<IntentionVadrindribble>();
    ASSERT_TRUE(run);
    EXPECT_LE(run->stepsLeft(), 11);
    EXPECT_LT(run->targetPoint().x, 40.0);
}

TEST(Vadrindribble, AnOpponentBesideTheWayCutsTheRunShort)
{
    // Self at the origin facing 80 degrees: the first candidate runs along +x after a turn.
    // An opponent at (8, -12) stands outside every region of the quick acceptance but
    // reaches the far receive points first: the run is cut short of the full turn and 23
    // dashes. With the body within 60 degrees of their goal the quick acceptance takes the
    // full run. The opponent's position seen 5 cycles ago counts him 5 cycles nearer: the
    // run is shorter still.
    const auto steps = [](double body, int pos_count) {
        RecordingAgent agent;
        agent.builder().self(Vector2D(0.0, 0.0), body).ball(Vector2D::polar2vector(0.5, body));
        agent.builder().opponent(4, Vector2D(8.0, -12.0)).posCount(pos_count);
        agent.builder().update();
        EXPECT_TRUE(agent.run(Bhv_Vadrindribble()));
        const auto* run = agent.intentionAs<IntentionVadrindribble>();
        return run ? run->stepsLeft() : -1;
    };
    const int seen_now = steps(80.0, 0);
    EXPECT_GT(seen_now, 5);
    EXPECT_LT(seen_now, 1 + 23);
    EXPECT_LT(steps(80.0, 5), seen_now);
    EXPECT_EQ(steps(50.0, 0), 1 + 23);

    // The same on the other wing, from (0, 20) with the opponent at (3, 6): facing -70
    // degrees, 56 from the direction of their goal's far post (-14 degrees), the quick
    // acceptance takes the full run.
    RecordingAgent wing;
    wing.builder().self(Vector2D(0.0, 20.0), -70.0).ball(Vector2D(0.0, 20.0) + Vector2D::polar2vector(0.5, -70.0));
    wing.builder().opponent(4, Vector2D(3.0, 6.0));
    wing.builder().update();
    EXPECT_TRUE(wing.run(Bhv_Vadrindribble()));
    const auto* run = wing.intentionAs<IntentionVadrindribble>();
    ASSERT_TRUE(run);
    EXPECT_EQ(run->stepsLeft(), 1 + 23);
}

TEST(Vadrindribble, AnOpponentThatCannotTurnIsCountedWithTenTurns)
{
    // With no turning moment nobody can turn: self has only the straight run, and the opponent
    // facing away beside its path would need turns without end. It gets ten, and is too slow.
    ServerParamScope params("(server_param (maxmoment 0))");
    RecordingAgent agent;
    agent.builder().self(Vector2D(0.0, 0.0), 0.0).ball(Vector2D(0.5, 0.0));
    agent.builder().opponent(4, Vector2D(10.0, 8.0)).body(90.0);
    agent.builder().update();

    ASSERT_TRUE(agent.run(Bhv_Vadrindribble()));
    const auto* run = agent.intentionAs<IntentionVadrindribble>();
    ASSERT_TRUE(run);
    EXPECT_EQ(run->stepsLeft(), 18);  // no turn in the plan: the 18 dashes straight ahead
    EXPECT_NEAR(run->targetPoint().y, 0.0, 1e-6);
}

TEST(Vadrindribble, WithoutTurnsOnlyABodyWithin15DegreesOfTheFrontRuns)
{
    // No turning moment: only the straight run along the body is left. It is tried when the
    // body is within 15 degrees of +x, or when it points into the box in front of their goal.
    ServerParamScope params("(server_param (maxmoment 0))");
    struct Case {
        Vector2D self;
        double body;
        bool kicks;
    };
    const Case cases[] = {
        {{0.0, 20.0}, 12.0, true},   // within 15 degrees, wide of the box
        {{0.0, 20.0}, 15.0, true},   // 15 degrees still counts
        {{0.0, 20.0}, 18.0, false},
        {{30.0, 0.0}, 25.0, true},   // into the box
        {{0.0, 20.0}, -25.0, true},
        {{41.0, 0.0}, 0.0, true},    // six dashes before the goal line: just long enough
        {{45.0, 20.0}, -60.0, true},  // into the box (x 47 to 52.5, |y| up to 15) beside the goal
        {{40.0, 25.0}, -20.0, false},  // past the box's side, 20 m out at the goal line
    };
    for (const Case& c : cases) {
        RecordingAgent agent;
        agent.builder().self(c.self, c.body).ball(c.self + Vector2D::polar2vector(0.5, c.body)).update();
        EXPECT_EQ(agent.run(Bhv_Vadrindribble()), c.kicks) << c.self << " " << c.body;
        if (c.kicks) {
            const auto* run = agent.intentionAs<IntentionVadrindribble>();
            ASSERT_TRUE(run);
            EXPECT_NEAR((run->targetPoint() - c.self).th().degree(), c.body, 1.0);
            if (c.self.x > 40.0) {
                EXPECT_LE(run->stepsLeft(), 8);
            }
        }
    }
}

TEST(Vadrindribble, TheirGoalieReachesAReceivePointInTheirBoxWithHisHands)
{
    // An opponent 9.875 m from the receive point, facing it. A field player gets his foot
    // (kickable area 1.085 m) there after a run of 9 dashes, in time for one of 10. Their
    // goalie, for a receive point in their penalty area, takes the ball with his hands
    // (catchable area 1.3 m) a cycle sooner: the run of 9 is refused, one of 8 still safe.
    // Outside the area his hands do not count: he is a field player. (He stands within 17 m
    // of the player in every case: no quick acceptance.)
    struct Case {
        const char* name;
        Vector2D self;
        Vector2D receive;
        bool goalie;
        int n_dash;
        bool safe;
    };
    const Case cases[] = {
        {"field player, in their box", {34.0, -8.0}, {46.0, -8.0}, false, 9, true},
        {"field player, a cycle later", {34.0, -8.0}, {46.0, -8.0}, false, 10, false},
        {"goalie, in their box", {34.0, -8.0}, {46.0, -8.0}, true, 9, false},
        {"goalie, in their box, a cycle sooner", {34.0, -8.0}, {46.0, -8.0}, true, 8, true},
        {"goalie, outside their box", {23.5, -8.0}, {35.5, -8.0}, true, 9, true},
    };
    for (const Case& c : cases) {
        RecordingAgent agent;
        agent.builder().self(c.self, 0.0).ball(c.self + Vector2D(0.5, 0.0));
        agent.builder().opponent(1, c.receive + Vector2D(0.0, 9.875)).body(-90.0).goalie(c.goalie);
        agent.builder().update();
        EXPECT_EQ(Bhv_Vadrindribble::checkOpponent(&agent, 0, c.n_dash, c.receive), c.safe) << c.name;
    }
}

namespace {

// The kick the short clearing dribble should make toward `target` shifted by `dy`: the library's
// two-step kick, the ball still rolling at 0.5 when it gets there (at most at top speed).
CommandRecord clear_kick(const std::function<void(RecordingAgent&)>& scene, const Vector2D& target, double dy)
{
    RecordingAgent want;
    scene(want);
    const rcsc::ServerParam& sp = rcsc::ServerParam::i();
    const Vector2D aim(target.x, target.y + dy);
    const double speed = std::min(
        sp.ballSpeedMax(), rcsc::calc_first_term_geom_series_last(0.5, want.world().ball().pos().dist(aim), sp.ballDecay()));
    EXPECT_TRUE(want.run(rcsc::Body_SmartKick(aim, speed, speed * 0.8, 2)));
    return want.queued();
}

bool same_kick(const CommandRecord& a, const CommandRecord& b)
{
    return a.body == CommandRecord::Body::Kick && b.body == CommandRecord::Body::Kick
           && std::fabs(a.kick_power - b.kick_power) < 1e-9 && std::fabs(a.kick_dir - b.kick_dir) < 1e-9;
}

}  // namespace

TEST(Vadrindribble, ClearDribbleKicksBesideTheTargetOneSideThenTheOther)
{
    // Self at the origin facing +x, the ball 0.5 m ahead and a little left of the way. From
    // one call to the next the aim lies 2 m to one side of the target, then 2 m to the other
    // (which side comes first depends on the calls before).
    for (const Vector2D target : {Vector2D(15.0, 5.0), Vector2D(25.0, -5.0)}) {
        const auto scene = [](RecordingAgent& a) {
            a.builder().self(Vector2D(0.0, 0.0), 0.0).ball(Vector2D(0.5, 0.1)).update();
        };
        const CommandRecord up = clear_kick(scene, target, 2.0);
        const CommandRecord down = clear_kick(scene, target, -2.0);
        ASSERT_FALSE(same_kick(up, down)) << target;
        RecordingAgent agent;
        scene(agent);
        Bhv_Vadrindribble dribble;
        ASSERT_TRUE(dribble.Clear_Dribble(&agent, target, Bhv_Vadrindribble::DRIBBLE_SHORT)) << target;
        const CommandRecord first = agent.queued();
        agent.clear();
        ASSERT_TRUE(dribble.Clear_Dribble(&agent, target, Bhv_Vadrindribble::DRIBBLE_SHORT)) << target;
        const CommandRecord second = agent.queued();
        EXPECT_TRUE((same_kick(first, up) && same_kick(second, down)) || (same_kick(first, down) && same_kick(second, up)))
            << target;
    }
}

TEST(Vadrindribble, ClearDribbleRefusesNearTheirGoalieAndWithAnOpponentOnTheBallsSide)
{
    // Self facing +x with the ball beside it; target (x + 20, y). Refused within 15 m of their
    // goalie (at (50, 0) when none is known) or with the ball beyond x 42, and when the nearest
    // opponent (no ghost, seen within 10 cycles) in the half-disc toward the target (4, 7 or
    // 10 m by the dribble's type) stands on the ball's side of the line to the target. A ball
    // on that line counts as on its left.
    using T = Bhv_Vadrindribble;
    struct Opp {
        Vector2D pos;
        int pos_count = 0;
        int ghost = 0;
    };
    struct Case {
        const char* what;
        Vector2D self;
        Vector2D ball_offset;
        std::optional<Vector2D> goalie;
        std::optional<Opp> opp;
        T::DRIBBLE_TYPE type;
        bool kicks;
    };
    const Case cases[] = {
        {"nobody", {0.0, 0.0}, {0.5, 0.3}, {}, {}, T::DRIBBLE_SHORT, true},
        {"no goalie known, ball 15.5 m from (50, 0)", {34.0, 0.0}, {0.5, 0.0}, {}, {}, T::DRIBBLE_SHORT, true},
        {"no goalie known, ball 14.5 m from (50, 0)", {35.0, 0.0}, {0.5, 0.0}, {}, {}, T::DRIBBLE_SHORT, false},
        {"goalie 15.1 m from the ball", {0.0, 0.0}, {0.5, 0.0}, Vector2D(15.6, 0.0), {}, T::DRIBBLE_SHORT, true},
        {"goalie 14.9 m from the ball", {0.0, 0.0}, {0.5, 0.0}, Vector2D(0.5, 14.9), {}, T::DRIBBLE_SHORT, false},
        {"ball at x 41.9", {41.4, 0.0}, {0.5, 0.0}, Vector2D(0.0, -30.0), {}, T::DRIBBLE_SHORT, true},
        {"ball at x 42.1", {41.6, 0.0}, {0.5, 0.0}, Vector2D(0.0, -30.0), {}, T::DRIBBLE_SHORT, false},
        {"opponent 5 m ahead on the ball's side, short", {0.0, 0.0}, {0.5, 0.3}, {}, Opp{{5.0, 0.5}}, T::DRIBBLE_SHORT, true},
        {"opponent 5 m ahead on the ball's side, middle", {0.0, 0.0}, {0.5, 0.3}, {}, Opp{{5.0, 0.5}}, T::DRIBBLE_MIDDLE, false},
        {"opponent 8.5 m ahead on the ball's side, middle", {0.0, 0.0}, {0.5, 0.3}, {}, Opp{{8.5, 0.5}}, T::DRIBBLE_MIDDLE, true},
        {"opponent 8.5 m ahead on the ball's side, long", {0.0, 0.0}, {0.5, 0.3}, {}, Opp{{8.5, 0.5}}, T::DRIBBLE_LONG, false},
        {"opponent 3 m ahead on the other side", {0.0, 0.0}, {0.5, 0.3}, {}, Opp{{3.0, -0.5}}, T::DRIBBLE_SHORT, true},
        {"opponent 3 m behind", {0.0, 0.0}, {0.5, 0.3}, {}, Opp{{-3.0, 0.5}}, T::DRIBBLE_SHORT, true},
        {"opponent seen 10 cycles ago", {0.0, 0.0}, {0.5, 0.3}, {}, Opp{{3.0, 0.5}, 10}, T::DRIBBLE_SHORT, false},
        {"opponent seen 11 cycles ago", {0.0, 0.0}, {0.5, 0.3}, {}, Opp{{3.0, 0.5}, 11}, T::DRIBBLE_SHORT, true},
        {"a ghost", {0.0, 0.0}, {0.5, 0.3}, {}, Opp{{3.0, 0.5}, 0, 1}, T::DRIBBLE_SHORT, true},
        {"ball on the line, opponent right of it", {0.0, 0.0}, {0.5, 0.0}, {}, Opp{{3.0, -0.5}}, T::DRIBBLE_SHORT, true},
        {"ball on the line, opponent left of it", {0.0, 0.0}, {0.5, 0.0}, {}, Opp{{3.0, 0.5}}, T::DRIBBLE_SHORT, false},
        // The sides are taken from the player, wherever he stands.
        {"from (10, -10), opponent on the ball's side", {10.0, -10.0}, {0.5, 0.3}, {}, Opp{{13.0, -9.5}},
         T::DRIBBLE_SHORT, false},
        {"from (10, -10), opponent on the other side", {10.0, -10.0}, {0.5, 0.3}, {}, Opp{{13.0, -10.5}},
         T::DRIBBLE_SHORT, true},
        {"from (10, 10), opponent on the other side", {10.0, 10.0}, {0.5, -0.3}, {}, Opp{{13.0, 10.5}},
         T::DRIBBLE_SHORT, true},
    };
    for (const Case& c : cases) {
        RecordingAgent agent;
        agent.builder().self(c.self, 0.0).ball(c.self + c.ball_offset);
        if (c.goalie) agent.builder().opponent(1, *c.goalie).goalie();
        if (c.opp) agent.builder().opponent(4, c.opp->pos).posCount(c.opp->pos_count).ghost(c.opp->ghost);
        agent.builder().update();
        EXPECT_EQ(Bhv_Vadrindribble().Clear_Dribble(&agent, c.self + Vector2D(20.0, 0.0), c.type), c.kicks) << c.what;
        EXPECT_EQ(agent.queued().body == CommandRecord::Body::Kick, c.kicks) << c.what;
    }
}

TEST(Vadrindribble, AnOpponentBehindOutsideTheQuickRegionsLeavesTheFullRun)
{
    // Self at the origin facing their goal. An opponent 4 m behind (seen 5 cycles ago, so
    // counted 5 cycles nearer) lies outside the circle of 6 m round the point 6 m ahead, the
    // cone and the wide sector toward their goal: the quick acceptance takes the full
    // run, as long as with nobody around (with a circle twice as wide he would be checked
    // one by one and cut the run short).
    const double goal_dir = (Vector2D(52.5, rcsc::ServerParam::i().goalHalfWidth())).th().degree();
    const auto steps = [&](bool with_opponent) {
        RecordingAgent agent;
        agent.builder().self(Vector2D(0.0, 0.0), goal_dir).ball(Vector2D::polar2vector(0.5, goal_dir));
        if (with_opponent) agent.builder().opponent(4, Vector2D(-3.5, -2.0)).posCount(5);
        agent.builder().update();
        EXPECT_TRUE(agent.run(Bhv_Vadrindribble()));
        const auto* run = agent.intentionAs<IntentionVadrindribble>();
        return run ? run->stepsLeft() : -1;
    };
    EXPECT_EQ(steps(true), steps(false));
    EXPECT_GT(steps(false), 5);
}

// The first clear dribble of a fresh process aims 2 m below the target (toward -y). Run in
// a child process of its own, before any clear dribble.
TEST(VadrindribbleDeathTest, TheFirstClearDribbleOfAFreshProcessAimsBelowTheTarget)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            const auto scene = [](RecordingAgent& a) {
                a.builder().self(Vector2D(0.0, 0.0), 0.0).ball(Vector2D(0.5, 0.1)).update();
            };
            const Vector2D target(15.0, 5.0);
            const CommandRecord down = clear_kick(scene, target, -2.0);
            RecordingAgent agent;
            scene(agent);
            const bool kicked = Bhv_Vadrindribble().Clear_Dribble(&agent, target, Bhv_Vadrindribble::DRIBBLE_SHORT);
            std::exit(kicked && same_kick(agent.queued(), down) ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}
