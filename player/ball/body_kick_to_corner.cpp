/*
 * Kicks the ball toward a point 10 m short of the opponents' goal line and 8 m in from one touch
 * line, or keeps the ball at the feet while the direction to that point has not been seen
 * recently.
 */
#include "body_kick_to_corner.h"

#include <rcsc/action/body_hold_ball.h>
#include <rcsc/action/body_smart_kick.h>
#include <rcsc/common/logger.h>
#include <rcsc/geom/soccer_math.h>
#include <rcsc/param/server_param.h>
#include <rcsc/player/player_agent.h>

#include <algorithm>

bool Body_KickToCorner::execute(rcsc::PlayerAgent* agent)
{
    const rcsc::ServerParam& sp = rcsc::ServerParam::i();
    // Fixed at the first call: the parameters have arrived by the time anyone kicks.
    static const rcsc::Vector2D left_corner(sp.pitchHalfLength() - 10.0, 8.0 - sp.pitchHalfWidth());
    static const rcsc::Vector2D right_corner(sp.pitchHalfLength() - 10.0, sp.pitchHalfWidth() - 8.0);

    rcsc::dlog.addText(rcsc::Logger::TEAM, "%s:%d: Act_KickToCorner", "body_kick_to_corner", __LINE__);

    const rcsc::WorldModel& wm = agent->world();
    const rcsc::Vector2D corner = left_ ? left_corner : right_corner;
    const rcsc::AngleDeg to_corner = (corner - wm.self().pos()).th();

    // A direction count below 2 means that direction was seen this cycle or the one before, so the
    // kick is aimed on current information.
    if (wm.dirCount(to_corner) < 2) {
        // The speed that arrives at the corner at 0.18 m/cycle, no faster than the ball can go.
        const double speed = std::min(sp.ballSpeedMax(), rcsc::calc_first_term_geom_series_last(
                                                              0.18, wm.ball().pos().dist(corner), sp.ballDecay()));
        // The smart kick may take up to three kicks and is accepted once it reaches 96% of the
        // wanted first speed.
        rcsc::Body_SmartKick(corner, speed, speed * 0.96, 3).execute(agent);
        rcsc::dlog.addText(rcsc::Logger::TEAM, "body_kick_to_corner: kick to (%.1f, %.1f) first_speed=%.2f", corner.x,
                           corner.y, speed);
        agent->debugClient().addMessage("toCorner");
        agent->debugClient().setTarget(corner);
    } else {
        // The hold turns toward x = 47 with y pulled 10% toward the centre line: a player at y =
        // -20 faces (47, -18).
        rcsc::Body_HoldBall2008(true, rcsc::Vector2D(47.0, 0.9 * wm.self().pos().y), rcsc::Vector2D::INVALIDATED)
            .execute(agent);
        rcsc::dlog.addText(rcsc::Logger::TEAM, "body_kick_to_corner: Low dir accuracy. hold");
        agent->debugClient().addMessage("toCornerHold");
    }
    // True even when the kick or hold queued nothing.
    return true;
}
