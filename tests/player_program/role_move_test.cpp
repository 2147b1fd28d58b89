// The roles' decisions: the kick-or-move rule with each role's kick table, the backs' and
// halves' go-up rule, the offensive halves' home adjustments, marking or escaping by the
// ball's side, the forwards' and the defensive half's move by ball area, and the goalie
// role's catch, kick and dribble.
#include "roles/area_kick_table.h"
#include "roles/role_center_back.h"
#include "roles/role_center_forward.h"
#include "roles/role_defensive_half.h"
#include "roles/role_goalie.h"
#include "roles/role_offensive_half.h"
#include "roles/role_sample.h"
#include "roles/role_side_back.h"
#include "roles/role_side_forward.h"

#include "ball/bhv_basic_defensive_kick.h"
#include "ball/bhv_basic_offensive_kick.h"
#include "ball/bhv_cross_area_kick.h"
#include "ball/bhv_mid_field_attacking_kick.h"
#include "ball/bhv_shoot_area_kick.h"
#include "ball/bhv_wing_back_kick.h"
#include "ball/bhv_wing_half_kick.h"
#include "defence/bhv_goalie_basic_move.h"
#include "defence/bhv_goalie_chase_ball.h"
#include "defence/defense_mark_move.h"
#include "movement/AdvanceMove.h"
#include "movement/bhv_basic_move.h"
#include "movement/bhv_defense_plan.h"
#include "movement/bhv_zentorik_escape.h"
#include "movement/intention_break_away.h"
#include "strategy.h"

#include "recording_agent.h"

#include <rcsc/action/body_clear_ball.h>
#include <rcsc/action/body_dribble.h>
#include <rcsc/action/body_pass.h>
#include <rcsc/action/neck_scan_field.h>
#include <rcsc/action/neck_turn_to_ball.h>
#include <rcsc/action/neck_turn_to_ball_or_scan.h>
#include <rcsc/action/neck_turn_to_low_conf_teammate.h>
#include <rcsc/param/server_param.h>
#include <rcsc/player/command_record.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

