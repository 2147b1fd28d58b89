// Asking for the ball: the through-pass request of a free attacker behind the offside line
// (both wings, the players it excludes, the goalie it assumes, a blocked cone, the bounded
// search) and the escape of a covered attacker with the arm as its memory.
#include "movement/bhv_pass_request.h"
#include "movement/bhv_pre_process.h"
#include "movement/bhv_zentorik_escape.h"

#include "recording_agent.h"

#include <rcsc/common/cmd_line_parser.h>
#include <rcsc/message/audio_memory.h>
#include <rcsc/message/say_messages.h>

#include <boost/make_shared.hpp>

#include <gtest/gtest.h>

#include <cmath>
#include <list>
#include <string>

using rcsc::CommandRecord;
using rcsc::Vector2D;

namespace {

// A recording agent whose library options come from a command line.
class ConfiguredAgent : public rcsc_test::RecordingAgent {
public:
    explicit ConfiguredAgent(int unum = 9) : rcsc_test::RecordingAgent(rcsc::LEFT, unum) {
        mutableWorld().setAudioMemory(boost::make_shared<rcsc::AudioMemory>());
    }
    bool configure(const std::list<std::string>& args) {
        rcsc::CmdLineParser parser(args);
        return rcsc::PlayerAgent::initImpl(parser);
    }
};

// Player 9 free at (30, 15 * wing) behind the offside line (33), teammate 8 on the ball at
// (20, -5 * wing), their goalie at (50, 0) and a defender at (33, -10 * wing): both outside
// the cone the request looks into, inside the rest of the circle around the ball.
void attack(ConfiguredAgent& agent, double wing, bool goalie_known = true)
{
    agent.builder().self({30.0, 15.0 * wing}, 90.0).ball({20.3, -5.0 * wing});
    agent.builder().teammate(8, {20.0, -5.0 * wing});
    if (goalie_known) agent.builder().opponent(1, {50.0, 0.0}).goalie();
    agent.builder().opponent(2, {33.0, -10.0 * wing});
    agent.builder().update();
}

// The point requested this cycle as a teammate hears it; invalid when none.
Vector2D requested(const ConfiguredAgent& agent)
{
    const rcsc::AudioMemory::Ptr heard = agent.heardSay();
    if (heard->passRequest().empty()) return Vector2D::INVALIDATED;
    EXPECT_EQ(heard->passRequest().size(), 1u);
    return heard->passRequest().front().pos_;
}

// Distance of p from the line through a and b.
double off_line(const Vector2D& p, const Vector2D& a, const Vector2D& b)
{
    const Vector2D d = (b - a).normalizedVector();
    return std::fabs((p - a).outerProduct(d));
}

}  // namespace

TEST(PassRequest, AFreeAttackerAsksInTheFirstFreeConeOnEitherWing)
{
    // The 30-degree cone from the ball's direction to the target (44, -9) toward the
    // player's is free; its middle crosses the line player-target at (36.97, -12.01).
    // Mirrored on the other wing.
    for (double wing : {-1.0, 1.0}) {
        ConfiguredAgent agent;
        attack(agent, wing);
        const Vector2D expected(36.97, 12.01 * wing);
        EXPECT_FALSE(agent.run(Bhv_Pass_Request()));
        EXPECT_EQ(agent.queued().body, CommandRecord::Body::None);
        ASSERT_EQ(agent.sayMessages().size(), 1u) << wing;
        EXPECT_LE(requested(agent).dist(expected), 0.2) << wing << " " << requested(agent);

        // Run as part of the pre-process: asked, and the role still decides.
        agent.clear();
        EXPECT_FALSE(agent.run(Bhv_PreProcess()));
        EXPECT_LE(requested(agent).dist(expected), 0.2);
    }
}

