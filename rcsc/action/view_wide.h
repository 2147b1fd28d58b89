// View width action: 180 degrees: a see every third cycle.
#ifndef RCSC_ACTION_VIEW_WIDE_H
#define RCSC_ACTION_VIEW_WIDE_H

#include <rcsc/player/soccer_action.h>

namespace rcsc {

/// Sets the view width to 180 degrees: a see every third cycle.
class View_Wide : public ViewAction {
public:
    /// Queues the change_view (nothing is sent when the width is already set).
    bool execute(PlayerAgent* agent) override;
    /// A heap copy.
    ViewAction* clone() const override { return new View_Wide(*this); }
};

}  // namespace rcsc

#endif
