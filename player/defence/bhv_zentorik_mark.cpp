#include "bhv_zentorik_mark.h"

#include "bhv_set_play.h"
#include "../strategy.h"

#include <rcsc/action/body_go_to_point.h>
#include <rcsc/action/body_turn_to_point.h>
#include <rcsc/action/neck_scan_field.h>
#include <rcsc/action/neck_turn_to_ball.h>
#include <rcsc/common/logger.h>
#include <rcsc/player/player_agent.h>

namespace {

// The mark point lies this far from the opponent toward the ball.
constexpr double MARK_DIST = 1.0;
// Every tenth cycle a mark point this far from home and beyond the ball is given up.
constexpr double FAR_FROM_HOME = 15.0;
// A mark point nearer to the ball than this would break the distance rule.
constexpr double MIN_BALL_DIST = 10.0;

}  // namespace

int Bhv_ZentorikMark::assigned_opponent(const std::string& message, int unum)
{
    if (message.empty() || message[0] != 'M') {
        return 0;
    }
    // Position i of the text belongs to our number i + 1; position 0 is the 'M' itself.
    if (unum < 1 || static_cast<std::size_t>(unum - 1) >= message.size()) {
        return 0;
    }
    const char c = message[static_cast<std::size_t>(unum - 1)];
    if (c >= '2' && c <= '9') {
        return c - '0';
    }
    if (c == 'A') {
        return 10;
    }
    if (c == 'B') {
        return 11;
    }
    return 0;
}

bool Bhv_ZentorikMark::execute(rcsc::PlayerAgent* agent)
{
    const rcsc::WorldModel& wm = agent->world();
    const int target_unum = assigned_opponent(agent->audioSensor().freeformMessage(), wm.self().unum());
    if (target_unum == 0) {
        return false;
    }

    const rcsc::PlayerObject* opponent = wm.opponent(target_unum);
    if (!opponent) {
        // Look for the assigned opponent.
        agent->doTurn(45.0);
        agent->setNeckAction(new rcsc::Neck_ScanField());
        return true;
    }

    const rcsc::Vector2D ball = wm.ball().pos();
    const rcsc::Vector2D mark_point = opponent->pos() + (ball - opponent->pos()).setLength(MARK_DIST);

    if (mark_point.dist(home_) > FAR_FROM_HOME && mark_point.x > ball.x && wm.time().cycle() % 10 == 0) {
        return false;
    }
    if (Strategy::get_ball_area(mark_point) == ShootChance) {
        return false;
    }
    if (mark_point.dist(ball) < MIN_BALL_DIST) {
        return false;
    }

    rcsc::dlog.addText(rcsc::Logger::TEAM, "bhv_zentorik_mark: mark opponent %d at (%.1f %.1f)", target_unum,
                       mark_point.x, mark_point.y);
    if (!rcsc::Body_GoToPoint2009(mark_point, 0.7, Bhv_SetPlay::get_set_play_dash_power(agent), -1.0, 100, true, 12.0)
             .execute(agent)) {
        // At the mark point: stand side-on to the ball.
        rcsc::AngleDeg dir = wm.ball().angleFromSelf();
        dir += (dir.degree() < 0.0 ? -90.0 : 90.0);
        rcsc::Body_TurnToPoint(wm.self().pos() + rcsc::Vector2D::polar2vector(10.0, dir), 1).execute(agent);
    }
    agent->setNeckAction(new rcsc::Neck_TurnToBall());
    return true;
}
