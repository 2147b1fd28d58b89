// The coach's world model fed with a real session and with situations built by hand.
#include <rcsc/coach/coach_message_parser.h>
#include <rcsc/coach/global_player_object.h>
#include <rcsc/coach/global_world_model.h>
#include <rcsc/param/server_param.h>

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

using namespace rcsc;

namespace {

// Feeds one server text to the model as the agent does; returns false when unreadable.
bool feed(GlobalWorldModel& wm, const std::string& text)
{
    std::optional<CoachMessage> msg = parse_coach_message(text);
    if (!msg) return false;
    if (auto* see = std::get_if<SeeGlobalMessage>(&*msg)) wm.updateSeeGlobal(*see);
    if (auto* ref = std::get_if<RefereeHear>(&*msg)) wm.updateReferee(*ref);
    if (auto* chg = std::get_if<ChangePlayerTypeNotice>(&*msg)) wm.updateChangePlayerType(*chg);
    return true;
}

std::string seeGlobal(long t, const std::string& players)
{
    return "(see_global " + std::to_string(t) + " ((g r) 52.5 0) ((g l) -52.5 0) ((b) 1 2 0 0) "
        + players + ")";
}

}  // namespace

TEST(GlobalWorldModel, FollowsTheRealSession)
{
    GlobalWorldModel wm;
    wm.init("Alpha", LEFT);
    std::ifstream in(std::string(FIXTURE_DIR) + "/server-v19/coach-alpha.txt");
    std::string line;
    std::vector<GameTime> times;
    while (std::getline(in, line)) {
        ASSERT_TRUE(feed(wm, line)) << line;
        if (line.rfind("(see_global", 0) == 0) times.push_back(wm.time());
        if (line == "(hear 0 referee kick_off_l)") {
            // The stopped steps at cycle 0 are counted: the referee came after several.
            EXPECT_EQ(wm.gameMode().type(), GameMode::KickOff_);
            EXPECT_EQ(wm.gameMode().side(), LEFT);
            EXPECT_EQ(wm.gameMode().time().cycle(), 0);
        }
    }
    ASSERT_GE(times.size(), 3u);
    EXPECT_EQ(times[0], GameTime(0, 0));
    EXPECT_EQ(times[1], GameTime(0, 1));
    EXPECT_EQ(times[2], GameTime(0, 2));
    EXPECT_EQ(wm.time().stopped(), 0);
    EXPECT_GT(wm.time().cycle(), 100);

    EXPECT_EQ(wm.gameMode().type(), GameMode::PlayOn);
    EXPECT_EQ(wm.theirTeamName(), "Beta");
    ASSERT_EQ(wm.teammates().size(), 2u);
    EXPECT_EQ(wm.teammates()[0]->unum(), 1);
    EXPECT_TRUE(wm.teammates()[0]->goalie());
    EXPECT_EQ(wm.teammates()[1]->unum(), 2);
    EXPECT_EQ(wm.teammates()[1]->side(), LEFT);
    ASSERT_EQ(wm.opponents().size(), 1u);
    EXPECT_EQ(wm.opponents()[0]->side(), RIGHT);
    EXPECT_EQ(wm.opponents()[0]->pos(), Vector2D(20, -10));
    EXPECT_EQ(wm.ball().pos().x, wm.ball().pos().x);  // finite

    // Our number 2 was changed to type 3 before kick-off.
    EXPECT_EQ(wm.heteroID(LEFT, 2), 3);
    EXPECT_EQ(wm.teammate(2)->type(), 3);
    EXPECT_EQ(wm.heteroID(LEFT, 1), 0);
    EXPECT_EQ(wm.heteroID(RIGHT, 1), 0);
    EXPECT_EQ(wm.heteroID(RIGHT, 0), -1);
    EXPECT_EQ(wm.heteroID(NEUTRAL, 3), -1);
}

