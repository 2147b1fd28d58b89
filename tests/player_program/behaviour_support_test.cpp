// The shared behaviour-test support: what a built world derives for the decision, what the
// recording agent shows of a behaviour's queue, and the interim Bhv_BasicMove run on it.
#include "program_fixture.h"
#include "recording_agent.h"

#include "movement/bhv_basic_move.h"

#include <rcsc/action/neck_turn_to_ball_or_scan.h>
#include <rcsc/action/neck_turn_to_point.h>
#include <rcsc/action/view_wide.h>
#include <rcsc/message/say_messages.h>
#include <rcsc/player/intercept_table.h>

#include <gtest/gtest.h>

using rcsc::CommandRecord;
using rcsc::GameMode;
using rcsc::Vector2D;
using rcsc_test::RecordingAgent;

namespace {

// Counts its runs; finished after `steps` of them.
class CountingIntention : public rcsc::SoccerIntention {
public:
    explicit CountingIntention(int steps) : steps_(steps) {}
    bool finished(const rcsc::PlayerAgent*) override { return runs_ >= steps_; }
    bool execute(rcsc::PlayerAgent* agent) override {
        ++runs_;
        return agent->doTurn(rcsc::AngleDeg(10.0));
    }
    int runs() const { return runs_; }

private:
    int steps_;
    int runs_ = 0;
};

}  // namespace

TEST(WorldBuilder, DerivesWhatTheDecisionReads)
{
    RecordingAgent agent;
    rcsc_test::WorldBuilder& b = agent.builder();
    b.mode(GameMode::KickIn_, rcsc::LEFT, 3);
    b.self(Vector2D(0.0, 0.0), 0.0).ball(Vector2D(0.5, 0.0));
    b.teammate(9, Vector2D(12.0, 3.0)).type(2);
    b.teammate(10, Vector2D(5.0, -2.0));
    b.teammate(11, Vector2D(1.0, 1.0)).ghost();
    b.opponent(2, Vector2D(20.0, 0.0)).vel(Vector2D(-0.3, 0.0)).body(180.0, 1).posCount(2);
    b.opponent(3, Vector2D(30.0, 5.0));
    b.opponent(1, Vector2D(50.0, 0.0)).goalie();
    b.update();
    const rcsc::WorldModel& wm = agent.world();

    EXPECT_EQ(wm.gameMode().type(), GameMode::KickIn_);
    EXPECT_EQ(wm.setplayCount(), 3);
    EXPECT_TRUE(wm.self().isKickable());
    EXPECT_GT(wm.self().kickRate(), 0.0);
    EXPECT_NEAR(wm.ball().distFromSelf(), 0.5, 1e-9);
    ASSERT_EQ(wm.teammatesFromSelf().size(), 3u);
    EXPECT_EQ(wm.teammatesFromSelf()[0]->unum(), 11);  // ghosts stay in the sorted lists
    EXPECT_EQ(wm.teammatesFromSelf()[1]->unum(), 10);
    EXPECT_EQ(wm.getTeammateNearestToSelf(10)->unum(), 10);  // but not among the nearest
    EXPECT_EQ(wm.teammatePlayerTypeId(9), 2);
    EXPECT_EQ(wm.teammate(9)->playerTypeId(), 2);
    EXPECT_EQ(wm.opponent(2)->posCount(), 2);
    EXPECT_EQ(wm.opponent(2)->bodyCount(), 1);
    // Second-foremost with a known goalie, less the part of its 30 m sighting's rounding
    // over the metre the line leaves to chance.
    EXPECT_NEAR(wm.offsideLineX(), 29.46, 0.01);
    EXPECT_EQ(wm.getOpponentGoalie()->unum(), 1);
    EXPECT_DOUBLE_EQ(wm.defenseLineX(), 0.5);   // the ball ahead of our second-rearmost
    EXPECT_EQ(wm.interceptTable().selfReachCycle(), 0);
    EXPECT_EQ(wm.interceptTable().fastestTeammate()->unum(), 10);

    // The next game time: setplayCount follows, the queue is empty, the world still there.
    agent.newCycle();
    EXPECT_EQ(agent.world().setplayCount(), 4);
    EXPECT_EQ(agent.world().opponents().size(), 3u);
}

TEST(WorldBuilder, InterceptTableOfARollingBall)
{
    // The ball rolls from the origin towards opponent 5; self waits behind it.
    RecordingAgent agent;
    agent.builder().self(Vector2D(-10.0, 0.0)).ball(Vector2D(0.0, 0.0), Vector2D(2.0, 0.0));
    agent.builder().opponent(5, Vector2D(10.0, 0.0));
    agent.builder().update();
    const rcsc::InterceptTable& t = agent.world().interceptTable();
    EXPECT_LT(t.opponentReachCycle(), t.selfReachCycle());
    EXPECT_EQ(t.fastestOpponent()->unum(), 5);
    EXPECT_EQ(t.teammateReachCycle(), rcsc::InterceptTable::NOT_REACHABLE);
}