TEST(PassRequest, NoRequestWhenAConditionFails)
{
    struct Case {
        const char* what;
        Vector2D self;
        bool teammate_on_ball;
        std::list<std::string> args;
        bool asks;
    };
    const Case cases[] = {
        {"free", {30.0, -15.0}, true, {}, true},
        {"number 0 excludes nobody", {30.0, -15.0}, true, {"--player_number", "0"}, true},
        {"number 6", {30.0, -15.0}, true, {"--player_number", "6"}, true},
        {"offside", {32.8, -15.0}, true, {}, false},
        {"too far behind the line", {24.9, -15.0}, true, {}, false},
        {"in line with the ball", {30.0, -4.0}, true, {}, false},
        // Closer to the ball's x the player's direction lies past the first cone (which is
        // free), so only the distance across decides: more than 10 m.
        {"6 m across from the ball", {25.5, -1.0}, true, {}, false},
        {"8 m across from the ball", {25.5, -3.0}, true, {}, false},
        {"10 m across from the ball", {25.5, -5.0}, true, {}, false},
        {"12 m across from the ball", {25.5, -7.0}, true, {}, true},
        {"too wide of the ball", {30.0, -40.5}, true, {}, false},
        {"nobody of ours on the ball", {30.0, -15.0}, false, {}, false},
        {"a back by number", {30.0, -15.0}, true, {"--player_number", "5"}, false},
        {"the goalie by number", {30.0, -15.0}, true, {"--player_number", "1"}, false},
        {"communication off", {30.0, -15.0}, true, {"--use_communication", "off"}, false},
    };
    for (const Case& c : cases) {
        ConfiguredAgent agent;
        ASSERT_TRUE(agent.configure(c.args)) << c.what;
        agent.builder().self(c.self, 90.0).ball({20.3, 5.0});
        agent.builder().teammate(8, c.teammate_on_ball ? Vector2D(20.0, 5.0) : Vector2D(10.0, 5.0));
        agent.builder().opponent(1, {50.0, 0.0}).goalie();
        agent.builder().opponent(2, {33.0, 10.0});
        agent.builder().update();
        EXPECT_FALSE(agent.run(Bhv_Pass_Request()));
        EXPECT_EQ(agent.sayMessages().size(), c.asks ? 1u : 0u) << c.what;
    }
}

TEST(PassRequest, PlayerOnTheBallDoesNotAsk)
{
    ConfiguredAgent agent;
    attack(agent, -1.0);
    agent.builder().ball({30.3, -15.0});
    agent.builder().update();
    EXPECT_FALSE(agent.run(Bhv_Pass_Request()));
    EXPECT_TRUE(agent.sayMessages().empty());
}

TEST(PassRequest, TargetFromTheGoalieOrItsDefault)
{
    // Player at (28, -15). Goalie known at (50, 0): target (43.4, -9). Unknown: built from
    // (45, 0), target (39.9, -9). Behind their goal line (53.5): the player aims at (50, 0).
    struct Case {
        const char* what;
        bool goalie_known;
        Vector2D goalie;
        Vector2D target;
    };
    const Case cases[] = {
        {"known", true, {50.0, 0.0}, {43.4, -9.0}},
        {"unknown", false, {}, {39.9, -9.0}},
        {"beyond the line", true, {53.5, 0.0}, {50.0, 0.0}},
    };
    const Vector2D self(28.0, -15.0);
    for (const Case& c : cases) {
        ConfiguredAgent agent;
        agent.builder().self(self, 90.0).ball({20.3, 5.0});
        agent.builder().teammate(8, {20.0, 5.0});
        agent.builder().opponent(2, {33.0, 10.0});
        // A second defender level with 2 keeps the offside line at 33 with the goalie unknown
        // too (one opponent alone makes no line).
        agent.builder().opponent(3, {33.0, 25.0});
        if (c.goalie_known) agent.builder().opponent(1, c.goalie).goalie();
        agent.builder().update();
        agent.run(Bhv_Pass_Request());
        const Vector2D point = requested(agent);
        ASSERT_TRUE(point.isValid()) << c.what;
        // The point lies on the line from the player through the target.
        EXPECT_LT(off_line(point, self, c.target), 0.15) << c.what << " " << point;
    }
}

TEST(PassRequest, HeardRequestWhileOnTheBallLeavesTheDecisionToTheRole)
{
    // A teammate asked for the ball last cycle, the player has it with an opponent in front
    // toward their goal: the request is not answered here (no kick, not done).
    ConfiguredAgent agent;
    agent.builder().self({20.0, 0.0}, 0.0).ball({20.5, 0.0});
    agent.builder().opponent(4, {30.0, 2.0});
    agent.builder().update();
    ASSERT_TRUE(agent.world().self().isKickable());
    agent.mutableWorld().audioMemory()->setPassRequest(10, {35.0, 10.0}, agent.world().time());
    ASSERT_FALSE(agent.world().audioMemory()->passRequest().empty());
    EXPECT_FALSE(agent.run(Bhv_Pass_Request()));
    EXPECT_EQ(CommandRecord::Body::None, agent.queued().body);
    EXPECT_TRUE(agent.sayMessages().empty());
}

