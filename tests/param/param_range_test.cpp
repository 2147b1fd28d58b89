// The meaningful ranges of the parameters: absurd finite values are refused (the previous value
// stays, one report), the recorded messages pass silently, and no accepted combination of
// values, however extreme, makes a derived value non-finite or a table unbounded.
#include "param_fixture.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <regex>
#include <sstream>

using rcsc::AngleDeg;
using rcsc::PlayerParam;
using rcsc::PlayerType;
using rcsc::PlayerTypeSet;
using rcsc::ServerParam;
using rcsc::Vector2D;

namespace {

// Counts newline characters. Each report is expected to be one newline-terminated line, so empty
// output gives 0 and two reports give 2. Text without a final newline would not be counted.
int lineCount(const std::string& s) { return static_cast<int>(std::count(s.begin(), s.end(), '\n')); }

// ---------------------------------------------------------------------------------------------
// Checks of every derived value; failures are collected so that a mutation run reports a few
// readable lines instead of thousands of assertions.

class FiniteCheck {
public:
    // The context is put in front of every failure, for example "server pair 12 0", so a collected
    // failure names the message and value that caused it.
    explicit FiniteCheck(std::string context) : context_(std::move(context)) {}

    // Records a failure for NaN and for either infinity. Any finite value passes, however large.
    void finite(double v, const char* what) {
        if (!std::isfinite(v)) fail(what, v);
    }
    // Records a failure when `ok` is false. `v` is only printed, so callers pass the quantity the
    // condition is about.
    void that(bool ok, const char* what, double v) {
        if (!ok) fail(what, v);
    }
    // Failures are kept in the order they were found. An empty list means every check passed.
    const std::vector<std::string>& failures() const { return failures_; }

private:
    // Builds "context: what = v". `v` is printed with the stream's default precision.
    void fail(const char* what, double v) {
        std::ostringstream os;
        os << context_ << ": " << what << " = " << v;
        failures_.push_back(os.str());
    }

