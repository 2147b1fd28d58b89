/*
 * Sweeps the field for landmarks when the player has no valid own position.
 */
#include <rcsc/action/bhv_emergency.h>

#include <rcsc/action/neck_scan_field.h>
#include <rcsc/action/view_wide.h>
#include <rcsc/player/player_agent.h>

namespace rcsc {

bool Bhv_Emergency::execute(PlayerAgent* agent) {
    if (!agent) return false;
    agent->doChangeView(ViewWidth::WIDE);
    // The width is read after doChangeView, so the turn equals the wide cone just queued.
    agent->doTurn(AngleDeg(agent->effector().queuedNextViewWidth().width()));
    agent->setViewAction(new View_Wide());
    agent->setNeckAction(new Neck_ScanField());
    return true;
}

}  // namespace rcsc
