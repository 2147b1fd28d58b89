#include "bhv_goalie_free_kick.h"

#include "bhv_goalie_basic_move.h"

#include <rcsc/action/body_clear_ball.h>
#include <rcsc/action/body_kick_one_step.h>
#include <rcsc/action/body_pass.h>
#include <rcsc/action/body_turn_to_point.h>
#include <rcsc/action/neck_scan_field.h>
#include <rcsc/action/neck_turn_to_relative.h>
#include <rcsc/game/game_mode.h>
#include <rcsc/geom/rect_2d.h>
#include <rcsc/param/player_type.h>
#include <rcsc/param/server_param.h>
#include <rcsc/player/player_agent.h>

#include <algorithm>
#include <limits>

namespace {

/// Cycles after the catch during which the goalie only waits (facing the field).
constexpr long FIRST_WAIT_CYCLES = 2;
/// Last cycle after the catch that is spent scanning, when the referee leaves time enough.
constexpr long SCAN_END_CYCLE = 95;
/// Cycles between the second move and the kick.
constexpr int KICK_WAIT_CYCLES = 5;
/// Margin before the referee's drop ball by which the ball must have been kicked.
constexpr long DROP_BALL_MARGIN = 10;

/// Cycles after the catch by which the goalie kicks whatever happens; none (a very large
/// value) when the referee never drops a ball for a free kick not taken.
long kick_deadline()
{
    const int drop_ball_time = rcsc::ServerParam::i().dropBallTime();
    if (drop_ball_time <= 0) return std::numeric_limits<long>::max();
    return static_cast<long>(drop_ball_time) - DROP_BALL_MARGIN;
}

/// Last cycle after the catch spent scanning: the second move follows it and the kick
/// comes KICK_WAIT_CYCLES later, so that it falls no later than the deadline.
long scan_end_cycle()
{
    const long deadline = kick_deadline();
    if (deadline == std::numeric_limits<long>::max()) return SCAN_END_CYCLE;
    return std::min(SCAN_END_CYCLE, deadline - KICK_WAIT_CYCLES - 1);
}

/// Scanning turn for the cycle number: a sweep of growing, then shrinking turns over 70 cycles.
double scan_turn(long cycle)
{
    const long c = cycle % 70;
    if (c <= 15) return 30.0;
    if (c <= 23) return 45.0;
    if (c <= 29) return 60.0;
    if (c <= 33) return 90.0;
    if (c <= 36) return 120.0;
    if (c <= 48) return 165.0;
    if (c <= 51) return 120.0;
    if (c <= 55) return 90.0;
    if (c <= 61) return 60.0;
    return 45.0;
}

}  // namespace

bool Bhv_GoalieFreeKick::execute(rcsc::PlayerAgent* agent)
{
    static bool s_first_move = false;
    static bool s_second_move = false;
    static int s_second_wait_count = 0;

    const rcsc::WorldModel& wm = agent->world();
    const rcsc::ServerParam& SP = rcsc::ServerParam::i();

    const long catch_cycle = agent->effector().getCatchTime().cycle();
    // Our goalie_catch_ball started by our own catch: the ball is in our hands, even while
    // the ball estimate lags behind (the server places the held ball and the goalie without
    // telling, and a move carries the ball along) until the next sight.
    const bool holding = wm.gameMode().type() == rcsc::GameMode::GoalieCatch_ && wm.gameMode().side() == wm.ourSide()
                         && (wm.self().isKickable()
                             || (catch_cycle >= 0 && catch_cycle >= wm.gameMode().time().cycle() - 1));
    if (!holding) {
        Bhv_GoalieBasicMove().execute(agent);
        return true;
    }

    const long elapsed = wm.time().cycle() - catch_cycle;
    if (elapsed <= FIRST_WAIT_CYCLES) {
        s_first_move = false;
        s_second_move = false;
        s_second_wait_count = 0;
        doWait(agent);
        return true;
    }

    if (!s_first_move) {
        const rcsc::Vector2D move_point(SP.ourPenaltyAreaLineX() - 1.5, wm.ball().pos().y > 0.0 ? -13.0 : 13.0);
        s_first_move = true;
        s_second_move = false;
        s_second_wait_count = 0;
        agent->doMove(move_point.x, move_point.y);
        agent->setNeckAction(new rcsc::Neck_ScanField());
        return true;
    }

    const long deadline = kick_deadline();
    const bool tired = wm.self().stamina() < SP.staminaMax() * 0.9;
    const bool mate_near_goal =
        wm.existTeammateIn(rcsc::Rect2D(rcsc::Vector2D(-52.5, -40.0), rcsc::Vector2D(-36.0, 40.0)), 20, true);
    const bool waiting = elapsed <= scan_end_cycle() || wm.setplayCount() <= 2
                         || (elapsed < SP.dropBallTime() - 15 && (tired || mate_near_goal));
    // Past the deadline nothing but the kick remains (the moves are spent or too late).
    if (waiting && elapsed < deadline) {
        if (!s_second_move) {
            agent->doTurn(scan_turn(wm.time().cycle()));
            agent->setNeckAction(new rcsc::Neck_TurnToRelative(0.0));
        } else {
            doWait(agent);
        }
        return true;
    }

    if (!s_second_move && elapsed < deadline) {
        const rcsc::Vector2D kick_point = getKickPoint(agent);
        agent->doMove(kick_point.x, kick_point.y);
        agent->setNeckAction(new rcsc::Neck_ScanField());
        s_second_move = true;
        s_second_wait_count = 0;
        return true;
    }

    ++s_second_wait_count;
    // A fresh sight picks the pass; at the deadline the ball goes out without one.
    if ((s_second_wait_count >= KICK_WAIT_CYCLES && wm.seeTime() == wm.time()) || elapsed >= deadline) {
        // The moves made stay counted until the next catch: the server allows only two per
        // catch, so a ball still held after the kick is kicked again, never moved again.
        s_second_wait_count = 0;
        doKick(agent);
    } else {
        doWait(agent);
    }
    return true;
}

