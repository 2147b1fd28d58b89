// The six-slice escape: the direction each slice escapes toward, the slices skipped beyond
// the goal line, no escape when every slice is crowded, and the wing kicks' progress lines.
#include "ball/six_slice_escape.h"

#include "recording_agent.h"

#include <rcsc/action/neck_turn_to_low_conf_teammate.h>
#include <rcsc/player/world_model.h>

#include <gtest/gtest.h>

using rcsc::CommandRecord;
using rcsc::Vector2D;
using rcsc_test::angle_diff;

TEST(SixSliceEscape, EachSliceEscapesTowardItsNormalisedMean)
{
    // One opponent inside slice i (5 degrees past its lower bound, 4.5 m away) leaves only
    // slice i free. The fourth slice (180 to 240) escapes toward 30 degrees: its bounds
    // normalise to 180 and -120. The player faces 90 degrees off, so the dribble first
    // turns toward its target.
    const double expected[6] = {30.0, 90.0, 150.0, 30.0, -90.0, -30.0};
    for (int i = 0; i < 6; ++i) {
        rcsc_test::RecordingAgent agent;
        const Vector2D self(0.0, 0.0);
        const double body = expected[i] + 90.0;
        agent.builder().self(self, body).ball(self + Vector2D::polar2vector(0.6, body));
        agent.builder().opponent(2, self + Vector2D::polar2vector(4.5, 60.0 * i + 5.0));
        agent.builder().update();
        ASSERT_TRUE(doSixSliceEscape(&agent, false)) << i;
        ASSERT_EQ(agent.queued().body, CommandRecord::Body::Turn) << i;
        EXPECT_LE(angle_diff(agent.queuedTurnTo(), expected[i]), 0.5) << i << ": " << agent.queuedTurnTo();
        EXPECT_TRUE(agent.neckAs<rcsc::Neck_TurnToLowConfTeammate>()) << i;
    }
}

TEST(SixSliceEscape, SkipsPointsBeyondTheGoalLineAndCrowdedSlices)
{
    {
        // At x = 50 the point 4 m toward 30 degrees lies beyond the goal line: the second
        // slice (90 degrees) is taken.
        rcsc_test::RecordingAgent agent;
        agent.builder().self({50.0, 0.0}, 90.0).ball({50.0, 0.6});
        agent.builder().update();
        ASSERT_TRUE(doSixSliceEscape(&agent, false));
        EXPECT_EQ(agent.queued().body, CommandRecord::Body::Kick);
        EXPECT_LE(angle_diff(agent.queuedKickDir(), 90.0), 21.0) << agent.queuedKickDir();
    }
    {
        // Opponents at 10 and 190 degrees: every slice has one of them outside it.
        rcsc_test::RecordingAgent agent;
        agent.builder().self({0.0, 0.0}).ball({0.6, 0.0});
        agent.builder().opponent(2, Vector2D::polar2vector(3.0, 10.0));
        agent.builder().opponent(3, Vector2D::polar2vector(3.0, 190.0));
        agent.builder().update();
        EXPECT_FALSE(doSixSliceEscape(&agent, false));
        EXPECT_EQ(agent.queued().body, CommandRecord::Body::None);
        EXPECT_EQ(agent.neckAction(), nullptr);
    }
}

TEST(SixSliceEscape, ProgressLines)
{
    // The first slice is crowded from outside by an opponent at 100 degrees; the second
    // contains it and is free.
    rcsc_test::RecordingAgent agent;
    agent.builder().self({0.0, 0.0}, 90.0).ball({0.0, 0.6});
    agent.builder().opponent(2, Vector2D::polar2vector(4.0, 100.0));
    agent.builder().update();
    testing::internal::CaptureStdout();
    EXPECT_TRUE(doSixSliceEscape(&agent, true));
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              " ang1 : 60  ang2 : 0\n\n"
              " ang1 : 120  ang2 : 60\n\n"
              "  dribble to free sector  2 , 1\n");

    rcsc_test::RecordingAgent quiet;
    quiet.builder().update();
    testing::internal::CaptureStdout();
    doSixSliceEscape(&quiet, false);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}

TEST(SixSliceEscape, OnlyOpponentsWithin5mSeenWithin10CyclesCrowdASlice)
{
    // Opponents at 10 and 190 degrees crowd every slice when they count: 5.5 m away, or seen
    // 11 cycles ago, they do not, and the first slice escapes toward 30 degrees. Their
    // goalie counts like a field player.
    struct Case {
        const char* what;
        double dist;
        int pos_count;
        bool goalie;
        bool escapes;
    };
    const Case cases[] = {
        {"3 m away, seen now", 3.0, 0, false, false},
        {"5.5 m away", 5.5, 0, false, true},
        {"seen 10 cycles ago", 3.0, 10, false, false},
        {"seen 11 cycles ago", 3.0, 11, false, true},
        {"one of them their goalie", 3.0, 0, true, false},
    };
    for (const Case& c : cases) {
        rcsc_test::RecordingAgent agent;
        agent.builder().self({0.0, 0.0}, 120.0).ball(Vector2D::polar2vector(0.6, 120.0));
        agent.builder().opponent(2, Vector2D::polar2vector(c.dist, 10.0)).posCount(c.pos_count);
        agent.builder().opponent(1, Vector2D::polar2vector(c.dist, 190.0)).posCount(c.pos_count).goalie(c.goalie);
        agent.builder().update();
        EXPECT_EQ(doSixSliceEscape(&agent, false), c.escapes) << c.what;
        if (c.escapes) {
            ASSERT_EQ(agent.queued().body, CommandRecord::Body::Turn) << c.what;
            EXPECT_LE(angle_diff(agent.queuedTurnTo(), 30.0), 0.5) << c.what << ": " << agent.queuedTurnTo();
        } else {
            EXPECT_EQ(agent.queued().body, CommandRecord::Body::None) << c.what;
        }
    }
}
