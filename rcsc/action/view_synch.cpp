/*
 * Requests the narrow view width from the agent; a null agent gives false.
 */
#include <rcsc/action/view_synch.h>

#include <rcsc/player/player_agent.h>

namespace rcsc {

bool View_Synch::execute(PlayerAgent* agent) { return agent && agent->doChangeView(ViewWidth::NARROW); }

}  // namespace rcsc
