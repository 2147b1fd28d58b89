#include "intention_vadrindribble.h"

#include <rcsc/action/body_go_to_point.h>
#include <rcsc/action/body_intercept.h>
#include <rcsc/action/neck_scan_field.h>
#include <rcsc/action/neck_turn_to_ball_or_scan.h>
#include <rcsc/param/server_param.h>
#include <rcsc/player/player_agent.h>

IntentionVadrindribble::IntentionVadrindribble(const rcsc::Vector2D& target_point, int steps)
    : target_point_(target_point), steps_left_(steps), count_(0) {}

bool IntentionVadrindribble::finished(const rcsc::PlayerAgent* agent)
{
    const rcsc::WorldModel& wm = agent->world();

    if (steps_left_ <= 0) return true;
    // The first execution follows the kick itself, so the ball may still be in reach then.
    if (count_ > 0 && wm.self().isKickable()) return true;
    if (wm.existKickableOpponent() || wm.existKickableTeammate()) return true;
    if (wm.ball().pos().x < wm.self().pos().x) return true;
    return false;
}

bool IntentionVadrindribble::execute(rcsc::PlayerAgent* agent)
{
    --steps_left_;
    ++count_;

    if (count_ > GO_TO_POINT_COUNT) {
        // The plan has drifted by now: go for the ball wherever it really is.
        rcsc::Body_Intercept2009(true, rcsc::Vector2D::INVALIDATED).execute(agent);
        agent->setNeckAction(new rcsc::Neck_TurnToBallOrScan(-1));
        return true;
    }

    const rcsc::ServerParam& sp = rcsc::ServerParam::i();
    if (!rcsc::Body_GoToPoint2009(target_point_, 0.3, sp.maxPower(), -1.0, 100, true, 12.0).execute(agent)) {
        return false;
    }
    agent->setNeckAction(new rcsc::Neck_ScanField());
    return true;
}
