// Looking at the teammate we know least about.
#ifndef RCSC_ACTION_NECK_TURN_TO_LOW_CONF_TEAMMATE_H
#define RCSC_ACTION_NECK_TURN_TO_LOW_CONF_TEAMMATE_H

#include <rcsc/player/soccer_action.h>

namespace rcsc {

/// Looks at the teammate, within MAX_DIST and reachable by the head, with the highest
/// position count (nearest first on ties); none: scans.
class Neck_TurnToLowConfTeammate : public NeckAction {
public:
    /// Teammates farther than this (metres) are left out.
    static constexpr double MAX_DIST = 40.0;
    /// Degrees the teammate must lie inside the cone edge to count as visible.
    static constexpr double VIEW_MARGIN = 5.0;

    /// Queues the turn_neck.
    bool execute(PlayerAgent* agent) override;
    /// A heap copy.
    NeckAction* clone() const override { return new Neck_TurnToLowConfTeammate(*this); }
};

}  // namespace rcsc

#endif
