// The action effector over a hand-built world: slots, wire text and one-step predictions.
#include <rcsc/message/say_messages.h>
#include <rcsc/param/player_type_set.h>
#include <rcsc/param/server_param.h>
#include <rcsc/player/action_effector.h>
#include <rcsc/player/world_model.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <string_view>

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
        // Sent: nothing is queued any more, an "off" neither.
        EXPECT_FALSE(effector_.queuedPointtoOff()) << c.wire;
        EXPECT_FALSE(effector_.queuedAttentiontoOff()) << c.wire;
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
        // Along the clamped line the ball must lie 0.05 m inside every side of the rectangle:
        // (0.07, 0.3) and (0.04, 0.3) from the near side, (0.5, 0.43) and (0.5, 0.47) across,
        // (1.12, 0.1) and (1.17, 0.1) from the far side.
        {166.866, 0.3081, "(catch 90)"},
        {172.405, 0.3027, nullptr},
        {130.696, 0.6595, "(catch 90)"},
        {133.229, 0.6862, nullptr},
        {95.102, 1.1245, "(catch 90)"},
        {94.885, 1.1743, nullptr},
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

// Values the wire would print with an exponent are sent as 0; anything from 1e-4 up is sent.
TEST_F(EffectorTest, TinyValuesAreSentAsZero) {
    const struct {
        double neck;
        const char* wire;
    } cases[] = {
        {7.0e-5, "(turn_neck 0)"},
        {-7.0e-5, "(turn_neck 0)"},
        {1.5e-4, "(turn_neck 0.00015)"},
        {-2.5e-4, "(turn_neck -0.00025)"},
    };
    for (const auto& c : cases) {
        effector_.setTurnNeck(AngleDeg(c.neck));
        EXPECT_EQ(send(), c.wire) << c.neck;
    }
}

// The neck turns by at most the moment limits and ends within the neck angle limits; the
// moment sent is what is left after both.
TEST_F(EffectorTest, NeckStaysWithinItsLimits) {
    const struct {
        double neck, turn;
        const char* wire;
        double next;
    } cases[] = {
        {60.0, 20.0, "(turn_neck 20)", 80.0},
        {60.0, 60.0, "(turn_neck 30)", 90.0},
        {-60.0, -60.0, "(turn_neck -30)", -90.0},
        {-80.0, 170.0, "(turn_neck 170)", 90.0},
        {80.0, -170.0, "(turn_neck -170)", -90.0},
    };
    for (const auto& c : cases) {
        world_.selfRef().setNeck(AngleDeg(c.neck));
        EXPECT_DOUBLE_EQ(effector_.queuedNextMyNeck().degree(), c.neck);
        EXPECT_TRUE(effector_.setTurnNeck(AngleDeg(c.turn)));
        EXPECT_NEAR(effector_.queuedNextMyNeck().degree(), c.next, 1e-9) << c.neck << " " << c.turn;
        EXPECT_EQ(send(), c.wire) << c.neck << " " << c.turn;
    }
}

// The moment is clamped on both sides and the predicted body turns by the moment over the
// inertia at the current speed.
TEST_F(EffectorTest, TurnMomentAndPredictedBody) {
    world_.selfRef().setVel(Vector2D(0.2, 0.0), 0);  // inertia factor 1 + 5 x 0.2 = 2
    world_.selfRef().setBody(AngleDeg(10.0), 0);
    const struct {
        double turn;
        const char* wire;
        double body;
    } cases[] = {
        {30.0, "(turn 60)", 40.0},
        {-30.0, "(turn -60)", -20.0},
        {-120.0, "(turn -180)", -80.0},
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(effector_.setTurn(AngleDeg(c.turn)));
        EXPECT_NEAR(effector_.queuedNextMyBody().degree(), c.body, 1e-9) << c.turn;
        // A point ahead along the new body lies straight ahead of it; the player drifts 0.2.
        const Vector2D ahead = Vector2D(0.2, 0.0) + Vector2D::polar2vector(10.0, c.body);
        EXPECT_NEAR(effector_.queuedNextAngleFromBody(ahead).degree(), 0.0, 1e-9) << c.turn;
        EXPECT_EQ(send(), c.wire);
    }
    // Without a queued turn the body stays.
    EXPECT_DOUBLE_EQ(effector_.queuedNextMyBody().degree(), 10.0);
}

