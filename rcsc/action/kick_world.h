// Reads the kick planners' plain inputs from the world model.
#ifndef RCSC_ACTION_KICK_WORLD_H
#define RCSC_ACTION_KICK_WORLD_H

#include <rcsc/action/kick_table.h>

#include <functional>

namespace rcsc {

class AbstractPlayerObject;
class PlayerAgent;
class WorldModel;

/// Opponents seen within this many cycles count for the kick planners.
constexpr int KICK_OPPONENT_COUNT_THR = 5;
/// Opponents farther than this from the kicker cannot reach the ball during a three-kick
/// sequence (three cycles at top speed plus kickable areas, rounded up).
constexpr double KICK_OPPONENT_DIST_THR = 8.0;

/// The kicker, the ball and the nearest opponents (not ghosts, posCount <=
/// KICK_OPPONENT_COUNT_THR, within KICK_OPPONENT_DIST_THR) as the planners see them. An
/// opponent goalie inside its penalty area reaches as far as it can catch.
KickSituation make_kick_situation(const WorldModel& world);

/// Reach, decay and speed of `player` as the planners model them.
KickOpponent make_kick_opponent(const AbstractPlayerObject& player);

/// Plans a kick for `agent`'s world with `planner` and queues its first kick. False (nothing
/// queued) when the ball is not kickable or `planner` returns false. The plan is copied to
/// `plan_out` when given.
bool queue_planned_kick(PlayerAgent* agent,
                        const std::function<bool(const KickSituation&, KickPlan*)>& planner,
                        KickPlan* plan_out = nullptr);

}  // namespace rcsc

#endif
