// The goalie's positioning in play when it does not chase the ball.
#ifndef PLAYER_DEFENCE_BHV_GOALIE_BASIC_MOVE_H
#define PLAYER_DEFENCE_BHV_GOALIE_BASIC_MOVE_H

#include <rcsc/geom/vector_2d.h>
#include <rcsc/player/soccer_action.h>

/// Acts always: moves to the point between the ball and our goal centre, facing the ball.
class Bhv_GoalieBasicMove : public rcsc::SoccerBehavior {
public:
    /// A behaviour with no parameters.
    Bhv_GoalieBasicMove() = default;

    /// Always true.
    bool execute(rcsc::PlayerAgent* agent) override;
    /// The move point of this cycle.
    rcsc::Vector2D getTargetPoint(rcsc::PlayerAgent* agent);
};

#endif
