// The steps the tackle behaviours share: whether a tackle is wanted at all, whether it would
// be a charge, the search over the 36 tackle directions, and the tackle command toward the
// chosen direction.
#ifndef PLAYER_DEFENCE_TACKLE_DECISION_H
#define PLAYER_DEFENCE_TACKLE_DECISION_H

#include <rcsc/geom/angle_deg.h>
#include <rcsc/geom/vector_2d.h>

#include <functional>
#include <optional>

namespace rcsc {
class PlayerAgent;
class WorldModel;
}  // namespace rcsc

namespace tackle_decision {

/// True when a tackle is worth trying: the tackle probability reaches `min_prob`; an
/// opponent can kick the ball, the ball is going into our goal, or the opponents reach the
/// ball more than `lead_cycles` cycles before both this player and its teammates; and
/// charge_refused() does not refuse it. Each log line starts with `log_prefix`;
/// `not_needed_text` follows it when nothing calls for a tackle.
bool worth_tackling(const rcsc::WorldModel& wm, double min_prob, int lead_cycles, const char* log_prefix,
                    const char* not_needed_text);

/// True when a tackle now would charge an opponent through its back
/// (rcsc::tackle_charged_opponent) and the ball is not going into our goal
/// (tackle_checks::ball_shall_be_in_our_goal); the refusal is logged after `log_prefix`.
/// Every tackle decision asks this before it queues a tackle.
bool charge_refused(const rcsc::WorldModel& wm, const char* log_prefix);

/// The best direction found by best_direction(): `speed` stays -1 when every direction was
/// rejected.
struct Choice {
    double speed = -1.0;          ///< the score of `angle`
    rcsc::AngleDeg angle = 0.0;   ///< the absolute tackle direction
};

/// The score of the absolute tackle direction `angle` that gives the ball the velocity
/// `ball_vel`; no value rejects the direction.
using Score = std::function<std::optional<double>(const rcsc::AngleDeg& angle, const rcsc::Vector2D& ball_vel)>;
/// Told every scored direction in turn; `updated` when it became the best so far.
using Report = std::function<void(const rcsc::AngleDeg& angle, const rcsc::Vector2D& ball_vel, double speed,
                                  bool updated)>;

/// Tries the directions -180, -170, ..., 170 degrees: the ball's velocity after a
/// new-model tackle in each, plus `*opponent_push` when it is given and an opponent can kick
/// the ball, scored by `score`. The first direction of the highest score wins.
Choice best_direction(const rcsc::WorldModel& wm, const rcsc::Vector2D* opponent_push, const Score& score,
                      const Report& report);

/// True when an opponent may take the ball sent with `ball_vel` by a tackle toward `angle`
/// (see tackle_checks::opponent_may_get_ball); the rejection is logged after `log_prefix`.
bool opponent_may_get_ball(const rcsc::WorldModel& wm, const char* log_prefix, const rcsc::AngleDeg& angle,
                           const rcsc::Vector2D& ball_vel);

/// Queues a new-model tackle toward the absolute direction `angle` and the neck's look at
/// the ball (or a scan).
void tackle_toward(rcsc::PlayerAgent* agent, const rcsc::AngleDeg& angle);

}  // namespace tackle_decision

#endif
