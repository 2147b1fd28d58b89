// The back players' move without the ball: picks a defensive strategy and runs it.
#ifndef PLAYER_MOVEMENT_BHV_DEFENSE_PLAN_H
#define PLAYER_MOVEMENT_BHV_DEFENSE_PLAN_H

#include <rcsc/geom/vector_2d.h>
#include <rcsc/player/soccer_action.h>

/// Runs the defensive move (strategy 0) or the basic move (strategy 1) around the home
/// position; the strategy is always the defensive move.
class Bhv_DefensePlan : public rcsc::SoccerBehavior {
public:
    /// A plan around the home position `home`.
    explicit Bhv_DefensePlan(const rcsc::Vector2D& home) : home_pos_(home) {}

    /// The result of the move it ran; false for an unknown strategy.
    bool execute(rcsc::PlayerAgent* agent) override;

    /// The strategy code: 0 the defensive move, 1 the basic move. Always 0.
    int getStrategy();

private:
    rcsc::Vector2D home_pos_;
};

#endif
