/*
 * Runs the restarts that give us an indirect free kick (ours, or the opponents' back pass) and
 * places players at the opponents' indirect free kicks. Each cycle execute asks isKicker: the
 * kicker walks to the ball, looks around toward the opponents' goal for some cycles and then kicks
 * once, while every other player goes to a place derived from its home position. The class-wide
 * flag S_kicker_canceled links both paths: isKicker sets it to give the kick up, and doMove clears
 * it once the player stands at its place.
 */
#include "bhv_set_play_indirect_free_kick.h"

#include "bhv_go_to_static_ball.h"
#include "bhv_set_play_support.h"
#include "../movement/AdvanceMove.h"

#include <rcsc/action/body_go_to_point.h>
#include <rcsc/action/body_kick_one_step.h>
#include <rcsc/action/body_pass.h>
#include <rcsc/action/body_turn_to_point.h>
#include <rcsc/action/neck_scan_field.h>
#include <rcsc/action/neck_turn_to_ball.h>
#include <rcsc/action/neck_turn_to_ball_or_scan.h>
#include <rcsc/common/logger.h>
#include <rcsc/game/game_mode.h>
#include <rcsc/geom/circle_2d.h>
#include <rcsc/geom/line_2d.h>
#include <rcsc/geom/soccer_math.h>
#include <rcsc/message/say_messages.h>
#include <rcsc/param/server_param.h>
#include <rcsc/player/player_agent.h>

#include <algorithm>
#include <cmath>

// One flag for every instance in the process, so a kicker that gave the kick up stays out of it
// across cycles until doMove or a new restart clears the flag.
bool Bhv_SetPlayIndirectFreeKick::S_kicker_canceled = false;

namespace {

// The kicker faces this point while it looks around.
const rcsc::Vector2D FACE_POINT(50.0, 0.0);
// The detour point's distance from the ball.
constexpr double AVOID_RADIUS = 10.5;
// Recursion stops past this depth, so a target is moved round the ball at most six times.
constexpr int AVOID_MAX_DEPTH = 5;
// Movers keep this far from the teammate nearest to their target.
constexpr double MATE_SPACE = 2.5;

}  // namespace

bool Bhv_SetPlayIndirectFreeKick::execute(rcsc::PlayerAgent* agent)
{
    rcsc::dlog.addText(rcsc::Logger::TEAM, "bhv_set_play_indirect_free_kick: Bhv_SetPlayIndirectFreeKick");
    if (isKicker(agent)) {
        doKick(agent);
    } else {
        doMove(agent);
    }
    return true;
}

// An opponents' back pass is also our indirect free kick, so both modes count as ours.
bool Bhv_SetPlayIndirectFreeKick::is_our_kick(const rcsc::PlayerAgent* agent)
{
    const rcsc::WorldModel& wm = agent->world();
    const rcsc::GameMode& mode = wm.gameMode();
    return (mode.type() == rcsc::GameMode::BackPass_ && mode.side() == wm.theirSide())
           || (mode.type() == rcsc::GameMode::IndFreeKick_ && mode.side() == wm.ourSide());
}

bool Bhv_SetPlayIndirectFreeKick::isKicker(const rcsc::PlayerAgent* agent)
{
    const rcsc::WorldModel& wm = agent->world();
    if (!is_our_kick(agent)) {
        S_kicker_canceled = true;
        return false;
    }
    // Nobody kicks during the first five set-play counts. Only in the first five cycles after the
    // restart began is the flag cleared, so a cancel from the previous restart does not carry
    // over.
    if (wm.setplayCount() < 5) {
        if (wm.time().cycle() < wm.lastSetPlayStartTime().cycle() + 5) {
            S_kicker_canceled = false;
        }
        rcsc::dlog.addText(rcsc::Logger::TEAM, "bhv_set_play_indirect_free_kick: isKicker() wait period");
        return false;
    }
    if (S_kicker_canceled) {
        rcsc::dlog.addText(rcsc::Logger::TEAM, "bhv_set_play_indirect_free_kick:  isKicker() kicker canceled");
        return false;
    }
    // Barred from the ball (it took our set-play kick and has dashed since): a teammate takes
    // this one.
    if (wm.selfRetouchBarred()) {
        return false;
    }
    // A teammate barred from the ball leaves the kick to the others.
    const rcsc::PlayerObject* nearest = set_play_nearest_kicker_mate(wm, true);
    if (!nearest) {
        rcsc::dlog.addText(rcsc::Logger::TEAM, "bhv_set_play_indirect_free_kick:  no nearest teammate");
        return true;
    }
    const double self_dist = wm.ball().distFromSelf();
    const double mate_dist = nearest->distFromBall();
    // A teammate clearly nearer takes the kick. For example, self at 10 m and mate at 8 m gives 8
    // < 8.5, so the mate kicks.
    if (mate_dist < self_dist * 0.85) {
        return false;
    }
    // This catches the near tie that the 85% test lets through. For example, self at 2.0 m and
    // mate at 1.9 m: 1.9 is not below 1.7, but both are within 3 m and the mate is nearer. The
    // flag keeps this player out of the kick until it reaches its place again.
    if (mate_dist < 3.0 && self_dist < 3.0 && mate_dist < self_dist) {
        // Two players at the ball: the farther one leaves the kick to the other.
        S_kicker_canceled = true;
        rcsc::dlog.addText(rcsc::Logger::TEAM, "bhv_set_play_indirect_free_kick:  isKicker() kicker canceled");
        return false;
    }
    return true;
}

