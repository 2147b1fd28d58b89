// The action effector over a hand-built world: slots, wire text and one-step predictions.
#include <rcsc/message/say_messages.h>
#include <rcsc/param/server_param.h>
#include <rcsc/player/action_effector.h>
#include <rcsc/player/world_model.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>

using namespace rcsc;

namespace {

// A still default-type player at the centre facing +x, the ball 0.6 m ahead rolling at 1 m/cycle.
class EffectorTest : public ::testing::Test {
protected:
    void SetUp() override {
        world_.init("Alpha", LEFT, 2, false);
        world_.setTime(GameTime(10, 0));
        world_.setGameMode(GameMode(GameMode::PlayOn, NEUTRAL, GameTime(1, 0)));
        world_.selfRef().setPos(Vector2D(0.0, 0.0), 0);
        world_.selfRef().setVel(Vector2D(0.0, 0.0), 0);
        world_.selfRef().setBody(AngleDeg(0.0), 0);
        world_.selfRef().setNeck(AngleDeg(0.0));
        world_.ballRef().setPos(Vector2D(0.6, 0.0), 0);
        world_.ballRef().setVel(Vector2D(1.0, 0.0), 0);
        world_.selfRef().updateBallInfo(world_.ball());
    }

    std::string send(bool done = false) { return effector_.makeCommandText(GameTime(10, 0), done); }

    WorldModel world_;
    ActionEffector effector_{world_};
};

int countBodyCommands(const std::string& text) {
    int n = 0;
    for (const char* c : {"(dash ", "(turn ", "(kick ", "(tackle ", "(catch ", "(move "}) {
        for (std::size_t p = text.find(c); p != std::string::npos; p = text.find(c, p + 1)) ++n;
    }
    return n;
}

}  // namespace

TEST_F(EffectorTest, LastBodyCommandWinsAndPredictionsFollowIt) {
    ASSERT_TRUE(world_.self().isKickable());
    EXPECT_TRUE(effector_.setKick(100.0, AngleDeg(0.0)));
    const Vector2D kicked = effector_.queuedNextBallPos();
    EXPECT_TRUE(effector_.setDash(100.0));
    // The dash replaced the kick: the ball only rolls on.
    const Vector2D rolled = world_.ball().pos() + Vector2D(1.0, 0.0);
    EXPECT_NEAR(effector_.queuedNextBallPos().x, rolled.x, 1e-9);
    EXPECT_GT(kicked.x, rolled.x);
    // Full dash from rest: accel 100 x 0.006 = 0.6 along the body.
    EXPECT_NEAR(effector_.queuedNextMyPos().x, 0.6, 1e-9);
    EXPECT_NEAR(effector_.queuedNextMyVel().x, 0.6 * 0.4, 1e-9);

    const std::string text = send();
    EXPECT_EQ(countBodyCommands(text), 1) << text;
    EXPECT_EQ(text, "(dash 100 0)");
    EXPECT_EQ(effector_.lastRecord().body, CommandRecord::Body::Dash);
    EXPECT_FALSE(effector_.hasBodyCommand());  // the queue is empty after sending
}

TEST_F(EffectorTest, WireTextOfEachCommand) {
    world_.selfRef().setVel(Vector2D(0.2, 0.0), 0);  // turning at speed 0.2: moment x (1 + 5 x 0.2) = x 2
    struct Case {
        std::function<bool(ActionEffector&)> queue;
        std::string wire;
    };
    const Case cases[] = {
        {[](ActionEffector& e) { return e.setDash(-50.0, AngleDeg(0.0)); }, "(dash 50 180)"},
        {[](ActionEffector& e) { return e.setDash(150.0, AngleDeg(44.6)); }, "(dash 100 45)"},
        {[](ActionEffector& e) { return e.setTurn(AngleDeg(30.0)); }, "(turn 60)"},
        {[](ActionEffector& e) { return e.setTurn(AngleDeg(120.0)); }, "(turn 180)"},
        {[](ActionEffector& e) { return e.setTackle(30.0, true); }, "(tackle 30)"},
        {[](ActionEffector& e) { return e.setTurnNeck(AngleDeg(120.0)); }, "(turn_neck 90)"},
        {[](ActionEffector& e) { return e.setChangeView(ViewWidth::WIDE); }, "(change_view wide)"},
        {[](ActionEffector& e) { return e.setPointtoOff(); }, "(pointto off)"},
        {[](ActionEffector& e) { return e.setAttentionto(LEFT, 3); }, "(attentionto our 3)"},
        {[](ActionEffector& e) { return e.setAttentionto(RIGHT, 3); }, "(attentionto opp 3)"},
        {[](ActionEffector& e) { return e.setAttentiontoOff(); }, "(attentionto off)"},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(c.queue(effector_)) << c.wire;
        EXPECT_EQ(send(), c.wire);
    }
    // Already normal: nothing to send.
    EXPECT_TRUE(effector_.setChangeView(ViewWidth::NORMAL));
    EXPECT_EQ(send(), "");
}

