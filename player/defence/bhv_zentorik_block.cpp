#include "bhv_zentorik_block.h"

#include "bhv_basic_tackle.h"

#include <rcsc/action/body_go_to_point.h>
#include <rcsc/action/body_intercept.h>
#include <rcsc/action/body_turn_to_angle.h>
#include <rcsc/action/neck_turn_to_ball.h>
#include <rcsc/action/neck_turn_to_ball_or_scan.h>
#include <rcsc/param/player_type.h>
#include <rcsc/param/server_param.h>
#include <rcsc/player/player_agent.h>

#include <cmath>

namespace {

/// The dribbler's assumed step per cycle, kept at single precision as it was measured.
constexpr float DRIBBLE_STEP = 0.78f;
/// Beyond this many counted cycles the block point gives way to the fallback.
constexpr int BLOCK_CYCLE_LIMIT = 30;
/// Where the player waits when it cannot reach the dribbler's run: x, with the ball's y.
constexpr double FALLBACK_X = -48.0;

}  // namespace

bool Bhv_ZentorikBlock::execute(rcsc::PlayerAgent* agent)
{
    if (Bhv_BasicTackle(0.85, 60.0).execute(agent)) return true;
    if (doInterceptBall(agent)) return true;

    const rcsc::WorldModel& wm = agent->world();
    const rcsc::Vector2D& ball_pos = wm.ball().pos();
    const int self_min = wm.interceptTable().selfReachCycle();
    const int mate_min = wm.interceptTable().teammateReachCycle();
    const int opp_min = wm.interceptTable().opponentReachCycle();

    if (wm.self().unum() <= 8 && ball_pos.x < 0.0) {
        // In front of our goal mouth a teammate's small lead does not stop the block.
        if (ball_pos.x < -36.0 && ball_pos.absY() < 7.0 && opp_min < self_min && self_min <= mate_min + 2
            && opp_min < mate_min) {
            if (doBlockMove(agent)) return true;
        }
        if (opp_min < self_min && self_min <= mate_min && opp_min < mate_min) {
            if (doBlockMove(agent)) return true;
        }
    }
    return false;
}

bool Bhv_ZentorikBlock::doInterceptBall(rcsc::PlayerAgent* agent)
{
    const rcsc::WorldModel& wm = agent->world();
    const int self_min = wm.interceptTable().selfReachCycle();
    const int mate_min = wm.interceptTable().teammateReachCycle();
    const int opp_min = wm.interceptTable().opponentReachCycle();

    if (self_min < opp_min && self_min < mate_min) {
        rcsc::Body_Intercept2009(true, rcsc::Vector2D::INVALIDATED).execute(agent);
        agent->setNeckAction(new rcsc::Neck_TurnToBall());
        return true;
    }

    const rcsc::Vector2D& my_pos = wm.self().pos();
    const rcsc::Vector2D& ball_pos = wm.ball().pos();
    // Close to the ball and goal-side of it, level with or wider than it: the ball comes
    // toward the player, so meeting it is safe even when an opponent is near.
    if (((self_min <= 4 && opp_min > 3) || self_min <= 2) && wm.ball().inertiaPoint(self_min).x > my_pos.x
        && my_pos.x < ball_pos.x - 0.2 && (std::fabs(my_pos.y - ball_pos.y) < 1.5 || my_pos.absY() > ball_pos.absY())) {
        rcsc::Body_Intercept2009(true, rcsc::Vector2D::INVALIDATED).execute(agent);
        agent->setNeckAction(new rcsc::Neck_TurnToBall());
        return true;
    }
    return false;
}

double Bhv_ZentorikBlock::getBlockDashPower(const rcsc::PlayerAgent* /*agent*/,
                                            const rcsc::Vector2D& /*block_point*/) const
{
    return rcsc::ServerParam::i().maxDashPower();
}