rcsc::Vector2D Bhv_SetPlayIndirectFreeKick::get_avoid_circle_point(const rcsc::WorldModel& world,
                                                                   const rcsc::Vector2D& target, int depth)
{
    const rcsc::ServerParam& sp = rcsc::ServerParam::i();
    if (depth > AVOID_MAX_DEPTH) {
        return target;
    }

    const rcsc::Vector2D self = world.self().pos();
    const rcsc::Vector2D ball = world.ball().pos();
    // A player on or behind our goal line within the goal width, whose target is no farther than
    // the ball, goes straight without a detour.
    if (self.x <= -sp.pitchHalfLength() && std::fabs(self.y) <= sp.goalHalfWidth()
        && target.dist(self) <= world.ball().distFromSelf()) {
        return target;
    }

    // The clearance from the ball is the goal-area length after a back pass, otherwise the
    // centre-circle radius, each plus 0.5 m.
    const double r = world.gameMode().type() == rcsc::GameMode::BackPass_ ? sp.goalAreaLength() + 0.5
                                                                          : sp.centerCircleR() + 0.5;
    const rcsc::AngleDeg ball_dir = world.ball().angleFromSelf();
    const rcsc::AngleDeg target_dir = (target - self).th();
    // A detour happens only when the ball lies within r of the line to the target and between the
    // player and the target. The angle at the target and the angle at the player must each be
    // under 90 degrees.
    if (rcsc::Line2D(self, target).dist2(ball) < r * r
        && ((ball - target).th() - (self - target).th()).abs() < 90.0 && (ball_dir - target_dir).abs() < 90.0) {
        // The new target lies AVOID_RADIUS from the ball, perpendicular to the heading, on a side
        // chosen by where the ball lies. It is checked again in case the ball still blocks the
        // way.
        const rcsc::AngleDeg side = ball_dir.isLeftOf(target_dir) ? target_dir + 90.0 : target_dir - 90.0;
        return get_avoid_circle_point(world, ball + rcsc::Vector2D::polar2vector(AVOID_RADIUS, side), depth + 1);
    }
    return target;
}

rcsc::Vector2D Bhv_SetPlayIndirectFreeKick::our_move_target(const rcsc::WorldModel& world, const rcsc::Vector2D& home)
{
    // Movers stay a metre onside, and the cap is applied again after the push away from a
    // teammate.
    const double max_x = world.offsideLineX() - 1.0;
    rcsc::Vector2D target = home;
    target.x = std::min(max_x, target.x);
    double mate_dist = 1000.0;
    const rcsc::PlayerObject* mate = world.getTeammateNearestTo(target, 10, &mate_dist);
    if (mate && mate_dist < MATE_SPACE) {
        // The target is moved 2.5 m farther from the teammate. For example, a mate 1 m away ends
        // up 3.5 m away.
        target += (target - mate->pos()).setLength(MATE_SPACE);
        target.x = std::min(max_x, target.x);
    }
    return target;
}

