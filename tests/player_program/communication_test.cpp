// The player's say and attention policy on small built worlds.
#include "program_fixture.h"

#include "../message/hearing_fixture.h"
#include "recording_agent.h"
#include "sample_player.h"

#include <rcsc/common/cmd_line_parser.h>
#include <rcsc/message/audio_memory.h>
#include <rcsc/message/say_messages.h>
#include <rcsc/param/server_param.h>

#include <gtest/gtest.h>

#include <string>
#include <typeinfo>
#include <vector>

using rcsc::GameMode;
using rcsc::Vector2D;

namespace {

/// The team's agent over a built world, with the communication members opened.
class CommPlayer : public SamplePlayer {
public:
    explicit CommPlayer(int unum = 7, bool goalie = false) : builder_(mutableWorld(), rcsc::LEFT, unum, goalie) {}

    using SamplePlayer::attentiontoSomeone;
    using SamplePlayer::communicationImpl;
    using SamplePlayer::sayBall;
    using SamplePlayer::sayDefenseLine;
    using SamplePlayer::sayGoalie;
    using SamplePlayer::sayIntercept;
    using SamplePlayer::sayOffsideLine;
    using SamplePlayer::saySelf;
    using rcsc::PlayerAgent::mutableEffector;

    rcsc_test::WorldBuilder& builder() { return builder_; }

    bool setCommunication(const std::string& value) {
        rcsc::CmdLineParser parser(std::list<std::string>{"--use_communication", value});
        return mutableConfig().parse(parser);
    }

    /// The header characters of the queued messages, in order.
    std::string headers() const {
        std::string h;
        for (const auto& m : effector().queuedSayMessages()) h += m->header();
        return h;
    }

    /// The queued say as a teammate decodes it.
    rcsc::AudioMemory::Ptr heard() const {
        Hearing hearing;
        std::string text;
        for (const auto& m : effector().queuedSayMessages()) m->appendTo(text);
        if (!text.empty()) hearing.hear(text, world().time(), world().self().unum());
        return hearing.memory;
    }

    bool attentionQueued() const { return effector().queuedRecord().attentionto; }

protected:
    void actionImpl() override {}

private:
    rcsc_test::WorldBuilder builder_;
};

}  // namespace

TEST(Communication, SilentWhenOffBeforeKickOffAfterAGoalAndInTheShootOut)
{
    struct Case {
        const char* name;
        bool communication;
        GameMode::Type mode;
        rcsc::SideID side;
        bool speaks;
    };
    const Case cases[] = {
        {"play_on", true, GameMode::PlayOn, rcsc::NEUTRAL, true},
        {"communication off", false, GameMode::PlayOn, rcsc::NEUTRAL, false},
        {"before kick-off", true, GameMode::BeforeKickOff, rcsc::NEUTRAL, false},
        {"after a goal", true, GameMode::AfterGoal_, rcsc::LEFT, false},
        {"penalty taken", true, GameMode::PenaltyTaken_, rcsc::LEFT, false},
        {"penalty setup", true, GameMode::PenaltySetup_, rcsc::RIGHT, false},
    };
    for (const Case& c : cases) {
        CommPlayer p;
        ASSERT_TRUE(p.setCommunication(c.communication ? "on" : "off"));
        // A kickable ball, seen now: in play the ball is told and attention is set.
        p.builder().mode(c.mode, c.side).self({0, 0}).ball({0.5, 0});
        p.builder().teammate(8, {-5, 5});
        p.builder().update();
        p.communicationImpl();
        EXPECT_EQ(!p.headers().empty(), c.speaks) << c.name;
        EXPECT_EQ(p.attentionQueued(), c.speaks) << c.name;
    }
}

TEST(Communication, OffMeansNoSayFromAnyDecision)
{
    // A pass message queued by a decision (not the policy) is refused too when off.
    for (const bool on : {true, false}) {
        CommPlayer p;
        ASSERT_TRUE(p.setCommunication(on ? "on" : "off"));
        p.builder().self({0, 0}).ball({0.5, 0});
        p.builder().update();
        EXPECT_EQ(p.addSayMessage(new rcsc::PassMessage(9, rcsc::Vector2D(10, 3), rcsc::Vector2D(0.5, 0),
                                                         rcsc::Vector2D(2, 0.6))),
                  on);
        EXPECT_EQ(p.headers(), on ? "P" : "");
    }
}

