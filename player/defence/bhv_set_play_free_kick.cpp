#include "bhv_set_play_free_kick.h"

#include "bhv_go_to_static_ball.h"
#include "bhv_set_play_support.h"
#include "../ball/zentorik_pass.h"

#include <rcsc/action/body_kick_one_step.h>
#include <rcsc/action/body_pass.h>
#include <rcsc/action/body_turn_to_point.h>
#include <rcsc/action/neck_scan_field.h>
#include <rcsc/common/logger.h>
#include <rcsc/geom/soccer_math.h>
#include <rcsc/param/server_param.h>
#include <rcsc/player/player_agent.h>

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

// The kicker faces this point while it looks around.
const rcsc::Vector2D FACE_POINT(40.0, 0.0);
// Two pass targets nearer than this are the same point (metres).
constexpr double SAME_POINT_DIST = 1.0e-3;

}  // namespace

bool Bhv_SetPlayFreeKick::execute(rcsc::PlayerAgent* agent)
{
    rcsc::dlog.addText(rcsc::Logger::TEAM, "bhv_set_play_free_kick: Bhv_SetPlayFreeKick");
    if (isKicker(agent)) {
        doKick(agent);
    } else {
        doMove(agent);
    }
    return true;
}

bool Bhv_SetPlayFreeKick::isKicker(const rcsc::PlayerAgent* agent)
{
    const rcsc::WorldModel& wm = agent->world();
    if (wm.gameMode().type() == rcsc::GameMode::GoalieCatch_ && wm.gameMode().side() == wm.ourSide()
        && !wm.self().goalie()) {
        return false;
    }
    // Barred from the ball (it took our set-play kick and has dashed since): a teammate takes
    // this one.
    if (wm.selfRetouchBarred()) {
        return false;
    }
    if (wm.setplayCount() < 30) {
        return false;
    }
    if (wm.setplayCount() < 50 && wm.self().pos().dist(home_pos_) > 20.0) {
        return false;
    }
    // Our goalie standing at the ball does not take the kick: measured against it, nobody
    // would, and the referee dropped the ball. Nor does a teammate barred from the ball.
    const rcsc::PlayerObject* nearest = set_play_nearest_kicker_mate(wm);
    if (nearest && nearest->distFromBall() < wm.ball().distFromSelf() * 0.9) {
        return false;
    }
    return true;
}

Bhv_SetPlayFreeKick::KickChoice Bhv_SetPlayFreeKick::choose_kick(const rcsc::WorldModel& world,
                                                                 const rcsc::Vector2D* planned, bool lib_found,
                                                                 const rcsc::Vector2D& lib_point, double lib_speed)
{
    const rcsc::ServerParam& sp = rcsc::ServerParam::i();
    const double max_speed = set_play_max_kick_speed(world);
    const KickChoice goal_kick{rcsc::Vector2D(sp.pitchHalfLength(), -0.8 * sp.goalHalfWidth()), max_speed};
    const rcsc::WorldModel::PlayerPtrCont& mates = world.teammatesFromSelf();
    const rcsc::PlayerObject* nearest = mates.empty() ? nullptr : mates.front();

    if (!planned) {
        if (!nearest) {
            return goal_kick;
        }
        return KickChoice{nearest->pos(), set_play_pass_speed(world, nearest->distFromSelf(), max_speed)};
    }
    if (planned->x <= -25.0 && (!nearest || nearest->distFromSelf() > 35.0 || nearest->pos().x < -30.0)) {
        return goal_kick;
    }

    KickChoice choice{*planned, lib_speed};
    // The library's speed belongs to the library's own target; without one, or for another
    // point, the speed is computed for the planned receive point.
    if (choice.speed <= 0.0 || !lib_found || lib_point.dist(*planned) > SAME_POINT_DIST) {
        const double dist = world.self().pos().dist(*planned);
        choice.speed = std::min(rcsc::calc_first_term_geom_series_last(1.4, dist, sp.ballDecay()), max_speed);
    }
    return choice;
}