TEST(PassRequest, BlockedConeGivesNoPointAndNoMessage)
{
    // An opponent in the only cone between the target's direction and the player's.
    ConfiguredAgent agent;
    attack(agent, -1.0);
    agent.builder().opponent(3, {30.0, -5.0});
    agent.builder().update();
    const Vector2D point = Bhv_Pass_Request().getThroughPassBestPos(&agent, {20.3, 5.0}, {44.0, -9.0}, 30.0);
    EXPECT_EQ(point, Bhv_Pass_Request::NO_POINT);
    agent.run(Bhv_Pass_Request());
    EXPECT_TRUE(agent.sayMessages().empty());
}

TEST(PassRequest, SearchStopsAfterAFullTurn)
{
    // The player straight behind the ball: no cone ever passes its direction, and an
    // opponent in every 30-degree cone around the ball.
    ConfiguredAgent agent;
    agent.builder().self({-10.0, 0.1}).ball({0.0, 0.0});
    for (int i = 0; i < 12; ++i) {
        agent.builder().opponent(i < 11 ? i + 1 : -1, Vector2D::polar2vector(5.0, 15.0 + 30.0 * i));
    }
    agent.builder().update();
    EXPECT_EQ(Bhv_Pass_Request().getThroughPassBestPos(&agent, {0.0, 0.0}, {10.0, 5.0}, 30.0),
              Bhv_Pass_Request::NO_POINT);
}

TEST(PassRequest, LinesThatDoNotCrossGiveNoPoint)
{
    // A target on the player itself leaves no line to cross: the free cone is found (the
    // player stands behind the ball, 170 degrees round) but it gives no point.
    ConfiguredAgent agent;
    const Vector2D self = Vector2D::polar2vector(10.0, 170.0);
    agent.builder().self(self).ball({0.0, 0.0});
    agent.builder().update();
    EXPECT_EQ(Bhv_Pass_Request().getThroughPassBestPos(&agent, {0.0, 0.0}, self, 30.0), Bhv_Pass_Request::NO_POINT);
}

// ---------------------------------------------------------------- escape

namespace {

// Player 9 at `self` (by default (30, -15)), teammate 8 on the ball at (20, 5), their
// goalie and a defender on the far side of the ball: offside line at 33, nobody covering.
void escape_world(ConfiguredAgent& agent, const Vector2D& self = {30.0, -15.0})
{
    agent.builder().self(self, 90.0).ball({20.3, 5.0});
    agent.builder().teammate(8, {20.0, 5.0});
    agent.builder().opponent(1, {50.0, 0.0}).goalie();
    agent.builder().opponent(2, {33.0, self.y > 5.0 ? -10.0 : 10.0});
}

}  // namespace

TEST(ZentorikEscape, PointingPlayerAsksEveryCycleUnlessOffsideOrCovered)
{
    struct Case {
        const char* what;
        Vector2D self;
        bool covered;
        bool asks;
    };
    const Case cases[] = {
        {"free", {30.0, -15.0}, false, true},
        {"offside", {33.5, -15.0}, false, false},
        {"covered", {30.0, -15.0}, true, false},
    };
    for (const Case& c : cases) {
        ConfiguredAgent agent;
        escape_world(agent, c.self);
        if (c.covered) agent.builder().opponent(3, c.self + Vector2D(2.0, 0.0));
        const Vector2D pointed = c.self + Vector2D(1.0, 2.0);
        agent.builder().selfPointto(pointed);
        agent.builder().update();
        for (int cycle = 0; cycle < 3; ++cycle) {
            Vector2D home(0.0, 0.0);
            BhvZentorikEscape::escapeFromOpp(&agent, &home);
            EXPECT_EQ(home, pointed) << c.what;
            EXPECT_FALSE(agent.queued().pointto);
            const Vector2D point = requested(agent);
            EXPECT_EQ(point.isValid(), c.asks) << c.what << " cycle " << cycle;
            if (c.asks) {
                EXPECT_LE(point.dist(c.self), 0.2);
            }
            agent.newCycle();
        }
    }
}

