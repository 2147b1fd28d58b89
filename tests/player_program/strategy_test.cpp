// The team strategy on hand-built worlds: ball areas, home positions, roles.
#include "program_fixture.h"

#include "roles/role_center_back.h"
#include "roles/role_center_forward.h"
#include "roles/role_defensive_half.h"
#include "roles/role_goalie.h"
#include "roles/role_offensive_half.h"
#include "roles/role_sample.h"
#include "roles/role_side_back.h"
#include "roles/role_side_forward.h"
#include "roles/soccer_role.h"
#include "strategy.h"

#include <rcsc/common/cmd_line_parser.h>
#include <rcsc/param/server_param.h>
#include <rcsc/player/world_model.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <list>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

using rcsc::GameMode;
using rcsc::Vector2D;

// Each pair of points sits just either side of one border, so the case shows which area owns the
// border itself. For example, x = 36 is still OffMidField while 36.01 is ShootChance, x = -1 stays
// DefMidField, and |y| = 17 stays central while 17.01 on either side is DribbleAttack.
TEST(StrategyBallArea, BordersAndCorners)
{
    // One point on the field and the area the static overload must return for it.
    struct Case {
        Vector2D point;
        BallArea area;
    };
    const Case cases[] = {
        {{36.0, 0.0}, OffMidField},      {{36.01, 0.0}, ShootChance},   {{40.0, 20.0}, Cross},
        {{-1.0, 0.0}, DefMidField},      {{-0.99, 0.0}, OffMidField},   {{-30.0, 0.0}, Stopper},
        {{-29.99, 0.0}, DefMidField},    {{-36.5, 0.0}, Danger},        {{-36.49, 0.0}, Stopper},
        {{0.0, 17.0}, OffMidField},      {{0.0, 17.01}, DribbleAttack}, {{0.0, -17.01}, DribbleAttack},
        {{-10.0, 17.01}, DribbleBlock},  {{-33.0, -20.0}, CrossBlock},  {{-40.0, 20.0}, CrossBlock},
        {{-52.5, -17.0}, Danger},        {{52.5, -17.0}, ShootChance},
    };
    for (const Case& c : cases) {
        // This uses the point overload, which looks only at the given position; streaming the
        // point names the failing case.
        EXPECT_EQ(Strategy::get_ball_area(c.point), c.area) << c.point;
    }
}

// The ball starts at x = 30 (OffMidField as a bare point) and rolls 2.5 m per cycle toward
// teammate 11 at x = 42. The world overload must therefore land beyond x = 36 and report
// ShootChance.
TEST(StrategyBallArea, WorldUsesTheFirstReachPoint)
{
    // A ball rolling from the middle into the shooting zone, nobody near: the area is taken
    // where the first player gets it, not where the ball is now.
    TestWorld w(GameMode::PlayOn);
    // Position and velocity are set with count 0, as if seen this cycle.
    w.world().ballRef().setPos(Vector2D(30.0, 0.0), 0);
    w.world().ballRef().setVel(Vector2D(2.5, 0.0), 0);
    w.world().addPlayer(rcsc::LEFT, 11, Vector2D(42.0, 0.0));
    // The world is refreshed after every edit and before the intercept table is read below.
    w.refresh();
    // This guards the premise: a teammate reaches the ball in under 50 cycles, so a reach point
    // exists to take the area from.
    ASSERT_LT(w.world().interceptTable().teammateReachCycle(), 50);
    EXPECT_EQ(Strategy::get_ball_area(w.world().ball().pos()), OffMidField);
    EXPECT_EQ(Strategy::get_ball_area(w.world()), ShootChance);
}

// Numbers outside 1 to 11 on both sides of the range, and a negative one, are checked.
TEST(StrategyPosition, IllegalNumbersGiveAnInvalidVector)
{
    for (int unum : {0, 12, -1}) {
        // Stderr is captured across both calls because each of them writes its own line, with a
        // different source number.
        testing::internal::CaptureStderr();
        EXPECT_FALSE(Strategy::i().getPosition(unum).isValid());
        // For an illegal number the position type falls back to Position_Center rather than
        // failing.
        EXPECT_EQ(Strategy::i().getPositionType(unum), Strategy::Position_Center);
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_NE(err.find("strategy 577: Illegal number : " + std::to_string(unum)), std::string::npos) << err;
        EXPECT_NE(err.find("strategy 549: Illegal number : " + std::to_string(unum)), std::string::npos) << err;
    }
}

