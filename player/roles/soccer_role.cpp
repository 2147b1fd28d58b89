#include "soccer_role.h"

#include "role_center_back.h"
#include "role_center_forward.h"
#include "role_defensive_half.h"
#include "role_goalie.h"
#include "role_offensive_half.h"
#include "role_sample.h"
#include "role_side_back.h"
#include "role_side_forward.h"

#include "../movement/bhv_basic_move.h"
#include "../strategy.h"

#include <rcsc/player/player_agent.h>
#include <rcsc/player/world_model.h>

SoccerRole::Creators& SoccerRole::creators()
{
    static Creators s_creators;
    return s_creators;
}

boost::shared_ptr<SoccerRole> SoccerRole::create(const std::string& name)
{
    Creator creator = nullptr;
    if (creators().getCreator(creator, name) && creator) {
        return creator();
    }

    // The registry is normally complete; the fixed list keeps create() usable when a
    // registration was lost (e.g. a role source left out of a test build).
    if (name == RoleSample::NAME) return RoleSample::create();
    if (name == RoleGoalie::NAME) return RoleGoalie::create();
    if (name == RoleCenterBack::NAME) return RoleCenterBack::create();
    if (name == RoleCenterForward::NAME) return RoleCenterForward::create();
    if (name == RoleDefensiveHalf::NAME) return RoleDefensiveHalf::create();
    if (name == RoleOffensiveHalf::NAME) return RoleOffensiveHalf::create();
    if (name == RoleSideBack::NAME) return RoleSideBack::create();
    if (name == RoleSideForward::NAME) return RoleSideForward::create();
    return boost::shared_ptr<SoccerRole>();
}

SoccerRole::~SoccerRole() = default;

bool SoccerRole::is_ball_holder(const rcsc::WorldModel& world)
{
    if (!world.self().isKickable()) {
        return false;
    }
    if (world.existKickableTeammate() && !world.teammatesFromBall().empty()) {
        // Two of us at the ball: the nearer one plays it; at equal distance both do.
        const double mate_dist = world.teammatesFromBall().front()->distFromBall();
        if (mate_dist < world.ball().distFromSelf()) {
            return false;
        }
    }
    return true;
}

void SoccerRole::move_to_home(rcsc::PlayerAgent* agent)
{
    rcsc::Vector2D home = Strategy::i().getPosition(agent->world().self().unum());
    if (!home.isValid()) {
        home.assign(0.0, 0.0);
    }
    Bhv_BasicMove(home).execute(agent);
}
