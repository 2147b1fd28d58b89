#include "bhv_vadrindribble.h"

#include <rcsc/player/player_agent.h>

bool Bhv_Vadrindribble::execute(rcsc::PlayerAgent* /*agent*/)
{
    // Interim version, to be completed with the kick-and-run dribble: never acts.
    return false;
}
