// PlayerParam, PlayerType and PlayerTypeSet: the recorded v19 messages, the derived values of
// the default type, and the physics they must agree with.
#include "param_fixture.h"

#include <algorithm>
#include <cmath>

using rcsc::AngleDeg;
using rcsc::PlayerParam;
using rcsc::PlayerType;
using rcsc::PlayerTypeSet;
using rcsc::ServerParam;
using rcsc::Vector2D;

namespace {

// Loads the one recorded server_param line before any player_type line, so each received type is
// parsed against the recorded server values. A failed ASSERT here ends only this helper, and the
// calling test then goes on with whatever was already loaded.
void loadRecordedTypes() {
    const auto server = recordedLines("(server_param ");
    ASSERT_EQ(server.size(), 1u);
    ASSERT_TRUE(ServerParam::instance().parse(server[0]));
    for (const std::string& line : recordedLines("(player_type ")) {
        ASSERT_TRUE(PlayerTypeSet::instance().parse(std::string_view(line))) << line;
    }
}

}  // namespace

// Parses the single recorded player_param line into the singleton and compares exact values.
// playerTypes() of 18 is the same count that RecordedTypesAgreeWithDashPhysics expects in the type
// map.
TEST_F(ParamTest, PlayerParamFromRecordedMessage) {
    const auto lines = recordedLines("(player_param ");
    ASSERT_EQ(lines.size(), 1u);
    ASSERT_TRUE(PlayerParam::instance().parse(lines[0]));
    const PlayerParam& pp = PlayerParam::i();
    EXPECT_EQ(pp.playerTypes(), 18);
    EXPECT_EQ(pp.subsMax(), 3);
    EXPECT_EQ(pp.ptMax(), 1);
    EXPECT_FALSE(pp.allowMultDefaultType());
    EXPECT_EQ(pp.randomSeed(), 1797256488);
    EXPECT_EQ(pp.catchableAreaLStretchMax(), 1.3);
    EXPECT_EQ(pp.newDashPowerRateDeltaMin(), -0.0012);
}

TEST_F(ParamTest, DefaultTypeDerivedValues) {
    // Before any player_type: built from the server defaults. After: the received type 0.
    for (const bool received : {false, true}) {
        if (received) loadRecordedTypes();
        const PlayerType& t = PlayerTypeSet::i().defaultType();
        const char* when = received ? "received" : "before";
        EXPECT_EQ(t.id(), 0) << when;
        EXPECT_NEAR(t.realSpeedMax(), 1.0, 1e-9) << when;
        EXPECT_EQ(t.cyclesToReachMaxSpeed(), 6) << when;
        EXPECT_NEAR(t.kickableArea(), 1.085, 1e-9) << when;
        EXPECT_NEAR(t.getDashPowerToKeepMaxSpeed(ServerParam::i()), 100.0, 1e-9) << when;
        EXPECT_NEAR(t.getOneStepStaminaComsumption(ServerParam::i()), 55.0, 1e-9) << when;
        // Pairs of distance and expected cycles. Zero and negative distances need 0 cycles, 0.6
        // (the first table entry) needs 1, and 5.4 needs one cycle more than 5.0, so it lies past
        // the sixth table entry.
        const double dists[][2] = {{0.0, 0}, {-1.0, 0}, {0.6, 1}, {5.0, 6}, {5.4, 7}};
        for (const auto& d : dists) {
            EXPECT_EQ(t.cyclesToReachDistance(d[0]), d[1]) << when << " dist " << d[0];
        }
    }
}

TEST_F(ParamTest, DashDistanceTableAndBeyond) {
    const PlayerType& t = PlayerTypeSet::i().defaultType();
    // Entry n-1 holds the distance covered after n full-power dashes from rest: each step adds the
    // decayed previous speed plus a fresh 0.6 of acceleration.
    const std::vector<double>& table = t.dashDistanceTable();
    ASSERT_EQ(table.size(), static_cast<std::size_t>(PlayerType::DASH_TABLE_SIZE));
    EXPECT_NEAR(table[0], 0.6, 1e-12);
    EXPECT_NEAR(table[1], 1.44, 1e-12);   // 0.6 + (0.24 + 0.6)
    EXPECT_NEAR(table[2], 2.376, 1e-12);  // + (0.336 + 0.6)
    // A distance equal to a table entry must give exactly that entry's cycle count and must not
    // round up to the next one.
    for (int n = 1; n <= PlayerType::DASH_TABLE_SIZE; ++n) {
        EXPECT_EQ(t.cyclesToReachDistance(table[n - 1]), n);
    }
    // Past the table every cycle adds realSpeedMax.
    EXPECT_EQ(t.cyclesToReachDistance(table.back() + 2.5 * t.realSpeedMax()),
              PlayerType::DASH_TABLE_SIZE + 3);
}

