// The first behaviour of every decision cycle: the cases the roles must not handle.
#ifndef PLAYER_MOVEMENT_BHV_PRE_PROCESS_H
#define PLAYER_MOVEMENT_BHV_PRE_PROCESS_H

#include <rcsc/player/soccer_action.h>

/// Acts when the player is frozen, before kick-off, lost, without the ball's position,
/// running an intention, able to shoot, or the receiver of a heard pass.
class Bhv_PreProcess : public rcsc::SoccerBehavior {
public:
    /// A behaviour with no parameters.
    Bhv_PreProcess() = default;

    /// True when this behaviour took the cycle's decision.
    bool execute(rcsc::PlayerAgent* agent) override;

    /// The move of a player to whom a pass was announced.
    void doReceiveMove(rcsc::PlayerAgent* agent);
};

#endif
