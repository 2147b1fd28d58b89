// ServerParam: the recorded v19 message, derived values, and tolerant parsing.
#include "param_fixture.h"

#include <algorithm>
#include <functional>

using rcsc::ServerParam;

namespace {

// Pairs a display name with a getter and the value the default server sends. std::function lets
// the table hold plain member functions and lambdas that pick x or y out of a position.
struct Expect {
    const char* name;
    std::function<double(const ServerParam&)> get;
    double value;
};

// Values the team relies on, as the default server sends them.
const std::vector<Expect>& keyValues() {
    // Built once on first use and shared by every test in this file.
    static const std::vector<Expect> table = {
        {"pitchHalfLength", &ServerParam::pitchHalfLength, 52.5},
        {"pitchHalfWidth", &ServerParam::pitchHalfWidth, 34.0},
        {"goalWidth", &ServerParam::goalWidth, 14.02},
        {"goalHalfWidth", &ServerParam::goalHalfWidth, 7.01},
        {"goalAreaHalfWidth", &ServerParam::goalAreaHalfWidth, 9.16},
        {"penaltyAreaHalfWidth", &ServerParam::penaltyAreaHalfWidth, 20.16},
        {"ourPenaltyAreaLineX", &ServerParam::ourPenaltyAreaLineX, -36.0},
        {"theirPenaltyAreaLineX", &ServerParam::theirPenaltyAreaLineX, 36.0},
        {"pitchLength", &ServerParam::pitchLength, 105.0},
        {"pitchWidth", &ServerParam::pitchWidth, 68.0},
        {"pitchMargin", &ServerParam::pitchMargin, 5.0},
        {"goalAreaLength", &ServerParam::goalAreaLength, 5.5},
        {"goalAreaWidth", &ServerParam::goalAreaWidth, 18.32},
        {"penaltyAreaLength", &ServerParam::penaltyAreaLength, 16.5},
        {"penaltyAreaWidth", &ServerParam::penaltyAreaWidth, 40.32},
        {"centerCircleR", &ServerParam::centerCircleR, 9.15},
        {"penaltySpotDist", &ServerParam::penaltySpotDist, 11.0},
        {"goalDepth", &ServerParam::goalDepth, 2.44},
        {"goalPostRadius", &ServerParam::goalPostRadius, 0.06},
        {"ourTeamGoalLineX", &ServerParam::ourTeamGoalLineX, -52.5},
        {"theirTeamGoalLineX", &ServerParam::theirTeamGoalLineX, 52.5},
        {"ourTeamGoalPos.x", [](const ServerParam& sp) { return sp.ourTeamGoalPos().x; }, -52.5},
        {"ourTeamGoalPos.y", [](const ServerParam& sp) { return sp.ourTeamGoalPos().y; }, 0.0},
        {"theirTeamGoalPos.x", [](const ServerParam& sp) { return sp.theirTeamGoalPos().x; }, 52.5},
        {"theirTeamGoalPos.y", [](const ServerParam& sp) { return sp.theirTeamGoalPos().y; }, 0.0},
        {"maxPower", &ServerParam::maxPower, 100.0},
        {"minPower", &ServerParam::minPower, -100.0},
        {"maxDashPower", &ServerParam::maxDashPower, 100.0},
        {"minDashPower", &ServerParam::minDashPower, -100.0},
        {"serverMinDashPower", &ServerParam::serverMinDashPower, 0.0},
        {"maxNeckAngle", &ServerParam::maxNeckAngle, 90.0},
        {"sideDashRate", &ServerParam::sideDashRate, 0.4},
        {"backDashRate", &ServerParam::backDashRate, 0.7},
        {"ballSize", &ServerParam::ballSize, 0.085},
        {"ballDecay", &ServerParam::ballDecay, 0.94},
        {"ballSpeedMax", &ServerParam::ballSpeedMax, 3.0},
        {"ballAccelMax", &ServerParam::ballAccelMax, 2.7},
        {"defaultPlayerDecay", &ServerParam::defaultPlayerDecay, 0.4},
        {"defaultKickableArea", &ServerParam::defaultKickableArea, 1.085},
        {"defaultRealSpeedMax", &ServerParam::defaultRealSpeedMax, 1.0},
        {"staminaMax", &ServerParam::staminaMax, 8000.0},
        {"staminaCapacity", &ServerParam::staminaCapacity, 130600.0},
        {"recoverDecThrValue", &ServerParam::recoverDecThrValue, 2400.0},
        {"effortDecThrValue", &ServerParam::effortDecThrValue, 2400.0},
        {"effortIncThrValue", &ServerParam::effortIncThrValue, 4800.0},
        {"tackleDist", &ServerParam::tackleDist, 2.0},
        {"tackleCycles", &ServerParam::tackleCycles, 10},
        {"catchAreaLength", &ServerParam::catchAreaLength, 1.2},
        {"catchableArea", &ServerParam::catchableArea, 1.3},
        {"catchBanCycle", &ServerParam::catchBanCycle, 5},
        {"visibleDistance", &ServerParam::visibleDistance, 3.0},
        {"playerSayMsgSize", &ServerParam::playerSayMsgSize, 10},
        {"sayCoachMsgSize", &ServerParam::sayCoachMsgSize, 128},
        {"clangMessDelay", &ServerParam::clangMessDelay, 50},
        {"offsideActiveAreaSize", &ServerParam::offsideActiveAreaSize, 2.5},
        {"halfTime", &ServerParam::halfTime, 3000},
        {"extraHalfTime", &ServerParam::extraHalfTime, 1000},
        {"simulatorStep", &ServerParam::simulatorStep, 100},
        {"penDistX", &ServerParam::penDistX, 42.5},
        {"quantizeStep", &ServerParam::quantizeStep, 0.1},
        {"landmarkQuantizeStep", &ServerParam::landmarkQuantizeStep, 0.01},
    };
    return table;
}

// The absolute tolerance of 0.005 passes values kept to two decimals, such as 14.02, while still
// catching any real change.
void expectKeyValues(const ServerParam& sp, const char* context) {
    for (const Expect& e : keyValues()) {
        EXPECT_NEAR(e.get(sp), e.value, 0.005) << context << ": " << e.name;
    }
}

}  // namespace

