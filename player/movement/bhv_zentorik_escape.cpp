/*
 * Adjusts an attacker's home position so it can receive the ball. posCheck judges a point;
 * escapePos turns the home around the ball to a better point and points the arm there;
 * escapeFromOpp reuses the pointed point as the home in later cycles. The arm's pointing is the
 * only state carried from cycle to cycle.
 */
#include "bhv_zentorik_escape.h"

#include <rcsc/geom/circle_2d.h>
#include <rcsc/geom/sector_2d.h>
#include <rcsc/message/say_messages.h>
#include <rcsc/player/player_agent.h>

void BhvZentorikEscape::escapeFromOpp(rcsc::PlayerAgent* agent, rcsc::Vector2D* home)
{
    if (!home) {
        return;
    }
    const rcsc::WorldModel& wm = agent->world();
    const rcsc::Vector2D self_pos = wm.self().pos();
    const rcsc::Vector2D pointed = wm.self().pointtoPos();

    // The arm points only at a point chosen by escapePos: it is the memory of that choice.
    if (pointed.isValid() && pointed.x < 100.0) {
        *home = pointed;
        if (self_pos.dist(pointed) <= 3.0 && !posCheck(agent, self_pos)) {
            agent->addSayMessage(new rcsc::PassRequestMessage(self_pos));
        }
        return;
    }

    // Escapes only when within 10 m of home while a teammate holds the ball.
    if (self_pos.dist(*home) <= 10.0 && wm.existKickableTeammate() && posCheck(agent, *home)) {
        escapePos(agent, home);
    }
}

void BhvZentorikEscape::escapePos(rcsc::PlayerAgent* agent, rcsc::Vector2D* home)
{
    if (!home) {
        return;
    }
    const rcsc::WorldModel& wm = agent->world();
    const rcsc::Vector2D ball_pos = wm.ball().pos();

    // Cumulative turns: -25, -50, +25, +50 degrees (mirrored below the ball).
    static const double ABOVE[4] = {-25.0, -25.0, 75.0, 25.0};
    static const double BELOW[4] = {25.0, 25.0, -75.0, -25.0};
    const double* turns = wm.self().pos().y > ball_pos.y ? ABOVE : BELOW;

    // The offset from the ball keeps its length through every rotation, so each candidate lies as
    // far from the ball as the home.
    rcsc::Vector2D v = *home - ball_pos;
    for (int i = 0; i < 4; ++i) {
        v.rotate(turns[i]);
        const rcsc::Vector2D candidate = ball_pos + v;
        // The cover test does not depend on the candidate. A covered player therefore gets no
        // candidate and takes the halfway move: home (20, 10) with the ball at (10, 0) becomes
        // (15, 5). An uncovered player takes the first candidate at or behind the offside line.
        if (!posCheck(agent, candidate)) {
            *home = candidate;
            agent->doPointto(candidate.x, candidate.y);
            return;
        }
    }
    *home += (ball_pos - *home) * 0.5;
}

bool BhvZentorikEscape::posCheck(rcsc::PlayerAgent* agent, rcsc::Vector2D pos)
{
    const rcsc::WorldModel& wm = agent->world();
    if (pos.x > wm.offsideLineX()) {
        return true;
    }
    const rcsc::Vector2D self_pos = wm.self().pos();
    const rcsc::Vector2D ball_pos = wm.ball().pos();
    const rcsc::AngleDeg to_self = (self_pos - ball_pos).th();
    const rcsc::Sector2D lane(ball_pos, 0.25, ball_pos.dist(self_pos), to_self - 40.0, to_self + 40.0);
    const rcsc::Circle2D near_self(self_pos, 3.0);
    for (const rcsc::PlayerObject* opp : wm.opponents()) {
        if (opp && (lane.contains(opp->pos()) || near_self.contains(opp->pos()))) {
            return true;
        }
    }
    return false;
}