TEST(RecordingAgent, ShowsEverySlotOfTheQueue)
{
    RecordingAgent agent;
    agent.builder().self(Vector2D(0.0, 0.0)).ball(Vector2D(0.5, 0.0)).update();

    ASSERT_TRUE(agent.doDash(80.0));
    ASSERT_TRUE(agent.doKick(50.0, rcsc::AngleDeg(30.0)));  // the last body command wins
    ASSERT_TRUE(agent.doTurnNeck(rcsc::AngleDeg(20.0)));
    ASSERT_TRUE(agent.doChangeView(rcsc::ViewWidth::NARROW));
    ASSERT_TRUE(agent.doPointto(10.0, -5.0));
    ASSERT_TRUE(agent.doAttentionto(rcsc::LEFT, 9));
    ASSERT_TRUE(agent.addSayMessage(new rcsc::PassMessage(9, Vector2D(12.0, 3.0), Vector2D(0.5, 0.0),
                                                          Vector2D(2.0, 0.5))));
    agent.setNeckAction(new rcsc::Neck_TurnToPoint(Vector2D(12.0, 3.0)));
    agent.setViewAction(new rcsc::View_Wide);
    agent.setIntention(new CountingIntention(2));

    const CommandRecord& q = agent.queued();
    EXPECT_EQ(q.body, CommandRecord::Body::Kick);
    EXPECT_DOUBLE_EQ(q.kick_power, 50.0);
    EXPECT_DOUBLE_EQ(q.kick_dir, 30.0);
    EXPECT_TRUE(q.turn_neck);
    EXPECT_TRUE(q.change_view);
    EXPECT_EQ(q.view_width, rcsc::ViewWidthKind::Narrow);
    EXPECT_TRUE(q.pointto);
    EXPECT_EQ(agent.effector().queuedPointtoTarget(), Vector2D(10.0, -5.0));
    EXPECT_TRUE(q.attentionto);
    EXPECT_EQ(agent.effector().queuedAttentiontoUnum(), 9);
    EXPECT_TRUE(agent.neckAs<rcsc::Neck_TurnToPoint>());
    EXPECT_FALSE(agent.neckAs<rcsc::Neck_TurnToBallOrScan>());
    EXPECT_TRUE(agent.viewAs<rcsc::View_Wide>());
    ASSERT_TRUE(agent.intentionAs<CountingIntention>());
    ASSERT_EQ(agent.sayMessages().size(), 1u);
    EXPECT_TRUE(agent.sayAs<rcsc::PassMessage>());
    EXPECT_EQ(agent.sayText()[0], 'P');
    const rcsc::AudioMemory::Ptr heard = agent.heardSay();
    ASSERT_EQ(heard->pass().size(), 1u);
    EXPECT_EQ(heard->pass()[0].sender_, 7);
    EXPECT_EQ(heard->pass()[0].receiver_, 9);
    EXPECT_NEAR(heard->pass()[0].receive_pos_.dist(Vector2D(12.0, 3.0)), 0.0, 0.25);

    // Another run in the same game time starts from an empty queue; the intention stays and
    // runs its steps in the next game times.
    const long cycle = agent.world().time().cycle();
    agent.clear();
    EXPECT_EQ(agent.queued().body, CommandRecord::Body::None);
    EXPECT_FALSE(agent.queued().say || agent.queued().turn_neck || agent.queued().pointto);
    EXPECT_TRUE(agent.sayMessages().empty());
    EXPECT_FALSE(agent.neckAction());
    EXPECT_FALSE(agent.viewAction());
    EXPECT_EQ(agent.world().time().cycle(), cycle);
    for (int step = 1; step <= 3; ++step) {
        agent.newCycle();
        EXPECT_EQ(agent.world().time().cycle(), cycle + step);
        EXPECT_EQ(agent.doIntention(), step <= 2) << step;
        EXPECT_EQ(agent.queued().body, step <= 2 ? CommandRecord::Body::Turn : CommandRecord::Body::None) << step;
    }
    EXPECT_FALSE(agent.intention());
}

TEST(BasicMoveOnABuiltWorld, ChasesOrGoesHome)
{
    // Self 7 at (-10, 0) facing +x with full stamina.
    struct Case {
        const char* name;
        Vector2D ball;
        bool mate_at_ball;  // teammate 9 holds the ball
        Vector2D home;
        CommandRecord::Body body;
        double dash_power;  // checked for dashes
    };
    const Case cases[] = {
        {"first at the ball: intercept", {-5.0, 0.0}, false, {-10.0, 0.0}, CommandRecord::Body::Dash, 100.0},
        {"teammate has it, home ahead: run", {0.0, 0.0}, true, {5.0, 0.0}, CommandRecord::Body::Dash, 100.0},
        {"teammate has it, home to the side: turn", {0.0, 0.0}, true, {-10.0, 15.0}, CommandRecord::Body::Turn, 0.0},
    };
    for (const Case& c : cases) {
        RecordingAgent agent;
        agent.builder().ball(c.ball);
        if (c.mate_at_ball) agent.builder().teammate(9, c.ball + Vector2D(-0.3, 0.0)).body(0.0);
        agent.builder().update();

        EXPECT_TRUE(agent.run(Bhv_BasicMove(c.home))) << c.name;
        EXPECT_EQ(agent.queued().body, c.body) << c.name;
        if (c.body == CommandRecord::Body::Dash) {
            EXPECT_NEAR(agent.queued().dash_power, c.dash_power, 1e-9) << c.name;
            EXPECT_NEAR(agent.queued().dash_dir, 0.0, 1e-9) << c.name;
        }
        EXPECT_TRUE(agent.neckAs<rcsc::Neck_TurnToBallOrScan>()) << c.name;
        EXPECT_FALSE(agent.intention()) << c.name;
        EXPECT_FALSE(agent.queued().say) << c.name;
    }
}