TEST_F(ParamTest, ServerParamDefaultsBeforeAnyMessage) {
    expectKeyValues(ServerParam::i(), "defaults");
    EXPECT_TRUE(ServerParam::i().useOffside());
    EXPECT_FALSE(ServerParam::i().synchMode());
    // The constant is 2.7, while ballSpeedMax() reads 3.0 in the table, so the constant is not the
    // live parameter.
    EXPECT_EQ(ServerParam::DEFAULT_BALL_SPEED_MAX, 2.7);
}

TEST_F(ParamTest, ServerParamFromRecordedMessage) {
    const auto lines = recordedLines("(server_param ");
    ASSERT_EQ(lines.size(), 1u);
    const int before = ServerParam::i().revision();
    ASSERT_TRUE(ServerParam::instance().parse(lines[0]));
    const ServerParam& sp = ServerParam::i();
    expectKeyValues(sp, "recorded");
    // A successful parse changes the revision even though every key value matches the defaults.
    EXPECT_NE(sp.revision(), before);
    // Values the recording server was started with, which differ from the defaults.
    EXPECT_TRUE(sp.autoMode());
    EXPECT_EQ(sp.connectWait(), 30);
    EXPECT_EQ(sp.kickOffWait(), 10);
}

TEST_F(ParamTest, ServerParamIgnoresUnknownAndKeepsDefaultOnBadValue) {
    ServerParam sp;
    testing::internal::CaptureStderr();
    // The message still parses as a whole. Each bad entry is dropped on its own and keeps its
    // default: nan, an overflowing 1e999, a key without a value, a fraction for an integer field,
    // and a quoted string. The good entries around them are applied.
    EXPECT_TRUE(sp.parse(std::string_view(
        "(server_param (foo 1)(ball_decay nan)(goal_width 15)(half_time 1e999)(stamina_max)"
        "(use_offside 0)(tackle_cycles 2.5)(visible_distance \"far\")(drop_ball_time 50))")));
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(sp.goalWidth(), 15.0);
    // Derived values follow the parsed base: 15 / 2 = 7.5.
    EXPECT_EQ(sp.goalHalfWidth(), 7.5);
    EXPECT_FALSE(sp.useOffside());
    EXPECT_EQ(sp.dropBallTime(), 50);
    EXPECT_EQ(sp.ballDecay(), 0.94);
    EXPECT_EQ(sp.halfTime(), 3000);
    EXPECT_EQ(sp.staminaMax(), 8000.0);
    EXPECT_EQ(sp.tackleCycles(), 10);
    EXPECT_EQ(sp.visibleDistance(), 3.0);
    // One line per bad entry (nan, 1e999, the pair without value, 2.5, "far"); foo is silent.
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 5) << err;
    EXPECT_EQ(err.find("foo"), std::string::npos) << err;
}

TEST_F(ParamTest, ServerParamRefusesOtherMessages) {
    ServerParam sp;
    testing::internal::CaptureStderr();
    // A wrong head and an unbalanced text are both refused as a whole, so goal_width 20 never
    // lands and 14.02 stays.
    EXPECT_FALSE(sp.parse(std::string_view("(player_param (subs_max 5))")));
    EXPECT_FALSE(sp.parse(std::string_view("(server_param (goal_width 20)")));  // unbalanced
    EXPECT_FALSE(testing::internal::GetCapturedStderr().empty());
    EXPECT_EQ(sp.goalWidth(), 14.02);
}

TEST_F(ParamTest, HalfTimeInCycles) {
    struct Case {
        const char* msg;
        int half_time;
        int extra_half_time;
    };
    // half_time is given in seconds and stored in cycles: 300 s × 1000 / 100 ms = 3000, or 6000
    // with a 50 ms step. Extra half time scales with the step the same way. A negative half time
    // is kept unscaled, and a zero step is refused so it cannot divide.
    const Case cases[] = {
        {"(server_param (half_time 300)(simulator_step 100))", 3000, 1000},
        {"(server_param (simulator_step 50)(half_time 300))", 6000, 2000},  // order does not matter
        {"(server_param (half_time -1))", -1, 1000},
        {"(server_param (simulator_step 0))", 3000, 1000},  // refused: the 100 ms step stays
    };
    for (const Case& c : cases) {
        ServerParam sp;
        ASSERT_TRUE(sp.parse(std::string_view(c.msg))) << c.msg;
        EXPECT_EQ(sp.halfTime(), c.half_time) << c.msg;
        EXPECT_EQ(sp.extraHalfTime(), c.extra_half_time) << c.msg;
    }
}

