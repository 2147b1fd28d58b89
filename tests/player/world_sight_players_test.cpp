// Other players as a see shows them to a player whose head is turned: their place, body,
// head and pointing are read relative to our head, and a remembered player the sight should
// have shown but did not becomes a ghost.
#include "world_see_builder.h"

#include <rcsc/param/player_type_set.h>
#include <rcsc/param/server_param.h>
#include <rcsc/player/world_model.h>

#include <gtest/gtest.h>

#include <cmath>

using rcsc::AngleDeg;
using rcsc::GameTime;
using rcsc::Vector2D;

namespace {

constexpr double HEAD = 90.0;  // our absolute head direction

// Player 5 of the left side at the origin, body and head towards +y, at game time 10, with a
// remembered opponent 4 at `remembered` (seen a game time ago) when given.
struct SightWorld {
    explicit SightWorld(const Vector2D& self = Vector2D(0.0, 0.0)) : self_pos(self) {
        rcsc::ServerParam::instance().setDefaults();
        rcsc::PlayerTypeSet::instance().clear();
        wm.init("Alpha", rcsc::LEFT, 5, false);
        wm.updatePlayMode("play_on", GameTime(0, 0));
        wm.setTime(GameTime(10, 0));
        wm.selfRef().setPos(self_pos, 0);
    }
    void see(const std::vector<rcsc::SeenPlayer>& players) {
        rcsc::VisualSensor s = world_test::make_see(self_pos, HEAD, 120.0);
        s.time = 10;
        s.players = players;
        wm.updateAfterSee(s, GameTime(10, 0));
        ASSERT_NEAR(wm.self().face().degree(), HEAD, 1.0);
    }
    Vector2D self_pos;
    rcsc::WorldModel wm;
};

rcsc::SeenPlayer opponent_seen(int unum, double dist, double dir) {
    rcsc::SeenPlayer p;
    p.team = "Beta";
    p.unum = unum;
    p.dist = dist;
    p.dir = dir;
    return p;
}

TEST(WorldSightPlayers, DirectionsAreReadRelativeToOurHead) {
    SightWorld w;
    rcsc::SeenPlayer p = opponent_seen(4, 10.0, -20.0);
    p.body = 30.0;
    p.head = -40.0;
    p.pointto_dir = 15.0;
    rcsc::SeenPlayer q = opponent_seen(6, 8.0, 10.0);
    q.body = 400.0;        // beyond any direction: not a body
    q.head = -361.0;
    q.pointto_dir = 361.0;
    w.see({p, q});
    const rcsc::PlayerObject* o = w.wm.opponent(4);
    ASSERT_NE(o, nullptr);
    EXPECT_LT(o->pos().dist(Vector2D::polar2vector(10.0, AngleDeg(HEAD - 20.0))), 0.3);
    EXPECT_LT((o->body() - AngleDeg(HEAD + 30.0)).abs(), 1.0);
    EXPECT_EQ(o->bodyCount(), 0);
    EXPECT_LT((o->face() - AngleDeg(HEAD - 40.0)).abs(), 1.0);
    EXPECT_EQ(o->faceCount(), 0);
    EXPECT_LT((o->pointtoAngle() - AngleDeg(HEAD + 15.0)).abs(), 1.0);
    EXPECT_EQ(o->pointtoCount(), 0);
    const rcsc::PlayerObject* r = w.wm.opponent(6);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->bodyCount(), rcsc::AbstractPlayerObject::COUNT_NEVER);
    EXPECT_EQ(r->faceCount(), rcsc::AbstractPlayerObject::COUNT_NEVER);
    EXPECT_EQ(r->pointtoCount(), rcsc::AbstractPlayerObject::COUNT_NEVER);
    EXPECT_EQ(w.wm.opponentTeamName(), "Beta");
}

TEST(WorldSightPlayers, GhostsAreJudgedInTheConeOfOurHead) {
    struct Case {
        const char* name;
        Vector2D pos;
        bool ghost;
    };
    const auto at = [](double dist, double deg) { return Vector2D::polar2vector(dist, AngleDeg(deg)); };
    const Case cases[] = {
        {"ahead of our head", at(10.0, HEAD), true},
        {"53 degrees off our head", at(10.0, HEAD - 53.0), true},
        {"ahead of our feet's old direction", at(10.0, 0.0), false},
        {"behind our head", at(10.0, HEAD + 180.0), false},
    };
    for (const Vector2D& self : {Vector2D(0.0, 0.0), Vector2D(20.0, -10.0)}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.name << " from " << self);
            SightWorld w(self);
            const rcsc::PlayerObject& p = w.wm.addPlayer(rcsc::RIGHT, 4, self + c.pos, 1);
            w.see({});
            ASSERT_EQ(w.wm.opponent(4), &p);
            EXPECT_EQ(p.isGhost(), c.ghost);
        }
    }
}

// A player seen without its team is the nearest remembered player of any side within reach;
// only when none is near does it start a new anonymous player.
TEST(WorldSightPlayers, AnAnonymousSightUpdatesTheNearestRememberedPlayer) {
    for (const bool near : {true, false}) {
        SCOPED_TRACE(near ? "remembered near" : "remembered far");
        SightWorld w;
        const Vector2D remembered = Vector2D::polar2vector(near ? 10.5 : 16.0, AngleDeg(HEAD));
        w.wm.addPlayer(rcsc::RIGHT, 4, remembered, 1);
        rcsc::SeenPlayer anonymous;
        anonymous.dist = 10.0;
        anonymous.dir = 0.0;
        w.see({anonymous});
        ASSERT_NE(w.wm.opponent(4), nullptr);
        EXPECT_EQ(w.wm.opponent(4)->posCount(), near ? 0 : 1);
        EXPECT_EQ(w.wm.unknownPlayers().size(), near ? 0u : 1u);
    }
}

}  // namespace
