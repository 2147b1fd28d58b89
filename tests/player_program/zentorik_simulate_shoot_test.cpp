// The shot simulation: codes 3, 2 and 0 from supposed ball points, and the possession it
// remembers between calls.
#include "ball/bhv_zentorik_simulate_shoot.h"

#include "recording_agent.h"

#include <rcsc/player/world_model.h>

#include <gtest/gtest.h>

#include <vector>

using rcsc::Vector2D;

namespace {

struct Opp {
    Vector2D pos;
    int pos_count;
};

// Teammate 9 has the ball at (20, 0); the goalie and a far defender (49, 30) put the offside
// line at the smaller of their x; `others` are more opponents.
void possession(rcsc_test::RecordingAgent& agent, const Vector2D& goalie, const std::vector<Opp>& others = {})
{
    agent.builder().self({10.0, 0.0}).ball({20.0, 0.0}).teammate(9, {20.5, 0.0});
    agent.builder().opponent(1, goalie).goalie();
    agent.builder().opponent(2, {49.0, 30.0});
    int unum = 3;
    for (const Opp& o : others) agent.builder().opponent(unum++, o.pos).posCount(o.pos_count);
    agent.builder().update();
}

int simulate(rcsc_test::RecordingAgent& agent, const Vector2D& point)
{
    return Bhv_ZentorikSimulateShoot().zentorik_simulate_shoot(&agent, point);
}

}  // namespace

TEST(ZentorikSimulateShoot, Codes)
{
    struct Case {
        const char* what;
        Vector2D point;
        Vector2D goalie;
        std::vector<Opp> others;
        int code;
    };
    const Case cases[] = {
        // The goalie in the goal mouth and 11 m away, nobody else in it.
        {"free goal mouth", {40.0, 0.0}, {51.0, 0.0}, {}, 3},
        {"free goal mouth from area 4", {36.0, 0.0}, {51.0, 0.0}, {}, 3},
        // The goalie out of the mouth: a free side of it is enough, a defender in the middle
        // does not matter.
        {"goalie out of the mouth", {36.0, 0.0}, {45.0, 20.0}, {{{50.0, 0.0}, 0}}, 3},
        // 5 m from the goalie: a free corner beside it.
        {"near the goalie, corner free", {46.0, 0.0}, {51.0, 0.0}, {}, 2},
        {"near the goalie, both corners taken", {46.0, 0.0}, {51.0, 0.0}, {{{48.3, -1.93}, 0}, {{48.3, 1.93}, 0}}, 0},
        {"near the goalie, both corners taken 4 cycles ago", {46.0, 0.0}, {51.0, 0.0},
         {{{48.3, -1.93}, 4}, {{48.3, 1.93}, 4}}, 0},
        {"near the goalie, both corners taken 5 cycles ago", {46.0, 0.0}, {51.0, 0.0},
         {{{48.3, -1.93}, 5}, {{48.3, 1.93}, 5}}, 2},
        // Either corner alone is enough: the far side of the post at 4.01 m from the middle.
        {"near the goalie, right corner taken", {46.0, 0.0}, {51.0, 0.0}, {{{49.83, 3.21}, 0}}, 2},
        {"near the goalie, left corner taken", {46.0, 0.0}, {51.0, 0.0}, {{{49.83, -3.21}, 0}}, 2},
        // Off the offside line - 0.5 (here 49 - 0.5).
        {"beyond the offside line", {48.6, 0.0}, {51.0, 0.0}, {}, 0},
        // A defender seen 3 cycles ago closes the mouth but not the pairs (count 2): area 3
        // gives 3, area 4 gives 2.
        {"area 3 pair", {40.0, 0.0}, {51.0, 0.0}, {{{45.0, 0.5}, 3}}, 3},
        {"area 4 pair", {36.0, 0.0}, {51.0, 0.0}, {{{45.0, 0.5}, 3}}, 2},
        // The mouth counts a defender seen up to 4 cycles ago.
        {"area 4 pair, defender seen 4 cycles ago", {36.0, 0.0}, {51.0, 0.0}, {{{45.0, 0.5}, 4}}, 2},
        {"area 4, defender seen 5 cycles ago", {36.0, 0.0}, {51.0, 0.0}, {{{45.0, 0.5}, 5}}, 3},
        {"area 5", {30.0, 0.0}, {51.0, 0.0}, {}, 0},
        {"area 6", {20.0, 0.0}, {51.0, 0.0}, {}, 0},
        // Beside the goal (area 0, outside the box of the goal-mouth tests): by the angle
        // between the goalie and the near pole.
        {"closed angle, goalie at the near pole", {46.0, -16.5}, {51.0, -7.0}, {}, 0},
        {"closed angle, 17 degrees", {46.0, -16.5}, {51.0, 0.0}, {}, 2},
        {"closed angle, 25 degrees", {46.0, -16.5}, {47.63, -6.64}, {}, 2},
        {"closed angle, 31 degrees", {46.0, -16.5}, {47.5, 10.0}, {}, 3},
        // The same beside the other post: the near pole is the right one.
        {"other side, goalie at the near pole", {46.0, 16.5}, {51.0, 7.0}, {}, 0},
        {"other side, 17 degrees", {46.0, 16.5}, {51.0, 0.0}, {}, 2},
        {"other side, 31 degrees", {46.0, 16.5}, {47.5, -10.0}, {}, 3},
    };
    for (const Case& c : cases) {
        rcsc_test::RecordingAgent agent;
        possession(agent, c.goalie, c.others);
        EXPECT_EQ(simulate(agent, c.point), c.code) << c.what;
        EXPECT_EQ(agent.queued().body, rcsc::CommandRecord::Body::None) << c.what;
    }
}

