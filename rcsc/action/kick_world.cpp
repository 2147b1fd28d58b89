/*
 * Turns world-model objects into the plain KickSituation and KickOpponent values the kick planners
 * take, and queues a plan's first kick. make_kick_situation copies kicker and ball and fills
 * opponents through make_kick_opponent; queue_planned_kick checks kickability, runs the caller's
 * planner on that situation and sends the resulting power and direction with doKick.
 */
#include <rcsc/action/kick_world.h>

#include <rcsc/param/server_param.h>
#include <rcsc/player/player_agent.h>
#include <rcsc/player/world_model.h>

#include <cmath>

namespace rcsc {

namespace {

// A velocity estimate older than this is not trusted for drift.
constexpr int OPPONENT_VEL_COUNT_THR = 2;

}  // namespace

KickOpponent make_kick_opponent(const AbstractPlayerObject& player) {
    const ServerParam& sp = ServerParam::i();
    const PlayerType* type = player.playerTypePtr();
    KickOpponent opp;
    opp.pos = player.pos();
    // A velocity seen at most OPPONENT_VEL_COUNT_THR cycles ago is kept; an older one (velCount 3
    // or more) counts as zero, so the opponent is not drifted on a stale estimate.
    opp.vel = player.velCount() <= OPPONENT_VEL_COUNT_THR ? player.vel() : Vector2D(0.0, 0.0);
    opp.decay = type->playerDecay();
    opp.reach = type->kickableArea();
    opp.speed_max = type->realSpeedMax();
    // The opponent goalie catches inside its penalty area (our frame: theirs is at +x).
    if (player.goalie() && player.pos().x > sp.theirPenaltyAreaLineX()
        && std::fabs(player.pos().y) < sp.penaltyAreaHalfWidth()) {
        // std::max keeps the larger of kickable area and catch distance, so the goalie's reach
        // never shrinks.
        opp.reach = std::max(opp.reach, type->maxCatchableDist());
    }
    return opp;
}

KickSituation make_kick_situation(const WorldModel& world) {
    KickSituation sit;
    const SelfObject& self = world.self();
    sit.self_pos = self.pos();
    sit.self_vel = self.vel();
    sit.body = self.body();
    sit.ball_pos = world.ball().pos();
    sit.ball_vel = world.ball().velValid() ? world.ball().vel() : Vector2D(0.0, 0.0);
    sit.type = &self.playerType();
    // opponentsFromSelf() is sorted by distance, so the nearest are kept when it is full.
    for (const PlayerObject* p : world.opponentsFromSelf()) {
        // The list is sorted by distance, so every later opponent is farther too and the loop can
        // stop.
        if (p->distFromSelf() > KICK_OPPONENT_DIST_THR) {
            break;
        }
        if (p->isGhost() || p->posCount() > KICK_OPPONENT_COUNT_THR) {
            continue;
        }
        // False means MAX_OPPONENTS entries are already held, so the remaining, farther opponents
        // are dropped.
        if (!sit.addOpponent(make_kick_opponent(*p))) {
            break;
        }
    }
    return sit;
}

bool queue_planned_kick(PlayerAgent* agent,
                        const std::function<bool(const KickSituation&, KickPlan*)>& planner,
                        KickPlan* plan_out) {
    const WorldModel& wm = agent->world();
    if (!wm.self().isKickable()) {
        return false;
    }
    KickPlan local;
    KickPlan& plan = plan_out ? *plan_out : local;
    if (!planner(make_kick_situation(wm), &plan)) {
        return false;
    }
    return agent->doKick(plan.power, plan.dir);
}

}  // namespace rcsc
