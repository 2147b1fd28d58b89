// View width action: 120 degrees: a see every second cycle.
#ifndef RCSC_ACTION_VIEW_NORMAL_H
#define RCSC_ACTION_VIEW_NORMAL_H

#include <rcsc/player/soccer_action.h>

namespace rcsc {

/// Sets the view width to 120 degrees: a see every second cycle.
class View_Normal : public ViewAction {
public:
    /// Queues the change_view (nothing is sent when the width is already set).
    bool execute(PlayerAgent* agent) override;
    /// A heap copy.
    ViewAction* clone() const override { return new View_Normal(*this); }
};

}  // namespace rcsc

#endif