TEST(ZentorikSimulateShoot, APointWithinHalfAMetreOfTheOffsideLineIsBeyondIt)
{
    // The far defender at x 40.2 puts the line about there: 0.6 m short of it the goal
    // mouth is free (3), 0.2 m short of it the point is taken as beyond the line (0).
    struct Case {
        double short_of_line;
        int code;
    };
    for (const Case c : {Case{0.6, 3}, Case{0.2, 0}}) {
        rcsc_test::RecordingAgent agent;
        agent.builder().self({10.0, 0.0}).ball({20.0, 0.0}).teammate(9, {20.5, 0.0});
        agent.builder().opponent(1, {51.0, 0.0}).goalie();
        agent.builder().opponent(2, {40.2, 30.0});
        agent.builder().update();
        const double line = agent.world().offsideLineX();
        ASSERT_GT(line, 38.5);
        ASSERT_LE(line, 40.2);
        EXPECT_EQ(simulate(agent, {line - c.short_of_line, 0.0}), c.code) << c.short_of_line;
    }
}

TEST(ZentorikSimulateShoot, PossessionKeptBetweenCalls)
{
    // The free goal mouth from (40, 0): 3 while we own the ball, also in a cycle where
    // nobody can kick it; an opponent on the ball ends that until a teammate has it again.
    struct Step {
        const char* kicker;  // "mate", "opp" or "none"
        int code;
    };
    const Step steps[] = {{"mate", 3}, {"none", 3}, {"opp", 0}, {"none", 0}, {"mate", 3}};
    for (const Step& s : steps) {
        rcsc_test::RecordingAgent agent;
        agent.builder().self({10.0, 0.0}).ball({20.0, 0.0});
        agent.builder().opponent(1, {51.0, 0.0}).goalie();
        agent.builder().opponent(2, {49.0, 30.0});
        const std::string kicker = s.kicker;
        agent.builder().teammate(9, kicker == "mate" ? Vector2D(20.5, 0.0) : Vector2D(25.0, 10.0));
        if (kicker == "opp") agent.builder().opponent(3, {19.5, 0.0});
        agent.builder().update();
        EXPECT_EQ(simulate(agent, {40.0, 0.0}), s.code) << s.kicker;
    }
}