TEST(ZentorikEscape, ArmMemoryOnlyForAPointInTheFieldAndAsksWithinThreeMetres)
{
    // The arm at a point up to 3 m away: home is that point and the free player asks for
    // the ball where it stands; farther away it only keeps the point. A point at x 100 or
    // beyond is no choice of the escape: home stays (nobody of ours on the ball).
    struct Case {
        Vector2D pointed_offset;
        bool memory;
        bool asks;
    };
    const Case cases[] = {
        {{3.0, 0.0}, true, true},
        {{3.5, 0.0}, true, false},
        {{30.0, 0.0}, true, false},
        {{70.0, 0.0}, false, false},
    };
    for (const Case& c : cases) {
        ConfiguredAgent agent;
        const Vector2D self(30.0, -15.0);
        agent.builder().self(self, 90.0).ball({20.3, 5.0});
        agent.builder().teammate(8, {10.0, 5.0});
        agent.builder().opponent(1, {50.0, 0.0}).goalie();
        agent.builder().opponent(2, {33.0, 10.0});
        agent.builder().selfPointto(self + c.pointed_offset);
        agent.builder().update();
        Vector2D home(31.0, -14.0);
        BhvZentorikEscape::escapeFromOpp(&agent, &home);
        EXPECT_EQ(home, c.memory ? self + c.pointed_offset : Vector2D(31.0, -14.0)) << c.pointed_offset;
        EXPECT_EQ(c.asks, requested(agent).isValid()) << c.pointed_offset;
    }
}

TEST(ZentorikEscape, CoveredPlayerMovesHalfwayToTheBallWithoutPointing)
{
    ConfiguredAgent agent;
    escape_world(agent);
    agent.builder().opponent(3, {28.0, -14.0});
    agent.builder().update();
    Vector2D home(32.0, -18.0);
    BhvZentorikEscape::escapeFromOpp(&agent, &home);
    EXPECT_LE(home.dist(Vector2D((32.0 + 20.3) / 2.0, (-18.0 + 5.0) / 2.0)), 1.0e-9) << home;
    EXPECT_FALSE(agent.queued().pointto);
    EXPECT_TRUE(agent.sayMessages().empty());
}

TEST(ZentorikEscape, HomeKeptFarFromHomeOrWithoutTeammateOnTheBall)
{
    struct Case {
        const char* what;
        Vector2D home;
        bool teammate_on_ball;
    };
    const Case cases[] = {
        {"more than 10 m from home", {36.0, -24.0}, true},
        {"nobody of ours on the ball", {35.0, -15.0}, false},
    };
    for (const Case& c : cases) {
        ConfiguredAgent agent;
        agent.builder().self({30.0, -15.0}, 90.0).ball({20.3, 5.0});
        agent.builder().teammate(8, c.teammate_on_ball ? Vector2D(20.0, 5.0) : Vector2D(10.0, 5.0));
        agent.builder().opponent(1, {50.0, 0.0}).goalie();
        agent.builder().opponent(2, {33.0, 10.0});
        agent.builder().opponent(3, {28.0, -14.0});  // covering the player
        agent.builder().update();
        Vector2D home = c.home;
        BhvZentorikEscape::escapeFromOpp(&agent, &home);
        EXPECT_EQ(home, c.home) << c.what;
        EXPECT_FALSE(agent.queued().pointto) << c.what;
    }
}

TEST(ZentorikEscape, OffsideHomeOfAFreePlayerTurnsOnsideAndIsPointedAt)
{
    // Home (36, 20 * wing), 7.8 m from the player, beyond the line (33). Turned around the
    // ball away from the player's side first, by 25 and 50 degrees, it stays offside; turned
    // 25 degrees the other way it is onside, and the arm points at it.
    for (double wing : {-1.0, 1.0}) {
        ConfiguredAgent agent;
        escape_world(agent, {30.0, 15.0 * wing});
        agent.builder().update();
        const Vector2D ball(20.3, 5.0);
        Vector2D home(36.0, 20.0 * wing);
        const Vector2D v = home - ball;
        ASSERT_GT((ball + v.rotatedVector(-25.0 * wing)).x, 33.0);
        ASSERT_GT((ball + v.rotatedVector(-50.0 * wing)).x, 33.0);
        const Vector2D expected = ball + v.rotatedVector(25.0 * wing);
        ASSERT_LT(expected.x, 33.0);
        BhvZentorikEscape::escapeFromOpp(&agent, &home);
        EXPECT_LE(home.dist(expected), 1.0e-9) << wing << " " << home;
        ASSERT_TRUE(agent.queued().pointto);
        EXPECT_LE(agent.effector().queuedPointtoTarget().dist(home), 1.0e-6);
    }
}

