// The world model's bookkeeping rules, one small scene each: the player type tables, the
// heard ball's acceptance and error, who is taken to have the ball at the feet, and which
// remembered players a see turns into ghosts; and that nothing moves before the kick-off.
#include "world_see_builder.h"

#include <rcsc/message/audio_memory.h>
#include <rcsc/param/player_type_set.h>
#include <rcsc/param/server_param.h>
#include <rcsc/player/world_model.h>

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <cmath>
#include <optional>
#include <vector>

using rcsc::GameTime;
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

/// A left-side world of player 2 at SELF at game time 20 with no ball of its own, an audio
/// memory, and teammate SPEAKER where given.
struct HearWorld {
    static constexpr int SPEAKER = 7;
    explicit HearWorld(const std::optional<Vector2D>& speaker, int speaker_count = 0, bool ghost = false)
        : audio(boost::make_shared<rcsc::AudioMemory>()) {
        rcsc::ServerParam::instance().setDefaults();
        wm.setAudioMemory(audio);
        wm.init("Alpha", rcsc::LEFT, 2, false);
        wm.setTime(GameTime(20, 0));
        wm.selfRef().setPos(Vector2D(-30.0, 0.0), 0);
        if (speaker) {
            rcsc::PlayerObject& p = wm.addPlayer(rcsc::LEFT, SPEAKER, *speaker, speaker_count);
            if (ghost) p.setGhostCount(1);
        }
        wm.rebuildLists();
    }
    /// The ball `pos`, `vel` heard from SPEAKER in this game time, then the decision's update.
    void hear(const Vector2D& pos, const Vector2D& vel) {
        audio->setBall(SPEAKER, pos, vel, GameTime(20, 0));
        wm.updateJustBeforeDecision(GameTime(20, 0));
    }
    rcsc::WorldModel wm;
    boost::shared_ptr<rcsc::AudioMemory> audio;
};

// A heard ball replacing nothing of our own carries the speaker's sight error: distance
// quantisation (quantize_step of the distance, uniform) and whole-degree directions at the
// speaker's distance from the ball, plus the message's 0.1 m. A speaker we do not place
// reliably (unknown, long unseen, a ghost, another number) is taken to be 20 m away.
TEST(WorldModelRules, HeardBallErrorGrowsWithTheSpeakersDistance) {
    struct Case {
        const char* name;
        std::optional<Vector2D> speaker;
        int speaker_count;
        bool ghost;
        double dist;  // the speaker's distance the error is computed from
    };
    const Vector2D ball(10.0, 5.0);
    const Case cases[] = {
        {"near speaker", Vector2D(13.0, 9.0), 0, false, 5.0},
        {"far speaker", Vector2D(10.0, 35.0), 10, false, 30.0},
        {"speaker unseen for 11", Vector2D(13.0, 9.0), 11, false, 20.0},
        {"ghost speaker", Vector2D(13.0, 9.0), 0, true, 20.0},
        {"unknown speaker", std::nullopt, 0, false, 20.0},
    };
    const double q = 0.1;  // quantize_step
    const double dir_sigma = 0.2887 * rcsc::AngleDeg::DEG2RAD;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HearWorld w(c.speaker, c.speaker_count, c.ghost);
        w.hear(ball, Vector2D(1.0, 0.0));
        ASSERT_EQ(w.wm.ball().posCount(), 1);
        const double quant = c.dist * q / std::sqrt(12.0);
        const double dir = c.dist * dir_sigma;
        EXPECT_NEAR(w.wm.ball().posError(), std::sqrt(quant * quant + dir * dir + 0.01), 1e-9);
    }
}

