// The wing cascade shared by the wing-half and wing-back kicks, which differ only in three
// thresholds of the first pass tests.
#ifndef PLAYER_BALL_WING_KICK_H
#define PLAYER_BALL_WING_KICK_H

#include <rcsc/geom/vector_2d.h>

namespace rcsc {
class PlayerAgent;
}

/// The thresholds of the first pass tests that tell the two wing kicks apart.
struct WingKickThresholds {
    double pass_x_free;     ///< test A: a pass point beyond this x with no opponent within 8 m of it
    double near_dist;       ///< test B: an opponent in front nearer than this (m)
    double pass_x_forward;  ///< test E: a pass point beyond this x
};

/// The wing half's thresholds: A 30, B 5, E 30.
constexpr WingKickThresholds WING_HALF_THRESHOLDS{30.0, 5.0, 30.0};
/// The wing back's thresholds: A 25, B 4, E 20.
constexpr WingKickThresholds WING_BACK_THRESHOLDS{25.0, 4.0, 20.0};

/// What the first pass tests of the wing cascade read.
struct WingPassSituation {
    rcsc::Vector2D self;        ///< the player's position
    rcsc::Vector2D pass_point;  ///< the planner's receive point
    double pass_free_dist;      ///< distance from the pass point to the opponent nearest to it
    bool opp_known;             ///< a nearest opponent exists
    rcsc::Vector2D opp_pos;     ///< its position; (-1000, 0) when none
    double opp_dist;            ///< its distance from the player; 1000 when none
    double opp_abs_angle;       ///< |direction from the player to it| (degrees)
};

/// True when one of the first pass tests holds: A the point beyond `pass_x_free` with no
/// opponent within 8 m of it; B an opponent in front (not 1 m behind, within 90 degrees of
/// +x) nearer than `near_dist`; C an opponent not 0.5 m behind within 5.8 m and the point
/// 3 m ahead; D an opponent not 1 m behind within 5 m and the point beyond x = 20 or not
/// 3 m behind; E the point beyond `pass_x_forward` or not 3 m behind.
bool wingTakesFirstPass(const WingKickThresholds& thresholds, const WingPassSituation& s);

/// The wing cascade for the ball holder of `agent`: passes, the kick-and-run and close
/// dribbles, a dribble toward the corner region, holding while teammates move up, the
/// six-slice escape. Writes its progress lines to standard output. Always true, also when
/// the last steps queued no body command.
bool doWingKick(rcsc::PlayerAgent* agent, const WingKickThresholds& thresholds);

#endif