TEST(GlobalWorldModel, PlaysTheRightSideInAbsoluteCoordinates)
{
    GlobalWorldModel wm;
    wm.init("Beta", RIGHT);
    feed(wm, seeGlobal(3, "((p \"Alpha\" 1 goalie) -50 0 0 0 0 0) ((p \"Beta\" 1 goalie) 50 1 0 0 180 0)"));
    ASSERT_EQ(wm.teammates().size(), 1u);
    EXPECT_EQ(wm.teammates()[0]->side(), RIGHT);
    EXPECT_EQ(wm.teammates()[0]->pos(), Vector2D(50, 1));
    EXPECT_EQ(wm.opponent(1)->side(), LEFT);
    EXPECT_EQ(wm.theirSide(), LEFT);
}

TEST(GlobalWorldModel, HostilePlayerListsAreSurvived)
{
    GlobalWorldModel wm;
    wm.init("Alpha", LEFT);
    // A third team, a repeated number, and then the stable pointers across updates.
    feed(wm, seeGlobal(1, "((p \"Alpha\" 3) 0 0 0 0 0 0) ((p \"Beta\" 4) 1 1 0 0 0 0) "
                          "((p \"Gamma\" 5) 2 2 0 0 0 0) ((p \"Alpha\" 3) 9 9 0 0 0 0)"));
    ASSERT_EQ(wm.teammates().size(), 1u);
    EXPECT_EQ(wm.teammates()[0]->pos(), Vector2D(0, 0));
    ASSERT_EQ(wm.opponents().size(), 1u);
    const GlobalPlayerObject* first = wm.teammates()[0];
    feed(wm, seeGlobal(2, "((p \"Alpha\" 3) 5 5 0 0 0 0)"));
    EXPECT_EQ(wm.teammates()[0], first);
    EXPECT_EQ(first->pos(), Vector2D(5, 5));
    EXPECT_TRUE(wm.opponents().empty());
    EXPECT_EQ(wm.opponent(4), nullptr);
    // An unknown referee text keeps the mode.
    EXPECT_FALSE(wm.updateReferee(RefereeHear{2, "nonsense_mode"}));
    EXPECT_EQ(wm.gameMode().type(), GameMode::BeforeKickOff);
}

TEST(GlobalWorldModel, OpponentTypesFromAnnouncementsAndMotion)
{
    GlobalWorldModel wm;
    wm.init("Alpha", LEFT);
    wm.setPlayerTypeDecays({{0, 0.4}, {1, 0.45}, {2, 0.5}});
    EXPECT_EQ(wm.heteroID(RIGHT, 7), 0);
    wm.updateChangePlayerType(ChangePlayerTypeNotice{7, std::nullopt});
    EXPECT_EQ(wm.heteroID(RIGHT, 7), -1);
    // Opponent 7 runs steps of 0.6 m along x; its shown velocity is 0.5 of the step.
    for (long t = 1; t <= 5; ++t) {
        std::ostringstream p;
        p << "((p \"Beta\" 7) " << 0.6 * t << " 0 0.3 0 0 0)";
        feed(wm, seeGlobal(t, p.str()));
    }
    EXPECT_EQ(wm.heteroID(RIGHT, 7), 2);
    EXPECT_EQ(wm.opponent(7)->type(), 2);
    // A further announced change forgets it.
    wm.updateChangePlayerType(ChangePlayerTypeNotice{7, std::nullopt});
    EXPECT_EQ(wm.heteroID(RIGHT, 7), -1);
    // Our own change is known at once; bad numbers are ignored.
    wm.updateChangePlayerType(ChangePlayerTypeNotice{4, 2});
    EXPECT_EQ(wm.heteroID(LEFT, 4), 2);
    wm.setOurPlayerType(12, 3);
    wm.setOurPlayerType(5, -1);
    EXPECT_EQ(wm.heteroID(LEFT, 5), 0);
}