// A heard ball is taken only when it could be a teammate's: on the pitch (with 7.5 m of
// run-out: |x| < 60, |y| < 45) and no faster than 10 m/cycle.
TEST(WorldModelRules, HeardBallOffThePitchOrTooFastIsIgnored) {
    struct Case {
        Vector2D pos;
        Vector2D vel;
        bool taken;
    };
    const Case cases[] = {
        {Vector2D(59.0, 0.0), Vector2D(0.0, 0.0), true},    {Vector2D(-59.0, 0.0), Vector2D(0.0, 0.0), true},
        {Vector2D(61.0, 0.0), Vector2D(0.0, 0.0), false},   {Vector2D(-61.0, 0.0), Vector2D(0.0, 0.0), false},
        {Vector2D(0.0, 44.0), Vector2D(0.0, 0.0), true},    {Vector2D(0.0, -44.0), Vector2D(0.0, 0.0), true},
        {Vector2D(0.0, 46.0), Vector2D(0.0, 0.0), false},   {Vector2D(0.0, -46.0), Vector2D(0.0, 0.0), false},
        {Vector2D(0.0, 0.0), Vector2D(0.0, 9.5), true},     {Vector2D(0.0, 0.0), Vector2D(-10.5, 0.0), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "pos (" << c.pos.x << ", " << c.pos.y << ") vel (" << c.vel.x << ", "
                                        << c.vel.y << ")");
        HearWorld w(std::nullopt);
        w.hear(c.pos, c.vel);
        EXPECT_EQ(w.wm.ball().posCount(), c.taken ? 1 : rcsc::BallObject::COUNT_NEVER);
        if (c.taken) {
            EXPECT_NEAR(w.wm.ball().pos().dist(c.pos), 0.0, 1e-9);
        }
    }
}

// The kickable opponent is one seen this or the last game time within its kickable area of
// a reliable ball; ghosts and older sightings are passed over for the next nearest.
TEST(WorldModelRules, KickableOpponentIsARecentNonGhostWithinReach) {
    rcsc::ServerParam::instance().setDefaults();
    struct Opp {
        double dist;  // from the ball, along y
        int count;
        bool ghost;
    };
    struct Case {
        const char* name;
        std::vector<Opp> opps;
        int kickable;  // index into opps, -1 none
    };
    const double reach = rcsc::PlayerTypeSet::i().defaultType().kickableArea();
    const Case cases[] = {
        {"seen now within reach", {{reach - 0.02, 0, false}}, 0},
        {"seen last time", {{reach - 0.02, 1, false}}, 0},
        {"seen two ago", {{reach - 0.02, 2, false}}, -1},
        {"just beyond reach", {{reach + 0.02, 0, false}}, -1},
        {"ghost, then one within reach", {{0.4, 0, true}, {reach - 0.05, 0, false}}, 1},
        {"old, then one within reach", {{0.4, 3, false}, {reach - 0.05, 0, false}}, 1},
    };
    const Vector2D ball(10.0, 0.0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        rcsc::WorldModel wm;
        wm.init("Alpha", rcsc::LEFT, 5, false);
        wm.setTime(GameTime(30, 0));
        wm.selfRef().setPos(Vector2D(-10.0, 0.0), 0);
        wm.ballRef().setPos(ball, 0);
        std::vector<const rcsc::PlayerObject*> added;
        int unum = 2;
        for (const Opp& o : c.opps) {
            rcsc::PlayerObject& p = wm.addPlayer(rcsc::RIGHT, unum++, ball + Vector2D(0.0, o.dist), o.count);
            if (o.ghost) p.setGhostCount(1);
            added.push_back(&p);
        }
        wm.rebuildLists();
        const rcsc::PlayerObject* expected = c.kickable >= 0 ? added[c.kickable] : nullptr;
        EXPECT_EQ(wm.getKickableOpponent(), expected);
        EXPECT_EQ(wm.getKickableTeammate(), nullptr);
    }
}