namespace {

using rcsc::CommandRecord;
using rcsc::Vector2D;

// Builds the same world on an agent; called once per agent so that two agents decide on
// identical worlds.
using WorldSetup = std::function<void(rcsc_test::RecordingAgent&)>;

// The world updated and the strategy's homes computed for it, as the player's cycle does
// before the role runs.
void prepare(rcsc_test::RecordingAgent& agent, const WorldSetup& setup)
{
    setup(agent);
    agent.builder().update();
    Strategy::i().update(agent.world());
}

// Same body command (kind and arguments) and same kind of neck action on both agents.
void expect_same_decision(const rcsc_test::RecordingAgent& got, const rcsc_test::RecordingAgent& want)
{
    const CommandRecord& a = got.queued();
    const CommandRecord& b = want.queued();
    ASSERT_NE(CommandRecord::Body::None, b.body) << "the reference issued no body command";
    EXPECT_EQ(b.body, a.body);
    EXPECT_DOUBLE_EQ(b.dash_power, a.dash_power);
    EXPECT_DOUBLE_EQ(b.dash_dir, a.dash_dir);
    EXPECT_DOUBLE_EQ(b.turn_moment, a.turn_moment);
    EXPECT_DOUBLE_EQ(b.kick_power, a.kick_power);
    EXPECT_DOUBLE_EQ(b.kick_dir, a.kick_dir);
    EXPECT_DOUBLE_EQ(b.tackle_dir, a.tackle_dir);
    ASSERT_EQ(want.neckAction() != nullptr, got.neckAction() != nullptr);
    if (want.neckAction()) {
        EXPECT_EQ(typeid(*want.neckAction()).name(), typeid(*got.neckAction()).name());
    }
    EXPECT_EQ(want.intention() != nullptr, got.intention() != nullptr);
}

// Same body command (kind and arguments) and same kind of neck action.
bool same_decision(const rcsc_test::RecordingAgent& a, const rcsc_test::RecordingAgent& b)
{
    const CommandRecord& x = a.queued();
    const CommandRecord& y = b.queued();
    const bool same_neck = (a.neckAction() == nullptr) == (b.neckAction() == nullptr)
                           && (!a.neckAction() || typeid(*a.neckAction()) == typeid(*b.neckAction()));
    return x.body == y.body && x.dash_power == y.dash_power && x.dash_dir == y.dash_dir
           && x.turn_moment == y.turn_moment && x.kick_power == y.kick_power && x.kick_dir == y.kick_dir
           && x.tackle_dir == y.tackle_dir && same_neck;
}

// The body command in a line, for failure messages.
std::string describe(const rcsc_test::RecordingAgent& a)
{
    const CommandRecord& q = a.queued();
    return "body " + std::to_string(static_cast<int>(q.body)) + " dash " + std::to_string(q.dash_power) + "@"
           + std::to_string(q.dash_dir) + " turn " + std::to_string(q.turn_moment) + " kick "
           + std::to_string(q.kick_power) + "@" + std::to_string(q.kick_dir);
}

using Decide = std::function<void(rcsc_test::RecordingAgent&)>;

// Decides `setup`'s world by `decide` on a fresh agent of player `unum`.
std::unique_ptr<rcsc_test::RecordingAgent> decided(int unum, const WorldSetup& setup, const Decide& decide)
{
    auto agent = std::make_unique<rcsc_test::RecordingAgent>(rcsc::LEFT, unum, unum == 1);
    prepare(*agent, setup);
    decide(*agent);
    return agent;
}

// The opponents' goalie at (50, 0) and their defence at x 45: the offside line stays far
// ahead, so the offside breaker's windows are shut for a player short of x 30.
void far_line(rcsc_test::RecordingAgent& a)
{
    a.builder().opponent(1, {50.0, 0.0}).goalie();
    a.builder().opponent(2, {45.0, 8.0});
    a.builder().opponent(3, {45.0, -8.0});
}

TEST(RoleExecute, HolderKicksByItsOwnTableOthersMove)
{
    // The ball at the player's feet at (x, 0) with an opponent 6 m ahead and two teammates up
    // the field; or, for the move, 12 m ahead at the feet of that opponent. The backs' x is
    // in front of their goal, where the attackers' table would shoot.
    struct Case {
        const char* name;
        int unum;
        Decide execute;
        Decide move;
        const AreaKickTable& table;
        double x;
    };
    const Case cases[] = {
        {"CenterBack", 2, [](auto& a) { RoleCenterBack().execute(&a); }, [](auto& a) { RoleCenterBack().doMove(&a); },
         RoleCenterBack::kickTable(), 40.0},
        {"SideBack", 4, [](auto& a) { RoleSideBack().execute(&a); }, [](auto& a) { RoleSideBack().doMove(&a); },
         RoleSideBack::kickTable(), 40.0},
        {"DefensiveHalf", 6, [](auto& a) { RoleDefensiveHalf().execute(&a); },
         [](auto& a) { RoleDefensiveHalf().doMove(&a); }, RoleDefensiveHalf::kickTable(), -10.0},
        {"OffensiveHalf", 7, [](auto& a) { RoleOffensiveHalf().execute(&a); },
         [](auto& a) { RoleOffensiveHalf().doMove(&a); }, RoleOffensiveHalf::kickTable(), 10.0},
        {"Sample", 8, [](auto& a) { RoleSample().execute(&a); }, [](auto& a) { RoleSample().doMove(&a); },
         RoleSample::kickTable(), 10.0},
        {"SideForward", 9, [](auto& a) { RoleSideForward().execute(&a); },
         [](auto& a) { RoleSideForward().doMove(&a); }, RoleSideForward::kickTable(), -10.0},
        {"CenterForward", 11, [](auto& a) { RoleCenterForward().execute(&a); },
         [](auto& a) { RoleCenterForward().doMove(&a); }, RoleCenterForward::kickTable(), 10.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const double x = c.x;
        for (const bool kickable : {true, false}) {
            const WorldSetup setup = [x, kickable](rcsc_test::RecordingAgent& a) {
                a.builder().self({x, 0.0}, 0.0).ball({x + (kickable ? 0.5 : 12.0), 0.0});
                far_line(a);
                a.builder().opponent(6, kickable ? Vector2D(x + 6.0, 2.0) : Vector2D(x + 12.5, 0.0)).body(180.0);
                a.builder().teammate(3, {std::min(x + 15.0, 40.0), -10.0});
                a.builder().teammate(5, {std::min(x + 20.0, 40.0), 8.0});
            };
            const auto got = decided(c.unum, setup, c.execute);
            const auto kick = decided(c.unum, setup, [&](auto& a) { run_area_kick(&a, c.table); });
            const auto move = decided(c.unum, setup, c.move);
            const auto& want = kickable ? kick : move;
            ASSERT_NE(want->queued().body, CommandRecord::Body::None) << kickable;
            ASSERT_FALSE(same_decision(*kick, *move)) << kickable << " " << describe(*kick);
            EXPECT_TRUE(same_decision(*got, *want)) << kickable;
            if (kickable && &c.table != &ATTACKER_KICK_TABLE && &c.table != &RoleSample::kickTable()) {
                // The kick of the attackers' table would differ.
                const auto other = decided(c.unum, setup, [](auto& a) { run_area_kick(&a, ATTACKER_KICK_TABLE); });
                EXPECT_FALSE(same_decision(*got, *other)) << describe(*got);
            }
        }
    }
}

TEST(RoleKick, EachKindRunsItsOwnBehaviour)
{
    // Each kind on a scene of its area, the ball at the player's feet, the opponents' defence
    // at x 47 (except in midfield, where nobody stands ahead); the behaviour named second
    // decides that scene differently.
    struct Case {
        const char* name;
        AreaKick kick;
        Vector2D self;
        Vector2D opponent;
        Decide direct;
        Decide other;
        bool teammates = true;  // two teammates up the field to pass to
    };
    const Case cases[] = {
        {"defensive in front of our goal", AreaKick::BasicDefensive, {-40, 5}, {-38, 5.5},
         [](auto& a) { a.run(Bhv_BasicDefensiveKick()); }, [](auto& a) { a.run(Bhv_BasicOffensiveKick()); }},
        {"mid-field attacking, nobody ahead", AreaKick::MidFieldAttacking, {10, 0}, {7, 1},
         [](auto& a) { a.run(Bhv_MidFieldAttackingKick(a.world())); }, [](auto& a) { a.run(Bhv_BasicDefensiveKick()); },
         false},
        {"wing half", AreaKick::WingHalf, {0, -25}, {4, -24},
         [](auto& a) { a.run(Bhv_WingHalfKick(a.world())); }, [](auto& a) { a.run(Bhv_BasicDefensiveKick()); },
         false},
        {"shoot area", AreaKick::ShootArea, {38, 5}, {41, 6},
         [](auto& a) { a.run(Bhv_ShootAreaKick(a.world())); }, [](auto& a) { a.run(Bhv_CrossAreaKick(a.world())); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const WorldSetup setup = [&](rcsc_test::RecordingAgent& a) {
            a.builder().self(c.self, 0.0).ball(c.self + Vector2D(0.5, 0.0));
            a.builder().opponent(1, {50.0, 0.0}).goalie();
            if (c.kick != AreaKick::MidFieldAttacking) {
                a.builder().opponent(2, {47.0, 8.0});
                a.builder().opponent(3, {47.0, -8.0});
            }
            a.builder().opponent(6, c.opponent).body(180.0);
            if (c.teammates) {
                a.builder().teammate(9, {std::min(c.self.x + 12.0, 44.0), c.self.y + 8.0});
                a.builder().teammate(11, {std::min(c.self.x + 10.0, 44.0), -c.self.y - 6.0});
            }
            a.mutableWorld().setDirCount(0);
        };
        testing::internal::CaptureStdout();
        const auto got = decided(7, setup, [&](auto& a) { run_kick_behaviour(&a, c.kick); });
        const auto want = decided(7, setup, c.direct);
        const auto other = decided(7, setup, c.other);
        testing::internal::GetCapturedStdout();
        ASSERT_NE(want->queued().body, CommandRecord::Body::None);
        EXPECT_FALSE(same_decision(*want, *other)) << describe(*want);
        EXPECT_TRUE(same_decision(*got, *want)) << describe(*got) << " / " << describe(*want);
    }
}

TEST(RoleDefensiveHalfMove, KeepsTheShapeDeepInTheirHalfElseMarks)
{
    // Their ball; two of their forwards wait in our half to be marked. With the ball in front
    // of their goal the defensive half goes to its home, in midfield it marks.
    struct Case {
        const char* name;
        Vector2D ball;
        bool marks;
    };
    const Case cases[] = {
        {"ball in front of their goal", {40, 0}, false},
        {"ball wide beside their box", {40, -20}, false},
        {"ball in midfield", {10, 0}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const WorldSetup setup = [&](rcsc_test::RecordingAgent& a) {
            a.builder().self({0.0, 5.0}, 0.0).ball(c.ball);
            a.builder().opponent(10, c.ball + Vector2D(0.5, 0.0)).body(180.0);
            a.builder().opponent(9, {-12.0, 12.0});
            a.builder().opponent(11, {-15.0, -10.0});
            a.builder().teammate(2, {-35.0, -5.0});
            a.builder().teammate(3, {-35.0, 5.0});
        };
        const auto got = decided(6, setup, [](auto& a) { RoleDefensiveHalf().doMove(&a); });
        const auto mark = decided(6, setup, [](auto& a) {
            Defense_MarkMove(SoccerRole::home_position(a.world())).Stop_by_mark(&a);
        });
        const auto shape = decided(6, setup, [](auto& a) {
            Defense_MarkMove(SoccerRole::home_position(a.world())).basicMove(&a);
        });
        ASSERT_FALSE(same_decision(*mark, *shape)) << describe(*mark);
        EXPECT_TRUE(same_decision(*got, c.marks ? *mark : *shape));
    }
}

TEST(RoleSampleMove, BasicMoveToItsHome)
{
    // Their ball far away: the sample role runs the basic move to its formation home.
    const WorldSetup setup = [](rcsc_test::RecordingAgent& a) {
        a.builder().self({-20.0, 15.0}, 0.0).ball({10.0, -5.0});
        a.builder().opponent(9, {10.5, -5.0}).body(180.0);
    };
    const auto got = decided(8, setup, [](auto& a) { RoleSample().doMove(&a); });
    const auto want = decided(8, setup, [](auto& a) { a.run(Bhv_BasicMove(SoccerRole::home_position(a.world()))); });
    ASSERT_GT(want->world().self().pos().dist(SoccerRole::home_position(want->world())), 5.0);
    ASSERT_NE(want->queued().body, CommandRecord::Body::None);
    EXPECT_TRUE(same_decision(*got, *want)) << describe(*got) << " / " << describe(*want);
}

TEST(RoleGoUp, HalvesLeaveTheBoxLikeTheBacks)
{
    // Deep in our box facing the side line, the ball gone up the field: the go-up walk.
    const WorldSetup setup = [](rcsc_test::RecordingAgent& a) {
        a.builder().self({-44.0, -12.0}, 90.0).ball({0.0, 0.0});
        a.builder().opponent(9, {1.0, 0.0});
    };
    const Decide go_up = [](auto& a) { ASSERT_TRUE(SoccerRole::go_up(&a)); };
    const auto want = decided(6, setup, go_up);
    EXPECT_TRUE(same_decision(*decided(6, setup, [](auto& a) { RoleDefensiveHalf().doMove(&a); }), *want));
    EXPECT_TRUE(same_decision(*decided(7, setup, [](auto& a) { RoleOffensiveHalf().doMove(&a); }), *want));
    EXPECT_TRUE(same_decision(*decided(2, setup, [](auto& a) { RoleCenterBack().doMove(&a); }), *want));
}

TEST(RoleMoveByArea, ForwardsAndTheDefensiveHalf)
{
    // A teammate holds the ball at `ball`; the player stands 8 m behind it and 6 m aside,
    // its arm pointing (for the escape's memory) at `ball` + (2, 6).
    using Expected = std::function<void(rcsc_test::RecordingAgent&, Vector2D)>;
    const Expected aggressive = [](auto& a, Vector2D home) { AdvanceMove(home, true).executeAggresive(&a); };
    const Expected basic = [](auto& a, Vector2D home) { a.run(Bhv_BasicMove(home)); };
    const Expected escape_center = [](auto& a, Vector2D home) {
        BhvZentorikEscape::escapeFromOpp(&a, &home);
        AdvanceMove(home, false).executeCenter(&a);
    };
    const Expected escape_side = [](auto& a, Vector2D home) {
        BhvZentorikEscape::escapeFromOpp(&a, &home);
        AdvanceMove(home, false).executeSide(&a);
    };
    const Expected mark_basic = [](auto& a, Vector2D home) { Defense_MarkMove(home).basicMove(&a); };
    const Expected stop_by_mark = [](auto& a, Vector2D home) { Defense_MarkMove(home).Stop_by_mark(&a); };
    struct Case {
        const char* name;
        int unum;
        Vector2D ball;
        BallArea area;
        Expected expected;
    };
    const Case cases[] = {
        {"CF DefMidField", 11, {-10, 0}, DefMidField, aggressive},
        {"CF DribbleBlock", 11, {-10, -20}, DribbleBlock, aggressive},
        {"CF DribbleAttack short of x 25", 11, {10, -20}, DribbleAttack, aggressive},
        {"CF ShootChance", 11, {40, 0}, ShootChance, escape_center},
        {"CF Cross", 11, {40, -20}, Cross, escape_center},
        {"CF Stopper", 11, {-33, 0}, Stopper, basic},
        {"CF CrossBlock", 11, {-40, -25}, CrossBlock, basic},
        {"SF DefMidField", 9, {-10, 0}, DefMidField, aggressive},
        {"SF DribbleBlock", 9, {-10, -20}, DribbleBlock, aggressive},
        {"SF OffMidField", 9, {10, 0}, OffMidField, aggressive},
        {"SF Cross", 9, {40, -20}, Cross, escape_side},
        {"SF ShootChance", 9, {40, 0}, ShootChance, escape_side},
        {"SF Stopper", 9, {-33, 0}, Stopper, basic},
        {"SF CrossBlock", 9, {-40, -25}, CrossBlock, basic},
        {"DH ShootChance", 6, {40, 0}, ShootChance, mark_basic},
        {"DH Cross", 6, {40, -20}, Cross, mark_basic},
        {"DH OffMidField", 6, {10, 0}, OffMidField, stop_by_mark},
        {"DH DefMidField", 6, {-10, 0}, DefMidField, stop_by_mark},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Vector2D ball = c.ball;
        const WorldSetup setup = [ball](rcsc_test::RecordingAgent& a) {
            a.builder().self(ball + Vector2D(-8.0, 6.0), 0.0).ball(ball);
            a.builder().selfPointto(ball + Vector2D(2.0, 6.0));
            a.builder().teammate(5, ball + Vector2D(-0.5, 0.0)).body(0.0);
            a.builder().opponent(1, {50.0, 0.0}).goalie();
            a.builder().opponent(2, {std::min(ball.x + 10.0, 45.0), 6.0});
            a.builder().opponent(3, {std::min(ball.x + 10.0, 45.0), -6.0});
            a.builder().opponent(7, ball + Vector2D(-4.0, 3.0));
        };
        const auto got = decided(c.unum, setup, [&](auto& a) {
            ASSERT_EQ(Strategy::get_ball_area(a.world()), c.area);
            if (c.unum == 11) RoleCenterForward().doMove(&a);
            if (c.unum == 9) RoleSideForward().doMove(&a);
            if (c.unum == 6) RoleDefensiveHalf().doMove(&a);
        });
        const auto want = decided(c.unum, setup, [&](auto& a) { c.expected(a, SoccerRole::home_position(a.world())); });
        ASSERT_NE(want->queued().body, CommandRecord::Body::None);
        EXPECT_TRUE(same_decision(*got, *want));
    }
}

TEST(RoleGoUp, BackLeavesTheBoxOnlyOnceTheBallHasLeftIt)
{
    // Player facing +x at rest: the go-up rule is a full dash straight ahead (toward
    // (own x + 10, own y)) with the neck on the ball; otherwise the defence plan decides.
    struct Case {
        Vector2D self;
        Vector2D ball;
        bool goes_up;
    };
    const std::vector<Case> cases = {
        {{-40.0, 0.0}, {-30.0, 10.0}, true},
        {{-40.0, 0.0}, {-35.0, 10.0}, false},   // ball still in front of our box
        {{-40.0, 0.0}, {-34.0, 10.0}, false},   // ball x must be beyond -34
        {{-37.0, 5.0}, {-30.0, 10.0}, false},   // own x must be below -37
        {{-44.0, -12.0}, {0.0, 0.0}, true},
    };
    for (int side_back = 0; side_back < 2; ++side_back) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::to_string(side_back) + " self " + std::to_string(c.self.x) + " ball "
                         + std::to_string(c.ball.x));
            const WorldSetup setup = [&](rcsc_test::RecordingAgent& a) {
                a.builder().self(c.self, 0.0).ball(c.ball);
                a.builder().opponent(9, c.ball + Vector2D(1.0, 0.0));
            };
            rcsc_test::RecordingAgent agent(rcsc::LEFT, side_back ? 4 : 2);
            prepare(agent, setup);
            if (side_back) {
                RoleSideBack().doMove(&agent);
            } else {
                RoleCenterBack().doMove(&agent);
            }
            if (c.goes_up) {
                ASSERT_EQ(CommandRecord::Body::Dash, agent.queued().body);
                EXPECT_DOUBLE_EQ(rcsc::ServerParam::i().maxDashPower(), agent.queued().dash_power);
                EXPECT_NEAR(0.0, agent.queued().dash_dir, 1e-9);
                ASSERT_TRUE(agent.neckAs<rcsc::Neck_TurnToBallOrScan>());
                EXPECT_EQ(-1, agent.neckAs<rcsc::Neck_TurnToBallOrScan>()->countThr());
                continue;
            }
            rcsc_test::RecordingAgent reference(rcsc::LEFT, side_back ? 4 : 2);
            prepare(reference, setup);
            reference.run(Bhv_DefensePlan(SoccerRole::home_position(reference.world())));
            expect_same_decision(agent, reference);
        }
    }
}

TEST(RoleOffensiveHalfHome, PullBackShiftsOrSqueezesByTheBallsSideAndX)
{
    // Home (-20, 5); the defence line far behind unless a case says otherwise.
    const Vector2D home(-20.0, 5.0);
    struct Case {
        int unum;
        Vector2D ball;
        double defense_line_x;
        Vector2D expected;
    };
    const std::vector<Case> cases = {
        // Number 7: the ball at y > 0 shifts, at y < 0 squeezes.
        {7, {-42.0, 10.0}, -50.0, {-29.0, 5.0 + 10.0 / 7.5}},
        {7, {-42.0, -10.0}, -50.0, {-23.5, 4.5}},
        // Number 8 the other way round.
        {8, {-42.0, 10.0}, -50.0, {-23.5, 4.5}},
        {8, {-42.0, -10.0}, -50.0, {-29.0, 5.0 - 10.0 / 7.5}},
        // The rows by ball x (first row whose bound is strictly above the ball's x).
        {7, {-46.0, 12.0}, -50.0, {-33.0, 7.0}},
        {7, {-45.0, 12.0}, -50.0, {-29.0, 5.0 + 12.0 / 7.5}},
        {8, {-45.0, 12.0}, -50.0, {-23.5, 4.5}},
        {8, {-40.0, 12.0}, -50.0, {-22.0, 4.75}},
        {7, {-36.0, 10.0}, -50.0, {-24.0, 6.0}},
        {8, {-33.0, 10.0}, -50.0, {-21.0, 4.95}},
        // Raised to the defence line + 3 when that is in front.
        {7, {-42.0, 10.0}, -30.0, {-27.0, 5.0 + 10.0 / 7.5}},
        // A ball at y = 0 only applies the defence-line floor.
        {7, {-42.0, 0.0}, -50.0, {-20.0, 5.0}},
        {7, {-42.0, 0.0}, -20.0, {-17.0, 5.0}},
        // Not for a ball at x -32 or beyond, nor for other numbers.
        {7, {-32.0, 10.0}, -20.0, {-20.0, 5.0}},
        {9, {-42.0, 10.0}, -20.0, {-20.0, 5.0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.unum) + " ball " + std::to_string(c.ball.x) + "," + std::to_string(c.ball.y)
                     + " line " + std::to_string(c.defense_line_x));
        const Vector2D got = RoleOffensiveHalf::pull_back_home(c.unum, c.ball, home, c.defense_line_x);
        EXPECT_NEAR(c.expected.x, got.x, 1e-9);
        EXPECT_NEAR(c.expected.y, got.y, 1e-9);
    }
}

TEST(RoleOffensiveHalfHome, FarSideHalfSupportsACross)
{
    const Vector2D home(10.0, -12.0);
    struct Case {
        int unum;
        Vector2D ball;
        double mate_dist;  // negative: no teammate known
        Vector2D expected;
    };
    const std::vector<Case> cases = {
        {8, {45.0, 20.0}, 1.0, {37.0, 15.0}},
        {7, {45.0, 20.0}, 1.0, home},
        {7, {45.0, -20.0}, 1.0, {37.0, -15.0}},
        {8, {45.0, -20.0}, 1.0, home},
        {8, {45.0, 20.0}, 2.0, home},    // the holder must be strictly within 2 m
        {8, {45.0, 20.0}, -1.0, home},   // no teammate known
        {8, {38.0, 20.0}, 1.0, home},    // ball x must be beyond 38
        {8, {45.0, 13.0}, 1.0, home},    // |y| must be beyond 13
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.unum) + " ball " + std::to_string(c.ball.x) + "," + std::to_string(c.ball.y)
                     + " mate " + std::to_string(c.mate_dist));
        const Vector2D got = RoleOffensiveHalf::cross_support_home(c.unum, c.ball, home, c.mate_dist);
        EXPECT_NEAR(c.expected.x, got.x, 1e-9);
        EXPECT_NEAR(c.expected.y, got.y, 1e-9);
    }
}