TEST(GlobalWorldModel, FreeformWindows)
{
    // Rules of the default server: windows of 20 cycles every 600 cycles of play_on.
    struct Case {
        const char* mode;
        long mode_start;
        long now;
        int sent;
        bool allowed;
    };
    const Case cases[] = {
        {"free_kick_r", 300, 320, 0, true},
        {"kick_in_l", 300, 340, 0, true},
        {"play_on", 100, 120, 0, false},
        {"play_on", 100, 700, 0, false},   // p = 600: not yet beyond the wait period
        {"play_on", 100, 701, 0, true},    // p = 601
        {"play_on", 100, 719, 0, true},    // p = 619
        {"play_on", 100, 720, 0, false},   // p = 620
        {"play_on", 100, 1300, 0, true},   // p = 1200: the second window opens
        {"free_kick_r", 300, 320, 128, false},
        {"free_kick_r", 6000, 6100, 128, true},  // a new allowance in extra time
        {"free_kick_r", 6000, 6100, 256, false},
    };
    for (const Case& c : cases) {
        GlobalWorldModel wm;
        wm.init("Alpha", LEFT);
        feed(wm, seeGlobal(c.mode_start, ""));
        wm.updateReferee(RefereeHear{c.mode_start, c.mode});
        feed(wm, seeGlobal(c.now, ""));
        for (int i = 0; i < c.sent; ++i) wm.incFreeformSendCount();
        const bool expected = c.allowed;
        EXPECT_EQ(wm.canSendFreeform(), expected) << c.mode << " " << c.mode_start << " -> " << c.now;
    }
    GlobalWorldModel wm;
    FreeformRules none;
    none.wait_period = 0;
    wm.setFreeformRules(none);
    feed(wm, seeGlobal(10, ""));
    wm.updateReferee(RefereeHear{10, "play_on"});
    feed(wm, seeGlobal(900, ""));
    EXPECT_FALSE(wm.canSendFreeform());  // no division by a zero period
    wm.updateReferee(RefereeHear{900, "free_kick_l"});
    EXPECT_TRUE(wm.canSendFreeform());
    EXPECT_EQ(wm.freeformSendCount(), 0);
}

TEST(GlobalWorldModel, NumbersOneAndElevenAreValidEverywhere)
{
    GlobalWorldModel wm;
    wm.init("Alpha", LEFT);
    feed(wm, seeGlobal(3, "((p \"Alpha\" 1) -50 0 0 0 0 0) ((p \"Alpha\" 11) 10 0 0 0 0 0) "
                          "((p \"Beta\" 1) 50 0 0 0 0 0) ((p \"Beta\" 11) -10 0 0 0 0 0)"));
    for (int unum : {1, 11}) {
        ASSERT_NE(wm.teammate(unum), nullptr) << unum;
        ASSERT_NE(wm.opponent(unum), nullptr) << unum;
        EXPECT_EQ(wm.teammate(unum)->unum(), unum);
        EXPECT_EQ(wm.opponent(unum)->unum(), unum);
        wm.setOurPlayerType(unum, 4);
        EXPECT_EQ(wm.heteroID(LEFT, unum), 4) << unum;
        wm.setOurPlayerType(unum, 0);
        EXPECT_EQ(wm.heteroID(LEFT, unum), 0) << unum;
        wm.updateChangePlayerType(ChangePlayerTypeNotice{unum, 5});
        EXPECT_EQ(wm.teammate(unum)->type(), 5) << unum;
        wm.updateChangePlayerType(ChangePlayerTypeNotice{unum, std::nullopt});
        EXPECT_EQ(wm.heteroID(RIGHT, unum), -1) << unum;
        EXPECT_EQ(wm.opponent(unum)->type(), -1) << unum;
    }
    for (int unum : {0, 12}) {
        EXPECT_EQ(wm.teammate(unum), nullptr) << unum;
        EXPECT_EQ(wm.opponent(unum), nullptr) << unum;
        EXPECT_EQ(wm.heteroID(LEFT, unum), -1) << unum;
        wm.updateChangePlayerType(ChangePlayerTypeNotice{unum, std::nullopt});
    }
    // Not seen in this see_global: no object.
    EXPECT_EQ(wm.teammate(2), nullptr);
    EXPECT_EQ(wm.opponent(2), nullptr);
}

