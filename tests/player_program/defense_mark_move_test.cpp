// The marking moves: the ranking of the opponents to mark and the points the moves head for.
#include "defence/defense_mark_move.h"

#include "recording_agent.h"

#include <rcsc/player/abstract_player_object.h>
#include <rcsc/player/command_record.h>

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using rcsc::Vector2D;

struct Placed {
    int unum;
    Vector2D pos;
};

std::vector<int> ranked_numbers(rcsc_test::RecordingAgent& agent, const Vector2D& home)
{
    Defense_MarkMove::Candidates candidates;
    Defense_MarkMove(home).get_mark_pos(&agent, &candidates);
    std::vector<int> numbers;
    for (const rcsc::AbstractPlayerObject* p : candidates) {
        numbers.push_back(p->unum());
    }
    return numbers;
}

void expect_near(const Vector2D& expected, const Vector2D& actual)
{
    EXPECT_NEAR(expected.x, actual.x, 1e-9);
    EXPECT_NEAR(expected.y, actual.y, 1e-9);
}

// Self number 4 at its home (-35, 0). Opponents: 9 near home, 2 farther up, 11 in their half
// before x = 20, 7 beyond it, and one whose number is not known standing nearest of all.
const std::vector<Placed> RANKING_OPPONENTS = {
    {9, {-30.0, 5.0}}, {2, {-10.0, -5.0}}, {11, {10.0, 0.0}}, {7, {30.0, 0.0}}, {-1, {-40.0, 2.0}},
};