TEST(ZentorikEscape, CoveredByAnOpponentNearThePlayerOrInThePassingLane)
{
    // Player 9 at (30, -15), the ball at (20.3, 5): the lane is the sector from the ball to
    // the player, 40 degrees either side of the player's direction (-64.1 degrees).
    const Vector2D ball(20.3, 5.0);
    const double to_self = (Vector2D(30.0, -15.0) - ball).th().degree();
    struct Case {
        const char* what;
        Vector2D opponent;
        bool covered;
    };
    const Case cases[] = {
        {"2.5 m behind the player, off the lane", {32.0, -16.5}, true},
        {"3.5 m behind the player", {33.0, -16.5}, false},
        {"in the lane 25 degrees off, 13 m from the player", ball + Vector2D::polar2vector(11.0, to_self + 25.0), true},
        {"45 degrees off", ball + Vector2D::polar2vector(11.0, to_self + 45.0), false},
    };
    for (const Case& c : cases) {
        ConfiguredAgent agent;
        escape_world(agent);
        agent.builder().opponent(3, c.opponent);
        agent.builder().update();
        EXPECT_EQ(c.covered, BhvZentorikEscape::posCheck(&agent, {29.0, -15.0})) << c.what;
    }
}

TEST(PassRequest, EdgesOfTheAreaBehindTheLine)
{
    // Each limit of where the player asks from, met exactly (no request) and just inside
    // (request): 0.5 m behind the offside line (33), 30 m along the field from the ball,
    // 40 m from the ball. Their goalie far across at (50, 30) brings the target near the
    // ball's side, so the cone toward it lies between the ball's line to it and the player.
    struct Case {
        const char* what;
        Vector2D self;
        Vector2D ball;
        bool asks;
    };
    const Case cases[] = {
        {"0.5 m behind the line", {32.5, -15.0}, {20.3, 5.0}, false},
        {"0.6 m behind the line", {32.4, -15.0}, {20.3, 5.0}, true},
        {"30 m along from the ball", {30.0, -15.0}, {0.0, 5.0}, false},
        {"29.9 m along from the ball", {30.0, -15.0}, {0.1, 5.0}, true},
        {"40 m from the ball", {30.0, -22.0}, {6.0, 10.0}, false},
        {"39.9 m from the ball", {30.0, -22.0}, {6.1, 10.0}, true},
    };
    for (const Case& c : cases) {
        ConfiguredAgent agent;
        agent.builder().self(c.self, 90.0).ball(c.ball);
        agent.builder().teammate(8, c.ball - Vector2D(0.3, 0.0));
        agent.builder().opponent(1, {50.0, 30.0}).goalie();
        agent.builder().opponent(2, {33.0, 10.0});
        agent.builder().update();
        ASSERT_NEAR(agent.world().offsideLineX(), 33.0, 1.0e-9) << c.what;
        EXPECT_FALSE(agent.run(Bhv_Pass_Request()));
        EXPECT_EQ(agent.sayMessages().size(), c.asks ? 1u : 0u) << c.what;
    }
}

TEST(PassRequest, TargetOfAPlayerInOurHalfOrNextToTheirGoal)
{
    // The requested point lies on the line from the player through the target.
    //  - Goalie behind their goal line, player at (-5, -15) in our half (defenders at 0): the
    //    target is the goal mouth (50, 0), 55 m ahead.
    //  - Player at (48, -10) just behind defenders at 50, goalie at (53, 20): 70 % of the
    //    way to the goalie across x is 51.5, held at 50; 40 % across y gives 2.
    struct Case {
        const char* what;
        Vector2D self;
        Vector2D ball;
        Vector2D goalie;
        double defenders_x;
        Vector2D target;
    };
    const Case cases[] = {
        {"in our half", {-5.0, -15.0}, {-10.0, 5.0}, {53.5, 0.0}, 0.0, {50.0, 0.0}},
        {"next to their goal", {48.0, -10.0}, {40.0, 5.0}, {53.0, 20.0}, 50.0, {50.0, 2.0}},
    };
    for (const Case& c : cases) {
        ConfiguredAgent agent;
        agent.builder().self(c.self, 90.0).ball(c.ball);
        agent.builder().teammate(8, c.ball - Vector2D(0.3, 0.0));
        agent.builder().opponent(1, c.goalie).goalie();
        agent.builder().opponent(2, {c.defenders_x, 20.0});
        agent.builder().opponent(3, {c.defenders_x, 25.0});
        agent.builder().update();
        ASSERT_NEAR(agent.world().offsideLineX(), c.defenders_x, 1.0e-9) << c.what;
        agent.run(Bhv_Pass_Request());
        const Vector2D point = requested(agent);
        ASSERT_TRUE(point.isValid()) << c.what;
        EXPECT_LT(off_line(point, c.self, c.target), 0.1) << c.what << " " << point;
    }
}