TEST_F(ParamTest, RecordedTypesAgreeWithDashPhysics) {
    loadRecordedTypes();
    // The map iterates in id order, so the loop also checks that ids run 0 to 17 with no gaps.
    const auto& types = PlayerTypeSet::i().playerTypeMap();
    ASSERT_EQ(types.size(), 18u);
    int expected_id = 0;
    for (const auto& [id, t] : types) {
        EXPECT_EQ(id, expected_id++);
        EXPECT_EQ(t.id(), id);
        // Dashing at full power forever converges on realSpeedMax...
        const double accel = ServerParam::i().maxPower() * t.dashPowerRate() * t.effortMax();
        double v = 0.0;
        // Each cycle applies the speed cap before decay, so after 300 cycles v is the decayed
        // speed; dividing by playerDecay recovers the pre-decay speed that the check compares with
        // realSpeedMax.
        for (int i = 0; i < 300; ++i) v = std::min(v + accel, t.playerSpeedMax()) * t.playerDecay();
        EXPECT_NEAR(v / t.playerDecay(), t.realSpeedMax(), 1e-9) << "type " << id;
        // ...and the keep-max-speed power holds that speed exactly.
        const double keep = t.getDashPowerToKeepMaxSpeed(ServerParam::i());
        // Steady state: the decayed top speed plus the acceleration from the keep power must land
        // back on realSpeedMax.
        const double held = t.realSpeedMax() * t.playerDecay() + keep * t.dashPowerRate() * t.effortMax();
        EXPECT_NEAR(held, t.realSpeedMax(), 1e-9) << "type " << id;
        // 0.085 matches ballSize in the server table, so the kickable area is body size plus
        // margin plus ball radius.
        EXPECT_NEAR(t.kickableArea(), t.playerSize() + t.kickableMargin() + 0.085, 1e-12);
        EXPECT_GE(t.cyclesToReachMaxSpeed(), 1);
    }
    const PlayerType* t3 = PlayerTypeSet::i().get(3);
    ASSERT_NE(t3, nullptr);
    EXPECT_EQ(t3->playerDecay(), 0.443545);
    EXPECT_NEAR(t3->kickableArea(), 0.999004, 1e-9);
    EXPECT_EQ(t3->catchAreaLengthStretch(), 1.07945);
    // The catch distances scale catchAreaLength (1.2) by the stretch: 1.2 × 1.07945 at most, and
    // 1.2 × (2 − 1.07945) for a reliable catch.
    EXPECT_NEAR(t3->maxCatchableDist(), 1.2 * 1.07945, 1e-9);
    EXPECT_NEAR(t3->reliableCatchableDist(), 1.2 * (2 - 1.07945), 1e-9);
    // For type 3 the decay, not the cap, limits top speed.
    EXPECT_LT(t3->realSpeedMax(), t3->playerSpeedMax());
    // Ids outside 0..17 give nullptr instead of a fallback type.
    EXPECT_EQ(PlayerTypeSet::i().get(18), nullptr);
    EXPECT_EQ(PlayerTypeSet::i().get(-1), nullptr);
}