    // Fixed at construction and shared by every failure this checker records.
    std::string context_;
    // Only grows. Each failed check adds one entry, and nothing removes one.
    std::vector<std::string> failures_;
};

// Checks the derived ServerParam values that players rely on. Every check records into `c` instead
// of asserting, so one bad message yields one readable list of problems.
void checkServerParam(const ServerParam& sp, FiniteCheck& c) {
    // std::clamp needs lo <= hi; the ranges put every minimum at or below 0 and every maximum
    // at or above it.
    c.that(sp.minPower() <= sp.maxPower(), "minPower <= maxPower", sp.minPower());
    // A refused (min_dash_power ...) or (max_dash_power ...) must not leave the pair reversed. An
    // edge case accepts min_dash_power -100, which equals -maxDashPower and is still ordered.
    c.that(sp.minDashPower() <= sp.maxDashPower(), "minDashPower <= maxDashPower", sp.minDashPower());
    // The remaining min/max pairs are held to the same rule as the power limits.
    c.that(sp.minMoment() <= sp.maxMoment(), "minMoment <= maxMoment", sp.minMoment());
    c.that(sp.minNeckMoment() <= sp.maxNeckMoment(), "neck moments ordered", sp.minNeckMoment());
    c.that(sp.minNeckAngle() <= sp.maxNeckAngle(), "neck angles ordered", sp.minNeckAngle());
    c.that(sp.minCatchAngle() <= sp.maxCatchAngle(), "catch angles ordered", sp.minCatchAngle());
    c.that(sp.minDashAngle() <= sp.maxDashAngle(), "dash angles ordered", sp.minDashAngle());
    // Inputs include ±1e9, far outside every range, the ±180 bounds, 0, and non-integral 37.3 and
    // 45.5. These exercise clamping at both ends and rounding inside discretizeDashAngle.
    for (const double x : {-1e9, -180.0, -37.3, 0.0, 45.5, 135.0, 180.0, 1e9}) {
        // A clamp against finite bounds must return a finite value for each input.
        c.finite(sp.normalizePower(x), "normalizePower");
        c.finite(sp.normalizeDashPower(x), "normalizeDashPower");
        c.finite(sp.normalizeMoment(x), "normalizeMoment");
        c.finite(sp.normalizeNeckMoment(x), "normalizeNeckMoment");
        c.finite(sp.normalizeNeckAngle(x), "normalizeNeckAngle");
        c.finite(sp.normalizeCatchAngle(x), "normalizeCatchAngle");
        // With the accepted dash_angle_step of 0 or 5e-324, discretization must still not divide
        // its way to infinity or NaN.
        c.finite(sp.discretizeDashAngle(x), "discretizeDashAngle");
        // Checks the dash rate for the same sample directions, including the ±1e9 ones.
        c.finite(sp.dashDirRate(x), "dashDirRate");
    }
    // Checked alone because the ordering check above accepts a pair that is ordered but includes
    // an infinity.
    c.finite(sp.minDashPower(), "minDashPower");
    c.finite(sp.defaultKickableArea(), "defaultKickableArea");
    // The kickable area must stay positive, since kickable_margin 0 and player_size -1 are refused
    // while kickable_margin 5e-324 is accepted.
    c.that(sp.defaultKickableArea() > 0.0, "defaultKickableArea > 0", sp.defaultKickableArea());
    c.finite(sp.defaultRealSpeedMax(), "defaultRealSpeedMax");
    // The three stamina threshold values come from accepted thresholds. They must not become
    // infinite at the extremes, such as a stamina_max of 1e300.
    c.finite(sp.recoverDecThrValue(), "recoverDecThrValue");
    c.finite(sp.effortDecThrValue(), "effortDecThrValue");
    c.finite(sp.effortIncThrValue(), "effortIncThrValue");
    // A refused zero or negative catchable_area_l or catchable_area_w keeps the area positive.
    c.finite(sp.catchableArea(), "catchableArea");
    c.that(sp.catchableArea() > 0.0, "catchableArea > 0", sp.catchableArea());
    // Refusing simulator_step 0 and -100 keeps the step positive, so values divided by it stay
    // finite.
    c.that(sp.simulatorStep() > 0, "simulatorStep > 0", sp.simulatorStep());
    // half_time 0 is refused, so a zero half time can never appear. The edge test shows -1 is
    // accepted.
    c.that(sp.halfTime() != 0, "halfTime != 0", sp.halfTime());
    c.that(sp.extraHalfTime() != 0, "extraHalfTime != 0", sp.extraHalfTime());
    // A positive half-time length must not give a non-positive halfTime. The refused case
    // (half_time 2000000000), where halfTime must remain 3000, guards this.
    c.that(sp.halfTimeSeconds() <= 0 || sp.halfTime() > 0, "halfTime keeps its sign", sp.halfTime());
    // Both decays must stay strictly below 1. ball_decay 1 and player_decay 1 are refused, and 0
    // and 0.999999 are accepted.
    c.that(sp.ballDecay() < 1.0 && sp.defaultPlayerDecay() < 1.0, "decays below 1", sp.ballDecay());
    // This is the sum of the geometric series of ball travel. At a decay of exactly 1 it would
    // divide by zero, and the refusal above prevents that.
    c.finite(1.0 / (1.0 - sp.ballDecay()), "ball travel series");
}

// Checks every derived value of one player type against `sp`. It is applied to the set's default
// type, to a type built from `sp`, and to each received type.
void checkPlayerType(const PlayerType& t, const ServerParam& sp, FiniteCheck& c) {
    // Area from accepted sizes and margins, which may be as small as 5e-324. It must stay finite
    // and, next, positive.
    c.finite(t.kickableArea(), "kickableArea");
    c.that(t.kickableArea() > 0.0, "kickableArea > 0", t.kickableArea());
    c.finite(t.realSpeedMax(), "realSpeedMax");
    // The reachable top speed may fall below the declared maximum but must never exceed it or go
    // negative.
    c.that(t.realSpeedMax() >= 0.0 && t.realSpeedMax() <= t.playerSpeedMax(), "realSpeedMax in [0, max]",
           t.realSpeedMax());
    // Read by const reference, so the check sees the type's own table without copying it.
    const std::vector<double>& table = t.dashDistanceTable();
    // The table must have exactly DASH_TABLE_SIZE entries. A size that depends on the parameters
    // would make it unbounded.
    c.that(table.size() == static_cast<std::size_t>(PlayerType::DASH_TABLE_SIZE), "table size",
           static_cast<double>(table.size()));
    // Each entry must be finite and no smaller than the one before. Entry 0 is compared with
    // nothing.
    for (std::size_t i = 0; i < table.size(); ++i) {
        c.finite(table[i], "dash table entry");
        c.that(i == 0 || table[i] >= table[i - 1], "dash table non-decreasing", table[i]);
    }
    // Targets run from half a metre to 1e300, far past any int. Each result must lie in [1,
    // MAX_CYCLES_TO_REACH]: at least one cycle and capped instead of overflowing.
    for (const double d : {0.5, 5.0, 50.0, 200.0, 1e6, 1e300}) {
        const int n = t.cyclesToReachDistance(d);
        // The result `n` is recorded as the printed value, so an overflowed count shows in the
        // report.
        c.that(n >= 1 && n <= PlayerType::MAX_CYCLES_TO_REACH, "cyclesToReachDistance bounded", n);
    }
    // The number of cycles to top speed must fit within the dash table. It is at least 1 even for
    // a type that barely accelerates.
    c.that(t.cyclesToReachMaxSpeed() >= 1 && t.cyclesToReachMaxSpeed() <= PlayerType::DASH_TABLE_SIZE,
           "cyclesToReachMaxSpeed", t.cyclesToReachMaxSpeed());
    c.finite(t.getDashPowerToKeepMaxSpeed(sp), "getDashPowerToKeepMaxSpeed");
    // Keeping speed 1.0 at the type's best effort must give a finite power.
    c.finite(t.getDashPowerToKeepSpeed(1.0, t.effortMax()), "getDashPowerToKeepSpeed");
    // An effort of 1e-300 probes any division by effort. The result must still be finite.
    c.finite(t.getDashPowerToKeepSpeed(1.0, 1e-300), "getDashPowerToKeepSpeed tiny effort");
    c.finite(t.getOneStepStaminaComsumption(sp), "getOneStepStaminaComsumption");
    // The catch distances derive from the catchable area and the stretch. The reliable one must
    // also not go negative.
    c.finite(t.maxCatchableDist(), "maxCatchableDist");
    c.finite(t.reliableCatchableDist(), "reliableCatchableDist");
    c.that(t.reliableCatchableDist() >= 0.0, "reliableCatchableDist >= 0", t.reliableCatchableDist());
    // Distances from 0 through half, full and double the kickable area to 100 m, at three
    // directions. The kick rate must stay finite even well outside the area.
    for (const double d : {0.0, t.kickableArea() * 0.5, t.kickableArea(), 2.0 * t.kickableArea(), 100.0}) {
        for (const double dir : {0.0, 90.0, 180.0}) c.finite(t.kickRate(d, dir), "kickRate");
    }
    // Turning is evaluated at the reachable speed and at the declared maximum, which may be as
    // high as 100 in the edge test.
    c.finite(t.effectiveTurn(180.0, t.realSpeedMax()), "effectiveTurn");
    c.finite(t.effectiveTurn(180.0, t.playerSpeedMax()), "effectiveTurn at top speed");
    c.finite(t.dashRate(t.effortMax(), 135.0, sp), "dashRate");
    // The acceleration is passed by pointer and limited in place. A start of 100 exceeds the
    // default player_accel_max of 1.0, so the call has to change it.
    double accel = 100.0;
    t.normalizeAccel(Vector2D(0.5, 0.3), AngleDeg(20.0), &accel);
    c.finite(accel, "normalizeAccel");
    // Stamina, effort and recovery start from their initial values and are carried through every
    // call by pointer, so an overflow at any step reaches the values checked below.
    double s = sp.staminaMax(), e = t.effortMax(), r = sp.recoverInit();
    t.predictStaminaAfterOneDash(sp, sp.maxDashPower(), &s, &e, &r);
    // A dash at the minimum power, which may be negative, follows the maximum dash in the same
    // chain.
    t.predictStaminaAfterOneDash(sp, sp.minDashPower(), &s, &e, &r);
    // A wait of 1000 cycles lets recovery run long enough to expose unbounded growth.
    t.predictStaminaAfterWait(sp, 1000, &s, &e, &r);
    c.finite(s, "stamina prediction");
    c.finite(e, "effort prediction");
    c.finite(r, "recovery prediction");
}

// ---------------------------------------------------------------------------------------------
// The recorded init messages and their mutations.

struct Recorded {
    // Empty unless the recording has exactly one (server_param ...) line. The tests check for
    // emptiness before using it.
    std::string server;
    // Follows the same rule as `server`, for the (player_param ...) line.
    std::string player;
    // Every (player_type ...) line, in recording order. The tests expect 18.
    std::vector<std::string> types;
};

// The recording is read only once, on the first call, by an immediately invoked lambda that
// initialises the static. Later calls reuse the result.
const Recorded& recorded() {
    static const Recorded r = [] {
        Recorded out;
        const auto server = recordedLines("(server_param ");
        const auto player = recordedLines("(player_param ");
        // A missing or duplicated message leaves the field empty instead of choosing one
        // arbitrarily.
        if (server.size() == 1) out.server = server[0];
        if (player.size() == 1) out.player = player[0];
        out.types = recordedLines("(player_type ");
        return out;
    }();
    return r;
}

// A "(name number)" pair; strings, lists and the type id are left alone.
const std::regex& numericPair() {
    // Matches a parenthesised name, one space, and a value that starts with an optional minus and
    // a digit. "(ball_decay 0.94)" matches, while text values, nested lists and forms such as ".5"
    // do not.
    static const std::regex re(R"(\((\w+) (-?[0-9][0-9.eE+-]*)\))");
    return re;
}

// `line` with the value of every numeric pair for which `pick(index, name)` returns a text
// replaced by that text. The type id keeps its value, so every mutated type still lands.
std::string mutate(const std::string& line,
                   const std::function<const char*(int, const std::string&)>& pick) {
    // The output is the input with the chosen values swapped in. The text between and around
    // matches is copied unchanged.
    std::string out;
    // Counts only the non-id pairs, in order of appearance. numericPairCount produces the same
    // indices, so a target index picks the same pair in both.
    int index = 0;
    // Marks the end of the last copied match. The unmatched text from here to the next match is
    // copied before that match is handled.
    auto last = line.cbegin();
    for (std::sregex_iterator it(line.begin(), line.end(), numericPair()), end; it != end; ++it) {
        const std::smatch& m = *it;
        out.append(last, m[0].first);
        const std::string name = m[1].str();
        // An id pair is never offered to `pick` and does not advance `index`. For "(player_type
        // (id 3)(player_decay 0.5))", index 0 is player_decay.
        const char* value = name == "id" ? nullptr : pick(index++, name);
        // A null pick keeps the match exactly as it was. Otherwise the pair is rebuilt with the
        // same name and the new text.
        out += value ? "(" + name + " " + value + ")" : m[0].str();
        last = m[0].second;
    }
    // Copies whatever follows the last match, including the closing parenthesis of the message.
    out.append(last, line.cend());
    return out;
}

// Counts pairs by running mutate with a picker that only counts and keeps every value. It
// therefore uses the same regex and the same id exclusion that the one-at-a-time loop uses.
int numericPairCount(const std::string& line) {
    int n = 0;
    // The first argument, the index, is ignored because the counter itself gives the total.
    mutate(line, [&n](int, const std::string&) -> const char* {
        ++n;
        return nullptr;
    });
    return n;
}

// Zero, the unit values, huge finite values of either sign, and a positive value barely above
// zero. Each is tried against every numeric pair.
const char* const EXTREMES[] = {"0", "-1", "1", "1e300", "-1e300", "5e-324"};

// Loads the three kinds of message into the singletons and checks every derived value.
// Returns the failures; `reports` gets the number of report lines per message kind.
std::vector<std::string> loadAndCheck(const std::string& server, const std::string& player,
                                      const std::vector<std::string>& types,
                                      const std::string& context, std::vector<int>* reports) {
    // Every run starts from the defaults. A refused value keeps the previous value, so without
    // this reset a value accepted in an earlier run would still be in force.
    ServerParam::instance().setDefaults();
    PlayerParam::instance().setDefaults();
    PlayerTypeSet::instance().clear();
    // The vector is refilled: index 0 is the server message, 1 the player message, then one entry
    // per type line.
    reports->clear();
    // Output is captured per message so that each report count belongs to a single message.
    testing::internal::CaptureStderr();
    // The parse result is ignored. This function judges messages only by the derived values
    // afterwards and the report counts.
    ServerParam::instance().parse(server);
    reports->push_back(lineCount(testing::internal::GetCapturedStderr()));
    testing::internal::CaptureStderr();
    PlayerParam::instance().parse(player);
    reports->push_back(lineCount(testing::internal::GetCapturedStderr()));
    for (const std::string& line : types) {
        testing::internal::CaptureStderr();
        // Each type line is handed to the set, which can register the type it describes.
        PlayerTypeSet::instance().parse(std::string_view(line));
        reports->push_back(lineCount(testing::internal::GetCapturedStderr()));
    }

    FiniteCheck c(context);
    // The checks read the shared instance that the messages above were parsed into.
    const ServerParam& sp = ServerParam::i();
    checkServerParam(sp, c);
    // The set's default type is checked as well as a type built directly from the received server
    // values.
    checkPlayerType(PlayerTypeSet::i().defaultType(), sp, c);
    checkPlayerType(PlayerType(sp), sp, c);
    // Covers every type the set registered from the messages, whatever their ids.
    for (const auto& [id, t] : PlayerTypeSet::i().playerTypeMap()) checkPlayerType(t, sp, c);
    return c.failures();
}

// gtest builds the streamed message only when the expectation fails, so front() is read only on a
// non-empty list, and the second entry only when it exists.
void expectNoFailures(const std::vector<std::string>& failures) {
    EXPECT_TRUE(failures.empty()) << failures.size() << " failures, first: " << failures.front()
                                  << (failures.size() > 1 ? "\n" + failures[1] : "");
}

}  // namespace

