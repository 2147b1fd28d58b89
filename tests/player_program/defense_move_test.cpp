// The backs' defensive move: which marking move each ball area calls for, around which home.
#include "movement/bhv_defense_move.h"
#include "movement/bhv_defense_plan.h"
#include "strategy.h"

#include "debug_record.h"
#include "recording_agent.h"

#include <rcsc/player/command_record.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using rcsc::Vector2D;

TEST(DefenseMove, PlanByBallArea)
{
    struct Case {
        std::string name;
        int unum;
        int area;
        Vector2D ball;
        Vector2D ball_vel;
        Vector2D self;
        Vector2D home;
        bool block_again;
        Bhv_DefenseMove::Move move;
        Vector2D plan_home;
    };
    const Vector2D still(0.0, 0.0);
    const Vector2D forward(1.0, 0.0);
    const std::vector<Case> cases = {
        {"attack wing short of 30 marks", 4, DribbleAttack, {29.9, 25.0}, still, {-20.0, 10.0}, {-20.0, 10.0},
         false, Bhv_DefenseMove::MARK_MOVE, {-20.0, 10.0}},
        {"attack wing at 30 holds shifted", 4, DribbleAttack, {30.0, 25.0}, still, {-20.0, 10.0}, {-20.0, 10.0},
         true, Bhv_DefenseMove::BASIC_MOVE, {-23.0, 7.0}},
        {"cross: number 2 marks", 2, Cross, {40.0, 25.0}, still, {-20.0, 10.0}, {-20.0, 10.0},
         true, Bhv_DefenseMove::MARK_MOVE, {-23.0, 7.0}},
        {"cross: number 3 marks", 3, Cross, {40.0, 25.0}, still, {-20.0, -10.0}, {-20.0, -10.0},
         true, Bhv_DefenseMove::MARK_MOVE, {-23.0, -7.0}},
        {"cross: number 5 holds", 5, Cross, {40.0, -25.0}, still, {-20.0, -10.0}, {-20.0, -10.0},
         true, Bhv_DefenseMove::BASIC_MOVE, {-23.0, -7.0}},
        {"off midfield at 30", 2, OffMidField, {30.0, 0.0}, still, {-20.0, 0.0}, {-20.0, 0.0},
         true, Bhv_DefenseMove::MARK_MOVE, {-23.0, 3.0}},
        {"our wing: home on the axis goes to +3", 2, DribbleBlock, {-20.0, 25.0}, still, {-30.0, 0.0},
         {-30.0, 0.0}, false, Bhv_DefenseMove::MARK_MOVE, {-33.0, 3.0}},
        {"our wing: ball leaving the box", 2, DribbleBlock, {-45.0, 25.0}, forward, {-30.0, 0.0},
         {-30.0, 0.0}, false, Bhv_DefenseMove::BASIC_MOVE, {-33.0, 3.0}},
        {"our wing: ball at -40 is not leaving", 2, DribbleBlock, {-40.0, 25.0}, forward, {-30.0, 0.0},
         {-30.0, 0.0}, false, Bhv_DefenseMove::MARK_MOVE, {-33.0, 3.0}},
        {"deep wing, both deep", 4, CrossBlock, {-45.0, 20.0}, still, {-42.0, 10.0}, {-40.0, 8.0},
         false, Bhv_DefenseMove::DANGER_MARK, {-40.0, 8.0}},
        {"deep wing, ball at |y| 14", 4, CrossBlock, {-45.0, 14.0}, still, {-42.0, 10.0}, {-40.0, 8.0},
         false, Bhv_DefenseMove::BASIC_MOVE, {-40.0, 8.0}},
        {"deep wing, player in front", 4, CrossBlock, {-45.0, 20.0}, still, {-38.0, 10.0}, {-40.0, 8.0},
         false, Bhv_DefenseMove::BASIC_MOVE, {-40.0, 8.0}},
        {"stopper marks", 4, Stopper, {-30.0, 0.0}, still, {-35.0, 0.0}, {-36.0, 0.0},
         false, Bhv_DefenseMove::MARK_MOVE, {-36.0, 0.0}},
        {"stopper, ball leaving the box", 4, Stopper, {-45.0, 0.0}, forward, {-35.0, 0.0}, {-36.0, 0.0},
         false, Bhv_DefenseMove::BASIC_MOVE, {-36.0, 0.0}},
        {"stopper, ball at rest near the box marks", 4, Stopper, {-45.0, 0.0}, still, {-35.0, 0.0}, {-36.0, 0.0},
         false, Bhv_DefenseMove::MARK_MOVE, {-36.0, 0.0}},
        {"stopper, ball at -48 rolling out marks", 4, Stopper, {-48.0, 0.0}, forward, {-35.0, 0.0}, {-36.0, 0.0},
         false, Bhv_DefenseMove::MARK_MOVE, {-36.0, 0.0}},
        {"deep wing, ball at x -40", 4, CrossBlock, {-40.0, 20.0}, still, {-42.0, 10.0}, {-40.0, 8.0},
         false, Bhv_DefenseMove::BASIC_MOVE, {-40.0, 8.0}},
        {"deep wing, player at x -40", 4, CrossBlock, {-45.0, 20.0}, still, {-40.0, 10.0}, {-40.0, 8.0},
         false, Bhv_DefenseMove::BASIC_MOVE, {-40.0, 8.0}},
        {"deep wing, ball at y -15", 4, CrossBlock, {-45.0, -15.0}, still, {-42.0, -10.0}, {-40.0, -8.0},
         false, Bhv_DefenseMove::DANGER_MARK, {-40.0, -8.0}},
        {"danger holds", 2, Danger, {-48.0, 0.0}, still, {-45.0, 0.0}, {-45.0, 0.0},
         false, Bhv_DefenseMove::BASIC_MOVE, {-45.0, 0.0}},
        {"shoot chance holds", 2, ShootChance, {45.0, 0.0}, still, {-10.0, 0.0}, {-10.0, 0.0},
         false, Bhv_DefenseMove::BASIC_MOVE, {-10.0, 0.0}},
    };
    // Each case builds a fresh left-side agent with only its own position and the ball, then calls
    // the static plan directly with the case's area and home, so the area is never derived from
    // the world here.
    for (const Case& c : cases) {
        // Labels any failure with the case name, since every case runs the same checks.
        SCOPED_TRACE(c.name);
        rcsc_test::RecordingAgent agent(rcsc::LEFT, c.unum);
        agent.builder().self(c.self).ball(c.ball, c.ball_vel);
        // The built scene reaches world() only after update, so update must come before plan reads
        // it.
        agent.builder().update();
        // Boundaries sit in adjacent cases: a DribbleAttack ball at x 29.9 gives MARK_MOVE with
        // the home unchanged, while at 30.0 it gives BASIC_MOVE, block_again and the home moved
        // from (-20, 10) to (-23, 7).
        const Bhv_DefenseMove::Plan plan = Bhv_DefenseMove::plan(agent.world(), c.area, c.home);
        EXPECT_EQ(c.block_again, plan.block_again);
        EXPECT_EQ(c.move, plan.move);
        // Exact comparison holds because the expected homes differ from the given ones by exactly
        // 3.0 in each axis or not at all.
        EXPECT_DOUBLE_EQ(c.plan_home.x, plan.home.x);
        EXPECT_DOUBLE_EQ(c.plan_home.y, plan.home.y);
    }
}

