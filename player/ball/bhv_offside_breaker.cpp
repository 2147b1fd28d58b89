#include "bhv_offside_breaker.h"

#include <rcsc/player/player_agent.h>

bool Bhv_OffsideBreaker::execute(rcsc::PlayerAgent* /*agent*/)
{
    // Interim version, to be completed with the offside breaker: never acts, so the
    // caller's area kick decides.
    (void)advance_;
    return false;
}

const rcsc::PlayerObject* Bhv_OffsideBreaker::getNearestOppInSector(rcsc::PlayerAgent* agent, rcsc::Sector2D sector,
                                                                    double count_threshold)
{
    const rcsc::PlayerObject* nearest = nullptr;
    double best = 1000.0;
    for (const rcsc::PlayerObject* opp : agent->world().opponentsFromSelf()) {
        if (opp->posCount() > count_threshold || opp->isGhost() || !sector.contains(opp->pos())) {
            continue;
        }
        const double d = opp->distFromSelf();
        if (d < best) {
            best = d;
            nearest = opp;
        }
    }
    return nearest;
}
