/*
 * Requests the normal view width from the agent; a null agent gives false.
 */
#include <rcsc/action/view_normal.h>

#include <rcsc/player/player_agent.h>

namespace rcsc {

bool View_Normal::execute(PlayerAgent* agent) { return agent && agent->doChangeView(ViewWidth::NORMAL); }

}  // namespace rcsc