void Bhv_SetPlayIndirectFreeKick::doMove(rcsc::PlayerAgent* agent)
{
    const rcsc::WorldModel& wm = agent->world();
    const rcsc::ServerParam& sp = rcsc::ServerParam::i();
    const bool our_kick = is_our_kick(agent);

    rcsc::Vector2D target = home_pos_;
    if (!our_kick) {
        target = get_avoid_circle_point(wm, home_pos_, 0);
        rcsc::dlog.addText(rcsc::Logger::TEAM,
                           "bhv_set_play_indirect_free_kick:  their kick adjust target to (%.1f %.1f)->(%.1f %.1f) ",
                           home_pos_.x, home_pos_.y, target.x, target.y);
    } else {
        // For our own kick the onside, spaced target is then passed to set_play_clear_of_ball.
        target = set_play_clear_of_ball(wm, our_move_target(wm, home_pos_));
    }

    const double dash_power = wm.self().getSafetyDashPower(sp.maxDashPower());
    // The arrival tolerance grows with the ball's distance. For example, a ball 20 m away gives
    // max(0.5, 1.4) = 1.4 m.
    const double dist_thr = std::max(0.5, wm.ball().distFromSelf() * 0.07);

    agent->debugClient().addMessage("IndFKMove");
    agent->debugClient().setTarget(target);
    agent->debugClient().addCircle(target, dist_thr);

    // Close to its place with an opponent within 5 m, the player first tries to shake off the
    // marker. If that issued a move, the cycle ends here.
    if (wm.self().pos().dist(target) < 4.0 && !wm.opponentsFromSelf().empty()
        && wm.opponentsFromSelf().front()->distFromSelf() < 5.0 && AdvanceMove(target, false).doAvoidMarker(agent)) {
        return;
    }

    // A false return means no move was issued, so the player is already at its place and only
    // turns.
    if (!rcsc::Body_GoToPoint2009(target, dist_thr, dash_power, -1.0, 100, true, 12.0).execute(agent)) {
        const rcsc::Vector2D self = wm.self().pos();
        if (!our_kick) {
            // Side-on to the ball, toward the opponents' half.
            rcsc::Vector2D face = rcsc::Vector2D::polar2vector(10.0, wm.ball().angleFromSelf() + 90.0);
            // Of the two side-on directions, the one pointing toward positive x is used.
            if (face.x < 0.0) face = -face;
            face += self;
            rcsc::Body_TurnToPoint(face, 1).execute(agent);
            rcsc::dlog.addText(rcsc::Logger::TEAM, "bhv_set_play_indirect_free_kick:  their kick. turn to (%.1f %.1f)",
                               face.x, face.y);
        } else {
            rcsc::Vector2D face(sp.pitchHalfLength(), 0.0);
            const rcsc::AngleDeg face_dir = (face - self).th();
            // The direction to the opponents' goal exceeds 100 degrees only for a player beyond
            // that goal line. It then faces 100 degrees round from it, flipped toward positive x.
            if (face_dir.abs() > 100.0) {
                face = rcsc::Vector2D::polar2vector(10.0, face_dir + 100.0);
                if (face.x < 0.0) face = -face;
                face += self;
            }
            rcsc::Body_TurnToPoint(face, 1).execute(agent);
            rcsc::dlog.addText(rcsc::Logger::TEAM, "bhv_set_play_indirect_free_kick:  our kick. turn to (%.1f %.1f)",
                               face.x, face.y);
        }
        // Standing at its place re-enables this player as a kicker on later cycles.
        S_kicker_canceled = false;
    }

    // The threshold is 20% of the ball-to-target distance, or dist_thr if larger, plus 6 m. For
    // example, a target 15 m from the ball with dist_thr 1.4 gives 3 + 6 = 9 m.
    if (our_kick && !S_kicker_canceled
        && wm.self().pos().dist(target) > std::max(wm.ball().pos().dist(target) * 0.2, dist_thr) + 6.0) {
        // Still far from the place: ask the kicker to wait.
        agent->debugClient().addMessage("Sayw");
        agent->addSayMessage(new rcsc::WaitRequestMessage());
    }

    if (our_kick) {
        agent->setNeckAction(new rcsc::Neck_TurnToBallOrScan(-1));
    } else {
        agent->setNeckAction(new rcsc::Neck_TurnToBall());
    }
}

