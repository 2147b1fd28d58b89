#include "bhv_set_play.h"

#include "../ball/zentorik_pass.h"

#include <rcsc/action/body_go_to_point.h>
#include <rcsc/action/body_kick_one_step.h>
#include <rcsc/action/body_smart_kick.h>
#include <rcsc/action/body_turn_to_ball.h>
#include <rcsc/action/neck_scan_field.h>
#include <rcsc/action/neck_turn_to_ball_or_scan.h>
#include <rcsc/common/logger.h>
#include <rcsc/param/player_type.h>
#include <rcsc/param/server_param.h>
#include <rcsc/player/player_agent.h>

#include <algorithm>

namespace {

// The distance kept from the ball at the opponents' set plays: the rule's 9.15 m and a margin.
constexpr double KEEP_AWAY_DIST = 10.0;
// The kicker waits this many cycles of the set play before kicking, so the others get placed.
constexpr int KICK_WAIT_CYCLES = 15;
// Teammates whose position is older than this are not counted as nearer to the ball.
constexpr int MATE_COUNT_THR = 10;
// The kicker's forward kick when no pass is found: distance, furthest x (metres), speed.
constexpr double FORWARD_KICK_DIST = 20.0;
constexpr double FORWARD_KICK_MAX_X = 45.0;
constexpr double FORWARD_KICK_SPEED = 2.2;
// Share of the maximum stamina above which set-play moves run at full power.
constexpr double FULL_POWER_STAMINA_RATE = 0.6;

}  // namespace

bool Bhv_SetPlay::execute(rcsc::PlayerAgent* agent)
{
    // Interim version, to be completed with the set-play dispatch: the nearest player takes
    // our kick, everybody else goes home.
    const rcsc::WorldModel& wm = agent->world();
    rcsc::dlog.addText(rcsc::Logger::TEAM, "bhv_set_play: Bhv_SetPlay");

    const bool ours = wm.gameMode().isOurSetPlay(wm.ourSide());
    if (ours && wm.gameMode().type() != rcsc::GameMode::GoalieCatch_ && isNearestToBall(agent)) {
        doKickStaticBall(agent);
        return true;
    }
    if (ours) {
        doGoTo(agent, home_pos_);
    } else {
        doBasicTheirSetPlayMove(agent, home_pos_);
    }
    return true;
}

void Bhv_SetPlay::doBasicTheirSetPlayMove(rcsc::PlayerAgent* agent, const rcsc::Vector2D& target)
{
    const rcsc::Vector2D ball = agent->world().ball().pos();
    rcsc::Vector2D point = target;
    if (point.dist(ball) < KEEP_AWAY_DIST) {
        rcsc::Vector2D away = point - ball;
        if (away.r() < 1.0e-3) {
            away.assign(-1.0, 0.0);  // towards our goal
        }
        point = ball + away.setLength(KEEP_AWAY_DIST);
    }
    doGoTo(agent, point);
}

double Bhv_SetPlay::get_set_play_dash_power(const rcsc::PlayerAgent* agent)
{
    const rcsc::WorldModel& wm = agent->world();
    const rcsc::ServerParam& sp = rcsc::ServerParam::i();
    if (wm.self().stamina() > sp.staminaMax() * FULL_POWER_STAMINA_RATE) {
        return sp.maxDashPower();
    }
    return wm.self().playerType().staminaIncMax() * wm.self().recovery();
}

bool Bhv_SetPlay::isNearestToBall(const rcsc::PlayerAgent* agent)
{
    const rcsc::WorldModel& wm = agent->world();
    if (wm.self().goalie()) {
        return false;
    }
    const double self_dist = wm.ball().distFromSelf();
    for (const rcsc::PlayerObject* mate : wm.teammatesFromBall()) {
        if (mate->goalie() || mate->isGhost() || mate->posCount() > MATE_COUNT_THR) {
            continue;
        }
        return mate->distFromBall() >= self_dist;
    }
    return true;
}

void Bhv_SetPlay::doKickStaticBall(rcsc::PlayerAgent* agent)
{
    const rcsc::WorldModel& wm = agent->world();

    if (!wm.self().isKickable()) {
        const double reach = wm.self().playerType().kickableArea() * 0.5;
        if (!rcsc::Body_GoToPoint2009(wm.ball().pos(), reach, get_set_play_dash_power(agent), -1.0, 100, true, 12.0)
                 .execute(agent)) {
            rcsc::Body_TurnToBall().execute(agent);
        }
        agent->setNeckAction(new rcsc::Neck_TurnToBallOrScan(-1));
        return;
    }

    if (wm.setplayCount() < KICK_WAIT_CYCLES) {
        rcsc::Body_TurnToBall().execute(agent);
        agent->setNeckAction(new rcsc::Neck_ScanField());
        return;
    }

    if (!Zentorik::best_pass(agent, Zentorik::PASS_ALL, false)) {
        // Forward and towards the middle, so that a ball on the touch line stays in play.
        const rcsc::Vector2D ball = wm.ball().pos();
        const rcsc::Vector2D target(std::min(ball.x + FORWARD_KICK_DIST, FORWARD_KICK_MAX_X), ball.y * 0.5);
        if (!rcsc::Body_SmartKick(target, FORWARD_KICK_SPEED, FORWARD_KICK_SPEED * 0.8, 3).execute(agent)) {
            rcsc::Body_KickOneStep(target, FORWARD_KICK_SPEED, true).execute(agent);
        }
    }
    agent->setNeckAction(new rcsc::Neck_ScanField());
}

void Bhv_SetPlay::doGoTo(rcsc::PlayerAgent* agent, const rcsc::Vector2D& target)
{
    const double dist_thr = std::max(1.0, agent->world().ball().distFromSelf() * 0.07);
    if (!rcsc::Body_GoToPoint2009(target, dist_thr, get_set_play_dash_power(agent), -1.0, 100, true, 12.0)
             .execute(agent)) {
        rcsc::Body_TurnToBall().execute(agent);
    }
    agent->setNeckAction(new rcsc::Neck_TurnToBallOrScan(-1));
}
