/*
 * Pure geometry over the world model and server parameters for tackle decisions: whether the ball
 * is heading into our goal, whether an opponent reaches it after a tackle, how a ray crosses the
 * goal-mouth lines, and the new-model tackle's power and acceleration. Every function only reads
 * and keeps no state.
 */
#include "tackle_checks.h"

#include <rcsc/geom/line_2d.h>
#include <rcsc/geom/ray_2d.h>
#include <rcsc/param/server_param.h>
#include <rcsc/player/world_model.h>

#include <cmath>

namespace tackle_checks {

bool ball_shall_be_in_our_goal(const rcsc::WorldModel& wm)
{
    const rcsc::ServerParam& SP = rcsc::ServerParam::i();
    const rcsc::Vector2D& ball_pos = wm.ball().pos();
    const rcsc::AngleDeg vel_dir = wm.ball().vel().th();
    const rcsc::Vector2D left_post(-SP.pitchHalfLength(), SP.goalHalfWidth());
    const rcsc::Vector2D right_post(-SP.pitchHalfLength(), -SP.goalHalfWidth());

    // AngleDeg differences wrap to [-180, 180], so the two tests hold when the velocity points
    // between the posts. With a goal half width of 7 and the ball at (-40, 0) moving at 180°, the
    // +G post bears about 150.8° (difference -29.2) and the -G post about -150.8° (+29.2).
    return ((left_post - ball_pos).th() - vel_dir).degree() < 0.0
           && ((right_post - ball_pos).th() - vel_dir).degree() > 0.0
           && wm.ball().inertiaPoint(wm.interceptTable().selfReachCycle()).x <= -SP.pitchHalfLength();
}

bool opponent_may_get_ball(const rcsc::WorldModel& wm, const rcsc::Vector2D& ball_vel)
{
    const rcsc::Vector2D ball_next = wm.ball().pos() + ball_vel;
    for (const rcsc::PlayerObject* opp : wm.opponentsFromBall()) {
        if (opp->posCount() > 10 || opp->isGhost() || opp->isTackling()) continue;
        // opponentsFromBall runs nearest first, so the first opponent beyond 6 m ends the search;
        // opponents skipped by the filter above do not end it.
        if (opp->distFromBall() > 6.0) break;
        if ((opp->pos() + opp->vel()).dist(ball_next) < 1.0) return true;
    }
    return false;
}

int count_goal_line_crossings(const rcsc::Vector2D& origin, const rcsc::AngleDeg& dir)
{
    const rcsc::ServerParam& SP = rcsc::ServerParam::i();
    const rcsc::Ray2D ray(origin, dir);
    int count = 0;
    for (const double y : {0.0, -SP.goalHalfWidth(), SP.goalHalfWidth()}) {
        const rcsc::Line2D line(rcsc::Vector2D(-SP.pitchHalfLength(), y), rcsc::Vector2D(0.0, y));
        // Each line is the whole line y = const. A ray from (-40, 20) heading -135° falls through
        // y = +G, 0 and -G and counts 3.
        if (ray.intersection(line).isValid()) ++count;
    }
    return count;
}

rcsc::Vector2D ray_point_at_x(const rcsc::Vector2D& origin, const rcsc::AngleDeg& dir, double x)
{
    const rcsc::Line2D line(rcsc::Vector2D(x, -10.0), rcsc::Vector2D(x, 10.0));
    return rcsc::Ray2D(origin, dir).intersection(line);
}

double tackle_rate(const rcsc::WorldModel& wm)
{
    const double off_body = (wm.ball().angleFromSelf() - wm.self().body()).abs();
    // off_body runs from 0 to 180, so the factor falls from the full rate to half of it: a ball
    // 90° off the body gives 0.75 × tacklePowerRate.
    return rcsc::ServerParam::i().tacklePowerRate() * (1.0 - 0.5 * off_body / 180.0);
}

rcsc::Vector2D tackle_accel(const rcsc::AngleDeg& dir, const rcsc::AngleDeg& body, double rate)
{
    const rcsc::ServerParam& SP = rcsc::ServerParam::i();
    const double rel = std::fabs((dir - body).degree());
    // rel 0 gives maxTacklePower and rel 180 gives maxBackTacklePower, linear between; at 90° the
    // power is their mean.
    const double power = SP.maxBackTacklePower() + (SP.maxTacklePower() - SP.maxBackTacklePower()) * (1.0 - rel / 180.0);
    return rcsc::Vector2D::polar2vector(power * rate, dir);
}

}  // namespace tackle_checks
