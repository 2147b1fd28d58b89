// The first behaviour of every decision cycle: the cases the roles must not handle.
#ifndef PLAYER_MOVEMENT_BHV_PRE_PROCESS_H
#define PLAYER_MOVEMENT_BHV_PRE_PROCESS_H

#include <rcsc/player/soccer_action.h>

/// Acts, in this order, when the player is frozen after a tackle, before kick-off or after a
/// goal (circling its home), without a valid own position, without the ball, running a
/// queued intention, able to shoot, sharing the ball with an opponent, or the receiver of a
/// pass heard in the last four cycles; on the way it may ask for a through pass.
class Bhv_PreProcess : public rcsc::SoccerBehavior {
public:
    /// A behaviour with no parameters.
    Bhv_PreProcess() = default;

    /// True when this behaviour took the cycle's decision.
    bool execute(rcsc::PlayerAgent* agent) override;

    /// The move of a player to whom a pass was announced: intercept when nobody of ours is
    /// on the ball and it can get there within 5 cycles, else run to the announced point.
    void doReceiveMove(rcsc::PlayerAgent* agent);
};

#endif