TEST_F(ParamTest, TypeSetKeepsAddressesAndFollowsServerDefaults) {
    // Type 0 exists before any message because the set builds it from ServerParam; other ids exist
    // only once received.
    EXPECT_NE(PlayerTypeSet::i().get(0), nullptr);  // the default type, before any message
    EXPECT_EQ(PlayerTypeSet::i().get(5), nullptr);
    ASSERT_TRUE(ServerParam::instance().parse(
        std::string_view("(server_param (player_decay 0.5)(player_size 0.4))")));
    // Changing server_param rebuilds the default type at once: a decay of 0.5 gives 0.6 / 0.5 =
    // 1.2, which is then capped to 1.05.
    EXPECT_NEAR(PlayerTypeSet::i().defaultType().realSpeedMax(), 1.05, 1e-9);  // 0.6/0.5 capped
    EXPECT_NEAR(PlayerTypeSet::i().defaultType().kickableArea(), 1.185, 1e-9);

    loadRecordedTypes();
    const PlayerType* t3 = PlayerTypeSet::i().get(3);
    // Parsing type 3 again updates the existing entry, so pointers taken earlier stay valid and
    // see the new values.
    ASSERT_TRUE(PlayerTypeSet::instance().parse(
        std::string_view("(player_type (id 3)(player_decay 0.45))")));
    EXPECT_EQ(PlayerTypeSet::i().get(3), t3);
    EXPECT_EQ(t3->playerDecay(), 0.45);
}

TEST_F(ParamTest, PlayerTypeRefusesMessagesWithoutId) {
    // Each text fails in a different way: no id, negative id, non-numeric id, wrong message head,
    // unbalanced parentheses.
    const char* bad[] = {
        "(player_type (player_decay 0.5))",
        "(player_type (id -2)(player_decay 0.5))",
        "(player_type (id x)(player_decay 0.5))",
        "(server_param (id 3))",
        "(player_type (id 3)",
    };
    for (const char* text : bad) {
        testing::internal::CaptureStderr();
        EXPECT_FALSE(PlayerTypeSet::instance().parse(std::string_view(text))) << text;
        EXPECT_FALSE(testing::internal::GetCapturedStderr().empty()) << text;
    }
    // Refused messages insert nothing, not even a partial entry.
    EXPECT_TRUE(PlayerTypeSet::i().playerTypeMap().empty());

    PlayerType t;
    testing::internal::CaptureStderr();
    // PlayerType::parse takes a parsed s-expression. A non-finite value is reported and leaves the
    // default in place, while an unknown key does not make parse fail.
    const auto msg = rcsc::parse_sexp("(player_type (id 4)(player_decay inf)(kick_rand 0.2)(foo 9))");
    ASSERT_TRUE(msg);
    EXPECT_TRUE(t.parse(*msg));
    EXPECT_NE(testing::internal::GetCapturedStderr().find("player_decay"), std::string::npos);
    EXPECT_EQ(t.id(), 4);
    EXPECT_EQ(t.playerDecay(), 0.4);
    EXPECT_EQ(t.kickRand(), 0.2);
}

TEST_F(ParamTest, StaminaPrediction) {
    const ServerParam& sp = ServerParam::i();
    const PlayerType t(sp);
    struct Case {
        double power, stamina, effort, recovery;
        double stamina_after, effort_after, recovery_after;
    };
    // Each row checks stamina after as 45 × the new recovery added to the stamina left after
    // paying: 2400 + 45 × 0.998 = 2444.91, and 0 + 45 × 0.598 = 26.91.
    const Case dashes[] = {
        {100, 8000, 1, 1, 7945, 1, 1},                // cost 100, +45
        {-100, 8000, 1, 1, 7945, 1, 1},               // back dash costs |power|
        {100, 2500, 1, 1, 2444.91, 0.995, 0.998},     // drops to 2400: tired
        {100, 30, 0.8, 0.6, 26.91, 0.795, 0.598},     // extra stamina covers 50, floor 0
        {0, 4800, 0.9, 1, 4845, 0.91, 1},             // rested: effort regained
    };
    for (const Case& c : dashes) {
        double s = c.stamina, e = c.effort, r = c.recovery;
        t.predictStaminaAfterOneDash(sp, c.power, &s, &e, &r);
        EXPECT_NEAR(s, c.stamina_after, 1e-9) << c.power << " at " << c.stamina;
        EXPECT_NEAR(e, c.effort_after, 1e-12) << c.power << " at " << c.stamina;
        EXPECT_NEAR(r, c.recovery_after, 1e-12) << c.power << " at " << c.stamina;
    }
    double s = 7900, e = 0.99, r = 1;
    // Three waits at +45 each: 7945, 7990, then 8035 is capped to 8000. Effort rises from 0.99 and
    // stops at 1.0.
    t.predictStaminaAfterWait(sp, 3, &s, &e, &r);
    EXPECT_EQ(s, 8000);  // 7945, 7990, then capped
    EXPECT_DOUBLE_EQ(e, 1.0);
    // Null output pointers must not be dereferenced.
    t.predictStaminaAfterOneDash(sp, 100, nullptr, nullptr, nullptr);  // tolerated
}

