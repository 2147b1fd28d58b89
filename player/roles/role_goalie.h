// The "Goalie" position.
#ifndef PLAYER_ROLES_ROLE_GOALIE_H
#define PLAYER_ROLES_ROLE_GOALIE_H

#include "soccer_role.h"

#include <boost/shared_ptr.hpp>

#include <string>

/// The goalie's role in play_on: catches a catchable ball in its penalty area, plays a
/// kickable ball, and otherwise positions itself or chases.
class RoleGoalie : public SoccerRole {
public:
    /// The role name used in the formation files.
    static const std::string NAME;

    /// The role name.
    static const std::string& name() { return NAME; }
    /// A new object of this role.
    static boost::shared_ptr<SoccerRole> create();

    /// Catch, else move when the ball is not kickable, else kick.
    void execute(rcsc::PlayerAgent* agent) override;
    /// Dribbles out when free, else passes or clears.
    void doKick(rcsc::PlayerAgent* agent);
    /// Chases the ball when due, else the goalie's positioning.
    void doMove(rcsc::PlayerAgent* agent);
};

#endif
