// The rules inside the attacking moves: the forwards' dash power rule by rule, the intercept
// and escape-point checks, the avoid-marker trigger of the three variants that end with it,
// the offensive half's intercept, the side forward's point and power, and the centre
// forward's target. The moves announce their target and power to the debug client; the
// tests read them there.
#include "movement/AdvanceMove.h"
#include "movement/intention_break_away.h"

#include "debug_record.h"
#include "recording_agent.h"

#include <rcsc/action/body_intercept.h>
#include <rcsc/action/neck_scan_field.h>
#include <rcsc/action/neck_turn_to_ball.h>
#include <rcsc/action/neck_turn_to_ball_or_scan.h>
#include <rcsc/action/neck_turn_to_goalie_or_scan.h>
#include <rcsc/action/neck_turn_to_low_conf_teammate.h>
#include <rcsc/action/view_normal.h>
#include <rcsc/geom/angle_deg.h>
#include <rcsc/param/player_type.h>
#include <rcsc/param/server_param.h>
#include <rcsc/player/command_record.h>
#include <rcsc/player/view_width.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

using rcsc::CommandRecord;
using rcsc::Vector2D;

using Announced = rcsc_test::DebugMarks;
using rcsc_test::DebugRecord;

// Distances from a ball at rest at which a player reaches it in 1, 2, ... cycles (the
// intercept table's count for a player at rest; the same for us and for them).
constexpr double REACH_1 = 1.3;
constexpr double REACH_2 = 2.0;
constexpr double REACH_3 = 3.0;
constexpr double REACH_4 = 3.9;
constexpr double REACH_5 = 4.9;
constexpr double REACH_6 = 5.9;
constexpr double REACH_7 = 6.9;
constexpr double REACH_8 = 7.9;

double max_power() { return rcsc::ServerParam::i().maxPower(); }
double stamina_max() { return rcsc::ServerParam::i().staminaMax(); }

// The opponents' back line at x = `line` (two defenders wide apart) and their goalie.
void back_line(rcsc_test::WorldBuilder& b, double line)
{
    b.opponent(2, {line, 12.0});
    b.opponent(3, {line, -12.0});
    b.opponent(1, {51.0, 0.0}).goalie();
}

// ---------------------------------------------------------------- the forwards' dash power

// Who is on the ball of a scene.
enum Holder { MATE, OPPONENT, NOBODY };

struct PowerScene {
    const char* what;
    Vector2D self;
    Vector2D ball;
    Holder holder;
    double mate_dist;  // > 0: a teammate this far from the ball in +y (not on it)
    double opp_dist;   // > 0: an opponent this far from the ball in -y
    Vector2D marker;   // valid: an opponent standing here
    double stamina_rate;
    Vector2D target;
};

void build_power_scene(rcsc_test::RecordingAgent& agent, const PowerScene& s)
{
    rcsc_test::WorldBuilder& b = agent.builder();
    b.self(s.self, 0.0).selfStamina(s.stamina_rate * stamina_max()).ball(s.ball);
    back_line(b, 35.0);
    if (s.holder == MATE) b.teammate(8, s.ball + Vector2D(0.5, 0.0));
    if (s.holder == OPPONENT) b.opponent(6, s.ball + Vector2D(0.5, 0.0));
    if (s.mate_dist > 0.0) b.teammate(10, s.ball + Vector2D(0.0, s.mate_dist));
    if (s.opp_dist > 0.0) b.opponent(7, s.ball + Vector2D(0.0, -s.opp_dist));
    if (s.marker.isValid()) b.opponent(5, s.marker);
    b.update();
}

double run_power(const PowerScene& s)
{
    rcsc_test::RecordingAgent agent(rcsc::LEFT, 9);
    build_power_scene(agent, s);
    return AdvanceMove({30.0, 0.0}, true).getDashPower(&agent, s.target);
}

// A rested player behind the ball, onside, with a target behind it: only the recovery
// state is updated on the way (it ends cleared).
const PowerScene RESTED{"rested", {20.0, 0.0}, {15.0, 0.0}, MATE, 0, 0, Vector2D::INVALIDATED, 1.0, {18.0, 0.0}};
// The same below 40 % of the maximum stamina: the recovery starts.
const PowerScene WORN_OUT{"worn out", {20.0, 0.0}, {15.0, 0.0}, MATE, 0, 0, Vector2D::INVALIDATED, 0.3, {18.0, 0.0}};

TEST(AdvanceMoveDashPower, EachRuleInItsOrder)
{
    const double max = max_power();
    const double inc = rcsc::ServerParam::i().staminaIncMax();
    const Vector2D none = Vector2D::INVALIDATED;
    struct Case {
        PowerScene scene;
        double expected;
    };
    // The player at (20, 0) unless named; the back line at 35; the ball at rest.
    const std::vector<Case> cases = {
        // 1. Toward a target ahead with stamina, the ball ours and not too wide of it.
        {{"1: target ahead", {20, 0}, {15, 0}, MATE, 0, 0, none, 1.0, {25, 0}}, max},
        {{"1: above 70 %", {20, 0}, {15, 0}, MATE, 0, 0, none, 0.75, {25, 0}}, max},
        {{"1: not above 70 %: rule 5", {20, 0}, {15, 0}, MATE, 0, 0, none, 0.65, {25, 0}},
         std::max(5.0, inc - 30.0)},
        {{"1: ball 15 m wide of the target", {20, 0}, {15, 0}, MATE, 0, 0, none, 1.0, {25, 15}}, max},
        {{"1: ball 26 m wide: rule 5", {20, 0}, {15, 0}, MATE, 0, 0, none, 1.0, {25, 26}}, 1.1 * inc},
        {{"1: teammate 6 cycles away", {20, 0}, {15, 0}, NOBODY, REACH_6, 0, none, 1.0, {25, 0}}, max},
        {{"1: opponents 2 cycles ahead", {20, 0}, {15, 0}, NOBODY, REACH_4, REACH_2, none, 1.0, {25, 0}}, max},
        {{"1: opponents 4 cycles ahead: rule 5", {20, 0}, {15, 0}, NOBODY, REACH_6, REACH_1, none, 1.0, {25, 0}},
         1.1 * inc},
        // 2. Offside: back onside at full power while the ball is ours and near.
        {{"2: offside, back onside", {40, 0}, {22, 0}, MATE, 0, 0, none, 1.0, {34, 0}}, max},
        {{"2: target 21 m away: rule 8", {40, 0}, {22, 0}, MATE, 0, 0, none, 1.0, {19, 0}}, 1.5 * inc},
        // 3. Recovery (see RecoveryBetweenFortyAndSeventyPercent).
        {{"3: below 40 %", {20, 0}, {30, 0}, MATE, 0, 0, none, 0.35, {18, 0}}, inc - 30.0},
        // 4. A marker within 2 m with stamina: shake it off.
        {{"4: marker 1.5 m away", {20, 0}, {15, 0}, MATE, 0, 0, {21.5, 0.0}, 0.75, {18, 0}}, max},
        {{"4: marker 2.5 m away: rule 5", {20, 0}, {15, 0}, MATE, 0, 0, {22.5, 0.0}, 0.75, {18, 0}},
         std::max(5.0, inc - 30.0)},
        // 5. In front of the ball, onside: keep pace with the recovery.
        {{"5: in front of the ball", {20, 0}, {15, 0}, MATE, 0, 0, none, 1.0, {18, 0}}, 1.1 * inc},
        {{"5: below 80 %", {20, 0}, {15, 0}, MATE, 0, 0, none, 0.75, {18, 0}}, std::max(5.0, inc - 30.0)},
        {{"5: 3 m behind the line", {32, 0}, {28, 0}, MATE, 0, 0, none, 1.0, {30, 0}}, 1.1 * inc},
        // 6. The ball more than 3 m ahead.
        {{"6: ours", {20, 0}, {25, 0}, MATE, 0, 0, none, 1.0, {18, 0}}, max},
        {{"6: opponents 2 cycles ahead", {20, 0}, {30, 0}, OPPONENT, REACH_2, 0, none, 0.7, {18, 0}}, max},
        {{"6: opponents 4 cycles ahead, below 60 %", {20, 0}, {30, 0}, OPPONENT, REACH_4, 0, none, 0.5, {18, 0}},
         std::max(0.1, inc - 30.0)},
        {{"6: ... below 80 %", {20, 0}, {30, 0}, OPPONENT, REACH_4, 0, none, 0.7, {18, 0}}, inc},
        {{"6: ... above 80 %", {20, 0}, {30, 0}, OPPONENT, REACH_4, 0, none, 0.85, {18, 0}}, max},
        // 7. A target more than 2 m ahead above 60 %.
        {{"7: target 3 m ahead", {20, 0}, {21.5, 0}, MATE, 0, 0, none, 0.65, {23, 0}}, max},
        {{"7: target 1.5 m ahead: rule 8", {20, 0}, {21.5, 0}, MATE, 0, 0, none, 0.65, {21.5, 0}}, 0.9 * inc},
        // 8. Otherwise by stamina.
        {{"8: rested", {20, 0}, {21.5, 0}, MATE, 0, 0, none, 1.0, {18, 0}}, 1.5 * inc},
        {{"8: above 80 %", {20, 0}, {21.5, 0}, MATE, 0, 0, none, 0.85, {18, 0}}, 1.5 * inc},
        {{"8: below 80 %", {20, 0}, {21.5, 0}, MATE, 0, 0, none, 0.7, {18, 0}}, 0.9 * inc},        // Each rule at its edges.
        {{"1: target level in x: rule 5", {20, 0}, {15, 0}, MATE, 0, 0, none, 1.0, {20, 0}}, 1.1 * inc},
        {{"1: at 70 %: rule 5", {20, 0}, {15, 0}, MATE, 0, 0, none, 0.7, {25, 0}}, std::max(5.0, inc - 30.0)},
        {{"1: teammate 8 cycles away", {20, 0}, {15, 0}, NOBODY, REACH_8, 0, none, 1.0, {25, 0}}, max},
        {{"1: opponents 3 cycles ahead", {20, 0}, {15, 0}, NOBODY, REACH_4, REACH_1, none, 1.0, {25, 0}}, max},
        {{"1: ball 25 m wide: rule 5", {20, 0}, {15, 0}, MATE, 0, 0, none, 1.0, {25, 25}}, 1.1 * inc},
        {{"2: target 20 m away: rule 8", {40, 0}, {22, 0}, MATE, 0, 0, none, 1.0, {20, 0}}, 1.5 * inc},
        {{"2: ball 30 m away: rule 8", {40, 0}, {10, 0}, MATE, 0, 0, none, 1.0, {34, 0}}, 1.5 * inc},
        {{"2: target 30 m before the ball: rule 8", {40, 0}, {12, 10}, MATE, 0, 0, none, 0.7, {42, 0}}, 0.9 * inc},
        {{"2: opponents 2 cycles ahead", {40, 0}, {22, 0}, NOBODY, REACH_4, REACH_2, none, 1.0, {34, 0}}, max},
        {{"4: marker 2 m away: rule 5", {20, 0}, {15, 0}, MATE, 0, 0, {22.0, 0.0}, 0.75, {18, 0}},
         std::max(5.0, inc - 30.0)},
        {{"4: at 70 %: rule 5", {20, 0}, {15, 0}, MATE, 0, 0, {21.5, 0.0}, 0.7, {18, 0}}, std::max(5.0, inc - 30.0)},
        {{"4: opponents 3 cycles ahead", {20, 0}, {15, 0}, NOBODY, REACH_4, REACH_1, {21.5, 0.0}, 0.75, {18, 0}}, max},
        {{"5: on the line: rule 8", {35, 0}, {28, 0}, MATE, 0, 0, none, 1.0, {33, 0}}, 1.5 * inc},
        {{"5: level with the ball: rule 8", {20, 0}, {20, 5}, MATE, 0, 0, none, 1.0, {18, 0}}, 1.5 * inc},
        {{"5: at 80 %", {20, 0}, {15, 0}, MATE, 0, 0, none, 0.8, {18, 0}}, 1.1 * inc},
        {{"6: ball 3 m ahead: rule 8", {20, 0}, {23, 0}, MATE, 0, 0, none, 1.0, {18, 0}}, 1.5 * inc},
        {{"6: opponents 3 cycles ahead, below 80 %", {20, 0}, {30, 0}, OPPONENT, REACH_3, 0, none, 0.7, {18, 0}}, inc},
        {{"6: ... at 60 %", {20, 0}, {30, 0}, OPPONENT, REACH_4, 0, none, 0.6, {18, 0}}, inc},
        {{"6: ... at 80 %", {20, 0}, {30, 0}, OPPONENT, REACH_4, 0, none, 0.8, {18, 0}}, max},
        {{"7: target 2 m ahead: rule 8", {20, 0}, {21.5, 0}, MATE, 0, 0, none, 0.65, {22, 0}}, 0.9 * inc},
        {{"7: at 60 %: rule 8", {20, 0}, {21.5, 0}, MATE, 0, 0, none, 0.6, {23, 0}}, 0.9 * inc},
        {{"8: at 80 %", {20, 0}, {21.5, 0}, MATE, 0, 0, none, 0.8, {18, 0}}, 1.5 * inc},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene.what);
        run_power(RESTED);
        EXPECT_NEAR(std::min(c.expected, max), run_power(c.scene), 1e-9);
    }
}

TEST(AdvanceMoveDashPower, RulesOnTheBallsOwnSideAndWithTheBallLoose)
{
    // The width rule of rule 1 measures the ball from the target across the axis too; the
    // offside rule 2 also holds with the ball loose while no opponent gets to it 2 cycles
    // before our teammate.
    const double max = max_power();
    const double inc = rcsc::ServerParam::i().staminaIncMax();
    const Vector2D none = Vector2D::INVALIDATED;
    struct Case {
        PowerScene scene;
        double expected;
    };
    const std::vector<Case> cases = {
        {{"1: ball 30 m across the axis from the target: rule 5", {20, 0}, {15, -10}, MATE, 0, 0, none, 1.0, {25, 20}},
         1.1 * inc},
        {{"1: ball 20 m across the axis from the target", {20, 0}, {15, -10}, MATE, 0, 0, none, 1.0, {25, 10}}, max},
        {{"2: offside, the ball loose and nobody of theirs near", {40, 0}, {22, 0}, NOBODY, REACH_4, 0, none, 1.0,
          {34, 0}},
         max},
        {{"2: offside, the ball loose, theirs 3 cycles sooner: rule 8", {40, 0}, {22, 0}, NOBODY, REACH_6, REACH_3, none,
          1.0, {34, 0}},
         1.5 * inc},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene.what);
        run_power(RESTED);
        EXPECT_NEAR(std::min(c.expected, max), run_power(c.scene), 1e-9);
    }
}

