// The intercept table over a hand-built world: which players it counts, the credit of the
// opponents' old positions, the trusted bodies, the goalies' catch and the set-play kickers.
#include <rcsc/param/server_param.h>
#include <rcsc/player/intercept_table.h>
#include <rcsc/player/world_model.h>

#include <gtest/gtest.h>

#include <memory>

using namespace rcsc;

namespace {

constexpr int NOT_REACHABLE = InterceptTable::NOT_REACHABLE;

// We are the left 8 at (-20, 0) facing +x, at rest; the ball at rest at the origin, play_on.
struct Scene {
    Scene() {
        ServerParam::instance().setDefaults();
        wm.init("Alpha", LEFT, 8, false);
        wm.setTime(GameTime(56, 0));
        mode(GameMode::PlayOn, NEUTRAL);
        wm.selfRef().setPos(Vector2D(-20.0, 0.0), 0);
        wm.selfRef().setVel(Vector2D(0.0, 0.0), 0);
        wm.selfRef().setBody(AngleDeg(0.0), 0);
        ball(Vector2D(0.0, 0.0), Vector2D(0.0, 0.0));
        wm.ballTouchRecordRef().init(LEFT, 8);
    }
    void mode(GameMode::Type type, SideID side) { wm.setGameMode(GameMode(type, side, GameTime(50, 0))); }
    void ball(const Vector2D& pos, const Vector2D& vel) {
        wm.ballRef().setPos(pos, 0);
        wm.ballRef().setVel(vel, 0);
    }
    // A player at rest facing the ball's side (+x from the left), body seen now.
    PlayerObject& player(SideID side, int unum, const Vector2D& pos, int pos_count = 0) {
        PlayerObject& p = wm.addPlayer(side, unum, pos, pos_count);
        p.setVel(Vector2D(0.0, 0.0), pos_count);
        p.setBody(AngleDeg(0.0), pos_count);
        return p;
    }
    const InterceptTable& table() {
        wm.updateJustBeforeDecision(wm.time());
        return wm.interceptTable();
    }

    WorldModel wm;
};

// Reach cycle of a fresh default player at `pos` facing `body` for the ball at rest at the
// origin, by a scene of its own (the reference the table's figures are compared with).
int teammateAlone(const Vector2D& pos, double body) {
    Scene s;
    s.player(LEFT, 9, pos).setBody(AngleDeg(body), 0);
    return s.table().teammateReachCycle();
}

}  // namespace

TEST(InterceptTable, NoBallNoTable) {
    Scene s;
    s.player(LEFT, 9, Vector2D(-5.0, 0.0));
    s.player(RIGHT, 3, Vector2D(5.0, 0.0));
    s.wm.ballRef().setPos(Vector2D(0.0, 0.0), 1000);
    ASSERT_FALSE(s.wm.ball().posValid());
    const InterceptTable& t = s.table();
    EXPECT_EQ(t.selfReachCycle(), NOT_REACHABLE);
    EXPECT_EQ(t.teammateReachCycle(), NOT_REACHABLE);
    EXPECT_EQ(t.opponentReachCycle(), NOT_REACHABLE);
    EXPECT_EQ(t.fastestTeammate(), nullptr);
    EXPECT_TRUE(t.ballPath().empty());
    EXPECT_TRUE(t.selfCache().empty());
}

TEST(InterceptTable, BallWithoutAKnownVelocityLiesStill) {
    Scene s;
    s.wm.ballRef().setVel(Vector2D(2.0, 0.0), 1000);
    ASSERT_FALSE(s.wm.ball().velValid());
    EXPECT_EQ(s.table().ballPath().size(), 1u);
    Scene rolling;
    rolling.ball(Vector2D(0.0, 0.0), Vector2D(2.0, 0.0));
    EXPECT_GT(rolling.table().ballPath().size(), 10u);
}

