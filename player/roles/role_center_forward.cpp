/*
 * Plays the centre forward's turn in play_on: it kicks through the shared attacker table when it
 * holds the ball and otherwise picks a move by the ball area from `Strategy`. `doMove` builds on
 * the formation home, and in the crossing and shooting areas it lets the escape step shift that
 * home before the centre move. `doAvoidTackle` is a separate check that dribbles 5 m straight away
 * from a nearby opponent threatening the ball.
 */
#include "role_center_forward.h"

#include "area_kick_table.h"

#include "../movement/AdvanceMove.h"
#include "../movement/bhv_basic_move.h"
#include "../movement/bhv_zentorik_escape.h"
#include "../strategy.h"

#include <rcsc/action/neck_turn_to_ball_or_scan.h>
#include <rcsc/player/player_agent.h>

#include <rcsc/action/body_dribble.h>
#include <rcsc/param/server_param.h>

#include <iostream>

const std::string RoleCenterForward::NAME("CenterForward");

namespace {

// Registers the role under its name for the process's lifetime.
const SoccerRole::Creators::RegHolder s_reg = SoccerRole::creators().autoReg(&RoleCenterForward::create, RoleCenterForward::NAME);

}  // namespace

boost::shared_ptr<SoccerRole> RoleCenterForward::create()
{
    return boost::shared_ptr<SoccerRole>(new RoleCenterForward());
}

void RoleCenterForward::execute(rcsc::PlayerAgent* agent)
{
    if (is_ball_holder(agent->world())) {
        doKick(agent);
    } else {
        doMove(agent);
    }
}

const AreaKickTable& RoleCenterForward::kickTable()
{
    return ATTACKER_KICK_TABLE;
}

void RoleCenterForward::doKick(rcsc::PlayerAgent* agent)
{
    run_area_kick(agent, kickTable());
}

void RoleCenterForward::doMove(rcsc::PlayerAgent* agent)
{
    // Beyond this x in the attacking half the centre forward holds its place in front of
    // goal instead of running along the offside line.
    constexpr double CENTER_MOVE_BALL_X = 25.0;

    rcsc::Vector2D home = home_position(agent->world());
    // For example, with the ball in OffMidField at x = 30 the forward holds the centre; at x = 20
    // it makes the aggressive run.
    switch (Strategy::get_ball_area(agent->world())) {
    case DribbleBlock:
    case DefMidField:
        AdvanceMove(home, true).executeAggresive(agent);
        break;
    case DribbleAttack:
    case OffMidField:
        if (agent->world().ball().pos().x > CENTER_MOVE_BALL_X) {
            AdvanceMove(home, false).executeCenter(agent);
        } else {
            AdvanceMove(home, true).executeAggresive(agent);
        }
        break;
    case Cross:
    case ShootChance:
        // `home` is passed by address, so the centre move below uses whatever position the escape
        // step leaves in it.
        BhvZentorikEscape::escapeFromOpp(agent, &home);
        AdvanceMove(home, false).executeCenter(agent);
        break;
    default:
        Bhv_BasicMove(home).execute(agent);
        break;
    }
}

bool RoleCenterForward::doAvoidTackle(rcsc::PlayerAgent* agent)
{
    // An opponent this close, this near the ball and in the ball's direction can take it.
    constexpr double DANGER_DIST = 5.0;
    constexpr double DANGER_ANGLE = 20.0;
    constexpr double ESCAPE_DIST = 5.0;

    const rcsc::WorldModel& wm = agent->world();
    if (wm.opponentsFromSelf().empty()) {
        return false;
    }
    // The first entry is the opponent the world model lists first by distance from this player;
    // only that one is tested.
    const rcsc::PlayerObject* opp = wm.opponentsFromSelf().front();
    // All three must hold to act. For example, an opponent 4 m away, within tackle distance of the
    // ball, at bearing 30° while the ball is at 15° (15° apart) counts as a threat; at 40° it
    // would not.
    if (opp->distFromSelf() > DANGER_DIST
        || opp->distFromBall() > rcsc::ServerParam::i().tackleDist()
        || (opp->angleFromSelf() - wm.ball().angleFromSelf()).abs() > DANGER_ANGLE) {
        return false;
    }

    std::cout << wm.self().unum() << ": avoid tackle of opponent " << opp->unum() << std::endl;
    // The escape target is 5 m from this player, on the line pointing directly away from the
    // opponent.
    rcsc::Vector2D away = wm.self().pos() - opp->pos();
    away.setLength(ESCAPE_DIST);
    rcsc::Body_Dribble2008(wm.self().pos() + away, 1.0, rcsc::ServerParam::i().maxDashPower(), 2, true)
        .execute(agent);
    agent->setNeckAction(new rcsc::Neck_TurnToBallOrScan(-1));
    // True tells the caller a dribble and a neck action were queued this cycle.
    return true;
}
