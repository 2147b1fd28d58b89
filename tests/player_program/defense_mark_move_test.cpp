// The marking moves: the ranking of the opponents to mark and the points the moves head for.
#include "defence/defense_mark_move.h"

#include "queued_heading.h"
#include "recording_agent.h"

#include <rcsc/action/neck_scan_field.h>
#include <rcsc/action/neck_turn_to_ball.h>
#include <rcsc/action/neck_turn_to_ball_or_scan.h>
#include <rcsc/param/server_param.h>
#include <rcsc/player/abstract_player_object.h>
#include <rcsc/player/command_record.h>

#include <gtest/gtest.h>

#include <cmath>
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

// Player `unum` at `self` with the ball at `ball` and the given opponents and teammates.
void mark_scene(rcsc_test::RecordingAgent& agent, const Vector2D& self, const Vector2D& ball,
                const std::vector<Placed>& opponents, const std::vector<Placed>& teammates)
{
    agent.builder().self(self).ball(ball);
    for (const Placed& o : opponents) {
        agent.builder().opponent(o.unum, o.pos);
    }
    for (const Placed& t : teammates) {
        agent.builder().teammate(t.unum, t.pos);
    }
    agent.builder().update();
}

Vector2D eighth_toward(const Vector2D& from, const Vector2D& to)
{
    return from + (to - from) / 8.0;
}

// Three opponents in front of our deep line, ranked 9 then 10 (11, farthest from our goal
// and from the home (-25, 0), scores nothing). The ball at (-20, 10).
const std::vector<Placed> SWITCH_OPPONENTS = {{9, {-30.0, 5.0}}, {10, {-20.0, -8.0}}, {11, {-5.0, 10.0}}};
const Vector2D SWITCH_HOME(-25.0, 0.0);
const Vector2D SWITCH_BALL(-20.0, 10.0);