// The fastest of the players it may count; ghosts and players not seen for longer than
// MAX_POS_COUNT are left out.
TEST(InterceptTable, FastestOfTheCountedPlayers) {
    const int near = teammateAlone(Vector2D(-5.0, 0.0), 0.0);
    const int far = teammateAlone(Vector2D(-10.0, 0.0), 0.0);
    ASSERT_LT(near, far);
    struct Case {
        const char* what;
        int ghost;          // ghost count of the near teammate
        int near_count;     // its position count
        int expected;
        int fastest;
    };
    const Case cases[] = {
        {"both seen", 0, 0, near, 5},
        {"the near one a ghost", 1, 0, far, 6},
        {"the near one seen 30 game times ago", 0, InterceptTable::MAX_POS_COUNT, near, 5},
        {"the near one seen 31 game times ago", 0, InterceptTable::MAX_POS_COUNT + 1, far, 6},
    };
    for (const Case& c : cases) {
        for (const bool near_first : {true, false}) {
            Scene s;
            if (!near_first) s.player(LEFT, 6, Vector2D(-10.0, 0.0));
            PlayerObject& p = s.player(LEFT, 5, Vector2D(-5.0, 0.0));
            p.setPos(Vector2D(-5.0, 0.0), c.near_count);
            p.setVel(Vector2D(0.0, 0.0), c.near_count);
            p.setBody(AngleDeg(0.0), c.near_count);
            p.setGhostCount(c.ghost);
            if (near_first) s.player(LEFT, 6, Vector2D(-10.0, 0.0));
            const InterceptTable& t = s.table();
            EXPECT_EQ(t.teammateReachCycle(), c.expected) << c.what;
            ASSERT_NE(t.fastestTeammate(), nullptr) << c.what;
            EXPECT_EQ(t.fastestTeammate()->unum(), c.fastest) << c.what;
            // Teammates are not opponents.
            EXPECT_EQ(t.opponentReachCycle(), NOT_REACHABLE);
        }
    }
    // Of two as fast, the first in the world's list stays the fastest.
    Scene s;
    s.player(LEFT, 5, Vector2D(-5.0, 1.0));
    s.player(LEFT, 6, Vector2D(-5.0, -1.0));
    s.player(RIGHT, 3, Vector2D(5.0, -1.0)).setBody(AngleDeg(180.0), 0);
    s.player(RIGHT, 4, Vector2D(5.0, 1.0)).setBody(AngleDeg(180.0), 0);
    const InterceptTable& t = s.table();
    ASSERT_EQ(t.teammateReachCycle(), t.opponentReachCycle());
    EXPECT_EQ(t.fastestTeammate()->unum(), 5);
    EXPECT_EQ(t.fastestOpponent()->unum(), 3);
}

// An opponent is credited with up to OPPONENT_COUNT_BONUS_MAX cycles of its position's age
// (it may have come nearer meanwhile), never below 0; a teammate with none.
TEST(InterceptTable, OpponentsAreCreditedWithTheirPositionAge) {
    struct Case {
        Vector2D pos;
        int count;
        int credit;
    };
    const Case cases[] = {
        {Vector2D(6.0, 0.0), 0, 0},
        {Vector2D(6.0, 0.0), 2, 2},
        {Vector2D(6.0, 0.0), 3, 3},
        {Vector2D(6.0, 0.0), 5, 3},
        {Vector2D(1.6, 0.0), 3, 3},  // one cycle away: not below 0
    };
    for (const Case& c : cases) {
        // The same player seen now and `count` game times ago (at rest, facing the ball).
        Scene fresh;
        fresh.player(RIGHT, 4, c.pos).setBody(AngleDeg(180.0), 0);
        const int now = fresh.table().opponentReachCycle();
        ASSERT_LT(now, NOT_REACHABLE);
        ASSERT_GT(now, 0);
        Scene old;
        PlayerObject& p = old.player(RIGHT, 4, c.pos, c.count);
        p.setBody(AngleDeg(180.0), c.count);
        const InterceptTable& t = old.table();
        EXPECT_EQ(t.opponentReachCycle(), std::max(0, now - c.credit)) << c.pos << " count " << c.count;
        ASSERT_NE(t.fastestOpponent(), nullptr);
        EXPECT_EQ(t.fastestOpponent()->unum(), 4);
        // A teammate there gets no credit.
        Scene mate;
        PlayerObject& m = mate.player(LEFT, 4, Vector2D(-c.pos.x, c.pos.y), c.count);
        m.setBody(AngleDeg(0.0), c.count);
        EXPECT_EQ(mate.table().teammateReachCycle(), now) << c.pos << " count " << c.count;
    }
}

// A body seen within 3 game times counts the turns; an older one is taken to face the ball.
TEST(InterceptTable, OnlyARecentBodyCountsTurns) {
    const int facing = teammateAlone(Vector2D(-10.0, 0.0), 0.0);
    const int turning = teammateAlone(Vector2D(-10.0, 0.0), 180.0);
    ASSERT_GT(turning, facing);
    for (const int body_count : {0, 3, 4, 10}) {
        Scene s;
        s.player(LEFT, 9, Vector2D(-10.0, 0.0)).setBody(AngleDeg(180.0), body_count);
        EXPECT_EQ(s.table().teammateReachCycle(), body_count <= 3 ? turning : facing) << body_count;
    }
}

// A goalie in play_on controls the ball within its catch reach inside the penalty area it
// defends: ours at x = -52.5, the opponents' at +52.5. Outside play_on only its kickable area.
TEST(InterceptTable, GoaliesCatchInPlayInTheirOwnArea) {
    struct Case {
        SideID side;
        double x;      // the goalie; the ball lies 1.15 m ahead of it, beyond its kickable area
        GameMode::Type mode;
        int expected;
    };
    const Case cases[] = {
        {LEFT, -48.0, GameMode::PlayOn, 0},
        {RIGHT, 48.0, GameMode::PlayOn, 0},
        {LEFT, -48.0, GameMode::FreeKick_, 1},
        {RIGHT, 48.0, GameMode::FreeKick_, 1},
    };
    for (const Case& c : cases) {
        Scene s;
        s.mode(c.mode, RIGHT);
        const double dir = c.side == LEFT ? 1.0 : -1.0;
        s.ball(Vector2D(c.x + dir * 1.15, 0.0), Vector2D(0.0, 0.0));
        PlayerObject& g = s.player(c.side, 1, Vector2D(c.x, 0.0));
        g.setGoalie(true);
        g.setBody(AngleDeg(c.side == LEFT ? 0.0 : 180.0), 0);
        const InterceptTable& t = s.table();
        EXPECT_EQ(c.side == LEFT ? t.teammateReachCycle() : t.opponentReachCycle(), c.expected)
            << (c.side == LEFT ? "our goalie" : "their goalie") << " in " << GameMode::type_name(c.mode);
    }
}

