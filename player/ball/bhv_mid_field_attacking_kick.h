// The ball holder's decision in the attacking mid-field areas.
#ifndef PLAYER_BALL_BHV_MID_FIELD_ATTACKING_KICK_H
#define PLAYER_BALL_BHV_MID_FIELD_ATTACKING_KICK_H

#include <rcsc/player/soccer_action.h>

namespace rcsc {
class PlayerObject;
class WorldModel;
}  // namespace rcsc

/// Acts always: the attacking mid-field cascade.
class Bhv_MidFieldAttackingKick : public rcsc::SoccerBehavior {
public:
    /// Reads the world through `world`, which must outlive the behaviour.
    explicit Bhv_MidFieldAttackingKick(const rcsc::WorldModel& world) : world_(world) {}

    /// True when it acted.
    bool execute(rcsc::PlayerAgent* agent) override;

    /// A short dribble along the body direction away from `opponent`; true when issued.
    bool doDribbleAvoid(rcsc::PlayerAgent* agent, const rcsc::PlayerObject* opponent);

private:
    const rcsc::WorldModel& world_;
};

#endif
