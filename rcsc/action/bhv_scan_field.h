// Looking for the ball.
#ifndef RCSC_ACTION_BHV_SCAN_FIELD_H
#define RCSC_ACTION_BHV_SCAN_FIELD_H

#include <rcsc/player/soccer_action.h>

namespace rcsc {

/// Ball unknown (or not seen for more than LOST_COUNT cycles): wide view, head straight and
/// the body turned by the view width every cycle, so the cone sweeps the whole circle. Ball
/// known: body and head to the ball. Always true.
class Bhv_ScanField : public SoccerBehavior {
public:
    /// A ball not seen for more than this many cycles counts as lost.
    static constexpr int LOST_COUNT = 10;

    /// Queues the turn and the neck/view actions.
    bool execute(PlayerAgent* agent) override;
};

}  // namespace rcsc

#endif
