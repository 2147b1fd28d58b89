// The run after a kick-and-run dribble: chase the ball that was kicked ahead.
#ifndef PLAYER_BALL_INTENTION_VADRINDRIBBLE_H
#define PLAYER_BALL_INTENTION_VADRINDRIBBLE_H

#include <rcsc/geom/vector_2d.h>
#include <rcsc/player/soccer_action.h>

/// Runs toward the point the ball was kicked to for three cycles, then intercepts it, until
/// the plan's cycles are used up or someone (the player included) has the ball again.
class IntentionVadrindribble : public rcsc::SoccerIntention {
public:
    /// Executions that run to the target point; later ones intercept the ball.
    static constexpr int GO_TO_POINT_COUNT = 3;

    /// The run toward `target_point` planned to last `steps` cycles.
    IntentionVadrindribble(const rcsc::Vector2D& target_point, int steps);

    /// True when the plan is over: no cycles left, the ball at the player's feet again after
    /// at least one execution, someone else able to kick it, or the ball behind the player.
    bool finished(const rcsc::PlayerAgent* agent) override;

    /// This cycle's step of the run; false only when the run to the target point queued
    /// nothing (the intention then stays queued).
    bool execute(rcsc::PlayerAgent* agent) override;

    /// The point the ball was kicked to.
    const rcsc::Vector2D& targetPoint() const { return target_point_; }
    /// Cycles left in the plan.
    int stepsLeft() const { return steps_left_; }
    /// Executions so far.
    int count() const { return count_; }

private:
    rcsc::Vector2D target_point_;
    int steps_left_;
    int count_;
};

#endif