// A remembered player the see does not show becomes a ghost where the see would have shown
// it: inside the view cone by 5 degrees and within 20 m, or anywhere within the visible
// distance less 0.5 m. Player left 5 stands at the centre facing +x (normal view).
TEST(WorldModelRules, UnseenPlayerBecomesAGhostOnlyWhereItWouldHaveBeenSeen) {
    rcsc::ServerParam::instance().setDefaults();
    struct Case {
        const char* name;
        Vector2D pos;
        bool ghost;
    };
    const auto at = [](double dist, double deg) { return Vector2D::polar2vector(dist, rcsc::AngleDeg(deg)); };
    const Case cases[] = {
        {"ahead 10 m", at(10.0, 0.0), true},
        {"ahead 19 m", at(19.0, 0.0), true},
        {"ahead 21 m", at(21.0, 0.0), false},
        {"53 degrees off", at(10.0, 53.0), true},
        {"57 degrees off", at(10.0, -57.0), false},
        {"behind 2.2 m", at(2.2, 180.0), true},
        {"behind 2.8 m", at(2.8, 180.0), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        rcsc::WorldModel wm;
        wm.init("Alpha", rcsc::LEFT, 5, false);
        wm.updatePlayMode("play_on", GameTime(0, 0));
        wm.setTime(GameTime(10, 0));
        wm.selfRef().setPos(Vector2D(0.0, 0.0), 0);
        const rcsc::PlayerObject& p = wm.addPlayer(rcsc::RIGHT, 4, c.pos, 1);
        rcsc::VisualSensor see = world_test::make_see(Vector2D(0.0, 0.0), 0.0, 120.0);
        see.time = 10;
        wm.updateAfterSee(see, GameTime(10, 0));
        ASSERT_NEAR(wm.self().face().degree(), 0.0, 1.0);
        ASSERT_EQ(wm.opponent(4), &p);
        EXPECT_EQ(p.isGhost(), c.ghost);
    }
}

// Before the kick-off (and after the end) nothing moves: a game time passing leaves the ball
// at our feet as certain and as kickable as it was seen, with no bounce or noise added.
TEST(WorldModelRules, BeforeKickOffTheBallStaysAsSeen) {
    rcsc::ServerParam::instance().setDefaults();
    rcsc::WorldModel wm;
    wm.init("Alpha", rcsc::LEFT, 5, false);
    ASSERT_TRUE(wm.updatePlayMode("before_kick_off", GameTime(0, 0)));
    wm.setTime(GameTime(0, 0));
    wm.selfRef().setPos(Vector2D(-10.0, 0.0), 0);
    wm.ballRef().setPos(Vector2D(-9.5, 0.0), 0);
    wm.ballRef().setVel(Vector2D(0.0, 0.0), 0);
    const double seen_error = wm.ball().posError();
    rcsc::BodySensor body;
    body.time = 1;
    body.stamina = 8000.0;
    body.effort = 1.0;
    wm.updateAfterSenseBody(body, rcsc::CommandRecord(), GameTime(1, 0));
    wm.updateJustBeforeDecision(GameTime(1, 0));
    EXPECT_EQ(wm.ball().posCount(), 1);
    EXPECT_NEAR(wm.ball().pos().dist(Vector2D(-9.5, 0.0)), 0.0, 1e-9);
    EXPECT_NEAR(wm.ball().posError(), seen_error, 1e-12);
    EXPECT_TRUE(wm.ball().posReliable());
    EXPECT_TRUE(wm.self().isKickable());
}

// The server restores stamina fully at the kick-off of each normal half: recovery is back
// to 1 when the match starts (before_kick_off at game time 0) and at half time, not when a
// later before_kick_off or another mode is announced.
TEST(WorldModelRules, RecoveryIsRestoredOnlyAtAHalfsStart) {
    struct Case {
        const char* text;
        long cycle;
        bool restored;
    };
    const Case cases[] = {
        {"before_kick_off", 0, true}, {"half_time", 3000, true}, {"before_kick_off", 3000, false},
        {"play_on", 0, false},        {"time_over", 6000, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.text << " at " << c.cycle);
        rcsc::ServerParam::instance().setDefaults();
        rcsc::WorldModel wm;
        wm.init("Alpha", rcsc::LEFT, 5, false);
        wm.updatePlayMode("play_on", GameTime(1, 0));
        wm.selfRef().setRecovery(0.7);
        ASSERT_TRUE(wm.updatePlayMode(c.text, GameTime(c.cycle, 0)));
        EXPECT_DOUBLE_EQ(wm.self().recovery(), c.restored ? 1.0 : 0.7);
    }
}

// Our defence line is our second-rearmost player (self included); knowing only ourselves, a
// line a teammate said in this game time is taken instead, when it lies on the pitch.
TEST(WorldModelRules, HeardDefenseLineOnlyWhenWeKnowTooFewOfUs) {
    struct Case {
        const char* name;
        int teammates;  // known besides self
        double heard;
        long heard_time;
        double line;
    };
    const Case cases[] = {
        {"alone, heard now", 0, -30.0, 20, -30.0},
        {"one teammate besides us", 1, -30.0, 20, -10.0},
        {"two teammates", 2, -30.0, 20, -18.0},
        {"heard a game time ago", 0, -30.0, 19, -10.0},
        {"heard beyond the pitch", 0, -70.0, 20, -10.0},
        {"heard far beyond the other end", 0, 75.0, 20, -10.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        rcsc::ServerParam::instance().setDefaults();
        auto audio = boost::make_shared<rcsc::AudioMemory>();
        rcsc::WorldModel wm;
        wm.setAudioMemory(audio);
        wm.init("Alpha", rcsc::LEFT, 5, false);
        wm.setTime(GameTime(20, 0));
        wm.selfRef().setPos(Vector2D(-10.0, 0.0), 0);
        wm.ballRef().setPos(Vector2D(5.0, 0.0), 0);
        for (int i = 0; i < c.teammates; ++i) wm.addPlayer(rcsc::LEFT, 2 + i, Vector2D(-22.0 + 4.0 * i, 0.0), 0);
        audio->setDefenseLine(7, c.heard, GameTime(c.heard_time, 0));
        wm.rebuildLists();
        EXPECT_DOUBLE_EQ(wm.defenseLineX(), c.line);
    }
}

}  // namespace

// A predicted step leaves the ball within another player's kicking reach when that player,
// seen at most two game times ago, stood within its kickable area plus 0.2 m of it (its
// estimate's error), which also makes the prediction unreliable; so does anyone
// within 2 m seen in the last game time (who may have touched it).
TEST(WorldModelRules, PredictedBallIsWithinAnotherPlayersReach) {
    rcsc::ServerParam::instance().setDefaults();
    // The default type's kickable area: 0.3 + 0.7 + 0.085 = 1.085 m.
    const struct {
        double dist;
        int count;
        bool kickable;
        bool reliable;
    } cases[] = {
        {1.25, 0, true, false}, {1.32, 0, false, false}, {1.0, 2, true, false},
        {1.0, 3, false, true},  {2.5, 0, false, true},   {1.9, 1, false, false},
        {1.9, 2, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dist << " m, " << c.count << " old");
        rcsc::WorldModel wm;
        wm.init("Alpha", rcsc::LEFT, 5, false);
        wm.updatePlayMode("play_on", GameTime(0, 0));
        wm.setTime(GameTime(10, 0));
        wm.selfRef().setPos(Vector2D(-20.0, 0.0), 0);
        wm.ballRef().setPos(Vector2D(0.0, 0.0), 0);
        wm.ballRef().setVel(Vector2D(0.0, 0.0), 0);
        wm.addPlayer(rcsc::RIGHT, 9, Vector2D(0.0, c.dist), c.count);
        wm.rebuildLists();
        rcsc::BodySensor body;
        body.time = 11;
        body.stamina = 8000.0;
        body.effort = 1.0;
        wm.updateAfterSenseBody(body, rcsc::CommandRecord(), GameTime(11, 0));
        EXPECT_EQ(wm.ball().kickableByOther(), c.kickable);
        EXPECT_EQ(wm.ball().posReliable(), c.reliable);
        EXPECT_TRUE(wm.ball().posValid());
    }
}

// A sight places the ball out to 200 m (beyond the pitch's diagonal, yet a number the
// protocol can carry); a distance beyond that, or a direction beyond 180 degrees, is
// garbage and places nothing.
TEST(WorldModelRules, SightOfTheBallWithinTheProtocolsRange) {
    rcsc::ServerParam::instance().setDefaults();
    const struct {
        double dist, dir;
        bool placed;
    } cases[] = {{150.0, 0.0, true}, {199.0, 0.0, true}, {201.0, 0.0, false}, {250.0, 0.0, false},
                 {10.0, 180.0, true}, {10.0, -181.0, false}, {0.0, 0.0, true},  {-1.0, 0.0, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dist << " m at " << c.dir);
        rcsc::WorldModel wm;
        wm.init("Alpha", rcsc::LEFT, 5, false);
        wm.setTime(GameTime(10, 0));
        wm.selfRef().setPos(Vector2D(0.0, 0.0), 0);
        wm.selfRef().setBody(rcsc::AngleDeg(0.0), 0);
        rcsc::VisualSensor see;
        rcsc::SeenBall ball;
        ball.dist = c.dist;
        ball.dir = c.dir;
        see.ball = ball;
        wm.updateAfterSee(see, GameTime(10, 0));
        EXPECT_EQ(wm.ball().posCount(), c.placed ? 0 : rcsc::BallObject::COUNT_NEVER);
        if (c.placed) {
            EXPECT_NEAR(wm.ball().pos().r(), c.dist, 0.05 * c.dist + 0.05);
        }
    }
}
