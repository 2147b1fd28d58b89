#include "bhv_set_play_kick_in.h"

#include "bhv_prepare_set_play_kick.h"
#include "bhv_set_play_support.h"
#include "../ball/zentorik_pass.h"

#include <rcsc/action/body_advance_ball.h>
#include <rcsc/action/body_kick_one_step.h>
#include <rcsc/action/neck_scan_field.h>
#include <rcsc/common/logger.h>
#include <rcsc/param/server_param.h>
#include <rcsc/player/player_agent.h>

#include <optional>

namespace {

// Cycles before the drop ball from which a pass outside the usual range is kicked anyway:
// the kicker's wait (10 cycles) plus a few to walk back up to the ball.
constexpr int LAST_CHANCE_MARGIN = 20;

}  // namespace

bool Bhv_SetPlayKickIn::execute(rcsc::PlayerAgent* agent)
{
    rcsc::dlog.addText(rcsc::Logger::TEAM, "%s:%d: Bhv_SetPlayKickIn", "bhv_set_play_kick_in", __LINE__);
    if (isKicker(agent)) {
        doKick(agent);
    } else {
        doMove(agent);
    }
    return true;
}

bool Bhv_SetPlayKickIn::isKicker(const rcsc::PlayerAgent* agent)
{
    const rcsc::WorldModel& wm = agent->world();
    // Barred from the ball (it took our set-play kick and has dashed since): a teammate takes
    // this one.
    if (wm.selfRetouchBarred()) {
        return false;
    }
    const rcsc::WorldModel::PlayerPtrCont& mates = wm.teammatesFromBall();
    if (mates.empty()) {
        return true;
    }
    if (wm.setplayCount() < 30) {
        return false;
    }
    if (wm.setplayCount() < 50 && wm.self().pos().dist(home_pos_) > 20.0) {
        return false;
    }
    // Our goalie standing at the ball does not take the kick-in: measured against it, nobody
    // would, and the referee dropped the ball. Nor does a teammate barred from the ball.
    const rcsc::PlayerObject* nearest = set_play_nearest_kicker_mate(wm);
    return !(nearest && nearest->distFromBall() < wm.ball().distFromSelf() * 0.9);
}

void Bhv_SetPlayKickIn::doKick(rcsc::PlayerAgent* agent)
{
    const rcsc::WorldModel& wm = agent->world();
    const rcsc::ServerParam& sp = rcsc::ServerParam::i();

    // Kick into the field.
    const rcsc::AngleDeg kick_dir(wm.ball().pos().y > 0.0 ? -90.0 : 90.0);
    if (Bhv_PrepareSetPlayKick(kick_dir, 10).execute(agent)) {
        return;
    }

    agent->setNeckAction(new rcsc::Neck_ScanField());
    const std::optional<rcsc::Vector2D> pass = Zentorik::get_best_pass(wm, Zentorik::PASS_ALL, false);
    if (pass) {
        // A pass outside the range normally waits for a better one, but another wait that
        // runs into the referee's drop ball gives the ball away: kick it then.
        const bool last_chance = wm.setplayCount() >= sp.dropBallTime() - LAST_CHANCE_MARGIN;
        if ((-25.0 < pass->x && pass->x < 48.0) || last_chance) {
            rcsc::dlog.addText(rcsc::Logger::TEAM, "%s:%d: pass to (%f, %f)", "bhv_set_play_kick_in", __LINE__,
                               pass->x, pass->y);
            Zentorik::best_pass(agent, Zentorik::PASS_ALL, false);
        }
        // A pass outside that range is not kicked: the kicker waits and looks again.
        return;
    }

    const rcsc::Vector2D self = wm.self().pos();
    if (self.x < 20.0) {
        rcsc::dlog.addText(rcsc::Logger::TEAM, "%s:%d: advance", "bhv_set_play_kick_in", __LINE__);
        // One kick only: the first of a two-kick advance leaves the ball at the kicker's feet,
        // and its second kick, in play_on by then, is the kicker's second touch of a free kick.
        rcsc::Body_AdvanceBall2009(1).execute(agent);
        return;
    }
    rcsc::Vector2D target(sp.pitchHalfLength() - 2.0, (1.0 - self.x / sp.pitchHalfLength()) * (sp.pitchHalfWidth() - 5.0));
    if (self.y < 0.0) {
        target.y *= -1.0;
    }
    rcsc::dlog.addText(rcsc::Logger::TEAM, "%s:%d: advance 2 to (%f, %f)", "bhv_set_play_kick_in", __LINE__, target.x,
                       target.y);
    // A stopped ball cannot reach ballSpeedMax in one kick, so without force mode this kick
    // would never be sent and the kicker would wait again until the drop ball.
    rcsc::Body_KickOneStep(target, sp.ballSpeedMax(), true).execute(agent);
}

void Bhv_SetPlayKickIn::doMove(rcsc::PlayerAgent* agent)
{
    set_play_support_move(agent, home_pos_);
}
