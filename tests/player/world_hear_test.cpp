// A ball and players heard from teammates reach the world model before the decision: when
// they are taken, blended with our own estimate, joined to a known player or ignored.
#include <rcsc/message/audio_memory.h>
#include <rcsc/player/world_model.h>

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <optional>

using rcsc::GameTime;
using rcsc::Vector2D;
using rcsc::WorldModel;

namespace {

constexpr int SPEAKER = 7;
constexpr int NEVER = rcsc::BallObject::COUNT_NEVER;

struct HearCase {
    const char* name;
    int own_count;                 // our ball's position count (NEVER: no estimate)
    Vector2D own_pos;
    long heard_cycle;              // the decision is at cycle 20
    Vector2D heard_pos;
    Vector2D heard_vel;
    std::optional<Vector2D> speaker;  // where we know the speaker to be
    Vector2D expected_pos;
    double tolerance;
    int expected_count;
};

TEST(WorldHear, HeardBallIsTakenBlendedOrIgnored) {
    const Vector2D own_vel(0.5, -0.2);
    const HearCase cases[] = {
        // Nothing of our own: the heard ball is all we know.
        {"no estimate", NEVER, Vector2D(), 20, Vector2D(5.0, 5.0), own_vel, Vector2D(20.0, 5.0), Vector2D(5.0, 5.0),
         1e-9, 1},
        // A message of the previous game time describes a ball already predicted past it.
        {"old message", NEVER, Vector2D(), 19, Vector2D(5.0, 5.0), own_vel, Vector2D(20.0, 5.0), Vector2D(), 1e-9,
         NEVER},
        // Our own sight of this game time wins.
        {"seen now", 0, Vector2D(10.0, 0.0), 20, Vector2D(12.0, 0.0), own_vel, Vector2D(11.0, 0.0),
         Vector2D(10.0, 0.0), 1e-9, 0},
        // Our sight of a cycle ago from nearby beats a speaker 25 m away that agrees with it.
        {"far speaker agrees", 1, Vector2D(10.0, 0.0), 20, Vector2D(10.6, 0.0), own_vel, Vector2D(35.0, 0.0),
         Vector2D(10.0, 0.0), 0.05, 1},
        // An unknown speaker is taken to be far: our fresh estimate still dominates.
        {"unknown speaker", 1, Vector2D(10.0, 0.0), 20, Vector2D(10.6, 0.0), own_vel, std::nullopt,
         Vector2D(10.0, 0.0), 0.05, 1},
        // A ball 6 m from our estimate was kicked while we did not look: the speaker knows.
        {"moved meanwhile", 1, Vector2D(10.0, 0.0), 20, Vector2D(16.0, 0.0), own_vel, Vector2D(17.0, 0.0),
         Vector2D(16.0, 0.0), 1e-9, 1},
        // Near our estimate but rolling the other way: kicked just now.
        {"kicked just now", 1, Vector2D(10.0, 0.0), 20, Vector2D(10.3, 0.0), Vector2D(-1.5, 0.0),
         Vector2D(35.0, 0.0), Vector2D(10.3, 0.0), 1e-9, 1},
    };
    for (const HearCase& c : cases) {
        SCOPED_TRACE(c.name);
        WorldModel wm;
        auto audio = boost::make_shared<rcsc::AudioMemory>();
        wm.setAudioMemory(audio);
        wm.init("Alpha", rcsc::LEFT, 2, false);
        wm.setTime(GameTime(20, 0));
        wm.selfRef().setPos(Vector2D(9.0, 0.0), 0);
        if (c.own_count < NEVER) {
            wm.ballRef().setPos(c.own_pos, c.own_count);
            wm.ballRef().setVel(own_vel, c.own_count);
        }
        if (c.speaker) wm.addPlayer(rcsc::LEFT, SPEAKER, *c.speaker, 0);
        wm.rebuildLists();
        audio->setBall(SPEAKER, c.heard_pos, c.heard_vel, GameTime(c.heard_cycle, 0));

        wm.updateJustBeforeDecision(GameTime(20, 0));

        EXPECT_EQ(wm.ball().posCount(), c.expected_count);
        if (c.expected_count < NEVER) {
            EXPECT_NEAR(wm.ball().pos().x, c.expected_pos.x, c.tolerance);
            EXPECT_NEAR(wm.ball().pos().y, c.expected_pos.y, c.tolerance);
            EXPECT_NEAR(wm.ball().distFromSelf(), wm.ball().pos().dist(Vector2D(9.0, 0.0)), 1e-9);
        }
        if (c.expected_count == 1 && c.expected_pos.dist(c.heard_pos) < 1e-9) {
            // Replaced outright: the heard velocity too.
            EXPECT_NEAR(wm.ball().vel().x, c.heard_vel.x, 1e-9);
            EXPECT_NEAR(wm.ball().vel().y, c.heard_vel.y, 1e-9);
        }
    }
}

}  // namespace

namespace {

constexpr long NOW = 30;

// A world of our player 7 (left) at the centre spot, with a fresh audio memory.
struct HearWorld {
    WorldModel wm;
    boost::shared_ptr<rcsc::AudioMemory> audio = boost::make_shared<rcsc::AudioMemory>();

