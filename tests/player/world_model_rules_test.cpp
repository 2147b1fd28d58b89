// The world model's bookkeeping rules, one small scene each: the player type tables.
#include <rcsc/param/server_param.h>
#include <rcsc/player/world_model.h>

#include <gtest/gtest.h>

using rcsc::Vector2D;

namespace {

// Nothing is known of anybody's type before the server or our coach says it: every number
// reads -1 (unknown), which the tackle and offside estimates take as "assume the widest".
TEST(WorldModelRules, TypesAreUnknownUntilAnnounced) {
    rcsc::ServerParam::instance().setDefaults();
    rcsc::WorldModel wm;
    wm.init("Alpha", rcsc::LEFT, 5, false);
    for (int unum = 1; unum <= rcsc::MAX_PLAYER; ++unum) {
        SCOPED_TRACE(unum);
        EXPECT_EQ(wm.teammatePlayerTypeId(unum), -1);
        EXPECT_EQ(wm.opponentPlayerTypeId(unum), -1);
    }
}

// Our coach's analysis of an opponent's type: a type id outside the server's range is
// unknown (-1), not the default type 0, both in the table and on the opponent we know.
TEST(WorldModelRules, OpponentTypeOutsideTheRangeIsUnknown) {
    rcsc::ServerParam::instance().setDefaults();
    struct Case {
        int type;
        int expected;
    };
    const Case cases[] = {
        {5, 5}, {0, 0}, {99, 99}, {-1, -1}, {100, -1}, {150, -1}, {-2, -1}, {-40, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        rcsc::WorldModel wm;
        wm.init("Alpha", rcsc::LEFT, 5, false);
        rcsc::PlayerObject& opp = wm.addPlayer(rcsc::RIGHT, 3, Vector2D(10.0, 0.0), 0);
        opp.setPlayerType(7);
        wm.setOpponentPlayerType(3, c.type);
        EXPECT_EQ(wm.opponentPlayerTypeId(3), c.expected);
        EXPECT_EQ(opp.playerTypeId(), c.expected);
        // Another number is not affected.
        EXPECT_EQ(wm.opponentPlayerTypeId(4), -1);
    }
}

}  // namespace