void Bhv_SetPlayFreeKick::doKick(rcsc::PlayerAgent* agent)
{
    // The kicker's look-around cycles before the kick; a kick resets it.
    static int S_scan_count = -5;

    const rcsc::WorldModel& wm = agent->world();
    if (Bhv_GoToStaticBall(0.0).execute(agent)) {
        return;
    }

    const bool facing = ((FACE_POINT - wm.self().pos()).th() - wm.self().body()).abs() <= 5.0;
    // Near the drop ball any direction can still be kicked, a turn or a look no longer pays.
    const bool due = set_play_kick_due(wm);
    bool look = !facing && !due;
    if (!look && !due && S_scan_count < 0) {
        ++S_scan_count;
        look = true;
    }
    if (!look && !due && S_scan_count < 10 && wm.teammatesFromSelf().empty()) {
        ++S_scan_count;
        look = true;
    }
    if (!look && !due && wm.time().stopped() != 0) {
        look = true;
    }
    if (look) {
        rcsc::Body_TurnToPoint(FACE_POINT, 1).execute(agent);
        agent->setNeckAction(new rcsc::Neck_ScanField());
        return;
    }

    S_scan_count = -5;
    rcsc::Vector2D lib_point;
    double lib_speed = 0.0;
    const bool lib_found = rcsc::Body_Pass::get_best_pass(wm, &lib_point, &lib_speed, nullptr);
    const std::optional<rcsc::Vector2D> planned = Zentorik::get_best_pass(wm, Zentorik::PASS_ALL, false);
    const KickChoice kick = choose_kick(wm, planned ? &*planned : nullptr, lib_found, lib_point, lib_speed);
    rcsc::Body_KickOneStep(kick.target, kick.speed, false).execute(agent);
    agent->setNeckAction(new rcsc::Neck_ScanField());
}

void Bhv_SetPlayFreeKick::doMove(rcsc::PlayerAgent* agent)
{
    set_play_support_move(agent, home_pos_);
}

rcsc::Vector2D Bhv_SetPlayFreeKick::getMovePoint(const rcsc::PlayerAgent* agent)
{
    const rcsc::WorldModel& wm = agent->world();
    const rcsc::Vector2D ball = wm.ball().pos();
    if (home_pos_.dist(ball) > 20.0) {
        return home_pos_;
    }
    if (ball.x < 0.0 && home_pos_.x < ball.x + 5.0) {
        return home_pos_;
    }

    // The home position and two points 7 m of arc from it on the circle around the ball.
    const double radius = home_pos_.dist(ball);
    const rcsc::AngleDeg home_dir = (home_pos_ - ball).th();
    const double arc_deg = radius > 0.0 ? 7.0 / radius * 180.0 / M_PI : 0.0;
    const rcsc::Vector2D candidates[3] = {home_pos_,
                                          ball + rcsc::Vector2D::polar2vector(radius, home_dir + arc_deg),
                                          ball + rcsc::Vector2D::polar2vector(radius, home_dir - arc_deg)};
    rcsc::Vector2D best = home_pos_;
    double best_opp_dist = -1.0;
    for (const rcsc::Vector2D& p : candidates) {
        if (p.x < -40.0 || p.x > 48.0 || std::fabs(p.y) > 30.0) {
            continue;
        }
        double opp_dist = 1000.0;
        for (const rcsc::PlayerObject* opp : wm.opponentsFromBall()) {
            if (opp->distFromBall() > 40.0) {
                break;
            }
            opp_dist = std::min(opp_dist, opp->pos().dist(p));
        }
        rcsc::dlog.addText(rcsc::Logger::TEAM, "%s:%d:   check candidate target points (%.1f %.1f) opp_dist=%.1f",
                           "bhv_set_play_free_kick", __LINE__, p.x, p.y, opp_dist);
        if (opp_dist > best_opp_dist) {
            best_opp_dist = opp_dist;
            best = p;
            rcsc::dlog.addText(rcsc::Logger::TEAM, "%s:%d:   update target point", "bhv_set_play_free_kick",
                               __LINE__);
        }
    }
    return best;
}
