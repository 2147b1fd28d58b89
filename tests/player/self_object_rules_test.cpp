// The player's own state from its sense_body and its own commands: the body turn the server
// counted, the neck, the sensed velocity, a move, the stamina and recovery, the arm, the
// attention, freezes and cards; then what the ball's place means to it (kickable, kick rate,
// tackle probability) and how much dash its stamina allows.
#include <rcsc/param/server_param.h>
#include <rcsc/player/ball_object.h>
#include <rcsc/player/self_object.h>

#include <gtest/gtest.h>

#include <cmath>

using rcsc::AngleDeg;
using rcsc::BallObject;
using rcsc::BodySensor;
using rcsc::CommandRecord;
using rcsc::GameTime;
using rcsc::SelfObject;
using rcsc::Vector2D;

namespace {

// The sense_body of game time 10, taken after a quiet game time 9.
BodySensor first_sense() {
    BodySensor sb;
    sb.time = 10;
    sb.stamina = 8000.0;
    sb.effort = 1.0;
    sb.stamina_capacity = 130600.0;
    return sb;
}

// A player of the default type at (0, 0), body and head towards +x, just localised, standing.
SelfObject standing_self() {
    rcsc::ServerParam::instance().setDefaults();
    SelfObject self;
    self.init(rcsc::LEFT, 7, false);
    self.updateAfterSenseBody(first_sense(), CommandRecord(), GameTime(9, 0), true);
    self.updateByLocalization(Vector2D(0.0, 0.0), 0.1, AngleDeg(0.0), 0.5);
    return self;
}

// The sense_body of game time 11 after `sent` was queued in game time 10.
void step(SelfObject& self, const BodySensor& next, const CommandRecord& sent, bool objects_move = true) {
    self.updateAfterSenseBody(next, sent, GameTime(10, 0), objects_move);
}

BodySensor next_sense() {
    BodySensor sb = first_sense();
    sb.time = 11;
    return sb;
}

CommandRecord turn_sent(long time, double moment) {
    CommandRecord r;
    r.time = time;
    r.body = CommandRecord::Body::Turn;
    r.turn_moment = moment;
    return r;
}

TEST(SelfObjectRules, BodyTurnsOnlyByACountedTurnWeSent) {
    struct Case {
        const char* name;
        int turn_count;   // the server's counter after game time 10
        long sent_time;   // game time of our last command
        CommandRecord::Body sent;
        double moment;
        double speed;     // our speed before the turn
        double body;      // expected body direction
        bool known;       // the direction stays known (else its error is 180)
    };
    const Case cases[] = {
        {"counted turn", 1, 10, CommandRecord::Body::Turn, 60.0, 0.0, 60.0, true},
        {"counted turn to the left", 1, 10, CommandRecord::Body::Turn, -45.0, 0.0, -45.0, true},
        {"moment beyond the maximum", 1, 10, CommandRecord::Body::Turn, 300.0, 0.0, 180.0, true},
        {"turning while running", 1, 10, CommandRecord::Body::Turn, 60.0, 0.5, 60.0 / 3.5, true},
        {"turn sent, not counted", 0, 10, CommandRecord::Body::Turn, 60.0, 0.0, 0.0, true},
        {"counted, our record is older", 1, 9, CommandRecord::Body::Turn, 60.0, 0.0, 0.0, false},
        {"counted, we sent a dash", 1, 10, CommandRecord::Body::Dash, 60.0, 0.0, 0.0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SelfObject self = standing_self();
        self.setVel(Vector2D(c.speed, 0.0), 0);
        BodySensor next = next_sense();
        next.turn_count = c.turn_count;
        CommandRecord sent = turn_sent(c.sent_time, c.moment);
        sent.body = c.sent;
        step(self, next, sent);
        if (!c.known) {
            EXPECT_DOUBLE_EQ(self.faceError(), 180.0);
            continue;
        }
        EXPECT_NEAR((self.body() - AngleDeg(c.body)).abs(), 0.0, 1e-9);
        EXPECT_NEAR((self.face() - AngleDeg(c.body)).abs(), 0.0, 1e-9);
        // The server's turn noise (player_rand 0.1, uniform) adds to the direction's error.
        const double turned = std::fabs(c.turn_count > 0 ? c.body : 0.0);
        const double noise = 0.1 * turned / std::sqrt(3.0);
        EXPECT_NEAR(self.faceError(), std::sqrt(0.25 + noise * noise), 1e-9);
        EXPECT_EQ(self.bodyCount(), 1);
        EXPECT_EQ(self.faceCount(), 1);
    }
}

TEST(SelfObjectRules, NeckAndSensedVelocity) {
    struct Case {
        const char* name;
        double neck;       // sensed
        double speed, speed_dir;
        double face;       // expected
        Vector2D vel;      // expected
    };
    const double d = 0.4;  // the default type's decay, for the velocity kept without a reading
    const Case cases[] = {
        {"neck 45", 45.0, 0.0, 0.0, 45.0, Vector2D(0.0, 0.0)},
        {"neck at the limit", 91.0, 0.0, 0.0, 91.0, Vector2D(0.0, 0.0)},
        {"neck at the other limit", -91.0, 0.0, 0.0, -91.0, Vector2D(0.0, 0.0)},
        {"neck beyond the limit", 91.5, 0.0, 0.0, 0.0, Vector2D(0.0, 0.0)},
        {"neck beyond the other limit", -91.5, 0.0, 0.0, 0.0, Vector2D(0.0, 0.0)},
        // The server truncates the direction towards zero: +-0.5 is its centre.
        {"speed to the left", 0.0, 1.0, 10.0, 0.0, Vector2D::polar2vector(1.0, AngleDeg(10.5))},
        {"speed to the right", 0.0, 1.0, -10.0, 0.0, Vector2D::polar2vector(1.0, AngleDeg(-10.5))},
        {"speed straight", 0.0, 1.0, 0.0, 0.0, Vector2D(1.0, 0.0)},
        {"speed relative to the head", 30.0, 0.5, 10.0, 30.0, Vector2D::polar2vector(0.5, AngleDeg(40.5))},
        {"speed beyond any player", 0.0, 10.5, 0.0, 0.0, Vector2D(0.3 * d, 0.0)},
        {"direction beyond a turn", 0.0, 1.0, 361.0, 0.0, Vector2D(0.3 * d, 0.0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SelfObject self = standing_self();
        self.setVel(Vector2D(0.3, 0.0), 0);
        BodySensor next = next_sense();
        next.neck = c.neck;
        next.speed = c.speed;
        next.speed_dir = c.speed_dir;
        step(self, next, CommandRecord());
        EXPECT_NEAR((self.face() - AngleDeg(c.face)).abs(), 0.0, 1e-9);
        EXPECT_NEAR((self.body() - AngleDeg(0.0)).abs(), 0.0, 1e-9);
        EXPECT_NEAR(self.vel().dist(c.vel), 0.0, 1e-9);
        EXPECT_EQ(self.velCount(), 0);
        // We moved by the velocity before its decay.
        EXPECT_NEAR(self.pos().dist(c.vel / d), 0.0, 1e-9);
    }
}

TEST(SelfObjectRules, MoveTeleportAndStoppedPlay) {
    struct Case {
        const char* name;
        bool first_sense;  // the move is counted on our very first sense_body
        int move_count;
        bool sent_move;
        bool objects_move;
        Vector2D pos;      // expected
        double pos_error;
        int pos_count;
    };
    const Vector2D target(-10.0, 5.0);
    const Case cases[] = {
        {"our move", false, 1, true, true, target, 0.05, 0},
        {"our move before any sense_body", true, 1, true, true, target, 0.05, 0},
        {"moved by the referee", false, 1, false, true, Vector2D(0.0, 0.0), 100.0, 1},
        {"moved before any sense_body", true, 1, false, true, Vector2D(0.0, 0.0), 100.0, 1},
        {"move sent, not counted", false, 0, true, true, Vector2D(0.5, 0.0), -1.0, 1},
        {"play stopped", false, 0, false, false, Vector2D(0.0, 0.0), 0.1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        rcsc::ServerParam::instance().setDefaults();
        SelfObject self;
        self.init(rcsc::LEFT, 7, false);
        if (!c.first_sense) self.updateAfterSenseBody(first_sense(), CommandRecord(), GameTime(9, 0), true);
        self.updateByLocalization(Vector2D(0.0, 0.0), 0.1, AngleDeg(0.0), 0.5);
        self.setVel(Vector2D(0.5, 0.0), 0);
        BodySensor next = next_sense();
        next.move_count = c.move_count;
        next.speed = 0.2;
        CommandRecord sent;
        sent.time = 10;
        if (c.sent_move) {
            sent.body = CommandRecord::Body::Move;
            sent.move_pos = target;
        }
        step(self, next, sent, c.objects_move);
        EXPECT_NEAR(self.pos().dist(c.pos), 0.0, 1e-9);
        if (c.pos_error >= 0.0) {
            EXPECT_NEAR(self.posError(), c.pos_error, 1e-9);
        }
        EXPECT_EQ(self.posCount(), c.pos_count);
        if (c.move_count > 0 || !c.objects_move) {
            EXPECT_NEAR(self.vel().r(), 0.0, 1e-12);
        }
    }
}

// A free step adds the dead-reckoning error of its speed, a collision the unknown push apart.
TEST(SelfObjectRules, StepErrorGrowsWithSpeedAndCollision) {
    struct Case {
        double speed;      // sensed after the step
        bool collided;
        double step_error;
    };
    const Case cases[] = {
        {0.0, false, 0.01},
        {0.4, false, 0.01 + 0.02 * 1.0},
        {0.8, false, 0.01 + 0.02 * 2.0},
        {0.0, true, 0.21},
    };
    for (const Case& c : cases) {
        SelfObject self = standing_self();
        BodySensor next = next_sense();
        next.speed = c.speed;
        next.collision_player = c.collided;
        step(self, next, CommandRecord());
        EXPECT_NEAR(self.stepError(), c.step_error, 1e-9) << c.speed << " " << c.collided;
        EXPECT_NEAR(self.posError(), std::sqrt(0.01 + c.step_error * c.step_error), 1e-9);
        EXPECT_EQ(self.posCount(), 1);
        EXPECT_TRUE(self.collidesWithPlayer() == c.collided);
    }
}

TEST(SelfObjectRules, StaminaAndRecovery) {
    struct Case {
        const char* name;
        double stamina, effort, capacity;  // sensed
        double recovery_before;
        double stamina_after, effort_after, capacity_after, recovery_after;
    };
    const Case cases[] = {
        {"above the threshold", 2401.0, 0.9, 5000.0, 1.0, 2401.0, 0.9, 5000.0, 1.0},
        {"at the threshold", 2400.0, 0.9, 5000.0, 1.0, 2400.0, 0.9, 5000.0, 0.998},
        {"recovery at its floor", 100.0, 0.9, 5000.0, 0.501, 100.0, 0.9, 5000.0, 0.5},
        {"garbage readings", -1.0, 2.5, -3.0, 1.0, 8000.0, 1.0, 130600.0, 1.0},
        {"readings at their bounds", 0.0, 2.0, 0.0, 1.0, 0.0, 2.0, 0.0, 0.998},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SelfObject self = standing_self();
        self.setRecovery(c.recovery_before);
        BodySensor next = next_sense();
        next.stamina = c.stamina;
        next.effort = c.effort;
        next.stamina_capacity = c.capacity;
        step(self, next, CommandRecord());
        EXPECT_DOUBLE_EQ(self.stamina(), c.stamina_after);
        EXPECT_DOUBLE_EQ(self.effort(), c.effort_after);
        EXPECT_DOUBLE_EQ(self.staminaCapacity(), c.capacity_after);
        EXPECT_NEAR(self.recovery(), c.recovery_after, 1e-12);
    }
    SelfObject self = standing_self();
    self.setRecovery(0.7);
    self.resetRecovery();
    EXPECT_DOUBLE_EQ(self.recovery(), 1.0);
}

TEST(SelfObjectRules, ArmAttentionFreezeCardAndCatch) {
    SelfObject self = standing_self();
    BodySensor next = next_sense();
    next.neck = 20.0;
    next.arm_expires = 3;
    next.arm_target_dist = 10.0;
    next.arm_target_dir = 30.0;
    next.attention_side = rcsc::RIGHT;
    next.attention_unum = 11;
    next.tackle_expires = 4;
    next.card = BodySensor::Card::Yellow;
    CommandRecord sent;
    sent.time = 10;
    sent.body = CommandRecord::Body::Catch;
    step(self, next, sent);
    // The arm points relative to the head.
    EXPECT_NEAR(self.pointtoPos().dist(Vector2D::polar2vector(10.0, AngleDeg(50.0))), 0.0, 1e-9);
    EXPECT_EQ(self.pointtoCount(), 0);
    EXPECT_EQ(self.attentiontoSide(), rcsc::RIGHT);
    EXPECT_EQ(self.attentiontoUnum(), 11);
    EXPECT_EQ(self.tackleExpires(), 4);
    EXPECT_TRUE(self.isFrozen());
    EXPECT_EQ(self.card(), rcsc::AbstractPlayerObject::YELLOW);
    EXPECT_EQ(self.catchTime(), GameTime(10, 0));

    // Next game time: the arm still points (its count grows), the attention ends, the foul
    // charge freezes us, the card stays, the catch time stays.
    BodySensor later = next;
    later.time = 12;
    later.attention_side = rcsc::NEUTRAL;
    later.attention_unum = 3;
    later.tackle_expires = -2;
    later.foul_charged = 2;
    later.card = BodySensor::Card::None;
    self.updateAfterSenseBody(later, CommandRecord(), GameTime(11, 0), true);
    EXPECT_EQ(self.pointtoCount(), 1);
    EXPECT_EQ(self.attentiontoSide(), rcsc::NEUTRAL);
    EXPECT_EQ(self.attentiontoUnum(), 0);
    EXPECT_EQ(self.tackleExpires(), 0);
    EXPECT_EQ(self.foulCharged(), 2);
    EXPECT_TRUE(self.isFrozen());
    EXPECT_EQ(self.card(), rcsc::AbstractPlayerObject::YELLOW);
    EXPECT_EQ(self.catchTime(), GameTime(10, 0));

    BodySensor then = later;
    then.time = 13;
    then.arm_expires = 0;
    then.foul_charged = -1;
    then.attention_side = rcsc::LEFT;
    then.attention_unum = 12;
    then.card = BodySensor::Card::Red;
    self.updateAfterSenseBody(then, CommandRecord(), GameTime(12, 0), true);
    EXPECT_FALSE(self.pointtoPos().isValid());
    EXPECT_EQ(self.pointtoCount(), rcsc::AbstractPlayerObject::COUNT_NEVER);
    EXPECT_EQ(self.attentiontoSide(), rcsc::NEUTRAL);
    EXPECT_FALSE(self.isFrozen());
    EXPECT_EQ(self.card(), rcsc::AbstractPlayerObject::RED);

    // An arm target out of the protocol's range is no target; attention to number 1 is.
    SelfObject other = standing_self();
    BodySensor far = next_sense();
    far.arm_expires = 3;
    far.arm_target_dist = 201.0;
    far.attention_side = rcsc::LEFT;
    far.attention_unum = 1;
    step(other, far, CommandRecord());
    EXPECT_FALSE(other.pointtoPos().isValid());
    EXPECT_EQ(other.attentiontoUnum(), 1);
    EXPECT_EQ(other.catchTime(), GameTime::none());
}

// A sight corrects position and head; the body follows the head less the neck, and the
// sensed velocity and the arm's target turn with the corrected head.
TEST(SelfObjectRules, LocalisationCorrectsBodyVelocityAndArm) {
    SelfObject self = standing_self();
    BodySensor next = next_sense();
    next.neck = 30.0;
    next.speed = 0.5;
    next.speed_dir = 0.0;
    next.arm_expires = 2;
    next.arm_target_dist = 5.0;
    next.arm_target_dir = 0.0;
    step(self, next, CommandRecord());
    self.updateByLocalization(Vector2D(3.0, -2.0), 0.2, AngleDeg(40.0), 0.7);
    EXPECT_NEAR(self.pos().dist(Vector2D(3.0, -2.0)), 0.0, 1e-12);
    EXPECT_EQ(self.posCount(), 0);
    EXPECT_DOUBLE_EQ(self.posError(), 0.2);
    EXPECT_DOUBLE_EQ(self.faceError(), 0.7);
    EXPECT_NEAR((self.body() - AngleDeg(10.0)).abs(), 0.0, 1e-9);
    EXPECT_EQ(self.bodyCount(), 0);
    EXPECT_EQ(self.faceCount(), 0);
    EXPECT_NEAR(self.vel().dist(Vector2D::polar2vector(0.5, AngleDeg(40.0))), 0.0, 1e-9);
    EXPECT_NEAR(self.pointtoPos().dist(Vector2D(3.0, -2.0) + Vector2D::polar2vector(5.0, AngleDeg(40.0))), 0.0,
                1e-9);

    // A fix with a non-finite part changes nothing.
    self.updateByLocalization(Vector2D(1.0, 1.0), std::nan(""), AngleDeg(0.0), 0.1);
    self.updateByLocalization(Vector2D(1.0, 1.0), 0.1, AngleDeg(0.0), std::nan(""));
    EXPECT_NEAR(self.pos().dist(Vector2D(3.0, -2.0)), 0.0, 1e-12);
    EXPECT_NEAR((self.face() - AngleDeg(40.0)).abs(), 0.0, 1e-9);
}

TEST(SelfObjectRules, SafetyDashPowerKeepsStaminaAboveTheRecoveryThreshold) {
    struct Case {
        double stamina, power, expected;
    };
    const Case cases[] = {
        {8000.0, 100.0, 100.0}, {8000.0, -100.0, -100.0}, {2450.0, 100.0, 49.0},
        {2450.0, -100.0, -49.0}, {2401.0, 100.0, 0.0},    {1000.0, 50.0, 0.0},
        {8000.0, std::nan(""), 0.0},
    };
    for (const Case& c : cases) {
        SelfObject self = standing_self();
        self.setStamina(c.stamina, 1.0, 130600.0);
        EXPECT_DOUBLE_EQ(self.getSafetyDashPower(c.power), c.expected) << c.stamina << " " << c.power;
    }
}

// The margin is two sigmas of the ball's distance error: the seen distance's rounding, and for
// each predicted cycle (at most three) the ball's and our own movement noise.
TEST(SelfObjectRules, KickableSafetyMargin) {
    const double q = std::exp(0.05) - 1.0;  // quantize_step 0.1
    struct Case {
        double dist;
        int ball_count;
        double ball_speed, self_speed;
        double margin;
    };
    auto two_sigma = [&](double dist, int n, double bs, double ss) {
        const double seen = q * dist / std::sqrt(3.0);
        const double b = 0.05 * bs * 0.6, s = 0.1 * ss * 0.6;
        return 2.0 * std::sqrt(seen * seen + n * (b * b + s * s));
    };
    const Case cases[] = {
        {0.0, 0, 0.0, 0.0, 0.0},
        {1.0, 0, 1.0, 1.0, 2.0 * q / std::sqrt(3.0)},
        {0.5, 1, 0.5, 0.0, two_sigma(0.5, 1, 0.5, 0.0)},
        {0.5, 2, 0.0, 0.2, two_sigma(0.5, 2, 0.0, 0.2)},
        {0.5, 7, 0.5, 0.0, two_sigma(0.5, 3, 0.5, 0.0)},
        {2.0, 0, 0.0, 0.0, 0.09},  // at most the cap
    };
    for (const Case& c : cases) {
        SelfObject self = standing_self();
        self.setVel(Vector2D(0.0, c.self_speed), 0);
        BallObject ball;
        ball.setPos(Vector2D(c.dist, 0.0), c.ball_count);
        ball.setVel(Vector2D(c.ball_speed, 0.0), 0);
        EXPECT_NEAR(self.kickableSafetyMargin(ball, c.dist), c.margin, 1e-9)
            << c.dist << " " << c.ball_count << " " << c.ball_speed << " " << c.self_speed;
    }
}

TEST(SelfObjectRules, BallInfoFromTheBodysPointOfView) {
    struct Case {
        const char* name;
        double body;       // our body direction
        Vector2D ball;     // absolute
        int ball_count;
        bool kickable;
        double kick_rate;  // when kickable
        double tackle;
    };
    // Default type: kickable area 1.085, kick_power_rate 0.027, kickable margin 0.7.
    const double rate = 0.027;
    auto kick_rate = [&](double dist, double dir) {
        return rate * (1.0 - 0.25 * dir / 180.0 - 0.25 * (dist - 0.385) / 0.7);
    };
    auto tackle = [](double x, double y) { return 1.0 - std::pow(x / 2.0, 6.0) - std::pow(y / 1.25, 6.0); };
    const Case cases[] = {
        {"ahead", 0.0, Vector2D(1.0, 0.0), 0, true, kick_rate(1.0, 0.0), tackle(1.0, 0.0)},
        {"ahead of a turned body", 90.0, Vector2D(0.0, 1.0), 0, true, kick_rate(1.0, 0.0), tackle(1.0, 0.0)},
        {"to the right of a turned body", 90.0, Vector2D(0.8, 0.1), 0, true, kick_rate(std::hypot(0.1, 0.8), 82.8749836510982),
         tackle(0.1, 0.8)},
        {"ahead and aside", 0.0, Vector2D(0.6, -0.5), 0, true, kick_rate(std::hypot(0.6, 0.5), 39.8055710922652),
         tackle(0.6, 0.5)},
        // Behind us the tackle reaches nowhere (tackle_back_dist 0).
        {"behind", 0.0, Vector2D(-0.5, 0.0), 0, true, kick_rate(0.5, 180.0), 0.0},
        {"on the edge less the margin", 0.0, Vector2D(1.02, 0.0), 0, true, kick_rate(1.02, 0.0), tackle(1.02, 0.0)},
        {"inside the area, not the margin", 0.0, Vector2D(1.04, 0.0), 0, false, 0.0, tackle(1.04, 0.0)},
        {"a prediction too old", 0.0, Vector2D(0.5, 0.0), 2, false, 0.0, tackle(0.5, 0.0)},
        {"beyond the tackle", 0.0, Vector2D(2.5, 0.0), 0, false, 0.0, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SelfObject self = standing_self();
        self.setBody(AngleDeg(c.body), 0);
        BallObject ball;
        ball.setPos(c.ball, c.ball_count);
        ball.setVel(Vector2D(0.0, 0.0), 0);
        self.updateBallInfo(ball);
        EXPECT_EQ(self.isKickable(), c.kickable);
        EXPECT_NEAR(self.kickRate(), c.kick_rate, 1e-9);
        EXPECT_NEAR(self.tackleProbability(), c.tackle, 1e-9);
    }
    // Without a ball, or without ourselves, nothing is in reach.
    SelfObject self = standing_self();
    BallObject ball;
    ball.setPos(Vector2D(0.5, 0.0), 0);
    self.updateBallInfo(ball);
    ASSERT_TRUE(self.isKickable());
    ball.setLost();
    self.updateBallInfo(ball);
    EXPECT_FALSE(self.isKickable());
    EXPECT_DOUBLE_EQ(self.tackleProbability(), 0.0);
    SelfObject lost;
    ball.setPos(Vector2D(0.5, 0.0), 0);
    lost.updateBallInfo(ball);
    EXPECT_FALSE(lost.isKickable());
    EXPECT_DOUBLE_EQ(lost.tackleProbability(), 0.0);
}

}  // namespace

// The arm points while the sense_body says it does for at least one more game time, at a
// target of the protocol's range (0 to 200 m, -360 to 360 degrees); the attention holds a
// player of a side, numbered 1 to 11.
TEST(SelfObjectRules, ArmAndAttentionOnlyFromUsableSenseBodyValues) {
    const double nan = std::nan("");
    const struct {
        int expires;
        double dist, dir;
        bool pointing;
    } arms[] = {
        {1, 10.0, 30.0, true},   {0, 10.0, 30.0, false},  {-1, 10.0, 30.0, false}, {3, 0.0, 30.0, true},
        {3, 200.0, 30.0, true},  {3, -0.5, 30.0, false},  {3, 200.5, 30.0, false}, {3, 10.0, 360.0, true},
        {3, 10.0, -360.0, true}, {3, 10.0, 361.0, false}, {3, 10.0, -361.0, false}, {3, nan, 30.0, false},
        {3, 10.0, nan, false},
    };
    for (const auto& a : arms) {
        SCOPED_TRACE(testing::Message() << "expires " << a.expires << " dist " << a.dist << " dir " << a.dir);
        SelfObject self = standing_self();
        BodySensor next = next_sense();
        next.arm_expires = a.expires;
        next.arm_target_dist = a.dist;
        next.arm_target_dir = a.dir;
        step(self, next, CommandRecord());
        EXPECT_EQ(self.pointtoPos().isValid(), a.pointing);
        EXPECT_EQ(self.pointtoCount(), a.pointing ? 0 : rcsc::AbstractPlayerObject::COUNT_NEVER);
        if (a.pointing) {
            EXPECT_NEAR(self.pointtoPos().dist(Vector2D::polar2vector(a.dist, AngleDeg(a.dir))), 0.0, 1e-9);
        }
    }
    const struct {
        rcsc::SideID side;
        int unum;
        bool held;
    } attentions[] = {
        {rcsc::LEFT, 1, true},     {rcsc::RIGHT, 11, true}, {rcsc::RIGHT, 12, false},
        {rcsc::LEFT, 0, false},    {rcsc::NEUTRAL, 5, false},
    };
    for (const auto& a : attentions) {
        SCOPED_TRACE(testing::Message() << "attention " << a.side << " " << a.unum);
        SelfObject self = standing_self();
        BodySensor next = next_sense();
        next.attention_side = a.side;
        next.attention_unum = a.unum;
        step(self, next, CommandRecord());
        EXPECT_EQ(self.attentiontoSide(), a.held ? a.side : rcsc::NEUTRAL);
        EXPECT_EQ(self.attentiontoUnum(), a.held ? a.unum : 0);
    }
}

// The player's own number is 1 to 11 (anything else is unknown), and its dash rate is the
// type's dash power rate scaled by the effort the sense_body reports.
TEST(SelfObjectRules, NumberAndDashRate) {
    rcsc::ServerParam::instance().setDefaults();
    const struct {
        int given, kept;
    } numbers[] = {{1, 1}, {11, 11}, {0, rcsc::UNUM_UNKNOWN}, {12, rcsc::UNUM_UNKNOWN}};
    for (const auto& n : numbers) {
        SelfObject self;
        self.init(rcsc::LEFT, n.given, false);
        EXPECT_EQ(self.unum(), n.kept) << n.given;
    }
    SelfObject self = standing_self();
    BodySensor next = next_sense();
    next.effort = 0.8;
    step(self, next, CommandRecord());
    // The default type's dash_power_rate is 0.006.
    EXPECT_NEAR(self.dashRate(), 0.8 * 0.006, 1e-12);
}

// The fixture setter takes each stamina value that is a number and keeps the old one where
// it is not.
TEST(SelfObjectRules, SetStaminaTakesOnlyNumbers) {
    SelfObject self = standing_self();
    self.setStamina(5000.0, 0.9, 60000.0);
    EXPECT_DOUBLE_EQ(self.stamina(), 5000.0);
    EXPECT_DOUBLE_EQ(self.effort(), 0.9);
    EXPECT_DOUBLE_EQ(self.staminaCapacity(), 60000.0);
    const double nan = std::nan("");
    self.setStamina(nan, nan, nan);
    EXPECT_DOUBLE_EQ(self.stamina(), 5000.0);
    EXPECT_DOUBLE_EQ(self.effort(), 0.9);
    EXPECT_DOUBLE_EQ(self.staminaCapacity(), 60000.0);
}