void Bhv_SetPlayIndirectFreeKick::doKick(rcsc::PlayerAgent* agent)
{
    // The kicker's look-around cycles before the kick; a kick resets it.
    static int s_scan_count = -5;

    const rcsc::WorldModel& wm = agent->world();
    const rcsc::ServerParam& sp = rcsc::ServerParam::i();
    if (Bhv_GoToStaticBall(0.0).execute(agent)) {
        return;
    }

    // Near the drop ball the kicker kicks at once.
    const bool due = set_play_kick_due(wm);
    // The kicker looks around while time is stopped or while its body is more than 5 degrees off
    // FACE_POINT, unless the kick is due.
    bool look =
        !due && (wm.time().stopped() > 0 || ((FACE_POINT - wm.self().pos()).th() - wm.self().body()).abs() > 5.0);
    // After it faces the point, at least five more look cycles follow (−5 up to 0). Up to ten more
    // follow while no teammate is seen.
    if (!look && !due && s_scan_count < 0) {
        ++s_scan_count;
        look = true;
    }
    if (!look && !due && s_scan_count < 10 && wm.teammatesFromSelf().empty()) {
        ++s_scan_count;
        look = true;
    }
    if (look) {
        rcsc::Body_TurnToPoint(FACE_POINT, 1).execute(agent);
        agent->setNeckAction(new rcsc::Neck_ScanField());
        return;
    }

    // Reaching the kick resets the look counter for the next restart.
    s_scan_count = -5;
    // This is the first speed a full-power kick gives from the ball's current place at the foot.
    const double max_speed = sp.maxPower() * wm.self().kickRate();
    const rcsc::Vector2D self = wm.self().pos();
    const rcsc::WorldModel::PlayerPtrCont& mates_from_self = wm.teammatesFromSelf();
    const rcsc::PlayerObject* nearest = mates_from_self.empty() ? nullptr : mates_from_self.front();

    rcsc::Vector2D target;
    double speed = 0.0;
    rcsc::Vector2D pass_point;
    double pass_speed = 0.0;
    // The library's pass is used only when its point is beyond x = 35 and not more than a metre
    // behind the kicker.
    if (rcsc::Body_Pass::get_best_pass(wm, &pass_point, &pass_speed, nullptr) && pass_point.x > 35.0
        && pass_point.x > self.x - 1.0) {
        target = pass_point;
        speed = std::min(pass_speed, max_speed);
        rcsc::dlog.addText(rcsc::Logger::TEAM, "bhv_set_play_indirect_free_kick:  pass to (%.1f %.1f) speed=%.2f",
                           target.x, target.y, speed);
    } else if (!nearest || nearest->distFromSelf() > 35.0 || nearest->pos().x < -30.0) {
        // With no useful teammate, the ball goes at full speed toward the goal line just inside a
        // post.
        target.assign(sp.pitchHalfLength(), -(sp.goalHalfWidth() - 0.8));
        speed = max_speed;
        rcsc::dlog.addText(rcsc::Logger::TEAM, "bhv_set_play_indirect_free_kick:  kick to goal (%.1f %.1f) speed=%.2f",
                           target.x, target.y, speed);
    } else {
        const rcsc::Vector2D goal(sp.pitchHalfLength(), self.y * 0.8);
        const rcsc::PlayerObject* receiver = nullptr;
        double best_sum = 1.0e10;
        // Receivers with stale positions (seen 6 or more cycles ago), too close to the ball, more
        // than 20 m away or offside are skipped. The one with the smallest sum of ball distance
        // and distance to the goal point is chosen. For example, 10 m + 25 m = 35.
        for (const rcsc::PlayerObject* mate : wm.teammatesFromBall()) {
            if (mate->posCount() >= 6 || mate->distFromBall() < 1.5 || mate->distFromBall() > 20.0
                || mate->pos().x > wm.offsideLineX()) {
                continue;
            }
            const double sum = mate->distFromBall() + mate->pos().dist(goal);
            if (sum < best_sum) {
                best_sum = sum;
                receiver = mate;
            }
        }
        double dist = 0.0;
        if (receiver) {
            // The kick aims 0.6 m ahead of the receiver in x.
            target = receiver->pos() + rcsc::Vector2D(0.6, 0.0);
            dist = receiver->distFromSelf();
        } else {
            // With no candidate passing the filters, the nearest teammate is the target.
            target = nearest->pos();
            dist = nearest->distFromSelf();
        }
        // The first speed is the one that still leaves the ball 1.8 m/cycle on arrival after
        // `dist`, capped at the kick's maximum.
        speed = std::min(rcsc::calc_first_term_geom_series_last(1.8, dist, sp.ballDecay()), max_speed);
        rcsc::dlog.addText(rcsc::Logger::TEAM,
                           "bhv_set_play_indirect_free_kick:  pass to nearest teammate (%.1f %.1f) speed=%.2f",
                           target.x, target.y, speed);
    }
    agent->debugClient().setTarget(target);
    rcsc::Body_KickOneStep(target, speed, false).execute(agent);
    agent->setNeckAction(new rcsc::Neck_ScanField());
}
