/*
 * Watches the opponent goalie's next position, pos plus vel, or scans when the goalie is unknown,
 * was seen within count_thr_ cycles, or lies beyond what the view cone can reach.
 */
#include <rcsc/action/neck_turn_to_goalie_or_scan.h>

#include <rcsc/action/neck_scan_field.h>
#include <rcsc/action/neck_turn_to_point.h>
#include <rcsc/player/player_agent.h>

namespace rcsc {

bool Neck_TurnToGoalieOrScan::execute(PlayerAgent* agent) {
    if (!agent) return false;
    const PlayerObject* goalie = agent->world().getOpponentGoalie();
    if (!goalie || goalie->posCount() <= count_thr_) return Neck_ScanField().execute(agent);
    const Vector2D next = goalie->pos() + goalie->vel();
    const AngleDeg dir = (next - agent->effector().queuedNextMyPos()).th();
    if (!can_look_at(agent, dir, VIEW_MARGIN)) return Neck_ScanField().execute(agent);
    return Neck_TurnToPoint(next).execute(agent);
}

}  // namespace rcsc
