// Kick the ball toward the opponents' corner on one side, or hold it while that direction is
// not seen well.
#ifndef PLAYER_BALL_BODY_KICK_TO_CORNER_H
#define PLAYER_BALL_BODY_KICK_TO_CORNER_H

#include <rcsc/player/soccer_action.h>

/// Kicks toward (pitchHalfLength - 10, -(pitchHalfWidth - 8)) when built with true, toward
/// the mirrored point when built with false; holds the ball turning toward (47, 0.9 y) when
/// the direction to the corner was last seen two or more cycles ago. Sets no neck action.
class Body_KickToCorner : public rcsc::BodyAction {
public:
    /// `left`: the corner at negative y; callers pass true when the player stands at y < 0.
    explicit Body_KickToCorner(bool left) : left_(left) {}

    /// Kicks or holds; always true.
    bool execute(rcsc::PlayerAgent* agent) override;

private:
    bool left_;
};

#endif
