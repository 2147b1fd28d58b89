// The team strategy on hand-built worlds: ball areas, home positions, roles.
#include "program_fixture.h"

#include "roles/role_center_back.h"
#include "roles/soccer_role.h"
#include "strategy.h"

#include <rcsc/param/server_param.h>
#include <rcsc/player/world_model.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using rcsc::GameMode;
using rcsc::Vector2D;

TEST(StrategyBallArea, BordersAndCorners)
{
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
        EXPECT_EQ(Strategy::get_ball_area(c.point), c.area) << c.point;
    }
}

TEST(StrategyBallArea, WorldUsesTheFirstReachPoint)
{
    // A ball rolling from the middle into the shooting zone, nobody near: the area is taken
    // where the first player gets it, not where the ball is now.
    TestWorld w(GameMode::PlayOn);
    w.world().ballRef().setPos(Vector2D(30.0, 0.0), 0);
    w.world().ballRef().setVel(Vector2D(2.5, 0.0), 0);
    w.world().addPlayer(rcsc::LEFT, 11, Vector2D(42.0, 0.0));
    w.refresh();
    ASSERT_LT(w.world().interceptTable().teammateReachCycle(), 50);
    EXPECT_EQ(Strategy::get_ball_area(w.world().ball().pos()), OffMidField);
    EXPECT_EQ(Strategy::get_ball_area(w.world()), ShootChance);
}

TEST(StrategyPosition, IllegalNumbersGiveAnInvalidVector)
{
    for (int unum : {0, 12, -1}) {
        testing::internal::CaptureStderr();
        EXPECT_FALSE(Strategy::i().getPosition(unum).isValid());
        EXPECT_EQ(Strategy::i().getPositionType(unum), Strategy::Position_Center);
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_NE(err.find("strategy 577: Illegal number : " + std::to_string(unum)), std::string::npos) << err;
        EXPECT_NE(err.find("strategy 549: Illegal number : " + std::to_string(unum)), std::string::npos) << err;
    }
}

TEST(StrategyRead, SecondReadIsRefused)
{
    testing::internal::CaptureStderr();
    EXPECT_FALSE(Strategy::i().read(test_formation_dir()));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "strategy 173: already initialized.\n");
}

TEST(StrategyRole, EveryFormationRoleNameCreatesItsRole)
{
    // The test formation names "Sweeper" for number 2 and "Sample" for number 8.
    TestWorld w(GameMode::PlayOn);
    for (int unum = 1; unum <= 11; ++unum) {
        EXPECT_TRUE(Strategy::i().createRole(unum, w.world())) << unum;
    }
    EXPECT_TRUE(boost::dynamic_pointer_cast<RoleCenterBack>(Strategy::i().createRole(2, w.world())));

    for (int unum : {0, 12}) {
        testing::internal::CaptureStderr();
        EXPECT_FALSE(Strategy::i().createRole(unum, w.world()));
        EXPECT_EQ(testing::internal::GetCapturedStderr(),
                  "strategy: 413 ***ERROR*** Invalid player number " + std::to_string(unum) + "\n");
    }
}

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

