// The break-away run behind the defence, kept over the cycles after it started.
#ifndef PLAYER_MOVEMENT_INTENTION_BREAK_AWAY_H
#define PLAYER_MOVEMENT_INTENTION_BREAK_AWAY_H

#include <rcsc/game/game_time.h>
#include <rcsc/geom/vector_2d.h>
#include <rcsc/player/soccer_action.h>

/// Runs to the target behind the defence while a teammate is clearly first on the ball, and
/// goes for the ball otherwise, for at most `count` cycles.
class IntentionBreakAway : public rcsc::SoccerIntention {
public:
    /// A run to `target` lasting at most `count` executions, started at `now`.
    IntentionBreakAway(const rcsc::Vector2D& target, int count, const rcsc::GameTime& now)
        : target_(target), count_(count), last_time_(now) {}

    /// True when the run is over: no executions left, a pass to this player was heard now,
    /// a cycle went by without it, or the ball and the players no longer suit the run.
    bool finished(const rcsc::PlayerAgent* agent) override;

    /// This cycle's step of the run; always true.
    bool execute(rcsc::PlayerAgent* agent) override;

    /// The run's target.
    const rcsc::Vector2D& target() const { return target_; }
    /// Executions left.
    int count() const { return count_; }
    /// Game time of the last execution (the start before the first).
    const rcsc::GameTime& lastTime() const { return last_time_; }

private:
    rcsc::Vector2D target_;
    int count_;
    rcsc::GameTime last_time_;
};

#endif