TEST(GlobalWorldModel, RefereeBelongsToTheLastStepsGameTime)
{
    GlobalWorldModel wm;
    wm.init("Alpha", LEFT);
    feed(wm, seeGlobal(0, ""));
    feed(wm, seeGlobal(0, ""));
    feed(wm, seeGlobal(0, ""));
    ASSERT_EQ(wm.time(), GameTime(0, 2));
    ASSERT_TRUE(feed(wm, "(hear 0 referee kick_off_l)"));
    EXPECT_EQ(wm.gameMode().time(), GameTime(0, 2));
    // A referee message of another cycle is placed at that cycle's first step.
    ASSERT_TRUE(feed(wm, "(hear 7 referee play_on)"));
    EXPECT_EQ(wm.gameMode().time(), GameTime(7, 0));
    EXPECT_FALSE(wm.updateReferee(RefereeHear{7, "no_such_mode"}));
    EXPECT_EQ(wm.gameMode().type(), GameMode::PlayOn);
}

// A player object nobody has seen yet is nobody: no side, number 0, no goalie, no flags,
// the default type. An entry that carries no flags (as the parser leaves one without any)
// clears every flag a previous entry set.
TEST(GlobalPlayerObject, UnseenPlayersAndEntriesWithoutFlags)
{
    const GlobalPlayerObject unseen;
    EXPECT_EQ(unseen.side(), NEUTRAL);
    EXPECT_EQ(unseen.unum(), 0);
    EXPECT_FALSE(unseen.goalie());
    EXPECT_EQ(unseen.pos(), Vector2D(0.0, 0.0));
    EXPECT_FALSE(unseen.isPointing());
    EXPECT_FALSE(unseen.isKicking());
    EXPECT_FALSE(unseen.isTackling());
    EXPECT_FALSE(unseen.isFouled());
    EXPECT_EQ(unseen.card(), CardKind::None);
    EXPECT_EQ(unseen.type(), 0);

    GlobalSeenPlayer flagged;
    flagged.unum = 4;
    flagged.goalie = true;
    flagged.pointto_dir = 30.0;
    flagged.kicking = flagged.tackling = flagged.fouled = true;
    flagged.card = CardKind::Red;
    GlobalPlayerObject p;
    p.update(LEFT, flagged, 3);
    ASSERT_TRUE(p.goalie() && p.isPointing() && p.isKicking() && p.isTackling() && p.isFouled());

    const GlobalSeenPlayer plain;
    EXPECT_EQ(plain.unum, 0);
    p.update(RIGHT, plain, 2);
    EXPECT_EQ(p.side(), RIGHT);
    EXPECT_FALSE(p.goalie());
    EXPECT_FALSE(p.isPointing());
    EXPECT_FALSE(p.isKicking());
    EXPECT_FALSE(p.isTackling());
    EXPECT_FALSE(p.isFouled());
    EXPECT_EQ(p.card(), CardKind::None);
    EXPECT_EQ(p.type(), 2);
}

// Until the server's parameters arrive the free-form limits are the server's defaults, the
// same numbers ServerParam starts with.
TEST(GlobalWorldModel, FreeformRulesStartAtTheServersDefaults)
{
    const FreeformRules rules;
    const ServerParam sp;
    EXPECT_EQ(rules.wait_period, 600);
    EXPECT_EQ(rules.send_period, 20);
    EXPECT_EQ(rules.count_max, 128);
    EXPECT_EQ(rules.game_length, 6000);
    EXPECT_EQ(rules.wait_period, sp.freeformWaitPeriod());
    EXPECT_EQ(rules.send_period, sp.freeformSendPeriod());
    EXPECT_EQ(rules.count_max, sp.sayCoachCountMax());
    EXPECT_EQ(rules.game_length, static_cast<long>(sp.halfTime()) * sp.nrNormalHalfs());
}