TEST(Communication, BallAndInterceptNeedTheBallSeenNow)
{
    struct Case {
        int pos_count;
        int vel_count;
        bool said;
    };
    const Case cases[] = {{0, 0, true}, {1, 0, false}, {0, 1, false}, {3, 3, false}};
    for (const Case& c : cases) {
        CommPlayer p;
        p.builder().self({0, 0}).ball({0.5, 0}, {0, 0}, c.pos_count, c.vel_count).update();
        EXPECT_EQ(p.sayBall(), c.said) << c.pos_count << ' ' << c.vel_count;
        EXPECT_EQ(p.sayIntercept(), c.said) << c.pos_count << ' ' << c.vel_count;
    }
}

TEST(Communication, InterceptToldUpToTenCycles)
{
    // Alone with a ball at rest straight ahead: the player tells its own reach while it is at
    // most ten cycles. The distances are searched for reaches of exactly 10 and 11.
    for (const int want : {10, 11}) {
        bool found = false;
        for (double dist = 3.0; dist < 20.0 && !found; dist += 0.05) {
            CommPlayer p;
            p.builder().self({0, 0}, 0.0).ball({dist, 0}).update();
            if (p.world().interceptTable().selfReachCycle() != want) continue;
            found = true;
            EXPECT_EQ(p.sayIntercept(), want <= 10) << dist;
            if (want <= 10) {
                const rcsc::AudioMemory::Ptr heard = p.heard();
                ASSERT_EQ(heard->intercept().size(), 1u);
                EXPECT_EQ(heard->intercept()[0].cycle_, want);
            }
        }
        EXPECT_TRUE(found) << want;
    }
}

TEST(Communication, KickablePlayerClaimsCycleZeroOnlyWhileTheBallStays)
{
    CommPlayer p;
    p.builder().self({0, 0}).ball({0.5, 0}).opponent(3, {5, 0});
    p.builder().update();
    ASSERT_TRUE(p.world().self().isKickable());
    ASSERT_TRUE(p.sayIntercept());
    const rcsc::AudioMemory::Ptr heard = p.heard();
    ASSERT_EQ(heard->intercept().size(), 1u);
    EXPECT_TRUE(heard->intercept()[0].our_);
    EXPECT_EQ(heard->intercept()[0].unum_, 7);
    EXPECT_EQ(heard->intercept()[0].cycle_, 0);

    // A full kick this cycle sends the ball out of reach: nothing to claim.
    CommPlayer k;
    k.builder().self({0, 0}).ball({0.5, 0}).opponent(3, {5, 0});
    k.builder().update();
    ASSERT_TRUE(k.doKick(100.0, 0.0));
    EXPECT_FALSE(k.sayIntercept());
    EXPECT_TRUE(k.headers().empty());
}

TEST(Communication, OnlyTheGoalieTellsTheDefenceLineBeyondTen)
{
    struct Case {
        bool goalie;
        double ball_x;
        bool said;
    };
    const Case cases[] = {{true, 15.0, true}, {true, 10.0, false}, {true, 5.0, false}, {false, 15.0, false}};
    for (const Case& c : cases) {
        CommPlayer p(c.goalie ? 1 : 2, c.goalie);
        p.builder().self({-48, 0}).ball({c.ball_x, 0});
        p.builder().teammate(3, {-40, 5});
        p.builder().teammate(4, {-38, -5});
        p.builder().update();
        EXPECT_EQ(p.sayDefenseLine(), c.said) << c.goalie << ' ' << c.ball_x;
        if (c.said) {
            EXPECT_NEAR(p.heard()->defenseLineX(), p.world().defenseLineX(), 0.6);
        }
    }
}

TEST(Communication, OffsideLineNeedsMoreThanSevenOpponentsKnown)
{
    struct Case {
        const char* name;
        int opponents;
        bool ghost;
        bool said;
    };
    const Case cases[] = {
        {"seven", 7, false, false},
        {"eight", 8, false, true},
        {"eight, one a ghost", 8, true, false},
    };
    for (const Case& c : cases) {
        CommPlayer p;
        p.builder().self({20, 0}).ball({20, 2});
        p.builder().opponent(1, {50, 0}).goalie();
        p.builder().opponent(2, {30, 5});
        for (int i = 3; i <= c.opponents; ++i) {
            rcsc_test::PlayerSpec o = p.builder().opponent(i, {10.0 + i, -10.0 + 2 * i});
            if (c.ghost && i == c.opponents) o.ghost();
        }
        p.builder().update();
        ASSERT_NEAR(p.world().offsideLineX(), 30.0, 1e-6) << c.name;
        EXPECT_EQ(p.sayOffsideLine(), c.said) << c.name;
        if (c.said) {
            EXPECT_NEAR(p.heard()->offsideLineX(), 30.0, 0.6) << c.name;
        }
    }
}

