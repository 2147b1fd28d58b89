/*
 * Turns the head towards the nearby teammate with the stalest position that next cycle's view cone
 * can reach, scanning when there is none.
 */
#include <rcsc/action/neck_turn_to_low_conf_teammate.h>

#include <rcsc/action/neck_scan_field.h>
#include <rcsc/action/neck_turn_to_point.h>
#include <rcsc/player/player_agent.h>

namespace rcsc {

bool Neck_TurnToLowConfTeammate::execute(PlayerAgent* agent) {
    if (!agent) return false;
    const Vector2D next_pos = agent->effector().queuedNextMyPos();
    const PlayerObject* best = nullptr;
    // teammatesFromSelf() is sorted by distance, so the first of the highest count wins.
    for (const PlayerObject* p : agent->world().teammatesFromSelf()) {
        if (p->distFromSelf() > MAX_DIST) break;
        // Only a strictly higher posCount replaces best, so ties keep the nearer teammate.
        if (best && p->posCount() <= best->posCount()) continue;
        if (!can_look_at(agent, (p->pos() - next_pos).th(), VIEW_MARGIN)) continue;
        best = p;
    }
    if (!best) return Neck_ScanField().execute(agent);
    return Neck_TurnToPoint(best->pos()).execute(agent);
}

}  // namespace rcsc
