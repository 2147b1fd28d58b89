/*
 * Holds the neck arithmetic the neck actions share: neck_angle_towards and can_look_at work
 * relative to next cycle's body from the effector's queued state, turn_neck_to turns a wanted neck
 * angle into the relative turn_neck command, and Neck_TurnToPoint combines them.
 */
#include <rcsc/action/neck_turn_to_point.h>

#include <rcsc/param/server_param.h>
#include <rcsc/player/player_agent.h>

#include <algorithm>

namespace rcsc {

double neck_angle_towards(const AngleDeg& next_body, const AngleDeg& dir) {
    const ServerParam& SP = ServerParam::i();
    return std::clamp((dir - next_body).degree(), SP.minNeckAngle(), SP.maxNeckAngle());
}

bool turn_neck_to(PlayerAgent* agent, double neck_angle) {
    if (!agent) return false;
    const ServerParam& SP = ServerParam::i();
    const double target = std::clamp(neck_angle, SP.minNeckAngle(), SP.maxNeckAngle());
    // doTurnNeck takes a change, so the current neck angle is subtracted: neck at 30 and target
    // -20 queue -50.
    return agent->doTurnNeck(AngleDeg(target - agent->world().self().neck().degree()));
}

bool can_look_at(const PlayerAgent* agent, const AngleDeg& dir, double margin) {
    if (!agent) return false;
    const ServerParam& SP = ServerParam::i();
    const double half = agent->effector().queuedNextViewWidth().width() * 0.5;
    const double rel = (dir - agent->effector().queuedNextMyBody()).degree();
    // The cone reaches half the view width past either neck limit and margin pulls both bounds in;
    // neck range -90 to 90, width 120 and margin 5 accept -145 to 145.
    return rel >= SP.minNeckAngle() - half + margin && rel <= SP.maxNeckAngle() + half - margin;
}

bool Neck_TurnToPoint::execute(PlayerAgent* agent) {
    if (!agent) return false;
    if (!point_.isValid()) return turn_neck_to(agent, agent->world().self().neck().degree());
    const Vector2D next_pos = agent->effector().queuedNextMyPos();
    const AngleDeg next_body = agent->effector().queuedNextMyBody();
    const Vector2D rel = point_ - next_pos;
    // A point on top of the player: look straight ahead.
    const double angle = rel.r2() < 1.0e-6 ? 0.0 : neck_angle_towards(next_body, rel.th());
    return turn_neck_to(agent, angle);
}

}  // namespace rcsc