TEST(Communication, NearlyFullSayTakesTheKindsInOrderUntilFull)
{
    // A kickable player with the ball seen now wants the ball (7), its intercept (3) and,
    // with another message queued, itself (5); the say holds playerSayMsgSize characters.
    struct Case {
        const char* name;
        rcsc::SayMessage* (*earlier)();
        int ball_count;
        std::string headers;
    };
    const Case cases[] = {
        {"nothing queued", [] { return static_cast<rcsc::SayMessage*>(nullptr); }, 0, "bi"},
        {"a wait request", [] { return static_cast<rcsc::SayMessage*>(new rcsc::WaitRequestMessage); }, 0, "wb"},
        {"a pass request",
         [] { return static_cast<rcsc::SayMessage*>(new rcsc::PassRequestMessage(Vector2D(10, 0))); }, 0, "ri"},
        {"a pass request, ball not seen",
         [] { return static_cast<rcsc::SayMessage*>(new rcsc::PassRequestMessage(Vector2D(10, 0))); }, 1, "rp"},
    };
    for (const Case& c : cases) {
        CommPlayer p;
        p.builder().self({0, 0}).ball({0.5, 0}, {0, 0}, c.ball_count, c.ball_count).opponent(3, {5, 0});
        p.builder().update();
        if (rcsc::SayMessage* m = c.earlier()) {
            ASSERT_TRUE(p.addSayMessage(m));
        }
        p.communicationImpl();
        EXPECT_EQ(p.headers(), c.headers) << c.name;
        EXPECT_LE(p.effector().getSayMessageLength(), rcsc::ServerParam::i().playerSayMsgSize()) << c.name;
    }
}

TEST(Communication, SaySelfWhenExactlyOneTeammateIsNearerTheBall)
{
    // Self 10 m from the ball; teammates at the given ball distances.
    struct Case {
        const char* name;
        std::vector<double> mates;
        bool said;
    };
    const Case cases[] = {
        {"none nearer", {12.0, 15.0}, false},
        {"one nearer", {5.0, 15.0}, true},
        {"one nearer, alone", {5.0}, true},
        {"two nearer", {5.0, 6.0}, false},
        {"second at the same distance", {5.0, 10.0}, false},
    };
    for (const Case& c : cases) {
        CommPlayer p;
        p.builder().self({-10, 0}).ball({0, 0}, {0, 0}, 2, 2);
        int unum = 2;
        for (double d : c.mates) p.builder().teammate(unum++, {0, d});
        p.builder().update();
        EXPECT_EQ(p.saySelf(), c.said) << c.name;
    }
}

TEST(Communication, AttentionChoice)
{
    // Forward at the offside line, one cycle from the ball: the frontmost teammate within
    // 20 m that is not offside by more than 1 m.
    {
        CommPlayer p(9);
        p.builder().self({30, 0}).ball({30.9, 0});
        p.builder().opponent(1, {50, 0}).goalie();
        p.builder().opponent(2, {32, 8});
        p.builder().teammate(8, {25, 3});
        p.builder().teammate(10, {32.8, 10});  // 0.8 m beyond the line: still a candidate
        p.builder().teammate(11, {34, -5});    // offside by 2 m
        p.builder().teammate(7, {40, -18});    // farther than 20 m: the scan stops there
        p.builder().update();
        ASSERT_NEAR(p.world().offsideLineX(), 32.0, 1e-6);
        ASSERT_LE(p.world().interceptTable().selfReachCycle(), 3);
        p.attentiontoSomeone();
        ASSERT_TRUE(p.attentionQueued());
        EXPECT_FALSE(p.effector().queuedAttentiontoOff());
        EXPECT_EQ(p.effector().queuedAttentiontoUnum(), 10);
        EXPECT_EQ(p.effector().queuedAttentiontoSide(), rcsc::LEFT);
    }
    // In midfield, a teammate reaching the ball first is listened to; else attention is off.
    struct Case {
        const char* name;
        Vector2D mate;
        bool to_mate;
    };
    const Case cases[] = {
        {"teammate at the ball", {-0.5, 0}, true},
        {"teammate far away", {-30, 20}, false},
    };
    for (const Case& c : cases) {
        CommPlayer p;
        p.builder().self({-15, 0}).ball({0, 0}).opponent(5, {10, 0});
        p.builder().teammate(6, c.mate);
        p.builder().update();
        p.attentiontoSomeone();
        ASSERT_TRUE(p.attentionQueued()) << c.name;
        EXPECT_EQ(p.effector().queuedAttentiontoOff(), !c.to_mate) << c.name;
        if (c.to_mate) {
            EXPECT_EQ(p.effector().queuedAttentiontoUnum(), 6) << c.name;
        }
    }
}

