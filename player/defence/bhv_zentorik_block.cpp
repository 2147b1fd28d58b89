#include "bhv_zentorik_block.h"

#include <rcsc/player/player_agent.h>

bool Bhv_ZentorikBlock::execute(rcsc::PlayerAgent* /*agent*/)
{
    // Interim version, to be completed with the block: never acts.
    return false;
}
