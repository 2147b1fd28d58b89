#include <rcsc/action/bhv_scan_field.h>

#include <rcsc/action/body_turn_to_ball.h>
#include <rcsc/action/neck_turn_to_ball.h>
#include <rcsc/action/neck_turn_to_relative.h>
#include <rcsc/action/view_wide.h>
#include <rcsc/player/player_agent.h>

namespace rcsc {

bool Bhv_ScanField::execute(PlayerAgent* agent) {
    if (!agent) return false;
    const BallObject& ball = agent->world().ball();
    if (ball.posValid() && ball.posCount() <= LOST_COUNT) {
        Body_TurnToBall(1).execute(agent);
        agent->setNeckAction(new Neck_TurnToBall());
        return true;
    }
    // The cone of the next see is the wide one: turning by its width leaves no gap.
    agent->doChangeView(ViewWidth::WIDE);
    agent->doTurn(AngleDeg(agent->effector().queuedNextViewWidth().width()));
    agent->setViewAction(new View_Wide());
    agent->setNeckAction(new Neck_TurnToRelative(AngleDeg(0.0)));
    return true;
}

}  // namespace rcsc