// A fresh parser is built per case. With --help, init returns false and prints its option group.
// With an ordinary option it succeeds and prints no group.
TEST(StrategyInit, HelpPrintsTheGroupAndRefuses)
{
    struct Case {
        std::list<std::string> args;
        bool ok;
    };
    // --team_name is taken as an option init accepts, so only --help decides the outcome.
    const Case cases[] = {{{"--help"}, false}, {{"--team_name", "Alpha"}, true}};
    for (const Case& cs : cases) {
        rcsc::CmdLineParser parser(cs.args);
        testing::internal::CaptureStdout();
        EXPECT_EQ(Strategy::i().init(parser), cs.ok) << cs.args.front();
        const std::string out = testing::internal::GetCapturedStdout();
        EXPECT_EQ(out.find("Team strategy options") != std::string::npos, !cs.ok) << out;
    }
}

// The singleton has already been read before this test, so a second read returns false with
// exactly one stderr line and nothing else.
TEST(StrategyRead, SecondReadIsRefused)
{
    testing::internal::CaptureStderr();
    EXPECT_FALSE(Strategy::i().read(test_formation_dir()));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "strategy 173: already initialized.\n");
}

// The test formation's "Sweeper" is not a registry name (create("Sweeper") fails below), yet
// number 2 still gets a role, so createRole maps that name itself.
TEST(StrategyRole, EveryFormationRoleNameCreatesItsRole)
{
    // The test formation names "Sweeper" for number 2 and "Sample" for number 8.
    TestWorld w(GameMode::PlayOn);
    for (int unum = 1; unum <= 11; ++unum) {
        EXPECT_TRUE(Strategy::i().createRole(unum, w.world())) << unum;
    }
    // dynamic_pointer_cast is non-null only when the role for number 2 really is a RoleCenterBack.
    EXPECT_TRUE(boost::dynamic_pointer_cast<RoleCenterBack>(Strategy::i().createRole(2, w.world())));

    // Numbers 0 and 12 give a null role and exactly one error line each.
    for (int unum : {0, 12}) {
        testing::internal::CaptureStderr();
        EXPECT_FALSE(Strategy::i().createRole(unum, w.world()));
        EXPECT_EQ(testing::internal::GetCapturedStderr(),
                  "strategy: 413 ***ERROR*** Invalid player number " + std::to_string(unum) + "\n");
    }
}

TEST(StrategyRole, EachNumberGetsTheClassOfItsRoleName)
{
    // The test formation: 1 Goalie, 2 Sweeper, 3 CenterBack, 4-5 SideBack, 6 DefensiveHalf,
    // 7 OffensiveHalf, 8 Sample, 9-10 SideForward, 11 CenterForward.
    TestWorld w(GameMode::PlayOn);
    // The table is indexed by unum - 1, so entry 0 is number 1 (Goalie) and entry 1 is number 2,
    // where Sweeper maps to RoleCenterBack.
    const std::type_info* classes[] = {
        &typeid(RoleGoalie),        &typeid(RoleCenterBack),    &typeid(RoleCenterBack),  &typeid(RoleSideBack),
        &typeid(RoleSideBack),      &typeid(RoleDefensiveHalf), &typeid(RoleOffensiveHalf), &typeid(RoleSample),
        &typeid(RoleSideForward),   &typeid(RoleSideForward),   &typeid(RoleCenterForward),
    };
    for (int unum = 1; unum <= 11; ++unum) {
        const boost::shared_ptr<SoccerRole> role = Strategy::i().createRole(unum, w.world());
        ASSERT_TRUE(role) << unum;
        // The role is bound to a reference because typeid on the shared_ptr itself would name the
        // pointer type, not the dynamic class of the role.
        const SoccerRole& r = *role;
        EXPECT_EQ(typeid(r), *classes[unum - 1]) << unum;
    }
}

// The registry holds exactly these eight names. Sweeper and the empty name are absent, so create()
// refuses them.
TEST(StrategyRole, RegistryKnowsTheEightNamesOnly)
{
    const std::vector<std::string> names = {"Sample",        "Goalie",        "CenterBack",  "SideBack",
                                            "DefensiveHalf", "OffensiveHalf", "SideForward", "CenterForward"};
    EXPECT_EQ(SoccerRole::creators().size(), names.size());
    for (const std::string& name : names) {
        EXPECT_TRUE(SoccerRole::creators().has(name)) << name;
        EXPECT_TRUE(SoccerRole::create(name)) << name;
    }
    EXPECT_FALSE(SoccerRole::create("Sweeper"));
    EXPECT_FALSE(SoccerRole::create(""));
}

