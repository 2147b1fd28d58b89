// The ball holder's decision in front of the opponents' goal.
#ifndef PLAYER_BALL_BHV_SHOOT_AREA_KICK_H
#define PLAYER_BALL_BHV_SHOOT_AREA_KICK_H

#include <rcsc/player/soccer_action.h>

namespace rcsc {
class PlayerObject;
class WorldModel;
}  // namespace rcsc

/// Acts in the shoot area (x >= 32, |y| <= 20).
class Bhv_ShootAreaKick : public rcsc::SoccerBehavior {
public:
    /// Reads the world through `world`, which must outlive the behaviour.
    explicit Bhv_ShootAreaKick(const rcsc::WorldModel& world) : world_(world) {}

    /// True when it acted.
    bool execute(rcsc::PlayerAgent* agent) override;

private:
    const rcsc::WorldModel& world_;
};

#endif
