#include "tackle_decision.h"

#include "tackle_checks.h"

#include <rcsc/action/neck_turn_to_ball_or_scan.h>
#include <rcsc/common/logger.h>
#include <rcsc/player/player_agent.h>
#include <rcsc/player/player_object.h>
#include <rcsc/player/tackle_charge.h>
#include <rcsc/player/world_model.h>

namespace tackle_decision {

bool worth_tackling(const rcsc::WorldModel& wm, double min_prob, int lead_cycles, const char* log_prefix,
                    const char* not_needed_text)
{
    const double tackle_prob = wm.self().tackleProbability();
    if (min_prob > tackle_prob) {
        rcsc::dlog.addText(rcsc::Logger::TEAM, "%sfailed. low tackle_prob=%.2f < %.2f", log_prefix, tackle_prob, min_prob);
        return false;
    }

    const int self_min = wm.interceptTable().selfReachCycle();
    const int mate_min = wm.interceptTable().teammateReachCycle();
    const int opp_min = wm.interceptTable().opponentReachCycle();

    const bool ball_shall_be_in_our_goal = tackle_checks::ball_shall_be_in_our_goal(wm);
    rcsc::dlog.addText(rcsc::Logger::TEAM, "%sball_shall_be_in_our_goal = %s", log_prefix,
                       ball_shall_be_in_our_goal ? "true" : "false");

    if (!wm.existKickableOpponent() && !ball_shall_be_in_our_goal
        && !(opp_min < self_min - lead_cycles && opp_min < mate_min - lead_cycles)) {
        rcsc::dlog.addText(rcsc::Logger::TEAM, "%s%s", log_prefix, not_needed_text);
        return false;
    }
    return !charge_refused(wm, log_prefix);
}

bool charge_refused(const rcsc::WorldModel& wm, const char* log_prefix)
{
    const rcsc::PlayerObject* charged = rcsc::tackle_charged_opponent(wm);
    if (!charged) return false;

    // A charge, called with the tackler's foul detect probability, gives the opponents a free
    // kick where the tackler stands (an indirect one inside our penalty area) and sometimes a
    // yellow card. A tackle is rarely worth that: in front of our goal the free kick is a
    // chance as good as the ball the opponent already has. Only a ball going into our goal
    // costs more than any free kick; there the charge is the lesser loss.
    if (tackle_checks::ball_shall_be_in_our_goal(wm)) {
        rcsc::dlog.addText(rcsc::Logger::TEAM, "%scharge on opponent %d accepted: the ball is going into our goal",
                           log_prefix, charged->unum());
        return false;
    }
    rcsc::dlog.addText(rcsc::Logger::TEAM, "%sfailed. the tackle would charge opponent %d (%.1f %.1f)", log_prefix,
                       charged->unum(), charged->pos().x, charged->pos().y);
    return true;
}

Choice best_direction(const rcsc::WorldModel& wm, const rcsc::Vector2D* opponent_push, const Score& score,
                      const Report& report)
{
    const rcsc::AngleDeg& body = wm.self().body();
    const double rate = tackle_checks::tackle_rate(wm);
    // An opponent at the ball is expected to kick it as well.
    const rcsc::Vector2D* push = wm.existKickableOpponent() ? opponent_push : nullptr;

    Choice best;
    for (int a = -180; a < 180; a += 10) {
        const rcsc::AngleDeg target_angle = static_cast<double>(a);
        rcsc::Vector2D ball_vel = wm.ball().vel() + tackle_checks::tackle_accel(target_angle, body, rate);
        if (push) ball_vel += *push;

        const std::optional<double> speed = score(target_angle, ball_vel);
        if (!speed) continue;

        const bool updated = *speed > best.speed;
        if (updated) {
            best.speed = *speed;
            best.angle = target_angle;
        }
        report(target_angle, ball_vel, *speed, updated);
    }
    return best;
}

bool opponent_may_get_ball(const rcsc::WorldModel& wm, const char* log_prefix, const rcsc::AngleDeg& angle,
                           const rcsc::Vector2D& ball_vel)
{
    if (!tackle_checks::opponent_may_get_ball(wm, ball_vel)) return false;
    rcsc::dlog.addText(rcsc::Logger::TEAM, "%sexecuteV12() angle=%.1f vel=(%.1f %.1f) maybe opponent get ball.", log_prefix,
                       angle.degree(), ball_vel.x, ball_vel.y);
    return true;
}

void tackle_toward(rcsc::PlayerAgent* agent, const rcsc::AngleDeg& angle)
{
    agent->doTackle((angle - agent->world().self().body()).degree());
    agent->setNeckAction(new rcsc::Neck_TurnToBallOrScan(-1));
}

}  // namespace tackle_decision