TEST(AdvanceMoveDashPower, ReachCyclesOfTheScenes)
{
    // The scenes above that hang on reach cycles (the back line needs more than 9).
    struct Case {
        double mate_dist, opp_dist;
        Holder holder;
        Vector2D ball;
        int mate, opp;  // opp -1: more than 9
    };
    const Case cases[] = {
        {REACH_6, 0.0, NOBODY, {15, 0}, 6, -1},
        {REACH_4, REACH_2, NOBODY, {15, 0}, 4, 2},
        {REACH_6, REACH_1, NOBODY, {15, 0}, 6, 1},
        {REACH_2, 0.0, OPPONENT, {30, 0}, 2, 0},
        {REACH_4, 0.0, OPPONENT, {30, 0}, 4, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.mate_dist) + " " + std::to_string(c.opp_dist));
        rcsc_test::RecordingAgent agent(rcsc::LEFT, 9);
        build_power_scene(agent, {"", {20, 0}, c.ball, c.holder, c.mate_dist, c.opp_dist, Vector2D::INVALIDATED, 1.0,
                                  {25, 0}});
        const rcsc::InterceptTable& table = agent.world().interceptTable();
        EXPECT_EQ(c.mate, table.teammateReachCycle());
        if (c.opp < 0) {
            EXPECT_GT(table.opponentReachCycle(), 9);
        } else {
            EXPECT_EQ(c.opp, table.opponentReachCycle());
        }
    }
}

TEST(AdvanceMoveDashPower, RecoveryBetweenFortyAndSeventyPercent)
{
    // Below 40 % the run drops to the recovery's pace and stays there until stamina is above
    // 70 % again. The ball well ahead and ours: without the recovery it is full power.
    const double inc = rcsc::ServerParam::i().staminaIncMax();
    auto ahead = [](double rate) {
        return PowerScene{"ahead", {20, 0}, {30, 0}, MATE, 0, 0, Vector2D::INVALIDATED, rate, {18, 0}};
    };
    run_power(RESTED);
    EXPECT_NEAR(max_power(), run_power(ahead(0.45)), 1e-9);
    EXPECT_NEAR(max_power(), run_power(ahead(0.4)), 1e-9);
    run_power(WORN_OUT);
    for (double rate : {0.45, 0.6, 0.7}) {
        SCOPED_TRACE(rate);
        EXPECT_NEAR(inc - 30.0, run_power(ahead(rate)), 1e-9);
    }
    EXPECT_NEAR(max_power(), run_power(ahead(0.71)), 1e-9);
    EXPECT_NEAR(max_power(), run_power(ahead(0.45)), 1e-9);
    run_power(RESTED);
}

}  // namespace

// ---------------------------------------------------------------- doIntercept, checkEscapePoint

namespace {

TEST(AdvanceMoveIntercept, GoesForTheBallByTheReachCycles)
{
    // The player at (30, 5) facing the ball at rest straight ahead, a teammate beside the
    // ball. Intercept when the teammate needs 2 or more cycles and the player at most 4, or
    // the teammate 4 or more and the player at most one cycle more.
    struct Case {
        double self_dist;
        double mate_dist;
        int self_min, mate_min;
        bool intercepts;
    };
    const Case cases[] = {
        {REACH_1, REACH_1, 1, 1, false},
        {REACH_4, REACH_2, 4, 2, true},
        {REACH_5, REACH_3, 5, 3, false},
        {REACH_5, REACH_4, 5, 4, true},
        {REACH_6, REACH_5, 6, 5, true},
        {REACH_7, REACH_5, 7, 5, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.self_min) + " " + std::to_string(c.mate_min));
        rcsc_test::RecordingAgent agent(rcsc::LEFT, 9);
        const Vector2D ball(30.0 + c.self_dist, 5.0);
        agent.builder().self({30.0, 5.0}, 0.0).ball(ball);
        agent.builder().teammate(8, ball + Vector2D(0.0, -c.mate_dist));
        agent.builder().update();
        ASSERT_EQ(c.self_min, agent.world().interceptTable().selfReachCycle());
        ASSERT_EQ(c.mate_min, agent.world().interceptTable().teammateReachCycle());
        EXPECT_EQ(c.intercepts, AdvanceMove({30.0, 5.0}, true).doIntercept(&agent));
        EXPECT_EQ(c.intercepts ? CommandRecord::Body::Dash : CommandRecord::Body::None, agent.queued().body);
        EXPECT_EQ(c.intercepts, agent.neckAs<rcsc::Neck_TurnToBallOrScan>() != nullptr);
        if (agent.neckAs<rcsc::Neck_TurnToBallOrScan>()) {
            EXPECT_EQ(-1, agent.neckAs<rcsc::Neck_TurnToBallOrScan>()->countThr());
        }
    }
}

TEST(AdvanceMoveIntercept, WaitsFacingTheGoalLineALittleInside)
{
    // The ball rolls onto the player, who only waits and turns to face the goal line: at
    // 0.8 of its y within 10 m of the axis, 0.9 within 20 m, its own y beyond.
    struct Case {
        double y;
        double face_y;
    };
    for (const Case c : {Case{8.0, 6.4}, Case{-15.0, -13.5}, Case{25.0, 25.0}, Case{10.0, 9.0}, Case{-20.0, -20.0}}) {
        SCOPED_TRACE(c.y);
        rcsc_test::RecordingAgent agent(rcsc::LEFT, 9);
        agent.builder().self({30.0, c.y}, 0.0).ball({31.3, c.y}, {-1.0, 0.0});
        agent.builder().update();
        EXPECT_TRUE(AdvanceMove({30.0, c.y}, true).doIntercept(&agent));
        ASSERT_EQ(CommandRecord::Body::Turn, agent.queued().body);
        EXPECT_NEAR(rcsc::AngleDeg::atan2_deg(c.face_y - c.y, 22.5), agent.queued().turn_moment, 0.2);
    }
}

