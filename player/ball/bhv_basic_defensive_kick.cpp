#include "bhv_basic_defensive_kick.h"

#include "bhv_vadrindribble.h"
#include "korvex_body_dribble2009.h"
#include "zentorik_pass.h"

#include <rcsc/action/body_clear_ball.h>
#include <rcsc/action/body_hold_ball.h>
#include <rcsc/action/neck_scan_field.h>
#include <rcsc/common/logger.h>
#include <rcsc/param/server_param.h>
#include <rcsc/player/player_agent.h>

bool Bhv_BasicDefensiveKick::execute(rcsc::PlayerAgent* agent)
{
    // Interim version, to be completed with the basic defensive kick: the planned pass, the
    // kick-and-run and close dribbles, else clear.
    rcsc::dlog.addText(rcsc::Logger::TEAM, "bhv_basic_defensive_kick: Bhv_BasicDefensiveKick");

    if (Zentorik::best_pass(agent, Zentorik::PASS_ALL, false)) {
        return true;
    }
    if (Bhv_Vadrindribble().execute(agent)) {
        return true;
    }
    if (Korvex_BodyDribble2009(agent, rcsc::Vector2D(52.5, 0.0)).execute(agent)) {
        agent->setNeckAction(new rcsc::Neck_ScanField());
        return true;
    }
    const bool acted = rcsc::Body_ClearBall2009().execute(agent)
                       || rcsc::Body_HoldBall2008(true, rcsc::ServerParam::i().theirTeamGoalPos(),
                                                  rcsc::Vector2D::INVALIDATED)
                              .execute(agent);
    agent->setNeckAction(new rcsc::Neck_ScanField());
    return acted;
}