// The registry is shared by the whole test program, so every change made here must be undone
// before any result is asserted.
TEST(StrategyRole, LostOrEmptyRegistrationFallsBackToTheFixedList)
{
    // Each role's registration lost, then replaced by an empty creator: create() still builds
    // the role from its fixed list and never calls the empty creator.
    const std::vector<std::pair<std::string, const std::type_info*>> roles = {
        {"Sample", &typeid(RoleSample)},
        {"Goalie", &typeid(RoleGoalie)},
        {"CenterBack", &typeid(RoleCenterBack)},
        {"SideBack", &typeid(RoleSideBack)},
        {"DefensiveHalf", &typeid(RoleDefensiveHalf)},
        {"OffensiveHalf", &typeid(RoleOffensiveHalf)},
        {"SideForward", &typeid(RoleSideForward)},
        {"CenterForward", &typeid(RoleCenterForward)},
    };
    // Order matters in this loop. First save the registered creator, then deregister it and create
    // (lost). Next register a null creator and create (empty). Finally remove the null one and
    // restore the original. Only after that are the results checked, so a failing ASSERT cannot
    // return early with the registry altered.
    for (const auto& [name, type] : roles) {
        SoccerRole::Creator registered = nullptr;
        ASSERT_TRUE(SoccerRole::creators().getCreator(registered, name));
        ASSERT_TRUE(SoccerRole::creators().dereg(name));
        const boost::shared_ptr<SoccerRole> lost = SoccerRole::create(name);
        SoccerRole::creators().reg(nullptr, name);
        const boost::shared_ptr<SoccerRole> empty = SoccerRole::create(name);
        // The null creator is removed first so that the original can be registered again under the
        // same name.
        SoccerRole::creators().dereg(name);
        ASSERT_TRUE(SoccerRole::creators().reg(registered, name));

        ASSERT_TRUE(lost) << name;
        ASSERT_TRUE(empty) << name;
        const SoccerRole& a = *lost;
        const SoccerRole& b = *empty;
        EXPECT_EQ(typeid(a), *type) << name;
        EXPECT_EQ(typeid(b), *type) << name;
    }
}

// The side is whose set play it is. A kick-in with the goalie flag still uses kickin-our, so the
// goalie formation is chosen only in play on. An opponent's back pass or our indirect free kick
// both select the indirect-freekick-our file.
TEST(StrategyFormation, ChosenByPlayMode)
{
    // Each test formation file places number 6 at a distinct x (see program_fixture.cpp),
    // so the formation in use shows in its home position with the ball at the centre.
    struct Case {
        GameMode::Type type;
        rcsc::SideID side;
        const char* file;
        // goalie defaults to false, so most cases leave it out.
        bool goalie = false;
    };
    const Case cases[] = {
        {GameMode::PlayOn, rcsc::NEUTRAL, "normal-formation.conf"},
        {GameMode::PlayOn, rcsc::NEUTRAL, "goalie-formation.conf", true},
        {GameMode::KickIn_, rcsc::LEFT, "kickin-our-formation.conf", true},
        {GameMode::KickIn_, rcsc::LEFT, "kickin-our-formation.conf"},
        {GameMode::CornerKick_, rcsc::LEFT, "kickin-our-formation.conf"},
        {GameMode::KickIn_, rcsc::RIGHT, "setplay-opp-formation.conf"},
        {GameMode::BackPass_, rcsc::RIGHT, "indirect-freekick-our-formation.conf"},
        {GameMode::IndFreeKick_, rcsc::LEFT, "indirect-freekick-our-formation.conf"},
        {GameMode::BackPass_, rcsc::LEFT, "indirect-freekick-opp-formation.conf"},
        {GameMode::IndFreeKick_, rcsc::RIGHT, "indirect-freekick-opp-formation.conf"},
        {GameMode::GoalKick_, rcsc::LEFT, "goal-kick-our.conf"},
        {GameMode::GoalKick_, rcsc::RIGHT, "goal-kick-opp.conf"},
        {GameMode::GoalieCatch_, rcsc::LEFT, "goalie-catch-our.conf"},
        {GameMode::GoalieCatch_, rcsc::RIGHT, "goalie-catch-opp.conf"},
        {GameMode::BeforeKickOff, rcsc::NEUTRAL, "before-kick-off.conf"},
        {GameMode::AfterGoal_, rcsc::RIGHT, "before-kick-off.conf"},
        {GameMode::FreeKick_, rcsc::LEFT, "setplay-our-formation.conf"},
        {GameMode::OffSide_, rcsc::RIGHT, "setplay-our-formation.conf"},
        {GameMode::FreeKick_, rcsc::RIGHT, "setplay-opp-formation.conf"},
        {GameMode::DropBall, rcsc::NEUTRAL, "setplay-opp-formation.conf"},
    };
    // Each case builds a fresh world with the ball at the centre, so the focus adds nothing and
    // number 6's x comes from the file alone.
    for (const Case& c : cases) {
        TestWorld w(c.type, c.side, c.goalie);
        w.world().ballRef().setPos(Vector2D(0.0, 0.0), 0);
        w.refresh();
        Strategy::i().update(w.world());
        // test_formation_marker_x gives the x of number 6 in the named file.
        EXPECT_DOUBLE_EQ(Strategy::i().getPosition(6).x, test_formation_marker_x(c.file))
            << GameMode::type_name(c.type) << " " << c.file << (c.goalie ? " goalie" : "");
    }
}

