/*
 * Simulates one kicker and one ball without noise: kick and dash only queue an acceleration, and
 * step applies them, moves and decays both bodies, then separates them if they overlap. kickable
 * gates both kick and kickRate. step records the release velocity of a kick applied that cycle and
 * counts collisions.
 */
#include "kick_physics.h"

#include <rcsc/param/server_param.h>

#include <algorithm>
#include <cmath>

using rcsc::AngleDeg;
using rcsc::ServerParam;
using rcsc::Vector2D;

namespace rcsc_test {

namespace {

// Applies an acceleration with its cap, then the speed cap.
Vector2D accelerate(const Vector2D& vel, Vector2D accel, double accel_max, double speed_max) {
    // Rescales the acceleration to the cap's length, keeping its direction; e.g. length 3.0 with
    // cap 2.7 is scaled by 0.9.
    if (accel.r() > accel_max) {
        accel *= accel_max / accel.r();
    }
    Vector2D v = vel + accel;
    if (v.r() > speed_max) {
        v *= speed_max / v.r();
    }
    return v;
}

}  // namespace

KickPhysics::KickPhysics(const rcsc::PlayerType& type)
    : self_pos(0.0, 0.0), self_vel(0.0, 0.0), body(0.0), ball_pos(1.0, 0.0),
      ball_vel(0.0, 0.0), type_(type) {}

double KickPhysics::kickRate() const {
    if (!kickable()) {
        return 0.0;
    }
    const ServerParam& sp = ServerParam::i();
    const Vector2D rel = ball_pos - self_pos;
    const double dir_diff = std::fabs((rel.th() - body).degree());
    // Gap between ball and body surfaces, clamped to 0 so a ball inside the body counts as
    // touching.
    const double dist = std::max(0.0, rel.r() - type_.playerSize() - sp.ballSize());
    // Each term costs up to a quarter: straight ahead and touching gives the full rate, while
    // straight behind at the kickable edge gives half.
    return type_.kickPowerRate()
           * (1.0 - 0.25 * dir_diff / 180.0 - 0.25 * dist / type_.kickableMargin());
}

bool KickPhysics::kickable() const {
    const double area = type_.playerSize() + ServerParam::i().ballSize() + type_.kickableMargin();
    // The 1e-9 allowance keeps a ball placed exactly on the edge kickable despite rounding.
    return ball_pos.dist(self_pos) <= area + 1.0e-9;
}

bool KickPhysics::kick(double power, const AngleDeg& rel_dir) {
    if (!kickable()) {
        return false;
    }
    const ServerParam& sp = ServerParam::i();
    power = std::clamp(power, sp.minPower(), sp.maxPower());
    // Accumulated, so a second kick in the same cycle adds to the first.
    ball_accel_ += Vector2D::polar2vector(power * kickRate(), body + rel_dir);
    last_kick_pos_ = ball_pos;
    kicked_ = true;
    ++kick_count_;
    return true;
}

void KickPhysics::dash(double power) {
    self_accel_ = Vector2D::polar2vector(std::clamp(power, 0.0, 100.0) * type_.dashPowerRate(), body);
}

bool KickPhysics::step() {
    const ServerParam& sp = ServerParam::i();
    ball_vel = accelerate(ball_vel, ball_accel_, sp.ballAccelMax(), sp.ballSpeedMax());
    // Sampled after the speed cap but before the decay.
    if (kicked_) {
        last_release_vel_ = ball_vel;
    }
    self_vel = accelerate(self_vel, self_accel_, sp.playerAccelMax(), type_.playerSpeedMax());
    ball_pos += ball_vel;
    self_pos += self_vel;
    ball_vel *= sp.ballDecay();
    self_vel *= type_.playerDecay();
    ball_accel_ = Vector2D(0.0, 0.0);
    self_accel_ = Vector2D(0.0, 0.0);
    kicked_ = false;

    const double touch = type_.playerSize() + sp.ballSize();
    const double d = ball_pos.dist(self_pos);
    if (d < touch) {
        // Separate around the midpoint and reverse both, as the server does.
        const Vector2D mid = (ball_pos + self_pos) * 0.5;
        // Coincident centres have no direction, so the ball is pushed along +x.
        const Vector2D u = d > 0.0 ? (ball_pos - self_pos) / d : Vector2D(1.0, 0.0);
        ball_pos = mid + u * (touch * 0.5);
        self_pos = mid - u * (touch * 0.5);
        ball_vel *= -0.1;
        self_vel *= -0.1;
        ++collision_count_;
        return false;
    }
    return true;
}

}  // namespace rcsc_test
