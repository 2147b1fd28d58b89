// The set-play clock of the world model: the count since the restart began, and a restart the
// referee announces again; the teammate who took our set-play kick, barred until another
// player touches the ball.
#include <rcsc/param/server_param.h>
#include <rcsc/player/world_model.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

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

TEST(WorldSetPlay, AnyTouchButTheBarredTeammatesEndsItsBar) {
    // We are the left 8; our 7 takes a free kick at 50 and may not play the ball again
    // until another player has. Each case: the touches that follow (side NEUTRAL: a kick
    // nobody could tell), and the teammate still barred after them.
    constexpr rcsc::SideID US = rcsc::LEFT;
    constexpr rcsc::SideID THEM = rcsc::RIGHT;
    struct Touch {
        rcsc::SideID side;
        int unum;
        long cycle;
    };
    struct Case {
        const char* name;
        std::vector<Touch> touches;
        int barred;
    };
    const int NONE = rcsc::UNUM_UNKNOWN;
    const Case cases[] = {
        {"nobody since", {}, 7},
        {"7 plays it again", {{US, 7, 52}}, 7},
        {"we play it", {{US, 8, 52}}, NONE},
        {"we play it, then 7 again", {{US, 8, 52}, {US, 7, 54}}, NONE},
        {"another teammate", {{US, 9, 52}}, NONE},
        {"a teammate of unknown number", {{US, NONE, 52}}, NONE},
        {"the opponents' 7", {{THEM, 7, 52}}, NONE},
        {"a kick nobody could tell", {{rcsc::NEUTRAL, NONE, 52}}, NONE},
    };
    for (const Case& c : cases) {
        rcsc::BallTouchRecord record;
        record.init(US, 8);
        rcsc::GameMode free_kick;
        free_kick.update("free_kick_l", rcsc::GameTime(50, 0));
        record.addKick(US, 7, rcsc::GameTime(50, 0), free_kick);
        rcsc::GameMode play_on;
        play_on.update("play_on", rcsc::GameTime(50, 0));
        for (const Touch& t : c.touches) {
            if (t.side == rcsc::NEUTRAL) {
                record.addUnknownKick(rcsc::GameTime(t.cycle, 0));
            } else {
                record.addKick(t.side, t.unum, rcsc::GameTime(t.cycle, 0), play_on);
            }
        }
        EXPECT_EQ(record.teammateSetPlayKicker(), c.barred) << c.name;
    }
}

TEST(WorldSetPlay, TeammateThatPlaysOnAfterOurTouchIsInOurInterceptTable) {
    // 7 took our free kick, we (8) played the ball, 7 had it again and lost it: the slow
    // ball rolls to 7, and our intercept table must count it as the fastest teammate.
    rcsc::ServerParam::instance().setDefaults();
    for (const bool we_touched : {false, true}) {
        rcsc::WorldModel wm;
        wm.init("Alpha", rcsc::LEFT, 8, false);
        wm.setTime(rcsc::GameTime(56, 0));
        rcsc::GameMode play_on;
        play_on.update("play_on", rcsc::GameTime(51, 0));
        wm.setGameMode(play_on);
        wm.selfRef().setPos(rcsc::Vector2D(-20.0, 0.0), 0);
        wm.ballRef().setPos(rcsc::Vector2D(0.0, 0.0), 0);
        wm.ballRef().setVel(rcsc::Vector2D(0.3, 0.0), 0);
        wm.addPlayer(rcsc::LEFT, 7, rcsc::Vector2D(3.0, 0.5), 0).setVel(rcsc::Vector2D(0.0, 0.0), 0);
        rcsc::BallTouchRecord& record = wm.ballTouchRecordRef();
        rcsc::GameMode free_kick;
        free_kick.update("free_kick_l", rcsc::GameTime(50, 0));
        record.addKick(rcsc::LEFT, 7, rcsc::GameTime(50, 0), free_kick);
        if (we_touched) record.addKick(rcsc::LEFT, 8, rcsc::GameTime(52, 0), play_on);
        record.addKick(rcsc::LEFT, 7, rcsc::GameTime(54, 0), play_on);
        wm.updateJustBeforeDecision(wm.time());
        const rcsc::PlayerObject* fastest = wm.interceptTable().fastestTeammate();
        if (we_touched) {
            ASSERT_NE(fastest, nullptr);
            EXPECT_EQ(fastest->unum(), 7);
        } else {
            // 7 itself played it last after its free kick: still barred.
            EXPECT_EQ(fastest, nullptr);
        }
    }
}
