// The shoot-area kick on small built worlds: the area it acts in, the dribble target by
// position, the forward cone left out of the first free test, the crowding count at its
// borders, the hold at 2 to 3 m, and going round the goalie.
#include "ball/bhv_shoot_area_kick.h"

#include "recording_agent.h"

#include <rcsc/action/neck_turn_to_goalie_or_scan.h>
#include <rcsc/action/neck_turn_to_low_conf_teammate.h>
#include <rcsc/player/world_model.h>

#include <gtest/gtest.h>

using rcsc::CommandRecord;
using rcsc::Vector2D;
using rcsc_test::angle_diff;

namespace {

// The player at `self` facing `body` with the ball 0.6 m in front.
void place(rcsc_test::RecordingAgent& agent, const Vector2D& self, double body)
{
    agent.builder().self(self, body).ball(self + Vector2D::polar2vector(0.6, body));
}

}  // namespace

TEST(ShootAreaKick, ActsOnlyInTheShootArea)
{
    struct Case {
        Vector2D self;
        bool acts;
    };
    const Case cases[] = {
        {{31.9, 0.0}, false}, {{40.0, 20.5}, false}, {{40.0, -20.5}, false}, {{60.0, 0.0}, true},
        {{32.0, 0.0}, true},  {{40.0, 20.0}, true},  {{32.0, -20.0}, true},
    };
    for (const Case& c : cases) {
        rcsc_test::RecordingAgent agent;
        place(agent, c.self, 0.0);
        agent.builder().update();
        EXPECT_EQ(agent.run(Bhv_ShootAreaKick(agent.world())), c.acts) << c.self;
        if (!c.acts) {
            EXPECT_EQ(agent.queued().body, CommandRecord::Body::None) << c.self;
            EXPECT_EQ(agent.neckAction(), nullptr) << c.self;
        } else {
            EXPECT_TRUE(agent.neckAs<rcsc::Neck_TurnToLowConfTeammate>()) << c.self;
        }
    }
}

TEST(ShootAreaKick, DribblesTowardTheTargetInFrontOfGoal)
{
    // Nobody around but, in the last cases, the goalie straight ahead: the free test leaves
    // out the cone facing the target, so the player dribbles on (a side step round the
    // goalie would go 70 degrees off).
    struct Case {
        Vector2D self;
        Vector2D target;
        bool goalie_ahead;
    };
    const Case cases[] = {
        {{46.0, 12.0}, {47.0, 6.0}, false},  {{46.0, -12.0}, {47.0, -6.0}, false},
        {{40.0, 12.0}, {47.0, 0.0}, false},  {{45.0, 12.0}, {47.0, 0.0}, false},
        {{46.0, 9.0}, {47.0, 0.0}, false},   {{36.0, -3.0}, {47.0, 0.0}, true},
        {{40.0, 12.0}, {47.0, 0.0}, true},
    };
    for (const Case& c : cases) {
        rcsc_test::RecordingAgent agent;
        const double dir = (c.target - c.self).th().degree();
        place(agent, c.self, dir);
        if (c.goalie_ahead) {
            agent.builder().opponent(1, c.self + Vector2D::polar2vector(3.0, dir)).goalie();
        }
        agent.builder().update();
        ASSERT_TRUE(agent.run(Bhv_ShootAreaKick(agent.world()))) << c.self;
        EXPECT_EQ(agent.queued().body, CommandRecord::Body::Kick) << c.self;
        EXPECT_LE(angle_diff(agent.queuedKickDir(), dir), c.goalie_ahead ? 21.0 : 1.0) << c.self << " " << agent.queuedKickDir();
        EXPECT_TRUE(agent.neckAs<rcsc::Neck_TurnToLowConfTeammate>()) << c.self;
    }
}

TEST(ShootAreaKick, EmergencyCountsOpponentsWithin7m)
{
    struct Case {
        const char* what;
        Vector2D self;
        std::vector<Vector2D> opps;  // relative to self
        bool emergency;
    };
    const std::vector<Vector2D> behind = {{-4.0, 0.0}, {-4.0, 0.5}, {-4.0, -0.5}};
    const Case cases[] = {
        {"three behind, x < 45", {40.0, 10.0}, behind, false},
        {"three behind, deep on the side", {47.0, 10.0}, behind, true},
        {"three behind, deep in the middle", {47.0, 7.5}, behind, false},
        {"three behind, deep at |y| = 7.6", {47.0, -7.6}, behind, true},
        {"three 1 m behind count", {40.0, 0.0}, {{-1.0, 0.0}, {-1.0, 1.0}, {-1.0, -1.0}}, true},
        {"two within 7 m", {40.0, 0.0}, {{2.0, 0.0}, {0.0, 7.0}, {0.0, -7.1}}, false},
        {"three within 7 m", {40.0, 0.0}, {{2.0, 0.0}, {0.0, 7.0}, {0.0, -6.9}}, true},
    };
    for (const Case& c : cases) {
        rcsc_test::RecordingAgent agent;
        place(agent, c.self, 0.0);
        int unum = 2;
        for (const Vector2D& rel : c.opps) agent.builder().opponent(unum++, c.self + rel);
        agent.builder().update();
        EXPECT_EQ(Bhv_ShootAreaKick(agent.world()).isEmergency(&agent), c.emergency) << c.what;
    }
}

TEST(ShootAreaKick, HoldsTowardGoalWithAnOpponent2To3mAway)
{
    // An opponent 2.5 m behind blocks the free test; not crowded, not the goalie, no pass:
    // the player holds the ball, turning toward the goal, and watches the goalie.
    rcsc_test::RecordingAgent agent;
    place(agent, {46.0, 0.0}, 90.0);
    agent.builder().opponent(2, {43.5, 0.0});
    agent.builder().update();
    ASSERT_TRUE(agent.run(Bhv_ShootAreaKick(agent.world())));
    EXPECT_NE(agent.queued().body, CommandRecord::Body::None);
    EXPECT_TRUE(agent.neckAs<rcsc::Neck_TurnToGoalieOrScan>());
}

TEST(ShootAreaKick, NearestGoalieIsGoneRound)
{
    // The goalie 4 m away at -10 degrees is the nearest opponent and blocks the free test
    // with another opponent 4.5 m behind: the player steps aside toward -70 degrees, where
    // the goalie stands 3.6 m from the step point (facing +x, the dribble turns first).
    rcsc_test::RecordingAgent agent;
    const Vector2D self(44.0, 5.0);
    place(agent, self, 0.0);
    agent.builder().opponent(1, self + Vector2D::polar2vector(4.0, -10.0)).goalie();
    agent.builder().opponent(2, self + Vector2D::polar2vector(4.5, 150.0));
    agent.builder().update();
    ASSERT_TRUE(agent.run(Bhv_ShootAreaKick(agent.world())));
    ASSERT_EQ(agent.queued().body, CommandRecord::Body::Turn);
    EXPECT_LE(angle_diff(agent.queuedTurnTo(), -70.0), 0.5) << agent.queuedTurnTo();
    EXPECT_TRUE(agent.neckAs<rcsc::Neck_TurnToLowConfTeammate>());
}