rcsc::Vector2D Bhv_ZentorikBlock::getBlockPoint(const rcsc::PlayerAgent* agent) const
{
    const rcsc::WorldModel& wm = agent->world();
    const rcsc::Vector2D& ball_pos = wm.ball().pos();
    const rcsc::Vector2D fallback(FALLBACK_X, ball_pos.y);
    if (wm.opponentsFromBall().empty()) return fallback;

    const rcsc::PlayerObject* dribbler = wm.opponentsFromBall().front();
    const int opp_min = wm.interceptTable().opponentReachCycle();
    const bool kickable_opponent = wm.existKickableOpponent();

    // Near our goal the dribbler heads for the goal centre, elsewhere for the goal line
    // just inside its own y.
    const rcsc::Vector2D aim = ball_pos.x < -36.0 ? rcsc::Vector2D(-52.0, 0.0)
                                                  : rcsc::Vector2D(-52.5, 0.975 * dribbler->pos().y);
    const rcsc::Vector2D step = rcsc::Vector2D::polar2vector(static_cast<double>(DRIBBLE_STEP), (aim - ball_pos).th());

    int count = kickable_opponent ? -1 : opp_min - 1;
    rcsc::Vector2D point = kickable_opponent ? ball_pos : wm.ball().inertiaPoint(opp_min);
    const rcsc::PlayerType& my_type = wm.self().playerType();
    const rcsc::Vector2D& my_pos = wm.self().pos();

    while (my_type.cyclesToReachDistance(my_pos.dist(point)) > count && count < BLOCK_CYCLE_LIMIT) {
        point += step;
        ++count;
    }

    // Also when the count started beyond the limit (the opponents reach the ball late or
    // never): the run is too far ahead to plan on.
    if (count >= BLOCK_CYCLE_LIMIT) return fallback;
    return point;
}

bool Bhv_ZentorikBlock::doBlockMove(rcsc::PlayerAgent* agent)
{
    const rcsc::WorldModel& wm = agent->world();
    if (wm.opponentsFromBall().empty()) return false;

    const rcsc::Vector2D& my_pos = wm.self().pos();
    const rcsc::Vector2D& ball_pos = wm.ball().pos();
    const rcsc::Vector2D dribbler_pos = wm.opponentsFromBall().front()->pos();
    const int self_min = wm.interceptTable().selfReachCycle();
    const int mate_min = wm.interceptTable().teammateReachCycle();
    const int opp_min = wm.interceptTable().opponentReachCycle();

    rcsc::Vector2D block_point = getBlockPoint(agent);
    // Backs away from our box keep the line rather than run far ahead of it.
    if (ball_pos.x > -27.0 && block_point.x > my_pos.x + 7.5 && wm.self().unum() <= 5) {
        block_point.x = my_pos.x;
    }

    const double dash_power = getBlockDashPower(agent, block_point);
    const double press_dist = (ball_pos.x < -36.0 && ball_pos.absY() > 12.0) ? 2.0 : 3.0;

    const bool block = self_min > 3
                       && (self_min >= 20 || (self_min >= mate_min && (self_min >= mate_min + 3 || mate_min <= 3))
                           || opp_min + 1 < self_min)
                       && (self_min >= mate_min || opp_min <= 1 || opp_min + 1 < self_min);
    if (!block) {
        rcsc::Body_Intercept2009(true, rcsc::Vector2D::INVALIDATED).execute(agent);
        agent->setNeckAction(new rcsc::Neck_TurnToBallOrScan(-1));
        return true;
    }

    const bool near_block_point = my_pos.dist(block_point) < 2.5;
    if (near_block_point && self_min <= 2) {
        rcsc::Body_Intercept2009(true, rcsc::Vector2D::INVALIDATED).execute(agent);
        agent->setNeckAction(new rcsc::Neck_TurnToBallOrScan(-1));
        return true;
    }

    const bool press = near_block_point && dribbler_pos.dist(my_pos) < press_dist && ball_pos.dist(dribbler_pos) < 1.4;
    const rcsc::Vector2D target = press ? dribbler_pos : block_point;

    if (!rcsc::Body_GoToPoint2009(target, 0.5, dash_power, -1.0, 100, true, 12.0).execute(agent)) {
        // Already there: face so as to step into the dribbler's way.
        double body_angle = my_pos.y > ball_pos.y ? -80.0 : 80.0;
        if (ball_pos.x < -36.0 && ball_pos.absY() > 13.0) {
            body_angle = my_pos.x > ball_pos.x ? -180.0 : 0.0;
        }
        if (ball_pos.x < -36.0 && ball_pos.absY() < 13.0) {
            body_angle = my_pos.y > ball_pos.y ? -70.0 : 70.0;
        }
        rcsc::Body_TurnToAngle(body_angle).execute(agent);
    }

    if (wm.ball().distFromSelf() < 20.0 && (wm.existKickableOpponent() || opp_min <= 3)) {
        agent->setNeckAction(new rcsc::Neck_TurnToBall());
    } else {
        agent->setNeckAction(new rcsc::Neck_TurnToBallOrScan(-1));
    }
    return true;
}