TEST(StrategyFormation, ChosenByPlayMode)
{
    // Each test formation file places number 6 at a distinct x (see program_fixture.cpp),
    // so the formation in use shows in its home position with the ball at the centre.
    struct Case {
        GameMode::Type type;
        rcsc::SideID side;
        const char* file;
    };
    const Case cases[] = {
        {GameMode::PlayOn, rcsc::NEUTRAL, "normal-formation.conf"},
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
    for (const Case& c : cases) {
        TestWorld w(c.type, c.side);
        w.world().ballRef().setPos(Vector2D(0.0, 0.0), 0);
        w.refresh();
        Strategy::i().update(w.world());
        EXPECT_DOUBLE_EQ(Strategy::i().getPosition(6).x, test_formation_marker_x(c.file))
            << GameMode::type_name(c.type) << " " << c.file;
    }
}

TEST(StrategyUpdate, OncePerGameTimeAroundTheFocus)
{
    // Offside rule off, so that only the focus moves the homes.
    ServerParamScope params("(server_param (use_offside 0))");

    // A kick-in (a still ball is not required by the strategy): the focus is the ball's
    // current position.
    TestWorld w(GameMode::KickIn_, rcsc::RIGHT);
    w.world().ballRef().setPos(Vector2D(10.0, 5.0), 0);
    w.world().ballRef().setVel(Vector2D(2.0, 0.0), 0);
    w.refresh();
    Strategy::i().update(w.world());
    EXPECT_EQ(Strategy::i().getPosition(11), test_formation_home(11) + Vector2D(10.0, 5.0));
    EXPECT_EQ(Strategy::i().getPositionType(11), Strategy::Position_Center);
    EXPECT_EQ(Strategy::i().getPositionType(4), Strategy::Position_Side);
    EXPECT_EQ(Strategy::i().getPositionType(5), Strategy::Position_Symmetry);

    // Same game time: nothing is recomputed even though the ball moved.
    w.world().ballRef().setPos(Vector2D(-10.0, 0.0), 0);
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
    const int step = std::min({table.selfReachCycle(), table.teammateReachCycle(), table.opponentReachCycle()});
    ASSERT_GT(step, 0);
    ASSERT_LT(step, 1000);
    Strategy::i().update(w.world());
    EXPECT_EQ(Strategy::i().getPosition(11), test_formation_home(11) + w.world().ball().inertiaPoint(step));
}

TEST(StrategyUpdate, OffsideClamp)
{
    // Opponents' goalie at 50 and a defender at 20: the offside line is at 20.
    struct Case {
        const char* name;
        bool use_offside;
        bool teammate_at_ball;  // a teammate meets the rolling ball ahead of the line
    };
    const Case cases[] = {
        {"offside line only", true, false},
        {"teammate point raises the limit", true, true},
        {"rule off", false, true},
    };
    for (const Case& c : cases) {
        ServerParamScope params(c.use_offside ? "(server_param (use_offside 1))" : "(server_param (use_offside 0))");
        TestWorld w(GameMode::KickIn_, rcsc::RIGHT);  // focus = the ball's current position
        w.world().ballRef().setPos(Vector2D(15.0, 0.0), 0);
        w.world().ballRef().setVel(Vector2D(3.0, 0.0), 0);
        w.world().addPlayer(rcsc::RIGHT, 1, Vector2D(50.0, 0.0)).setGoalie(true);
        w.world().addPlayer(rcsc::RIGHT, 2, Vector2D(20.0, 15.0));
        if (c.teammate_at_ball) {
            w.world().addPlayer(rcsc::LEFT, 9, Vector2D(23.5, 0.5));
        }
        w.refresh();
        // The defender at 20, less the part of its far sighting's rounding over a metre.
        const double line = w.world().offsideLineX();
        ASSERT_NEAR(line, 20.0, 1.0) << c.name;

        double limit = 1000.0;
        if (c.use_offside) {
            limit = line - 1.0;
            const int mate_min = w.world().interceptTable().teammateReachCycle();
            if (c.teammate_at_ball) {
                ASSERT_LT(mate_min, 50) << c.name;
                limit = w.world().ball().inertiaPoint(mate_min).x - 1.0;
                ASSERT_GT(limit, 19.0) << c.name;
            } else {
                ASSERT_GE(mate_min, 50) << c.name;
            }
        }

        Strategy::i().update(w.world());
        for (int unum = 1; unum <= 11; ++unum) {
            if (unum == 6) continue;  // the per-file marker
            const Vector2D raw = test_formation_home(unum) + Vector2D(15.0, 0.0);
            const Vector2D home = Strategy::i().getPosition(unum);
            EXPECT_DOUBLE_EQ(home.x, std::min(raw.x, limit)) << c.name << " unum " << unum;
            EXPECT_DOUBLE_EQ(home.y, raw.y) << c.name << " unum " << unum;
        }
    }
}