    HearWorld() {
        wm.setAudioMemory(audio);
        wm.init("Alpha", rcsc::LEFT, 7, false);
        wm.setTime(GameTime(NOW, 0));
        wm.selfRef().setPos(Vector2D(0.0, 0.0), 0);
        wm.rebuildLists();
    }
    void decide(long cycle = NOW) {
        wm.setTime(GameTime(cycle, 0));
        wm.updateJustBeforeDecision(GameTime(cycle, 0));
    }
};

// A heard player joins its side's list under its number (1-11 ours, 12-22 theirs 1-11) at
// the heard place; a message about ourselves, a number outside 1-22, a place off the field
// (beyond 60 m along, 45 m across) or a message of an earlier game time adds nobody.
TEST(WorldHear, HeardPlayerJoinsItsSideByNumber) {
    enum Side { Ours, Theirs, Nobody };
    const struct {
        const char* name;
        int message_unum;
        Vector2D pos;
        long heard_cycle;
        Side side;
        int unum;
    } cases[] = {
        {"our 4", 4, Vector2D(10.0, 5.0), NOW, Ours, 4},
        {"our 1", 1, Vector2D(-45.0, 0.0), NOW, Ours, 1},
        {"our 11", 11, Vector2D(-20.0, -5.0), NOW, Ours, 11},
        {"ourselves", 7, Vector2D(1.0, 1.0), NOW, Nobody, 0},
        {"their 7 (our own number)", 18, Vector2D(20.0, -5.0), NOW, Theirs, 7},
        {"their 1", 12, Vector2D(45.0, 0.0), NOW, Theirs, 1},
        {"their 11", 22, Vector2D(30.0, 10.0), NOW, Theirs, 11},
        {"number 0", 0, Vector2D(10.0, 5.0), NOW, Nobody, 0},
        {"number 23", 23, Vector2D(10.0, 5.0), NOW, Nobody, 0},
        {"near the corner", 4, Vector2D(59.5, -44.5), NOW, Ours, 4},
        {"beyond the goal line", 4, Vector2D(60.5, 0.0), NOW, Nobody, 0},
        {"beyond our goal line", 15, Vector2D(-60.5, 0.0), NOW, Nobody, 0},
        {"beyond the touch line", 15, Vector2D(0.0, 45.5), NOW, Nobody, 0},
        {"said a game time ago", 4, Vector2D(10.0, 5.0), NOW - 1, Nobody, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        HearWorld w;
        w.audio->setPlayer(2, c.message_unum, c.pos, rcsc::AngleDeg(90.0), GameTime(c.heard_cycle, 0));
        w.decide();
        const WorldModel& wm = w.wm;
        EXPECT_EQ(wm.teammates().size(), c.side == Ours ? 1u : 0u);
        EXPECT_EQ(wm.opponents().size(), c.side == Theirs ? 1u : 0u);
        EXPECT_TRUE(wm.unknownPlayers().empty());
        if (c.side == Nobody) continue;
        const rcsc::PlayerObject* p = c.side == Ours ? wm.teammate(c.unum) : wm.opponent(c.unum);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->side(), c.side == Ours ? rcsc::LEFT : rcsc::RIGHT);
        EXPECT_NEAR(p->pos().dist(c.pos), 0.0, 1e-9);
        EXPECT_EQ(p->posCount(), 1);
        EXPECT_FALSE(p->goalie());
    }
}

// A heard player already known is updated in place, never duplicated: an estimate older
// than the message takes the heard place, one seen in the last game time keeps its own.
TEST(WorldHear, HeardPlayerUpdatesTheKnownOne) {
    for (const int count : {0, 1, 4}) {
        SCOPED_TRACE(count);
        HearWorld w;
        w.wm.addPlayer(rcsc::RIGHT, 3, Vector2D(15.0, 8.0), count);
        w.wm.rebuildLists();
        w.audio->setPlayer(2, 14, Vector2D(17.0, 8.0), std::nullopt, GameTime(NOW, 0));
        w.decide();
        ASSERT_EQ(w.wm.opponents().size(), 1u);
        const rcsc::PlayerObject* p = w.wm.opponent(3);
        ASSERT_NE(p, nullptr);
        const Vector2D expected = count >= 2 ? Vector2D(17.0, 8.0) : Vector2D(15.0, 8.0);
        EXPECT_NEAR(p->pos().dist(expected), 0.0, 1e-9);
        EXPECT_EQ(p->posCount(), std::min(count, 1));
        EXPECT_EQ(p->heardPosCount(), 0);
    }
}

// A heard goalie is their goalie: its number is remembered, so that a later message
// without one (and a goalie message without a number, when we know their goalie) moves
// the same player rather than adding another.
TEST(WorldHear, HeardGoalieIsTheirGoalie) {
    HearWorld w;
    w.audio->setGoalie(2, 1, Vector2D(48.0, 2.0), rcsc::AngleDeg(180.0), GameTime(NOW, 0));
    w.decide();
    ASSERT_EQ(w.wm.opponents().size(), 1u);
    const rcsc::PlayerObject* goalie = w.wm.getOpponentGoalie();
    ASSERT_NE(goalie, nullptr);
    EXPECT_EQ(goalie->unum(), 1);
    EXPECT_NEAR(goalie->pos().dist(Vector2D(48.0, 2.0)), 0.0, 1e-9);
    EXPECT_TRUE(w.wm.teammates().empty());

    // Three game times later, a message without the number reaches the same player.
    w.audio->setGoalie(3, rcsc::UNUM_UNKNOWN, Vector2D(46.0, -3.0), rcsc::AngleDeg(180.0), GameTime(NOW + 3, 0));
    w.decide(NOW + 3);
    ASSERT_EQ(w.wm.opponents().size(), 1u);
    ASSERT_NE(w.wm.opponent(1), nullptr);
    EXPECT_TRUE(w.wm.opponent(1)->goalie());
    EXPECT_NEAR(w.wm.opponent(1)->heardPos().dist(Vector2D(46.0, -3.0)), 0.0, 1e-9);

    // A goalie message off the field changes nothing.
    w.audio->setGoalie(3, 1, Vector2D(46.0, 50.0), rcsc::AngleDeg(180.0), GameTime(NOW + 6, 0));
    w.decide(NOW + 6);
    ASSERT_EQ(w.wm.opponents().size(), 1u);
    EXPECT_NEAR(w.wm.opponent(1)->heardPos().dist(Vector2D(46.0, -3.0)), 0.0, 1e-9);
}

// Without any number: the opponent already marked goalie is moved; with none known, an
// opponent of unknown number becomes the goalie.
TEST(WorldHear, HeardGoalieWithoutNumberMovesTheKnownGoalie) {
    for (const bool known : {true, false}) {
        SCOPED_TRACE(known);
        HearWorld w;
        w.wm.addPlayer(rcsc::RIGHT, 5, Vector2D(20.0, 0.0), 4);
        if (known) w.wm.addPlayer(rcsc::RIGHT, rcsc::UNUM_UNKNOWN, Vector2D(45.0, 0.0), 4).setGoalie(true);
        w.wm.rebuildLists();
        w.audio->setGoalie(2, rcsc::UNUM_UNKNOWN, Vector2D(49.0, 1.0), rcsc::AngleDeg(0.0), GameTime(NOW, 0));
        w.decide();
        EXPECT_EQ(w.wm.opponents().size(), 2u);
        const rcsc::PlayerObject* goalie = w.wm.getOpponentGoalie();
        ASSERT_NE(goalie, nullptr);
        EXPECT_EQ(goalie->unum(), rcsc::UNUM_UNKNOWN);
        EXPECT_NEAR(goalie->pos().dist(Vector2D(49.0, 1.0)), 0.0, 1e-9);
        ASSERT_NE(w.wm.opponent(5), nullptr);
        EXPECT_NEAR(w.wm.opponent(5)->pos().dist(Vector2D(20.0, 0.0)), 0.0, 1e-9);
        EXPECT_FALSE(w.wm.opponent(5)->goalie());
    }
}

// A goalie message with a number reaches the opponent of that number, and the number is
// remembered for later messages without one, even while another opponent (a wrong guess
// from an earlier sight) is also marked goalie.
TEST(WorldHear, HeardGoalieNumberPicksThePlayer) {
    for (const int unum : {1, 11}) {
        SCOPED_TRACE(unum);
        HearWorld w;
        w.wm.addPlayer(rcsc::RIGHT, unum, Vector2D(40.0, 0.0), 4);
        w.wm.addPlayer(rcsc::RIGHT, rcsc::UNUM_UNKNOWN, Vector2D(30.0, 10.0), 4).setGoalie(true);
        w.wm.rebuildLists();
        w.audio->setGoalie(2, unum, Vector2D(48.0, 2.0), rcsc::AngleDeg(180.0), GameTime(NOW, 0));
        w.decide();
        const rcsc::PlayerObject* numbered = w.wm.opponent(unum);
        ASSERT_NE(numbered, nullptr);
        EXPECT_TRUE(numbered->goalie());
        EXPECT_NEAR(numbered->pos().dist(Vector2D(48.0, 2.0)), 0.0, 1e-9);

        w.audio->setGoalie(3, rcsc::UNUM_UNKNOWN, Vector2D(46.0, -3.0), rcsc::AngleDeg(180.0), GameTime(NOW + 1, 0));
        w.decide(NOW + 1);
        ASSERT_EQ(w.wm.opponents().size(), 2u);
        EXPECT_EQ(w.wm.opponent(unum)->heardPosCount(), 0);
        EXPECT_NEAR(w.wm.opponent(unum)->heardPos().dist(Vector2D(46.0, -3.0)), 0.0, 1e-9);
        for (const rcsc::PlayerObject* p : w.wm.opponents()) {
            if (p->unum() == rcsc::UNUM_UNKNOWN) {
                EXPECT_NEAR(p->pos().dist(Vector2D(30.0, 10.0)), 0.0, 1e-9);
                EXPECT_GT(p->heardPosCount(), 0);
            }
        }
    }
}

}  // namespace
