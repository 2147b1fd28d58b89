/*
 * Refuses the library's best pass when it would go to our goalie, and otherwise kicks it.
 */
#include "field_pass.h"

#include <rcsc/action/body_pass.h>
#include <rcsc/player/player_agent.h>

bool do_field_pass(rcsc::PlayerAgent* agent)
{
    // Interim version, to be replaced by the pass planner.
    const rcsc::WorldModel& wm = agent->world();
    rcsc::Vector2D target;
    double first_speed = 0.0;
    int receiver = 0;
    if (!rcsc::Body_Pass::get_best_pass(wm, &target, &first_speed, &receiver)) {
        return false;
    }
    const rcsc::PlayerObject* mate = wm.teammate(receiver);
    if (!mate || mate->goalie()) {
        return false;
    }
    // The pass is chosen again inside execute; the search above only vetoes the goalie.
    return rcsc::Body_Pass().execute(agent);
}
