// The ball holder's decision on the wings (half-way thresholds).
#ifndef PLAYER_BALL_BHV_WING_HALF_KICK_H
#define PLAYER_BALL_BHV_WING_HALF_KICK_H

#include "wing_kick.h"

#include <rcsc/player/soccer_action.h>

namespace rcsc {
class WorldModel;
}  // namespace rcsc

/// Acts always: the wing cascade with the wing half's thresholds.
class Bhv_WingHalfKick : public rcsc::SoccerBehavior {
public:
    /// Reads the world through `world`, which must outlive the behaviour.
    explicit Bhv_WingHalfKick(const rcsc::WorldModel& world) : world_(world) {}

    /// Always true (see doWingKick).
    bool execute(rcsc::PlayerAgent* agent) override { return doWingKick(agent, WING_HALF_THRESHOLDS); }

private:
    // The cascade reads the same world through the agent.
    [[maybe_unused]] const rcsc::WorldModel& world_;
};

#endif
