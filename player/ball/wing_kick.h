// The wing cascade shared by the wing-half and wing-back kicks, which differ only in three
// thresholds of the first pass tests.
#ifndef PLAYER_BALL_WING_KICK_H
#define PLAYER_BALL_WING_KICK_H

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

/// The wing cascade for the ball holder of `agent`: passes, the kick-and-run and close
/// dribbles, a dribble toward the corner region, holding while teammates move up, the
/// six-slice escape. Writes its progress lines to standard output. Always true, also when
/// the last steps queued no body command.
bool doWingKick(rcsc::PlayerAgent* agent, const WingKickThresholds& thresholds);

#endif
