// Every parameter's value before the server's messages arrive: the player reads these until
// (server_param ...) and (player_param ...) come, and keeps them for any name a server version
// does not send. Each one is the default of rcssserver 19.
#include "param_fixture.h"

#include <functional>
#include <vector>

using rcsc::PlayerParam;
using rcsc::PlayerType;
using rcsc::ServerParam;

namespace {

// Describes one expected default as three parts: a printable name for the failure message, a way
// to read the value from a parameter object, and the number it must equal. The table functions and
// the PlayerType test all build lists of these and hand them to expectDefaults.
template <class Param>
struct Default {
    // Only used to label a failing check. It does not have to match the accessor, although every
    // table here spells it the same way.
    const char* name;
    // Holds an accessor member-function pointer such as &ServerParam::goalWidth. std::function
    // calls it on the object passed in and converts an int or bool result to double, so one table
    // can mix lengths, counts such as tackleCycles and flags such as useOffside, where true is
    // compared as 1.0.
    std::function<double(const Param&)> get;
    // Stored as double, so integer and boolean expectations are widened when the table is built.
    // For example, the entry 6000 for playerPort and the entry true for useOffside become 6000.0
    // and 1.0.
    double value;
};

// Checks every row of `table` against `param` and keeps going past a mismatch. One run therefore
// reports every wrong default rather than only the first. An empty table passes without checking
// anything.
template <class Param>
void expectDefaults(const Param& param, const std::vector<Default<Param>>& table,
                    const char* context) {
    // Rows are visited in table order, so failures are reported in the order the table lists them.
    for (const Default<Param>& d : table) {
        // This is an exact comparison of doubles. It holds because both sides come from the same
        // decimal literal rounded the same way. `context` tells the freshly constructed pass apart
        // from the pass after setDefaults.
        EXPECT_EQ(d.get(param), d.value) << context << ": " << d.name;
    }
}

// Every value the class reads from (server_param ...), by accessor.
const std::vector<Default<ServerParam>>& serverDefaults() {
    // A function-local static is built once, on the first call, and shared by both passes of the
    // server test. The accessors are read only when expectDefaults calls them, not when the table
    // is built.
    static const std::vector<Default<ServerParam>> table = {
        {"goalWidth", &ServerParam::goalWidth, 14.02},
        {"cornerKickMargin", &ServerParam::cornerKickMargin, 1.0},
        {"controlRadius", &ServerParam::controlRadius, 2.0},
        {"ballStuckArea", &ServerParam::ballStuckArea, 3.0},
        {"maxPower", &ServerParam::maxPower, 100.0},
        {"minPower", &ServerParam::minPower, -100.0},
        {"maxDashPower", &ServerParam::maxDashPower, 100.0},
        {"serverMinDashPower", &ServerParam::serverMinDashPower, 0.0},
        {"maxDashAngle", &ServerParam::maxDashAngle, 180.0},
        {"minDashAngle", &ServerParam::minDashAngle, -180.0},
        {"dashAngleStep", &ServerParam::dashAngleStep, 1.0},
        {"sideDashRate", &ServerParam::sideDashRate, 0.4},
        {"backDashRate", &ServerParam::backDashRate, 0.7},
        {"maxMoment", &ServerParam::maxMoment, 180.0},
        {"minMoment", &ServerParam::minMoment, -180.0},
        {"maxNeckMoment", &ServerParam::maxNeckMoment, 180.0},
        {"minNeckMoment", &ServerParam::minNeckMoment, -180.0},
        {"maxNeckAngle", &ServerParam::maxNeckAngle, 90.0},
        {"minNeckAngle", &ServerParam::minNeckAngle, -90.0},
        {"ballSize", &ServerParam::ballSize, 0.085},
        {"ballDecay", &ServerParam::ballDecay, 0.94},
        {"ballRand", &ServerParam::ballRand, 0.05},
        {"ballSpeedMax", &ServerParam::ballSpeedMax, 3.0},
        {"ballAccelMax", &ServerParam::ballAccelMax, 2.7},
        {"ballWeight", &ServerParam::ballWeight, 0.2},
        {"stoppedBallVel", &ServerParam::stoppedBallVel, 0.01},
        {"defaultPlayerSize", &ServerParam::defaultPlayerSize, 0.3},
        {"defaultPlayerDecay", &ServerParam::defaultPlayerDecay, 0.4},
        {"defaultPlayerSpeedMax", &ServerParam::defaultPlayerSpeedMax, 1.05},
        {"defaultDashPowerRate", &ServerParam::defaultDashPowerRate, 0.006},
        {"defaultKickableMargin", &ServerParam::defaultKickableMargin, 0.7},
        {"defaultInertiaMoment", &ServerParam::defaultInertiaMoment, 5.0},
        {"playerAccelMax", &ServerParam::playerAccelMax, 1.0},
        {"playerRand", &ServerParam::playerRand, 0.1},
        {"playerWeight", &ServerParam::playerWeight, 60.0},
        {"playerSpeedMaxMin", &ServerParam::playerSpeedMaxMin, 0.75},
        {"kickPowerRate", &ServerParam::kickPowerRate, 0.027},
        {"kickRand", &ServerParam::kickRand, 0.1},
        {"kickRandFactorLeft", &ServerParam::kickRandFactorLeft, 1.0},
        {"kickRandFactorRight", &ServerParam::kickRandFactorRight, 1.0},
        {"playerRandFactorLeft", &ServerParam::playerRandFactorLeft, 1.0},
        {"playerRandFactorRight", &ServerParam::playerRandFactorRight, 1.0},
        {"slownessOnTopForLeftTeam", &ServerParam::slownessOnTopForLeftTeam, 1.0},
        {"slownessOnTopForRightTeam", &ServerParam::slownessOnTopForRightTeam, 1.0},
        {"staminaMax", &ServerParam::staminaMax, 8000.0},
        {"staminaIncMax", &ServerParam::staminaIncMax, 45.0},
        {"staminaCapacity", &ServerParam::staminaCapacity, 130600.0},
        {"extraStamina", &ServerParam::extraStamina, 50.0},
        {"recoverInit", &ServerParam::recoverInit, 1.0},
        {"recoverDecThr", &ServerParam::recoverDecThr, 0.3},
        {"recoverDec", &ServerParam::recoverDec, 0.002},
        {"recoverMin", &ServerParam::recoverMin, 0.5},
        {"effortInit", &ServerParam::effortInit, 1.0},
        {"effortDecThr", &ServerParam::effortDecThr, 0.3},
        {"effortDec", &ServerParam::effortDec, 0.005},
        {"effortIncThr", &ServerParam::effortIncThr, 0.6},
        {"effortInc", &ServerParam::effortInc, 0.01},
        {"effortMin", &ServerParam::effortMin, 0.6},
        {"tackleDist", &ServerParam::tackleDist, 2.0},
        {"tackleBackDist", &ServerParam::tackleBackDist, 0.0},
        {"tackleWidth", &ServerParam::tackleWidth, 1.25},
        {"tackleExponent", &ServerParam::tackleExponent, 6.0},
        {"tackleCycles", &ServerParam::tackleCycles, 10},
        {"tacklePowerRate", &ServerParam::tacklePowerRate, 0.027},
        {"tackleRandFactor", &ServerParam::tackleRandFactor, 2.0},
        {"maxTacklePower", &ServerParam::maxTacklePower, 100.0},
        {"maxBackTacklePower", &ServerParam::maxBackTacklePower, 0.0},
        {"foulExponent", &ServerParam::foulExponent, 10.0},
        {"foulCycles", &ServerParam::foulCycles, 5},
        {"foulDetectProbability", &ServerParam::foulDetectProbability, 0.5},
        {"redCardProbability", &ServerParam::redCardProbability, 0.0},
        {"catchableAreaL", &ServerParam::catchableAreaL, 1.2},
        {"catchableAreaW", &ServerParam::catchableAreaW, 1.0},
        {"catchProbability", &ServerParam::catchProbability, 1.0},
        {"catchBanCycle", &ServerParam::catchBanCycle, 5},
        {"goalieMaxMoves", &ServerParam::goalieMaxMoves, 2},
        {"maxCatchAngle", &ServerParam::maxCatchAngle, 90.0},
        {"minCatchAngle", &ServerParam::minCatchAngle, -90.0},
        {"visibleAngle", &ServerParam::visibleAngle, 90.0},
        {"visibleDistance", &ServerParam::visibleDistance, 3.0},
        {"quantizeStep", &ServerParam::quantizeStep, 0.1},
        {"landmarkQuantizeStep", &ServerParam::landmarkQuantizeStep, 0.01},
        {"distNoiseRate", &ServerParam::distNoiseRate, 0.0125},
        {"focusDistNoiseRate", &ServerParam::focusDistNoiseRate, 0.0125},
        {"landDistNoiseRate", &ServerParam::landDistNoiseRate, 0.00125},
        {"landFocusDistNoiseRate", &ServerParam::landFocusDistNoiseRate, 0.00125},
        {"playerSayMsgSize", &ServerParam::playerSayMsgSize, 10},
        {"audioCutDist", &ServerParam::audioCutDist, 50.0},
        {"hearMax", &ServerParam::hearMax, 1},
        {"hearInc", &ServerParam::hearInc, 1},
        {"hearDecay", &ServerParam::hearDecay, 1},
        {"sayCoachMsgSize", &ServerParam::sayCoachMsgSize, 128},
        {"sayCoachCountMax", &ServerParam::sayCoachCountMax, 128},
        {"freeformWaitPeriod", &ServerParam::freeformWaitPeriod, 600},
        {"freeformSendPeriod", &ServerParam::freeformSendPeriod, 20},
        {"clangWinSize", &ServerParam::clangWinSize, 300},
        {"clangDefineWin", &ServerParam::clangDefineWin, 1},
        {"clangMetaWin", &ServerParam::clangMetaWin, 1},
        {"clangAdviceWin", &ServerParam::clangAdviceWin, 1},
        {"clangInfoWin", &ServerParam::clangInfoWin, 1},
        {"clangDelWin", &ServerParam::clangDelWin, 1},
        {"clangRuleWin", &ServerParam::clangRuleWin, 1},
        {"clangMessDelay", &ServerParam::clangMessDelay, 50},
        {"clangMessPerCycle", &ServerParam::clangMessPerCycle, 1},
        {"pointToBan", &ServerParam::pointToBan, 5},
        {"pointToDuration", &ServerParam::pointToDuration, 20},
        {"useOffside", &ServerParam::useOffside, true},
        {"forbidKickOffOffside", &ServerParam::forbidKickOffOffside, true},
        {"offsideActiveAreaSize", &ServerParam::offsideActiveAreaSize, 2.5},
        {"offsideKickMargin", &ServerParam::offsideKickMargin, 9.15},
        {"backPasses", &ServerParam::backPasses, true},
        {"freeKickFaults", &ServerParam::freeKickFaults, true},
        {"properGoalKicks", &ServerParam::properGoalKicks, false},
        {"maxGoalKicks", &ServerParam::maxGoalKicks, 3},
        {"illegalDefenseNumber", &ServerParam::illegalDefenseNumber, 0},
        {"illegalDefenseDuration", &ServerParam::illegalDefenseDuration, 20},
        {"illegalDefenseDistX", &ServerParam::illegalDefenseDistX, 16.5},
        {"illegalDefenseWidth", &ServerParam::illegalDefenseWidth, 40.32},
        {"dropBallTime", &ServerParam::dropBallTime, 100},
        {"halfTimeSeconds", &ServerParam::halfTimeSeconds, 300},
        {"extraHalfTimeSeconds", &ServerParam::extraHalfTimeSeconds, 100},
        {"nrNormalHalfs", &ServerParam::nrNormalHalfs, 2},
        {"nrExtraHalfs", &ServerParam::nrExtraHalfs, 2},
        {"penaltyShootOuts", &ServerParam::penaltyShootOuts, true},
        {"goldenGoal", &ServerParam::goldenGoal, false},
        {"simulatorStep", &ServerParam::simulatorStep, 100},
        {"senseBodyStep", &ServerParam::senseBodyStep, 100},
        {"sendStep", &ServerParam::sendStep, 150},
        {"sendViStep", &ServerParam::sendViStep, 100},
        {"recvStep", &ServerParam::recvStep, 10},
        {"synchMode", &ServerParam::synchMode, false},
        {"synchOffset", &ServerParam::synchOffset, 60},
        {"synchSeeOffset", &ServerParam::synchSeeOffset, 0},
        {"synchMicroSleep", &ServerParam::synchMicroSleep, 1},
        {"slowDownFactor", &ServerParam::slowDownFactor, 1},
        {"autoMode", &ServerParam::autoMode, false},
        {"kickOffWait", &ServerParam::kickOffWait, 100},
        {"connectWait", &ServerParam::connectWait, 300},
        {"gameOverWait", &ServerParam::gameOverWait, 100},
        {"penBeforeSetupWait", &ServerParam::penBeforeSetupWait, 10},
        {"penSetupWait", &ServerParam::penSetupWait, 70},
        {"penReadyWait", &ServerParam::penReadyWait, 10},
        {"penTakenWait", &ServerParam::penTakenWait, 150},
        {"penNrKicks", &ServerParam::penNrKicks, 5},
        {"penMaxExtraKicks", &ServerParam::penMaxExtraKicks, 5},
        {"penDistX", &ServerParam::penDistX, 42.5},
        {"penMaxGoalieDistX", &ServerParam::penMaxGoalieDistX, 14.0},
        {"penAllowMultKicks", &ServerParam::penAllowMultKicks, true},
        {"penRandomWinner", &ServerParam::penRandomWinner, false},
        {"penCoachMovesPlayers", &ServerParam::penCoachMovesPlayers, true},
        {"fullstateLeft", &ServerParam::fullstateLeft, false},
        {"fullstateRight", &ServerParam::fullstateRight, false},
        {"coachMode", &ServerParam::coachMode, false},
        {"coachWithRefereeMode", &ServerParam::coachWithRefereeMode, false},
        {"oldCoachHear", &ServerParam::oldCoachHear, false},
        {"startGoalLeft", &ServerParam::startGoalLeft, 0},
        {"startGoalRight", &ServerParam::startGoalRight, 0},
        {"teamActuatorNoise", &ServerParam::teamActuatorNoise, false},
        {"playerPort", &ServerParam::playerPort, 6000},
        {"trainerPort", &ServerParam::trainerPort, 6001},
        {"onlineCoachPort", &ServerParam::onlineCoachPort, 6002},
        {"windForce", &ServerParam::windForce, 0.0},
        {"windDir", &ServerParam::windDir, 0.0},
        {"windRand", &ServerParam::windRand, 0.0},
        {"windAngle", &ServerParam::windAngle, 0.0},
        {"windNone", &ServerParam::windNone, false},
        {"windRandom", &ServerParam::windRandom, false},
    };
    // A reference to the static is returned, so no call copies the table.
    return table;
}

// The PlayerParam counterpart of serverDefaults. It covers the values carried by (player_param
// ...), including the random seed and the ranges for each heterogeneous-type attribute.
const std::vector<Default<PlayerParam>>& playerDefaults() {
    // Built once on the first call, like the server table. Entries such as playerTypes 18 and
    // randomSeed -1 are ints widened to double.
    static const std::vector<Default<PlayerParam>> table = {
        {"playerTypes", &PlayerParam::playerTypes, 18},
        {"subsMax", &PlayerParam::subsMax, 3},
        {"ptMax", &PlayerParam::ptMax, 1},
        {"allowMultDefaultType", &PlayerParam::allowMultDefaultType, false},
        {"randomSeed", &PlayerParam::randomSeed, -1},
        {"playerSpeedMaxDeltaMin", &PlayerParam::playerSpeedMaxDeltaMin, 0.0},
        {"playerSpeedMaxDeltaMax", &PlayerParam::playerSpeedMaxDeltaMax, 0.0},
        {"staminaIncMaxDeltaFactor", &PlayerParam::staminaIncMaxDeltaFactor, 0.0},
        {"playerDecayDeltaMin", &PlayerParam::playerDecayDeltaMin, -0.1},
        {"playerDecayDeltaMax", &PlayerParam::playerDecayDeltaMax, 0.1},
        {"inertiaMomentDeltaFactor", &PlayerParam::inertiaMomentDeltaFactor, 25.0},
        {"dashPowerRateDeltaMin", &PlayerParam::dashPowerRateDeltaMin, 0.0},
        {"dashPowerRateDeltaMax", &PlayerParam::dashPowerRateDeltaMax, 0.0},
        {"playerSizeDeltaFactor", &PlayerParam::playerSizeDeltaFactor, -100.0},
        {"newDashPowerRateDeltaMin", &PlayerParam::newDashPowerRateDeltaMin, -0.0012},
        {"newDashPowerRateDeltaMax", &PlayerParam::newDashPowerRateDeltaMax, 0.0008},
        {"newStaminaIncMaxDeltaFactor", &PlayerParam::newStaminaIncMaxDeltaFactor, -6000.0},
        {"kickableMarginDeltaMin", &PlayerParam::kickableMarginDeltaMin, -0.1},
        {"kickableMarginDeltaMax", &PlayerParam::kickableMarginDeltaMax, 0.1},
        {"kickRandDeltaFactor", &PlayerParam::kickRandDeltaFactor, 1.0},
        {"extraStaminaDeltaMin", &PlayerParam::extraStaminaDeltaMin, 0.0},
        {"extraStaminaDeltaMax", &PlayerParam::extraStaminaDeltaMax, 50.0},
        {"effortMaxDeltaFactor", &PlayerParam::effortMaxDeltaFactor, -0.004},
        {"effortMinDeltaFactor", &PlayerParam::effortMinDeltaFactor, -0.004},
        {"kickPowerRateDeltaMin", &PlayerParam::kickPowerRateDeltaMin, 0.0},
        {"kickPowerRateDeltaMax", &PlayerParam::kickPowerRateDeltaMax, 0.0},
        {"foulDetectProbabilityDeltaFactor", &PlayerParam::foulDetectProbabilityDeltaFactor, 0.0},
        {"catchableAreaLStretchMin", &PlayerParam::catchableAreaLStretchMin, 1.0},
        {"catchableAreaLStretchMax", &PlayerParam::catchableAreaLStretchMax, 1.3},
    };
    // Returned by reference to the single static instance.
    return table;
}

}  // namespace