TEST(DefenseMarkMove, DangerMarkSwitchesOnlyWhenASecondTeammateIsClearlyNearer)
{
    // The player at its home 7.07 m from opponent 9. A teammate more than 4 m nearer to the
    // mark only arms the switch; a second one hands the mark on to opponent 10. Deep on our
    // side (the player behind x = -40) the mark never changes.
    const Vector2D at_9 = eighth_toward({-30.0, 5.0}, SWITCH_BALL);
    const Vector2D at_10 = eighth_toward({-20.0, -8.0}, SWITCH_BALL);
    struct Case {
        const char* what;
        Vector2D self;
        std::vector<Placed> teammates;
        Vector2D expected;
    };
    const std::vector<Case> cases = {
        {"nobody nearer", {-25.0, 0.0}, {}, at_9},
        {"one teammate arms", {-25.0, 0.0}, {{8, {-31.0, 6.0}}}, at_9},
        {"two teammates switch", {-25.0, 0.0}, {{8, {-31.0, 6.0}}, {11, {-29.0, 6.0}}}, at_10},
        {"two teammates 4.5 m off the mark", {-25.0, 0.0}, {{8, {-30.0, 9.5}}, {11, {-34.5, 5.0}}}, at_9},
        {"deep player", {-41.0, 0.0}, {{8, {-31.0, 6.0}}, {11, {-29.0, 6.0}}}, at_9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        rcsc_test::RecordingAgent agent(rcsc::LEFT, 4);
        mark_scene(agent, c.self, SWITCH_BALL, SWITCH_OPPONENTS, c.teammates);
        ASSERT_EQ(std::vector<int>({9, 10}), ranked_numbers(agent, SWITCH_HOME));
        expect_near(c.expected, Defense_MarkMove(SWITCH_HOME).dangerMarkTarget(&agent));
    }
}

TEST(DefenseMarkMove, StopByMarkHandsABacksMarkToTheMidfielders)
{
    // A back leaves its mark to a midfielder 6 to 8 more than 2 m nearer to it (no arming);
    // other numbers do not take it, and a midfielder calling the move keeps its mark.
    const Vector2D at_9 = eighth_toward({-30.0, 5.0}, SWITCH_BALL);
    const Vector2D at_10 = eighth_toward({-20.0, -8.0}, SWITCH_BALL);
    struct Case {
        const char* what;
        int unum;
        std::vector<Placed> teammates;
        Vector2D expected;
    };
    const std::vector<Case> cases = {
        {"midfielder 8 nearer", 4, {{8, {-31.0, 6.0}}}, at_10},
        {"forward 9 nearer", 4, {{9, {-31.0, 6.0}}}, at_9},
        {"back 3 nearer", 4, {{3, {-31.0, 6.0}}}, at_9},
        {"the player a midfielder", 7, {{8, {-31.0, 6.0}}}, at_9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        rcsc_test::RecordingAgent agent(rcsc::LEFT, c.unum);
        mark_scene(agent, SWITCH_HOME, SWITCH_BALL, SWITCH_OPPONENTS, c.teammates);
        ASSERT_EQ(9, ranked_numbers(agent, SWITCH_HOME).at(0));
        expect_near(c.expected, Defense_MarkMove(SWITCH_HOME).stopByMarkTarget(&agent));
    }
}

TEST(DefenseMarkMove, StopByMarkPassesTheMarkOnOverSeveralRounds)
{
    // Ranked 9, 10, 11, 2. Midfielder 6, nearer to the player, stands by 10; midfielder 8 by
    // 9. The first round hands 9 to 8's care (6 is not near 9), the second 10 to 6's: the
    // back marks 11, more than 10 m from its home, so it holds the home.
    const std::vector<Placed> opponents = {{9, {-30.0, 5.0}}, {10, {-20.0, -8.0}}, {11, {-12.0, 4.0}},
                                           {2, {-5.0, 10.0}}};
    rcsc_test::RecordingAgent agent(rcsc::LEFT, 4);
    mark_scene(agent, SWITCH_HOME, SWITCH_BALL, opponents, {{6, {-22.0, -5.0}}, {8, {-30.0, 8.0}}});
    ASSERT_EQ(std::vector<int>({9, 10, 11, 2}), ranked_numbers(agent, SWITCH_HOME));
    expect_near(SWITCH_HOME, Defense_MarkMove(SWITCH_HOME).stopByMarkTarget(&agent));
}

TEST(DefenseMarkMove, BallSideMarkLimitsAndTheNoMarkSpot)
{
    // The ball-side point more than 10 m from the home gives way to the home for the
    // danger mark and a back's Stop_by_mark, not for a midfielder's; an opponent ranked
    // first within 2 m of the centre spot is no mark at all.
    const Vector2D far_home(-20.0, -5.0);
    const Vector2D at_9 = eighth_toward({-30.0, 5.0}, SWITCH_BALL);
    ASSERT_GT(at_9.dist(far_home), 10.0);
    ASSERT_LT(at_9.dist(far_home), 20.0);
    for (int unum : {4, 7}) {
        SCOPED_TRACE(unum);
        rcsc_test::RecordingAgent agent(rcsc::LEFT, unum);
        mark_scene(agent, {-25.0, 0.0}, SWITCH_BALL, SWITCH_OPPONENTS, {});
        ASSERT_EQ(9, ranked_numbers(agent, far_home).at(0));
        Defense_MarkMove move(far_home);
        expect_near(far_home, move.dangerMarkTarget(&agent));
        expect_near(unum == 4 ? far_home : at_9, move.stopByMarkTarget(&agent));
    }

    // Opponent 2 at (-1, 1) ties with 9 and goes first (the lower number).
    const Vector2D home(-5.0, 0.0);
    rcsc_test::RecordingAgent agent(rcsc::LEFT, 7);
    mark_scene(agent, {-10.0, 0.0}, SWITCH_BALL, {{2, {-1.0, 1.0}}, {9, {-30.0, 0.0}}}, {});
    ASSERT_EQ(std::vector<int>({2, 9}), ranked_numbers(agent, home));
    expect_near(home, Defense_MarkMove(home).dangerMarkTarget(&agent));
    expect_near(home, Defense_MarkMove(home).stopByMarkTarget(&agent));
}

TEST(DefenseMarkMove, MarkMoveHandsTheMarkOnTwiceAndHoldsTheHomeXBehindAForwardBack)
{
    // Ranked 10, 9, 11, 2. Back 3 stands by 10, back 2 by 9: the first round gives 10 to
    // back 3 (the player takes 9), the second gives 9 to back 2 (the player takes 11, more
    // than 10 m from its home, so it holds the home).
    const Vector2D home(-32.0, 0.0);
    rcsc_test::RecordingAgent agent(rcsc::LEFT, 4);
    mark_scene(agent, {-33.0, 0.0}, {0.0, 0.0},
               {{9, {-30.0, 5.0}}, {10, {-28.0, -6.0}}, {11, {-20.0, 0.0}}, {2, {-5.0, 10.0}}},
               {{2, {-31.0, 6.0}}, {3, {-29.0, -7.0}}, {8, {0.5, 0.0}}});
    ASSERT_EQ(std::vector<int>({10, 9, 11, 2}), ranked_numbers(agent, home));
    expect_near(home, Defense_MarkMove(home).markMoveTarget(&agent));

    // A back nearer by less than 2 m, or a midfielder, does not take the mark: the player
    // stands goal-side of 9, the home x kept while back 2 stands in front of that point
    // and the ball is far ahead of it.
    struct Case {
        const char* what;
        Placed mate;
    };
    const Vector2D mark(-30.0, 5.0);
    const Vector2D mark_home(-28.0, 4.0);
    for (const Case& c : {Case{"back 2 far away", {2, {-31.0, -15.0}}}, Case{"back 3 nearer by 1.5 m", {3, {-30.0, 0.67}}},
                          Case{"midfielder 6 at the mark", {6, {-30.5, 5.0}}}}) {
        SCOPED_TRACE(c.what);
        rcsc_test::RecordingAgent near(rcsc::LEFT, 4);
        mark_scene(near, {-33.0, 0.0}, {0.0, 0.0}, {{9, mark}, {10, {-5.0, -5.0}}}, {c.mate, {8, {0.5, 0.0}}});
        ASSERT_EQ(9, ranked_numbers(near, mark_home).at(0));
        const Vector2D goal_side = eighth_toward(mark, {-50.0, 0.0});
        const bool back_in_front = c.mate.unum <= 5 && c.mate.pos.x > goal_side.x - 2.0;
        expect_near(Vector2D(back_in_front ? mark_home.x : goal_side.x, goal_side.y),
                    Defense_MarkMove(mark_home).markMoveTarget(&near));
    }
}

// The player at `front_dist` in front of the ball at (-20, 0), facing it, an opponent able to
// kick it just beyond.
void tackle_chance(rcsc_test::RecordingAgent& agent, double prob)
{
    const rcsc::ServerParam& SP = rcsc::ServerParam::i();
    const double front_dist = SP.tackleDist() * std::pow(1.0 - prob, 1.0 / SP.tackleExponent());
    agent.builder().self({-20.0 - front_dist, 0.0}, 0.0).ball({-20.0, 0.0});
    agent.builder().opponent(9, {-19.4, 0.0});
    agent.builder().update();
}

TEST(DefenseMarkMove, EveryMoveTacklesFromItsOwnProbability)
{
    // basicMove and mark_move from 0.5, danger_mark and Stop_by_mark from 0.7.
    using Move = bool (Defense_MarkMove::*)(rcsc::PlayerAgent*);
    struct Case {
        const char* what;
        Move move;
        double prob;
        bool tackles;
    };
    const Case cases[] = {
        {"basicMove 0.6", &Defense_MarkMove::basicMove, 0.6, true},
        {"basicMove 0.45", &Defense_MarkMove::basicMove, 0.45, false},
        {"mark_move 0.6", &Defense_MarkMove::mark_move, 0.6, true},
        {"danger_mark 0.6", &Defense_MarkMove::danger_mark, 0.6, false},
        {"danger_mark 0.75", &Defense_MarkMove::danger_mark, 0.75, true},
        {"Stop_by_mark 0.6", &Defense_MarkMove::Stop_by_mark, 0.6, false},
        {"Stop_by_mark 0.75", &Defense_MarkMove::Stop_by_mark, 0.75, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        rcsc_test::RecordingAgent agent(rcsc::LEFT, 4);
        tackle_chance(agent, c.prob);
        ASSERT_NEAR(c.prob, agent.world().self().tackleProbability(), 1e-9);
        Defense_MarkMove move({-30.0, 0.0});
        EXPECT_TRUE((move.*(c.move))(&agent));
        EXPECT_EQ(c.tackles, agent.queued().body == rcsc::CommandRecord::Body::Tackle);
    }
}

TEST(DefenseMarkMove, InterceptsWhenFirstAtTheBallElseGoesToItsPoint)
{
    // The ball 3 m ahead with nobody else near, the home 20 m behind: the player runs to
    // the ball. A teammate already at the ball: it turns back toward its home instead.
    for (const bool mate_at_ball : {false, true}) {
        SCOPED_TRACE(mate_at_ball);
        rcsc_test::RecordingAgent agent(rcsc::LEFT, 4);
        agent.builder().self({-10.0, 0.0}, 0.0).ball({-7.0, 0.0});
        if (mate_at_ball) agent.builder().teammate(8, {-6.5, 0.0});
        agent.builder().update();
        EXPECT_TRUE(Defense_MarkMove({-30.0, 0.0}).basicMove(&agent));
        if (mate_at_ball) {
            EXPECT_EQ(rcsc::CommandRecord::Body::Turn, agent.queued().body);
        } else {
            ASSERT_EQ(rcsc::CommandRecord::Body::Dash, agent.queued().body);
            EXPECT_GT(agent.queued().dash_power, 0.0);
            EXPECT_NEAR(0.0, agent.queued().dash_dir, 1e-9);
        }
    }
}

TEST(DefenseMarkMove, MovesRunAtTheirDashPowerAndWatchTheBallByTheirNeckRule)
{
    // The home 20 m straight ahead; teammate 8 holds the ball (nobody intercepts). With the
    // ball rolling forward far beyond our line the run goes at a third of the power.
    {
        rcsc_test::RecordingAgent agent(rcsc::LEFT, 4);
        agent.builder().self({-20.0, 0.0}, 0.0).ball({10.0, 0.0}, {1.0, 0.0});
        agent.builder().teammate(8, {9.5, 0.0});
        agent.builder().teammate(2, {-30.0, 5.0});
        agent.builder().teammate(3, {-30.0, -5.0});
        agent.builder().update();
        EXPECT_TRUE(Defense_MarkMove({0.0, 0.0}).basicMove(&agent));
        ASSERT_EQ(rcsc::CommandRecord::Body::Dash, agent.queued().body);
        EXPECT_NEAR(100.0 / 3.0, agent.queued().dash_power, 1e-6);
    }

    // The neck: on the ball while an opponent can kick it close by (18 m for basicMove and
    // mark_move, 10 m for Stop_by_mark, never for danger_mark), else basicMove and the
    // ball-side marks look at the ball or scan, mark_move scans the field.
    enum class Neck { Ball, BallOrScan, Scan };
    using Move = bool (Defense_MarkMove::*)(rcsc::PlayerAgent*);
    struct Case {
        const char* what;
        Move move;
        double ball_dist;
        bool opponent_kicks;
        Neck neck;
    };
    const Case cases[] = {
        {"basicMove, kickable at 12 m", &Defense_MarkMove::basicMove, 12.0, true, Neck::Ball},
        {"basicMove, kickable at 22 m", &Defense_MarkMove::basicMove, 22.0, true, Neck::BallOrScan},
        {"basicMove, free at 12 m", &Defense_MarkMove::basicMove, 12.0, false, Neck::BallOrScan},
        {"mark_move, kickable at 12 m", &Defense_MarkMove::mark_move, 12.0, true, Neck::Ball},
        {"mark_move, free at 12 m", &Defense_MarkMove::mark_move, 12.0, false, Neck::Scan},
        {"Stop_by_mark, kickable at 8 m", &Defense_MarkMove::Stop_by_mark, 8.0, true, Neck::Ball},
        {"Stop_by_mark, kickable at 12 m", &Defense_MarkMove::Stop_by_mark, 12.0, true, Neck::BallOrScan},
        {"danger_mark, kickable at 8 m", &Defense_MarkMove::danger_mark, 8.0, true, Neck::BallOrScan},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        rcsc_test::RecordingAgent agent(rcsc::LEFT, 4);
        const Vector2D ball(-20.0 + c.ball_dist, 0.0);
        agent.builder().self({-20.0, 0.0}, 90.0).ball(ball);
        if (c.opponent_kicks) {
            agent.builder().opponent(9, ball + Vector2D(0.5, 0.0));
        } else {
            agent.builder().teammate(8, ball + Vector2D(0.5, 0.0));
        }
        agent.builder().update();
        EXPECT_TRUE((Defense_MarkMove({-25.0, 5.0}).*(c.move))(&agent));
        EXPECT_NE(rcsc::CommandRecord::Body::Tackle, agent.queued().body);
        switch (c.neck) {
        case Neck::Ball: EXPECT_TRUE(agent.neckAs<rcsc::Neck_TurnToBall>()); break;
        case Neck::BallOrScan:
            ASSERT_TRUE(agent.neckAs<rcsc::Neck_TurnToBallOrScan>());
            EXPECT_EQ(-1, agent.neckAs<rcsc::Neck_TurnToBallOrScan>()->countThr());
            break;
        case Neck::Scan: EXPECT_TRUE(agent.neckAs<rcsc::Neck_ScanField>()); break;
        }
    }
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

// In place every move turns: basicMove and the ball-side marks to where the ball will be
// next cycle, mark_move to the middle between its point and the ball as seen from where the
// player drifts to in two cycles. Teammate 8 holds the ball, which rolls across at 1 m per
// cycle; the player drifts sideways to that direction.
TEST(DefenseMarkMove, InPlaceEveryMoveTurnsTowardTheBall)
{
    using Move = bool (Defense_MarkMove::*)(rcsc::PlayerAgent*);
    const Vector2D ball(-26.0, 10.0);
    const Vector2D ball_vel(0.0, 1.0);
    const Vector2D self_vel(0.1, -0.1);
    // mark_move: opponent 9 ranked first, its goal-side point (-32.5, 4.375) is the target.
    const Vector2D mark_point = eighth_toward({-30.0, 5.0}, {-50.0, 0.0});
    struct Case {
        const char* what;
        Move move;
        Vector2D self;  // the move's own point
        Vector2D home;
        std::vector<Placed> opponents;
        Vector2D faced;
        int self_cycles;  // the cycles after which the player looks from its drifted place
    };
    const Vector2D next_ball = ball + ball_vel;
    const Case cases[] = {
        {"basicMove at home", &Defense_MarkMove::basicMove, {-30.0, 0.0}, {-30.0, 0.0}, {}, next_ball, 1},
        {"mark_move at its point", &Defense_MarkMove::mark_move, mark_point, {-32.0, 4.0},
         {{9, {-30.0, 5.0}}, {10, {-5.0, -5.0}}}, (mark_point + ball) / 2.0, 2},
        // Nobody to mark (all opponents beyond x = 20): the ball-side marks hold the home.
        {"danger_mark at home", &Defense_MarkMove::danger_mark, {-30.0, 0.0}, {-30.0, 0.0}, {{9, {25.0, 5.0}}},
         next_ball, 1},
        {"Stop_by_mark at home", &Defense_MarkMove::Stop_by_mark, {-30.0, 0.0}, {-30.0, 0.0}, {{9, {25.0, 5.0}}},
         next_ball, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        rcsc_test::RecordingAgent agent(rcsc::LEFT, 4);
        agent.builder().self(c.self, 90.0).selfVel(self_vel).ball(ball, ball_vel);
        for (const Placed& o : c.opponents) agent.builder().opponent(o.unum, o.pos);
        agent.builder().teammate(8, ball + Vector2D(0.3, 0.0));
        agent.builder().update();
        ASSERT_TRUE(agent.world().existKickableTeammate());
        EXPECT_TRUE((Defense_MarkMove(c.home).*(c.move))(&agent));
        ASSERT_EQ(rcsc::CommandRecord::Body::Turn, agent.queued().body);
        const Vector2D from = agent.world().self().inertiaPoint(c.self_cycles);
        EXPECT_NEAR(0.0, rcsc_test::angle_diff(agent.effector().queuedNextMyBody().degree(), (c.faced - from).th().degree()),
                    0.05);
    }
}

}  // namespace

// The defensive midfielder's mark: the opponent nearest to it, passed on down the list (twice
// at most, never past the last one) while our number 6 stands strictly nearer to it.
TEST(DefenseMarkMove, DefmidMarkLeavesToNumberSixWhatSixIsNearerTo)
{
    const std::vector<Placed> three = {{9, {-8.0, 0.0}}, {10, {-10.0, 4.0}}, {11, {-10.0, -6.0}}};
    const struct {
        const char* name;
        std::vector<Placed> opponents;
        bool six;
        Vector2D six_pos;
        Vector2D expected;
    } cases[] = {
        {"no opponent", {}, true, {-9.0, 0.5}, {0.0, 0.0}},
        {"no number 6", three, false, {0.0, 0.0}, {-8.0, 0.0}},
        {"6 nearer to the first", three, true, {-7.0, 0.5}, {-10.0, 4.0}},
        {"6 as near to the first", three, true, {-8.0, 2.0}, {-8.0, 0.0}},
        {"6 nearer to the first two", three, true, {-9.0, 0.5}, {-10.0, -6.0}},
        {"6 farther from the first", three, true, {-6.0, 3.0}, {-8.0, 0.0}},
        {"6 nearer to both of two", {{9, {-8.0, 0.0}}, {10, {-10.0, 4.0}}}, true, {-9.0, 0.5}, {-10.0, 4.0}},
        {"6 nearer to all four: two steps at most",
         {{8, {-4.0, 0.0}}, {9, {-3.0, 3.0}}, {10, {-1.0, 0.0}}, {11, {-2.0, -5.0}}}, true, {0.0, 0.0},
         {-1.0, 0.0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        rcsc_test::RecordingAgent agent(rcsc::LEFT, 7);
        agent.builder().self({-10.0, 0.0}).ball({10.0, 0.0});
        for (const Placed& o : c.opponents) agent.builder().opponent(o.unum, o.pos);
        if (c.six) agent.builder().teammate(6, c.six_pos);
        agent.builder().update();
        expect_near(c.expected, Defense_MarkMove({-10.0, 0.0}).get_mark_pos_defmid(&agent));
    }
}

// The mark move's limits, met exactly: a mark 10 m from home is still marked (beyond that the
// home is kept), and a back exactly 2 m in front of the home x does not pull the target onto
// its own line (nearer than that it does). The mark (-30, 5), its goal-side point
// (-32.5, 4.375), home (-30, -5).
TEST(DefenseMarkMove, MarkMoveLimitsAreExclusive)
{
    const Vector2D home(-30.0, -5.0);
    const struct {
        const char* name;
        std::vector<Placed> teammates;
        Vector2D expected;
    } cases[] = {
        {"mark 10 m from home", {{8, {0.5, 0.0}}}, {-32.5, 4.375}},
        {"back 2 m in front of the home x", {{8, {-19.5, 10.0}}, {2, {-28.0, -15.0}}}, {-30.0, 4.375}},
        {"back 1.9 m in front of the home x", {{8, {-19.5, 10.0}}, {2, {-28.1, -15.0}}}, {-28.1, 4.375}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        rcsc_test::RecordingAgent agent(rcsc::LEFT, 4);
        const Vector2D ball = c.teammates.size() > 1 ? Vector2D(-20.0, 10.0) : Vector2D(0.0, 0.0);
        mark_scene(agent, {-31.0, 0.0}, ball, {{9, {-30.0, 5.0}}, {-1, {-5.0, -5.0}}}, c.teammates);
        expect_near(c.expected, Defense_MarkMove(home).markMoveTarget(&agent));
    }
}
