// The goalie's own neck rule: the centre spot while the ball is in the opponents' half, a
// field scan for a fresh ball out wide, the ball otherwise.
#ifndef PLAYER_DEFENCE_NECK_GOALIE_TURN_NECK_H
#define PLAYER_DEFENCE_NECK_GOALIE_TURN_NECK_H

#include <rcsc/player/soccer_action.h>

/// Turns the goalie's head by the ball's place: towards (0, 0) when ball.x > 0 (seen or
/// not), a field scan when the ball was seen this cycle with |ball.y| > 15, else the ball.
class Neck_GoalieTurnNeck : public rcsc::NeckAction {
public:
    /// A neck action with no parameters.
    Neck_GoalieTurnNeck() = default;

    /// Runs the library neck action chosen and returns its result.
    bool execute(rcsc::PlayerAgent* agent) override;
    /// A heap copy.
    rcsc::NeckAction* clone() const override { return new Neck_GoalieTurnNeck(*this); }
};

#endif