void Bhv_GoalieFreeKick::doWait(rcsc::PlayerAgent* agent)
{
    const rcsc::WorldModel& wm = agent->world();
    const rcsc::ServerParam& SP = rcsc::ServerParam::i();

    rcsc::Vector2D face_point(0.0, 0.0);
    // Near the area line the goalie faces straight out along it.
    if (wm.self().pos().x > SP.ourPenaltyAreaLineX() - SP.ballSize() - wm.self().playerType().playerSize() - 0.5) {
        face_point.assign(SP.ourPenaltyAreaLineX() - 1.0, 0.0);
    }
    rcsc::Body_TurnToPoint(face_point, 1).execute(agent);
    agent->setNeckAction(new rcsc::Neck_ScanField());
}

void Bhv_GoalieFreeKick::doKick(rcsc::PlayerAgent* agent)
{
    const rcsc::WorldModel& wm = agent->world();

    rcsc::Vector2D pass_point;
    double pass_speed = 0.0;
    if (rcsc::Body_Pass::get_best_pass(wm, &pass_point, &pass_speed, nullptr)
        && pass_point.dist(rcsc::Vector2D(-50.0, 0.0)) > 20.0) {
        double opp_dist = 100.0;
        const rcsc::PlayerObject* opp = wm.getOpponentNearestTo(pass_point, 20, &opp_dist);
        if (!opp || opp_dist > 3.0) {
            // Force mode: a pass faster than one kick can make of the ball at rest went out as
            // no kick at all, every cycle until the referee dropped the ball; it goes as fast
            // as one kick allows toward the same point (a reachable one is kicked as asked).
            rcsc::Body_KickOneStep(pass_point, pass_speed, true).execute(agent);
            agent->setNeckAction(new rcsc::Neck_ScanField());
            return;
        }
        if (rcsc::Body_Pass().execute(agent)) {
            agent->setNeckAction(new rcsc::Neck_ScanField());
            return;
        }
    }

    rcsc::Body_ClearBall2009().execute(agent);
    agent->setNeckAction(new rcsc::Neck_ScanField());
}

rcsc::Vector2D Bhv_GoalieFreeKick::getKickPoint(const rcsc::PlayerAgent* agent)
{
    static const double base_x = -43.0;
    static const double base_y = 10.0;

    const rcsc::Vector2D candidates[] = {
        rcsc::Vector2D(base_x, base_y),
        rcsc::Vector2D(base_x, -base_y),
        rcsc::Vector2D(base_x, 0.0),
    };

    const rcsc::WorldModel& wm = agent->world();
    rcsc::Vector2D best = candidates[0];
    double best_score = 10000.0;
    for (const rcsc::Vector2D& candidate : candidates) {
        double score = 0.0;
        for (const rcsc::PlayerObject* opp : wm.opponentsFromSelf()) {
            const double d2 = opp->pos().dist2(candidate);
            // An opponent standing on the point rules it out: an infinite score, reached
            // without dividing by zero.
            if (d2 <= 0.0) {
                score = std::numeric_limits<double>::infinity();
                break;
            }
            score += 1.0 / d2;
        }
        if (score < best_score) {
            best_score = score;
            best = candidate;
        }
    }
    return best;
}
