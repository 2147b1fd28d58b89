// The default move without the ball: chase it when first there, else go home.
#ifndef PLAYER_MOVEMENT_BHV_BASIC_MOVE_H
#define PLAYER_MOVEMENT_BHV_BASIC_MOVE_H

#include <rcsc/geom/vector_2d.h>
#include <rcsc/player/soccer_action.h>

/// Acts always: intercepts when this player reaches the ball first among us, otherwise
/// goes to (or waits at) the home position facing the ball.
class Bhv_BasicMove : public rcsc::SoccerBehavior {
public:
    /// A move around the home position `home`.
    explicit Bhv_BasicMove(const rcsc::Vector2D& home) : home_pos_(home) {}

    /// Always true.
    bool execute(rcsc::PlayerAgent* agent) override;

    /// The dash power for going to `target`.
    double getDashPower(const rcsc::PlayerAgent* agent, const rcsc::Vector2D& target);

private:
    rcsc::Vector2D home_pos_;
};

#endif
