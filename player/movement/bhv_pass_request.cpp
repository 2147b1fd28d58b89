/*
 * Decides each cycle whether this player, just behind the offside line and off to one side of a
 * teammate on the ball, should broadcast a through-pass request. execute filters by position and
 * player number, builds a target toward the middle of the field, and hands it to
 * getThroughPassBestPos. That method sweeps opponent-free cones out from the ball and returns a
 * crossing point or NO_POINT. Only a say message is ever queued, and execute returns false.
 */
#include "bhv_pass_request.h"

#include <rcsc/common/logger.h>
#include <rcsc/geom/line_2d.h>
#include <rcsc/geom/sector_2d.h>
#include <rcsc/message/audio_memory.h>
#include <rcsc/message/say_messages.h>
#include <rcsc/player/player_agent.h>

#include <algorithm>
#include <cmath>

// A point outside the pitch, used as the marker that execute compares against before it queues a
// message.
const rcsc::Vector2D Bhv_Pass_Request::NO_POINT(-1000.0, -1000.0);

bool Bhv_Pass_Request::execute(rcsc::PlayerAgent* agent)
{
    const rcsc::WorldModel& wm = agent->world();
    const rcsc::Vector2D self_pos = wm.self().pos();
    const rcsc::Vector2D ball_pos = wm.ball().pos();
    // The command-line number of the start script; 0 (not given) excludes nobody.
    const int number = agent->config().playerNumber();

    // The direction from the player to the centre of the opponent goal at x 52; the 60-degree
    // sector from 1 to 20 m in front of the player is checked for opponents.
    const rcsc::AngleDeg goal_dir = (rcsc::Vector2D(52.0, 0.0) - self_pos).th();
    const rcsc::Sector2D front(self_pos, 1.0, 20.0, goal_dir - 30.0, goal_dir + 30.0);
    const boost::shared_ptr<rcsc::AudioMemory>& audio = wm.audioMemory();
    if (audio && !audio->passRequest().empty() && audio->passRequestTime().cycle() > wm.time().cycle() - 4
        && wm.self().isKickable() && wm.existOpponentIn(front, 20, false) && number != 1) {
        if (doReceiveKick(agent)) {
            return true;
        }
    }

    rcsc::dlog.addText(rcsc::Logger::TEAM, "%s:%d: Bhv_Post_Request", "bhv_pass_request", __LINE__);

    // A request comes only from a player without the ball while a teammate holds it, with
    // communication enabled, and not from numbers 1 to 5; a number of 0 passes this test.
    if (wm.self().isKickable() || !wm.existKickableTeammate() || !agent->config().useCommunication()
        || (number >= 1 && number <= 5)) {
        return false;
    }
    const double offside_x = wm.offsideLineX();
    const double dy = std::fabs(self_pos.y - ball_pos.y);
    if (!(self_pos.x < offside_x - 0.5 && dy > 10.0 && dy < 35.0 && std::fabs(self_pos.x - ball_pos.x) < 30.0
          && self_pos.dist(ball_pos) < 40.0 && self_pos.x > offside_x - 8.0)) {
        return false;
    }

    const rcsc::PlayerObject* goalie = wm.getOpponentGoalie();
    // Without a known goalie, (45, 0) is used as its position.
    const rcsc::Vector2D goalie_pos = goalie ? goalie->pos() : rcsc::Vector2D(45.0, 0.0);
    rcsc::Vector2D offset;
    // A player beyond the goalie gets an offset of |y|, which puts the target on y 0. Otherwise,
    // with the goalie at (48, 5) and the player at (25, 15), the offset is (16.1, 4) and the
    // target is (41.1, 11).
    if (self_pos.x > goalie_pos.x || goalie_pos.x > 53.0) {
        offset.assign(50.0 - self_pos.x, self_pos.absY());
    } else {
        offset.assign(0.7 * std::fabs(goalie_pos.x - self_pos.x), 0.4 * std::fabs(goalie_pos.y - self_pos.y));
    }
    // Toward the middle of the field.
    rcsc::Vector2D target(self_pos.x + offset.x, self_pos.y < 0.0 ? self_pos.y + offset.y : self_pos.y - offset.y);
    // Caps the target so it never lies beyond x 50.
    target.x = std::min(target.x, 50.0);

    const rcsc::Vector2D point = getThroughPassBestPos(agent, ball_pos, target, rcsc::AngleDeg(30.0));
    if (point != NO_POINT) {
        agent->addSayMessage(new rcsc::PassRequestMessage(point));
    }
    return false;
}

rcsc::Vector2D Bhv_Pass_Request::getThroughPassBestPos(rcsc::PlayerAgent* agent, rcsc::Vector2D ball,
                                                       rcsc::Vector2D target, rcsc::AngleDeg step)
{
    const rcsc::WorldModel& wm = agent->world();
    const rcsc::Vector2D self_pos = wm.self().pos();

    // The cone reaches as far as the farther of the target and the player, measured from the ball.
    // The 2 m inner radius leaves out opponents right at the ball, unless the whole range is
    // within 2 m.
    const double max_r = std::max(target.dist(ball), self_pos.dist(ball));
    const double min_r = max_r > 2.0 ? 2.0 : 0.0;
    // The cones turn away from the target's side toward the player's direction.
    const double turn = target.y > ball.y ? step.degree() : -step.degree();
    rcsc::AngleDeg a = (target - ball).th();
    rcsc::AngleDeg e = a + turn;
    const rcsc::Line2D self_line(self_pos, target);
    // The sweep stops once the cone's far edge passes the player's direction, or after MAX_TURNS
    // further turns. Example: step 30, ball (10, 0), target (40, 10) give a of about 18.4 and e of
    // 48.4. A player at direction 60 gets this cone tried; the next cone, 48.4 to 78.4, fails 60
    // >= 78.4 and ends the sweep.
    const double self_dir = (self_pos - ball).th().abs();

    for (int turns = 0; turns <= MAX_TURNS && self_dir >= e.abs(); ++turns) {
        // A sector runs counter-clockwise from its start: the cone between a and e starts at
        // whichever of the two comes first, on both sides of the ball.
        const rcsc::Sector2D sector = turn >= 0.0 ? rcsc::Sector2D(ball, min_r, max_r, a, e)
                                                  : rcsc::Sector2D(ball, min_r, max_r, e, a);
        // An occupied cone moves the sweep on by one step.
        if (!wm.existOpponentIn(sector, 10, true)) {
            const rcsc::AngleDeg middle = rcsc::AngleDeg::bisect(sector.angleStart(), sector.angleEnd());
            // The ray along the cone's middle meets the player's line to the target; parallel
            // lines give an invalid point, which is reported as NO_POINT.
            const rcsc::Vector2D point = self_line.intersection(rcsc::Line2D(ball, middle));
            return point.isValid() ? point : NO_POINT;
        }
        a += turn;
        e += turn;
    }
    return NO_POINT;
}

bool Bhv_Pass_Request::doReceiveKick(rcsc::PlayerAgent* /*agent*/)
{
    return false;
}
