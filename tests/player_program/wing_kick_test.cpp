// The wing kick on small built worlds: which opponents make the crowd its escape needs, and
// which teammates the pass among near teammates counts.
#include "ball/bhv_wing_back_kick.h"
#include "ball/bhv_wing_half_kick.h"
#include "ball/korvex_body_dribble2009.h"
#include "ball/zentorik_pass.h"

#include "recording_agent.h"

#include <rcsc/message/audio_memory.h>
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

TEST(WingKick, PassAmongNearTeammatesCountsWithin7m)
{
    // Too tired to kick and run (stamina 300); their goalie at (50, 0) and a defender at
    // (45, 30). Teammate 9 behind at (6.5, -20.5) and teammate 10 at (13, -23) lie within 7 m
    // of (x + 2, y + 2); a third teammate 9 m from that point is not near: no pass among
    // three, whereas one 6 m from it makes the third.
    for (const double third : {9.0, 6.0}) {
        Korvex_BodyDribble2009::resetMemory();
        rcsc_test::RecordingAgent agent;
        const Vector2D self(11.0, -25.0);
        agent.builder().self(self, 0.0).ball(self + Vector2D(0.5, 0.0)).selfStamina(300.0);
        agent.builder().opponent(1, {50.0, 0.0}).goalie();
        agent.builder().opponent(2, {45.0, 30.0});
        agent.builder().teammate(9, {6.5, -20.5}).body(135.0);
        agent.builder().teammate(10, {13.0, -23.0}).posCount(5);
        agent.builder().teammate(11, Vector2D(13.0, -23.0) + Vector2D(third, 0.0)).posCount(5);
        agent.builder().opponent(3, {8.0, -28.5});
        agent.builder().update();
        agent.mutableWorld().setDirCount(0);
        ASSERT_TRUE(Zentorik::get_best_pass(agent.world(), Zentorik::PASS_ALL, false)) << third;
        testing::internal::CaptureStdout();
        EXPECT_TRUE(agent.run(Bhv_WingHalfKick(agent.world())));
        testing::internal::GetCapturedStdout();
        const rcsc::AudioMemory::Ptr heard = agent.heardSay();
        const int receiver = heard && !heard->pass().empty() ? heard->pass().front().receiver_ : 0;
        EXPECT_EQ(receiver, third < 7.0 ? 9 : 0) << third;
    }
    Korvex_BodyDribble2009::resetMemory();
}