// The test formation's homes are shifted by the focus, so each expected home is
// test_formation_home plus the focus point.
TEST(StrategyUpdate, OncePerGameTimeAroundTheFocus)
{
    // Offside rule off, so that only the focus moves the homes.
    ServerParamScope params("(server_param (use_offside 0))");

    // A kick-in (a still ball is not required by the strategy): the focus is the ball's
    // current position.
    TestWorld w(GameMode::KickIn_, rcsc::RIGHT);
    // The ball is moving, but in their kick-in the focus is still its current position (10, 5),
    // not any later point.
    w.world().ballRef().setPos(Vector2D(10.0, 5.0), 0);
    w.world().ballRef().setVel(Vector2D(2.0, 0.0), 0);
    w.refresh();
    Strategy::i().update(w.world());
    EXPECT_EQ(Strategy::i().getPosition(11), test_formation_home(11) + Vector2D(10.0, 5.0));
    // Numbers 11, 4 and 5 stand for the three position types the formation can give.
    EXPECT_EQ(Strategy::i().getPositionType(11), Strategy::Position_Center);
    EXPECT_EQ(Strategy::i().getPositionType(4), Strategy::Position_Side);
    EXPECT_EQ(Strategy::i().getPositionType(5), Strategy::Position_Symmetry);

    // Same game time: nothing is recomputed even though the ball moved.
    w.world().ballRef().setPos(Vector2D(-10.0, 0.0), 0);
    // The refresh keeps the game time unchanged, so update() must keep the homes it computed for
    // this time.
    w.refresh();
    Strategy::i().update(w.world());
    EXPECT_EQ(Strategy::i().getPosition(11), test_formation_home(11) + Vector2D(10.0, 5.0));

    // Next game time in play_on: the focus is the ball's point at the first reach cycle.
    w.world().setTime(rcsc::GameTime(w.world().time().cycle() + 1, 0));
    w.world().setGameMode(GameMode(GameMode::PlayOn, rcsc::NEUTRAL, rcsc::GameTime(0, 0)));
    w.world().ballRef().setPos(Vector2D(0.0, 0.0), 0);
    w.world().ballRef().setVel(Vector2D(2.0, 0.0), 0);
    w.world().addPlayer(rcsc::LEFT, 9, Vector2D(8.0, 0.0));
    w.refresh();
    const rcsc::InterceptTable& table = w.world().interceptTable();
    // step is the earliest reach cycle of anyone. The bounds below check that a real, finite reach
    // point exists before it is used.
    const int step = std::min({table.selfReachCycle(), table.teammateReachCycle(), table.opponentReachCycle()});
    ASSERT_GT(step, 0);
    ASSERT_LT(step, 1000);
    Strategy::i().update(w.world());
    EXPECT_EQ(Strategy::i().getPosition(11), test_formation_home(11) + w.world().ball().inertiaPoint(step));
}