// Checks two things: a newly constructed ServerParam already has every default, and the shared
// instance gets all of them back from setDefaults after a real message has changed some.
TEST_F(ParamTest, ServerParamDefaultsAreTheServers) {
    // A separate local object, not the shared instance. It checks what the constructor produces
    // without depending on what the fixture's SetUp did to the singleton.
    const ServerParam fresh;
    // The "constructed" label marks failures that come from the constructor, not from setDefaults.
    expectDefaults(fresh, serverDefaults(), "constructed");
    // setDefaults after a message puts every value back, not only the ones the message set.
    ServerParam& sp = ServerParam::instance();
    // Takes the (server_param ...) line from the recorded version-19 session. The recorded values
    // differ from the defaults in at least autoMode, so parsing it leaves the instance in a
    // non-default state.
    const auto lines = recordedLines("(server_param ");
    // The test needs exactly one such line. Zero would leave nothing to parse, and more would
    // leave it unclear which message to use.
    ASSERT_EQ(lines.size(), 1u);
    // Parsing must succeed, or the reset that follows would prove nothing.
    ASSERT_TRUE(sp.parse(lines[0]));
    // autoMode defaults to false, so reading true here confirms the recorded message really
    // changed the instance before the reset.
    ASSERT_TRUE(sp.autoMode());
    // Must restore values the recording set, such as autoMode, and also values it left alone.
    sp.setDefaults();
    // The "reset" label separates these failures from the constructor pass above.
    expectDefaults(ServerParam::i(), serverDefaults(), "reset");
}

