// The ball holder's decision in the wide areas beside the opponents' penalty area.
#ifndef PLAYER_BALL_BHV_CROSS_AREA_KICK_H
#define PLAYER_BALL_BHV_CROSS_AREA_KICK_H

#include <rcsc/player/soccer_action.h>

namespace rcsc {
class PlayerObject;
class WorldModel;
}  // namespace rcsc

/// Acts always: the cross-area cascade.
class Bhv_CrossAreaKick : public rcsc::SoccerBehavior {
public:
    /// Reads the world through `world`, which must outlive the behaviour.
    explicit Bhv_CrossAreaKick(const rcsc::WorldModel& world) : world_(world) {}

    /// True when it acted.
    bool execute(rcsc::PlayerAgent* agent) override;

private:
    const rcsc::WorldModel& world_;
};

#endif
