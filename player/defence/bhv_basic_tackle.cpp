#include "bhv_basic_tackle.h"

#include <rcsc/player/player_agent.h>

bool Bhv_BasicTackle::execute(rcsc::PlayerAgent* /*agent*/)
{
    // Interim version, to be completed with the tackles: never tackles.
    (void)min_prob_;
    (void)body_thr_;
    return false;
}
