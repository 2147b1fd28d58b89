// The whole team's behaviour in a penalty shoot-out.
#ifndef PLAYER_DEFENCE_BHV_PENALTY_KICK_H
#define PLAYER_DEFENCE_BHV_PENALTY_KICK_H

#include <rcsc/player/soccer_action.h>

/// Acts in the penalty modes: the kick taker shoots, the goalie guards the goal, the
/// others wait in the centre circle.
class Bhv_PenaltyKick : public rcsc::SoccerBehavior {
public:
    /// A behaviour with no parameters.
    Bhv_PenaltyKick() = default;

    /// False outside the penalty modes; else true.
    bool execute(rcsc::PlayerAgent* agent) override;
    /// True when this player takes our current kick.
    bool isKickTaker(rcsc::PlayerAgent* agent);
    /// The kick taker's decision.
    bool doKicker(rcsc::PlayerAgent* agent);
    /// A bystander's wait in the centre circle; always true.
    bool doKickerWait(rcsc::PlayerAgent* agent);
};

#endif