// The unmutated recording must produce no reports and no failed checks. This keeps the ranges from
// refusing values a real version-19 server sends.
TEST_F(ParamTest, RecordedMessagesPassWithoutReport) {
    const Recorded& r = recorded();
    ASSERT_FALSE(r.server.empty());
    ASSERT_FALSE(r.player.empty());
    // The recording must hold exactly one server line, one player line and 18 type lines.
    ASSERT_EQ(r.types.size(), 18u);
    std::vector<int> reports;
    expectNoFailures(loadAndCheck(r.server, r.player, r.types, "recorded", &reports));
    // Zero report lines for every message, including each type line.
    for (std::size_t i = 0; i < reports.size(); ++i) EXPECT_EQ(reports[i], 0) << "message " << i;
    // Every recorded type is registered, so none was lost or merged.
    EXPECT_EQ(PlayerTypeSet::i().playerTypeMap().size(), 18u);
    // The default connectWait is 300. Reading 30 shows the recorded value was applied.
    EXPECT_EQ(ServerParam::i().connectWait(), 30);  // the recording's own value did land
}

// Each absurd finite value must be refused, with the earlier value kept, exactly one report naming
// the parameter, and the rest of the message still applied.
TEST_F(ParamTest, ServerParamRefusesAbsurdValues) {
    using Get = std::function<double(const ServerParam&)>;
    // Each case pairs the message text with the accessor it affects and the value that must remain
    // afterwards.
    struct Case {
        const char* pair;
        Get get;
        double kept;
    };
    // The `kept` values are the defaults, since each case parses into a new object.
    // (simulator_step -100) is checked through halfTime, which must remain 3000.
    const Case cases[] = {
        {"(ball_decay 1)", &ServerParam::ballDecay, 0.94},
        {"(ball_decay 5)", &ServerParam::ballDecay, 0.94},
        {"(ball_decay -0.1)", &ServerParam::ballDecay, 0.94},
        {"(player_decay 1)", &ServerParam::defaultPlayerDecay, 0.4},
        {"(kickable_margin 0)", &ServerParam::defaultKickableMargin, 0.7},
        {"(kickable_margin -3)", &ServerParam::defaultKickableMargin, 0.7},
        {"(player_size -1)", &ServerParam::defaultPlayerSize, 0.3},
        {"(ball_size 0)", &ServerParam::ballSize, 0.085},
        {"(stamina_max 0)", &ServerParam::staminaMax, 8000.0},
        {"(extra_stamina -1)", &ServerParam::extraStamina, 50.0},
        {"(dash_power_rate 1e300)", &ServerParam::defaultDashPowerRate, 0.006},
        {"(dash_power_rate 0)", &ServerParam::defaultDashPowerRate, 0.006},
        {"(kick_power_rate -0.027)", &ServerParam::kickPowerRate, 0.027},
        {"(player_speed_max 0)", &ServerParam::defaultPlayerSpeedMax, 1.05},
        {"(ball_speed_max -3)", &ServerParam::ballSpeedMax, 3.0},
        {"(player_accel_max 0)", &ServerParam::playerAccelMax, 1.0},
        {"(inertia_moment -10)", &ServerParam::defaultInertiaMoment, 5.0},
        {"(maxpower -100)", &ServerParam::maxPower, 100.0},
        {"(minpower 50)", &ServerParam::minPower, -100.0},
        {"(max_dash_power 1e300)", &ServerParam::maxDashPower, 100.0},
        {"(maxneckang 270)", &ServerParam::maxNeckAngle, 90.0},
        {"(min_catch_angle 10)", &ServerParam::minCatchAngle, -90.0},
        {"(side_dash_rate 1.5)", &ServerParam::sideDashRate, 0.4},
        {"(effort_init 0)", &ServerParam::effortInit, 1.0},
        {"(recover_min 2)", &ServerParam::recoverMin, 0.5},
        {"(effort_dec_thr -0.3)", &ServerParam::effortDecThr, 0.3},
        {"(catchable_area_l -1.2)", &ServerParam::catchableAreaL, 1.2},
        {"(catchable_area_w 0)", &ServerParam::catchableAreaW, 1.0},
        {"(catch_probability 1.5)", &ServerParam::catchProbability, 1.0},
        {"(tackle_dist 0)", &ServerParam::tackleDist, 2.0},
        {"(tackle_width -1)", &ServerParam::tackleWidth, 1.25},
        {"(visible_angle 0)", &ServerParam::visibleAngle, 90.0},
        {"(visible_distance -3)", &ServerParam::visibleDistance, 3.0},
        {"(quantize_step 0)", &ServerParam::quantizeStep, 0.1},
        {"(quantize_step_l 5e-324)", &ServerParam::landmarkQuantizeStep, 0.01},
        {"(half_time 0)", &ServerParam::halfTime, 3000},
        {"(half_time 2000000000)", &ServerParam::halfTime, 3000},
        {"(extra_half_time 0)", &ServerParam::extraHalfTime, 1000},
        {"(simulator_step 0)", &ServerParam::simulatorStep, 100},
        {"(simulator_step -100)", &ServerParam::halfTime, 3000},
        {"(send_step 0)", &ServerParam::sendStep, 150},
        {"(say_msg_size -1)", &ServerParam::playerSayMsgSize, 10},
        {"(freeform_wait_period -600)", &ServerParam::freeformWaitPeriod, 600},
        {"(catch_ban_cycle -5)", &ServerParam::catchBanCycle, 5},
        {"(goal_width 100)", &ServerParam::goalWidth, 14.02},
    };
    // A new ServerParam per case, so one refusal cannot change the value seen by another case.
    for (const Case& c : cases) {
        ServerParam sp;
        // The pair under test sits between two valid pairs. This shows a refusal neither stops the
        // parse early nor skips the pair after it.
        const std::string msg = std::string("(server_param (ckick_margin 2)") + c.pair + "(ball_rand 0.2))";
        testing::internal::CaptureStderr();
        // A refused value does not make the parse fail. It still returns true.
        EXPECT_TRUE(sp.parse(std::string_view(msg))) << c.pair;
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(c.get(sp), c.kept) << c.pair;
        // Exactly one report line per refused pair.
        EXPECT_EQ(lineCount(err), 1) << c.pair << ": " << err;
        // The parameter name is taken from character 1 up to the first space. "(ball_decay 1)"
        // gives "ball_decay", which the report must contain.
        const std::string name = std::string(c.pair).substr(1, std::string(c.pair).find(' ') - 1);
        EXPECT_NE(err.find(name), std::string::npos) << c.pair << ": " << err;
        // The rest of the message still counts.
        EXPECT_EQ(sp.cornerKickMargin(), 2.0) << c.pair;
        // ball_rand appears after the bad pair and must read back as 0.2 instead of its default
        // 0.05.
        EXPECT_EQ(sp.ballRand(), 0.2) << c.pair;
    }

    // A refused value keeps the value received before, not the default.
    ServerParam sp;
    // The first message is accepted and moves both values away from their defaults.
    ASSERT_TRUE(sp.parse(std::string_view("(server_param (ball_decay 0.9)(simulator_step 50))")));
    testing::internal::CaptureStderr();
    // Both values in the second message are refused, giving one report each, so two lines in all.
    ASSERT_TRUE(sp.parse(std::string_view("(server_param (ball_decay 1)(simulator_step 0))")));
    EXPECT_EQ(lineCount(testing::internal::GetCapturedStderr()), 2);
    // 0.9, not the default 0.94, so refusal restores the previous value.
    EXPECT_EQ(sp.ballDecay(), 0.9);
    // With the default step of 100, halfTime is 3000. The step of 50 received earlier still
    // governs it, so halfTime is 6000.
    EXPECT_EQ(sp.halfTime(), 6000);
}

