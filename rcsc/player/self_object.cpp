#include <rcsc/player/self_object.h>

#include <rcsc/param/player_type.h>
#include <rcsc/param/server_param.h>
#include <rcsc/player/ball_object.h>

#include <algorithm>
#include <cmath>

namespace rcsc {

namespace {

// The server truncates the speed direction to whole degrees (towards zero); the centre of
// the truncation interval removes the bias.
double untruncate_deg(double d) { return d > 0.0 ? d + 0.5 : (d < 0.0 ? d - 0.5 : 0.0); }

// One-sigma allowance for the push apart after a collision (m): at most half the overlap
// of two players of size 0.3.
constexpr double COLLISION_PUSH_ERROR = 0.2;

bool finite_in(double v, double lo, double hi) { return std::isfinite(v) && v >= lo && v <= hi; }

}  // namespace

SelfObject::SelfObject()
    : stamina_(ServerParam::i().staminaMax()), stamina_capacity_(ServerParam::i().staminaCapacity()) {
    pos_count_ = COUNT_NEVER;
}

void SelfObject::init(SideID side, int unum, bool goalie) {
    side_ = side;
    unum_ = (unum >= 1 && unum <= MAX_PLAYER) ? unum : UNUM_UNKNOWN;
    goalie_ = goalie;
}

double SelfObject::dashRate() const { return effort_ * playerType().dashPowerRate(); }

double SelfObject::catchableArea() const { return ServerParam::i().catchAreaLength(); }

double SelfObject::getSafetyDashPower(double power) const {
    if (!std::isfinite(power)) return 0.0;
    const double available = stamina_ - (ServerParam::i().recoverDecThrValue() + 1.0);
    if (available <= 0.0) return 0.0;
    const double mag = std::min(std::fabs(power), available);
    return power < 0.0 ? -mag : mag;
}

void SelfObject::setStamina(double stamina, double effort, double capacity) {
    if (std::isfinite(stamina)) stamina_ = stamina;
    if (std::isfinite(effort)) effort_ = effort;
    if (std::isfinite(capacity)) stamina_capacity_ = capacity;
}

void SelfObject::resetRecovery() { recovery_ = 1.0; }

void SelfObject::updateAfterSenseBody(const BodySensor& sb, const CommandRecord& last_sent,
                                      const GameTime& last_time, bool objects_move) {
    const ServerParam& SP = ServerParam::i();
    const PlayerType& type = playerType();
    const bool record_fresh = last_sent.time >= 0 && last_sent.time == last_time.cycle();
    const bool turned = has_sense_ && sb.turn_count > last_sense_.turn_count;
    const bool moved = has_sense_ ? sb.move_count > last_sense_.move_count : sb.move_count > 0;
    step_error_ = 0.0;

    // Step 1. Body direction: our own turn, when the server counted it.
    if (turned && record_fresh && last_sent.body == CommandRecord::Body::Turn
        && std::isfinite(last_sent.turn_moment)) {
        const double moment = std::clamp(last_sent.turn_moment, SP.minMoment(), SP.maxMoment());
        const double turn = type.effectiveTurn(moment, vel_.r());
        body_ += turn;
        // The server scales each turn by 1 + rand(-player_rand, player_rand).
        const double err = SP.playerRand() * std::fabs(turn) / std::sqrt(3.0);
        face_error_ = std::sqrt(face_error_ * face_error_ + err * err);
    } else if (turned) {
        // A turn we have no record of: the direction is unknown until the next sight.
        face_error_ = 180.0;
    }
    if (finite_in(sb.neck, SP.minNeckAngle() - 1.0, SP.maxNeckAngle() + 1.0)) neck_ = AngleDeg(sb.neck);
    face_ = body_ + neck_;
    body_count_ = count_plus(body_count_);
    face_count_ = count_plus(face_count_);

    // Step 2. Velocity from the sensor (relative to the head), position from it: the server
    // moved us by v / decay before the decay it reports.
    Vector2D vel = vel_ * type.playerDecay();
    if (finite_in(sb.speed, 0.0, 10.0) && finite_in(sb.speed_dir, -360.0, 360.0)) {
        vel = Vector2D::polar2vector(sb.speed, face_ + untruncate_deg(sb.speed_dir));
    }
    if (moved && record_fresh && last_sent.body == CommandRecord::Body::Move && last_sent.move_pos.isFinite()) {
        pos_ = last_sent.move_pos;
        pos_error_ = 0.05;
        pos_count_ = 0;
        vel = Vector2D(0.0, 0.0);
    } else if (moved) {
        // Teleported somewhere we were not told: only the next sight can tell.
        pos_error_ = 100.0;
        pos_count_ = count_plus(pos_count_);
        vel = Vector2D(0.0, 0.0);
    } else if (!objects_move) {
        vel = Vector2D(0.0, 0.0);
        pos_count_ = count_plus(pos_count_);
    } else {
        const double decay = type.playerDecay();
        const bool collided = sb.collision_ball || sb.collision_player || sb.collision_post;
        double step_err = 0.01 + 0.02 * vel.r() / std::max(decay, 0.1);
        if (collided) {
            // The bounce reversed and shrank the sensed velocity, but we had already moved
            // with the velocity of before the bounce: our last velocity plus the dash
            // accepted now. The push apart (half the overlap at most) is unknown.
            pos_ += velocityBeforeCollision(sb, last_sent, record_fresh);
            step_err += COLLISION_PUSH_ERROR;
        } else if (decay > 0.0) {
            pos_ += vel / decay;
        }
        pos_error_ = std::min(100.0, std::sqrt(pos_error_ * pos_error_ + step_err * step_err));
        step_error_ = step_err;
        pos_count_ = count_plus(pos_count_);
    }
    vel_ = vel;
    vel_count_ = 0;
    seen_pos_count_ = count_plus(seen_pos_count_);

    // Step 3. Stamina; recovery is modelled as the server does it.
    if (finite_in(sb.stamina, 0.0, 1.0e6)) stamina_ = sb.stamina;
    if (finite_in(sb.effort, 0.0, 2.0)) effort_ = sb.effort;
    if (finite_in(sb.stamina_capacity, 0.0, 1.0e7)) stamina_capacity_ = sb.stamina_capacity;
    if (stamina_ <= SP.recoverDecThrValue()) {
        recovery_ = std::max(SP.recoverMin(), recovery_ - SP.recoverDec());
    }

    // Step 4. Arm, attention, freeze, collisions, view.
    if (sb.arm_expires > 0 && finite_in(sb.arm_target_dist, 0.0, 200.0) && finite_in(sb.arm_target_dir, -360.0, 360.0)) {
        pointto_pos_ = pos_ + Vector2D::polar2vector(sb.arm_target_dist, face_ + sb.arm_target_dir);
        arm_count_ = arm_count_ >= COUNT_NEVER ? 0 : count_plus(arm_count_);
    } else {
        pointto_pos_ = Vector2D::INVALIDATED;
        arm_count_ = COUNT_NEVER;
    }
    if (sb.attention_side != NEUTRAL && sb.attention_unum >= 1 && sb.attention_unum <= MAX_PLAYER) {
        attention_side_ = sb.attention_side;
        attention_unum_ = sb.attention_unum;
    } else {
        attention_side_ = NEUTRAL;
        attention_unum_ = 0;
    }
    tackle_expires_ = std::max(0, sb.tackle_expires);
    foul_charged_ = std::max(0, sb.foul_charged);
    collision_ball_ = sb.collision_ball;
    collision_player_ = sb.collision_player;
    collision_post_ = sb.collision_post;
    card_ = sb.card == BodySensor::Card::Red ? RED : sb.card == BodySensor::Card::Yellow ? YELLOW : card_;
    view_width_ = ViewWidth(sb.view_width);
    if (record_fresh && last_sent.body == CommandRecord::Body::Catch) catch_time_ = last_time;

    last_sense_ = sb;
    has_sense_ = true;
}

Vector2D SelfObject::velocityBeforeCollision(const BodySensor& sb, const CommandRecord& last_sent,
                                             bool record_fresh) const {
    const ServerParam& SP = ServerParam::i();
    const PlayerType& type = playerType();
    Vector2D v = vel_;
    const bool dashed = has_sense_ && sb.dash_count > last_sense_.dash_count;
    if (dashed && record_fresh && last_sent.body == CommandRecord::Body::Dash && std::isfinite(last_sent.dash_power)
        && std::isfinite(last_sent.dash_dir)) {
        Vector2D accel = Vector2D::polar2vector(
            effort_ * last_sent.dash_power * SP.dashDirRate(last_sent.dash_dir) * type.dashPowerRate(),
            body_ + last_sent.dash_dir);
        if (accel.r() > SP.playerAccelMax()) accel.setLength(SP.playerAccelMax());
        v += accel;
        if (v.r() > type.playerSpeedMax()) v.setLength(type.playerSpeedMax());
    }
    return v.isFinite() ? v : Vector2D(0.0, 0.0);
}

void SelfObject::updateByLocalization(const Vector2D& pos, double pos_error, const AngleDeg& face, double face_error) {
    if (!pos.isFinite() || !std::isfinite(pos_error) || !std::isfinite(face_error)) return;
    pos_ = pos;
    pos_error_ = std::max(0.0, pos_error);
    pos_count_ = 0;
    seen_pos_ = pos;
    seen_pos_count_ = 0;
    face_ = face;
    face_error_ = std::max(0.0, face_error);
    body_ = face - neck_;
    face_count_ = 0;
    body_count_ = 0;
    // The sensed velocity is relative to the head: turn it with the corrected direction.
    if (has_sense_ && finite_in(last_sense_.speed, 0.0, 10.0) && finite_in(last_sense_.speed_dir, -360.0, 360.0)) {
        vel_ = Vector2D::polar2vector(last_sense_.speed, face_ + untruncate_deg(last_sense_.speed_dir));
    }
    if (pointto_pos_.isValid() && finite_in(last_sense_.arm_target_dist, 0.0, 200.0)) {
        pointto_pos_ = pos_ + Vector2D::polar2vector(last_sense_.arm_target_dist, face_ + last_sense_.arm_target_dir);
    }
}

double SelfObject::kickableSafetyMargin(const BallObject& ball, double dist) const {
    const ServerParam& SP = ServerParam::i();
    // A seen distance is rounded in steps of quantize_step of its logarithm: a uniform
    // error of about +-5 % of the distance (one sigma 0.029 m at 1 m).
    const double q = std::exp(std::max(0.0, SP.quantizeStep()) * 0.5) - 1.0;
    double var = std::pow(q * dist / std::sqrt(3.0), 2);
    // Each predicted cycle adds the server's movement noise of the ball and of ourselves
    // (uniform, up to rand x speed per axis).
    const int predicted = std::clamp(ball.posCount(), 0, 3);
    const double ball_step = SP.ballRand() * ball.vel().r() * 0.6;
    const double self_step = SP.playerRand() * vel_.r() * 0.6;
    var += predicted * (ball_step * ball_step + self_step * self_step);
    const double margin = KICKABLE_ERROR_SIGMAS * std::sqrt(var);
    return std::isfinite(margin) ? std::clamp(margin, 0.0, KICKABLE_MARGIN_MAX) : KICKABLE_MARGIN_MAX;
}

void SelfObject::updateBallInfo(const BallObject& ball) {
    const ServerParam& SP = ServerParam::i();
    const PlayerType& type = playerType();
    kickable_ = false;
    kick_rate_ = 0.0;
    tackle_probability_ = 0.0;
    if (!ball.posValid() || !posValid()) return;
    const Vector2D rel = (ball.pos() - pos_).rotatedVector(-body_);
    const double dist = rel.r();
    // Kicking is decided on a ball seen or just predicted from a sight: an older prediction
    // may describe a ball that has long been kicked away, and the server ignores the kick.
    // A ball on the edge is kickable only inside the error of its estimate.
    if (ball.posReliable() && dist <= type.kickableArea() - kickableSafetyMargin(ball, dist)) {
        kickable_ = true;
        kick_rate_ = std::max(0.0, type.kickRate(dist, std::fabs(rel.th().degree())));
    }
    const double td = rel.x > 0.0 ? SP.tackleDist() : SP.tackleBackDist();
    if (td > 1.0e-9 && SP.tackleWidth() > 1.0e-9) {
        const double e = SP.tackleExponent();
        const double fail = std::pow(std::fabs(rel.x) / td, e) + std::pow(std::fabs(rel.y) / SP.tackleWidth(), e);
        tackle_probability_ = std::clamp(1.0 - fail, 0.0, 1.0);
    }
}

}  // namespace rcsc
