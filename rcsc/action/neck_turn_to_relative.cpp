/*
 * Turns the neck to angle_ relative to the body, clamped to the neck range.
 */
#include <rcsc/action/neck_turn_to_relative.h>

#include <rcsc/action/neck_turn_to_point.h>

namespace rcsc {

bool Neck_TurnToRelative::execute(PlayerAgent* agent) { return turn_neck_to(agent, angle_.degree()); }

}  // namespace rcsc