// In our goal kick the focus follows the reach point as in play on, while in their kick-in it
// stays at the ball's position (0, 0).
TEST(StrategyUpdate, FocusIsTheFirstReachPointInPlayAndInAGoalKick)
{
    // Offside rule off, so that only the focus moves the homes. The ball rolls from the
    // centre at 2 m per cycle; one player waits on its way 8 m ahead, the others are far.
    ServerParamScope params("(server_param (use_offside 0))");
    enum Who { Self, Mate, Opponent };
    struct Case {
        const char* name;
        GameMode::Type type;
        rcsc::SideID side;
        Who first;
        bool first_reach_point;  // else the ball's current position
    };
    const Case cases[] = {
        {"play on, self first", GameMode::PlayOn, rcsc::NEUTRAL, Self, true},
        {"play on, teammate first", GameMode::PlayOn, rcsc::NEUTRAL, Mate, true},
        {"play on, opponent first", GameMode::PlayOn, rcsc::NEUTRAL, Opponent, true},
        {"our goal kick", GameMode::GoalKick_, rcsc::LEFT, Mate, true},
        {"their kick-in", GameMode::KickIn_, rcsc::RIGHT, Mate, false},
    };
    for (const Case& c : cases) {
        TestWorld w(c.type, c.side);
        const Vector2D on_the_way(8.0, 0.5);
        const Vector2D far_away(-40.0, 30.0);
        // Only the player chosen by c.first stands on the ball's path at (8, 0.5). The rest wait
        // near the far corners or behind, so the chosen one must be fastest.
        w.builder().self(c.first == Self ? on_the_way : far_away);
        w.builder().ball({0.0, 0.0}, {2.0, 0.0});
        w.builder().teammate(9, c.first == Mate ? on_the_way : Vector2D(-40.0, -30.0));
        w.builder().opponent(4, c.first == Opponent ? on_the_way : Vector2D(-45.0, 0.0));
        w.refresh();
        const rcsc::InterceptTable& t = w.world().interceptTable();
        const int step = std::min({t.selfReachCycle(), t.teammateReachCycle(), t.opponentReachCycle()});
        ASSERT_GT(step, 0) << c.name;
        ASSERT_LT(step, 10) << c.name;
        // This checks that the intended player really is first, so each case exercises the branch
        // it names.
        ASSERT_EQ(c.first == Self ? t.selfReachCycle() : c.first == Mate ? t.teammateReachCycle()
                                                                          : t.opponentReachCycle(),
                  step)
            << c.name;
        Strategy::i().update(w.world());
        const Vector2D focus = c.first_reach_point ? w.world().ball().inertiaPoint(step) : Vector2D(0.0, 0.0);
        EXPECT_EQ(Strategy::i().getPosition(11), test_formation_home(11) + focus) << c.name;
    }
}

