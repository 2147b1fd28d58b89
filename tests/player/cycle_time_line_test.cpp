// The --debug_cycle_time line: the stage times, then the notes a decision added.
#include <rcsc/player/player_agent.h>

#include <gtest/gtest.h>

TEST(CycleTimeLine, StageTimesThenNotes) {
    rcsc::CycleProfile p;
    p.world_ms = 0.1;
    p.decide_ms = 1.25;
    p.actions_ms = 0.05;
    p.communication_ms = 0.0004;
    p.send_ms = 0.02;
    const rcsc::GameTime t(120, 3);
    EXPECT_EQ(rcsc::PlayerAgent::cycleTimeLine(t, p, ""), "120 3 1.420 0.100 1.250 0.050 0.000 0.020");
    EXPECT_EQ(rcsc::PlayerAgent::cycleTimeLine(t, p, "safety_hold other"),
              "120 3 1.420 0.100 1.250 0.050 0.000 0.020 safety_hold other");
}