TEST(PassRequest, ConesSkipOnlyTheOpponentsInsideThem)
{
    // Ball at (0, 0), target (10, 0), the player 10 m away at -40 degrees: one cone, from -30
    // to 0 degrees and from 2 m to 10 m, is looked into; the point lies on its middle ray
    // (-15 degrees). An opponent inside blocks it unless seen more than 10 cycles ago; the
    // goalie blocks like any other.
    struct Case {
        const char* what;
        Vector2D opponent;
        int pos_count;
        bool goalie;
        bool free;
    };
    const Case cases[] = {
        {"in the cone", Vector2D::polar2vector(5.0, -15.0), 0, false, false},
        {"seen 10 cycles ago", Vector2D::polar2vector(5.0, -15.0), 10, false, false},
        {"seen 11 cycles ago", Vector2D::polar2vector(5.0, -15.0), 11, false, true},
        {"the goalie", Vector2D::polar2vector(5.0, -15.0), 0, true, false},
        {"1.5 m from the ball", Vector2D::polar2vector(1.5, -15.0), 0, false, true},
        {"2.5 m from the ball", Vector2D::polar2vector(2.5, -15.0), 0, false, false},
        {"9.5 m from the ball", Vector2D::polar2vector(9.5, -15.0), 0, false, false},
        {"10.5 m from the ball", Vector2D::polar2vector(10.5, -15.0), 0, false, true},
        {"beside the cone", Vector2D::polar2vector(5.0, 5.0), 0, false, true},
    };
    for (const Case& c : cases) {
        ConfiguredAgent agent;
        agent.builder().self(Vector2D::polar2vector(10.0, -40.0)).ball({0.0, 0.0});
        rcsc_test::PlayerSpec opp = agent.builder().opponent(2, c.opponent).posCount(c.pos_count);
        if (c.goalie) opp.goalie();
        agent.builder().update();
        const Vector2D point = Bhv_Pass_Request().getThroughPassBestPos(&agent, {0.0, 0.0}, {10.0, 0.0}, 30.0);
        if (c.free) {
            ASSERT_TRUE(point.isValid()) << c.what;
            EXPECT_NEAR(point.th().degree(), -15.0, 1.0e-6) << c.what;
        } else {
            EXPECT_EQ(point, Bhv_Pass_Request::NO_POINT) << c.what;
        }
    }
}

TEST(PassRequest, ShortConesLookFromTheBallItself)
{
    // Target and player at most 2 m from the ball: the cones start at the ball, so an
    // opponent 1 m out blocks the first (-30 to 0 degrees) and the point lies on the middle
    // of the next (-45 degrees). 3 m away they start 2 m out, and the first is free (-15).
    struct Case {
        double reach;
        double direction;
    };
    const Case cases[] = {
        {2.0, -45.0},
        {3.0, -15.0},
    };
    for (const Case& c : cases) {
        ConfiguredAgent agent;
        agent.builder().self({0.0, -c.reach}).ball({0.0, 0.0});
        agent.builder().opponent(2, Vector2D::polar2vector(1.0, -15.0));
        agent.builder().update();
        const Vector2D point = Bhv_Pass_Request().getThroughPassBestPos(&agent, {0.0, 0.0}, {c.reach, 0.0}, 30.0);
        ASSERT_TRUE(point.isValid()) << c.reach;
        EXPECT_NEAR(point.th().degree(), c.direction, 1.0e-6) << c.reach;
    }
}