TEST(ZentorikSimulateShoot, TableOrderFromThePoint)
{
    // The ordering of the shot, with the supposed point in place of the ball.
    rcsc_test::RecordingAgent agent;
    possession(agent, {52.0, -3.0});
    Bhv_ZentorikSimulateShoot sim;
    sim.S_setArraySequence(&agent, Bhv_ZentorikShoot::DANGER_AREA_1, {47.0, 4.0});
    EXPECT_EQ(sim.targets(Bhv_ZentorikShoot::DANGER_AREA_1)[0], 7.0);
    rcsc_test::RecordingAgent mirrored;
    possession(mirrored, {52.0, 3.0});
    Bhv_ZentorikSimulateShoot other;
    other.S_setArraySequence(&mirrored, Bhv_ZentorikShoot::DANGER_AREA_1, {47.0, -4.0});
    EXPECT_EQ(other.targets(Bhv_ZentorikShoot::DANGER_AREA_1)[0], -7.0);
}

TEST(ZentorikSimulateShoot, SimulatesWithTheShotsOwnTables)
{
    // The simulation must judge the pairs the shot will try: its tables are the shot's.
    const Bhv_ZentorikSimulateShoot sim;
    const Bhv_ZentorikShoot shot;
    struct Case {
        Bhv_ZentorikShoot::SHOOT_AREA area;
        int size;
    };
    for (const Case& c : {Case{Bhv_ZentorikShoot::DANGER_AREA_1, 15}, Case{Bhv_ZentorikShoot::DANGER_AREA_2, 12},
                          Case{Bhv_ZentorikShoot::DANGER_AREA_3, 7}, Case{Bhv_ZentorikShoot::FAR_SHOOT_AREA, 7}}) {
        ASSERT_EQ(Bhv_ZentorikShoot::targetCount(c.area), c.size);
        const double* mine = sim.targets(c.area);
        const double* theirs = shot.targets(c.area);
        EXPECT_EQ(std::vector<double>(mine, mine + c.size), std::vector<double>(theirs, theirs + c.size)) << c.area;
    }
}

TEST(ZentorikSimulateShoot, WithoutAGoalieHeIsSupposedToStandOutOfTheMouth)
{
    // No goalie known: the shot takes him to stand 10 m before the goal's middle, and the
    // simulation counts that as out of the goal mouth. From (40, 0):
    //  - one defender at (48, 0) in the middle: the free side of the mouth gives 3;
    //  - defenders also 8 m away toward y -3 and 3 on the goal line: every part of the mouth
    //    is taken, but the supposed goalie stands 2.5 m away, so the free far corners beside
    //    him give 2.
    struct Case {
        const char* what;
        std::vector<Vector2D> defenders;
        int code;
    };
    const Vector2D point(40.0, 0.0);
    const Vector2D at_minus_3 = point + Vector2D::polar2vector(8.0, (Vector2D(52.5, -3.0) - point).th());
    const Vector2D at_plus_3 = point + Vector2D::polar2vector(8.0, (Vector2D(52.5, 3.0) - point).th());
    const Case cases[] = {
        {"one in the middle", {{48.0, 0.0}}, 3},
        {"the mouth taken", {{48.0, 0.0}, at_minus_3, at_plus_3}, 2},
    };
    for (const Case& c : cases) {
        rcsc_test::RecordingAgent agent;
        agent.builder().self({10.0, 0.0}).ball({20.0, 0.0}).teammate(9, {20.5, 0.0});
        agent.builder().opponent(2, {49.0, 30.0});
        int unum = 3;
        for (const Vector2D& d : c.defenders) agent.builder().opponent(unum++, d);
        agent.builder().update();
        ASSERT_EQ(agent.world().getOpponentGoalie(), nullptr);
        ASSERT_GT(agent.world().offsideLineX(), 40.5) << c.what;
        EXPECT_EQ(simulate(agent, point), c.code) << c.what;
    }
}
