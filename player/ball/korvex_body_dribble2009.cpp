#include "korvex_body_dribble2009.h"

#include <rcsc/action/body_dribble.h>
#include <rcsc/player/player_agent.h>

Korvex_BodyDribble2009::Korvex_BodyDribble2009(rcsc::PlayerAgent* /*agent*/, const rcsc::Vector2D& target)
    : dribble_target_(target)
{
}

bool Korvex_BodyDribble2009::execute(rcsc::PlayerAgent* agent)
{
    // Interim version, to be completed with the close dribble: the library's dribble.
    return rcsc::Body_Dribble2008(dribble_target_, 1.0, 100.0, 1).execute(agent);
}
