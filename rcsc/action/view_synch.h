// View width action: the width that gives a see every cycle under synchronous vision: narrow (60 degrees).
#ifndef RCSC_ACTION_VIEW_SYNCH_H
#define RCSC_ACTION_VIEW_SYNCH_H

#include <rcsc/player/soccer_action.h>

namespace rcsc {

/// Sets the view width to the one that gives a see every cycle under synchronous vision:
/// narrow (60 degrees; normal sees every second cycle, wide every third). Narrow covers the
/// same 60 degrees per cycle as normal but refreshes the ball and nearby players every cycle,
/// which the intercept and kick planners need.
class View_Synch : public ViewAction {
public:
    /// Queues the change_view (nothing is sent when the width is already set).
    bool execute(PlayerAgent* agent) override;
    /// A heap copy.
    ViewAction* clone() const override { return new View_Synch(*this); }
};

}  // namespace rcsc

#endif