TEST(DefenseMove, PlanRunsTheDefensiveMoveAroundTheStrategysHome)
{
    // The backs' entry runs the defensive move, which takes this cycle's home from the
    // strategy whatever home the plan was built with. A teammate on the ball on our wing in
    // our half: backs 4 and 5 hold their home shifted 3 m back and 3 m toward the axis.
    for (int unum : {4, 5}) {
        // Labels failures with the uniform number, as backs 4 and 5 run the same scene.
        SCOPED_TRACE(unum);
        rcsc_test::RecordingAgent agent(rcsc::LEFT, unum);
        agent.builder().self({-30.0, 0.0}).ball({-20.0, 25.0});
        // Teammate 8 stands 0.5 m from the ball, the teammate on the ball that the scene
        // describes.
        agent.builder().teammate(8, {-20.5, 25.0});
        agent.builder().opponent(9, {-10.0, 20.0});
        agent.builder().update();
        // The expected target below assumes this area, so a different classification stops the
        // case here rather than failing later on coordinates.
        ASSERT_EQ(DribbleBlock, Strategy::get_ball_area(agent.world()));
        // The strategy is a shared singleton; it is updated from this world before getPosition, so
        // the home read is this cycle's.
        Strategy::i().update(agent.world());
        const Vector2D home = Strategy::i().getPosition(unum);
        // A home with y exactly 0 falls into the else branch and goes to +3, matching the axis
        // case in the table above.
        const Vector2D expected(home.x - 3.0, home.y > 0.0 ? home.y - 3.0 : home.y + 3.0);
        // Keeps the expected target over 1 m from the player's own spot, so the target check
        // cannot pass just by aiming where the player stands.
        ASSERT_GT(expected.dist(Vector2D(-30.0, 0.0)), 1.0);

        // The record is set up before the run so the marks drawn during it can be read afterwards.
        rcsc_test::DebugRecord record(agent);
        // The plan is built with home (0, 30), far from the strategy's home, so a target near the
        // expected point shows the strategy's home was used instead.
        EXPECT_TRUE(agent.run(Bhv_DefensePlan({0.0, 30.0})));
        const rcsc_test::DebugMarks marks = record.read();
        ASSERT_TRUE(marks.has_target);
        EXPECT_NEAR(expected.x, marks.target.x, 0.01);
        EXPECT_NEAR(expected.y, marks.target.y, 0.01);
        // Any body command counts; only that the move issued one is checked.
        EXPECT_NE(rcsc::CommandRecord::Body::None, agent.queued().body);
    }
}

}  // namespace
