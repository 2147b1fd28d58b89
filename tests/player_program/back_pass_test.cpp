// The referee's touch rules in play: the goalie does not catch a ball its teammate kicked
// last, and the taker of our set play leaves the ball to a teammate once it has dashed.
#include "program_fixture.h"
#include "recording_agent.h"

#include "roles/role_goalie.h"
#include "strategy.h"

#include <rcsc/action/neck_turn_to_low_conf_teammate.h>
#include <rcsc/player/ball_touch_record.h>
#include <rcsc/player/intercept_table.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using rcsc::CommandRecord;
using rcsc::GameMode;
using rcsc::GameTime;
using rcsc::Vector2D;

namespace {

GameMode mode_of(const char* text) {
    GameMode m;
    m.update(text, GameTime(0, 0));
    return m;
}

TEST(BackPassGoalie, PlaysABackPassWithTheFeetAndCatchesTheRest) {
    // The goalie 0.7 m behind a ball it can both catch and kick, in its penalty area at 100.
    // Kicks before: side, number, cycle (a number of -1 with side NEUTRAL: a kick it could
    // not tell).
    struct Kick {
        rcsc::SideID side;
        int unum;
        long cycle;
    };
    struct Case {
        const char* name;
        std::vector<Kick> kicks;
        bool back_passes;
        bool catches;
    };
    const Case cases[] = {
        {"teammate passed back", {{rcsc::LEFT, 4, 97}}, true, false},
        {"opponent shot", {{rcsc::RIGHT, 9, 97}}, true, true},
        {"teammate, then an opponent's touch", {{rcsc::LEFT, 4, 95}, {rcsc::RIGHT, 9, 97}}, true, true},
        {"goalie's own kick after an opponent", {{rcsc::RIGHT, 9, 95}, {rcsc::LEFT, 1, 97}}, true, true},
        {"goalie's own kick after a teammate", {{rcsc::LEFT, 4, 95}, {rcsc::LEFT, 1, 97}}, true, false},
        {"nobody since the stoppage", {}, true, true},
        {"kicker not told", {{rcsc::NEUTRAL, -1, 97}}, true, true},
        {"teammate passed back, rule off", {{rcsc::LEFT, 4, 97}}, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ServerParamScope params(std::string("(server_param (back_passes ") + (c.back_passes ? "1" : "0") + "))");
        rcsc_test::RecordingAgent agent(rcsc::LEFT, 1, true);
        agent.builder().time(100).self({-45.7, 0.0}, 0.0).ball({-45.0, 0.0});
        agent.builder().teammate(4, {-30.0, 10.0});
        agent.builder().opponent(9, {-25.0, -10.0});
        rcsc::BallTouchRecord& record = agent.mutableWorld().ballTouchRecordRef();
        for (const Kick& k : c.kicks) {
            if (k.side == rcsc::NEUTRAL) {
                record.addUnknownKick(GameTime(k.cycle, 0));
            } else {
                record.addKick(k.side, k.unum, GameTime(k.cycle, 0), mode_of("play_on"));
            }
        }
        agent.builder().update();
        ASSERT_TRUE(agent.world().self().isKickable());
        ASSERT_LT(agent.world().ball().distFromSelf(), agent.world().self().catchableArea() - 0.05);
        RoleGoalie().execute(&agent);
        if (c.catches) {
            EXPECT_EQ(agent.queued().body, CommandRecord::Body::Catch);
        } else {
            // Played as a ball it may not catch (doKick): no opponent near, so it dribbles out.
            EXPECT_NE(agent.queued().body, CommandRecord::Body::Catch);
            EXPECT_NE(agent.queued().body, CommandRecord::Body::None);
            EXPECT_TRUE(agent.neckAs<rcsc::Neck_TurnToLowConfTeammate>());
        }
    }
}

// Our 7 kicked at 97 with its dash counter at 3 (a free kick unless `kick_mode` says
// otherwise); the ball lies at its feet again at 100 and a teammate, our 8, stands 4 m away.
void set_play_kicker(rcsc_test::RecordingAgent& agent, bool dashed, const char* kick_mode = "free_kick_l") {
    agent.builder().time(100).self({-10.0, 0.0}, 0.0).ball({-9.5, 0.0});
    agent.builder().teammate(8, {-6.0, 2.0});
    agent.builder().opponent(9, {10.0, 0.0});
    rcsc::BallTouchRecord& record = agent.mutableWorld().ballTouchRecordRef();
    record.setDashCount(3);
    record.addKick(rcsc::LEFT, 7, GameTime(97, 0), mode_of(kick_mode));
    record.setDashCount(dashed ? 4 : 3);
    agent.builder().update();
}

TEST(SetPlayKicker, KicksAgainOnlyWithoutADash) {
    // Not dashed: the decision of a player that took no set play.
    rcsc_test::RecordingAgent fresh(rcsc::LEFT, 7);
    set_play_kicker(fresh, false);
    ASSERT_TRUE(fresh.world().self().isKickable());
    Strategy::i().createRole(7, fresh.world())->execute(&fresh);
    EXPECT_EQ(fresh.queued().body, CommandRecord::Body::Kick);

    // Dashed: neither a kick nor a tackle, and not the one to go for the ball. The ball lies
    // as well within its reach as before: only the dash since the kick takes it away.
    rcsc_test::RecordingAgent dashed(rcsc::LEFT, 7);
    set_play_kicker(dashed, true);
    ASSERT_LT(dashed.world().ball().distFromSelf(), dashed.world().self().kickableArea() - 0.3);
    EXPECT_FALSE(dashed.world().self().isKickable());
    EXPECT_EQ(dashed.world().interceptTable().selfReachCycle(), rcsc::InterceptTable::NOT_REACHABLE);
    Strategy::i().createRole(7, dashed.world())->execute(&dashed);
    EXPECT_NE(dashed.queued().body, CommandRecord::Body::Kick);
    EXPECT_NE(dashed.queued().body, CommandRecord::Body::Tackle);
    EXPECT_FALSE(dashed.doKick(50.0, rcsc::AngleDeg(0.0)));
    EXPECT_FALSE(dashed.doTackle(0.0));
}

TEST(SetPlayKicker, DoesNotDashAfterTheBall) {
    // Not dashed yet, the ball 2 m off and out of its reach, rolling off: reaching it takes a
    // dash, so it is not its ball. The same 7 after a kick in play runs after that ball: the
    // set play alone keeps it off.
    struct Case {
        const char* name;
        const char* kick_mode;
        bool its_ball;
    };
    const Case cases[] = {
        {"our free kick", "free_kick_l", false},
        {"a kick in play", "play_on", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        rcsc_test::RecordingAgent chaser(rcsc::LEFT, 7);
        set_play_kicker(chaser, false, c.kick_mode);
        chaser.builder().ball({-8.0, 0.0}, {0.5, 0.0}).update();
        ASSERT_GT(chaser.world().ball().distFromSelf(), chaser.world().self().kickableArea());
        const int reach = chaser.world().interceptTable().selfReachCycle();
        if (c.its_ball) {
            EXPECT_LT(reach, 10);
        } else {
            EXPECT_EQ(reach, rcsc::InterceptTable::NOT_REACHABLE);
        }
    }
}

TEST(SetPlayKicker, TeammatesGoForTheBallInsteadOfTheKicker) {
    // Our 8 saw our 7 take the free kick; the ball rolled 2 m off 7, who is still nearer to
    // it. 7 may not run after it: 8 is the one to play it.
    struct Case {
        const char* name;
        bool seven_took_it;
        bool eight_fastest;
    };
    const Case cases[] = {
        {"7 took our free kick", true, true},
        {"7 only kicked in play", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        rcsc_test::RecordingAgent agent(rcsc::LEFT, 8);
        agent.builder().time(100).self({-4.0, 4.0}, 0.0).ball({-8.0, 0.0}, {0.3, 0.0});
        agent.builder().teammate(7, {-10.0, 0.0}).body(0.0);
        agent.builder().opponent(9, {10.0, 0.0});
        agent.mutableWorld().ballTouchRecordRef().addKick(rcsc::LEFT, 7, GameTime(97, 0),
                                                           mode_of(c.seven_took_it ? "free_kick_l" : "play_on"));
        agent.builder().update();
        const rcsc::InterceptTable& table = agent.world().interceptTable();
        EXPECT_EQ(table.selfReachCycle() < table.teammateReachCycle(), c.eight_fastest)
            << table.selfReachCycle() << " vs " << table.teammateReachCycle();
    }
}

}  // namespace
