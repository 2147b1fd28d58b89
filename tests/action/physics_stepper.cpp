/*
 * Simulates one player and a ball cycle by cycle. dash() only stores a command, while turn() and
 * turnNeck() change body and neck at once; turn() also drops any stored dash. step() applies the
 * stored dash, moves the player and then the ball, advances time and updates stamina last. apply()
 * turns a planner's MotionCommand into those wire commands, and state() and writeTo() export the
 * result to planners or to a WorldModel.
 */
#include "physics_stepper.h"

#include <rcsc/param/player_type.h>
#include <rcsc/param/server_param.h>

#include <algorithm>
#include <cmath>

namespace rcsc_test {

namespace {

constexpr double DEG = 3.14159265358979323846 / 180.0;

// Maps any angle into (-180, 180]: 540 becomes 180 and -180 becomes 180.
double normalize_deg(double d) {
    while (d > 180.0) d -= 360.0;
    while (d <= -180.0) d += 360.0;
    return d;
}

// Dash efficiency by direction: 1 ahead, side rate at +-90, back rate at 180.
double dir_rate(double dir) {
    const rcsc::ServerParam& sp = rcsc::ServerParam::i();
    const double a = std::fabs(dir);
    // Linear between 1 straight ahead and the side rate at 90 degrees, so 45 degrees gets the
    // midpoint; past 90 it moves linearly from the side rate to the back rate at 180.
    if (a <= 90.0) return sp.sideDashRate() + (1.0 - sp.sideDashRate()) * (1.0 - a / 90.0);
    return sp.backDashRate() - (sp.backDashRate() - sp.sideDashRate()) * (1.0 - (a - 90.0) / 90.0);
}

}  // namespace

PhysicsStepper::PhysicsStepper(const rcsc::PlayerType& type)
    : stamina(rcsc::ServerParam::i().staminaMax()), effort(type.effortMax()),
      capacity(rcsc::ServerParam::i().staminaCapacity()), ball_pos(10.0, 0.0), type_(&type) {}

void PhysicsStepper::dash(double power, double dir) {
    const rcsc::ServerParam& sp = rcsc::ServerParam::i();
    // The server clamps the power to [min_dash_power 0, max] and the direction to whole
    // degrees in [-180, 180].
    dash_power_ = std::clamp(power, 0.0, sp.maxDashPower());
    dash_dir_ = std::round(std::clamp(dir, -180.0, 180.0));
    dash_pending_ = true;
}

void PhysicsStepper::turn(double moment) {
    const rcsc::ServerParam& sp = rcsc::ServerParam::i();
    dash_pending_ = false;  // one body command per cycle: the last one wins
    const double m = std::clamp(moment, sp.minMoment(), sp.maxMoment());
    // The moment is divided by 1 + inertia x current speed, so a moving player turns less than one
    // at rest.
    body = normalize_deg(body + m / (1.0 + type_->inertiaMoment() * vel.r()));
}

void PhysicsStepper::turnNeck(double moment) {
    const rcsc::ServerParam& sp = rcsc::ServerParam::i();
    const double m = std::clamp(moment, sp.minNeckMoment(), sp.maxNeckMoment());
    // The moment is clamped first and then the resulting neck angle, so a large moment stops at
    // the range edge.
    neck = std::clamp(neck + m, sp.minNeckAngle(), sp.maxNeckAngle());
}

void PhysicsStepper::step() {
    const rcsc::ServerParam& sp = rcsc::ServerParam::i();
    // 1. the stored dash: both legs (P/2 each) limited together by stamina + extra stamina.
    rcsc::Vector2D accel;
    if (dash_pending_) {
        double consume = dash_power_;
        const double available = stamina + type_->extraStamina();
        // Extra stamina covers power beyond stamina: with stamina 20, extra 50 and power 100, the
        // dash uses 70 and stamina floors at 0.
        if (consume > available) consume = std::max(0.0, available);
        const double power = consume;
        const double a = effort * power * dir_rate(dash_dir_) * type_->dashPowerRate();
        const double d = (body + dash_dir_) * DEG;
        accel = rcsc::Vector2D(a * std::cos(d), a * std::sin(d));
        stamina = std::max(0.0, stamina - consume);
        dash_pending_ = false;
    }
    // 2. movement of the player ...
    if (accel.r() > 0.0) {
        // Acceleration is capped first, then the new speed, and the position moves before decay.
        if (accel.r() > sp.playerAccelMax()) accel *= sp.playerAccelMax() / accel.r();
        vel += accel;
        if (vel.r() > type_->playerSpeedMax()) vel *= type_->playerSpeedMax() / vel.r();
    }
    pos += vel;
    vel *= type_->playerDecay();
    // ... and of the ball.
    ball_pos += ball_vel;
    ball_vel *= sp.ballDecay();
    ++time;
    // 5. stamina.
    if (stamina <= sp.recoverDecThr() * sp.staminaMax()) {
        // Recovery only falls, and never below recoverMin.
        recovery = std::max(sp.recoverMin(), recovery - sp.recoverDec());
    }
    if (stamina <= sp.effortDecThr() * sp.staminaMax()) effort = std::max(type_->effortMin(), effort - sp.effortDec());
    if (stamina >= sp.effortIncThr() * sp.staminaMax()) effort = std::min(type_->effortMax(), effort + sp.effortInc());
    // The gain never lifts stamina above staminaMax.
    double inc = std::min(recovery * type_->staminaIncMax(), sp.staminaMax() - stamina);
    // Capacity is drawn down only when the server's capacity is non-negative; otherwise the gain
    // is not limited by it.
    if (sp.staminaCapacity() >= 0.0) {
        inc = std::min(inc, capacity);
        capacity -= inc;
    }
    stamina += std::max(0.0, inc);
}

void PhysicsStepper::apply(const rcsc::MotionCommand& command) {
    switch (command.kind) {
    case rcsc::MotionCommand::TURN:
        // Multiplying by the factor turn() divides by makes a 30 degree request turn the body 30
        // degrees, within the moment limits.
        turn(normalize_deg(command.angle) * (1.0 + type_->inertiaMoment() * vel.r()));
        break;
    case rcsc::MotionCommand::DASH:
        if (command.power < 0.0) {
            // A negative power dashes the other way: power -100 at dir 0 becomes dash(100, 180).
            dash(-command.power, normalize_deg(command.dir + 180.0));
        } else {
            dash(command.power, normalize_deg(command.dir));
        }
        break;
    case rcsc::MotionCommand::NONE:
        break;
    }
}

rcsc::MotionState PhysicsStepper::state() const {
    rcsc::MotionState s(*type_, pos, vel, rcsc::AngleDeg(body));
    s.stamina = stamina;
    s.effort = effort;
    s.recovery = recovery;
    return s;
}

void PhysicsStepper::writeTo(rcsc::WorldModel* world) const {
    rcsc::SelfObject& self = world->selfRef();
    self.setPlayerType(type_->id());
    self.setPos(pos, 0);
    self.setVel(vel, 0);
    self.setBody(rcsc::AngleDeg(body), 0);
    self.setFace(rcsc::AngleDeg(body + neck), 0);
    self.setNeck(rcsc::AngleDeg(neck));
    self.setStamina(stamina, effort, capacity);
    world->ballRef().setPos(ball_pos, 0);
    world->ballRef().setVel(ball_vel, 0);
    // The ball's self-relative data must be updated from the player position before the self reads
    // the ball info.
    world->ballRef().updateSelfRelated(pos);
    self.updateBallInfo(world->ball());
}

bool PhysicsStepper::kickable() const { return pos.dist(ball_pos) <= type_->kickableArea(); }

}  // namespace rcsc_test
