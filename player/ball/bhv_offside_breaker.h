// The ball holder's break through the opponents' offside line.
#ifndef PLAYER_BALL_BHV_OFFSIDE_BREAKER_H
#define PLAYER_BALL_BHV_OFFSIDE_BREAKER_H

#include <rcsc/geom/sector_2d.h>
#include <rcsc/player/soccer_action.h>

namespace rcsc {
class PlayerObject;
}

/// Acts when the ball holder near the offside line can break through it or pass behind it.
class Bhv_OffsideBreaker : public rcsc::SoccerBehavior {
public:
    /// `advance`: when nothing else acted, end by advancing the ball.
    explicit Bhv_OffsideBreaker(bool advance) : advance_(advance) {}

    /// True when it issued a body command that ends the decision.
    bool execute(rcsc::PlayerAgent* agent) override;

    /// The nearest opponent inside `sector` whose position count is at most
    /// `count_threshold` (ghosts skipped); null when none.
    const rcsc::PlayerObject* getNearestOppInSector(rcsc::PlayerAgent* agent, rcsc::Sector2D sector,
                                                    double count_threshold);

private:
    bool advance_;
};

#endif