// Values at the very edge of each range must be accepted without any output. Refusals must
// therefore not reach past the absurd cases.
TEST_F(ParamTest, ServerParamAcceptsTheEdgesOfItsRanges) {
    using Get = std::function<double(const ServerParam&)>;
    struct Case {
        const char* pair;
        Get get;
        double value;
    };
    // Several of these sit right next to refused values: ball_decay 0 against refused 1, half_time
    // -1 against refused 0, kickable_margin 5e-324 against refused 0.
    const Case cases[] = {
        {"(ball_decay 0)", &ServerParam::ballDecay, 0.0},
        {"(player_decay 0.999999)", &ServerParam::defaultPlayerDecay, 0.999999},
        {"(half_time -1)", &ServerParam::halfTime, -1},
        {"(dash_angle_step 0)", &ServerParam::dashAngleStep, 0.0},
        {"(tackle_back_dist 0)", &ServerParam::tackleBackDist, 0.0},
        {"(min_dash_power -100)", &ServerParam::minDashPower, -100.0},
        {"(effort_min 0)", &ServerParam::effortMin, 0.0},
        {"(stamina_capacity -1)", &ServerParam::staminaCapacity, -1.0},
        {"(kickable_margin 5e-324)", &ServerParam::defaultKickableMargin, 5e-324},
        {"(visible_angle 360)", &ServerParam::visibleAngle, 360.0},
    };
    for (const Case& c : cases) {
        ServerParam sp;
        testing::internal::CaptureStderr();
        // A single pair wrapped in its own message, so the parse result and the output belong to
        // that pair alone.
        EXPECT_TRUE(sp.parse(std::string_view(std::string("(server_param ") + c.pair + ")"))) << c.pair;
        // Completely empty output is required, not just zero counted lines.
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << c.pair;
        // The accepted value is stored exactly as sent.
        EXPECT_EQ(c.get(sp), c.value) << c.pair;
    }
}

