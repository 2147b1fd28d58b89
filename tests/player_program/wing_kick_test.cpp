// The wing kick's escape on a small built world: which opponents make the crowd it needs.
#include "ball/bhv_wing_back_kick.h"

#include "recording_agent.h"

#include <rcsc/player/world_model.h>

#include <gtest/gtest.h>

#include <string>

using rcsc::CommandRecord;
using rcsc::Vector2D;

TEST(WingKick, TheEscapeCrowdCountsOpponentsWithin8m)
{
    // Player on the right wing at (0, -20): one opponent 3 m away at -30 degrees, another 5.3 m
    // behind, three more 6 to 7.2 m behind (five within 8 m: the escape through the free
    // slice -60..0). A sixth opponent 8.5 m away is beyond the crowd and leaves the escape;
    // 7.9 m away it makes six, too many.
    for (const double sixth : {8.5, 7.9}) {
        rcsc_test::RecordingAgent agent;
        const Vector2D self(0.0, -20.0);
        agent.builder().self(self, -30.0).ball({0.5, -20.2});
        agent.builder().opponent(4, self + Vector2D::polar2vector(3.0, -30.0));
        agent.builder().opponent(5, {-5.3, -20.0});
        for (int i = 0; i < 3; ++i) {
            agent.builder().opponent(6 + i, self + Vector2D::polar2vector(6.0 + 0.6 * i, 150.0 + 20.0 * i));
        }
        agent.builder().opponent(9, self + Vector2D::polar2vector(sixth, 210.0));
        agent.builder().update();
        agent.mutableWorld().setDirCount(0);
        testing::internal::CaptureStdout();
        EXPECT_TRUE(agent.run(Bhv_WingBackKick(agent.world())));
        const std::string out = testing::internal::GetCapturedStdout();
        const bool escapes = sixth > 8.0;
        EXPECT_EQ(out.find("  dribble to free sector  6 , 5\n") != std::string::npos, escapes) << sixth << out;
        EXPECT_EQ(agent.queued().body != CommandRecord::Body::None, escapes) << sixth;
    }
}
