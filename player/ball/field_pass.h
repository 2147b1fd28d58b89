// The library's pass, kept away from our own goalie.
#ifndef PLAYER_BALL_FIELD_PASS_H
#define PLAYER_BALL_FIELD_PASS_H

namespace rcsc {
class PlayerAgent;
}

/// Kicks the library's best pass unless its receiver is our goalie: a ball that the goalie
/// catches straight from a teammate's kick is a back-pass foul. True when it kicked.
bool do_field_pass(rcsc::PlayerAgent* agent);

#endif