TEST_F(ParamTest, NormalizeAccelKeepsSpeedMax) {
    const PlayerType t(ServerParam::i());
    struct Case {
        Vector2D vel;
        double dir;
        double accel;
        double expected;
        bool reduced;
    };
    // Each row keeps vel + accel within 1.05. For example, 0.8 forward plus 0.5 would give 1.3, so
    // the accel is cut to 0.25. Pushing against the velocity is left alone. A sideways push on
    // speed 1.0 is cut to √(1.05² − 1). The bool return tells whether any reduction happened.
    const Case cases[] = {
        {Vector2D(0.0, 0.0), 0.0, 0.5, 0.5, false},
        {Vector2D(0.8, 0.0), 0.0, 0.5, 0.25, true},
        {Vector2D(1.0, 0.0), 180.0, 0.5, 0.5, false},
        {Vector2D(0.0, 1.0), 0.0, 1.0, std::sqrt(1.05 * 1.05 - 1.0), true},
        {Vector2D(1.2, 0.0), 0.0, 0.5, 0.0, true},  // already too fast: no push forward
    };
    for (const Case& c : cases) {
        double a = c.accel;
        EXPECT_EQ(t.normalizeAccel(c.vel, AngleDeg(c.dir), &a), c.reduced) << c.vel.x << "," << c.vel.y;
        EXPECT_NEAR(a, c.expected, 1e-9) << c.vel.x << "," << c.vel.y;
    }
}

TEST_F(ParamTest, KickRateAndTurn) {
    const PlayerType t(ServerParam::i());
    // At the edge of reach and straight behind, the rate is half the 0.027 seen when touching the
    // ball straight ahead. ±180 must agree.
    EXPECT_NEAR(t.kickRate(0.385, 0.0), 0.027, 1e-12);          // touching, straight ahead
    EXPECT_NEAR(t.kickRate(1.085, 180.0), 0.0135, 1e-12);       // edge of reach, behind
    EXPECT_NEAR(t.kickRate(1.085, -180.0), t.kickRate(1.085, 180.0), 1e-12);
    EXPECT_NEAR(t.effectiveTurn(180.0, 0.0), 180.0, 1e-12);
    // A turn of 180 at speed 1.0 ends as 30, that is 180 / (1 + 5 × 1).
    EXPECT_NEAR(t.effectiveTurn(180.0, 1.0), 30.0, 1e-12);
    // With zero effort no power can keep the speed, and the result is the 100 maximum rather than
    // a division by zero.
    EXPECT_EQ(t.getDashPowerToKeepSpeed(0.5, 0.0), 100.0);
    // With full effort, keeping 0.5 against a decay of 0.4 needs 0.3 of acceleration: 0.3 / 0.006
    // = 50.
    EXPECT_NEAR(t.getDashPowerToKeepSpeed(0.5, 1.0), 50.0, 1e-9);
}

TEST_F(ParamTest, PlayerParamRefusesOtherAndBrokenTexts) {
    PlayerParam pp;
    testing::internal::CaptureStderr();
    // An unbalanced text and a wrong head must each print exactly one line and leave subs_max at
    // its default of 3.
    EXPECT_FALSE(pp.parse(std::string_view("(player_param (subs_max 5)")));  // unbalanced
    EXPECT_FALSE(pp.parse(std::string_view("(server_param (subs_max 5))")));
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 2) << err;
    EXPECT_EQ(pp.subsMax(), 3);
    EXPECT_TRUE(pp.parse(std::string_view("(player_param (subs_max 5))")));
    EXPECT_EQ(pp.subsMax(), 5);
}
