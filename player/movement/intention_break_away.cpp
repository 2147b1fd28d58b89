/*
 * Carries a break-away run across cycles as a queued intention. finished ends the run when
 * executions run out, when a pass for this player is heard, when a cycle was skipped, or when the
 * ball situation no longer fits. execute spends one execution per call and records the time for
 * the skipped-cycle test. It runs to the target while a teammate is clearly first on the ball and
 * intercepts otherwise.
 */
#include "intention_break_away.h"

#include <rcsc/action/body_go_to_point.h>
#include <rcsc/action/body_intercept.h>
#include <rcsc/action/body_turn_to_angle.h>
#include <rcsc/action/neck_scan_field.h>
#include <rcsc/action/neck_turn_to_ball_or_scan.h>
#include <rcsc/common/logger.h>
#include <rcsc/message/audio_memory.h>
#include <rcsc/param/server_param.h>
#include <rcsc/player/player_agent.h>
#include <rcsc/player/world_model.h>

#include <algorithm>
#include <cmath>

bool IntentionBreakAway::finished(const rcsc::PlayerAgent* agent)
{
    const rcsc::WorldModel& wm = agent->world();

    if (count_ <= 0) {
        rcsc::dlog.addText(rcsc::Logger::TEAM, "intention_break_away: finished. count over");
        return true;
    }

    const rcsc::AudioMemory* audio = wm.audioMemory().get();
    // Counts only a pass heard in this very cycle.
    const bool pass_heard_now = audio && audio->passTime() == wm.time();
    if (pass_heard_now && !audio->pass().empty() && audio->pass().front().receiver_ == wm.self().unum()) {
        rcsc::dlog.addText(rcsc::Logger::TEAM, "intention_break_away: finished. pass heard for me");
        return true;
    }

    // Only the cycles are compared: a run interrupted by a stopped clock goes on.
    if (last_time_.cycle() + 1 != wm.time().cycle()) {
        rcsc::dlog.addText(rcsc::Logger::TEAM, "intention_break_away: finished. not executed last cycle");
        return true;
    }

    // A pass heard now for another player keeps the run going without the ball tests.
    if (pass_heard_now) {
        return false;
    }

    // While the ball is more than 3 m beyond the target's x, the run goes on.
    if (wm.ball().pos().x > target_.x + 3.0) {
        return false;
    }

    const rcsc::InterceptTable& table = wm.interceptTable();
    const int mate_min = table.teammateReachCycle();
    const int opp_min = table.opponentReachCycle();
    // Ends when no teammate reaches the ball within 3 cycles or an opponent gets there first, for
    // example a teammate in 2 cycles against an opponent in 1.
    if (mate_min > 3 || opp_min < mate_min) {
        rcsc::dlog.addText(rcsc::Logger::TEAM, "intention_break_away: finished. our side is not on the ball");
        return true;
    }

    const rcsc::Vector2D ball_pt = wm.ball().inertiaPoint(mate_min);
    // The offside test uses the ball's position at the moment the teammate reaches it.
    if (wm.self().pos().x > std::max(ball_pt.x, wm.offsideLineX())) {
        rcsc::dlog.addText(rcsc::Logger::TEAM, "intention_break_away: finished. offside");
        return true;
    }

    if (std::fabs(target_.y - ball_pt.y) > 15.0) {
        rcsc::dlog.addText(rcsc::Logger::TEAM, "intention_break_away: finished. the ball is far in y");
        return true;
    }
    return false;
}

bool IntentionBreakAway::execute(rcsc::PlayerAgent* agent)
{
    const rcsc::WorldModel& wm = agent->world();

    --count_;
    last_time_ = wm.time();
    agent->debugClient().addMessage("I_BreakAway");
    rcsc::dlog.addText(rcsc::Logger::TEAM, "intention_break_away: target=(%.1f %.1f) count=%d", target_.x, target_.y,
                       count_);

    const rcsc::InterceptTable& table = wm.interceptTable();
    // Example: a teammate reaching in 2 cycles against this player's 4 gives 3 < 4, so the player
    // runs; at a self reach of 3 it intercepts instead.
    if (table.teammateReachCycle() + 1 < table.selfReachCycle()) {
        if (!rcsc::Body_GoToPoint2009(target_, 1.0, rcsc::ServerParam::i().maxPower(), 100.0, 0, true, 20.0)
                 .execute(agent)) {
            // When the go-to does nothing, as at the target, the body turns to face the positive x
            // direction.
            rcsc::Body_TurnToAngle(rcsc::AngleDeg(0.0)).execute(agent);
        }
        if (wm.ball().posCount() <= 1) {
            agent->setNeckAction(new rcsc::Neck_ScanField());
        } else {
            agent->setNeckAction(new rcsc::Neck_TurnToBallOrScan(-1));
        }
        // At count 1 or 0, after the decrement, the arm's pointing is switched off.
        if (count_ <= 1) {
            agent->doPointtoOff();
        }
        return true;
    }

    // Intercepts while heading toward the goal line at 0.9 of the player's y.
    rcsc::Body_Intercept2009(true, rcsc::Vector2D(52.5, wm.self().pos().y * 0.9)).execute(agent);
    agent->setNeckAction(new rcsc::Neck_ScanField());
    return true;
}
