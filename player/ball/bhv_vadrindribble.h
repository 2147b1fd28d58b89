// The kick-and-run dribble: kick the ball ahead into free space and run onto it.
#ifndef PLAYER_BALL_BHV_VADRINDRIBBLE_H
#define PLAYER_BALL_BHV_VADRINDRIBBLE_H

#include <rcsc/player/soccer_action.h>

/// Acts when the ball holder can kick the ball ahead and reach it before any opponent.
class Bhv_Vadrindribble : public rcsc::SoccerBehavior {
public:
    /// True when it kicked and queued the run.
    bool execute(rcsc::PlayerAgent* agent) override;
};

#endif