TEST(RoleOffensiveHalfMove, MarksOnTheBallsSideAndEscapesOnTheOther)
{
    // The ball in our half in the centre (DefMidField), an opponent dribbling it; the half
    // at y = 5 marks when the ball is on its side and runs its own move when it is not.
    for (double ball_y : {3.0, -3.0}) {
        SCOPED_TRACE(ball_y);
        const WorldSetup setup = [&](rcsc_test::RecordingAgent& a) {
            a.builder().self({-10.0, 5.0}, 0.0).ball({-20.0, ball_y});
            a.builder().opponent(10, {-19.5, ball_y}).body(180.0);
            a.builder().opponent(9, {-15.0, 8.0});
            a.builder().teammate(6, {-25.0, 0.0});
            a.builder().teammate(2, {-35.0, -5.0});
            a.builder().teammate(3, {-35.0, 5.0});
        };
        rcsc_test::RecordingAgent agent(rcsc::LEFT, 7);
        prepare(agent, setup);
        ASSERT_EQ(DefMidField, Strategy::get_ball_area(agent.world()));
        RoleOffensiveHalf().doMove(&agent);

        rcsc_test::RecordingAgent reference(rcsc::LEFT, 7);
        prepare(reference, setup);
        Vector2D home = SoccerRole::home_position(reference.world());
        if (ball_y > 0.0) {
            Defense_MarkMove(home).Stop_by_mark(&reference);
        } else {
            BhvZentorikEscape::escapeFromOpp(&reference, &home);
            if (!AdvanceMove(home, false).executeOffensiveHalf(&reference)) {
                reference.run(Bhv_BasicMove(home));
            }
        }
        expect_same_decision(agent, reference);
    }
}

