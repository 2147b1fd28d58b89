// The "OffensiveHalf" position: the attacking midfielder.
#ifndef PLAYER_ROLES_ROLE_OFFENSIVE_HALF_H
#define PLAYER_ROLES_ROLE_OFFENSIVE_HALF_H

#include "area_kick_table.h"
#include "soccer_role.h"

#include <rcsc/geom/vector_2d.h>

#include <boost/shared_ptr.hpp>

#include <string>

/// The attacking midfielder's role: kicks by its area table when it holds the ball, else moves.
class RoleOffensiveHalf : public SoccerRole {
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
    /// The move without the ball: pull back or support a cross by adjusting home, go up,
    /// mark on the ball's side in our areas, else escape and the offensive-half move.
    void doMove(rcsc::PlayerAgent* agent);

    /// Number 7's or 8's home when the opponents are first on a ball below x = -32: shifted
    /// back toward the ball on the ball's side (7 for y > 0, 8 for y < 0) or squeezed back
    /// on the other, by the ball's x, and never behind the defence line + 3. Any other
    /// number or ball x returns `home` unchanged.
    static rcsc::Vector2D pull_back_home(int unum, const rcsc::Vector2D& ball, const rcsc::Vector2D& home,
                                         double defense_line_x);
    /// The far-side half's home for a cross: (ball x - 8, ball y * 0.75) for number 8 with
    /// the ball at y > 0 or number 7 with y < 0, when the ball is beyond x = 38 and |y| = 13
    /// and a teammate is within 2 m of it (`mate_dist`, negative when none is known);
    /// otherwise `home`.
    static rcsc::Vector2D cross_support_home(int unum, const rcsc::Vector2D& ball, const rcsc::Vector2D& home,
                                             double mate_dist);
};

#endif
