// The "SideForward" position: the wing forward.
#ifndef PLAYER_ROLES_ROLE_SIDE_FORWARD_H
#define PLAYER_ROLES_ROLE_SIDE_FORWARD_H

#include "area_kick_table.h"
#include "soccer_role.h"

#include <boost/shared_ptr.hpp>

#include <string>

/// The wing forward's role: kicks by its area table when it holds the ball, else moves.
class RoleSideForward : public SoccerRole {
public:
    /// The role name used in the formation files.
    static const std::string NAME;

    /// The role name.
    static const std::string& name() { return NAME; }
    /// A new object of this role.
    static boost::shared_ptr<SoccerRole> create();

    /// Kicks when this player holds the ball, otherwise moves.
    void execute(rcsc::PlayerAgent* agent) override;
    /// The decision with the ball, by the ball area.
    void doKick(rcsc::PlayerAgent* agent);
    /// The kick behaviour of each ball area, with the offside-breaker checks, that doKick runs.
    static const AreaKickTable& kickTable();
    /// The move without the ball.
    void doMove(rcsc::PlayerAgent* agent);
};

#endif
