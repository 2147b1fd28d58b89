// The player's say and attention policy on small built worlds.
#include "program_fixture.h"

#include "sample_player.h"

#include <rcsc/common/cmd_line_parser.h>
#include <rcsc/message/audio_memory.h>
#include <rcsc/message/say_message_decoder.h>
#include <rcsc/message/say_message_parsers.h>
#include <rcsc/message/say_messages.h>
#include <rcsc/param/server_param.h>

#include <boost/make_shared.hpp>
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
        const rcsc::AudioMemory::Ptr memory = boost::make_shared<rcsc::AudioMemory>();
        rcsc::SayMessageDecoder decoder;
        decoder.addParser(boost::make_shared<rcsc::InterceptMessageParser>(memory));
        decoder.addParser(boost::make_shared<rcsc::OffsideLineMessageParser>(memory));
        decoder.addParser(boost::make_shared<rcsc::DefenseLineMessageParser>(memory));
        std::string text;
        for (const auto& m : effector().queuedSayMessages()) m->appendTo(text);
        if (!text.empty()) decoder.decode(world().self().unum(), 0.0, text, world().time());
        return memory;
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

TEST(Communication, KickablePlayerClaimsCycleZeroOnlyWhileTheBallStays)
{
    CommPlayer p;
    p.builder().self({0, 0}).ball({0.5, 0}).opponent(3, {5, 0});
    p.builder().update();
    ASSERT_TRUE(p.world().self().isKickable());
    ASSERT_TRUE(p.sayIntercept());
    const rcsc::AudioMemory::Ptr heard = p.heard();
    ASSERT_EQ(heard->intercept().size(), 1u);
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
