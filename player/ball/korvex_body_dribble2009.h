// The close dribble: keep the ball near the body on the way to a target point.
#ifndef PLAYER_BALL_KORVEX_BODY_DRIBBLE2009_H
#define PLAYER_BALL_KORVEX_BODY_DRIBBLE2009_H

#include <rcsc/geom/vector_2d.h>

namespace rcsc {
class PlayerAgent;
}

/// Dribbles the ball close to the body toward a target, reacting to the nearest opponent.
class Korvex_BodyDribble2009 {
public:
    /// Classifies the situation of `agent`'s player dribbling toward `target`.
    Korvex_BodyDribble2009(rcsc::PlayerAgent* agent, const rcsc::Vector2D& target);

    /// Carries out the dribble; true when a body command was queued.
    bool execute(rcsc::PlayerAgent* agent);

private:
    rcsc::Vector2D dribble_target_;
};

#endif