TEST_F(ParamTest, BackDashPowerRange) {
    struct Case {
        const char* msg;
        double min_dash;
        double normalized_minus_150;
    };
    // A min_dash_power of 0 is read as allowing full back dashes, so it becomes minus the max dash
    // power (−100, or −80 with a max of 80). A negative value is kept. normalizeDashPower clamps
    // into [min, max].
    const Case cases[] = {
        {"(server_param (min_dash_power 0))", -100.0, -100.0},
        {"(server_param (min_dash_power -50))", -50.0, -50.0},
        {"(server_param (min_dash_power 0)(max_dash_power 80))", -80.0, -80.0},
    };
    for (const Case& c : cases) {
        ServerParam sp;
        ASSERT_TRUE(sp.parse(std::string_view(c.msg)));
        EXPECT_EQ(sp.minDashPower(), c.min_dash) << c.msg;
        EXPECT_EQ(sp.normalizeDashPower(-150.0), c.normalized_minus_150) << c.msg;
        EXPECT_EQ(sp.normalizeDashPower(150.0), sp.maxDashPower()) << c.msg;
    }
}

TEST_F(ParamTest, DashDirectionRateAndStep) {
    const ServerParam sp;
    // 1.0 straight ahead, sideDashRate 0.4 at ±90 and backDashRate 0.7 at ±180. Between them the
    // rate is linear: 45 lies halfway from 1.0 to 0.4, giving 0.7, and 135 lies halfway from 0.4
    // to 0.7, giving 0.55.
    const double rates[][2] = {{0, 1.0},   {45, 0.7},  {-45, 0.7},  {90, 0.4},
                               {-90, 0.4}, {135, 0.55}, {180, 0.7}, {-180, 0.7}};
    for (const auto& r : rates) EXPECT_NEAR(sp.dashDirRate(r[0]), r[1], 1e-12) << r[0];
    // Directions beyond ±180 keep their sign: 200 gives 180, and −190 gives −180.
    const double steps[][2] = {{44.6, 45.0}, {-0.4, 0.0}, {200.0, 180.0}, {-190.0, -180.0}};
    for (const auto& s : steps) EXPECT_EQ(sp.discretizeDashAngle(s[0]), s[1]) << s[0];
}

TEST_F(ParamTest, DashAngleStepsFinerThanAMicroDegreeAreContinuous) {
    // A step of a micro-degree or more still rounds the direction to its multiple; a finer
    // one leaves the direction as asked.
    const struct { const char* msg; double dir; double expected; } cases[] = {
        {"(server_param (dash_angle_step 1.5e-6))", 37.3, 1.5e-6 * 24866667.0},
        {"(server_param (dash_angle_step 1e-6))", 37.3000004, 1e-6 * 37300000.0},
        {"(server_param (dash_angle_step 7e-7))", 37.3, 37.3},
    };
    for (const auto& c : cases) {
        ServerParam sp;
        ASSERT_TRUE(sp.parse(std::string_view(c.msg))) << c.msg;
        EXPECT_EQ(sp.discretizeDashAngle(c.dir), c.expected) << c.msg;
    }
    // The rounded directions differ from the asked ones.
    EXPECT_NE(1.5e-6 * 24866667.0, 37.3);
    EXPECT_NE(1e-6 * 37300000.0, 37.3000004);
    EXPECT_NE(7e-7 * 53285714.0, 37.3);
}

// The default type built from ServerParam (no player_type 0 received) follows every change of
// the parameters, also a reset followed by another message: the revision never comes back.
TEST_F(ParamTest, DefaultTypeFollowsEveryServerParamChange) {
    const rcsc::PlayerTypeSet& types = rcsc::PlayerTypeSet::i();
    const int start = ServerParam::i().revision();
    ASSERT_TRUE(ServerParam::instance().parse("(server_param (player_decay 0.5))"));
    EXPECT_DOUBLE_EQ(types.defaultType().playerDecay(), 0.5);
    // setDefaults also bumps the revision, so after one parse and one reset it is at least start +
    // 2. A later parse can then never land on a revision the default type has already seen.
    ServerParam::instance().setDefaults();
    EXPECT_GT(ServerParam::i().revision(), start + 1);
    ASSERT_TRUE(ServerParam::instance().parse("(server_param (player_decay 0.45))"));
    EXPECT_DOUBLE_EQ(types.defaultType().playerDecay(), 0.45);
    ServerParam::instance().setDefaults();
    // The reset alone rebuilds the default type with the default decay of 0.4.
    EXPECT_DOUBLE_EQ(types.defaultType().playerDecay(), 0.4);
}