TEST(Communication, BallTellerIsTheOneNoTeammateBeats)
{
    // The ball at rest at the origin, seen now; self at the given distance behind it,
    // teammates at the given distances from the ball (with their position count and ghost
    // mark).
    struct Mate {
        double dist;
        int pos_count;
        bool ghost;
    };
    struct Case {
        const char* name;
        double self_dist;
        std::vector<Mate> mates;
        bool said;
    };
    const Case cases[] = {
        {"nobody else", 10.0, {}, true},
        {"nearest teammate less than 3 m nearer", 10.0, {{8.0, 0, false}}, true},
        {"nearest teammate 4 m nearer", 10.0, {{6.0, 0, false}}, false},
        {"nearer teammate is a ghost", 10.0, {{6.0, 0, true}}, true},
        {"nearer teammate not seen for 10 cycles", 10.0, {{6.0, 10, false}}, true},
        {"nearer teammate seen 9 cycles ago", 10.0, {{6.0, 9, false}}, false},
        // The nearest beyond the visible distance, the second less than 5 m nearer than self.
        {"second teammate less than 5 m nearer", 10.0, {{6.0, 0, false}, {6.5, 0, false}}, true},
        {"both teammates more than 5 m nearer", 10.0, {{4.5, 0, false}, {4.8, 0, false}}, false},
        {"nearest teammate within the visible distance", 10.0, {{2.0, 0, false}, {6.5, 0, false}}, false},
        // The bound is half a metre inside the visible distance (3 m).
        {"nearest teammate 2.6 m from the ball", 10.0, {{2.6, 0, false}, {6.5, 0, false}}, true},
        {"nearest teammate 2.4 m from the ball", 10.0, {{2.4, 0, false}, {6.5, 0, false}}, false},
    };
    for (const Case& c : cases) {
        CommPlayer p;
        p.builder().self({-c.self_dist, 0}).ball({0, 0});
        int unum = 2;
        for (const Mate& m : c.mates) {
            rcsc_test::PlayerSpec s = p.builder().teammate(unum++, {0, m.dist});
            s.posCount(m.pos_count);
            if (m.ghost) s.ghost();
        }
        p.builder().update();
        ASSERT_FALSE(p.world().self().isKickable()) << c.name;
        EXPECT_EQ(p.sayBall(), c.said) << c.name;
        EXPECT_EQ(p.headers(), c.said ? "b" : "") << c.name;
    }
}

TEST(Communication, BallToldWhereItWillBeNextCycle)
{
    // A ball rolling at 1.5 m per cycle, nobody kicks it: the teammates hear its position and
    // velocity of the next cycle.
    CommPlayer p;
    p.builder().self({-10, 0}).ball({0, 0}, {1.5, 0});
    p.builder().update();
    ASSERT_TRUE(p.sayBall());
    const rcsc::AudioMemory::Ptr heard = p.heard();
    ASSERT_EQ(heard->ball().size(), 1u);
    const double decay = rcsc::ServerParam::i().ballDecay();
    EXPECT_NEAR(heard->ball()[0].pos_.x, 1.5, 0.3);
    EXPECT_NEAR(heard->ball()[0].vel_.x, 1.5 * decay, 0.1);
}