TEST(ZentorikEscape, OffsideHomeTurnsAwayFromThePlayersSideFirst)
{
    // Home offside at 20 degrees from the ball (33 is the line), the player 7 m off the
    // ball's line on the home's side, near it. Turned 25 degrees toward the player's side it is
    // still offside; 50 degrees that way it is onside and taken, though turning 25 degrees
    // the other way would be onside too. Home at 60 degrees from a ball 0.5 m from the
    // line: only the last turn, 50 degrees away from the player's side, is onside. Both
    // mirrored across the ball's line.
    struct Case {
        const char* what;
        Vector2D ball;
        double home_dir;
        double home_dist;
        double expected_dir;
        Vector2D self_from_ball;
    };
    const Case cases[] = {
        {"second turn", {20.3, 5.0}, 20.0, 14.0, -30.0, {9.7, 7.0}},
        {"last turn", {32.5, 5.0}, 60.0, 10.0, 110.0, {-0.5, 7.0}},
    };
    for (const Case& c : cases) {
        for (double wing : {1.0, -1.0}) {
            ConfiguredAgent agent;
            const Vector2D ball(c.ball.x, c.ball.y * wing);
            const Vector2D home_at = ball + Vector2D::polar2vector(c.home_dist, c.home_dir * wing);
            agent.builder().self(ball + Vector2D(c.self_from_ball.x, c.self_from_ball.y * wing), 90.0).ball(ball);
            agent.builder().teammate(8, ball - Vector2D(0.3, 0.0));
            agent.builder().opponent(1, {50.0, 0.0}).goalie();
            agent.builder().opponent(2, {33.0, -10.0 * wing});
            agent.builder().update();
            ASSERT_NEAR(agent.world().offsideLineX(), 33.0, 1.0e-9) << c.what;
            Vector2D home = home_at;
            BhvZentorikEscape::escapeFromOpp(&agent, &home);
            const Vector2D expected = ball + Vector2D::polar2vector(c.home_dist, c.expected_dir * wing);
            EXPECT_LE(home.dist(expected), 1.0e-6) << c.what << " " << wing << " " << home;
            ASSERT_TRUE(agent.queued().pointto) << c.what;
            EXPECT_LE(agent.effector().queuedPointtoTarget().dist(expected), 1.0e-6) << c.what;
        }
    }
}

TEST(ZentorikEscape, OnTheOffsideLineIsOnsideAndTheLaneStartsAQuarterMetreOut)
{
    // The player at (30, -15), the ball at (20.3, 5), the offside line at 33.
    const Vector2D ball(20.3, 5.0);
    const double to_self = (Vector2D(30.0, -15.0) - ball).th().degree();
    struct Case {
        const char* what;
        Vector2D pos;
        bool add_opponent;
        Vector2D opponent;
        bool covered;
    };
    const Case cases[] = {
        {"on the line", {33.0, -15.0}, false, {}, false},
        {"0.1 m beyond", {33.1, -15.0}, false, {}, true},
        {"opponent 0.4 m out in the lane", {29.0, -15.0}, true, ball + Vector2D::polar2vector(0.4, to_self), true},
        {"opponent 0.2 m out in the lane", {29.0, -15.0}, true, ball + Vector2D::polar2vector(0.2, to_self), false},
    };
    for (const Case& c : cases) {
        ConfiguredAgent agent;
        escape_world(agent);
        if (c.add_opponent) agent.builder().opponent(3, c.opponent);
        agent.builder().update();
        ASSERT_NEAR(agent.world().offsideLineX(), 33.0, 1.0e-9) << c.what;
        EXPECT_EQ(c.covered, BhvZentorikEscape::posCheck(&agent, c.pos)) << c.what;
    }
}

TEST(ZentorikEscape, HomeExactlyTenMetresAwayStillEscapes)
{
    // Covered (an opponent beside the player) with home 10 m away: no turn can help, so home
    // moves halfway to the ball.
    ConfiguredAgent agent;
    escape_world(agent);
    agent.builder().opponent(3, {28.0, -14.0});
    agent.builder().update();
    Vector2D home(36.0, -23.0);
    ASSERT_DOUBLE_EQ(10.0, home.dist(agent.world().self().pos()));
    BhvZentorikEscape::escapeFromOpp(&agent, &home);
    EXPECT_LE(home.dist(Vector2D((36.0 + 20.3) / 2.0, (-23.0 + 5.0) / 2.0)), 1.0e-9) << home;
}
