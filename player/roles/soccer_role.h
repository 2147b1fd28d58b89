// The abstract position role and the process's registry of role classes.
#ifndef PLAYER_ROLES_SOCCER_ROLE_H
#define PLAYER_ROLES_SOCCER_ROLE_H

#include <rcsc/common/factory.h>
#include <rcsc/geom/vector_2d.h>

#include <boost/shared_ptr.hpp>

#include <string>

namespace rcsc {
class PlayerAgent;
class WorldModel;
}  // namespace rcsc

/// A field position's decision in play_on: handle the ball or move. One object is created
/// per cycle (Strategy::createRole) and released at the end of the cycle.
class SoccerRole {
public:
    /// Function that creates a new role object.
    typedef boost::shared_ptr<SoccerRole> (*Creator)();
    /// Registry from role name to creator.
    typedef rcss::Factory<Creator, std::string> Creators;

    /// The registry of the process, created on first use; every role class registers its
    /// create() under its NAME during static initialisation.
    static Creators& creators();

    /// A new role of the class registered under `name`; failing that, of the role class whose
    /// NAME equals `name`; otherwise empty.
    static boost::shared_ptr<SoccerRole> create(const std::string& name);

    /// Roles are deleted through this base.
    virtual ~SoccerRole();

    /// Runs this cycle's decision of the role.
    virtual void execute(rcsc::PlayerAgent* agent) = 0;

    /// The field roles' kick-or-move rule: true when the player can kick the ball and no
    /// teammate that can kick it is strictly nearer to it.
    static bool is_ball_holder(const rcsc::WorldModel& world);

    /// The player's formation position this cycle, or the centre spot when the formation
    /// gives none.
    static rcsc::Vector2D home_position(const rcsc::WorldModel& world);

    /// The field roles' move without the ball: the basic move to home_position.
    static void move_to_home(rcsc::PlayerAgent* agent);

    /// The backs' and halves' go-up rule: with the ball beyond x = -34 and the player deeper
    /// than x = -37, walks 10 m up the field (neck to the ball or scanning). True when it
    /// applied, which ends the move.
    static bool go_up(rcsc::PlayerAgent* agent);
};

#endif
