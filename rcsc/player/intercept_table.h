// Cycles each player needs to reach the ball.
#ifndef RCSC_PLAYER_INTERCEPT_TABLE_H
#define RCSC_PLAYER_INTERCEPT_TABLE_H

#include <rcsc/geom/vector_2d.h>

#include <vector>

namespace rcsc {

class PlayerObject;
class WorldModel;

/// One way for the player itself to reach the ball: turns, then dashes.
class InterceptInfo {
public:
    /// A candidate of `turn` turn cycles and `dash` dash cycles at `power` in direction
    /// `dash_dir` (relative to the body after the turns), ending at `self_pos` with the ball
    /// `ball_dist` away and `stamina` left.
    InterceptInfo(int turn, int dash, double power, double dash_dir, const Vector2D& self_pos,
                  double ball_dist, double stamina)
        : turn_(turn), dash_(dash), power_(power), dash_dir_(dash_dir), self_pos_(self_pos),
          ball_dist_(ball_dist), stamina_(stamina) {}

    int turnCycle() const { return turn_; }
    int dashCycle() const { return dash_; }
    /// turnCycle() + dashCycle().
    int reachCycle() const { return turn_ + dash_; }
    double dashPower() const { return power_; }
    double dashAngle() const { return dash_dir_; }
    const Vector2D& selfPos() const { return self_pos_; }
    double ballDist() const { return ball_dist_; }
    double stamina() const { return stamina_; }

private:
    int turn_;
    int dash_;
    double power_;
    double dash_dir_;
    Vector2D self_pos_;
    double ball_dist_;
    double stamina_;
};

/// Reach cycles of the player, the fastest teammate and the fastest opponent, recomputed
/// once per cycle by InterceptSimulator over one shared ball path.
class InterceptTable {
public:
    /// Cycles looked ahead.
    static constexpr int MAX_CYCLE = 100;
    /// Reach cycle when nobody (or nobody within the horizon) gets there.
    static constexpr int NOT_REACHABLE = 1000;
    /// Players whose position is older than this are not considered.
    static constexpr int MAX_POS_COUNT = 30;
    /// Opponents are credited with up to this many cycles of their position count.
    static constexpr int OPPONENT_COUNT_BONUS_MAX = 3;

    /// Recomputes everything from `world`.
    void update(const WorldModel& world);

    int selfReachCycle() const { return self_cycle_; }
    /// Fastest teammate, self excluded.
    int teammateReachCycle() const { return teammate_cycle_; }
    int opponentReachCycle() const { return opponent_cycle_; }
    const PlayerObject* fastestTeammate() const { return fastest_teammate_; }
    const PlayerObject* fastestOpponent() const { return fastest_opponent_; }
    /// The player's own plans from its first reachable cycle on, earliest first.
    const std::vector<InterceptInfo>& selfCache() const { return self_cache_; }
    /// The ball's free path the table was computed on (index = cycles from now); empty when
    /// the ball position is not valid.
    const std::vector<Vector2D>& ballPath() const { return ball_path_; }

private:
    int self_cycle_ = NOT_REACHABLE;
    int teammate_cycle_ = NOT_REACHABLE;
    int opponent_cycle_ = NOT_REACHABLE;
    const PlayerObject* fastest_teammate_ = nullptr;
    const PlayerObject* fastest_opponent_ = nullptr;
    std::vector<InterceptInfo> self_cache_;
    std::vector<Vector2D> ball_path_;
};

}  // namespace rcsc

#endif
