// The world model's tables and queries outside the sensors' main path: player types the
// server changes, cards on us and on others, the goalies, the nearest opponent to us, the
// view-count query's edges, and a see that arrives without its sense_body.
#include <rcsc/param/player_type_set.h>
#include <rcsc/param/server_param.h>
#include <rcsc/player/world_model.h>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>

using rcsc::AbstractPlayerObject;
using rcsc::GameTime;
using rcsc::PlayerTypeChange;
using rcsc::Vector2D;
using rcsc::WorldModel;

namespace {

// Self, number 5 of `side`, at the origin facing +x at game time 10, the ball 10 m ahead.
std::unique_ptr<WorldModel> make_world(rcsc::SideID side = rcsc::LEFT) {
    // ServerParam and PlayerTypeSet are process-wide singletons, so each world first resets them;
    // otherwise a type parsed by one test, such as type 2 in PlayerTypeOfANumber, would leak into
    // the next.
    rcsc::ServerParam::instance().setDefaults();
    rcsc::PlayerTypeSet::instance().clear();
    auto wm = std::make_unique<WorldModel>();
    wm->init("Alpha", side, 5, false);
    wm->setTime(GameTime(10, 0));
    wm->selfRef().setPos(Vector2D(0.0, 0.0), 0);
    wm->selfRef().setBody(rcsc::AngleDeg(0.0), 0);
    wm->ballRef().setPos(Vector2D(10.0, 0.0), 0);
    return wm;
}

// Changes to our types are taken for numbers 1 to 11 and type ids 0 to 99. A missing type, an id
// outside that range or a bad number leaves everything as it was. A change reported for an
// opponent does not say the new type, so that opponent's type becomes -1 (unknown).
TEST(WorldQueries, OurTypeChangesAreTakenTheirsHidden) {
    struct Case {
        const char* name;
        bool ours;
        int unum;
        std::optional<int> type;
        // The type ids expected afterwards in the teammate table, the self entry (number 5) and
        // the opponent table. For "our own new type", self becomes 4 while teammate 3 keeps 2.
        int teammate3, self, opponent4;  // type ids afterwards
    };
    // Before: teammate 3 of type 2, self of type 1, opponent 4 of type 6.
    const Case cases[] = {
        {"teammate's new type", true, 3, 5, 5, 1, 6},
        {"type 0", true, 3, 0, 0, 1, 6},
        {"type 99", true, 3, 99, 99, 1, 6},
        {"our own new type", true, 5, 4, 2, 4, 6},
        {"ours without a type", true, 3, std::nullopt, 2, 1, 6},
        {"type beyond the range", true, 3, 100, 2, 1, 6},
        {"negative type", true, 3, -1, 2, 1, 6},
        {"number 0", true, 0, 5, 2, 1, 6},
        {"number 12", true, 12, 5, 2, 1, 6},
        {"an opponent's change", false, 4, std::nullopt, 2, 1, -1},
        {"an opponent's change with a bad number", false, 12, std::nullopt, 2, 1, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto wm = make_world();
        rcsc::PlayerObject& mate = wm->addPlayer(rcsc::LEFT, 3, Vector2D(-5.0, 0.0), 0);
        wm->addPlayer(rcsc::RIGHT, 4, Vector2D(5.0, 0.0), 0);
        // Ours are set through the same updatePlayerType path under test; the opponent's type is
        // set directly, since a change on their side never carries one.
        wm->updatePlayerType(true, PlayerTypeChange{3, 2});
        wm->updatePlayerType(true, PlayerTypeChange{5, 1});
        wm->setOpponentPlayerType(4, 6);
        wm->rebuildLists();
        // Checks the starting state, including that the table value has reached the teammate
        // object, so that a case fails only on the change under test.
        ASSERT_EQ(mate.playerTypeId(), 2);

        wm->updatePlayerType(c.ours, PlayerTypeChange{c.unum, c.type});
        EXPECT_EQ(wm->teammatePlayerTypeId(3), c.teammate3);
        // The table and the player object are both checked, because a change must reach each of
        // them.
        EXPECT_EQ(mate.playerTypeId(), c.teammate3);
        EXPECT_EQ(wm->teammatePlayerTypeId(5), c.self);
        EXPECT_EQ(wm->self().playerTypeId(), c.self);
        EXPECT_EQ(wm->opponentPlayerTypeId(4), c.opponent4);
        EXPECT_EQ(wm->opponent(4)->playerTypeId(), c.opponent4);
        // Whatever the case did, numbers outside 1 to 11 read as -1 from both tables.
        for (int bad : {0, 12, -1}) {
            EXPECT_EQ(wm->teammatePlayerTypeId(bad), -1);
            EXPECT_EQ(wm->opponentPlayerTypeId(bad), -1);
        }
    }
    // Numbers 1 and 11 are players: the table holds them.
    auto wm = make_world();
    // Both ends of the number range are stored, so the bounds are inclusive.
    wm->updatePlayerType(true, PlayerTypeChange{1, 7});
    wm->updatePlayerType(true, PlayerTypeChange{11, 8});
    wm->setOpponentPlayerType(1, 3);
    wm->setOpponentPlayerType(11, 9);
    EXPECT_EQ(wm->teammatePlayerTypeId(1), 7);
    EXPECT_EQ(wm->teammatePlayerTypeId(11), 8);
    EXPECT_EQ(wm->opponentPlayerTypeId(1), 3);
    EXPECT_EQ(wm->opponentPlayerTypeId(11), 9);
    // Writes to numbers 0 and 12 must not land in any slot; no slot was given type 4 before, so
    // any 4 found reveals a stray write.
    wm->setOpponentPlayerType(0, 4);
    wm->setOpponentPlayerType(12, 4);
    for (int unum = 1; unum <= rcsc::MAX_PLAYER; ++unum) EXPECT_NE(wm->opponentPlayerTypeId(unum), 4) << unum;
}

// A type the server announced is what the tables give for a player of that type; an
// unknown one is the default type.
TEST(WorldQueries, PlayerTypeOfANumber) {
    auto wm = make_world();
    // With the server's usual player_size 0.3 and ball_size 0.085, a margin of 0.9 gives a
    // kickable area of 0.9 + 0.385 = 1.285. The default type's 0.7 margin gives 1.085.
    ASSERT_TRUE(rcsc::PlayerTypeSet::instance().parse(std::string_view("(player_type (id 2)(kickable_margin 0.9))")));
    wm->updatePlayerType(true, PlayerTypeChange{3, 2});
    wm->setOpponentPlayerType(4, 2);
    EXPECT_NEAR(wm->teammatePlayerType(3)->kickableArea(), 1.285, 1e-9);
    EXPECT_NEAR(wm->opponentPlayerType(4)->kickableArea(), 1.285, 1e-9);
    // Teammate 4 and opponent 3 never got a type, so they fall back to the default type.
    EXPECT_NEAR(wm->teammatePlayerType(4)->kickableArea(), 1.085, 1e-9);
    EXPECT_NEAR(wm->opponentPlayerType(3)->kickableArea(), 1.085, 1e-9);
    // The parsed type would otherwise stay in the singleton after this test.
    rcsc::PlayerTypeSet::instance().clear();
}

TEST(WorldQueries, CardsMarkUsAndOthersARedOneSendsOthersOff) {
    struct Case {
        const char* name;
        rcsc::SideID our_side;
        const char* text;
        AbstractPlayerObject::Card self, mate3, opp3;
        bool mate3_gone, opp3_gone;
        // These defaults let most cases leave out the two players whose cards seldom change.
        AbstractPlayerObject::Card opp5 = AbstractPlayerObject::NO_CARD;
        AbstractPlayerObject::Card mate11 = AbstractPlayerObject::NO_CARD;
    };
    using C = AbstractPlayerObject;
    const Case cases[] = {
        {"yellow to us", rcsc::LEFT, "yellow_card_l_5", C::YELLOW, C::NO_CARD, C::NO_CARD, false, false},
        {"red to us", rcsc::LEFT, "red_card_l_5", C::RED, C::NO_CARD, C::NO_CARD, false, false},
        {"yellow to a teammate", rcsc::LEFT, "yellow_card_l_3", C::NO_CARD, C::YELLOW, C::NO_CARD, false, false},
        {"red to a teammate", rcsc::LEFT, "red_card_l_3", C::NO_CARD, C::NO_CARD, C::NO_CARD, true, false},
        {"yellow to an opponent", rcsc::LEFT, "yellow_card_r_3", C::NO_CARD, C::NO_CARD, C::YELLOW, false, false},
        {"their number 5 is not us", rcsc::LEFT, "yellow_card_r_5", C::NO_CARD, C::NO_CARD, C::NO_CARD, false, false,
         C::YELLOW},
        {"on the right side", rcsc::RIGHT, "red_card_r_5", C::RED, C::NO_CARD, C::NO_CARD, false, false},
        {"their red on the right side", rcsc::RIGHT, "red_card_l_3", C::NO_CARD, C::NO_CARD, C::NO_CARD, false, true},
        {"yellow to number 11", rcsc::LEFT, "yellow_card_l_11", C::NO_CARD, C::NO_CARD, C::NO_CARD, false, false,
         C::NO_CARD, C::YELLOW},
        {"number 12", rcsc::LEFT, "red_card_l_12", C::NO_CARD, C::NO_CARD, C::NO_CARD, false, false},
        {"number 0", rcsc::LEFT, "yellow_card_l_0", C::NO_CARD, C::NO_CARD, C::NO_CARD, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto wm = make_world(c.our_side);
        const rcsc::SideID them = c.our_side == rcsc::LEFT ? rcsc::RIGHT : rcsc::LEFT;
        wm->addPlayer(c.our_side, 3, Vector2D(-5.0, 0.0), 0);
        wm->addPlayer(c.our_side, 11, Vector2D(-6.0, 0.0), 0);
        wm->addPlayer(them, 3, Vector2D(5.0, 0.0), 0);
        wm->addPlayer(them, 5, Vector2D(6.0, 0.0), 0);
        wm->rebuildLists();
        // The card arrives as a play-mode message; a number of 0 or 12 must be accepted without
        // marking anyone.
        ASSERT_TRUE(wm->updatePlayMode(c.text, GameTime(10, 0)));
        // A second rebuild is needed so that a player sent off by a red card drops out of the
        // teammate or opponent lists. A red to us only marks self, which stays.
        wm->rebuildLists();
        EXPECT_EQ(wm->self().card(), c.self);
        if (c.mate3_gone) {
            EXPECT_EQ(wm->teammate(3), nullptr);
        } else {
            ASSERT_NE(wm->teammate(3), nullptr);
            EXPECT_EQ(wm->teammate(3)->card(), c.mate3);
        }
        if (c.opp3_gone) {
            EXPECT_EQ(wm->opponent(3), nullptr);
        } else {
            ASSERT_NE(wm->opponent(3), nullptr);
            EXPECT_EQ(wm->opponent(3)->card(), c.opp3);
        }
        // Teammates excludes self, so two added teammates give 2, or 1 once number 3 is sent off.
        EXPECT_EQ(wm->teammates().size(), c.mate3_gone ? 1u : 2u);
        EXPECT_EQ(wm->opponents().size(), c.opp3_gone ? 1u : 2u);
        // Number 11 and opponent 5 are never sent off, so their objects are always present here.
        EXPECT_EQ(wm->teammate(11)->card(), c.mate11);
        EXPECT_EQ(wm->opponent(5)->card(), c.opp5);
    }
}

TEST(WorldQueries, GoaliesAndTheNearestOpponentToUs) {
    auto wm = make_world();
    EXPECT_EQ(wm->getTeammateGoalie(), nullptr);
    EXPECT_EQ(wm->getOpponentGoalie(), nullptr);
    // With no players known, every query returns null rather than a default player.
    EXPECT_EQ(wm->getOpponentNearestToSelf(10, true), nullptr);
    wm->addPlayer(rcsc::LEFT, 2, Vector2D(-20.0, 0.0), 0);
    wm->addPlayer(rcsc::LEFT, 1, Vector2D(-50.0, 0.0), 0).setGoalie(true);
    wm->addPlayer(rcsc::RIGHT, 4, Vector2D(6.0, 0.0), 0);
    wm->addPlayer(rcsc::RIGHT, 1, Vector2D(2.0, 1.0), 0).setGoalie(true);
    // Distances from self at the origin: 7 is about 1.41 m away with count 4, goalie 1 about 2.24
    // m, 4 is 6 m, and ghost 8 is 0.5 m.
    wm->addPlayer(rcsc::RIGHT, 7, Vector2D(-1.0, -1.0), 4);
    wm->addPlayer(rcsc::RIGHT, 8, Vector2D(0.5, 0.0), 0).setGhostCount(1);
    wm->rebuildLists();
    // The nearest teammate to a point leaves out ghosts and players seen too long ago.
    wm->addPlayer(rcsc::LEFT, 9, Vector2D(-21.0, 0.0), 0).setGhostCount(1);
    wm->addPlayer(rcsc::LEFT, 10, Vector2D(-20.8, 0.0), 6);
    wm->rebuildLists();
    double dist = 0.0;
    // With threshold 5, only number 2 qualifies, at a distance of 1.0, which is written through
    // the pointer.
    ASSERT_NE(wm->getTeammateNearestTo(Vector2D(-21.0, 0.0), 5, &dist), nullptr);
    EXPECT_EQ(wm->getTeammateNearestTo(Vector2D(-21.0, 0.0), 5, &dist)->unum(), 2);
    EXPECT_DOUBLE_EQ(dist, 1.0);
    EXPECT_EQ(wm->getTeammateNearestTo(Vector2D(-21.0, 0.0), 6, &dist)->unum(), 10);
    ASSERT_NE(wm->getTeammateGoalie(), nullptr);
    EXPECT_EQ(wm->getTeammateGoalie()->unum(), 1);
    ASSERT_NE(wm->getOpponentGoalie(), nullptr);
    EXPECT_EQ(wm->getOpponentGoalie()->unum(), 1);

    struct Case {
        int count_thr;
        bool with_goalie;
        int expected;
    };
    // The ghost (8) never counts; 7 only while its count 4 is allowed; the goalie only when asked.
    const Case cases[] = {{10, true, 7}, {4, true, 7}, {3, true, 1}, {3, false, 4}, {10, false, 7}, {-1, true, 0}};
    for (const Case& c : cases) {
        const rcsc::PlayerObject* p = wm->getOpponentNearestToSelf(c.count_thr, c.with_goalie);
        if (c.expected == 0) {
            EXPECT_EQ(p, nullptr) << c.count_thr;
            continue;
        }
        ASSERT_NE(p, nullptr) << c.count_thr << " " << c.with_goalie;
        EXPECT_EQ(p->unum(), c.expected) << c.count_thr << " " << c.with_goalie;
    }
}

TEST(WorldQueries, DirRangeCountEdges) {
    auto wm = make_world();
    // Every direction sector gets the count 3, so max and ave are 3 and sum is 3 times the number
    // of sectors.
    wm->setDirCount(3);
    struct Case {
        double width;
        int sectors, max, sum, ave;
    };
    // Sectors are 5 degrees wide, centred at 2.5 + 5k: a sector counts when its centre lies
    // within half the width.
    const Case cases[] = {
        {0.0, 0, 0, 0, 0},     {-10.0, 0, 0, 0, 0},      {std::nan(""), 0, 0, 0, 0},
        {5.0, 2, 3, 6, 3},     {4.9, 0, 0, 0, 0},        {15.0, 4, 3, 12, 3},
        {360.0, 72, 3, 216, 3}, {1000.0, 72, 3, 216, 3},
    };
    for (const Case& c : cases) {
        // The outputs start at -1, so a width that covers nothing must visibly write 0 to them.
        int max = -1, sum = -1, ave = -1;
        EXPECT_EQ(wm->dirRangeCount(rcsc::AngleDeg(0.0), c.width, &max, &sum, &ave), c.sectors) << c.width;
        EXPECT_EQ(max, c.max) << c.width;
        EXPECT_EQ(sum, c.sum) << c.width;
        EXPECT_EQ(ave, c.ave) << c.width;
    }
    // Null output pointers are allowed; only the sector count is returned.
    EXPECT_EQ(wm->dirRangeCount(rcsc::AngleDeg(0.0), 5.0, nullptr, nullptr, nullptr), 2);
    // A zero width covers nothing, even looking straight at a sector's centre.
    EXPECT_EQ(wm->dirRangeCount(rcsc::AngleDeg(2.5), 0.0, nullptr, nullptr, nullptr), 0);
    // Both -180 and 180 resolve to a sector, so the wrap point reads the set count.
    for (double d : {-180.0, -177.0, 0.0, 179.9, 180.0}) EXPECT_EQ(wm->dirCount(rcsc::AngleDeg(d)), 3) << d;
}

// A see whose sense_body never came starts its game time itself.
TEST(WorldQueries, ASeeWithoutItsSenseBodyStartsTheGameTime) {
    auto wm = make_world();
    // An empty see is enough: only the times are checked, not any sighting.
    rcsc::VisualSensor see;
    wm->updateAfterSee(see, GameTime(11, 0));
    EXPECT_EQ(wm->time(), GameTime(11, 0));
    EXPECT_EQ(wm->seeTime(), GameTime(11, 0));
    // The sense_body time stays none, so code can still tell that no sense_body arrived for cycle
    // 11.
    EXPECT_EQ(wm->senseBodyTime(), GameTime::none());
}

}  // namespace
