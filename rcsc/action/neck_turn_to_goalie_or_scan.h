// Watching the opponents' goalie, or scanning.
#ifndef RCSC_ACTION_NECK_TURN_TO_GOALIE_OR_SCAN_H
#define RCSC_ACTION_NECK_TURN_TO_GOALIE_OR_SCAN_H

#include <rcsc/player/soccer_action.h>

namespace rcsc {

/// Scans when the opponents' goalie is unknown or was seen within `count_thr` cycles;
/// otherwise looks at its next position when the head can reach it, else scans.
class Neck_TurnToGoalieOrScan : public NeckAction {
public:
    /// Degrees the goalie must lie inside the cone edge to count as visible.
    static constexpr double VIEW_MARGIN = 5.0;

    /// The count under which the goalie is fresh enough to look elsewhere.
    explicit Neck_TurnToGoalieOrScan(int count_thr = -1) : count_thr_(count_thr) {}

    /// Queues the turn_neck.
    bool execute(PlayerAgent* agent) override;
    /// A heap copy.
    NeckAction* clone() const override { return new Neck_TurnToGoalieOrScan(*this); }

private:
    int count_thr_;
};

}  // namespace rcsc

#endif
