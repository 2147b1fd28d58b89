// The first step of the defensive move: tackle, intercept, or block the dribbler's run.
#ifndef PLAYER_DEFENCE_BHV_ZENTORIK_BLOCK_H
#define PLAYER_DEFENCE_BHV_ZENTORIK_BLOCK_H

#include <rcsc/player/soccer_action.h>

/// Acts when a tackle, an interception or a block of the dribbler is due.
class Bhv_ZentorikBlock : public rcsc::SoccerBehavior {
public:
    /// True when it queued a body command.
    bool execute(rcsc::PlayerAgent* agent) override;
};

#endif