// The ball-and-goalie message: the ball near their goal, their goalie seen now in front of it.
TEST(Communication, BallWithTheirGoalieWhenBothAreNearTheirGoal)
{
    struct Case {
        const char* name;
        Vector2D ball;
        Vector2D goalie;
        int goalie_unum;
        int pos_count;
        int body_count;
        bool with_goalie;  // the ball-and-goalie message instead of the ball alone
    };
    const Case cases[] = {
        {"both in front of their goal", {40, 15}, {48, 10}, 1, 0, 0, true},
        {"ball just beyond x 36", {36, 0}, {40, 0}, 1, 0, 0, true},
        {"ball at x 34", {34, 0}, {45, 0}, 1, 0, 0, false},
        {"ball wide", {40, 21}, {48, 15}, 1, 0, 0, false},
        {"goalie deep in the goal mouth", {40, 0}, {51, 0}, 1, 0, 0, true},
        {"goalie on the goal line", {40, 0}, {52.5, 0}, 1, 0, 0, false},
        {"goalie at x 36.5", {40, 0}, {36.5, 0}, 1, 0, 0, false},
        {"goalie off to the side", {40, 5}, {48, 15}, 1, 0, 0, true},
        {"goalie wide", {40, 5}, {48, -20}, 1, 0, 0, false},
        {"goalie seen a cycle ago", {40, 0}, {48, 0}, 1, 1, 0, false},
        {"goalie's body a cycle old", {40, 0}, {48, 0}, 1, 0, 1, false},
        {"goalie's number unknown", {40, 0}, {48, 0}, -1, 0, 0, false},
    };
    for (const Case& c : cases) {
        CommPlayer p;
        p.builder().self(c.ball - Vector2D(0.5, 0)).ball(c.ball);
        p.builder().opponent(c.goalie_unum, c.goalie).goalie().body(170.0, c.body_count).posCount(c.pos_count);
        p.builder().update();
        ASSERT_TRUE(p.world().self().isKickable()) << c.name;
        ASSERT_TRUE(p.sayBall()) << c.name;
        EXPECT_EQ(p.headers(), c.with_goalie ? "G" : "b") << c.name;
        if (c.with_goalie) {
            const rcsc::AudioMemory::Ptr heard = p.heard();
            ASSERT_EQ(heard->ball().size(), 1u) << c.name;
            ASSERT_EQ(heard->goalie().size(), 1u) << c.name;
            EXPECT_LT(heard->ball()[0].pos_.dist(c.ball), 0.3) << c.name;
            EXPECT_LT(heard->goalie()[0].pos_.dist(c.goalie), 0.6) << c.name;
            EXPECT_LT(rcsc_test::angle_diff(heard->goalie()[0].body_.degree(), 170.0), 5.0) << c.name;
        }
    }
}

TEST(Communication, BallWithTheirGoalieNeedsTheGoalieNearAndTheRoom)
{
    // Self 16 m behind a ball at (36, 0) with nobody else near it still tells the ball, but
    // their goalie 28 m away is too far to tell.
    {
        CommPlayer p;
        p.builder().self({20, 0}).ball({36, 0});
        p.builder().opponent(1, {48, 0}).goalie().body(180.0);
        p.builder().update();
        ASSERT_TRUE(p.sayBall());
        EXPECT_EQ(p.headers(), "b");
    }
    // A ball rolling at 1 m per cycle: the ball of the next cycle goes with the goalie.
    {
        CommPlayer p;
        p.builder().self({39.5, 0}).ball({40, 0}, {1.0, 0});
        p.builder().opponent(1, {48, 0}).goalie().body(180.0);
        p.builder().update();
        ASSERT_TRUE(p.sayBall());
        ASSERT_EQ(p.headers(), "G");
        const rcsc::AudioMemory::Ptr heard = p.heard();
        ASSERT_EQ(heard->ball().size(), 1u);
        EXPECT_LT(heard->ball()[0].pos_.dist(Vector2D(41, 0)), 0.3);
    }
    // A wait request already queued leaves no room for the longer message: the ball alone.
    {
        CommPlayer p;
        p.builder().self({39.5, 0}).ball({40, 0});
        p.builder().opponent(1, {48, 0}).goalie().body(180.0);
        p.builder().update();
        ASSERT_TRUE(p.addSayMessage(new rcsc::WaitRequestMessage));
        ASSERT_TRUE(p.sayBall());
        EXPECT_EQ(p.headers(), "wb");
    }
}

TEST(Communication, GoalieToldWhileTheBallIsNearTheirGoal)
{
    // The ball not seen now (so the ball itself is not told); self at (30, 0).
    struct Case {
        const char* name;
        Vector2D ball;
        Vector2D self;
        int goalie_unum;
        int pos_count;
        int body_count;
        bool said;
    };
    const Case cases[] = {
        {"ball in front of their goal", {36, 0}, {30, 0}, 1, 0, 0, true},
        {"ball at x 34", {34, 20}, {30, 0}, 1, 0, 0, true},
        {"ball at x 33", {33, 0}, {30, 0}, 1, 0, 0, false},
        {"ball at x 30", {30, 0}, {30, 0}, 1, 0, 0, false},
        {"ball wide", {40, -25}, {30, 0}, 1, 0, 0, false},
        {"goalie seen a cycle ago", {36, 0}, {30, 0}, 1, 1, 0, false},
        {"goalie's body a cycle old", {36, 0}, {30, 0}, 1, 0, 1, false},
        {"goalie's number unknown", {36, 0}, {30, 0}, -1, 0, 0, false},
        {"goalie 28 m away", {36, 0}, {20, 0}, 1, 0, 0, false},
    };
    for (const Case& c : cases) {
        CommPlayer p;
        p.builder().self(c.self).ball(c.ball, {0, 0}, 2, 2);
        p.builder().opponent(c.goalie_unum, {48, 3}).goalie().body(170.0, c.body_count).posCount(c.pos_count);
        p.builder().update();
        EXPECT_EQ(p.sayGoalie(), c.said) << c.name;
        if (c.said) {
            const rcsc::AudioMemory::Ptr heard = p.heard();
            ASSERT_EQ(heard->goalie().size(), 1u) << c.name;
            EXPECT_EQ(heard->goalie()[0].unum_, 1) << c.name;
            EXPECT_LT(heard->goalie()[0].pos_.dist(Vector2D(48, 3)), 0.6) << c.name;
            EXPECT_LT(rcsc_test::angle_diff(heard->goalie()[0].body_.degree(), 170.0), 5.0) << c.name;
        } else {
            EXPECT_EQ(p.headers(), "") << c.name;
        }
    }
    // No goalie known.
    CommPlayer p;
    p.builder().self({30, 0}).ball({36, 0}, {0, 0}, 2, 2).opponent(4, {45, 0}).body(180.0);
    p.builder().update();
    EXPECT_FALSE(p.sayGoalie());
}

