/*
 * Decides, for our set plays, who may take the kick and where the other players stand.
 * set_play_nearest_kicker_mate walks the teammates in order of ball distance and skips the one
 * that set_play_mate_barred matches to the recorded set-play kicker. set_play_move_target uses
 * that kicker to choose between a support point near the ball and the home spot moved clear by
 * set_play_clear_of_ball. set_play_support_move drives the body there, and the two speed helpers
 * size the kicker's pass.
 */
#include "bhv_set_play_support.h"

#include "bhv_set_play.h"
#include "../movement/AdvanceMove.h"

#include <rcsc/action/body_go_to_point.h>
#include <rcsc/action/body_turn_to_ball.h>
#include <rcsc/action/neck_scan_field.h>
#include <rcsc/geom/soccer_math.h>
#include <rcsc/param/player_type.h>
#include <rcsc/param/server_param.h>
#include <rcsc/player/player_agent.h>
#include <rcsc/player/world_model.h>

#include <algorithm>

namespace {

// The support point's distance from the ball.
constexpr double SUPPORT_DIST = 8.0;

}  // namespace

rcsc::Vector2D set_play_move_target(const rcsc::WorldModel& world, const rcsc::Vector2D& home, bool goal_kick)
{
    const rcsc::Vector2D ball = world.ball().pos();
    // The support point lies SUPPORT_DIST from the ball toward home: ball (0,0) and home (-10,0)
    // give (-8,0).
    const rcsc::Vector2D support = ball + rcsc::Vector2D::polar2vector(SUPPORT_DIST, (home - ball).th());
    const rcsc::Vector2D place = set_play_clear_of_ball(world, home);
    const rcsc::PlayerObject* kicker = set_play_nearest_kicker_mate(world, true);
    if (!kicker) {
        return support;
    }

    const double self_dist = world.self().pos().dist(kicker->pos());
    // At a goal kick only the goalie (number 1) is helped; a zero distance, with this player
    // standing on the kicker's spot, falls through to the test below.
    if (goal_kick && kicker->unum() != 1 && 0.0 < self_dist) {
        return place;
    }
    // Only the teammate nearest the kicker goes to support, and any other teammate strictly nearer
    // sends this player to its place, so a tie can send several players to support.
    for (const rcsc::PlayerObject* mate : world.teammatesFromBall()) {
        if (mate != kicker && mate->pos().dist(kicker->pos()) < self_dist) {
            return place;
        }
    }
    return support;
}

bool set_play_mate_barred(const rcsc::WorldModel& world, const rcsc::PlayerObject& mate)
{
    // An unknown number never matches, so an unidentified teammate is never barred.
    return mate.unum() != rcsc::UNUM_UNKNOWN && mate.unum() == world.ballTouchRecord().teammateSetPlayKicker();
}

const rcsc::PlayerObject* set_play_nearest_kicker_mate(const rcsc::WorldModel& world, bool with_goalie)
{
    for (const rcsc::PlayerObject* mate : world.teammatesFromBall()) {
        if (set_play_mate_barred(world, *mate)) {
            continue;
        }
        // The goalie is skipped both by its goalie flag and by number 1.
        if (with_goalie || (!mate->goalie() && mate->unum() != 1)) {
            return mate;
        }
    }
    return nullptr;
}

rcsc::Vector2D set_play_clear_of_ball(const rcsc::WorldModel& world, const rcsc::Vector2D& target)
{
    const rcsc::Vector2D ball = world.ball().pos();
    // Only a barred player is moved, and only from targets within 8 m: ball (0,0) and target
    // (3,4), 5 m away, give (4.8,6.4).
    if (!world.selfRetouchBarred() || target.dist(ball) >= SUPPORT_DIST) {
        return target;
    }
    // Out along the line from the ball to the target; from the ball itself, toward our goal.
    const rcsc::Vector2D away = target.dist(ball) > 0.0 ? target - ball : rcsc::Vector2D(-1.0, 0.0);
    return ball + away.setLengthVector(SUPPORT_DIST);
}

double set_play_pass_speed(const rcsc::WorldModel& world, double dist, double max_speed)
{
    const rcsc::PlayerType& type = world.self().playerType();
    // The first speed that decays to 1.4 over dist. The floor is applied before the cap, so
    // max_speed wins when it lies below the floor.
    double speed = rcsc::calc_first_term_geom_series_last(1.4, dist, rcsc::ServerParam::i().ballDecay());
    speed = std::max(speed, type.playerSize() + type.kickableArea());
    return std::min(speed, max_speed);
}

double set_play_max_kick_speed(const rcsc::WorldModel& world)
{
    // The kick rate turns power into ball acceleration, so this is the most a single full-power
    // kick adds to the ball.
    return rcsc::ServerParam::i().maxPower() * world.self().kickRate();
}

void set_play_support_move(rcsc::PlayerAgent* agent, const rcsc::Vector2D& home)
{
    const rcsc::WorldModel& wm = agent->world();
    const rcsc::Vector2D target = set_play_move_target(wm, home, false);
    const double dash_power = Bhv_SetPlay::get_set_play_dash_power(agent);
    const double dist_thr = std::max(1.0, wm.ball().distFromSelf() * 0.07);

    agent->debugClient().addMessage("KickInMove");
    agent->debugClient().setTarget(target);

    // The sidestep is tried only within 4 m of the target with an opponent inside 5 m, and the
    // normal move still runs when AdvanceMove reports it did nothing.
    if (wm.self().pos().dist(target) < 4.0 && !wm.opponentsFromSelf().empty()
        && wm.opponentsFromSelf().front()->distFromSelf() < 5.0
        && AdvanceMove(target, false).doAvoidMarker_set_play(agent)) {
        return;
    }

    // Returns false once inside the tolerance, and then the player turns to the ball.
    if (!rcsc::Body_GoToPoint2009(target, dist_thr, dash_power, -1.0, 100, true, 12.0).execute(agent)) {
        rcsc::Body_TurnToBall(1).execute(agent);
    }
    agent->setNeckAction(new rcsc::Neck_ScanField());
}
