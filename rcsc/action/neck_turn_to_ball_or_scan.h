// Watching the ball, or scanning when it is fresh or out of reach of the head.
#ifndef RCSC_ACTION_NECK_TURN_TO_BALL_OR_SCAN_H
#define RCSC_ACTION_NECK_TURN_TO_BALL_OR_SCAN_H

#include <rcsc/player/soccer_action.h>

namespace rcsc {

/// Scans when the ball was seen within `count_thr` cycles; otherwise looks at the ball when
/// it can be inside next cycle's view cone, else scans. count_thr -1: the ball whenever
/// possible.
class Neck_TurnToBallOrScan : public NeckAction {
public:
    /// Degrees the ball must lie inside the cone edge to count as visible.
    static constexpr double VIEW_MARGIN = 5.0;

    /// The count under which the ball is fresh enough to look elsewhere.
    explicit Neck_TurnToBallOrScan(int count_thr = -1) : count_thr_(count_thr) {}

    /// Queues the turn_neck.
    bool execute(PlayerAgent* agent) override;
    /// A heap copy.
    NeckAction* clone() const override { return new Neck_TurnToBallOrScan(*this); }
    /// The ball's position count up to which it scans instead.
    int countThr() const { return count_thr_; }

private:
    int count_thr_;
};

}  // namespace rcsc

#endif