// The PlayerType version of the refusal test. Each bad pair must leave the default, produce one
// report, and leave the id and the pairs around it applied.
TEST_F(ParamTest, PlayerTypeRefusesAbsurdValues) {
    using Get = std::function<double(const PlayerType&)>;
    struct Case {
        const char* pair;
        Get get;
        double kept;
    };
    const Case cases[] = {
        {"(player_decay 1)", &PlayerType::playerDecay, 0.4},
        {"(player_decay -0.5)", &PlayerType::playerDecay, 0.4},
        {"(player_speed_max 0)", &PlayerType::playerSpeedMax, 1.05},
        {"(dash_power_rate 1e300)", &PlayerType::dashPowerRate, 0.006},
        {"(player_size -1)", &PlayerType::playerSize, 0.3},
        {"(kickable_margin 0)", &PlayerType::kickableMargin, 0.7},
        {"(kickable_margin -3)", &PlayerType::kickableMargin, 0.7},
        {"(inertia_moment -10)", &PlayerType::inertiaMoment, 5.0},
        {"(stamina_inc_max -45)", &PlayerType::staminaIncMax, 45.0},
        {"(extra_stamina 1e300)", &PlayerType::extraStamina, 50.0},
        {"(effort_max 0)", &PlayerType::effortMax, 1.0},
        {"(effort_min 1.5)", &PlayerType::effortMin, 0.6},
        {"(kick_power_rate 0)", &PlayerType::kickPowerRate, 0.027},
        {"(kick_rand -0.1)", &PlayerType::kickRand, 0.1},
        {"(foul_detect_probability 2)", &PlayerType::foulDetectProbability, 0.5},
        {"(catchable_area_l_stretch 3)", &PlayerType::catchAreaLengthStretch, 1.0},
        {"(catchable_area_l_stretch 0)", &PlayerType::catchAreaLengthStretch, 1.0},
        {"(unum_far_length -20)", &PlayerType::unumFarLength, 20.0},
        {"(dist_noise_rate -1)", &PlayerType::distNoiseRate, 0.0125},
    };
    // A new type per case, so every `kept` value is a default.
    for (const Case& c : cases) {
        PlayerType t;
        // The pair under test sits between valid flag_chg_far_length and land_dist_noise_rate
        // pairs, after the id.
        const auto msg = rcsc::parse_sexp(std::string("(player_type (id 4)(flag_chg_far_length 25)") + c.pair
                                          + "(land_dist_noise_rate 0.002))");
        ASSERT_TRUE(msg) << c.pair;
        testing::internal::CaptureStderr();
        // Parsing still succeeds with one value refused.
        EXPECT_TRUE(t.parse(*msg)) << c.pair;
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(lineCount(err), 1) << c.pair << ": " << err;
        // The id must land even when a later pair is refused.
        EXPECT_EQ(t.id(), 4) << c.pair;
        // 25 instead of the default 20, so the pair before the bad one was applied.
        EXPECT_EQ(t.flagChgFarLength(), 25.0) << c.pair;
        // 0.002 instead of the default 0.00125, so the pair after the bad one was applied too.
        EXPECT_EQ(t.landDistNoiseRate(), 0.002) << c.pair;
        EXPECT_EQ(c.get(t), c.kept) << c.pair;
    }

    // A type whose motion values are all unusable moves like the default type.
    PlayerType t;
    // Speed, decay, dash power rate and effort are all unusable. All four must be refused, giving
    // four report lines.
    const auto msg = rcsc::parse_sexp(
        "(player_type (id 7)(player_speed_max 0)(player_decay 1)(dash_power_rate -1)(effort_max 0))");
    ASSERT_TRUE(msg);
    testing::internal::CaptureStderr();
    EXPECT_TRUE(t.parse(*msg));
    EXPECT_EQ(lineCount(testing::internal::GetCapturedStderr()), 4);
    // Expected to match the motion of a type with default values, since every refused motion value
    // keeps its default.
    EXPECT_NEAR(t.realSpeedMax(), 1.0, 1e-9);
    EXPECT_EQ(t.cyclesToReachMaxSpeed(), 6);
}

