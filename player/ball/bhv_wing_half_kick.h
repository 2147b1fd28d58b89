// The ball holder's decision on the wings (half-way thresholds).
#ifndef PLAYER_BALL_BHV_WING_HALF_KICK_H
#define PLAYER_BALL_BHV_WING_HALF_KICK_H

#include <rcsc/player/soccer_action.h>

namespace rcsc {
class PlayerObject;
class WorldModel;
}  // namespace rcsc

/// Acts always: the wing cascade.
class Bhv_WingHalfKick : public rcsc::SoccerBehavior {
public:
    /// Reads the world through `world`, which must outlive the behaviour.
    explicit Bhv_WingHalfKick(const rcsc::WorldModel& world) : world_(world) {}

    /// True when it acted.
    bool execute(rcsc::PlayerAgent* agent) override;

private:
    const rcsc::WorldModel& world_;
};

#endif
