/*
 * Requests the wide view width from the agent; a null agent gives false.
 */
#include <rcsc/action/view_wide.h>

#include <rcsc/player/player_agent.h>

namespace rcsc {

bool View_Wide::execute(PlayerAgent* agent) { return agent && agent->doChangeView(ViewWidth::WIDE); }

}  // namespace rcsc