TEST(AdvanceMoveEscapePoint, FarPostAreaUnseenWithinHundredDegrees)
{
    // The point is (46, -7) for a player on the +y side, (46, 7) on the other; from (40, 5)
    // it lies at -63.4 degrees.
    struct Case {
        const char* what;
        Vector2D self;
        double body;
        int goalie_count;  // -1: the goalie unknown
        int dir_count;
        bool expected;
    };
    const Case cases[] = {
        {"unseen, in reach", {40, 5}, 0.0, 0, 5, true},
        {"the other side", {40, -5}, 0.0, 0, 5, true},
        {"goalie unknown", {40, 5}, 0.0, -1, 5, true},
        {"before x 35", {30, 5}, 0.0, 0, 5, false},
        {"at x 35", {35, 5}, 0.0, 0, 5, true},
        {"on the axis: the +y point", {40, 0}, 90.0, 0, 5, true},
        {"on the axis, turned from the +y point", {40, 0}, -90.0, 0, 5, false},
        {"goalie seen 2 cycles ago", {40, 5}, 0.0, 2, 5, true},
        {"goalie seen 3 cycles ago", {40, 5}, 0.0, 3, 5, false},
        {"seen last cycle", {40, 5}, 0.0, 0, 1, false},
        {"seen 2 cycles ago", {40, 5}, 0.0, 0, 2, true},
        {"body turned away: only the own side's point is near", {40, 5}, -120.0, 0, 5, true},
        {"90 degrees off the body", {40, 5}, 26.565, 0, 5, true},
        {"110 degrees off the body", {40, 5}, 46.565, 0, 5, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        rcsc_test::RecordingAgent agent(rcsc::LEFT, 9);
        agent.builder().self(c.self, c.body).ball({20.0, 0.0});
        if (c.goalie_count >= 0) agent.builder().opponent(1, {50.0, 0.0}).goalie().posCount(c.goalie_count);
        agent.builder().update();
        agent.mutableWorld().setDirCount(c.dir_count);
        EXPECT_EQ(c.expected, AdvanceMove(c.self, false).checkEscapePoint(&agent));
    }
}

// ---------------------------------------------------------------- the avoid-marker trigger

// Player 9 at (10, 0) facing +x, the ball at rest at (0, 0) behind it, teammate 8 on it
// unless `mate_on_ball` is false (then 2 m from it); `marker` is an opponent near the player.
void build_trigger(rcsc_test::RecordingAgent& agent, const Vector2D& marker, bool mate_on_ball, bool opp_on_ball)
{
    agent.builder().self({10.0, 0.0}, 0.0).ball({0.0, 0.0});
    agent.builder().teammate(8, mate_on_ball ? Vector2D(0.5, 0.0) : Vector2D(0.0, 2.0));
    if (opp_on_ball) agent.builder().opponent(6, {-0.5, 0.0});
    agent.builder().opponent(4, marker);
    // their goalie deep, so that the marker is the second-last defender and sets the line
    agent.builder().opponent(1, {50.0, 0.0}).goalie();
    agent.builder().update();
}

TEST(AdvanceMoveTrigger, MarkerInFrontWithTheBallOursHandsOverToTheAvoidMove)
{
    // In front: within 5 m of (12, 2) and 35 degrees of the ball's direction (180). The
    // avoid move then turns toward the far end of its scan on the marker's x (their line),
    // (8.5, -12). The side forward also backs off from a marker behind it on its point, so
    // that case runs the other two variants only.
    struct Case {
        const char* what;
        Vector2D marker;
        bool mate_on_ball;
        bool opp_on_ball;
        bool avoids;
    };
    const Case cases[] = {
        {"marker in front, teammate on the ball", {8.5, 1.0}, true, false, true},
        {"an opponent can kick it too", {8.5, 1.0}, true, true, false},
        {"marker behind", {11.0, 0.5}, true, false, false},
        {"nobody on the ball, our side first", {8.5, 1.0}, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (int variant = 0; variant < 3; ++variant) {
            if (variant == 1 && !c.avoids && !c.opp_on_ball) continue;
            SCOPED_TRACE(variant);
            rcsc_test::RecordingAgent agent(rcsc::LEFT, 9);
            build_trigger(agent, c.marker, c.mate_on_ball, c.opp_on_ball);
            AdvanceMove move({10.0, 0.0}, false);
            const bool result = variant == 0   ? move.executeOffensiveHalf(&agent)
                                : variant == 1 ? move.executeSide(&agent)
                                               : move.executeCenter(&agent);
            EXPECT_EQ(c.avoids, result);
            if (c.avoids) {
                ASSERT_EQ(CommandRecord::Body::Turn, agent.queued().body);
                EXPECT_NEAR(rcsc::AngleDeg::atan2_deg(-12.0, -1.5), agent.queued().turn_moment, 0.5);
                ASSERT_TRUE(agent.neckAs<rcsc::Neck_TurnToBallOrScan>());
                EXPECT_EQ(-1, agent.neckAs<rcsc::Neck_TurnToBallOrScan>()->countThr());
            }
        }
    }
}

// ---------------------------------------------------------------- the offensive half

TEST(AdvanceMoveOffensiveHalf, InterceptsWhenNotBeatenByMoreThanACycle)
{
    // Home (10, 20) is not in front of goal. The ball rests ahead of the player (3 m, or 1.3 m
    // when close); a teammate or an opponent beside it.
    struct Case {
        const char* what;
        double self_dist;
        double mate_dist;  // 0: none; < 0: on the ball
        double opp_dist;   // 0: none
        int self_min_minus_mate;
        int self_min_minus_opp;
        bool intercepts;
    };
    const Case cases[] = {
        {"alone", REACH_3, 0.0, 0.0, 0, 0, true},
        {"teammate on the ball", REACH_3, -1.0, 0.0, 0, 0, false},
        {"teammate on the ball, the player a cycle away", REACH_1, -1.0, 0.0, 1, 0, false},
        {"teammate one cycle sooner", REACH_3, REACH_2, 0.0, 1, 0, true},
        {"teammate two cycles sooner", REACH_3, REACH_1, 0.0, 2, 0, false},
        {"opponent one cycle sooner", REACH_3, 0.0, REACH_2, 0, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        rcsc_test::RecordingAgent agent(rcsc::LEFT, 7);
        agent.builder().self({20.0 - c.self_dist, 20.0}, 0.0).ball({20.0, 20.0});
        if (c.mate_dist < 0.0) agent.builder().teammate(8, {20.5, 20.0});
        if (c.mate_dist > 0.0) agent.builder().teammate(8, {20.0, 20.0 + c.mate_dist});
        if (c.opp_dist > 0.0) agent.builder().opponent(8, {20.0, 20.0 + c.opp_dist});
        agent.builder().update();
        const rcsc::InterceptTable& table = agent.world().interceptTable();
        if (c.self_min_minus_mate > 0) {
            ASSERT_EQ(c.self_min_minus_mate, table.selfReachCycle() - table.teammateReachCycle());
        }
        if (c.self_min_minus_opp > 0) {
            ASSERT_EQ(c.self_min_minus_opp, table.selfReachCycle() - table.opponentReachCycle());
        }
        EXPECT_EQ(c.intercepts, AdvanceMove({10.0, 20.0}, true).executeOffensiveHalf(&agent));
        EXPECT_EQ(c.intercepts ? CommandRecord::Body::Dash : CommandRecord::Body::None, agent.queued().body);
        EXPECT_EQ(c.intercepts, agent.neckAs<rcsc::Neck_TurnToLowConfTeammate>() != nullptr);
    }
}

TEST(AdvanceMoveIntercept, KeepsTheRecoveryOnLowStamina)
{
    // Stamina just above the recovery-decay threshold, nobody else near the ball: each move
    // intercepts, spending only what keeps the recovery, so its dash is weaker than a
    // spending one.
    const auto scene = [](rcsc_test::RecordingAgent& a) {
        a.builder().self({17.0, 20.0}, 0.0).selfStamina(rcsc::ServerParam::i().recoverDecThrValue() + 20.0).ball({20.0, 20.0});
        a.builder().update();
    };
    rcsc_test::RecordingAgent saving(rcsc::LEFT, 7);
    scene(saving);
    ASSERT_TRUE(rcsc::Body_Intercept2009(true, Vector2D::INVALIDATED).execute(&saving));
    rcsc_test::RecordingAgent spending(rcsc::LEFT, 7);
    scene(spending);
    ASSERT_TRUE(rcsc::Body_Intercept2009(false, Vector2D::INVALIDATED).execute(&spending));
    ASSERT_NE(saving.queued().dash_power, spending.queued().dash_power);

    struct Case {
        const char* what;
        bool (AdvanceMove::*move)(rcsc::PlayerAgent*);
    };
    const Case cases[] = {
        {"offensive half", &AdvanceMove::executeOffensiveHalf},
        {"side forward", &AdvanceMove::executeSide},
        {"centre forward", &AdvanceMove::executeCenter},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        rcsc_test::RecordingAgent agent(rcsc::LEFT, 7);
        scene(agent);
        AdvanceMove move({10.0, 20.0}, true);
        ASSERT_TRUE((move.*c.move)(&agent));
        EXPECT_EQ(CommandRecord::Body::Dash, agent.queued().body);
        EXPECT_DOUBLE_EQ(saving.queued().dash_power, agent.queued().dash_power);
    }
}

TEST(AdvanceMoveOffensiveHalf, RunsWithTheForwardsOnlyInFrontOfGoal)
{
    // A teammate holds the ball and nobody marks the player: away from goal the offensive
    // half makes no move; with home beyond x 30 and within 7 m of the axis it runs with the
    // forwards.
    struct Case {
        Vector2D home;
        bool runs;
    };
    for (const Case c : {Case{{35.0, 5.0}, true}, Case{{35.0, -6.5}, true}, Case{{29.0, 0.0}, false},
                         Case{{35.0, 8.0}, false}, Case{{30.0, 0.0}, false}, Case{{35.0, 7.0}, false}}) {
        SCOPED_TRACE(std::to_string(c.home.x) + " " + std::to_string(c.home.y));
        rcsc_test::RecordingAgent agent(rcsc::LEFT, 7);
        agent.builder().self({20.0, 0.0}, 0.0).ball({10.0, 0.0});
        agent.builder().teammate(8, {10.5, 0.0});
        back_line(agent.builder(), 30.0);
        agent.builder().update();
        EXPECT_EQ(c.runs, AdvanceMove(c.home, false).executeOffensiveHalf(&agent));
        EXPECT_EQ(c.runs, agent.queued().body != CommandRecord::Body::None);
    }
}

}  // namespace

// ---------------------------------------------------------------- the side forward

namespace {

TEST(AdvanceMoveSide, PositioningPointRules)
{
    // Player 11, home (40, 15) or `home`; teammate 10 on the ball at `ball`; the opponents
    // given (their goalie at `goalie` when valid).
    struct Case {
        const char* what;
        Vector2D self;
        Vector2D home;
        Vector2D ball;
        std::vector<Vector2D> opponents;
        Vector2D goalie;
        std::vector<Vector2D> mates;
        Vector2D expected;
    };
    const std::vector<Case> cases = {
        // The centre run for a ball near their goal line, 6 to 15 m from the axis.
        {"ball 8 m wide: to the axis", {40, 12}, {40, 15}, {45, 8}, {{48, -8}}, {51, 0}, {}, {47, 0}},
        {"ball 12 m wide", {40, 12}, {40, 15}, {45, 12}, {{48, -8}}, {51, 0}, {}, {47, 1}},
        {"ball on the other wing", {40, 12}, {40, 15}, {45, -10}, {{48, -8}}, {51, 0}, {}, {47, -1}},
        {"ball at x 41", {40, 12}, {40, 15}, {41, 10}, {{48, -8}}, {51, 0}, {}, {47, 1}},
        {"ball 16 m wide: home", {40, 12}, {40, 15}, {45, 16}, {{48, -8}}, {51, 0}, {}, {40, 15}},
        {"ball 5 m wide: home", {40, 12}, {40, 15}, {45, 5}, {{48, -8}}, {51, 0}, {}, {40, 15}},
        {"a teammate 4 m from (47, 0) already", {40, 12}, {40, 15}, {45, 10}, {{48, -8}}, {51, 0}, {{47, 4}},
         {40, 15}},
        {"the line at 46, the player onside", {40, 12}, {40, 15}, {45, 10}, {{46, -8}}, {51, 0}, {}, {47, 1}},
        // An opponent within 2 m of the point: in front of it while the line allows, else
        // behind it (3 m when level with it in y).
        {"marker, line far", {25, 10}, {30, 20}, {20, 20}, {{31, 20.5}, {40, 12}, {40, -12}}, {51, 0}, {}, {33, 20}},
        {"marker at the line", {25, 10}, {30, 20}, {20, 20}, {{31, 20.5}, {33, 12}, {33, -12}}, {51, 0}, {}, {29, 20}},
        {"marker at the line, level", {25, 20.5}, {30, 20}, {20, 20}, {{31, 20.5}, {33, 12}, {33, -12}}, {51, 0}, {},
         {28, 20}},
        {"opponent 2.5 m away", {25, 10}, {30, 20}, {20, 20}, {{32.5, 20}, {40, 12}, {40, -12}}, {51, 0}, {}, {30, 20}},
        // The goalie between the ball and the point, nearer to the player than the ball.
        {"goalie in the way", {44, 4}, {40, 15}, {45, 10}, {{48, -8}}, {47, 5}, {}, {45, 1}},
        {"goalie farther than the ball", {40, 12}, {40, 15}, {45, 10}, {{48, -8}}, {47, 5}, {}, {47, 1}},
        {"goalie off the line", {44, 4}, {40, 15}, {45, 10}, {{48, -8}}, {49.5, 6}, {}, {47, 1}},
        // The edges of the centre run: the ball beyond x 40, 6 to 15 m wide (at 9 m the
        // point leaves the axis); a home on the axis joins only a ball on the -y side.
        {"ball at x 40", {40, 12}, {40, 15}, {40, 10}, {{48, -8}}, {51, 0}, {}, {40, 15}},
        {"ball 6 m wide", {40, 12}, {40, 15}, {45, 6}, {{48, -8}}, {51, 0}, {}, {40, 15}},
        {"ball 15 m wide", {40, 12}, {40, 15}, {45, 15}, {{48, -8}}, {51, 0}, {}, {40, 15}},
        {"ball 9 m wide", {40, 12}, {40, 15}, {45, 9}, {{48, -8}}, {51, 0}, {}, {47, 1}},
        {"home on the axis, ball at +y", {40, 12}, {40, 0}, {45, 10}, {{48, -8}}, {51, 0}, {}, {40, 0}},
        {"home on the axis, ball at -y", {40, -12}, {40, 0}, {45, -10}, {{48, 8}}, {51, 0}, {}, {47, -1}},
        {"a teammate 10 m from (47, 0)", {40, 12}, {40, 15}, {45, 10}, {{48, -8}}, {51, 0}, {{37, 0}}, {47, 1}},
        // Pulled back to the line only while the player is beyond 0.5 m before it and 47 is.
        {"the player 0.5 m before the line", {45.5, 12}, {40, 15}, {45, 10}, {{46, -8}}, {51, 0}, {}, {47, 1}},
        {"the line at 48, the player beyond", {48.5, 12}, {40, 15}, {45, 10}, {{48, -8}}, {51, 0}, {}, {47, 1}},
        {"the line at 47.75, the player beyond", {48.5, 12}, {40, 15}, {45, 10}, {{47.75, -8}}, {51, 0}, {}, {47, 1}},
        // The marker's edges: 2 m from the point, in front only while that stays 1 m short
        // of the line, 3 m behind from level within 1 m in y.
        {"opponent 2 m away", {25, 10}, {30, 20}, {20, 20}, {{32, 20}, {40, 12}, {40, -12}}, {51, 0}, {}, {30, 20}},
        {"marker, in front would reach 1 m short of the line", {25, 10}, {30, 20}, {20, 20},
         {{31, 20.5}, {34, 12}, {34, -12}}, {51, 0}, {}, {29, 20}},
        {"marker at the line, 1 m off level", {25, 21}, {30, 20}, {20, 20}, {{31, 20.5}, {33, 12}, {33, -12}}, {51, 0},
         {}, {29, 20}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        rcsc_test::RecordingAgent agent(rcsc::LEFT, 11);
        agent.builder().self(c.self, 0.0).ball(c.ball);
        agent.builder().teammate(10, c.ball + Vector2D(0.5, 0.0));
        int unum = 2;
        for (const Vector2D& p : c.opponents) agent.builder().opponent(unum++, p);
        if (c.goalie.isValid()) agent.builder().opponent(1, c.goalie).goalie();
        int mate = 7;
        for (const Vector2D& p : c.mates) agent.builder().teammate(mate++, p);
        agent.builder().update();
        const Vector2D point = AdvanceMove(c.home, false).getSidePositioningPoint(&agent, c.home);
        EXPECT_NEAR(c.expected.x, point.x, 1e-9);
        EXPECT_NEAR(c.expected.y, point.y, 1e-9);
    }
}

TEST(AdvanceMoveSide, CentreRunNeedsTheBallMoreThanSixMetresWide)
{
    // The ball at x 41, far enough from (47, 0) that its holder (teammate 10) leaves that
    // spot free: 5 m wide the player keeps its home, 6.5 m wide it runs to the spot.
    struct Case {
        double ball_y;
        Vector2D expected;
    };
    for (const Case c : {Case{5.0, {40.0, 15.0}}, Case{6.5, {47.0, 0.0}}}) {
        SCOPED_TRACE(c.ball_y);
        rcsc_test::RecordingAgent agent(rcsc::LEFT, 11);
        agent.builder().self({40.0, 12.0}, 0.0).ball({41.0, c.ball_y});
        agent.builder().teammate(10, {41.5, c.ball_y});
        agent.builder().opponent(2, {48.0, -8.0});
        agent.builder().opponent(1, {51.0, 0.0}).goalie();
        agent.builder().update();
        const Vector2D point = AdvanceMove({40.0, 15.0}, false).getSidePositioningPoint(&agent, {40.0, 15.0});
        EXPECT_NEAR(c.expected.x, point.x, 1e-9);
        EXPECT_NEAR(c.expected.y, point.y, 1e-9);
    }
}

TEST(AdvanceMoveSide, OnlyAPointBeyondX45StepsBackFromTheGoalieInTheWay)
{
    // Their goalie 3 m in front of the player, on the line from the ball to the point
    // (40, 15): the point stays where it is, being short of x 45.
    rcsc_test::RecordingAgent agent(rcsc::LEFT, 11);
    agent.builder().self({38.0, 15.0}, 0.0).ball({20.0, 15.0});
    agent.builder().teammate(10, {19.5, 15.0});
    agent.builder().opponent(2, {46.0, 12.0});
    agent.builder().opponent(3, {46.0, -12.0});
    agent.builder().opponent(1, {35.0, 15.5}).goalie();
    agent.builder().update();
    const Vector2D point = AdvanceMove({40.0, 15.0}, false).getSidePositioningPoint(&agent, {40.0, 15.0});
    EXPECT_NEAR(40.0, point.x, 1e-9);
    EXPECT_NEAR(15.0, point.y, 1e-9);
}

TEST(AdvanceMoveSide, DashPowerRules)
{
    // Rested (the recovery flag cleared on the way), player 11 with teammate 10 on the ball
    // unless an opponent is.
    const double max = max_power();
    const double inc = rcsc::ServerParam::i().staminaIncMax();
    struct Case {
        const char* what;
        Vector2D self;
        Vector2D ball;
        bool opponent_on_ball;
        double mate_dist;  // > 0: teammate 10 this far from the ball instead of on it
        Vector2D point;
        double expected;
    };
    rcsc_test::RecordingAgent probe(rcsc::LEFT, 11);
    const double keep = probe.world().self().playerType().getDashPowerToKeepSpeed(0.3, 1.0);
    ASSERT_LT(keep, 0.75 * max);
    const std::vector<Case> cases = {
        {"ball ahead", {35, 20}, {38, 20}, false, 0, {35, 20}, max},
        {"ball behind", {35, 20}, {33, 20}, false, 0, {35, 20}, 0.75 * max},
        {"ball in front of their goal", {45, 10}, {42, 10}, false, 0, {45, 10}, max},
        {"ball in front of their goal, 12.1 m wide", {45, 12.1}, {42, 12.1}, false, 0, {45, 12.1}, 0.75 * max},
        {"ball at x 40.5", {45, 10}, {40.5, 10}, false, 0, {45, 10}, 0.75 * max},
        {"crossing in front of the ball near goal", {38, 2}, {34, 0}, false, 0, {38, 8}, keep},
        {"... ball at x 32", {38, 2}, {32, 0}, false, 0, {38, 8}, 0.75 * max},
        {"... point 4 m across", {38, 2}, {34, 0}, false, 0, {38, 6}, 0.75 * max},
        {"opponents far first", {35, 20}, {25, 20}, true, REACH_6, {35, 20}, std::max(0.2 * max, 0.8 * inc)},
        {"opponents first, teammate 3 cycles away", {35, 20}, {25, 20}, true, REACH_3, {35, 20}, 0.75 * max},
        {"ball level in x", {35, 20}, {35, 25}, false, 0, {35, 20}, 0.75 * max},
        {"ball in front of their goal at x 41", {45, 10}, {41, 10}, false, 0, {45, 10}, 0.75 * max},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        rcsc_test::RecordingAgent agent(rcsc::LEFT, 11);
        agent.builder().self(c.self, 0.0).ball(c.ball);
        back_line(agent.builder(), 46.0);
        if (c.opponent_on_ball) agent.builder().opponent(6, c.ball + Vector2D(0.5, 0.0));
        if (c.mate_dist > 0.0) {
            agent.builder().teammate(10, c.ball + Vector2D(0.0, c.mate_dist));
        } else {
            agent.builder().teammate(10, c.ball + Vector2D(-0.5, 0.0));
        }
        agent.builder().update();
        EXPECT_NEAR(c.expected, AdvanceMove(c.self, false).getSidePositioningDashPower(&agent, c.point), 1e-9);
    }
}

TEST(AdvanceMoveSide, RecoveryStartsBeyondX30NearTheEffortThresholdAndEndsAboveTheIncrease)
{
    // The ball ours 5 m behind: three quarters of the power unless recovering (then 60 %
    // of the stamina increase). The recovery starts beyond x 30 below the effort-decay
    // threshold + 500 and ends above the effort-increase threshold.
    const rcsc::ServerParam& sp = rcsc::ServerParam::i();
    const double three_quarters = 0.75 * max_power();
    const double recovering = 0.6 * sp.staminaIncMax();
    struct Step {
        const char* what;
        double x;
        double stamina;
        double expected;
    };
    const std::vector<Step> steps = {
        {"rested", 35, stamina_max(), three_quarters},
        {"tired at x 30", 30, sp.effortDecThrValue() + 400.0, three_quarters},
        {"tired beyond x 30", 31, sp.effortDecThrValue() + 400.0, recovering},
        {"at the effort-increase threshold", 31, sp.effortIncThrValue(), recovering},
        {"above it", 31, sp.effortIncThrValue() + 1.0, three_quarters},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        rcsc_test::RecordingAgent agent(rcsc::LEFT, 11);
        agent.builder().self({s.x, 20.0}, 0.0).selfStamina(s.stamina).ball({s.x - 5.0, 20.0});
        agent.builder().teammate(10, {s.x - 5.5, 20.0});
        back_line(agent.builder(), 46.0);
        agent.builder().update();
        EXPECT_NEAR(s.expected, AdvanceMove({s.x, 20.0}, false).getSidePositioningDashPower(&agent, {s.x, 20.0}), 1e-9);
    }
}

TEST(AdvanceMoveSide, BacksOffFacingTheGoalWhenJustBeyondItsPoint)
{
    // Home (40, 15) is the point (the ball far from their goal line); the ball 20 m away
    // makes the threshold 2 m: beyond 1 m in front of the point, facing the goal, the player
    // dashes backwards, and that move counts as acting.
    struct Case {
        double self_x;
        double body;
        bool backs;
    };
    // 3 m in front of the point is beyond the step back; so is a body 10 degrees off.
    for (const Case c : {Case{41.2, 0.0, true}, Case{40.8, 0.0, false}, Case{41.2, 45.0, false}, Case{43.0, 0.0, false},
                         Case{42.9, 0.0, true}, Case{41.2, 10.0, false}, Case{41.2, -9.0, true}}) {
        SCOPED_TRACE(std::to_string(c.self_x) + " " + std::to_string(c.body));
        rcsc_test::RecordingAgent agent(rcsc::LEFT, 11);
        agent.builder().self({c.self_x, 15.0}, c.body).ball({c.self_x - 20.0, 15.0});
        agent.builder().teammate(10, {c.self_x - 19.5, 15.0});
        back_line(agent.builder(), 46.0);
        agent.builder().update();
        EXPECT_EQ(c.backs, AdvanceMove({40.0, 15.0}, false).executeSide(&agent));
        if (c.backs) {
            ASSERT_EQ(CommandRecord::Body::Dash, agent.queued().body);
            EXPECT_NEAR(180.0, std::fabs(agent.queued().dash_dir), 1e-9);
            ASSERT_TRUE(agent.neckAs<rcsc::Neck_TurnToBallOrScan>());
            EXPECT_EQ(-1, agent.neckAs<rcsc::Neck_TurnToBallOrScan>()->countThr());
        } else {
            EXPECT_NE(CommandRecord::Body::Dash, agent.queued().body);
        }
    }
}

TEST(AdvanceMoveSide, InterceptsWhenSoonerOrLevelAfterFiveCycles)
{
    // The ball ahead of the player, a teammate beside it (not on it): the side forward goes
    // for it when sooner than the teammate, or level with it beyond 5 cycles.
    struct Case {
        const char* what;
        double self_dist;
        double mate_dist;
        bool intercepts;
    };
    const Case cases[] = {
        {"a cycle sooner", REACH_5, REACH_6, true},
        {"level at 6 cycles", REACH_6, REACH_6, true},
        {"level at 5 cycles", REACH_5, REACH_5, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        rcsc_test::RecordingAgent agent(rcsc::LEFT, 11);
        const Vector2D ball(30.0 + c.self_dist, 20.0);
        agent.builder().self({30.0, 20.0}, 0.0).ball(ball);
        agent.builder().teammate(10, ball + Vector2D(0.0, c.mate_dist));
        back_line(agent.builder(), 46.0);
        agent.builder().update();
        const bool result = AdvanceMove({30.0, 20.0}, false).executeSide(&agent);
        EXPECT_EQ(c.intercepts, result);
        EXPECT_EQ(c.intercepts, agent.neckAs<rcsc::Neck_TurnToBall>() != nullptr);
    }
}

TEST(AdvanceMoveSide, InterceptsWithinThreeCyclesUnlessATeammateHasIt)
{
    // The ball ahead of the player, a teammate beside it sooner on it.
    struct Case {
        const char* what;
        double self_dist;
        bool mate_on_ball;
        bool intercepts;
    };
    const Case cases[] = {
        {"3 cycles, teammate sooner", REACH_3, false, true},
        {"3 cycles, teammate on the ball", REACH_3, true, false},
        {"4 cycles, teammate sooner", REACH_4, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        rcsc_test::RecordingAgent agent(rcsc::LEFT, 11);
        const Vector2D ball(30.0 + c.self_dist, 20.0);
        agent.builder().self({30.0, 20.0}, 0.0).ball(ball);
        agent.builder().teammate(10, c.mate_on_ball ? ball + Vector2D(0.5, 0.0) : ball + Vector2D(0.0, 1.5));
        back_line(agent.builder(), 46.0);
        agent.builder().update();
        ASSERT_LT(agent.world().interceptTable().teammateReachCycle(), agent.world().interceptTable().selfReachCycle());
        const bool result = AdvanceMove({30.0, 20.0}, false).executeSide(&agent);
        EXPECT_EQ(c.intercepts, result);
        EXPECT_EQ(c.intercepts, agent.neckAs<rcsc::Neck_TurnToBall>() != nullptr);
        if (!c.intercepts) {
            // Positioning short of x 35 watches the ball.
            ASSERT_TRUE(agent.neckAs<rcsc::Neck_TurnToBallOrScan>());
            EXPECT_EQ(-1, agent.neckAs<rcsc::Neck_TurnToBallOrScan>()->countThr());
        }
    }
}

}  // namespace

// ---------------------------------------------------------------- the centre forward

namespace {

struct CenterRun {
    bool result;
    Announced announced;
    bool center_move;  // the centre move's own positioning ran (its "Center" tag)
    double power;      // the power it announced
};

// Runs executeCenter for player 9 around `home` on a world the caller filled.
CenterRun run_center(rcsc_test::RecordingAgent& agent, const Vector2D& home)
{
    DebugRecord record(agent);
    CenterRun r{};
    r.result = AdvanceMove(home, false).executeCenter(&agent);
    r.announced = record.read();
    for (const std::string& tag : r.announced.tags) {
        if (tag.rfind("Center", 0) == 0) {
            r.center_move = true;
            r.power = std::stod(tag.substr(6));
        }
    }
    return r;
}

TEST(AdvanceMoveCenter, StepsBackFromAnOpponentOnItsPoint)
{
    // Home (40, 0) with an opponent 0.5 m in front of it and one at (36, 0): of the points
    // 1, 2 and 3 m back, (38, 0) is the farthest from its nearest opponent (2 m).
    rcsc_test::RecordingAgent agent(rcsc::LEFT, 9);
    agent.builder().self({30.0, 5.0}, 0.0).ball({20.0, 10.0});
    agent.builder().teammate(8, {20.5, 10.0});
    agent.builder().opponent(2, {40.5, 0.0});
    agent.builder().opponent(3, {36.0, 0.0});
    agent.builder().opponent(1, {51.0, 0.0}).goalie();
    agent.builder().update();
    const CenterRun r = run_center(agent, {40.0, 0.0});
    ASSERT_TRUE(r.center_move);
    EXPECT_NEAR(38.0, r.announced.target.x, 0.01);
    EXPECT_NEAR(0.0, r.announced.target.y, 0.01);
    EXPECT_TRUE(agent.neckAs<rcsc::Neck_TurnToLowConfTeammate>());
}

TEST(AdvanceMoveCenter, OfEquallyFreePointsBackTheNearestToHomeWins)
{
    // Home (40, 0) with opponents on it and at (37, 0): the points 1 and 2 m back are both
    // 1 m from their nearest opponent; the first one found, (39, 0), is kept.
    rcsc_test::RecordingAgent agent(rcsc::LEFT, 9);
    agent.builder().self({30.0, 5.0}, 0.0).ball({20.0, 10.0});
    agent.builder().teammate(8, {20.5, 10.0});
    agent.builder().opponent(2, {40.0, 0.0});
    agent.builder().opponent(3, {37.0, 0.0});
    agent.builder().opponent(1, {51.0, 0.0}).goalie();
    agent.builder().update();
    const CenterRun r = run_center(agent, {40.0, 0.0});
    ASSERT_TRUE(r.center_move);
    EXPECT_NEAR(39.0, r.announced.target.x, 0.01);
    EXPECT_NEAR(0.0, r.announced.target.y, 0.01);
}

TEST(AdvanceMoveCenter, RecoveryPowerFollowsTheWornRecovery)
{
    // Recovering (beyond x 35, stamina 400 above the recovery-decay threshold) with a
    // recovery worn to 0.8 or 0.5: the power is the stamina increase it still brings less
    // 25, at least 1.
    const double thr = rcsc::ServerParam::i().recoverDecThrValue();
    const double inc = rcsc::ServerParam::i().staminaIncMax();
    const double rates[] = {1.0, 0.8, 0.5};
    for (const double stamina : {thr + 400.0, stamina_max()}) {
        for (const double recovery : rates) {
            SCOPED_TRACE(std::to_string(stamina) + " " + std::to_string(recovery));
            rcsc_test::RecordingAgent agent(rcsc::LEFT, 9);
            agent.builder().self({40.0, 5.0}, 0.0).selfStamina(stamina, 1.0, recovery).ball({30.0, 5.0});
            agent.builder().teammate(8, {30.5, 5.0});
            back_line(agent.builder(), 46.0);
            agent.builder().update();
            const CenterRun r = run_center(agent, {40.0, 5.0});
            ASSERT_TRUE(r.center_move);
            // Rested again at the end: the recovery flag is left cleared.
            EXPECT_NEAR(stamina < stamina_max() ? std::max(1.0, inc * recovery - 25.0) : max_power(), r.power, 0.5);
        }
    }
}

TEST(AdvanceMoveCenter, TargetRules)
{
    struct Case {
        const char* what;
        Vector2D self;
        Vector2D home;
        Vector2D ball;
        Vector2D expected;
    };
    const std::vector<Case> cases = {
        // Near home in y with the ball ours: a tenth of the way from the player's y to home's.
        {"toward the player's y", {28, 3}, {30, 0}, {20, 0}, {30, 2.7}},
        {"home at x 38: home", {28, 3}, {38, 0}, {20, 0}, {38, 0}},
        {"5 m off home's y: home", {28, 5.5}, {30, 0}, {20, 5}, {30, 0}},
        // Within 6 m of the ball: onto the circle of 6 m around it, on the player's side.
        {"6 m from the ball, player above", {20, 8}, {30, 0}, {27, 0}, {30, std::sqrt(27.0)}},
        {"6 m from the ball, player below", {20, -8}, {30, 0}, {27, 0}, {30, -std::sqrt(27.0)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        rcsc_test::RecordingAgent agent(rcsc::LEFT, 9);
        agent.builder().self(c.self, 0.0).ball(c.ball);
        agent.builder().teammate(8, c.ball + Vector2D(-0.5, 0.0));
        back_line(agent.builder(), 40.0);
        agent.builder().update();
        const CenterRun r = run_center(agent, c.home);
        ASSERT_TRUE(r.center_move);
        EXPECT_NEAR(c.expected.x, r.announced.target.x, 0.01);
        EXPECT_NEAR(c.expected.y, r.announced.target.y, 0.01);
    }
}

TEST(AdvanceMoveCenter, TowardThePlayersYOffTheAxis)
{
    // Off the axis the differences in y are measured between the points themselves: the
    // player at y 10 is 2 m from home's y (12) and 5 m from the ball's (5), so the target
    // goes a tenth of the way from the player's y to home's. 5 m from home's y (or 13 m
    // from the ball's) it stays home. Mirrored below the axis.
    struct Case {
        const char* what;
        Vector2D self;
        Vector2D ball;
        double expected_y;
    };
    const Case cases[] = {
        {"near both", {30, 10}, {20, 5}, 10.2},
        {"5 m from home's y", {30, 7}, {20, 5}, 12.0},
        {"13 m from the ball's y", {30, 10}, {20, -3}, 12.0},
    };
    for (const Case& c : cases) {
        for (double side : {1.0, -1.0}) {
            SCOPED_TRACE(std::string(c.what) + " " + std::to_string(side));
            rcsc_test::RecordingAgent agent(rcsc::LEFT, 9);
            agent.builder().self({c.self.x, c.self.y * side}, 0.0).ball({c.ball.x, c.ball.y * side});
            agent.builder().teammate(8, Vector2D(c.ball.x - 0.5, c.ball.y * side));
            back_line(agent.builder(), 40.0);
            agent.builder().update();
            const CenterRun r = run_center(agent, {35.0, 12.0 * side});
            ASSERT_TRUE(r.center_move);
            EXPECT_NEAR(35.0, r.announced.target.x, 0.01);
            EXPECT_NEAR(c.expected_y * side, r.announced.target.y, 0.01);
        }
    }
}

TEST(AdvanceMoveCenter, PowerNearGoal)
{
    const double max = max_power();
    const double inc = rcsc::ServerParam::i().staminaIncMax();
    const double recover_thr = rcsc::ServerParam::i().recoverDecThrValue();
    struct Case {
        const char* what;
        Vector2D self;
        Vector2D ball;
        double stamina;
        double expected;
    };
    const std::vector<Case> cases = {
        {"tired near goal: recover", {40, 5}, {30, 5}, recover_thr + 400.0, std::max(1.0, inc - 25.0)},
        {"the ball just ahead at a teammate's feet", {36, 5}, {39, 3}, stamina_max(), 0.5 * max},
        {"the ball behind", {36, 5}, {30, 3}, stamina_max(), max},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        rcsc_test::RecordingAgent agent(rcsc::LEFT, 9);
        agent.builder().self(c.self, 0.0).selfStamina(c.stamina).ball(c.ball);
        agent.builder().teammate(8, c.ball + Vector2D(0.5, 0.0));
        back_line(agent.builder(), 46.0);
        agent.builder().update();
        const CenterRun r = run_center(agent, c.self);
        ASSERT_TRUE(r.center_move);
        EXPECT_NEAR(c.expected, r.power, 0.5);
        EXPECT_TRUE(agent.neckAs<rcsc::Neck_TurnToGoalieOrScan>());
    }
    // A rested run afterwards: the recovery is over.
    rcsc_test::RecordingAgent agent(rcsc::LEFT, 9);
    agent.builder().self({40, 5}, 0.0).ball({30, 5});
    agent.builder().teammate(8, {30.5, 5.0});
    agent.builder().update();
    EXPECT_NEAR(max, run_center(agent, {40, 5}).power, 0.5);
}

TEST(AdvanceMoveCenter, PowerCloseToItsPointAndBesideTheBall)
{
    // Rested, the ball ahead at a teammate's feet: with the ball within 10 m, less than 5 m
    // ahead in x and beyond x 35 near goal, half power; else within 3 m of the point, the
    // recovery's pace plus 10 (55); else full power. A ball level with the player in x or
    // behind it: full power.
    const double max = max_power();
    struct Case {
        const char* what;
        Vector2D self;
        Vector2D ball;
        Vector2D home;
        double expected;
    };
    const std::vector<Case> cases = {
        {"ball 5 m ahead in x", {36, 5}, {41, 9}, {36, 5}, 55.0},
        {"ball at x 35", {31, 5}, {35, 10}, {31, 5}, 55.0},
        {"ball at x 34", {31, 5}, {34, 11}, {31, 5}, 55.0},
        {"ball 9.96 m away", {36, 5}, {39, 14.5}, {36, 5}, 0.5 * max},
        {"ball 10.4 m away", {36, 5}, {39, 15}, {36, 5}, 55.0},
        {"point 2.9 m away", {20, 0}, {35, 0}, {22.9, 0}, 55.0},
        {"point 3 m away", {20, 0}, {35, 0}, {23, 0}, max},
        {"ball level in x", {20, 0}, {20, 15}, {22.9, 0}, max},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        rcsc_test::RecordingAgent agent(rcsc::LEFT, 9);
        agent.builder().self(c.self, 0.0).ball(c.ball);
        agent.builder().teammate(8, c.ball + Vector2D(0.5, 0.0));
        back_line(agent.builder(), 46.0);
        agent.builder().update();
        const CenterRun r = run_center(agent, c.home);
        ASSERT_TRUE(r.center_move);
        EXPECT_NEAR(c.expected, r.power, 0.5);
    }
}

TEST(AdvanceMoveCenter, RecoveryFromNearTheThresholdBeyondX35UntilHalfStamina)
{
    // The ball behind: without the recovery the power is full. The recovery starts beyond
    // x 35 below the recovery-decay threshold + 500 and ends above half the stamina.
    const double thr = rcsc::ServerParam::i().recoverDecThrValue();
    const double recovering = std::max(1.0, rcsc::ServerParam::i().staminaIncMax() - 25.0);
    struct Step {
        const char* what;
        double x;
        double stamina;
        double expected;
    };
    const std::vector<Step> steps = {
        {"rested", 40, stamina_max(), max_power()},
        {"600 above the threshold", 40, thr + 600.0, max_power()},
        {"at x 35", 35, thr + 400.0, max_power()},
        {"400 above the threshold", 40, thr + 400.0, recovering},
        {"half the stamina", 40, 0.5 * stamina_max(), recovering},
        {"60 %", 40, 0.6 * stamina_max(), max_power()},
        {"rested again", 40, stamina_max(), max_power()},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        rcsc_test::RecordingAgent agent(rcsc::LEFT, 9);
        agent.builder().self({s.x, 5.0}, 0.0).selfStamina(s.stamina).ball({s.x - 10.0, 5.0});
        agent.builder().teammate(8, {s.x - 9.5, 5.0});
        back_line(agent.builder(), 46.0);
        agent.builder().update();
        const CenterRun r = run_center(agent, {s.x, 5.0});
        ASSERT_TRUE(r.center_move);
        EXPECT_NEAR(s.expected, r.power, 0.5);
    }
}

TEST(AdvanceMoveSide, DashesToItsPointWithinTwentyDegreesAndWatchesByItsX)
{
    // Home is the point (the ball far from their goal line); the player facing +x at rest
    // dashes to a point within 20 degrees of its body and turns to one beyond. Beyond x 35
    // the neck looks for their goalie, up to x 35 at the ball.
    struct Case {
        Vector2D self;
        double point_dir;
        CommandRecord::Body body;
        bool goalie_neck;
    };
    const Case cases[] = {
        {{30.0, 20.0}, 15.0, CommandRecord::Body::Dash, false},
        {{30.0, 20.0}, 30.0, CommandRecord::Body::Turn, false},
        {{35.0, 20.0}, 15.0, CommandRecord::Body::Dash, false},
        {{35.5, 20.0}, 15.0, CommandRecord::Body::Dash, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.self.x) + " " + std::to_string(c.point_dir));
        rcsc_test::RecordingAgent agent(rcsc::LEFT, 11);
        agent.builder().self(c.self, 0.0).ball(c.self - Vector2D(10.0, 0.0));
        agent.builder().teammate(10, c.self - Vector2D(10.5, 0.0));
        back_line(agent.builder(), 46.0);
        agent.builder().update();
        const Vector2D home = c.self + Vector2D::polar2vector(8.0, c.point_dir);
        EXPECT_FALSE(AdvanceMove(home, false).executeSide(&agent));
        EXPECT_EQ(c.body, agent.queued().body);
        EXPECT_EQ(c.goalie_neck, agent.neckAs<rcsc::Neck_TurnToGoalieOrScan>() != nullptr);
        EXPECT_EQ(!c.goalie_neck, agent.neckAs<rcsc::Neck_TurnToBallOrScan>() != nullptr);
    }
}

TEST(AdvanceMoveCenter, DashesToItsPointWithinThirtyDegreesAndWatchesByItsX)
{
    // Home 12 m away (5 m or more off the player's y, so it stays the target), the ball
    // behind: the centre forward dashes to a point within 30 degrees of its body and turns
    // to one beyond. Beyond x 30 the neck looks for their goalie, up to x 30 at the
    // teammates seen least recently.
    struct Case {
        Vector2D self;
        double home_dir;
        CommandRecord::Body body;
        bool goalie_neck;
    };
    const Case cases[] = {
        {{20.0, 0.0}, 25.0, CommandRecord::Body::Dash, false},
        {{20.0, 0.0}, 45.0, CommandRecord::Body::Turn, false},
        {{30.0, 0.0}, 25.0, CommandRecord::Body::Dash, false},
        {{30.5, 0.0}, 25.0, CommandRecord::Body::Dash, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.self.x) + " " + std::to_string(c.home_dir));
        rcsc_test::RecordingAgent agent(rcsc::LEFT, 9);
        agent.builder().self(c.self, 0.0).ball(c.self - Vector2D(10.0, 0.0));
        agent.builder().teammate(8, c.self - Vector2D(10.5, 0.0));
        back_line(agent.builder(), 46.0);
        agent.builder().update();
        const CenterRun r = run_center(agent, c.self + Vector2D::polar2vector(12.0, c.home_dir));
        ASSERT_TRUE(r.center_move);
        EXPECT_EQ(c.body, agent.queued().body);
        EXPECT_EQ(c.goalie_neck, agent.neckAs<rcsc::Neck_TurnToGoalieOrScan>() != nullptr);
        EXPECT_EQ(!c.goalie_neck, agent.neckAs<rcsc::Neck_TurnToLowConfTeammate>() != nullptr);
    }
}

TEST(AdvanceMoveRules, NearTheirGoalTheNeckLooksAtAGoalieSeenMoreThanTwoCyclesAgo)
{
    // The forwards' moves near their goal leave the neck to watch their goalie (at (51, 0))
    // unless it was seen within 2 cycles, when the neck scans instead. The move's neck runs
    // on one agent, a scan on an identical second one: alike exactly when it scans.
    struct Move {
        const char* what;
        int unum;
        Vector2D self;
        Vector2D ball;
        bool mate_on_ball;
        Vector2D home;
        int which;  // 0: side forward, 1: centre forward
    };
    const Move moves[] = {
        {"side forward beyond x 35", 11, {36.0, 10.0}, {26.0, 10.0}, true, {43.7, 12.1}, 0},
        {"centre forward beyond x 30", 9, {32.0, 5.0}, {22.0, 5.0}, true, {44.0, 11.0}, 1},
        {"centre forward intercepting", 9, {40.0, 5.0}, {43.0, 5.0}, false, {40.0, 5.0}, 1},
    };
    for (const Move& m : moves) {
        for (int count : {2, 3}) {
            SCOPED_TRACE(std::string(m.what) + " " + std::to_string(count));
            rcsc_test::RecordingAgent moved(rcsc::LEFT, m.unum);
            rcsc_test::RecordingAgent scans(rcsc::LEFT, m.unum);
            for (rcsc_test::RecordingAgent* a : {&moved, &scans}) {
                a->builder().self(m.self, 0.0).ball(m.ball);
                if (m.mate_on_ball) a->builder().teammate(m.unum - 1, m.ball - Vector2D(0.5, 0.0));
                a->builder().opponent(2, {46.0, 12.0});
                a->builder().opponent(3, {46.0, -12.0});
                a->builder().opponent(1, {51.0, 0.0}).goalie().posCount(count);
                a->builder().update();
                // The far-post area just seen: the intercept's neck is not drawn to it.
                a->mutableWorld().setDirCount(0);
                if (m.which == 0) {
                    AdvanceMove(m.home, false).executeSide(a);
                } else {
                    AdvanceMove(m.home, false).executeCenter(a);
                }
            }
            ASSERT_TRUE(moved.neckAs<rcsc::Neck_TurnToGoalieOrScan>());
            std::unique_ptr<rcsc::NeckAction> neck(moved.neckAction()->clone());
            EXPECT_TRUE(neck->execute(&moved));
            EXPECT_TRUE(rcsc::Neck_ScanField().execute(&scans));
            const double looked = moved.queued().turn_neck_moment;
            const double scanned = scans.queued().turn_neck_moment;
            if (count <= 2) {
                EXPECT_DOUBLE_EQ(scanned, looked);
            } else {
                EXPECT_GT(std::fabs(scanned - looked), 1.0);
            }
        }
    }
}

TEST(AdvanceMoveCenter, BacksOffFacingTheGoal)
{
    // The ball 15 m away: threshold 1.5 m. Beyond it in front of home and facing the goal:
    // a backward dash; within it the go-to has nothing to do but turn to the goal.
    struct Case {
        double self_x;
        bool backs;
    };
    for (const Case c : {Case{42.0, true}, Case{41.3, false}}) {
        SCOPED_TRACE(c.self_x);
        rcsc_test::RecordingAgent agent(rcsc::LEFT, 9);
        agent.builder().self({c.self_x, 0.0}, 0.0).ball({c.self_x - 15.0, 0.0});
        agent.builder().teammate(8, {c.self_x - 14.5, 0.0});
        back_line(agent.builder(), 46.0);
        agent.builder().update();
        run_center(agent, {40.0, 0.0});
        if (c.backs) {
            ASSERT_EQ(CommandRecord::Body::Dash, agent.queued().body);
            EXPECT_NEAR(180.0, std::fabs(agent.queued().dash_dir), 1e-9);
        } else {
            EXPECT_NE(CommandRecord::Body::Dash, agent.queued().body);
        }
    }
}

TEST(AdvanceMoveCenter, ExactlyTheThresholdInFrontOfHomeIsNotBeyondIt)
{
    // The scene of BacksOffFacingTheGoal with the player exactly 1.5 m (its threshold) in
    // front of home: no backward dash.
    rcsc_test::RecordingAgent agent(rcsc::LEFT, 9);
    agent.builder().self({41.5, 0.0}, 0.0).ball({26.5, 0.0});
    agent.builder().teammate(8, {27.0, 0.0});
    back_line(agent.builder(), 46.0);
    agent.builder().update();
    ASSERT_DOUBLE_EQ(41.5, 40.0 + agent.world().ball().distFromSelf() * 0.1);
    run_center(agent, {40.0, 0.0});
    EXPECT_NE(CommandRecord::Body::Dash, agent.queued().body);
}

TEST(AdvanceMoveCenter, TiredDashKeepsTheStaminaAboveTheRecoveryThreshold)
{
    // Recovering 10 above the recovery-decay threshold, home 5 m straight ahead: the dash
    // spends at most those 10. Rested afterwards, the recovery flag is cleared again.
    const double thr = rcsc::ServerParam::i().recoverDecThrValue();
    for (const double stamina : {thr + 10.0, stamina_max()}) {
        SCOPED_TRACE(stamina);
        rcsc_test::RecordingAgent agent(rcsc::LEFT, 9);
        agent.builder().self({40.0, 5.0}, 0.0).selfStamina(stamina).ball({30.0, 5.0});
        agent.builder().teammate(8, {30.5, 5.0});
        back_line(agent.builder(), 46.0);
        agent.builder().update();
        run_center(agent, {45.0, 5.0});
        ASSERT_EQ(CommandRecord::Body::Dash, agent.queued().body);
        if (stamina < stamina_max()) {
            EXPECT_GT(agent.queued().dash_power, 0.0);
            EXPECT_LE(agent.queued().dash_power, 10.0 + 1e-6);
        }
    }
}

TEST(AdvanceMoveCenter, InterceptRules)
{
    // The player at (35, 0) facing the ball at rest ahead; home (35, 0) or `home`.
    struct Case {
        const char* what;
        double self_dist;
        double mate_dist;  // < 0: the teammate on the ball
        Vector2D home;
        bool intercepts;
    };
    const Case cases[] = {
        {"a cycle sooner than the teammate, ball far from home", REACH_2, REACH_3, {20, 0}, true},
        {"teammate on the ball near home", REACH_2, -1.0, {35, 0}, false},
        {"5 cycles, the teammate sooner, ball 8 m from home", REACH_5, REACH_2, {35 - 8.0 + REACH_5, 0}, true},
        {"... ball 11 m from home", REACH_5, REACH_2, {35 - 11.0 + REACH_5, 0}, false},
        {"... ball 10 m from home", REACH_5, REACH_2, {35 - 10.0 + REACH_5, 0}, true},
        {"6 cycles, the teammate sooner, ball at home", REACH_6, REACH_2, {35 + REACH_6, 0}, true},
        {"7 cycles, the teammate sooner, ball at home", REACH_7, REACH_2, {35 + REACH_7, 0}, false},
        {"as soon as the teammate, ball far from home", REACH_3, REACH_3, {20, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        rcsc_test::RecordingAgent agent(rcsc::LEFT, 9);
        const Vector2D ball(35.0 + c.self_dist, 0.0);
        agent.builder().self({35.0, 0.0}, 0.0).ball(ball);
        agent.builder().teammate(8, c.mate_dist < 0.0 ? ball + Vector2D(0.5, 0.0) : ball + Vector2D(0.0, c.mate_dist));
        back_line(agent.builder(), 46.0);
        agent.builder().update();
        const CenterRun r = run_center(agent, c.home);
        EXPECT_EQ(c.intercepts, !r.center_move);
        if (c.intercepts) {
            EXPECT_TRUE(r.result);
            EXPECT_EQ(CommandRecord::Body::Dash, agent.queued().body);
        }
    }
}

TEST(AdvanceMoveCenter, InterceptNearGoalLooksAtTheGoalieUnlessTheFarPostAreaIsDue)
{
    // Alone 3 m behind the ball near their goal: normal view; the neck looks for the goalie
    // unless the far post area is due a look (then the agent's default neck follows).
    for (int dir_count : {0, 5}) {
        SCOPED_TRACE(dir_count);
        rcsc_test::RecordingAgent agent(rcsc::LEFT, 9);
        agent.builder().self({40.0, 5.0}, 0.0).ball({43.0, 5.0});
        agent.builder().opponent(1, {51.0, 0.0}).goalie();
        agent.builder().update();
        agent.mutableWorld().setDirCount(dir_count);
        const CenterRun r = run_center(agent, {40.0, 5.0});
        EXPECT_TRUE(r.result);
        EXPECT_FALSE(r.center_move);
        EXPECT_TRUE(agent.viewAs<rcsc::View_Normal>());
        EXPECT_EQ(dir_count == 0, agent.neckAs<rcsc::Neck_TurnToGoalieOrScan>() != nullptr);
        EXPECT_EQ(dir_count == 0, agent.neckAction() != nullptr);
    }
    // The ball 5 m away: the view is left alone.
    rcsc_test::RecordingAgent agent(rcsc::LEFT, 9);
    agent.builder().self({40.0, 5.0}, 0.0).ball({45.0, 5.0});
    agent.builder().opponent(1, {51.0, 0.0}).goalie();
    agent.builder().update();
    run_center(agent, {40.0, 5.0});
    EXPECT_FALSE(agent.viewAs<rcsc::View_Normal>());
}

TEST(AdvanceMoveCenter, InterceptViewAndNeckOnlyInFrontOfGoal)
{
    // Alone behind the ball at rest: the view narrows to normal with the ball within 4 m and
    // no opponent within 2 cycles of it; the neck looks for the goalie beyond x 30 within
    // 20 m of the axis, elsewhere the agent's default neck follows.
    struct Case {
        const char* what;
        Vector2D self;
        double ball_dist;
        double opp_dist;  // > 0: an opponent this far from the ball in +y
        bool view, neck;
    };
    const Case cases[] = {
        {"in front of goal", {40, 5}, 3.0, 0, true, true},
        {"at x 30", {30, 5}, 3.0, 0, false, false},
        {"20 m off the axis", {40, 20}, 3.0, 0, false, false},
        {"19 m off the axis", {40, -19}, 3.0, 0, true, true},
        {"ball 4 m away", {40, 5}, 4.0, 0, false, true},
        {"an opponent 2 cycles from the ball", {40, 5}, 3.0, REACH_2, false, true},
        {"an opponent 3 cycles from the ball", {40, 5}, 3.0, REACH_3, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        rcsc_test::RecordingAgent agent(rcsc::LEFT, 9);
        const Vector2D ball = c.self + Vector2D(c.ball_dist, 0.0);
        agent.builder().self(c.self, 0.0).ball(ball);
        agent.builder().opponent(1, {51.0, 0.0}).goalie();
        if (c.opp_dist > 0.0) agent.builder().opponent(6, ball + Vector2D(0.0, c.opp_dist));
        agent.builder().update();
        agent.mutableWorld().setDirCount(0);
        const CenterRun r = run_center(agent, c.self);
        EXPECT_TRUE(r.result);
        EXPECT_FALSE(r.center_move);
        EXPECT_EQ(c.view, agent.viewAs<rcsc::View_Normal>() != nullptr);
        EXPECT_EQ(c.neck, agent.neckAs<rcsc::Neck_TurnToGoalieOrScan>() != nullptr);
        EXPECT_EQ(c.neck, agent.neckAction() != nullptr);
    }
}

}  // namespace

// ---------------------------------------------------------------- the forwards' run

namespace {

struct AggresiveRun {
    bool result;
    Announced announced;
    double power;  // the power it announced ("Advance")
};

AggresiveRun run_aggresive(rcsc_test::RecordingAgent& agent, const Vector2D& home, bool break_away_ok)
{
    DebugRecord record(agent);
    AggresiveRun r{};
    r.result = AdvanceMove(home, break_away_ok).executeAggresive(&agent);
    r.announced = record.read();
    r.power = -1.0;
    for (const std::string& tag : r.announced.tags) {
        if (tag.rfind("Advance", 0) == 0) r.power = std::stod(tag.substr(7));
    }
    return r;
}

TEST(AdvanceMoveAggresive, TargetRules)
{
    // Their back line at 30; home (35, 0) unless named; a teammate on the ball unless
    // `mate_dist` places it beside the ball; no break-away permission.
    struct Case {
        const char* what;
        Vector2D self;
        Vector2D home;
        Vector2D ball;
        double mate_dist;
        std::vector<Vector2D> opponents;
        Vector2D expected;
    };
    const std::vector<Case> cases = {
        // Beyond the line (and before x 42) the player keeps its y, 1.5 m behind the line.
        {"offside keeps its y", {40, 10}, {35, 0}, {25, 0}, 0, {}, {28.5, 10}},
        // 1.5 m behind the line with the ball within 15 m of home's y or within 5 m of the
        // line in x, else 3 m.
        {"ball wide and far back: 3 m", {20, 0}, {35, 0}, {20, 20}, 0, {}, {27, 0}},
        {"ball 10 m wide: 1.5 m", {20, 0}, {35, 0}, {20, 10}, 0, {}, {28.5, 0}},
        {"ball wide near the line: 1.5 m", {20, 0}, {35, 0}, {26, 20}, 0, {}, {28.5, 0}},
        // Near home's y with the ball about to be ours: a tenth of the way to home's y.
        {"near home's y", {20, 2}, {35, 0}, {15, 0}, 0, {}, {28.5, 1.8}},
        // The ball not yet ours and an opponent on the target: 2 m beside it.
        {"opponent on the target", {26, 1}, {35, 1}, {15, 0}, REACH_4, {{28, 0.5}}, {28.5, 2.5}},
        // Offside level with the ball: the table by the ball's |y| (here up to 5 m).
        {"offside, wider than the ball", {40, 3}, {35, 0}, {25, 1}, 0, {}, {28.5, 5}},
        {"offside, inside the ball", {40, 1}, {35, 0}, {25, 2}, 0, {}, {28.5, -5}},
        {"offside, the ball loose but ours to take", {40, 3}, {35, 0}, {25, 1}, REACH_8, {}, {28.5, 5}},
        // On the line is not beyond it; from x 42 on the player no longer keeps its y (there
        // the offside column takes over: the ball at y 0, the player wider).
        {"on the line: home's y", {30, 10}, {35, 0}, {20, 0}, 0, {}, {28.5, 0}},
        {"at x 42: the column", {42, 10}, {35, 0}, {25, 0}, 0, {}, {28.5, 5}},
        // The 3 m margin from 15 m off home's y and up to 5 m behind the line.
        {"ball 15 m off home's y: 3 m", {20, 0}, {35, 0}, {20, 15}, 0, {}, {27, 0}},
        {"ball 20 m off a wide home's y: 3 m", {20, -10}, {35, -10}, {20, 10}, 0, {}, {27, -10}},
        {"ball 5 m behind the line: 3 m", {20, 0}, {35, 0}, {25, 20}, 0, {}, {27, 0}},
        // The opponent on the target: only while our teammate needs more than 2 cycles and
        // the player is within 5 m; the opponent within 4 m and 2 m in y of the target.
        {"opponent on the target, teammate 2 cycles away", {26, 4.5}, {35, 1}, {15, 0}, REACH_2, {{28, 0.5}},
         {28.5, 1}},
        {"opponent on the target, teammate 3 cycles away", {26, 1}, {35, 1}, {15, 0}, REACH_3, {{28, 0.5}},
         {28.5, 2.5}},
        {"opponent on the target, player 5 m away", {25.5, -3}, {35, 1}, {15, 0}, REACH_4, {{28, 0.5}}, {28.5, 1}},
        {"opponent on the target, player 4 m away", {24.5, 1}, {35, 1}, {15, 0}, REACH_4, {{28, 0.5}}, {28.5, 2.5}},
        {"opponent 4 m from the target", {26, 1}, {35, 1}, {15, 0}, REACH_4, {{24.5, 1}}, {28.5, 1}},
        {"opponent 3 m from the target, above it", {26, 1}, {35, 1}, {15, 0}, REACH_4, {{25.5, 1.5}}, {28.5, -0.5}},
        {"opponent level with the target", {26, 1}, {35, 1}, {15, 0}, REACH_4, {{28, 1}}, {28.5, -1}},
        {"opponent 1.5 m off the target's y", {26, 1}, {35, 1}, {15, 0}, REACH_4, {{28, -0.5}}, {28.5, 1.5}},
        {"opponent 3 m off the target's y", {26, 1}, {35, 1}, {15, 0}, REACH_4, {{28, 4}}, {28.5, 1}},
        // A tenth of the way to home's y while the teammate is at most 2 cycles away and the
        // player within 3 m of home's y.
        {"near home's y, teammate 2 cycles away", {20, 2}, {35, 0}, {15, 0}, REACH_2, {}, {28.5, 1.8}},
        {"near home's y, teammate 3 cycles away", {20, 2}, {35, 0}, {15, 0}, REACH_3, {}, {28.5, 0}},
        {"3 m off home's y", {20, 3}, {35, 0}, {15, 0}, 0, {}, {28.5, 0}},
        {"near a wide home's y", {20, 12}, {35, 10}, {15, 10}, 0, {}, {28.5, 11.8}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        rcsc_test::RecordingAgent agent(rcsc::LEFT, 9);
        agent.builder().self(c.self, 0.0).ball(c.ball);
        agent.builder().teammate(8, c.mate_dist > 0.0 ? c.ball + Vector2D(0.0, -c.mate_dist) : c.ball + Vector2D(-0.5, 0.0));
        back_line(agent.builder(), 30.0);
        int unum = 4;
        for (const Vector2D& p : c.opponents) agent.builder().opponent(unum++, p);
        agent.builder().update();
        ASSERT_DOUBLE_EQ(30.0, agent.world().offsideLineX());
        const AggresiveRun r = run_aggresive(agent, c.home, false);
        EXPECT_TRUE(r.result);
        ASSERT_TRUE(r.announced.has_target);
        EXPECT_NEAR(c.expected.x, r.announced.target.x, 0.01);
        EXPECT_NEAR(c.expected.y, r.announced.target.y, 0.01);
    }
}

TEST(AdvanceMoveAggresive, RestsSideOnToTheBallWithoutPowerToRun)
{
    // Below 40 % stamina with a worn-out recovery (0.5) the run has no power (45 x 0.5 - 30
    // < 0): the player turns its side to the ball, +90 degrees from the ball's direction,
    // or -90 when that would turn its back to their goal, and watches the ball.
    struct Case {
        Vector2D ball;
        double turn;
    };
    const Case cases[] = {
        {{15.0, 0.0}, -90.0},   // ball behind: 270 is -90, not beyond 90
        {{15.0, 5.0}, 45.0},    // ball at 135: 225 turns round to 45
        {{25.0, 5.0}, -45.0},   // ball at 45: 135 turns round to -45
        {{20.0, -5.0}, 0.0},    // ball at -90: 0
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.ball.x) + " " + std::to_string(c.ball.y));
        rcsc_test::RecordingAgent agent(rcsc::LEFT, 9);
        agent.builder().self({20.0, 0.0}, 0.0).selfStamina(0.3 * stamina_max(), 1.0, 0.5).ball(c.ball);
        agent.builder().teammate(8, c.ball + Vector2D(-0.5, 0.0));
        back_line(agent.builder(), 35.0);
        agent.builder().update();
        const AggresiveRun r = run_aggresive(agent, {30.0, 0.0}, false);
        EXPECT_TRUE(r.result);
        EXPECT_FALSE(r.announced.has_target);
        ASSERT_EQ(CommandRecord::Body::Turn, agent.queued().body);
        EXPECT_NEAR(c.turn, agent.queued().turn_moment, 1e-6);
        ASSERT_TRUE(agent.neckAs<rcsc::Neck_TurnToBallOrScan>());
        EXPECT_EQ(-1, agent.neckAs<rcsc::Neck_TurnToBallOrScan>()->countThr());
    }
    run_power(RESTED);
}

TEST(AdvanceMoveAggresive, RunsOnFromAPowerOfOne)
{
    // The recovery's power alone decides: 45 x recovery - 30. From 1 on the player runs
    // (its target straight ahead: a dash), below it rests side-on (a turn).
    struct Case {
        double recovery;
        bool runs;
    };
    for (const Case c : {Case{31.0 / 45.0, true}, Case{30.75 / 45.0, false}, Case{32.0 / 45.0, true}}) {
        SCOPED_TRACE(c.recovery);
        rcsc_test::RecordingAgent agent(rcsc::LEFT, 9);
        agent.builder().self({20.0, 0.0}, 0.0).selfStamina(0.3 * stamina_max(), 1.0, c.recovery).ball({15.0, 0.0});
        agent.builder().teammate(8, {14.5, 0.0});
        back_line(agent.builder(), 35.0);
        agent.builder().update();
        AdvanceMove move({30.0, 0.0}, false);
        const double power = move.getDashPower(&agent, {33.5, 0.0});
        EXPECT_NEAR(45.0 * c.recovery - 30.0, power, 1e-9);
        agent.clear();
        const AggresiveRun r = run_aggresive(agent, {30.0, 0.0}, false);
        EXPECT_EQ(c.runs ? CommandRecord::Body::Dash : CommandRecord::Body::Turn, agent.queued().body);
        EXPECT_EQ(c.runs, r.announced.has_target);
    }
    run_power(RESTED);
}

TEST(AdvanceMoveAggresive, NeckCountThresholdByTheNextSightAndTheOpponents)
{
    // The neck may look away from a ball seen up to 2 cycles ago under a wide view, 1 under a
    // normal one, and only while the next sight comes before any opponent reaches the ball
    // (here one cycle away, or an opponent that needs one cycle).
    struct Case {
        rcsc::ViewWidth::Type view;
        bool opponent_near;  // an opponent a cycle from the ball
        int count_thr;
    };
    const Case cases[] = {
        {rcsc::ViewWidth::WIDE, false, 2},
        {rcsc::ViewWidth::NORMAL, false, 1},
        {rcsc::ViewWidth::NARROW, false, 0},
        {rcsc::ViewWidth::WIDE, true, 0},
        {rcsc::ViewWidth::NORMAL, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.view)) + " " + std::to_string(c.opponent_near));
        rcsc_test::RecordingAgent agent(rcsc::LEFT, 9);
        agent.builder().self({25.0, 0.0}, 0.0).selfView(rcsc::ViewWidth(c.view)).ball({15.0, 0.0});
        agent.builder().teammate(8, {14.5, 0.0});
        if (c.opponent_near) agent.builder().opponent(6, {15.0, -REACH_1});
        back_line(agent.builder(), 30.0);
        agent.builder().update();
        ASSERT_EQ(1, agent.effector().queuedNextSeeCycles());
        ASSERT_EQ(c.opponent_near ? 1 : 10, std::min(10, agent.world().interceptTable().opponentReachCycle()));
        EXPECT_TRUE(run_aggresive(agent, {35.0, 0.0}, false).result);
        ASSERT_TRUE(agent.neckAs<rcsc::Neck_TurnToBallOrScan>());
        EXPECT_EQ(c.count_thr, agent.neckAs<rcsc::Neck_TurnToBallOrScan>()->countThr());
    }
}

TEST(AdvanceMoveAggresive, OffsideColumnByTheBallsWidth)
{
    // Offside (x 40, the line at 30) within 4 m of the ball's y: the column by the ball's
    // |y| (above 25, 20, 15, 10, 5 m, else), wider or not than the ball, on the player's side.
    struct Case {
        double self_y;
        double ball_y;
        double expected_y;
    };
    const Case cases[] = {
        {28, 27, 30}, {24, 27, 20},   // above 25
        {26, 25, 25}, {22, 25, 15},   // 25 itself: above 20
        {23, 22, 25},                 // above 20, wider
        {21, 20, 20}, {18, 20, 10},   // 20 itself: above 15
        {18, 17, 20}, {15, 17, 10},   // above 15
        {16, 15, 15}, {13, 15, 5},    // 15 itself: above 10
        {11, 12, 5},                  // above 10
        {11, 10, 10}, {8, 10, 0},     // 10 itself: above 5
        {8, 7, 10}, {5, 7, 0},        // above 5
        {6, 5, 5}, {3, 5, -5},        // 5 itself: the last column
        {-18, -17, -20},              // mirrored
        {12, 12, 5},                  // level with the ball is not wider
        {16, 12, 16},                 // 4 m from the ball's y: the player keeps its y
        {0, 0.5, -5},                 // on the axis: the +y side
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.self_y) + " " + std::to_string(c.ball_y));
        rcsc_test::RecordingAgent agent(rcsc::LEFT, 9);
        agent.builder().self({40.0, c.self_y}, 0.0).ball({30.0, c.ball_y});
        agent.builder().teammate(8, {30.5, c.ball_y});
        agent.builder().update();
        ASSERT_DOUBLE_EQ(30.0, agent.world().offsideLineX());
        const AggresiveRun r = run_aggresive(agent, {35.0, c.self_y}, true);
        ASSERT_TRUE(r.announced.has_target);
        EXPECT_NEAR(28.5, r.announced.target.x, 0.01);
        EXPECT_NEAR(c.expected_y, r.announced.target.y, 0.01);
    }
}

TEST(AdvanceMoveAggresive, OffsideColumnWhileTheBallIsOursOrSoonOurs)
{
    // The column applies with a teammate on the ball, within 5 cycles of it, or no more than
    // a cycle behind the opponents; else the offside player keeps its y (3). The ball at
    // (25, 1), their line at 30, the player at (40, 3).
    struct Case {
        double mate_dist;
        double opp_dist;
        int mate_min, opp_min;
        double expected_y;
    };
    const Case cases[] = {
        {REACH_5, REACH_2, 5, 2, 5},
        {REACH_6, REACH_4, 6, 4, 3},
        {REACH_8, REACH_7, 8, 7, 5},
        {REACH_8, REACH_6, 8, 6, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.mate_min) + " " + std::to_string(c.opp_min));
        rcsc_test::RecordingAgent agent(rcsc::LEFT, 9);
        agent.builder().self({40.0, 3.0}, 0.0).ball({25.0, 1.0});
        agent.builder().teammate(8, {25.0, 1.0 - c.mate_dist});
        agent.builder().opponent(6, {25.0, 1.0 + c.opp_dist});
        back_line(agent.builder(), 30.0);
        agent.builder().update();
        ASSERT_EQ(c.mate_min, agent.world().interceptTable().teammateReachCycle());
        ASSERT_EQ(c.opp_min, agent.world().interceptTable().opponentReachCycle());
        const AggresiveRun r = run_aggresive(agent, {35.0, 3.0}, false);
        ASSERT_TRUE(r.announced.has_target);
        EXPECT_NEAR(28.5, r.announced.target.x, 0.01);
        EXPECT_NEAR(c.expected_y, r.announced.target.y, 0.01);
    }
}

TEST(AdvanceMoveAggresive, BreakAwayConditionsOneByOne)
{
    // The break-away scene (a teammate on the ball at (16, 0), their line at 25, the player
    // at (20, 2) at home, rested) with one thing changed: the run starts or not. Where it
    // starts, its target is 20 m ahead at 0.8 of the player's y and 0.2 of the ball's, or
    // at home's y when that is more than 8 m out and wider than home.
    const double none = -100.0;
    struct Case {
        const char* what;
        Vector2D self;
        Vector2D ball;
        double line;
        double mate_dist;  // 0: on the ball; else this far from it in -y
        double opp_dist;   // 0: none; else an opponent this far from the ball in +y
        double stamina_rate;
        double home_y;     // none: the player's y
        bool starts;
        double target_y;   // none: not checked
    };
    const std::vector<Case> cases = {
        {"the scene", {20, 2}, {16, 0}, 25, 0, 0, 1.0, none, true, 1.6},
        {"teammate 2 cycles away", {20, 2}, {16, 0}, 25, REACH_2, 0, 1.0, none, true, none},
        {"teammate 3 cycles away", {20, 2}, {16, 0}, 25, REACH_3, 0, 1.0, none, false, none},
        {"opponent 3 cycles away", {20, 2}, {16, 0}, 25, 0, REACH_3, 1.0, none, true, none},
        {"opponent 2 cycles away", {20, 2}, {16, 0}, 25, 0, REACH_2, 1.0, none, false, none},
        {"ball 10 m behind the line", {20, 2}, {15, 0}, 25, 0, 0, 1.0, none, false, none},
        {"stamina at 80 %", {20, 2}, {16, 0}, 25, 0, 0, 0.8, none, false, none},
        {"at x 4", {4, 2}, {1, 0}, 10, 0, 0, 1.0, none, false, none},
        {"at x 5", {5, 2}, {1, 0}, 10, 0, 0, 1.0, none, false, none},
        {"at x 7", {7, 2}, {1, 0}, 10, 0, 0, 1.0, none, true, none},
        {"at x 27", {27, 2}, {21, 0}, 30, 0, 0, 1.0, none, false, none},
        {"7 m behind the line", {18, 2}, {16, 0}, 25, 0, 0, 1.0, none, false, none},
        {"8 m behind the line", {17, 2}, {16, 0}, 25, 0, 0, 1.0, none, false, none},
        {"1 m behind the line", {24, 2}, {16, 0}, 25, 0, 0, 1.0, none, false, none},
        {"5.5 m in front of the ball", {21.5, 2}, {16, 0}, 25, 0, 0, 1.0, none, true, none},
        {"ball 8 m aside, 117 degrees back", {20, 0}, {16, -8}, 25, 0, 0, 1.0, none, false, none},
        {"ball 10 m aside, 96 degrees back", {20, 0}, {19, -10}, 25, 0, 0, 1.0, none, true, none},
        {"ball 5 m aside, 129 degrees back", {20, 0}, {16, -5}, 25, 0, 0, 1.0, none, true, none},
        {"ball 20 m away", {20, 0}, {20, -20}, 25, 0, 0, 1.0, none, false, none},
        {"ball 12 m away", {20, 0}, {20, -12}, 25, 0, 0, 1.0, none, true, none},
        {"home 15 m off in y", {20, 2}, {16, 0}, 25, 0, 0, 1.0, 17.0, false, none},
        {"home 10 m off in y", {20, 2}, {16, 0}, 25, 0, 0, 1.0, 12.0, true, none},
        {"target 10 m out: home's y", {20, 10}, {16, 10}, 25, 0, 0, 1.0, 5.0, true, 5.0},
        {"target 8 m out: kept", {20, 8}, {16, 8}, 25, 0, 0, 1.0, 3.0, true, 8.0},
        {"target 6 m out: kept", {20, 6}, {16, 6}, 25, 0, 0, 1.0, 2.0, true, 6.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        rcsc_test::RecordingAgent agent(rcsc::LEFT, 9);
        agent.builder().self(c.self, 0.0).selfStamina(c.stamina_rate * stamina_max()).ball(c.ball);
        agent.builder().teammate(8, c.mate_dist > 0.0 ? c.ball + Vector2D(0.0, -c.mate_dist) : c.ball + Vector2D(0.5, 0.0));
        if (c.opp_dist > 0.0) agent.builder().opponent(6, c.ball + Vector2D(0.0, c.opp_dist));
        agent.builder().opponent(2, {c.line, 5.0});
        agent.builder().opponent(3, {c.line, -5.0});
        agent.builder().opponent(1, {50.0, 0.0}).goalie();
        agent.builder().update();
        ASSERT_DOUBLE_EQ(c.line, agent.world().offsideLineX());
        const Vector2D home(c.self.x, c.home_y == none ? c.self.y : c.home_y);
        run_aggresive(agent, home, true);
        const IntentionBreakAway* run = agent.intentionAs<IntentionBreakAway>();
        EXPECT_EQ(c.starts, run != nullptr);
        if (run && c.target_y != none) {
            EXPECT_NEAR(c.self.x + 20.0, run->target().x, 1e-9);
            EXPECT_NEAR(c.target_y, run->target().y, 1e-9);
        }
    }
}

TEST(AdvanceMoveAggresive, HomeToleranceGrowsWithTheBallsDistanceInX)
{
    // Home straight behind the player (x 22, facing +y, at rest), a teammate on the ball:
    // within max(1, a fifth of the ball's distance in x + 0.25) the player counts as there
    // and turns back to face their goal (-90); beyond it the go-to turns toward home (+90).
    struct Case {
        Vector2D ball;
        double home_dist;
        bool there;
    };
    const Case cases[] = {
        {{2.0, 0.0}, 4.2, true},     // ball 20 m back in x: 4.25 m
        {{2.0, 0.0}, 4.4, false},
        {{22.0, 15.0}, 0.8, true},   // ball level in x: 1 m
        {{22.0, 15.0}, 1.5, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.ball.x) + " " + std::to_string(c.home_dist));
        rcsc_test::RecordingAgent agent(rcsc::LEFT, 9);
        agent.builder().self({22.0, 0.0}, 90.0).ball(c.ball);
        agent.builder().teammate(8, c.ball + Vector2D(-0.5, 0.0));
        back_line(agent.builder(), 30.0);
        agent.builder().update();
        const AggresiveRun r = run_aggresive(agent, {22.0 - c.home_dist, 0.0}, false);
        ASSERT_TRUE(r.announced.has_target);
        EXPECT_NEAR(22.0 - c.home_dist, r.announced.target.x, 0.01);
        ASSERT_EQ(CommandRecord::Body::Turn, agent.queued().body);
        EXPECT_NEAR(c.there ? -90.0 : 90.0, agent.queued().turn_moment, 0.5);
    }
}

TEST(AdvanceMoveAggresive, MoreThanAMetreShortOfItsTargetInXTheToleranceIsAMetre)
{
    // A teammate on the ball, their line at 30, the player facing +y (90). A target more
    // than 1 m ahead in x (onside) is reached within 1 m, whatever the ball's distance;
    // otherwise within a fifth of the ball's distance in x + 0.25. There: the player turns
    // to face their goal (-90); not there: the target lies within 25 degrees of the body
    // and the go-to dashes.
    struct Case {
        const char* what;
        Vector2D self;
        Vector2D ball;
        Vector2D home;
        CommandRecord::Body body;
    };
    const Case cases[] = {
        // Ball 20 m back (4.25 m); the target 3.5 m across.
        {"1.2 m ahead", {22, 0}, {2, 0}, {23.2, 3.5}, CommandRecord::Body::Dash},
        {"0.8 m ahead", {22, 0}, {2, 0}, {22.8, 3.5}, CommandRecord::Body::Turn},
        {"1.2 m behind", {22, 0}, {2, 0}, {20.8, 3.5}, CommandRecord::Body::Turn},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        rcsc_test::RecordingAgent agent(rcsc::LEFT, 9);
        agent.builder().self(c.self, 90.0).ball(c.ball);
        agent.builder().teammate(8, c.ball + Vector2D(-0.5, 0.0));
        back_line(agent.builder(), 30.0);
        agent.builder().update();
        ASSERT_DOUBLE_EQ(30.0, agent.world().offsideLineX());
        const AggresiveRun r = run_aggresive(agent, c.home, false);
        ASSERT_TRUE(r.announced.has_target);
        EXPECT_NEAR(c.home.x, r.announced.target.x, 0.01);
        EXPECT_NEAR(c.home.y, r.announced.target.y, 0.01);
        ASSERT_EQ(c.body, agent.queued().body);
        if (c.body == CommandRecord::Body::Turn) {
            EXPECT_NEAR(-90.0, agent.queued().turn_moment, 0.5);
        }
    }
}

TEST(AdvanceMoveAggresive, TheMetreToleranceCountsTheDrift)
{
    // Facing its target 1.2 m ahead and drifting 0.5 m toward it: the drift ends within the
    // metre, so the player only keeps facing the goal (no dash); at rest it dashes.
    for (double speed : {0.3, 0.0}) {
        SCOPED_TRACE(speed);
        rcsc_test::RecordingAgent agent(rcsc::LEFT, 9);
        agent.builder().self({22.0, 0.0}, 0.0).selfVel({speed, 0.0}).ball({2.0, 0.0});
        agent.builder().teammate(8, {1.5, 0.0});
        back_line(agent.builder(), 30.0);
        agent.builder().update();
        ASSERT_NEAR(speed > 0.0 ? 0.5 : 0.0, agent.world().self().inertiaFinalPoint().x - 22.0, 0.01);
        const AggresiveRun r = run_aggresive(agent, {23.2, 0.0}, false);
        ASSERT_TRUE(r.announced.has_target);
        EXPECT_NEAR(23.2, r.announced.target.x, 0.01);
        EXPECT_EQ(speed > 0.0 ? CommandRecord::Body::Turn : CommandRecord::Body::Dash, agent.queued().body);
    }
}

TEST(AdvanceMoveAggresive, ExactlyATenthShortOfTheLineIsNotCloseToIt)
{
    // The scene of AtItsTargetJustShortOfTheLineStepsBackBehindIt exactly 0.1 m short of
    // their line: the player turns to face their goal.
    const double self_x = 25.0 - 0.1;
    rcsc_test::RecordingAgent agent(rcsc::LEFT, 9);
    agent.builder().self({self_x, 0.0}, 90.0).ball({self_x - 10.0, 0.0});
    agent.builder().teammate(8, {self_x - 10.5, 0.0});
    back_line(agent.builder(), 25.0);
    agent.builder().update();
    ASSERT_DOUBLE_EQ(25.0, agent.world().offsideLineX());
    run_aggresive(agent, {23.5, 0.0}, false);
    ASSERT_EQ(CommandRecord::Body::Turn, agent.queued().body);
    EXPECT_NEAR(-90.0, agent.queued().turn_moment, 0.5);
}

TEST(AdvanceMoveAggresive, AtItsTargetJustShortOfTheLineStepsBackBehindIt)
{
    // At its target (within 2.25 m, the ball 10 m behind), facing +y: more than 0.1 m short
    // of their line (25) the player turns to face their goal (-90); closer, it steps back
    // to 0.5 m short of the line (a turn toward it, +90).
    struct Case {
        double self_x;
        double turn;
    };
    for (const Case c : {Case{24.85, -90.0}, Case{24.95, 90.0}}) {
        SCOPED_TRACE(c.self_x);
        rcsc_test::RecordingAgent agent(rcsc::LEFT, 9);
        agent.builder().self({c.self_x, 0.0}, 90.0).ball({c.self_x - 10.0, 0.0});
        agent.builder().teammate(8, {c.self_x - 10.5, 0.0});
        back_line(agent.builder(), 25.0);
        agent.builder().update();
        const AggresiveRun r = run_aggresive(agent, {23.5, 0.0}, false);
        ASSERT_TRUE(r.announced.has_target);
        EXPECT_NEAR(23.5, r.announced.target.x, 0.01);
        ASSERT_EQ(CommandRecord::Body::Turn, agent.queued().body);
        EXPECT_NEAR(c.turn, agent.queued().turn_moment, 0.5);
    }
}

TEST(AdvanceMoveAggresive, TiredStepBackKeepsTheStaminaAboveTheRecoveryThreshold)
{
    // The scene of AtItsTargetJustShortOfTheLineStepsBackBehindIt 0.05 m short of the line,
    // facing our goal, 10 above the recovery-decay threshold: the step back dashes with at
    // most those 10. Rested afterwards, the recovery flag is cleared again.
    const double thr = rcsc::ServerParam::i().recoverDecThrValue();
    for (const double stamina : {thr + 10.0, stamina_max()}) {
        SCOPED_TRACE(stamina);
        rcsc_test::RecordingAgent agent(rcsc::LEFT, 9);
        agent.builder().self({24.95, 0.0}, 180.0).selfStamina(stamina).ball({14.95, 0.0});
        agent.builder().teammate(8, {14.45, 0.0});
        back_line(agent.builder(), 25.0);
        agent.builder().update();
        run_aggresive(agent, {23.5, 0.0}, false);
        ASSERT_EQ(CommandRecord::Body::Dash, agent.queued().body);
        if (stamina < stamina_max()) {
            EXPECT_GT(agent.queued().dash_power, 0.0);
            EXPECT_LE(agent.queued().dash_power, 10.0 + 1e-6);
        }
    }
}

TEST(AdvanceMoveAggresive, InterceptsFirstWhenNoTeammateIsNear)
{
    // Nobody of ours near the ball 2 m behind-left of the player: it turns to the ball
    // instead of running to its target ahead.
    rcsc_test::RecordingAgent agent(rcsc::LEFT, 9);
    agent.builder().self({20.0, 0.0}, 0.0).ball({18.5, 1.5});
    back_line(agent.builder(), 30.0);
    agent.builder().update();
    const AggresiveRun r = run_aggresive(agent, {35.0, 0.0}, false);
    EXPECT_TRUE(r.result);
    EXPECT_FALSE(r.announced.has_target);
    ASSERT_EQ(CommandRecord::Body::Turn, agent.queued().body);
    EXPECT_NEAR(135.0, agent.queued().turn_moment, 10.0);
}

TEST(AdvanceMoveAggresive, BreakAwayNeedsStamina)
{
    // The break-away scene of advance_move_test: a teammate on the ball at (16, 0), the line
    // at 25. The run starts while the teammate is on the ball sooner than one cycle before the
    // player could reach the line, and only above 80 % stamina.
    struct Case {
        const char* what;
        Vector2D self;
        double stamina_rate;
        bool starts;
    };
    const Case cases[] = {
        {"rested", {20.0, 2.0}, 1.0, true},
        {"at 79 %", {20.0, 2.0}, 0.79, false},
        {"1.2 m behind the line: two cycles to it, still time", {23.8, 2.0}, 1.0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        rcsc_test::RecordingAgent agent(rcsc::LEFT, 9);
        agent.builder().self(c.self, 0.0).selfStamina(c.stamina_rate * stamina_max()).ball({16.0, 0.0});
        agent.builder().teammate(8, {16.5, 0.0});
        agent.builder().opponent(2, {25.0, 5.0});
        agent.builder().opponent(3, {25.0, -5.0});
        agent.builder().opponent(1, {50.0, 0.0}).goalie();
        agent.builder().update();
        run_aggresive(agent, {20.0, 2.0}, true);
        EXPECT_EQ(c.starts, agent.intention() != nullptr);
    }
}

TEST(AdvanceMoveAggresive, FullPowerOnceTheBreakAwayConditionsHoldEvenWithoutTheRun)
{
    // The teammate a cycle from the ball and the player two cycles from the line: the run
    // cannot start, but the player still sprints. Home behind the player: the ordinary power
    // would be the walk in front of the ball.
    rcsc_test::RecordingAgent agent(rcsc::LEFT, 9);
    agent.builder().self({23.8, 2.0}, 0.0).ball({16.0, 0.0});
    agent.builder().teammate(8, {16.0, -REACH_1});
    agent.builder().opponent(2, {25.0, 5.0});
    agent.builder().opponent(3, {25.0, -5.0});
    agent.builder().opponent(1, {50.0, 0.0}).goalie();
    agent.builder().update();
    const AggresiveRun r = run_aggresive(agent, {18.0, 2.0}, true);
    EXPECT_FALSE(agent.intention());
    EXPECT_NEAR(max_power(), r.power, 0.5);
}

TEST(AdvanceMoveAggresive, BrakingDashOnlyNearTheTargetLineFacingTheGoal)
{
    // The scene of BrakingDashStopsOnTheTargetLine (the target (23.5, 3), their line at 25)
    // with one thing changed. The brake is a dash backwards; otherwise the go-to turns to
    // the target.
    struct Case {
        const char* what;
        Vector2D self;
        double body;
        Vector2D ball;
        double mate_dist;  // 0: on the ball
        double stamina_rate;
        bool brakes;
    };
    const Case cases[] = {
        {"the scene", {24, 0}, 0.0, {16, 0}, 0, 1.0, true},
        {"body 15 degrees off", {24, 0}, 15.0, {16, 0}, 0, 1.0, false},
        {"body 14 degrees off", {24, 0}, -14.0, {16, 0}, 0, 1.0, true},
        {"at 60 %", {24, 0}, 0.0, {16, 0}, 0, 0.6, false},
        {"at 61 %", {24, 0}, 0.0, {16, 0}, 0, 0.61, true},
        {"teammate 5 cycles away", {24, 0}, 0.0, {16, 0}, REACH_5, 1.0, true},
        {"teammate 6 cycles away", {24, 0}, 0.0, {16, 0}, REACH_6, 1.0, false},
        {"behind the target line", {22, 0}, 0.0, {16, 0}, 0, 1.0, false},
        // Offside 3 m in front of its target (23.5, -5): too far to brake.
        {"3 m in front of the target", {26.5, 0}, 0.0, {16, 0}, 0, 1.0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        rcsc_test::RecordingAgent agent(rcsc::LEFT, 9);
        agent.builder().self(c.self, c.body).selfStamina(c.stamina_rate * stamina_max()).ball(c.ball);
        agent.builder().teammate(8, c.mate_dist > 0.0 ? c.ball + Vector2D(0.0, -c.mate_dist) : c.ball + Vector2D(0.5, 0.0));
        agent.builder().opponent(2, {25.0, 5.0});
        agent.builder().opponent(3, {25.0, -5.0});
        agent.builder().opponent(1, {50.0, 0.0}).goalie();
        agent.builder().update();
        run_aggresive(agent, {30.0, 3.0}, false);
        const CommandRecord& cmd = agent.queued();
        const bool back_dash = cmd.body == CommandRecord::Body::Dash && std::fabs(std::fabs(cmd.dash_dir) - 180.0) < 1e-6;
        EXPECT_EQ(c.brakes, back_dash);
        if (!c.brakes) {
            EXPECT_EQ(CommandRecord::Body::Turn, cmd.body);
        }
    }
}

TEST(AdvanceMoveAggresive, BrakingDashStopsOnTheTargetLine)
{
    // Half a metre in front of the target line (23.5) facing the goal, the target 3 m aside:
    // the dash back covers exactly that half metre.
    rcsc_test::RecordingAgent agent(rcsc::LEFT, 9);
    agent.builder().self({24.0, 0.0}, 0.0).ball({16.0, 0.0});
    agent.builder().teammate(8, {16.5, 0.0});
    agent.builder().opponent(2, {25.0, 5.0});
    agent.builder().opponent(3, {25.0, -5.0});
    agent.builder().opponent(1, {50.0, 0.0}).goalie();
    agent.builder().update();
    run_aggresive(agent, {30.0, 3.0}, false);
    ASSERT_EQ(CommandRecord::Body::Dash, agent.queued().body);
    EXPECT_NEAR(0.5 / agent.world().self().dashRate(), agent.queued().dash_power, 1e-6);
    EXPECT_NEAR(180.0, std::fabs(agent.queued().dash_dir), 1e-9);
}

}  // namespace

TEST(AdvanceMoveRules, OpponentsSeenWithinTenCyclesOnly)
{
    // Each rule that steps around an opponent counts only those seen within 10 cycles: the
    // same scene with the opponent seen 10 and 11 cycles ago.
    const double inc = rcsc::ServerParam::i().staminaIncMax();
    for (int count : {10, 11}) {
        SCOPED_TRACE(count);
        const bool counts = count <= 10;
        {
            // The forwards' run: 2 m beside an opponent on its target.
            rcsc_test::RecordingAgent agent(rcsc::LEFT, 9);
            agent.builder().self({26.0, 1.0}, 0.0).ball({15.0, 0.0});
            agent.builder().teammate(8, {15.0, -REACH_4});
            back_line(agent.builder(), 30.0);
            agent.builder().opponent(4, {28.0, 0.5}).posCount(count);
            agent.builder().update();
            const AggresiveRun r = run_aggresive(agent, {35.0, 1.0}, false);
            EXPECT_NEAR(counts ? 2.5 : 1.0, r.announced.target.y, 0.01);
        }
        {
            // The forwards' power: a marker within 2 m is shaken off at full power.
            rcsc_test::RecordingAgent agent(rcsc::LEFT, 9);
            build_power_scene(agent, {"", {20, 0}, {15, 0}, MATE, 0, 0, Vector2D::INVALIDATED, 0.75, {18, 0}});
            agent.builder().opponent(5, {21.5, 0.0}).posCount(count);
            agent.builder().update();
            run_power(RESTED);
            EXPECT_NEAR(counts ? max_power() : std::max(5.0, inc - 30.0),
                        AdvanceMove({30.0, 0.0}, true).getDashPower(&agent, {18.0, 0.0}), 1e-9);
        }
        {
            // The side forward's point in front of a marker on it.
            rcsc_test::RecordingAgent agent(rcsc::LEFT, 11);
            agent.builder().self({25.0, 10.0}, 0.0).ball({20.0, 20.0});
            agent.builder().teammate(10, {20.5, 20.0});
            agent.builder().opponent(2, {31.0, 20.5}).posCount(count);
            agent.builder().opponent(3, {40.0, 12.0});
            agent.builder().opponent(4, {40.0, -12.0});
            agent.builder().opponent(1, {51.0, 0.0}).goalie();
            agent.builder().update();
            const Vector2D point = AdvanceMove({30.0, 20.0}, false).getSidePositioningPoint(&agent, {30.0, 20.0});
            EXPECT_NEAR(counts ? 33.0 : 30.0, point.x, 1e-9);
        }
        {
            // The centre forward steps back from an opponent on its point.
            rcsc_test::RecordingAgent agent(rcsc::LEFT, 9);
            agent.builder().self({30.0, 5.0}, 0.0).ball({20.0, 10.0});
            agent.builder().teammate(8, {20.5, 10.0});
            agent.builder().opponent(2, {40.5, 0.0}).posCount(count);
            agent.builder().opponent(3, {36.0, 0.0});
            agent.builder().opponent(1, {51.0, 0.0}).goalie();
            agent.builder().update();
            const CenterRun r = run_center(agent, {40.0, 0.0});
            EXPECT_NEAR(counts ? 38.0 : 40.0, r.announced.target.x, 0.01);
        }
        {
            // ... and picks among the points behind by the opponents seen within 10 cycles.
            rcsc_test::RecordingAgent agent(rcsc::LEFT, 9);
            agent.builder().self({30.0, 5.0}, 0.0).ball({20.0, 10.0});
            agent.builder().teammate(8, {20.5, 10.0});
            agent.builder().opponent(2, {40.5, 0.0});
            agent.builder().opponent(3, {36.0, 0.0}).posCount(count);
            agent.builder().opponent(1, {51.0, 0.0}).goalie();
            agent.builder().update();
            const CenterRun r = run_center(agent, {40.0, 0.0});
            EXPECT_NEAR(counts ? 38.0 : 37.0, r.announced.target.x, 0.01);
        }
        {
            // The set play's 7 m sector: an opponent seen there leaves the player in place;
            // unseen, the marker 4.2 m away sends it to the mirrored point.
            rcsc_test::RecordingAgent agent(rcsc::LEFT, 9);
            agent.builder().self({10.0, 0.0}, 0.0).ball({0.0, 0.0});
            agent.builder().opponent(2, {7.0, 3.0}).posCount(count);
            agent.builder().update();
            testing::internal::CaptureStdout();
            EXPECT_TRUE(AdvanceMove({10.0, 0.0}, false).doAvoidMarker_set_play(&agent));
            EXPECT_EQ(counts ? "i'am in avoid pos !!\n\n" : "going to reverse  Y !!!\n\n",
                      testing::internal::GetCapturedStdout());
        }
        {
            // The avoid-marker trigger: a marker in front of the player.
            rcsc_test::RecordingAgent agent(rcsc::LEFT, 9);
            agent.builder().self({10.0, 0.0}, 0.0).ball({0.0, 0.0});
            agent.builder().teammate(8, {0.5, 0.0});
            agent.builder().opponent(4, {8.5, 1.0}).posCount(count);
            agent.builder().opponent(1, {50.0, 0.0}).goalie();
            agent.builder().update();
            EXPECT_EQ(counts, AdvanceMove({10.0, 0.0}, false).executeOffensiveHalf(&agent));
        }
    }
}

// ---------------------------------------------------------------- the tackle before each move

namespace {

// Distance in front of the body at which a tackle succeeds with `prob` (ball on the body line).
double front_dist_for(double prob)
{
    const rcsc::ServerParam& sp = rcsc::ServerParam::i();
    return sp.tackleDist() * std::pow(1.0 - prob, 1.0 / sp.tackleExponent());
}

// Player 9 at (20, 20) facing `body`, the ball straight ahead at the distance of a tackle of
// `prob`, an opponent able to kick it from behind the ball.
void tackle_scene(rcsc_test::RecordingAgent& agent, double body, double prob)
{
    const Vector2D self(20.0, 20.0);
    const Vector2D ball = self + Vector2D::polar2vector(front_dist_for(prob), body);
    agent.builder().self(self, body).ball(ball);
    agent.builder().opponent(6, ball + Vector2D::polar2vector(0.6, body));
    agent.builder().update();
}

TEST(AdvanceMoveTackle, EachMoveTacklesFromItsOwnProbabilityAndBodyAngle)
{
    // The forwards' run and the centre forward tackle from a probability of 0.75, the
    // offensive half and the side forward from 0.8. Under the old tackle model (no direction)
    // a forward push needs the body within 90 degrees of their goal; a backward one has no
    // power by default, so a body turned further away does not tackle.
    struct Move {
        const char* what;
        bool (AdvanceMove::*run)(rcsc::PlayerAgent*);
        double min_prob;
    };
    const Move moves[] = {
        {"forwards' run", &AdvanceMove::executeAggresive, 0.75},
        {"centre forward", &AdvanceMove::executeCenter, 0.75},
        {"offensive half", &AdvanceMove::executeOffensiveHalf, 0.8},
        {"side forward", &AdvanceMove::executeSide, 0.8},
    };
    struct Case {
        double prob_above_min;  // the tackle's probability minus the move's minimum
        double body;
        bool old_model;
        bool tackles;
    };
    const Case cases[] = {
        {-0.05, 0.0, false, false},
        {0.05, 0.0, false, true},
        {0.05, 80.0, true, true},
        {0.05, 100.0, true, false},
    };
    for (const Move& m : moves) {
        SCOPED_TRACE(m.what);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::to_string(c.prob_above_min) + " " + std::to_string(c.body));
            rcsc_test::RecordingAgent agent(rcsc::LEFT, 9);
            if (c.old_model) {
                ASSERT_TRUE(agent.parseOptions({"--version", "11"}));
            }
            tackle_scene(agent, c.body, m.min_prob + c.prob_above_min);
            ASSERT_NEAR(m.min_prob + c.prob_above_min, agent.world().self().tackleProbability(), 1e-6);
            // Home away from their goal: the offensive half does not run with the forwards.
            AdvanceMove move({10.0, 20.0}, false);
            const bool result = (move.*m.run)(&agent);
            EXPECT_EQ(c.tackles, agent.queued().body == CommandRecord::Body::Tackle);
            if (c.tackles) {
                EXPECT_TRUE(result);
                if (c.old_model) {
                    EXPECT_DOUBLE_EQ(rcsc::ServerParam::i().maxTacklePower(), agent.queued().tackle_dir);
                }
            }
        }
    }
}

}  // namespace
