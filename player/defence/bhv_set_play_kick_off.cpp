/*
 * Runs our kick-off. Each cycle execute splits the players through isKicker: the one no nearer
 * allowed teammate beats (goalie included) walks to the ball, turns to face our goal, looks around
 * and then kicks, while the rest go to their home spots kept inside our half. The kicker kicks to
 * the nearest teammate within 35 m or, failing one, hard toward their goal line. The look-around
 * counter is a function-local static, so it lives across cycles and instances until a kick resets
 * it.
 */
#include "bhv_set_play_kick_off.h"

#include "bhv_go_to_static_ball.h"
#include "bhv_set_play.h"
#include "bhv_set_play_support.h"

#include <rcsc/action/body_go_to_point.h>
#include <rcsc/action/body_kick_one_step.h>
#include <rcsc/action/body_turn_to_angle.h>
#include <rcsc/action/body_turn_to_ball.h>
#include <rcsc/action/body_turn_to_point.h>
#include <rcsc/action/neck_scan_field.h>
#include <rcsc/param/server_param.h>
#include <rcsc/player/player_agent.h>

#include <algorithm>

bool Bhv_SetPlayKickOff::execute(rcsc::PlayerAgent* agent)
{
    if (isKicker(agent)) {
        doKick(agent);
    } else {
        doMove(agent);
    }
    return true;
}

bool Bhv_SetPlayKickOff::isKicker(const rcsc::PlayerAgent* agent)
{
    const rcsc::WorldModel& wm = agent->world();
    // Barred from the ball (it took our set-play kick and has dashed since): a teammate takes
    // this one.
    if (wm.selfRetouchBarred()) {
        return false;
    }
    const rcsc::PlayerObject* nearest = set_play_nearest_kicker_mate(wm, true);
    if (!nearest) {
        return true;
    }
    // Only a strictly nearer teammate takes the kick over, so a tie leaves this player as the
    // kicker.
    return !(nearest->distFromBall() < wm.ball().distFromSelf());
}

void Bhv_SetPlayKickOff::doKick(rcsc::PlayerAgent* agent)
{
    // The kicker's look-around cycles before the kick; a kick resets it.
    static int S_scan_count = -5;

    const rcsc::WorldModel& wm = agent->world();
    const rcsc::ServerParam& sp = rcsc::ServerParam::i();

    if (Bhv_GoToStaticBall(0.0).execute(agent)) {
        return;
    }
    // The kick goes back to a teammate: face our own goal while looking around.
    if (wm.self().body().abs() < 175.0) {
        rcsc::Body_TurnToPoint(rcsc::Vector2D(-sp.pitchHalfLength(), 0.0), 1).execute(agent);
        agent->setNeckAction(new rcsc::Neck_ScanField());
        return;
    }
    // The counter starts at -5, so the kicker always spends 5 cycles turning to 180 and scanning;
    // after that it keeps scanning only while it sees no teammate, up to 10 more cycles (15 at
    // most).
    if (S_scan_count < 0 || (S_scan_count < 10 && wm.teammatesFromSelf().empty())) {
        ++S_scan_count;
        rcsc::Body_TurnToAngle(180.0).execute(agent);
        agent->setNeckAction(new rcsc::Neck_ScanField());
        return;
    }

    // Reset before the kick so the next kick-off again starts with the full look-around.
    S_scan_count = -5;
    const double max_speed = set_play_max_kick_speed(wm);
    // With no teammate near enough, the ball goes at full speed toward their goal line, 0.8 of the
    // goal half-width on the negative side.
    rcsc::Vector2D target(sp.pitchHalfLength(), -0.8 * sp.goalHalfWidth());
    double speed = max_speed;
    const rcsc::WorldModel::PlayerPtrCont& mates = wm.teammatesFromSelf();
    if (!mates.empty() && mates.front()->distFromSelf() < 35.0) {
        target = mates.front()->pos();
        speed = set_play_pass_speed(wm, mates.front()->distFromSelf(), max_speed);
    }
    rcsc::Body_KickOneStep(target, speed, false).execute(agent);
    agent->setNeckAction(new rcsc::Neck_ScanField());
}

void Bhv_SetPlayKickOff::doMove(rcsc::PlayerAgent* agent)
{
    const rcsc::WorldModel& wm = agent->world();
    rcsc::Vector2D target = set_play_clear_of_ball(wm, home_pos_);
    // Clamped to x <= -0.5 so that even a target pushed out by set_play_clear_of_ball stays half a
    // metre inside our half.
    target.x = std::min(-0.5, target.x);
    // The arrival tolerance is 7% of the ball distance and at least 1 m, e.g. 30 m from the ball
    // gives 2.1 m.
    const double dist_thr = std::max(1.0, wm.ball().distFromSelf() * 0.07);
    if (!rcsc::Body_GoToPoint2009(target, dist_thr, Bhv_SetPlay::get_set_play_dash_power(agent), -1.0, 100, true,
                                  12.0)
             .execute(agent)) {
        // The go-to returns false once the player is inside the tolerance, and then it faces the
        // ball instead.
        rcsc::Body_TurnToBall(1).execute(agent);
    }
    agent->setNeckAction(new rcsc::Neck_ScanField());
}