TEST(Communication, InterceptToldWhenFastestWithinTenCycles)
{
    // Self at (-10, 0) facing the ball at rest on the x axis, seen now.
    struct Case {
        const char* name;
        double ball_x;
        bool with_mate;      // teammate 8 half a metre from the ball
        bool with_opponent;  // opponent 5 two metres nearer the ball than self
        bool said;
    };
    const Case cases[] = {
        {"fastest, five metres", -5.0, false, false, true},
        {"fastest, but fifteen metres", 5.0, false, false, false},
        {"a teammate is faster", -5.0, true, false, false},
        {"an opponent is a little faster", -5.0, false, true, false},
    };
    for (const Case& c : cases) {
        CommPlayer p;
        p.builder().self({-10, 0}).ball({c.ball_x, 0});
        if (c.with_mate) p.builder().teammate(8, {c.ball_x + 0.5, 1});
        if (c.with_opponent) p.builder().opponent(5, {c.ball_x + 3.0, 0}).body(180.0);
        p.builder().update();
        const rcsc::InterceptTable& t = p.world().interceptTable();
        const int self_min = t.selfReachCycle();
        if (c.ball_x > 0.0) {
            ASSERT_GT(self_min, 10) << c.name;
            ASSERT_LE(self_min, 20) << c.name;
        }
        if (c.with_opponent) {
            ASSERT_LT(t.opponentReachCycle(), self_min) << c.name;
            ASSERT_GE(t.opponentReachCycle() + 3, self_min) << c.name;
        }
        EXPECT_EQ(p.sayIntercept(), c.said) << c.name;
        if (c.said) {
            const rcsc::AudioMemory::Ptr heard = p.heard();
            ASSERT_EQ(heard->intercept().size(), 1u) << c.name;
            EXPECT_EQ(heard->intercept()[0].unum_, 7) << c.name;
            EXPECT_EQ(heard->intercept()[0].cycle_, self_min) << c.name;
        }
    }
}

namespace {

// Eight opponents known: their goalie at (50, 0), two defenders at `line_x` (the offside
// line under any counting), five more 5 m and farther behind them.
void eight_opponents(rcsc_test::WorldBuilder& b, double line_x, int line_count = 0)
{
    b.opponent(1, {50, 0}).goalie();
    b.opponent(2, {line_x, 8}).posCount(line_count);
    b.opponent(3, {line_x, -8}).posCount(line_count);
    for (int i = 4; i <= 8; ++i) b.opponent(i, {line_x - 1.0 - i, -15.0 + 4 * i});
}

}  // namespace

TEST(Communication, OffsideLineToldNearItWithTheBallInTheirHalf)
{
    struct Case {
        const char* name;
        double line_x;
        int line_count;
        Vector2D self;
        Vector2D ball;
        bool said;
    };
    const Case cases[] = {
        {"near the line, ball in their half", 30.0, 0, {20, 0}, {20, 2}, true},
        {"line seen a cycle ago", 30.0, 1, {20, 0}, {20, 2}, true},
        {"line two cycles old", 30.0, 2, {20, 0}, {20, 2}, false},
        {"ball in our half", 15.0, 0, {10, 0}, {-3, 2}, false},
        {"ball at x 37", 45.0, 0, {40, 0}, {37, 2}, false},
        {"ball at x 40", 45.0, 0, {40, 0}, {40, 2}, false},
        {"ball 22 m behind the line", 30.0, 0, {20, 0}, {8, 2}, false},
        {"self 22 m behind the line", 30.0, 0, {8, 0}, {20, 2}, false},
        {"self 19 m behind the line", 30.0, 0, {11, 0}, {20, 2}, true},
    };
    for (const Case& c : cases) {
        CommPlayer p;
        p.builder().self(c.self).ball(c.ball);
        eight_opponents(p.builder(), c.line_x, c.line_count);
        p.builder().update();
        // a line seen a cycle ago counts with the step its defender may have taken since
        ASSERT_NEAR(p.world().offsideLineX(), c.line_x, 1.5) << c.name;
        EXPECT_EQ(p.sayOffsideLine(), c.said) << c.name;
    }
}

