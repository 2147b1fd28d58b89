// What to do without a valid own position.
#ifndef RCSC_ACTION_BHV_EMERGENCY_H
#define RCSC_ACTION_BHV_EMERGENCY_H

#include <rcsc/player/soccer_action.h>

namespace rcsc {

/// No valid own position: wide view, a body turn by the view width (more landmarks come
/// into the cone every cycle) and Neck_ScanField. Always true.
class Bhv_Emergency : public SoccerBehavior {
public:
    /// Queues the turn and the neck/view actions.
    bool execute(PlayerAgent* agent) override;
};

}  // namespace rcsc

#endif
