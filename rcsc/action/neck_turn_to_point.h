// Turning the head towards a point, and the neck arithmetic the other neck actions share.
#ifndef RCSC_ACTION_NECK_TURN_TO_POINT_H
#define RCSC_ACTION_NECK_TURN_TO_POINT_H

#include <rcsc/geom/angle_deg.h>
#include <rcsc/geom/vector_2d.h>
#include <rcsc/player/soccer_action.h>

namespace rcsc {

/// Neck angle (relative to `next_body`, clamped to the server's neck range) that points the
/// head as close to the absolute direction `dir` as the neck allows.
double neck_angle_towards(const AngleDeg& next_body, const AngleDeg& dir);

/// Queues the turn_neck that brings the neck from its current angle to `neck_angle`
/// (relative to the body, clamped to the neck range). True when queued.
bool turn_neck_to(PlayerAgent* agent, double neck_angle);

/// True when the absolute direction `dir` can lie inside next cycle's view cone for some
/// neck angle, `margin` degrees inside the cone edge.
bool can_look_at(const PlayerAgent* agent, const AngleDeg& dir, double margin);

/// Turns the head towards `point` as seen from the next position, relative to the next
/// body (after the queued body command); clamped to the neck range.
class Neck_TurnToPoint : public NeckAction {
public:
    /// Look at `point`; an invalid point keeps the head as it is relative to the body.
    explicit Neck_TurnToPoint(const Vector2D& point) : point_(point) {}

    /// Queues the turn_neck.
    bool execute(PlayerAgent* agent) override;
    /// A heap copy.
    NeckAction* clone() const override { return new Neck_TurnToPoint(*this); }

private:
    Vector2D point_;
};

}  // namespace rcsc

#endif