TEST(RoleOffensiveHalfMove, HomeOfTheMoveAndItsKind)
{
    // Number 7 (home (-5, -12) from the ball). Each case names who holds the ball, whether
    // the pulled-back or the cross-support home applies, and whether the half marks; in the
    // last the arm points 10 m ahead (the escape's memory), which becomes the home.
    enum Holder { Opponent, Teammate, TeammateWithOpponentNear };
    struct Case {
        const char* name;
        Vector2D ball;
        Vector2D self;
        Holder holder;
        bool pull_back;
        bool cross_support;
        bool marks;
    };
    const Case cases[] = {
        {"their ball deep in our half", {-40, -10}, {-20, 10}, Opponent, true, false, false},
        {"our ball deep in our half, an opponent next", {-40, -10}, {-20, 10}, TeammateWithOpponentNear, false,
         false, false},
        {"our cross", {45, -20}, {20, -10}, Teammate, false, true, false},
        {"their ball in our corner of their half", {45, -20}, {20, -10}, Opponent, false, false, false},
        {"their ball in front of our box, on our side", {-33, -5}, {-20, -10}, Opponent, true, false, true},
        {"our ball in midfield, the arm pointing", {10, 0}, {2, -6}, Teammate, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const WorldSetup setup = [&](rcsc_test::RecordingAgent& a) {
            a.builder().self(c.self, 0.0).ball(c.ball);
            if (c.ball.x == 10.0) a.builder().selfPointto(c.self + Vector2D(10.0, 0.0));
            far_line(a);
            if (c.holder == Opponent) {
                a.builder().opponent(9, c.ball + Vector2D(0.5, 0.0)).body(180.0);
            } else {
                a.builder().teammate(5, c.ball + Vector2D(-0.5, 0.0)).body(0.0);
                if (c.holder == TeammateWithOpponentNear) a.builder().opponent(9, c.ball + Vector2D(3.0, 0.0));
            }
        };
        const auto got = decided(7, setup, [](auto& a) { RoleOffensiveHalf().doMove(&a); });
        const auto want = decided(7, setup, [&](auto& a) {
            const rcsc::WorldModel& wm = a.world();
            Vector2D home = SoccerRole::home_position(wm);
            if (c.pull_back) {
                home = RoleOffensiveHalf::pull_back_home(7, c.ball, home, wm.defenseLineX());
            }
            if (c.cross_support) {
                home = RoleOffensiveHalf::cross_support_home(7, c.ball, home, 0.5);
            }
            if (c.marks) {
                Defense_MarkMove(home).Stop_by_mark(&a);
                return;
            }
            BhvZentorikEscape::escapeFromOpp(&a, &home);
            if (!AdvanceMove(home, false).executeOffensiveHalf(&a)) {
                a.run(Bhv_BasicMove(home));
            }
        });
        ASSERT_NE(want->queued().body, CommandRecord::Body::None);
        EXPECT_TRUE(same_decision(*got, *want));
    }
}

// The break-away situation of the centre forward: a teammate on a ball at rest at
// (ball_x, 0), the defence 9 m in front of it, the forward onside between them.
WorldSetup center_forward_world(double ball_x)
{
    return [ball_x](rcsc_test::RecordingAgent& a) {
        a.builder().self({ball_x + 4.0, 2.0}, 0.0).ball({ball_x, 0.0});
        a.builder().teammate(8, {ball_x + 0.5, 0.0});
        a.builder().opponent(2, {ball_x + 9.0, 5.0});
        a.builder().opponent(3, {ball_x + 9.0, -5.0});
        a.builder().opponent(1, {50.0, 0.0}).goalie();
    };
}

TEST(RoleCenterForwardMove, CentreMoveBeyondX25ElseTheRunWithBreakAway)
{
    for (double ball_x : {30.0, 20.0}) {
        SCOPED_TRACE(ball_x);
        const WorldSetup setup = center_forward_world(ball_x);
        rcsc_test::RecordingAgent agent(rcsc::LEFT, 11);
        prepare(agent, setup);
        ASSERT_EQ(OffMidField, Strategy::get_ball_area(agent.world()));
        RoleCenterForward().doMove(&agent);

        rcsc_test::RecordingAgent reference(rcsc::LEFT, 11);
        prepare(reference, setup);
        const Vector2D home = SoccerRole::home_position(reference.world());
        if (ball_x > 25.0) {
            AdvanceMove(home, false).executeCenter(&reference);
            EXPECT_FALSE(agent.intentionAs<IntentionBreakAway>());
        } else {
            AdvanceMove(home, true).executeAggresive(&reference);
        }
        expect_same_decision(agent, reference);
    }
}

TEST(RoleCenterForwardAvoidTackle, DribblesAwayFromAnOpponentCloseToTheBallInItsDirection)
{
    // Player 11 at (10, 0) facing +x; the nearest opponent is a danger within 5 m of the
    // player, within the tackle distance (2 m) of the ball and within 20 degrees of it.
    struct Case {
        const char* what;
        Vector2D ball;
        Vector2D opp;  // (1000, 0): no opponent
        bool avoids;
    };
    const Vector2D none(1000.0, 0.0);
    const auto at_angle = [](double deg) { return Vector2D(10.0, 0.0) + Vector2D::polar2vector(2.0, deg); };
    const Case cases[] = {
        {"in front, 1 m from the ball", {10.5, 0.0}, {11.5, 0.0}, true},
        {"exactly the tackle distance from the ball", {10.5, 0.0}, {12.5, 0.0}, true},
        {"just beyond the tackle distance", {10.5, 0.0}, {12.52, 0.0}, false},
        {"exactly 5 m from the player", {14.0, 0.0}, {15.0, 0.0}, true},
        {"just beyond 5 m", {14.0, 0.0}, {15.1, 0.0}, false},
        {"15 degrees off the ball's direction", {10.5, 0.0}, at_angle(15.0), true},
        {"25 degrees off the ball's direction", {10.5, 0.0}, at_angle(25.0), false},
        {"no opponent", {10.5, 0.0}, none, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const WorldSetup setup = [&c, none](rcsc_test::RecordingAgent& a) {
            a.builder().self({10.0, 0.0}, 0.0);
            a.builder().ball(c.ball);
            if (c.opp.x != none.x) a.builder().opponent(5, c.opp);
        };
        rcsc_test::RecordingAgent agent(rcsc::LEFT, 11);
        prepare(agent, setup);
        testing::internal::CaptureStdout();
        const bool avoided = RoleCenterForward().doAvoidTackle(&agent);
        const std::string out = testing::internal::GetCapturedStdout();
        EXPECT_EQ(c.avoids, avoided);
        if (!c.avoids) {
            EXPECT_EQ(CommandRecord::Body::None, agent.queued().body);
            continue;
        }
        EXPECT_NE(out.find("11: avoid tackle of opponent 5"), std::string::npos) << out;
        // The dribble goes 5 m straight away from the opponent.
        rcsc_test::RecordingAgent reference(rcsc::LEFT, 11);
        prepare(reference, setup);
        Vector2D away = Vector2D(10.0, 0.0) - c.opp;
        away.setLength(5.0);
        rcsc::Body_Dribble2008(Vector2D(10.0, 0.0) + away, 1.0, rcsc::ServerParam::i().maxDashPower(), 2, true)
            .execute(&reference);
        reference.setNeckAction(new rcsc::Neck_TurnToBallOrScan(-1));
        expect_same_decision(agent, reference);
    }
}

TEST(RoleGoalieRole, CatchesOnlyInsideTheShrunkPenaltyAreaAfterTheBan)
{
    // The goalie 0.7 m behind the ball: the ball is both catchable and kickable. our_penalty
    // ends at x = -37 and |y| = 19.16 (1 m inside the penalty area's front line and sides).
    struct Case {
        double ball_x;
        long catch_cycle;  // last catch; the world is at cycle 100, ban 5 cycles
        bool catches;
        double ball_y = 0.0;
    };
    const std::vector<Case> cases = {
        {-37.6, -1, true},
        {-36.4, -1, false},   // 0.6 m beyond our_penalty: kicked instead
        {-37.6, 96, false},   // within the ban
        {-37.6, 95, false},   // 100 is not beyond 95 + 5
        {-37.6, 94, true},
        {-45.0, -1, true, 18.9},
        {-45.0, -1, true, -18.9},
        {-45.0, -1, false, 19.4},
        {-45.0, -1, false, -19.4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.ball_x) + " " + std::to_string(c.ball_y) + " " + std::to_string(c.catch_cycle));
        rcsc_test::RecordingAgent agent(rcsc::LEFT, 1, true);
        agent.builder().time(100).self({c.ball_x - 0.7, c.ball_y}, 0.0).ball({c.ball_x, c.ball_y});
        if (c.catch_cycle >= 0) {
            agent.builder().selfCatchTime(c.catch_cycle);
        }
        agent.builder().update();
        ASSERT_TRUE(agent.world().self().isKickable());
        ASSERT_LT(agent.world().ball().distFromSelf(), agent.world().self().catchableArea() - 0.05);
        RoleGoalie().execute(&agent);
        if (c.catches) {
            EXPECT_EQ(CommandRecord::Body::Catch, agent.queued().body);
            EXPECT_TRUE(agent.neckAs<rcsc::Neck_TurnToBall>());
        } else {
            // doKick: no opponent, full stamina, so the goalie dribbles out.
            EXPECT_NE(CommandRecord::Body::Catch, agent.queued().body);
            EXPECT_NE(CommandRecord::Body::None, agent.queued().body);
            EXPECT_TRUE(agent.neckAs<rcsc::Neck_TurnToLowConfTeammate>());
        }
    }
}

TEST(RoleGoalieRole, CatchesOnlyWithAMarginInsideItsReach)
{
    // A ball 5 cm inside the catchable distance is left alone: the catch could fail there.
    const struct {
        double inside;  // how far inside the catchable distance the ball lies (m)
        bool catches;
    } cases[] = {{0.08, true}, {0.03, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.inside);
        rcsc_test::RecordingAgent agent(rcsc::LEFT, 1, true);
        agent.builder().time(100).self({-45.0, 0.0}, 0.0).ball({-45.0 + 0.5, 0.0});
        agent.builder().update();
        const double reach = agent.world().self().catchableArea();
        agent.builder().ball({-45.0 + reach - c.inside, 0.0});
        agent.builder().update();
        RoleGoalie().execute(&agent);
        EXPECT_EQ(c.catches, agent.queued().body == CommandRecord::Body::Catch);
    }
}

TEST(RoleGoalieRole, FreeGoalieDribblesToTheBallsSide)
{
    // Kickable ball beyond our_penalty, so doKick decides; the target is (0, 20) only for a
    // ball at y > 0, (0, -20) for y = 0 and below.
    for (double ball_y : {0.0, 0.5, -0.5}) {
        SCOPED_TRACE(ball_y);
        const WorldSetup setup = [&](rcsc_test::RecordingAgent& a) {
            a.builder().self({-33.0, 0.0}, 90.0).ball({-32.5, ball_y});
            a.builder().opponent(9, {-15.0, 0.0});
        };
        rcsc_test::RecordingAgent agent(rcsc::LEFT, 1, true);
        prepare(agent, setup);
        ASSERT_TRUE(agent.world().self().isKickable());
        RoleGoalie().execute(&agent);

        rcsc_test::RecordingAgent reference(rcsc::LEFT, 1, true);
        prepare(reference, setup);
        const Vector2D target(0.0, ball_y > 0.0 ? 20.0 : -20.0);
        reference.run(rcsc::Body_Dribble2008(target, 1.0, rcsc::ServerParam::i().maxDashPower(), 2, true));
        reference.setNeckAction(new rcsc::Neck_TurnToLowConfTeammate());
        expect_same_decision(agent, reference);

        // And not toward the other side.
        rcsc_test::RecordingAgent other(rcsc::LEFT, 1, true);
        prepare(other, setup);
        other.run(rcsc::Body_Dribble2008(Vector2D(0.0, -target.y), 1.0, rcsc::ServerParam::i().maxDashPower(), 2, true));
        EXPECT_FALSE(other.queued().body == agent.queued().body
                     && other.queued().kick_dir == agent.queued().kick_dir
                     && other.queued().kick_power == agent.queued().kick_power
                     && other.queued().turn_moment == agent.queued().turn_moment);
    }
}

TEST(RoleGoalieRole, KickDribblesWhenFreeAndFreshElsePassesOrClears)
{
    // The ball at the goalie's feet beyond the catch area; one opponent at the given
    // distance in front, teammate 4 free on the wing or nobody.
    const double stamina_max = rcsc::ServerParam::i().staminaMax();
    enum Kick { Dribble, Pass, Clear };
    struct Case {
        const char* name;
        double opponent_dist;
        double stamina;
        bool teammate;
        Kick kick;
    };
    const Case cases[] = {
        {"opponent 12 m away", 12.0, stamina_max, true, Dribble},
        {"opponent 8 m away", 8.0, stamina_max, true, Pass},
        {"tired, opponent far", 20.0, 0.5 * stamina_max, true, Pass},
        {"opponent close, nobody to pass to", 5.0, stamina_max, false, Clear},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const WorldSetup setup = [&](rcsc_test::RecordingAgent& a) {
            a.builder().self({-33.0, 0.0}, 90.0).ball({-32.5, 0.5}).selfStamina(c.stamina);
            a.builder().opponent(9, {-33.0 + c.opponent_dist, 0.0}).body(180.0);
            if (c.teammate) a.builder().teammate(4, {-20.0, -20.0});
        };
        const auto got = decided(1, setup, [](auto& a) { RoleGoalie().execute(&a); });
        const auto want = decided(1, setup, [&](auto& a) {
            const rcsc::ServerParam& sp = rcsc::ServerParam::i();
            switch (c.kick) {
            case Dribble:
                a.run(rcsc::Body_Dribble2008(Vector2D(0.0, 20.0), 1.0, sp.maxDashPower(), 2, true));
                a.setNeckAction(new rcsc::Neck_TurnToLowConfTeammate());
                break;
            case Pass:
                ASSERT_TRUE(a.run(rcsc::Body_Pass()));
                a.setNeckAction(new rcsc::Neck_TurnToLowConfTeammate());
                break;
            case Clear:
                a.run(rcsc::Body_ClearBall2009());
                a.setNeckAction(new rcsc::Neck_ScanField());
                break;
            }
        });
        ASSERT_NE(want->queued().body, CommandRecord::Body::None);
        EXPECT_TRUE(same_decision(*got, *want));
    }
}

TEST(RoleGoalieRole, WithoutTheBallChasesOnlyInAChaseSituation)
{
    // The goalie at (-50, 6) facing the side line. A ball at rest next to our goal is chased;
    // one in front of our box with an opponent at it is left to the basic move.
    struct Case {
        const char* name;
        Vector2D ball;
        bool chase;
    };
    const Case cases[] = {
        {"ball in front of our box", {-30.0, 0.0}, false},
        {"ball next to our goal", {-46.0, 8.0}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const WorldSetup setup = [&](rcsc_test::RecordingAgent& a) {
            a.builder().self({-50.0, 6.0}, 90.0).ball(c.ball);
            a.builder().opponent(9, c.ball + Vector2D(c.chase ? 25.0 : 0.6, 0.0)).body(180.0);
        };
        const auto got = decided(1, setup, [&](auto& a) {
            ASSERT_EQ(Bhv_GoalieChaseBall::is_ball_chase_situation(&a), c.chase);
            RoleGoalie().execute(&a);
        });
        const auto chase = decided(1, setup, [](auto& a) { Bhv_GoalieChaseBall().execute(&a); });
        const auto basic = decided(1, setup, [](auto& a) { Bhv_GoalieBasicMove().execute(&a); });
        ASSERT_FALSE(same_decision(*chase, *basic)) << describe(*chase) << " / " << describe(*basic);
        EXPECT_TRUE(same_decision(*got, c.chase ? *chase : *basic));
    }
}

}  // namespace