// The PlayerParam version of the refusal test. It also checks that a refused value is wrapped
// between two pairs that must still land.
TEST_F(ParamTest, PlayerParamRefusesAbsurdValues) {
    using Get = std::function<double(const PlayerParam&)>;
    struct Case {
        const char* pair;
        Get get;
        double kept;
    };
    const Case cases[] = {
        {"(player_types 0)", &PlayerParam::playerTypes, 18},
        {"(player_types -5)", &PlayerParam::playerTypes, 18},
        {"(subs_max -1)", &PlayerParam::subsMax, 3},
        {"(pt_max -1)", &PlayerParam::ptMax, 1},
        {"(player_decay_delta_max 2)", &PlayerParam::playerDecayDeltaMax, 0.1},
        {"(new_dash_power_rate_delta_min -1e300)", &PlayerParam::newDashPowerRateDeltaMin, -0.0012},
        {"(inertia_moment_delta_factor 1e300)", &PlayerParam::inertiaMomentDeltaFactor, 25.0},
        {"(catchable_area_l_stretch_max 0)", &PlayerParam::catchableAreaLStretchMax, 1.3},
        {"(catchable_area_l_stretch_min -1)", &PlayerParam::catchableAreaLStretchMin, 1.0},
        {"(extra_stamina_delta_max 1e300)", &PlayerParam::extraStaminaDeltaMax, 50.0},
    };
    for (const Case& c : cases) {
        PlayerParam pp;
        testing::internal::CaptureStderr();
        // kick_rand_delta_factor 2 comes before the bad pair and random_seed 7 after it. Both must
        // be applied.
        EXPECT_TRUE(pp.parse(std::string_view(std::string("(player_param (kick_rand_delta_factor 2)") + c.pair
                                              + "(random_seed 7))")))
            << c.pair;
        const std::string err = testing::internal::GetCapturedStderr();
        // Exactly one report line per refused pair.
        EXPECT_EQ(lineCount(err), 1) << c.pair << ": " << err;
        EXPECT_EQ(c.get(pp), c.kept) << c.pair;
        // The seed defaults to -1. Reading 7 shows parsing continued past the refused pair.
        EXPECT_EQ(pp.randomSeed(), 7) << c.pair;
        EXPECT_EQ(pp.kickRandDeltaFactor(), 2.0) << c.pair;
    }
}

