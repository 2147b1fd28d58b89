#include "six_slice_escape.h"

#include <rcsc/action/body_dribble.h>
#include <rcsc/action/neck_turn_to_low_conf_teammate.h>
#include <rcsc/geom/sector_2d.h>
#include <rcsc/param/server_param.h>
#include <rcsc/player/player_agent.h>

#include <iostream>

namespace {

// How far the escape dribbles and how wide around the player an opponent blocks a slice (m).
constexpr double ESCAPE_DIST = 4.0;
constexpr double FREE_RADIUS = 5.0;

}  // namespace

bool doSixSliceEscape(rcsc::PlayerAgent* agent, bool print_progress)
{
    const rcsc::WorldModel& wm = agent->world();
    const rcsc::Vector2D self = wm.self().pos();
    for (int i = 0; i < 6; ++i) {
        // The bounds are normalised before they are averaged, as AngleDeg stores them.
        const rcsc::AngleDeg lower(60.0 * i);
        const rcsc::AngleDeg upper(60.0 * (i + 1));
        if (print_progress) {
            std::cout << " ang1 : " << upper.degree() << "  ang2 : " << lower.degree() << "\n\n";
        }
        const double dir = (lower.degree() + upper.degree()) / 2.0;
        const rcsc::Vector2D target = self + rcsc::Vector2D::polar2vector(ESCAPE_DIST, dir);
        if (target.x > 52.5) {
            continue;
        }
        // From the upper bound counter-clockwise to the lower one: everything outside the slice.
        const rcsc::Sector2D outside(self, 0.0, FREE_RADIUS, upper, lower);
        if (wm.existOpponentIn(outside, 10, true)) {
            continue;
        }
        if (print_progress) {
            std::cout << "  dribble to free sector  " << i + 1 << " , " << i << "\n";
        }
        rcsc::Body_Dribble2008(target, 1.0, rcsc::ServerParam::i().maxDashPower(), 2, true).execute(agent);
        agent->setNeckAction(new rcsc::Neck_TurnToLowConfTeammate());
        return true;
    }
    return false;
}
