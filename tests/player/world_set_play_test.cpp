// The set-play clock of the world model: the count since the restart began, and a restart the
// referee announces again.
#include <rcsc/player/world_model.h>

#include <gtest/gtest.h>

#include <string>

namespace {

// One sense_body at `cycle` (the set-play count moves on with each new game time).
void sense(rcsc::WorldModel& wm, long cycle) {
    wm.updateAfterSenseBody(rcsc::BodySensor(), rcsc::CommandRecord(), rcsc::GameTime(cycle, 0));
}

}  // namespace

TEST(WorldSetPlay, ASetPlayAnnouncedAgainCountsFromItsRestart) {
    // The referee retakes a goal kick the receiver touched inside the area by announcing it
    // again; its drop-ball clock starts over, and so must ours. The mode's own time stays.
    struct Case {
        const char* first;
        const char* again;
        long again_at;
        bool restarts;
    };
    const Case cases[] = {
        {"goal_kick_l", "goal_kick_l", 170, true},
        {"kick_in_r", "kick_in_r", 170, true},
        {"goal_kick_l", "goal_kick_l", 100, false},  // the same message twice in one cycle
        {"play_on", "play_on", 170, false},          // no set play
    };
    for (const Case& c : cases) {
        rcsc::WorldModel wm;
        wm.init("Alpha", rcsc::LEFT, 3, false);
        sense(wm, 100);
        ASSERT_TRUE(wm.updatePlayMode(c.first, rcsc::GameTime(100, 0)));
        for (long t = 101; t <= 170; ++t) sense(wm, t);
        ASSERT_EQ(wm.setplayCount(), 70) << c.first;
        ASSERT_TRUE(wm.updatePlayMode(c.again, rcsc::GameTime(c.again_at, 0)));
        EXPECT_EQ(wm.setplayCount(), c.restarts ? 0 : 70) << c.again << " at " << c.again_at;
        EXPECT_EQ(wm.lastSetPlayStartTime(), rcsc::GameTime(c.restarts ? 170 : 100, 0)) << c.again;
        EXPECT_EQ(wm.gameMode().time(), rcsc::GameTime(100, 0)) << c.again;
    }
}