// Combines accepted extremes in one ServerParam and requires every derived value to stay finite
// and bounded.
TEST_F(ParamTest, DerivedValuesStayFiniteAtTheEdges) {
    // Accepted but extreme: a type that barely moves, barely kicks and almost never slows.
    ServerParam sp;
    // Every value here lies inside its range, so the parse must accept all of them.
    ASSERT_TRUE(sp.parse(std::string_view(
        "(server_param (player_decay 0.9999999999999999)(player_accel_max 5e-324)"
        "(dash_angle_step 5e-324)(kickable_margin 5e-324)(player_speed_max 100))")));
    // A type built from these values gets the decay close to 1, the tiny acceleration and the
    // speed maximum of 100.
    const PlayerType t(sp);
    FiniteCheck c("edges");
    checkServerParam(sp, c);
    checkPlayerType(t, sp, c);
    expectNoFailures(c.failures());
    // With an acceleration of 5e-324, even 10 m cannot be reached within the cap, so the cap
    // itself is returned.
    EXPECT_EQ(t.cyclesToReachDistance(10.0), PlayerType::MAX_CYCLES_TO_REACH);
    EXPECT_EQ(t.cyclesToReachDistance(1e300), PlayerType::MAX_CYCLES_TO_REACH);
    EXPECT_EQ(sp.discretizeDashAngle(37.3), 37.3);  // too fine a step: continuous

    // A sane type asked for an absurd distance gets the bound, not an overflowed int.
    const PlayerType normal(ServerParam::i());
    // Even a normal type must return the cap for 1e300 instead of an overflowed int.
    EXPECT_EQ(normal.cyclesToReachDistance(1e300), PlayerType::MAX_CYCLES_TO_REACH);
    // 1e5 m stays under the cap, so a normal type only reaches the bound for distances beyond
    // that.
    EXPECT_LT(normal.cyclesToReachDistance(1e5), PlayerType::MAX_CYCLES_TO_REACH);
}

