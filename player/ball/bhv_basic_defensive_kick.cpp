#include "bhv_basic_defensive_kick.h"

#include "field_pass.h"

#include <rcsc/action/body_clear_ball.h>
#include <rcsc/action/body_hold_ball.h>
#include <rcsc/action/neck_scan_field.h>
#include <rcsc/action/neck_turn_to_low_conf_teammate.h>
#include <rcsc/common/logger.h>
#include <rcsc/param/server_param.h>
#include <rcsc/player/player_agent.h>

bool Bhv_BasicDefensiveKick::execute(rcsc::PlayerAgent* agent)
{
    // Interim version, to be completed with the basic defensive kick: pass, else clear.
    rcsc::dlog.addText(rcsc::Logger::TEAM, "bhv_basic_defensive_kick: Bhv_BasicDefensiveKick");

    if (do_field_pass(agent)) {
        agent->setNeckAction(new rcsc::Neck_TurnToLowConfTeammate());
        return true;
    }
    const bool acted = rcsc::Body_ClearBall2009().execute(agent)
                       || rcsc::Body_HoldBall2008(true, rcsc::ServerParam::i().theirTeamGoalPos(),
                                                  rcsc::Vector2D::INVALIDATED)
                              .execute(agent);
    agent->setNeckAction(new rcsc::Neck_ScanField());
    return acted;
}