TEST(StrategyUpdate, OffsideClamp)
{
    // Opponents' goalie at 50 and two defenders at 20: the offside line is at 20.
    struct Case {
        const char* name;
        bool use_offside;
        Vector2D teammate;  // where teammate 9 meets the rolling ball (x 1000: no teammate)
        bool raises;        // the teammate's point lies beyond the line
    };
    // Expected limits are as follows. Without a teammate it is line - 1. When the teammate's
    // meeting point lies past the line, it is that point's x - 1. A teammate meeting the ball at x
    // 15.5 leaves line - 1. With the rule off there is no limit (1000).
    const Case cases[] = {
        {"offside line only", true, {1000.0, 0.0}, false},
        {"teammate point raises the limit", true, {23.5, 0.5}, true},
        {"teammate meets the ball 11 cycles on", true, {40.0, 1.0}, true},
        {"teammate at the ball behind the line", true, {15.5, 0.3}, false},
        {"rule off", false, {23.5, 0.5}, false},
    };
    for (const Case& c : cases) {
        // The offside setting differs per case, so the parameter scope is opened inside the loop.
        ServerParamScope params(c.use_offside ? "(server_param (use_offside 1))" : "(server_param (use_offside 0))");
        // The ball is at x = 15, so every raw home is the formation home shifted by (15, 0).
        TestWorld w(GameMode::KickIn_, rcsc::RIGHT);  // focus = the ball's current position
        w.builder().ball({15.0, 0.0}, {3.0, 0.0});
        w.builder().opponent(1, {50.0, 0.0}).goalie();
        w.builder().opponent(2, {20.0, 15.0});
        w.builder().opponent(3, {20.0, -15.0});
        if (c.teammate.x < 1000.0) {
            w.builder().teammate(9, c.teammate);
        }
        w.refresh();
        // The defender at 20, less the part of its far sighting's rounding over a metre.
        const double line = w.world().offsideLineX();
        ASSERT_NEAR(line, 20.0, 1.0) << c.name;

        // Starting from 1000 means no clamp when the rule is off.
        double limit = 1000.0;
        if (c.use_offside) {
            limit = line - 1.0;
            const int mate_min = w.world().interceptTable().teammateReachCycle();
            if (c.raises) {
                ASSERT_LT(mate_min, 50) << c.name;
                // The limit is taken from the ball's point at the teammate's reach cycle, not from
                // where the teammate stands. It must exceed 19, which is line - 1, or the case
                // would not raise anything.
                limit = w.world().ball().inertiaPoint(mate_min).x - 1.0;
                ASSERT_GT(limit, 19.0) << c.name;
            } else if (c.teammate.x < 1000.0) {
                // When the teammate's meeting point falls short of x = 20, it cannot raise the
                // limit.
                ASSERT_LT(w.world().ball().inertiaPoint(mate_min).x, 20.0) << c.name;
            }
        }

        Strategy::i().update(w.world());
        for (int unum = 1; unum <= 11; ++unum) {
            // Number 6 sits at a different x in each file, so test_formation_home does not predict
            // it.
            if (unum == 6) continue;  // the per-file marker
            const Vector2D raw = test_formation_home(unum) + Vector2D(15.0, 0.0);
            const Vector2D home = Strategy::i().getPosition(unum);
            // Only x is clamped, to the smaller of the raw home and the limit; y is never touched.
            EXPECT_DOUBLE_EQ(home.x, std::min(raw.x, limit)) << c.name << " unum " << unum;
            EXPECT_DOUBLE_EQ(home.y, raw.y) << c.name << " unum " << unum;
        }
    }
}

TEST(StrategyUpdate, OffsideClampCountsATeammatePointBelowFiftyCycles)
{
    // A slow ball stops near x = 23, beyond the offside line at 20; teammate 9 far behind
    // reaches it in exactly 49, then exactly 50 cycles (positions searched). Only the first
    // raises the limit to where it meets the ball.
    ServerParamScope params("(server_param (use_offside 1))");
    // The boundary is checked from both sides: 49 cycles counts, 50 does not.
    for (const int want : {49, 50}) {
        bool found = false;
        // The teammate steps back in 0.1 m strides until its reach cycle is exactly want. The loop
        // then stops, so each count is tested once.
        for (double x = -45.0; x < 15.0 && !found; x += 0.1) {
            TestWorld w(GameMode::KickIn_, rcsc::RIGHT);  // focus = the ball's current position
            w.builder().ball({15.0, 0.0}, {0.5, 0.0});
            w.builder().opponent(1, {50.0, 0.0}).goalie();
            w.builder().opponent(2, {20.0, 15.0});
            w.builder().opponent(3, {20.0, -15.0});
            w.builder().teammate(9, {x, 0.0});
            w.refresh();
            if (w.world().interceptTable().teammateReachCycle() != want) continue;
            found = true;
            const double line = w.world().offsideLineX();
            const double meet_x = w.world().ball().inertiaPoint(want).x;
            // The meeting point minus 1 must lie past the line, so the two possible limits differ
            // and the case tells them apart.
            ASSERT_GT(meet_x - 1.0, line) << want;
            // Below 50 cycles the meeting point sets the limit; at 50 the limit falls back to line
            // - 1.
            const double limit = want < 50 ? meet_x - 1.0 : line - 1.0;

            Strategy::i().update(w.world());
            int clamped = 0;
            for (int unum = 1; unum <= 11; ++unum) {
                if (unum == 6) continue;  // the per-file marker
                const Vector2D raw = test_formation_home(unum) + Vector2D(15.0, 0.0);
                EXPECT_DOUBLE_EQ(Strategy::i().getPosition(unum).x, std::min(raw.x, limit)) << want << " " << unum;
                // This counts homes lying past line - 1, so the clamp check is not vacuous.
                if (raw.x > line - 1.0) ++clamped;
            }
            EXPECT_GT(clamped, 0) << want;
        }
        // If no stride hits the exact cycle, the case fails instead of passing silently.
        EXPECT_TRUE(found) << want;
    }
}