TEST_F(EffectorTest, CommandsOfOneCycleShareOneDatagramInOrder) {
    effector_.setTurn(AngleDeg(10.0));
    effector_.setAttentionto(LEFT, 5);
    effector_.setPointto(10.0, 0.0);
    effector_.addSayMessage(new WaitRequestMessage());
    effector_.setChangeView(ViewWidth::NARROW);
    effector_.setTurnNeck(AngleDeg(-20.0));
    const std::string text = send(true);
    EXPECT_EQ(text.rfind("(turn 10)(turn_neck -20)(change_view narrow)(say \"w\")(pointto 10 10)"
                         "(attentionto our 5)(done)", 0), 0u) << text;
}

TEST_F(EffectorTest, RefusesImpossibleCommands) {
    EXPECT_FALSE(effector_.setMove(-10.0, 0.0));          // play_on
    EXPECT_FALSE(effector_.setCatch());                   // not a goalie
    EXPECT_FALSE(effector_.setAttentionto(LEFT, 2));      // ourselves
    EXPECT_FALSE(effector_.setAttentionto(LEFT, 12));
    world_.ballRef().setPos(Vector2D(5.0, 0.0), 0);
    world_.selfRef().updateBallInfo(world_.ball());
    EXPECT_FALSE(effector_.setKick(50.0, AngleDeg(0.0)));  // ball out of reach
    EXPECT_EQ(send(), "");
    world_.setGameMode(GameMode(GameMode::BeforeKickOff, NEUTRAL, GameTime(0, 0)));
    EXPECT_TRUE(effector_.setMove(-10.0, 5.0));
    EXPECT_EQ(send(), "(move -10 5)");
}

TEST_F(EffectorTest, SayRoomFollowsTheServerLimit) {
    ASSERT_EQ(ServerParam::i().playerSayMsgSize(), 10);
    EXPECT_TRUE(effector_.addSayMessage(new BallMessage(Vector2D(1.0, 2.0), Vector2D(0.5, 0.0))));
    EXPECT_TRUE(effector_.addSayMessage(new InterceptMessage(true, 4, 7)));
    EXPECT_EQ(effector_.getSayMessageLength(), 10);
    EXPECT_FALSE(effector_.addSayMessage(new WaitRequestMessage()));
    EXPECT_EQ(effector_.getSayMessageLength(), 10);
    const std::string text = send();
    ASSERT_EQ(text.size(), std::string("(say \"\")").size() + 10) << text;
    EXPECT_EQ(text.substr(0, 7), "(say \"b");
}

TEST_F(EffectorTest, ViewWidthAndSeeCycles) {
    world_.selfRef().setViewWidth(ViewWidth::NORMAL);
    EXPECT_DOUBLE_EQ(effector_.queuedNextViewWidth().width(), 120.0);
    effector_.setChangeView(ViewWidth::NARROW);
    EXPECT_DOUBLE_EQ(effector_.queuedNextViewWidth().width(), 60.0);
    EXPECT_EQ(effector_.queuedNextSeeCycles(), 1);
    effector_.setChangeView(ViewWidth::WIDE);
    EXPECT_GE(effector_.queuedNextSeeCycles(), 1);
    EXPECT_LE(effector_.queuedNextSeeCycles(), 3);
}

TEST_F(EffectorTest, CounterCheckFindsCommandsTheServerMissed) {
    BodySensor body;
    body.time = 10;
    EXPECT_EQ(effector_.checkCommandCount(body), 0);  // first sense_body: the base
    effector_.setDash(50.0);
    effector_.setTurnNeck(AngleDeg(10.0));
    send();
    body.time = 11;
    body.dash_count = 1;  // turn_neck missing
    EXPECT_EQ(effector_.checkCommandCount(body), 1);
    effector_.setDash(50.0);
    send();
    body.time = 12;
    body.dash_count = 2;
    EXPECT_EQ(effector_.checkCommandCount(body), 0);
    EXPECT_EQ(effector_.lostCommandCount(), 1);
}