// The teammate who took our set-play kick is left out until another player touched the
// ball, unless the ball is at its feet now.
TEST(InterceptTable, TeammateSetPlayKickerIsLeftOutUnlessAtTheBall) {
    struct Case {
        Vector2D kicker;
        bool counted;
    };
    const Case cases[] = {{Vector2D(-5.0, 0.0), false}, {Vector2D(-0.5, 0.0), true}};
    for (const Case& c : cases) {
        Scene s;
        s.player(LEFT, 7, c.kicker);
        s.player(LEFT, 9, Vector2D(-12.0, 0.0));
        s.wm.ballTouchRecordRef().addKick(LEFT, 7, GameTime(50, 0), GameMode(GameMode::FreeKick_, LEFT, GameTime(49, 0)));
        ASSERT_EQ(s.wm.ballTouchRecord().teammateSetPlayKicker(), 7);
        const InterceptTable& t = s.table();
        ASSERT_NE(t.fastestTeammate(), nullptr);
        EXPECT_EQ(t.fastestTeammate()->unum(), c.counted ? 7 : 9) << c.kicker;
        EXPECT_EQ(t.teammateReachCycle() == 0, c.counted) << c.kicker;
    }
}

// Our own set-play kicker: the ball at its feet is still its own (it may kick without a
// dash), a ball it must dash to is not; after a dash it may not touch the ball at all.
TEST(InterceptTable, SelfAsSetPlayKicker) {
    struct Case {
        const char* what;
        Vector2D ball;
        bool kicker;
        int dashes_since;
        int expected;
    };
    const Case cases[] = {
        {"ball at the feet", Vector2D(-19.5, 0.0), false, 0, 0},
        {"ball at the feet, our kicker", Vector2D(-19.5, 0.0), true, 0, 0},
        {"one dash away", Vector2D(-18.5, 0.0), false, 0, 1},
        {"one dash away, our kicker", Vector2D(-18.5, 0.0), true, 0, NOT_REACHABLE},
        {"ball at the feet, our kicker that dashed", Vector2D(-19.5, 0.0), true, 1, NOT_REACHABLE},
    };
    for (const Case& c : cases) {
        Scene s;
        s.ball(c.ball, Vector2D(0.0, 0.0));
        BallTouchRecord& record = s.wm.ballTouchRecordRef();
        record.setDashCount(3);
        if (c.kicker) record.addKick(LEFT, 8, GameTime(55, 0), GameMode(GameMode::FreeKick_, LEFT, GameTime(50, 0)));
        record.setDashCount(3 + c.dashes_since);
        const InterceptTable& t = s.table();
        EXPECT_EQ(t.selfReachCycle(), c.expected) << c.what;
        if (c.expected == NOT_REACHABLE) {
            EXPECT_TRUE(t.selfCache().empty()) << c.what;
        } else {
            ASSERT_FALSE(t.selfCache().empty()) << c.what;
            EXPECT_EQ(t.selfCache().front().reachCycle(), c.expected) << c.what;
        }
    }
}

// The player's own plans keep its stamina above the recovery threshold.
TEST(InterceptTable, SelfSavesItsRecovery) {
    Scene s;
    s.ball(Vector2D(-5.0, 0.0), Vector2D(0.0, 0.0));
    const double low = ServerParam::i().recoverDecThrValue() + 60.0;
    s.wm.selfRef().setStamina(low, 1.0, 130600.0);
    const InterceptTable& t = s.table();
    ASSERT_FALSE(t.selfCache().empty());
    for (const InterceptInfo& info : t.selfCache()) {
        EXPECT_GT(info.stamina(), ServerParam::i().recoverDecThrValue()) << info.reachCycle();
    }
    // A fresh player runs at full power and is there sooner.
    Scene fresh;
    fresh.ball(Vector2D(-5.0, 0.0), Vector2D(0.0, 0.0));
    EXPECT_LT(fresh.table().selfReachCycle(), t.selfReachCycle());
}

TEST(InterceptTable, SelfWithoutAPositionIsNotReachable) {
    Scene s;
    s.wm.selfRef().setPos(Vector2D(-20.0, 0.0), 1000);
    ASSERT_FALSE(s.wm.self().posValid());
    EXPECT_EQ(s.table().selfReachCycle(), NOT_REACHABLE);
}
