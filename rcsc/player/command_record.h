// What the player sent to the server in one cycle, as plain values.
#ifndef RCSC_PLAYER_COMMAND_RECORD_H
#define RCSC_PLAYER_COMMAND_RECORD_H

#include <rcsc/geom/vector_2d.h>
#include <rcsc/protocol/player_messages.h>

namespace rcsc {

/// The commands the action effector sent in one cycle. The world model uses it at the next
/// sense_body to predict the player and the ball, and compares it with the server's command
/// counters to learn which commands were executed.
struct CommandRecord {
    enum class Body { None, Dash, Turn, Kick, Tackle, Catch, Move };

    long time = -1;                 ///< cycle in which the commands were sent; -1 = none yet
    Body body = Body::None;
    double dash_power = 0.0;        ///< as sent: 0..max_dash_power
    double dash_dir = 0.0;          ///< relative to the body, degrees
    double turn_moment = 0.0;       ///< the moment sent (before inertia)
    double kick_power = 0.0;
    double kick_dir = 0.0;          ///< relative to the body
    double tackle_dir = 0.0;        ///< push direction relative to the body
    bool tackle_foul = false;
    double catch_dir = 0.0;
    Vector2D move_pos;              ///< in our own frame
    bool turn_neck = false;
    double turn_neck_moment = 0.0;
    bool change_view = false;
    ViewWidthKind view_width = ViewWidthKind::Normal;
    bool say = false;
    bool pointto = false;           ///< pointto or pointto off was sent
    bool attentionto = false;       ///< attentionto or attentionto off was sent
};

}  // namespace rcsc

#endif