// The server ignores every kick in a stoppage and the opponents' restarts are theirs: the
// effector refuses a kick there even with the ball at our feet. Our side is LEFT.
TEST_F(EffectorTest, KickOnlyInModesWhereOurSideMayKick) {
    struct Case {
        GameMode::Type type;
        SideID side;
        bool allowed;
    };
    const Case cases[] = {
        {GameMode::PlayOn, NEUTRAL, true},
        {GameMode::KickOff_, LEFT, true},
        {GameMode::KickIn_, LEFT, true},
        {GameMode::FreeKick_, LEFT, true},
        {GameMode::CornerKick_, LEFT, true},
        {GameMode::GoalKick_, LEFT, true},
        {GameMode::IndFreeKick_, LEFT, true},
        {GameMode::GoalieCatch_, LEFT, true},
        {GameMode::PenaltyReady_, LEFT, true},
        {GameMode::PenaltyTaken_, RIGHT, true},
        {GameMode::KickOff_, RIGHT, false},
        {GameMode::KickIn_, RIGHT, false},
        {GameMode::FreeKick_, RIGHT, false},
        {GameMode::CornerKick_, RIGHT, false},
        {GameMode::GoalKick_, RIGHT, false},
        {GameMode::IndFreeKick_, RIGHT, false},
        {GameMode::GoalieCatch_, RIGHT, false},
        // Stoppages, whoever offended: the clock stands and no kick is carried out.
        {GameMode::OffSide_, LEFT, false},
        {GameMode::OffSide_, RIGHT, false},
        {GameMode::FoulCharge_, RIGHT, false},
        {GameMode::FoulPush_, LEFT, false},
        {GameMode::Foul_, RIGHT, false},
        {GameMode::BackPass_, RIGHT, false},
        {GameMode::FreeKickFault_, RIGHT, false},
        {GameMode::CatchFault_, RIGHT, false},
        {GameMode::IllegalDefense_, RIGHT, false},
        {GameMode::AfterGoal_, LEFT, false},
        {GameMode::BeforeKickOff, NEUTRAL, false},
        {GameMode::TimeOver, NEUTRAL, false},
        {GameMode::PenaltySetup_, LEFT, false},
        {GameMode::PenaltyScore_, LEFT, false},
    };
    ASSERT_TRUE(world_.self().isKickable());
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(GameMode::type_name(c.type)) + (c.side == LEFT ? " l" : c.side == RIGHT ? " r" : ""));
        world_.setGameMode(GameMode(c.type, c.side, GameTime(5, 0)));
        EXPECT_EQ(effector_.setKick(50.0, AngleDeg(0.0)), c.allowed);
        const std::string text = send();
        EXPECT_EQ(text.find("(kick ") != std::string::npos, c.allowed) << text;
    }
}

TEST(EffectorCatchTest, ABallJustBeyondTheCatchAnglesIsCaughtAtTheClampedAngle) {
    // A goalie at the centre facing +x, the ball still, in play_on. The server clamps the
    // direction to [-90, 90] and catches within the rectangle (length 1.2, width 1.0) along it.
    struct Case {
        double ball_deg, dist;
        const char* wire;  // nullptr: refused
    };
    const Case cases[] = {
        {0.0, 0.8, "(catch 0)"},
        {95.0, 0.6, "(catch 90)"},    // side-on: the ball lies 0.05 m off the clamped line
        {-100.0, 0.9, "(catch -90)"},
        {150.0, 0.8, nullptr},        // 60 degrees off the clamped line: 0.69 m sideways
        {180.0, 0.5, nullptr},        // behind
    };
    for (const Case& c : cases) {
        WorldModel world;
        world.init("Alpha", LEFT, 1, true);
        world.setTime(GameTime(10, 0));
        world.setGameMode(GameMode(GameMode::PlayOn, NEUTRAL, GameTime(1, 0)));
        world.selfRef().setPos(Vector2D(-45.0, 0.0), 0);
        world.selfRef().setBody(AngleDeg(0.0), 0);
        world.ballRef().setPos(Vector2D(-45.0, 0.0) + Vector2D::polar2vector(c.dist, c.ball_deg), 0);
        world.ballRef().setVel(Vector2D(0.0, 0.0), 0);
        world.selfRef().updateBallInfo(world.ball());
        ActionEffector effector(world);
        EXPECT_EQ(effector.setCatch(), c.wire != nullptr) << c.ball_deg;
        EXPECT_EQ(effector.makeCommandText(GameTime(10, 0), false), c.wire ? c.wire : "") << c.ball_deg;
    }
}