// The player-parameter version of the same two-phase check: a fresh object first, then the shared
// instance after a recorded (player_param ...) and setDefaults.
TEST_F(ParamTest, PlayerParamDefaultsAreTheServers) {
    // A local object, not the shared instance, so only the constructor is being tested.
    const PlayerParam fresh;
    // Every row of playerDefaults must match before any message is parsed.
    expectDefaults(fresh, playerDefaults(), "constructed");
    // The instance parsed and reset below is the one the fixture also resets around each test.
    PlayerParam& pp = PlayerParam::instance();
    // Uses the same prefix matching as the server test.
    const auto lines = recordedLines("(player_param ");
    // Exactly one player_param line is needed to parse.
    ASSERT_EQ(lines.size(), 1u);
    // Parsing must succeed before the reset can be checked.
    ASSERT_TRUE(pp.parse(lines[0]));
    // randomSeed defaults to -1. A different value shows the message changed at least that field
    // before the reset.
    ASSERT_NE(pp.randomSeed(), -1);
    // Must bring the seed and every other field back, including fields the message left unchanged.
    pp.setDefaults();
    // Compared against the same table as the fresh object, so construction and reset have to
    // agree.
    expectDefaults(PlayerParam::i(), playerDefaults(), "reset");
}

// The observation lengths of a type are not server parameters: a type message without them
// leaves the server's fixed values (the longest distance on the pitch beyond 40 m).
TEST_F(ParamTest, PlayerTypeObservationLengthsDefault) {
    // Local to this test, since no other test reads these PlayerType fields. The four noise rates
    // expected here equal the server defaults in serverDefaults: 0.0125 twice and 0.00125 twice.
    const std::vector<Default<PlayerType>> table = {
        {"unumFarLength", &PlayerType::unumFarLength, 20.0},
        {"unumTooFarLength", &PlayerType::unumTooFarLength, 40.0},
        {"teamFarLength", &PlayerType::teamFarLength, 125.096},
        {"teamTooFarLength", &PlayerType::teamTooFarLength, 125.096},
        {"playerMaxObservationLength", &PlayerType::playerMaxObservationLength, 125.096},
        {"ballVelFarLength", &PlayerType::ballVelFarLength, 20.0},
        {"ballVelTooFarLength", &PlayerType::ballVelTooFarLength, 40.0},
        {"ballMaxObservationLength", &PlayerType::ballMaxObservationLength, 125.096},
        {"flagChgFarLength", &PlayerType::flagChgFarLength, 20.0},
        {"flagChgTooFarLength", &PlayerType::flagChgTooFarLength, 40.0},
        {"flagMaxObservationLength", &PlayerType::flagMaxObservationLength, 125.096},
        {"distNoiseRate", &PlayerType::distNoiseRate, 0.0125},
        {"focusDistNoiseRate", &PlayerType::focusDistNoiseRate, 0.0125},
        {"landDistNoiseRate", &PlayerType::landDistNoiseRate, 0.00125},
        {"landFocusDistNoiseRate", &PlayerType::landFocusDistNoiseRate, 0.00125},
    };
    // A default-constructed type must already carry these lengths and noise rates.
    expectDefaults(PlayerType(), table, "default type");
    // A type built by parsing, as when a (player_type ...) message arrives, so the check covers
    // the parse path as well as the constructor.
    PlayerType received;
    // The message sets only id and player_decay, so every field in the table is one it never
    // names. parse_sexp builds the expression tree that parse reads.
    ASSERT_TRUE(received.parse(rcsc::parse_sexp("(player_type (id 3)(player_decay 0.5))").value()));
    // Confirms that the named value did land. This shows the unchanged lengths checked next are
    // not due to the whole message being ignored.
    ASSERT_EQ(received.playerDecay(), 0.5);
    // Each observation length and noise rate must still equal the default after the type message.
    expectDefaults(received, table, "type 3 without them");
}
