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

#include <rcsc/action/body_go_to_point.h>
#include <rcsc/action/neck_turn_to_ball_or_scan.h>
#include <rcsc/param/server_param.h>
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

rcsc::Vector2D SoccerRole::home_position(const rcsc::WorldModel& world)
{
    rcsc::Vector2D home = Strategy::i().getPosition(world.self().unum());
    if (!home.isValid()) {
        home.assign(0.0, 0.0);
    }
    return home;
}

void SoccerRole::move_to_home(rcsc::PlayerAgent* agent)
{
    Bhv_BasicMove(home_position(agent->world())).execute(agent);
}

bool SoccerRole::go_up(rcsc::PlayerAgent* agent)
{
    // Once the ball has left our box, a player still deep in it only blocks our own
    // keeper's view and keeps the opponents onside: walk it out.
    constexpr double BALL_MIN_X = -34.0;
    constexpr double SELF_MAX_X = -37.0;
    constexpr double STEP_X = 10.0;

    const rcsc::WorldModel& wm = agent->world();
    if (wm.ball().pos().x <= BALL_MIN_X || wm.self().pos().x >= SELF_MAX_X) {
        return false;
    }
    const rcsc::Vector2D target(wm.self().pos().x + STEP_X, wm.self().pos().y);
    rcsc::Body_GoToPoint2009(target, 0.5, rcsc::ServerParam::i().maxDashPower(), -1.0, 100, true, 12.0)
        .execute(agent);
    agent->setNeckAction(new rcsc::Neck_TurnToBallOrScan(-1));
    return true;
}
