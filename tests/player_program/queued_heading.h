// The direction a behaviour's queued body command takes the player, for the set-play and
// shoot-out tests that check where a move goes rather than only that it moves.
#ifndef TESTS_PLAYER_PROGRAM_QUEUED_HEADING_H
#define TESTS_PLAYER_PROGRAM_QUEUED_HEADING_H

#include "recording_agent.h"

#include <rcsc/player/command_record.h>

#include <cmath>

/// The absolute direction (degrees) the queued turn brings a player standing still to, or
/// the queued dash's direction (reversed for a backward dash); NaN without either.
inline double queued_heading(const rcsc_test::RecordingAgent& agent)
{
    const rcsc::CommandRecord& cmd = agent.queued();
    if (cmd.body == rcsc::CommandRecord::Body::Turn) {
        return rcsc::AngleDeg(agent.queuedTurnTo()).degree();
    }
    if (cmd.body == rcsc::CommandRecord::Body::Dash) {
        const double back = cmd.dash_power < 0.0 ? 180.0 : 0.0;
        return (agent.world().self().body() + cmd.dash_dir + back).degree();
    }
    return std::nan("");
}

/// The direction (degrees) from the player to `point`.
inline double dir_to(const rcsc_test::RecordingAgent& agent, const rcsc::Vector2D& point)
{
    return (point - agent.world().self().pos()).th().degree();
}

#endif
