// Asking a teammate on the ball for a through pass from just behind the offside line.
#ifndef PLAYER_MOVEMENT_BHV_PASS_REQUEST_H
#define PLAYER_MOVEMENT_BHV_PASS_REQUEST_H

#include <rcsc/geom/angle_deg.h>
#include <rcsc/geom/vector_2d.h>
#include <rcsc/player/soccer_action.h>

/// Queues a pass-request say message when a teammate holds the ball and this player stands
/// just behind the offside line, off to the side of the ball, with a through-pass point no
/// opponent covers. Never issues a body command.
class Bhv_Pass_Request : public rcsc::SoccerBehavior {
public:
    /// What getThroughPassBestPos returns when every sector holds an opponent.
    static const rcsc::Vector2D NO_POINT;
    /// Sector turns getThroughPassBestPos tries at most after the first sector (a full turn
    /// at 30 degrees).
    static constexpr int MAX_TURNS = 12;

    /// A behaviour with no parameters.
    Bhv_Pass_Request() = default;

    /// Queues at most one pass request; false on every path (the cycle's decision goes on).
    bool execute(rcsc::PlayerAgent* agent) override;

    /// The through-pass point seen from the ball at `ball` toward `target`: the 30-degree
    /// (`step`) cones from the ball, turned step by step from the target's direction toward
    /// the player's own, the first one free of opponents gives the crossing of its middle
    /// with the line player-target. NO_POINT when none is free or the lines do not cross.
    rcsc::Vector2D getThroughPassBestPos(rcsc::PlayerAgent* agent, rcsc::Vector2D ball, rcsc::Vector2D target,
                                         rcsc::AngleDeg step);

    /// Hook for answering a heard pass request as the ball holder: does nothing, false.
    bool doReceiveKick(rcsc::PlayerAgent* agent);
};

#endif