TEST(Communication, DefenceLineFromTheGoalieByTheBallsEndPointAndItsDistance)
{
    struct Case {
        const char* name;
        Vector2D mate3;
        Vector2D mate4;
        Vector2D ball;
        Vector2D ball_vel;
        bool said;
    };
    const Case cases[] = {
        // The ball rolls from x 5 to beyond x 10 with nobody on its way.
        {"ball rolling beyond x 10", {-40, 5}, {-38, -5}, {5, 0}, {2, 0}, true},
        {"ball at rest at x 5", {-40, 5}, {-38, -5}, {5, 0}, {0, 0}, false},
        // Defence line at x -5: the goalie 43 m behind it.
        {"goalie far behind the line", {-5, 5}, {0, -5}, {15, 0}, {0, 0}, false},
    };
    for (const Case& c : cases) {
        CommPlayer p(1, true);
        p.builder().self({-48, 0}).ball(c.ball, c.ball_vel);
        p.builder().teammate(3, c.mate3);
        p.builder().teammate(4, c.mate4);
        p.builder().update();
        EXPECT_EQ(p.sayDefenseLine(), c.said) << c.name;
    }
}

TEST(Communication, SaySelfTellsTheNextPositionNearTheDefenceLine)
{
    // Self moving at 0.8 m per cycle, one teammate nearer the ball: teammates hear where
    // self will be after this cycle.
    {
        CommPlayer p;
        p.builder().self({-10, 0}).selfVel({0.8, 0}).ball({0, 0}, {0, 0}, 2, 2).teammate(8, {-2, 0});
        p.builder().update();
        ASSERT_TRUE(p.saySelf());
        const rcsc::AudioMemory::Ptr heard = p.heard();
        ASSERT_EQ(heard->player().size(), 1u);
        EXPECT_EQ(heard->player()[0].unum_, 7);
        EXPECT_LT(heard->player()[0].pos_.dist(Vector2D(-9.2, 0)), 0.4);
    }
    // 45 m in front of our defence line (x -10): silent.
    {
        CommPlayer p(9);
        p.builder().self({35, 0}).ball({45, 0}, {0, 0}, 2, 2).teammate(11, {44, 0});
        p.builder().teammate(2, {-20, 0});
        p.builder().teammate(3, {-10, 0});
        p.builder().update();
        ASSERT_NEAR(p.world().defenseLineX(), -10.0, 1e-6);
        EXPECT_FALSE(p.saySelf());
    }
}

TEST(Communication, HookSaysEachKindInItsSituation)
{
    struct Case {
        const char* name;
        int unum;
        void (*setup)(rcsc_test::WorldBuilder&);
        std::string headers;
    };
    const Case cases[] = {
        // The goalie with the ball heading into their half: the defence line, then itself.
        {"goalie, ball in their half", 1,
         [](rcsc_test::WorldBuilder& b) {
             b.self({-48, 0}).ball({15, 0});
             b.teammate(3, {-40, 5});
             b.teammate(4, {-38, -5});
         },
         "dp"},
        // The ball in front of their goal, not seen now: their goalie.
        {"their goalie", 9,
         [](rcsc_test::WorldBuilder& b) {
             b.self({30, 0}).ball({36, 0}, {0, 0}, 2, 2);
             b.opponent(1, {48, 3}).goalie().body(170.0);
         },
         "g"},
        // Near their line with the ball not seen now: the offside line, then itself.
        {"offside line", 9,
         [](rcsc_test::WorldBuilder& b) {
             b.self({20, 0}).ball({20, 2}, {0, 0}, 2, 2);
             eight_opponents(b, 30.0);
         },
         "op"},
    };
    for (const Case& c : cases) {
        CommPlayer p(c.unum, c.unum == 1);
        c.setup(p.builder());
        p.builder().update();
        p.communicationImpl();
        EXPECT_EQ(p.headers(), c.headers) << c.name;
    }
}