// Mutates the recorded messages in every way listed below. Failures are collected across all runs
// and reported once at the end.
TEST_F(ParamTest, MutatedRecordedMessagesKeepDerivedValuesFinite) {
    const Recorded& r = recorded();
    ASSERT_FALSE(r.server.empty());
    ASSERT_FALSE(r.player.empty());
    ASSERT_EQ(r.types.size(), 18u);
    std::vector<int> reports;
    std::vector<std::string> failures;
    // Each run adds its failures to the shared list. `reports` is overwritten on every call, so it
    // describes only the latest run.
    const auto run = [&](const std::string& server, const std::string& player,
                         const std::vector<std::string>& types, const std::string& context) {
        const auto f = loadAndCheck(server, player, types, context, &reports);
        failures.insert(failures.end(), f.begin(), f.end());
    };

    // Each extreme is tried first on all pairs together, then on each pair alone.
    for (const char* value : EXTREMES) {
        // The picker ignores index and name, so every numeric pair of every message receives
        // `value`.
        const auto all = [value](int, const std::string&) { return value; };
        // Every number of every message at once.
        std::vector<std::string> types;
        for (const std::string& line : r.types) types.push_back(mutate(line, all));
        run(mutate(r.server, all), mutate(r.player, all), types, std::string("all ") + value);

        // One number at a time: at most one report, and only for that number.
        const auto one = [value](int target) {
            return [value, target](int index, const std::string&) -> const char* {
                return index == target ? value : nullptr;
            };
        };
        const int server_pairs = numericPairCount(r.server);
        // More than 150 pairs are required, so the regex must match most of the recorded server
        // message.
        ASSERT_GT(server_pairs, 150);
        for (int i = 0; i < server_pairs; ++i) {
            run(mutate(r.server, one(i)), r.player, r.types, "server pair " + std::to_string(i) + " " + value);
            // A single changed pair may cause at most one report: zero if accepted, one if
            // refused.
            EXPECT_LE(reports[0], 1) << "server pair " << i << " = " << value;
        }
        for (int i = 0; i < numericPairCount(r.player); ++i) {
            // The server message stays unmutated while each player pair is changed in turn.
            run(r.server, mutate(r.player, one(i)), r.types, "player pair " + std::to_string(i) + " " + value);
            EXPECT_LE(reports[1], 1) << "player pair " << i << " = " << value;
        }
        for (std::size_t k = 0; k < r.types.size(); ++k) {
            for (int i = 0; i < numericPairCount(r.types[k]); ++i) {
                // Each type line is loaded alone, so reports[2] is its report count. mutate never
                // changes the id, so the type still registers.
                std::vector<std::string> mutated = {mutate(r.types[k], one(i))};
                run(r.server, r.player, mutated, "type line " + std::to_string(k) + " pair " + std::to_string(i) + " " + value);
                EXPECT_LE(reports[2], 1) << "type line " << k << " pair " << i << " = " << value;
                // Exactly one type must be registered. A mutated value must not cost the type its
                // place in the set.
                EXPECT_EQ(PlayerTypeSet::i().playerTypeMap().size(), 1u);
            }
        }
    }

    // Mixtures: each number independently kept or replaced by one of the extremes, so that
    // accepted edge values (0, 1, 5e-324...) meet each other.
    std::uint64_t state = 0x9e3779b97f4a7c15ULL;
    // Advances a 64-bit state by multiply and add, wrapping modulo 2^64. It keeps bits 33 and up
    // and takes the remainder by 10. Remainders 0 to 5 choose an extreme, so about six pairs in
    // ten are replaced.
    const auto mix = [&state](int, const std::string&) -> const char* {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        const int k = static_cast<int>((state >> 33) % 10);
        return k < 6 ? EXTREMES[k] : nullptr;
    };
    // The state carries over from round to round, so each of the 200 rounds gets a different
    // mixture. The sequence is the same on every run, so a failure repeats.
    for (int round = 0; round < 200; ++round) {
        std::vector<std::string> types;
        for (const std::string& line : r.types) types.push_back(mutate(line, mix));
        run(mutate(r.server, mix), mutate(r.player, mix), types, "mixture " + std::to_string(round));
    }
    // One assertion for all collected failures. It prints the count and the first two.
    expectNoFailures(failures);
}
