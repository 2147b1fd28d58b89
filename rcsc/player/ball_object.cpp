#include <rcsc/player/ball_object.h>

#include <rcsc/param/server_param.h>

#include <algorithm>
#include <cmath>

namespace rcsc {

namespace {

// A heard velocity this far from ours (m/cycle) means a kick we did not see; the
// message's own rounding is 0.01.
constexpr double HEARD_VEL_AGREEMENT = 0.3;

int count_inc(int c) { return c >= BallObject::COUNT_NEVER - 1 ? BallObject::COUNT_NEVER : c + 1; }

}  // namespace

Vector2D BallObject::inertiaPoint(int n) const {
    if (n <= 0) return pos_;
    const double decay = ServerParam::i().ballDecay();
    if (!(decay > 0.0 && decay < 1.0)) return pos_;
    const double f = n > 10000 ? 1.0 : 1.0 - std::pow(decay, n);
    return pos_ + vel_ * (f / (1.0 - decay));
}

Vector2D BallObject::inertiaFinalPoint() const {
    const double decay = ServerParam::i().ballDecay();
    if (!(decay > 0.0 && decay < 1.0)) return pos_;
    return pos_ + vel_ / (1.0 - decay);
}

int BallObject::calc_travel_step(double distance, double first_speed) {
    if (!std::isfinite(distance) || !std::isfinite(first_speed)) return -1;
    if (distance <= 0.0) return 0;
    if (first_speed <= 0.0) return -1;
    const double decay = ServerParam::i().ballDecay();
    if (!(decay > 0.0 && decay < 1.0)) return -1;
    const double arg = 1.0 - distance * (1.0 - decay) / first_speed;
    if (arg <= 0.0) return -1;
    const double n = std::log(arg) / std::log(decay);
    if (!std::isfinite(n) || n > 1.0e6) return -1;
    return static_cast<int>(std::ceil(n - 1e-9));
}

void BallObject::predict(const Vector2D& accel, bool collided) {
    const ServerParam& SP = ServerParam::i();
    Vector2D v = vel_;
    if (accel.isFinite() && accel.r2() > 0.0) {
        Vector2D a = accel;
        if (a.r() > SP.ballAccelMax()) a.setLength(SP.ballAccelMax());
        v += a;
        if (v.r() > SP.ballSpeedMax()) v.setLength(SP.ballSpeedMax());
    }
    if (collided) v *= -0.1;
    pos_ += v;
    vel_ = v * SP.ballDecay();
    // The server's noise: a uniform kick of up to ball_rand x speed per cycle.
    const double step_err = SP.ballRand() * v.r() * 0.6;
    pos_error_ = std::min(100.0, std::sqrt(pos_error_ * pos_error_ + step_err * step_err) + (collided ? 0.3 : 0.0));
    pos_count_ = count_inc(pos_count_);
    vel_count_ = count_inc(vel_count_);
    rpos_count_ = count_inc(rpos_count_);
    seen_pos_count_ = count_inc(seen_pos_count_);
    seen_vel_count_ = count_inc(seen_vel_count_);
    heard_pos_count_ = count_inc(heard_pos_count_);
    // A kick or a bounce ends the free flight: a sight from before it must not be paired
    // with the next one to estimate the velocity, or the kick's own velocity is lost.
    const bool flight_changed = collided || (accel.isFinite() && accel.r2() > 0.0);
    prev_seen_age_ = flight_changed ? COUNT_NEVER : count_inc(prev_seen_age_);
    // Our kick's noise and a bounce make the predicted position uncertain near us.
    if (flight_changed) touchable_ = true;
}

void BallObject::updateBySee(const Vector2D& self_pos, const Vector2D& rpos, double seen_error,
                             const Vector2D* vel) {
    if (!self_pos.isFinite() || !rpos.isFinite()) return;
    const double decay = ServerParam::i().ballDecay();
    const Vector2D seen = self_pos + rpos;
    seen_error = std::max(0.01, std::isfinite(seen_error) ? seen_error : 1.0);

    // Blend with the prediction while the prediction is fresh and consistent with the sight
    // (a velocity estimate less than 3 cycles old); otherwise trust the sight alone. Both are
    // taken relative to us: the sight measures the ball from where we are, and the
    // prediction has followed our own corrections (moveWithSelf), so our own position error
    // cancels out of the ball's place relative to us, which is what kicking depends on.
    Vector2D rel = rpos;
    double err = seen_error;
    const Vector2D pred_rel = pos_ - self_pos;
    if (pos_count_ <= 3 && vel_count_ <= 3 && pos_error_ < 5.0
        && pred_rel.dist(rpos) < 3.0 * (pos_error_ + seen_error) + 0.3) {
        const double wp = 1.0 / (pos_error_ * pos_error_);
        const double ws = 1.0 / (seen_error * seen_error);
        rel = (pred_rel * wp + rpos * ws) / (wp + ws);
        err = std::sqrt(1.0 / (wp + ws));
    }
    const Vector2D est = self_pos + rel;

    if (vel && vel->isFinite()) {
        vel_ = *vel;
        vel_count_ = 0;
        seen_vel_ = *vel;
        seen_vel_count_ = 0;
    } else if (prev_seen_age_ >= 1 && prev_seen_age_ <= 2 && seen_error < 1.0) {
        // Two sights k cycles apart: v_now = displacement * decay^k (1 - decay)/(1 - decay^k).
        const int k = prev_seen_age_;
        const double dk = std::pow(decay, k);
        const Vector2D v = (seen - prev_seen_pos_) * (dk * (1.0 - decay) / (1.0 - dk));
        if (v.r() <= ServerParam::i().ballSpeedMax() && vel_count_ > 0) {
            vel_ = v;
            vel_count_ = 1;
        }
    }

    pos_ = est;
    pos_error_ = err;
    pos_count_ = 0;
    touchable_ = false;
    other_kickable_ = false;
    rpos_ = est - self_pos;
    rpos_count_ = 0;
    seen_pos_ = seen;
    seen_pos_count_ = 0;
    prev_seen_pos_ = seen;
    prev_seen_age_ = 0;
    dist_from_self_ = rpos_.r();
    angle_from_self_ = rpos_.th();
}

void BallObject::updateByHear(const Vector2D& pos, const Vector2D& vel, double heard_error) {
    if (!pos.isFinite() || !vel.isFinite()) return;
    heard_pos_ = pos;
    heard_pos_count_ = 0;
    if (pos_count_ < 1) return;
    heard_error = std::max(0.05, std::isfinite(heard_error) ? heard_error : 1.0);
    // Our own sight of a cycle or two ago, predicted, is often better than what a far
    // teammate saw: blend the two unless they disagree (then the ball was kicked and the
    // speaker, who saw it this time, knows better). An estimate that came from hearing
    // alone is simply replaced by the newer message.
    const bool fresh = seen_pos_count_ <= 3 && vel_count_ <= 3 && pos_error_ < 5.0;
    const bool agrees = pos_.dist(pos) < 3.0 * (pos_error_ + heard_error) + 0.3
                        && vel_.dist(vel) < HEARD_VEL_AGREEMENT;
    if (fresh && agrees) {
        const double wo = 1.0 / (pos_error_ * pos_error_);
        const double wh = 1.0 / (heard_error * heard_error);
        pos_ = (pos_ * wo + pos * wh) / (wo + wh);
        vel_ = (vel_ * wo + vel * wh) / (wo + wh);
        pos_error_ = std::sqrt(1.0 / (wo + wh));
        touchable_ = false;
    } else {
        pos_ = pos;
        vel_ = vel;
        pos_error_ = heard_error;
        // A teammate's estimate alone, said a game time ago, is not precise enough to kick
        // on (see posReliable).
        touchable_ = true;
    }
    pos_count_ = 1;
    vel_count_ = std::min(vel_count_, 1);
    other_kickable_ = false;
}

void BallObject::moveWithSelf(const Vector2D& correction) {
    if (!correction.isFinite() || correction.r() > SELF_CORRECTION_MAX) return;
    if (!posValid() || seen_pos_count_ > POS_VALID_COUNT) return;
    pos_ += correction;
    if (prev_seen_age_ < COUNT_NEVER) prev_seen_pos_ += correction;
}

void BallObject::addRelativeError(double step_error) {
    if (!std::isfinite(step_error) || step_error <= 0.0) return;
    pos_error_ = std::min(100.0, std::sqrt(pos_error_ * pos_error_ + step_error * step_error));
}

void BallObject::setLost() {
    pos_count_ = COUNT_NEVER;
    vel_count_ = COUNT_NEVER;
    rpos_count_ = COUNT_NEVER;
    pos_error_ = 100.0;
}

void BallObject::updateSelfRelated(const Vector2D& self_pos) {
    if (!self_pos.isFinite()) return;
    rpos_ = pos_ - self_pos;
    dist_from_self_ = rpos_.r();
    angle_from_self_ = rpos_.th();
}

void BallObject::setPos(const Vector2D& pos, int count) {
    if (!pos.isFinite()) return;
    pos_ = pos;
    pos_count_ = std::clamp(count, 0, COUNT_NEVER);
    rpos_count_ = pos_count_;
    touchable_ = false;
    other_kickable_ = false;
    pos_error_ = 0.1;
    // A fixture's ball was seen `count` cycles ago.
    seen_pos_ = pos;
    seen_pos_count_ = pos_count_;
}

void BallObject::setVel(const Vector2D& vel, int count) {
    if (!vel.isFinite()) return;
    vel_ = vel;
    vel_count_ = std::clamp(count, 0, COUNT_NEVER);
}

}  // namespace rcsc
