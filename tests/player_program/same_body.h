// A behaviour that should end in a library action is run on one agent and that action on a
// second agent built on the same world: the queued body commands must agree.
#ifndef TESTS_PLAYER_PROGRAM_SAME_BODY_H
#define TESTS_PLAYER_PROGRAM_SAME_BODY_H

#include "recording_agent.h"

#include <gtest/gtest.h>

/// Checks that `got` queued the body command `want` queued (which must have queued one).
inline void expect_same_body(const rcsc_test::RecordingAgent& got, const rcsc_test::RecordingAgent& want)
{
    const rcsc::CommandRecord& a = got.queued();
    const rcsc::CommandRecord& b = want.queued();
    ASSERT_NE(b.body, rcsc::CommandRecord::Body::None);
    EXPECT_EQ(a.body, b.body);
    EXPECT_NEAR(a.kick_power, b.kick_power, 1e-9);
    EXPECT_NEAR(a.kick_dir, b.kick_dir, 1e-9);
    EXPECT_NEAR(a.turn_moment, b.turn_moment, 1e-9);
    EXPECT_NEAR(a.dash_power, b.dash_power, 1e-9);
    EXPECT_NEAR(a.dash_dir, b.dash_dir, 1e-9);
}

#endif