TEST(DefenseMarkMoveRanking, OrdersByGoalDistanceHomeDistanceAndCoverage)
{
    struct Case {
        std::string name;
        std::vector<Placed> teammates;
        std::vector<int> expected;
    };
    const std::vector<Case> cases = {
        // Scores from the goal-line order and the home order only: 9 gets 2 + 1, 2 gets 1 + 0,
        // 11 gets 0 (never proposed), the unknown number is never scored.
        {"no markers known", {}, {9, 2}},
        // Numbers 8 and 10 are no markers: the coverage order stays empty.
        {"only other numbers near", {{8, {-30.0, 6.0}}, {10, {-10.0, -6.0}}}, {9, 2}},
        // Our 3 covers 9 closely, 2 is the least covered: 2 gains 2, 9 gains 0, and the tie
        // of 3 goes to the lower number.
        {"uncovered opponent rises", {{3, {-30.0, 6.0}}, {5, {-50.0, -20.0}}}, {2, 9}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        rcsc_test::RecordingAgent agent(rcsc::LEFT, 4);
        agent.builder().self({-35.0, 0.0});
        for (const Placed& o : RANKING_OPPONENTS) {
            agent.builder().opponent(o.unum, o.pos);
        }
        for (const Placed& t : c.teammates) {
            agent.builder().teammate(t.unum, t.pos);
        }
        agent.builder().update();
        EXPECT_EQ(c.expected, ranked_numbers(agent, {-35.0, 0.0}));
    }
}

TEST(DefenseMarkMoveRanking, NeverProposesUnknownNumbersOrScoreZero)
{
    struct Case {
        std::string name;
        std::vector<Placed> opponents;
    };
    const std::vector<Case> cases = {
        {"only opponent in all lists", {{9, {-30.0, 5.0}}}},
        {"no opponent before x = 20", {{9, {25.0, 5.0}}, {10, {40.0, 0.0}}}},
        {"numbers unknown or out of range", {{-1, {-30.0, 5.0}}, {-1, {-20.0, 0.0}}, {-1, {-10.0, 3.0}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        rcsc_test::RecordingAgent agent(rcsc::LEFT, 4);
        agent.builder().self({-35.0, 0.0});
        for (const Placed& o : c.opponents) {
            agent.builder().opponent(o.unum, o.pos);
        }
        agent.builder().update();
        EXPECT_TRUE(ranked_numbers(agent, {-35.0, 0.0}).empty());
    }

    // Numbers outside 1 to 11 (the world model never keeps them, but the table must not
    // trust that) are skipped before they could index the score table; the others rank as
    // usual.
    for (int bad : {0, 12, 1000, -7}) {
        SCOPED_TRACE(bad);
        rcsc_test::RecordingAgent agent(rcsc::LEFT, 4);
        agent.builder().self({-35.0, 0.0});
        for (const Placed& o : RANKING_OPPONENTS) {
            agent.builder().opponent(o.unum, o.pos);
        }
        agent.builder().opponent(5, {-20.0, 10.0}).object().setUnum(bad);
        agent.builder().update();
        EXPECT_EQ(std::vector<int>({9, 2}), ranked_numbers(agent, {-35.0, 0.0}));
    }
}

TEST(DefenseMarkMove, BallSideMarksGoHomeWithoutCandidates)
{
    // No opponent at x < 20: nothing to mark, both ball-side moves hold the home position.
    const Vector2D home(-20.0, 8.0);
    for (int unum : {3, 7}) {
        SCOPED_TRACE(unum);
        rcsc_test::RecordingAgent agent(rcsc::LEFT, unum);
        agent.builder().self({-10.0, 0.0}).ball({30.0, 0.0});
        agent.builder().opponent(9, {25.0, 5.0});
        agent.builder().opponent(10, {40.0, 0.0});
        agent.builder().teammate(9, {29.5, 0.0});
        agent.builder().update();
        Defense_MarkMove move(home);
        expect_near(home, move.dangerMarkTarget(&agent));
        expect_near(home, move.stopByMarkTarget(&agent));
        EXPECT_TRUE(move.danger_mark(&agent));
        EXPECT_NE(rcsc::CommandRecord::Body::None, agent.queued().body);
        agent.clear();
        EXPECT_TRUE(move.Stop_by_mark(&agent));
        EXPECT_NE(rcsc::CommandRecord::Body::None, agent.queued().body);
    }
}

TEST(DefenseMarkMove, BallSideMarkStandsAnEighthTowardTheBall)
{
    // Opponents 9 and 10 (9 nearer our goal and the home) in front of the deep line; the
    // ball at (-20, 0). danger_mark stands 1/8 of the way from 9 toward the ball.
    rcsc_test::RecordingAgent agent(rcsc::LEFT, 4);
    agent.builder().self({-30.0, 0.0}).ball({-20.0, 0.0});
    agent.builder().opponent(9, {-28.0, 8.0});
    agent.builder().opponent(10, {-5.0, 0.0});
    agent.builder().teammate(6, {-20.5, 0.0});  // at the ball: nobody else chases it
    agent.builder().update();
    const Vector2D mark(-28.0, 8.0);
    const Vector2D expected = mark + (Vector2D(-20.0, 0.0) - mark) / 8.0;
    expect_near(expected, Defense_MarkMove({-30.0, 0.0}).dangerMarkTarget(&agent));
    // A midfielder's Stop_by_mark follows the same opponent.
    rcsc_test::RecordingAgent mid(rcsc::LEFT, 7);
    mid.builder().self({-30.0, 0.0}).ball({-20.0, 0.0});
    mid.builder().opponent(9, {-28.0, 8.0});
    mid.builder().opponent(10, {-5.0, 0.0});
    mid.builder().teammate(6, {-20.5, 0.0});
    mid.builder().update();
    expect_near(expected, Defense_MarkMove({-30.0, 0.0}).stopByMarkTarget(&mid));
}

TEST(DefenseMarkMove, MarkMoveKeepsItsMarkAcrossCyclesAndHandsItToNearerBacks)
{
    const Vector2D home(-32.0, 4.0);
    const Vector2D mark(-30.0, 5.0);
    const Vector2D goal_side = mark + (Vector2D(-50.0, 0.0) - mark) / 8.0;  // (-32.5, 4.375)

    // Cycle 1: opponent 9 is ranked first (10 farther up is second).
    rcsc_test::RecordingAgent agent(rcsc::LEFT, 4);
    agent.builder().self({-33.0, 0.0}).ball({0.0, 0.0});
    agent.builder().opponent(9, mark);
    agent.builder().opponent(10, {-5.0, -5.0});
    agent.builder().teammate(8, {0.5, 0.0});  // at the ball
    agent.builder().update();
    expect_near(goal_side, Defense_MarkMove(home).markMoveTarget(&agent));

    // Cycle 2: nobody to rank (the opponents went forward); the last mark stays.
    rcsc_test::RecordingAgent later(rcsc::LEFT, 4);
    later.builder().self({-33.0, 0.0}).ball({0.0, 0.0});
    later.builder().opponent(9, {30.0, 5.0});
    later.builder().teammate(8, {0.5, 0.0});
    later.builder().update();
    expect_near(goal_side, Defense_MarkMove(home).markMoveTarget(&later));

    // Cycle 3: a single ranked opponent (the other's number is unknown) and back 2 standing
    // right at it: this player lets the mark go (to the centre spot, no mark) and holds its
    // home.
    rcsc_test::RecordingAgent handed(rcsc::LEFT, 4);
    handed.builder().self({-33.0, 0.0}).ball({0.0, 0.0});
    handed.builder().opponent(9, mark);
    handed.builder().opponent(-1, {-5.0, -5.0});
    handed.builder().teammate(2, {-30.5, 5.0});
    handed.builder().teammate(8, {0.5, 0.0});
    handed.builder().update();
    Defense_MarkMove move(home);
    // Back 2 stands in front of the home x - 2 line: the target keeps the home x.
    expect_near(home, move.markMoveTarget(&handed));
    // The next cycle starts from "no mark" when the ranking stays empty.
    expect_near(home, move.markMoveTarget(&later));
}

TEST(DefenseMarkMove, MarkMoveLinesUpWithTheBacks)
{
    // Back 2 stands at x = -36, behind the goal-side point (-32.5) and with the ball less
    // than 14 m in front of it: the target drops to the back line.
    rcsc_test::RecordingAgent agent(rcsc::LEFT, 4);
    agent.builder().self({-33.0, 0.0}).ball({-25.0, -10.0});
    agent.builder().opponent(9, {-30.0, 5.0});
    agent.builder().opponent(10, {-5.0, -5.0});
    agent.builder().teammate(2, {-36.0, -15.0});
    agent.builder().teammate(8, {-24.5, -10.0});  // at the ball
    agent.builder().update();
    const Vector2D target = Defense_MarkMove({-32.0, 4.0}).markMoveTarget(&agent);
    EXPECT_NEAR(-36.0, target.x, 1e-9);
    EXPECT_NEAR(4.375, target.y, 1e-9);
}

TEST(DefenseMarkMove, DashPowerSavesStaminaWhileTheBallGoesForward)
{
    struct Case {
        Vector2D ball;
        Vector2D vel;
        double expected;
    };
    // Our defence line is at the second-rearmost of us: teammates 2 and 3 at x = -30.
    const std::vector<Case> cases = {
        {{-5.0, 0.0}, {1.0, 0.0}, 100.0 / 3.0},  // 25 m beyond the line, rolling forward
        {{-5.0, 0.0}, {-1.0, 0.0}, 100.0},       // rolling back
        {{-10.0, 0.0}, {1.0, 0.0}, 100.0},       // exactly 20 m: not beyond
    };
    for (const Case& c : cases) {
        rcsc_test::RecordingAgent agent(rcsc::LEFT, 7);
        agent.builder().self({-20.0, 0.0}).ball(c.ball, c.vel);
        agent.builder().teammate(2, {-30.0, 5.0});
        agent.builder().teammate(3, {-30.0, -5.0});
        agent.builder().update();
        EXPECT_NEAR(c.expected, Defense_MarkMove({0.0, 0.0}).getDashPower(&agent, {0.0, 0.0}), 1e-9);
    }
}

}  // namespace