// A dash moves along body + direction at effort x power x direction rate x dash power rate,
// within the speed limit; the velocity then decays.
TEST_F(EffectorTest, DashPrediction) {
    const ServerParam& sp = ServerParam::i();
    const struct {
        const char* what;
        Vector2D vel;
        double body, effort, power, dir;
        Vector2D pos;  // next position
    } cases[] = {
        {"full dash from rest", Vector2D(0, 0), 0.0, 1.0, 100.0, 0.0, Vector2D(0.6, 0.0)},
        {"tired", Vector2D(0, 0), 0.0, 0.5, 100.0, 0.0, Vector2D(0.3, 0.0)},
        {"side dash of a turned body", Vector2D(0, 0), 30.0, 1.0, 100.0, 60.0,
         Vector2D(0.0, 0.6 * sp.dashDirRate(60.0))},
        {"already running: capped at top speed", Vector2D(0.8, 0.0), 0.0, 1.0, 100.0, 0.0, Vector2D(1.05, 0.0)},
        {"dash against the run", Vector2D(0.8, 0.0), 0.0, 1.0, -50.0, 0.0,
         Vector2D(0.8 - 0.3 * sp.dashDirRate(180.0), 0.0)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        world_.selfRef().setVel(c.vel, 0);
        world_.selfRef().setBody(AngleDeg(c.body), 0);
        world_.selfRef().setStamina(8000.0, c.effort, 130600.0);
        // The ball out of the way of every dash.
        world_.ballRef().setPos(Vector2D(-20.0, 20.0), 0);
        world_.selfRef().updateBallInfo(world_.ball());
        ASSERT_TRUE(effector_.setDash(c.power, AngleDeg(c.dir)));
        EXPECT_NEAR(effector_.queuedNextMyPos().x, c.pos.x, 1e-9);
        EXPECT_NEAR(effector_.queuedNextMyPos().y, c.pos.y, 1e-9);
        EXPECT_NEAR(effector_.queuedNextMyVel().x, c.pos.x * 0.4, 1e-9);
        EXPECT_NEAR(effector_.queuedNextMyVel().y, c.pos.y * 0.4, 1e-9);
        effector_.clear();
        // Without a dash the player drifts.
        EXPECT_NEAR(effector_.queuedNextMyPos().x, c.vel.x, 1e-9);
        EXPECT_NEAR(effector_.queuedNextMyVel().x, c.vel.x * 0.4, 1e-9);
    }
}

// The kick's acceleration is power x kick rate along body + direction, at most the ball's
// accel limit; the ball's speed at most its limit; then the ball decays.
TEST_F(EffectorTest, KickPrediction) {
    const ServerParam& sp = ServerParam::i();
    world_.ballRef().setVel(Vector2D(0.0, 0.0), 0);
    world_.selfRef().updateBallInfo(world_.ball());
    const double rate = world_.self().kickRate();
    ASSERT_GT(rate, 0.02);
    const struct {
        const char* what;
        Vector2D ball_vel;
        double power, dir;
        Vector2D vel;  // ball velocity after the kick, before the decay
        const char* wire;
    } cases[] = {
        {"soft kick ahead", Vector2D(0, 0), 10.0, 0.0, Vector2D(10.0 * rate, 0.0), "(kick 10 0)"},
        {"soft kick to the left", Vector2D(0, 0), 10.0, 90.0, Vector2D(0.0, 10.0 * rate), "(kick 10 90)"},
        {"power beyond the maximum", Vector2D(0, 0), 150.0, 0.0, Vector2D(100.0 * rate, 0.0), "(kick 100 0)"},
        {"negative power", Vector2D(0, 0), -150.0, 0.0, Vector2D(-100.0 * rate, 0.0), "(kick -100 0)"},
        {"onto a rolling ball: capped speed", Vector2D(1.0, 0.0), 100.0, 0.0, Vector2D(3.0, 0.0), "(kick 100 0)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        world_.ballRef().setVel(c.ball_vel, 0);
        ASSERT_TRUE(effector_.setKick(c.power, AngleDeg(c.dir)));
        EXPECT_NEAR(effector_.queuedNextBallVel().x, c.vel.x * sp.ballDecay(), 1e-9);
        EXPECT_NEAR(effector_.queuedNextBallVel().y, c.vel.y * sp.ballDecay(), 1e-9);
        EXPECT_NEAR(effector_.queuedNextBallPos().x, 0.6 + c.vel.x, 1e-9);
        EXPECT_NEAR(effector_.queuedNextBallPos().y, c.vel.y, 1e-9);
        EXPECT_EQ(send(), c.wire);
    }
    // Without a body command the ball rolls on; an unknown ball stays where it is.
    world_.ballRef().setVel(Vector2D(1.0, 0.0), 0);
    EXPECT_NEAR(effector_.queuedNextBallPos().x, 1.6, 1e-9);
}

// A tackle pushes the ball with the server's tackle power (full forwards, none backwards),
// less for a ball off the body's line, times the tackle probability.
TEST_F(EffectorTest, TacklePrediction) {
    const ServerParam& sp = ServerParam::i();
    const struct {
        const char* what;
        Vector2D ball;  // relative to the player, which faces +x
        double dir;
        double power;   // the tackle power before the ball direction's share
        double ball_dir;
    } cases[] = {
        {"straight ahead", Vector2D(0.6, 0.0), 0.0, 100.0, 0.0},
        {"pushed sideways", Vector2D(0.6, 0.0), 90.0, 50.0, 0.0},
        {"pushed to the right", Vector2D(0.6, 0.0), -90.0, 50.0, 0.0},
        {"ball off the line", Vector2D(0.5, 0.5), 0.0, 100.0, 45.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        world_.ballRef().setPos(c.ball, 0);
        world_.ballRef().setVel(Vector2D(0.0, 0.0), 0);
        world_.selfRef().updateBallInfo(world_.ball());
        const double prob = world_.self().tackleProbability();
        ASSERT_GT(prob, 0.0);
        ASSERT_TRUE(effector_.setTackle(c.dir));
        const double accel = c.power * sp.tacklePowerRate() * (1.0 - 0.5 * c.ball_dir / 180.0) * prob;
        const Vector2D vel = Vector2D::polar2vector(accel, c.dir);
        EXPECT_NEAR(effector_.queuedNextBallPos().x, c.ball.x + vel.x, 1e-9);
        EXPECT_NEAR(effector_.queuedNextBallPos().y, c.ball.y + vel.y, 1e-9);
        send();
    }
    // The direction is sent normalised.
    EXPECT_TRUE(effector_.setTackle(200.0));
    EXPECT_EQ(send(), "(tackle -160)");
}

// Every body command is refused while the player lies frozen by a tackle; the other slots
// still work.
TEST_F(EffectorTest, FrozenPlayerQueuesNoBodyCommand) {
    world_.selfRef().setTackleExpires(3);
    EXPECT_FALSE(effector_.setDash(50.0));
    EXPECT_FALSE(effector_.setTurn(AngleDeg(30.0)));
    EXPECT_FALSE(effector_.setKick(50.0, AngleDeg(0.0)));
    EXPECT_FALSE(effector_.setTackle(0.0));
    EXPECT_FALSE(effector_.hasBodyCommand());
    EXPECT_TRUE(effector_.setTurnNeck(AngleDeg(10.0)));
    EXPECT_EQ(send(), "(turn_neck 10)");
    world_.selfRef().setTackleExpires(0);
    EXPECT_TRUE(effector_.setTackle(0.0));
    EXPECT_EQ(send(), "(tackle 0)");
}

// Commands with values that are not numbers, or arguments out of range, queue nothing.
TEST_F(EffectorTest, RefusesBadArguments) {
    const double nan = std::nan("");
    EXPECT_FALSE(effector_.setDash(nan));
    EXPECT_FALSE(effector_.setKick(nan, AngleDeg(0.0)));
    EXPECT_FALSE(effector_.setTackle(nan));
    EXPECT_FALSE(effector_.setPointto(nan, 0.0));
    EXPECT_FALSE(effector_.setPointto(0.0, nan));
    EXPECT_FALSE(effector_.setChangeView(ViewWidth(ViewWidth::ILLEGAL)));
    EXPECT_FALSE(effector_.addSayMessage(nullptr));
    const struct {
        SideID side;
        int unum;
        bool ok;
    } attention[] = {
        {NEUTRAL, 3, false}, {LEFT, 0, false}, {RIGHT, 0, false}, {LEFT, 1, true},
        {RIGHT, 11, true},   {LEFT, 11, true}, {RIGHT, 2, true},  {RIGHT, 12, false},
    };
    for (const auto& a : attention) EXPECT_EQ(effector_.setAttentionto(a.side, a.unum), a.ok) << a.side << a.unum;
    effector_.clear();
    EXPECT_EQ(send(), "");
    world_.setGameMode(GameMode(GameMode::BeforeKickOff, NEUTRAL, GameTime(0, 0)));
    EXPECT_FALSE(effector_.setMove(nan, 0.0));
    EXPECT_FALSE(effector_.setMove(0.0, nan));
    EXPECT_EQ(send(), "");
}

// A move is carried out before the kick-off, after a goal and by our goalie holding the
// ball; its target is clamped into the field's surroundings.
TEST(EffectorMoveTest, MoveOnlyWhereTheServerAllowsIt) {
    const struct {
        const char* what;
        GameMode::Type type;
        SideID side;
        bool goalie;
        double x, y;
        const char* wire;  // nullptr: refused
    } cases[] = {
        {"before kick-off", GameMode::BeforeKickOff, NEUTRAL, false, -10.0, 5.0, "(move -10 5)"},
        {"after a goal", GameMode::AfterGoal_, RIGHT, false, -10.0, 5.0, "(move -10 5)"},
        {"our goalie holding the ball", GameMode::GoalieCatch_, LEFT, true, -40.0, 10.0, "(move -40 10)"},
        {"their goalie holding the ball", GameMode::GoalieCatch_, RIGHT, true, -40.0, 10.0, nullptr},
        {"a field player in our goalie's catch", GameMode::GoalieCatch_, LEFT, false, -40.0, 10.0, nullptr},
        {"our goalie in play", GameMode::PlayOn, NEUTRAL, true, -40.0, 10.0, nullptr},
        {"our goalie in our free kick", GameMode::FreeKick_, LEFT, true, -40.0, 10.0, nullptr},
        {"far off the field", GameMode::BeforeKickOff, NEUTRAL, false, -70.0, 50.0, "(move -60 45)"},
        {"far off the other way", GameMode::BeforeKickOff, NEUTRAL, false, 70.0, -50.0, "(move 60 -45)"},
    };
    for (const auto& c : cases) {
        WorldModel world;
        world.init("Alpha", LEFT, c.goalie ? 1 : 2, c.goalie);
        world.setTime(GameTime(10, 0));
        world.setGameMode(GameMode(c.type, c.side, GameTime(5, 0)));
        world.selfRef().setPos(Vector2D(-45.0, 0.0), 0);
        ActionEffector effector(world);
        EXPECT_EQ(effector.setMove(c.x, c.y), c.wire != nullptr) << c.what;
        if (c.wire) {
            EXPECT_NEAR(effector.queuedNextMyPos().x, std::clamp(c.x, -60.0, 60.0), 1e-9) << c.what;
        }
        EXPECT_EQ(effector.makeCommandText(GameTime(10, 0), false), c.wire ? c.wire : "") << c.what;
    }
}

// The goalie catches in play and in the penalty modes, and only a ball it knows.
TEST(EffectorCatchTest, CatchOnlyInPlayAndPenaltiesWithABallKnown) {
    const struct {
        const char* what;
        GameMode::Type type;
        bool goalie;
        bool ball_known;
        bool ok;
    } cases[] = {
        {"play on", GameMode::PlayOn, true, true, true},
        {"penalty taken", GameMode::PenaltyTaken_, true, true, true},
        {"free kick", GameMode::FreeKick_, true, true, false},
        {"a field player", GameMode::PlayOn, false, true, false},
        {"ball lost", GameMode::PlayOn, true, false, false},
    };
    for (const auto& c : cases) {
        WorldModel world;
        world.init("Alpha", LEFT, c.goalie ? 1 : 2, c.goalie);
        world.setTime(GameTime(10, 0));
        world.setGameMode(GameMode(c.type, LEFT, GameTime(5, 0)));
        world.selfRef().setPos(Vector2D(-45.0, 0.0), 0);
        world.selfRef().setBody(AngleDeg(0.0), 0);
        world.ballRef().setPos(Vector2D(-44.3, 0.3), c.ball_known ? 0 : 1000);
        world.ballRef().setVel(Vector2D(0.0, 0.0), 0);
        ActionEffector effector(world);
        EXPECT_EQ(effector.setCatch(), c.ok) << c.what;
        const std::string text = effector.makeCommandText(GameTime(10, 0), false);
        EXPECT_EQ(text.rfind("(catch ", 0) == 0, c.ok) << c.what << " " << text;
        // The catch time is the game time the catch was sent in.
        EXPECT_EQ(effector.getCatchTime() == GameTime(10, 0), c.ok) << c.what;
    }
}

// pointto measures from where the player stands when it arrives (the move's target for a
// move) against the head after this datagram's turn and turn_neck.
TEST_F(EffectorTest, PointtoIsRelativeToTheHeadAfterTheTurns) {
    world_.selfRef().setNeck(AngleDeg(20.0));
    effector_.setTurn(AngleDeg(30.0));        // still: the body turns by 30
    effector_.setTurnNeck(AngleDeg(10.0));    // neck 30
    effector_.setPointto(0.0, 10.0);          // 90 degrees absolute, head at 60
    EXPECT_EQ(send(), "(turn 30)(turn_neck 10)(pointto 10 30)");
    world_.setGameMode(GameMode(GameMode::BeforeKickOff, NEUTRAL, GameTime(0, 0)));
    effector_.setMove(-10.0, 0.0);
    effector_.setPointto(-10.0, -5.0);        // straight right of the move's target
    EXPECT_EQ(send(), "(move -10 0)(pointto 5 -110)");
}

// The counter check finds a missing command of each kind, and a counter that ran ahead
// (a command of an earlier cycle counted late) is no loss.
TEST_F(EffectorTest, CounterCheckCoversEveryCommand) {
    struct Case {
        const char* what;
        std::function<void(ActionEffector&, WorldModel&)> queue;
        std::function<void(BodySensor&)> count;
    };
    const Case cases[] = {
        {"kick", [](ActionEffector& e, WorldModel&) { e.setKick(50.0, AngleDeg(0.0)); },
         [](BodySensor& b) { ++b.kick_count; }},
        {"dash", [](ActionEffector& e, WorldModel&) { e.setDash(50.0); }, [](BodySensor& b) { ++b.dash_count; }},
        {"turn", [](ActionEffector& e, WorldModel&) { e.setTurn(AngleDeg(10.0)); },
         [](BodySensor& b) { ++b.turn_count; }},
        {"say", [](ActionEffector& e, WorldModel&) { e.addSayMessage(new WaitRequestMessage()); },
         [](BodySensor& b) { ++b.say_count; }},
        {"turn_neck", [](ActionEffector& e, WorldModel&) { e.setTurnNeck(AngleDeg(10.0)); },
         [](BodySensor& b) { ++b.turn_neck_count; }},
        {"catch",
         [](ActionEffector& e, WorldModel& w) {
             w.selfRef().setGoalie(true);
             e.setCatch();
             w.selfRef().setGoalie(false);
         },
         [](BodySensor& b) { ++b.catch_count; }},
        {"move",
         [](ActionEffector& e, WorldModel& w) {
             w.setGameMode(GameMode(GameMode::BeforeKickOff, NEUTRAL, GameTime(0, 0)));
             e.setMove(-10.0, 0.0);
             w.setGameMode(GameMode(GameMode::PlayOn, NEUTRAL, GameTime(1, 0)));
         },
         [](BodySensor& b) { ++b.move_count; }},
        {"change_view", [](ActionEffector& e, WorldModel&) { e.setChangeView(ViewWidth::WIDE); },
         [](BodySensor& b) { ++b.change_view_count; }},
        {"tackle", [](ActionEffector& e, WorldModel&) { e.setTackle(0.0); }, [](BodySensor& b) { ++b.tackle_count; }},
    };
    world_.selfRef().setViewWidth(ViewWidth::NORMAL);
    BodySensor body;
    body.time = 10;
    effector_.checkCommandCount(body);
    int lost = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.queue(effector_, world_);
        ASSERT_NE(send(), "");
        // Not counted: one lost.
        ++body.time;
        EXPECT_EQ(effector_.checkCommandCount(body), 1);
        EXPECT_EQ(effector_.lostCommandCount(), ++lost);
        // Counted: none lost.
        c.queue(effector_, world_);
        send();
        c.count(body);
        ++body.time;
        EXPECT_EQ(effector_.checkCommandCount(body), 0);
        // Counted twice (late): none lost either.
        c.count(body);
        ++body.time;
        EXPECT_EQ(effector_.checkCommandCount(body), 0);
        EXPECT_EQ(effector_.lostCommandCount(), lost);
    }
}

// The next see comes after the width's interval, less the game times since the last see.
TEST_F(EffectorTest, NextSeeCountsFromTheLastSee) {
    world_.selfRef().setViewWidth(ViewWidth::WIDE);  // every third game time
    const struct {
        long see;
        int cycles;
    } cases[] = {{10, 3}, {9, 2}, {8, 1}, {5, 1}, {11, 3}};
    for (const auto& c : cases) {
        world_.setSeeTime(GameTime(c.see, 0));
        EXPECT_EQ(effector_.queuedNextSeeCycles(), c.cycles) << c.see;
    }
    world_.setSeeTime(GameTime(9, 0));
    effector_.setChangeView(ViewWidth::NORMAL);
    EXPECT_EQ(effector_.queuedNextSeeCycles(), 1);
}

// Our set-play kicker may not run into the ball before another player touched it: a dash
// that would is turned the least aside that keeps clear, on the side farther from the ball.
TEST_F(EffectorTest, SetPlayKickerDashGoesRoundTheBall) {
    const struct {
        const char* what;
        Vector2D ball, ball_vel;
        double power, dir;
        const char* wire;
    } cases[] = {
        // The ball at the feet: only a dash square to it ends no nearer than the drift.
        {"ball at the feet", Vector2D(0.6, 0.0), Vector2D(0, 0), 100.0, 0.0, "(dash 100 90)"},
        // Slightly to the left: going round on the right clears it sooner.
        {"ball a little to the left", Vector2D(0.6, 0.1), Vector2D(0, 0), 100.0, 0.0, "(dash 100 -75)"},
        // A ball rolling away: its next position is what counts, a small turn clears it.
        {"ball rolling away", Vector2D(0.6, 0.0), Vector2D(1.0, 0.0), 100.0, 0.0, "(dash 100 15)"},
        // A dash away from the ball stays as it is.
        {"dash away", Vector2D(0.6, 0.0), Vector2D(0, 0), 100.0, 180.0, "(dash 100 180)"},
        {"back dash", Vector2D(0.6, 0.0), Vector2D(0, 0), -100.0, 0.0, "(dash 100 180)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        world_.ballTouchRecordRef().init(LEFT, 2);
        world_.ballTouchRecordRef().clear(GameTime(9, 0));
        world_.ballTouchRecordRef().addKick(LEFT, 2, GameTime(9, 0), GameMode(GameMode::FreeKick_, LEFT, GameTime(8, 0)));
        ASSERT_TRUE(world_.ballTouchRecord().selfIsSetPlayKicker());
        world_.ballRef().setPos(c.ball, 0);
        world_.ballRef().setVel(c.ball_vel, 0);
        world_.selfRef().updateBallInfo(world_.ball());
        EXPECT_TRUE(effector_.setDash(c.power, AngleDeg(c.dir)));
        EXPECT_EQ(send(), c.wire);
        // Any other player's dash goes where it was aimed.
        world_.ballTouchRecordRef().clear(GameTime(9, 0));
        EXPECT_TRUE(effector_.setDash(c.power, AngleDeg(c.dir)));
        EXPECT_EQ(send(), c.power < 0.0 ? "(dash 100 180)" : "(dash 100 " + std::to_string(int(c.dir)) + ")");
    }
}

// Running at top speed, a set-play kicker may find no dash that keeps clear of the ball: the
// speed limit cuts every turn aside short. Then it does not dash at all.
TEST_F(EffectorTest, SetPlayKickerAtTopSpeedMayFindNoDashClear) {
    world_.ballTouchRecordRef().init(LEFT, 2);
    world_.ballTouchRecordRef().addKick(LEFT, 2, GameTime(9, 0), GameMode(GameMode::FreeKick_, LEFT, GameTime(8, 0)));
    world_.selfRef().setVel(Vector2D::polar2vector(1.02, 41.0), 0);
    world_.selfRef().setBody(AngleDeg(-7.0), 0);
    world_.selfRef().setStamina(8000.0, 0.95, 130600.0);
    world_.ballRef().setPos(Vector2D(0.76, -0.23), 0);
    world_.ballRef().setVel(Vector2D(0.0, 0.0), 0);
    world_.selfRef().updateBallInfo(world_.ball());
    EXPECT_FALSE(effector_.setDash(76.0, AngleDeg(-56.0)));
    EXPECT_FALSE(effector_.hasBodyCommand());
    EXPECT_EQ(send(), "");
    world_.ballTouchRecordRef().clear(GameTime(9, 0));
    EXPECT_TRUE(effector_.setDash(76.0, AngleDeg(-56.0)));
    EXPECT_EQ(send(), "(dash 76 -56)");
}

// The catch rectangle is as long as the goalie's type stretches it: a ball 1.3 m away just
// beyond the catch angles lies outside the default rectangle, inside a 1.2 times longer one.
TEST(EffectorCatchTest, TheRectangleFollowsTheTypesStretch) {
    PlayerTypeSet::instance().clear();
    ASSERT_TRUE(PlayerTypeSet::instance().parse(std::string_view("(player_type (id 2)(catchable_area_l_stretch 1.2))")));
    for (const int type : {0, 2}) {
        WorldModel world;
        world.init("Alpha", LEFT, 1, true);
        world.setTime(GameTime(10, 0));
        world.setGameMode(GameMode(GameMode::PlayOn, NEUTRAL, GameTime(1, 0)));
        world.selfRef().setPlayerType(type);
        world.selfRef().setPos(Vector2D(-45.0, 0.0), 0);
        world.selfRef().setBody(AngleDeg(0.0), 0);
        world.ballRef().setPos(Vector2D(-45.0, 0.0) + Vector2D::polar2vector(1.3, 100.0), 0);
        world.ballRef().setVel(Vector2D(0.0, 0.0), 0);
        ActionEffector effector(world);
        EXPECT_EQ(effector.setCatch(), type == 2) << type;
        EXPECT_EQ(effector.makeCommandText(GameTime(10, 0), false), type == 2 ? "(catch 90)" : "") << type;
    }
    PlayerTypeSet::instance().clear();
}

// A say message that cannot write itself leaves no say command, and the record of what
// was sent says so.
TEST_F(EffectorTest, ASayMessageThatCannotBeWrittenSendsNoSay) {
    struct Broken : SayMessage {
        char header() const override { return 'z'; }
        int length() const override { return 2; }
        bool appendTo(std::string&) const override { return false; }
    };
    EXPECT_TRUE(effector_.addSayMessage(new Broken));
    EXPECT_TRUE(effector_.setTurnNeck(AngleDeg(10.0)));
    EXPECT_EQ(send(), "(turn_neck 10)");
    EXPECT_FALSE(effector_.lastRecord().say);
    EXPECT_TRUE(effector_.lastRecord().turn_neck);
}