TEST(Communication, AttentionNearTheLineSkipsWhoCannotBeTheFrontmostTeammate)
{
    // Forward at (30, 0) one cycle from the ball, the line at 32: teammate 8 at (25, 3) is
    // the frontmost candidate; each decoy stands farther forward but must be skipped.
    struct Case {
        const char* name;
        int unum;
        Vector2D pos;
        bool goalie;
    };
    const Case cases[] = {
        {"no decoy", 10, {20, 5}, false},
        {"our goalie", 1, {31.5, 2}, true},
        {"a teammate of unknown number", -1, {31.6, -2}, false},
        {"a teammate 2.5 m offside", 11, {34.5, 5}, false},
        {"a teammate 24 m away", 7, {31, 24}, false},
    };
    for (const Case& c : cases) {
        CommPlayer p(9);
        p.builder().self({30, 0}).ball({30.9, 0});
        eight_opponents(p.builder(), 32.0);
        p.builder().teammate(8, {25, 3});
        rcsc_test::PlayerSpec decoy = p.builder().teammate(c.unum, c.pos);
        if (c.goalie) decoy.goalie();
        p.builder().update();
        ASSERT_NEAR(p.world().offsideLineX(), 32.0, 1e-6) << c.name;
        p.attentiontoSomeone();
        ASSERT_TRUE(p.attentionQueued()) << c.name;
        EXPECT_FALSE(p.effector().queuedAttentiontoOff()) << c.name;
        EXPECT_EQ(p.effector().queuedAttentiontoUnum(), 8) << c.name;
    }
}

TEST(Communication, AttentionNearTheLineByOwnPositionAndReach)
{
    // The line at 32; teammate 8 at (self x - 5, 3) is the frontmost candidate.
    struct Case {
        const char* name;
        Vector2D self;
        Vector2D ball;
        bool to_front_mate;
    };
    const Case cases[] = {
        {"ten metres behind the line, at the ball", {22, 0}, {22.9, 0}, true},
        {"two or three cycles from the ball", {28, 0}, {30.5, 0}, true},
        {"twenty metres behind the line", {12, 0}, {12.9, 0}, false},
    };
    for (const Case& c : cases) {
        CommPlayer p(9);
        p.builder().self(c.self).ball(c.ball);
        eight_opponents(p.builder(), 32.0);
        p.builder().teammate(8, c.self + Vector2D(-5, 3));
        p.builder().update();
        const int self_min = p.world().interceptTable().selfReachCycle();
        if (c.ball.x - c.self.x > 2.0) {
            ASSERT_GE(self_min, 2) << c.name;
            ASSERT_LE(self_min, 3) << c.name;
        }
        p.attentiontoSomeone();
        ASSERT_TRUE(p.attentionQueued()) << c.name;
        // Otherwise self is first at the ball: attention off.
        EXPECT_EQ(p.effector().queuedAttentiontoOff(), !c.to_front_mate) << c.name;
        if (c.to_front_mate) {
            EXPECT_EQ(p.effector().queuedAttentiontoUnum(), 8) << c.name;
        }
    }
}

TEST(Communication, AttentionToTheBallOwnerOnlyWhenStrictlyFirst)
{
    // Self at (-15, 3) facing +x, the ball at rest at the origin.
    struct Case {
        const char* name;
        int mate_unum;
        Vector2D mate;
        bool with_opponent;  // opponent 5 at (1.5, 0), facing the ball
        bool to_mate;
    };
    const Case cases[] = {
        {"teammate first", 6, {-4, 0}, false, true},
        {"teammate as fast as self", 6, {-15, -3}, false, false},
        {"opponent a little faster than the teammate", 6, {-4, 0}, true, false},
        {"teammate of unknown number first", -1, {-4, 0}, false, false},
    };
    for (const Case& c : cases) {
        CommPlayer p;
        p.builder().self({-15, 3}).ball({0, 0});
        p.builder().opponent(9, {40, 0});
        p.builder().teammate(c.mate_unum, c.mate).body(0.0);
        if (c.with_opponent) p.builder().opponent(5, {1.5, 0}).body(180.0);
        p.builder().update();
        const rcsc::InterceptTable& t = p.world().interceptTable();
        if (c.mate.x == -15) {
            ASSERT_EQ(t.teammateReachCycle(), t.selfReachCycle()) << c.name;
        }
        if (c.with_opponent) {
            ASSERT_LT(t.opponentReachCycle(), t.teammateReachCycle()) << c.name;
            ASSERT_GE(t.opponentReachCycle() + 5, t.teammateReachCycle()) << c.name;
        }
        p.attentiontoSomeone();
        ASSERT_TRUE(p.attentionQueued()) << c.name;
        EXPECT_EQ(p.effector().queuedAttentiontoOff(), !c.to_mate) << c.name;
        if (c.to_mate) {
            EXPECT_EQ(p.effector().queuedAttentiontoUnum(), 6) << c.name;
        }
    }
}
