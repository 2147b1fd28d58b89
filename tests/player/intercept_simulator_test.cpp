// The reach-cycle simulation on plain states: the reference reach cycles, the control
// radius cases, unknown bodies, back dashes, stamina and the candidate list.
#include <rcsc/param/player_type_set.h>
#include <rcsc/param/server_param.h>
#include <rcsc/player/intercept_simulator.h>

#include <gtest/gtest.h>

#include <vector>

using rcsc::AngleDeg;
using rcsc::ControlArea;
using rcsc::InterceptInfo;
using rcsc::InterceptOptions;
using rcsc::InterceptSimulator;
using rcsc::MotionState;
using rcsc::Vector2D;

namespace {

const rcsc::PlayerType& default_type() { return rcsc::PlayerTypeSet::i().defaultType(); }

std::vector<Vector2D> path_of(const Vector2D& pos, const Vector2D& vel) {
    std::vector<Vector2D> path;
    InterceptSimulator::makeBallPath(pos, vel, rcsc::ServerParam::i().ballDecay(), InterceptSimulator::MAX_CYCLE,
                                     &path);
    return path;
}

}  // namespace

TEST(InterceptSimulator, BallAtRestAheadTakesTheDashTableCycles) {
    const MotionState self(default_type(), Vector2D(0, 0), Vector2D(0, 0), AngleDeg(0));
    const ControlArea area(default_type().kickableArea());
    const int expected = default_type().cyclesToReachDistance(10.0 - default_type().kickableArea());
    ASSERT_EQ(expected, 10);
    EXPECT_EQ(InterceptSimulator::predictReachCycle(self, area, path_of(Vector2D(10, 0), Vector2D()), InterceptOptions()),
              10);
    std::vector<InterceptInfo> cache;
    InterceptOptions opt;
    opt.track_stamina = true;
    EXPECT_EQ(InterceptSimulator::simulateSelf(self, area, path_of(Vector2D(10, 0), Vector2D()), opt, &cache), 10);
    ASSERT_FALSE(cache.empty());
    EXPECT_EQ(cache.front().turnCycle(), 0);
    EXPECT_EQ(cache.front().dashCycle(), 10);
    EXPECT_DOUBLE_EQ(cache.front().dashPower(), 100.0);
    EXPECT_LE(cache.front().ballDist(), area.radius);
}

TEST(InterceptSimulator, ReachCycleTable) {
    struct Case {
        const char* what;
        Vector2D ball_pos, ball_vel;
        double body;
        bool body_known;
        int expected;
        Vector2D self_vel;
    };
    const Case cases[] = {
        {"within kickable now", Vector2D(0.5, 0.0), Vector2D(), 0.0, true, 0, Vector2D()},
        {"ball rolling into the player", Vector2D(5.0, 0.0), Vector2D(-1.0, 0.0), 0.0, true, 3, Vector2D()},
        {"ball behind: one turn more", Vector2D(-10.0, 0.0), Vector2D(), 0.0, true, 11, Vector2D()},
        {"ball behind, body unknown: no turn", Vector2D(-10.0, 0.0), Vector2D(), 0.0, false, 10, Vector2D()},
        {"far outside the horizon", Vector2D(150.0, 0.0), Vector2D(), 0.0, true, InterceptSimulator::NOT_REACHABLE, Vector2D()},
        // A running player cannot close 85 degrees in one turn: the angle left after it
        // misses a ball 21 m away, so a second turn must be planned.
        {"far ball 85 degrees off while running", Vector2D(-19.95, 8.17), Vector2D(), -117.3, true, 23,
         Vector2D(-0.221, 0.132)},
    };
    for (const Case& c : cases) {
        const MotionState self(default_type(), Vector2D(0, 0), c.self_vel, AngleDeg(c.body));
        InterceptOptions opt;
        opt.body_known = c.body_known;
        const int got = InterceptSimulator::predictReachCycle(self, ControlArea(default_type().kickableArea()),
                                                              path_of(c.ball_pos, c.ball_vel), opt);
        EXPECT_EQ(got, c.expected) << c.what;
    }
}

TEST(InterceptSimulator, EmptyPathIsNotReachable) {
    const MotionState self(default_type());
    EXPECT_EQ(InterceptSimulator::predictReachCycle(self, ControlArea(1.085), {}, InterceptOptions()),
              InterceptSimulator::NOT_REACHABLE);
    std::vector<InterceptInfo> cache(3, InterceptInfo(0, 0, 0, 0, Vector2D(), 0, 0));
    EXPECT_EQ(InterceptSimulator::simulateSelf(self, ControlArea(1.085), {}, InterceptOptions(), &cache),
              InterceptSimulator::NOT_REACHABLE);
    EXPECT_TRUE(cache.empty());
}

TEST(InterceptSimulator, GoalieCatchRadiusOnlyInsideItsBox) {
    // A ball 1.15 m away: beyond the kickable area, inside the catch reach.
    ControlArea area(default_type().kickableArea());
    area.setCatch(1.2, Vector2D(-52.5, -20.16), Vector2D(-36.0, 20.16));
    const struct {
        Vector2D self_pos;
        int expected;
    } cases[] = {{Vector2D(-48.0, 0.0), 0}, {Vector2D(-20.0, 0.0), 1}};
    for (const auto& c : cases) {
        const MotionState self(default_type(), c.self_pos, Vector2D(), AngleDeg(0));
        EXPECT_EQ(InterceptSimulator::predictReachCycle(self, area, path_of(c.self_pos + Vector2D(1.15, 0), Vector2D()),
                                                        InterceptOptions()),
                  c.expected)
            << c.self_pos;
    }
}

TEST(InterceptSimulator, BackDashForPointsJustBehind) {
    // Ball at rest 2.5 m behind: stepping back beats turning round.
    const MotionState self(default_type(), Vector2D(0, 0), Vector2D(0, 0), AngleDeg(0));
    const auto path = path_of(Vector2D(-2.5, 0.0), Vector2D());
    InterceptOptions forward_only;
    forward_only.track_stamina = true;
    InterceptOptions with_back = forward_only;
    with_back.back_dash = true;
    std::vector<InterceptInfo> cache;
    const int forward = InterceptSimulator::simulateSelf(self, ControlArea(1.085), path, forward_only, &cache);
    ASSERT_FALSE(cache.empty());
    EXPECT_EQ(cache.front().turnCycle(), 1);
    const int back = InterceptSimulator::simulateSelf(self, ControlArea(1.085), path, with_back, &cache);
    ASSERT_FALSE(cache.empty());
    EXPECT_LE(back, forward);
    EXPECT_EQ(cache.front().turnCycle(), 0);
    EXPECT_DOUBLE_EQ(cache.front().dashAngle(), 180.0);
}

TEST(InterceptSimulator, SavingRecoveryWithLowStaminaIsSlower) {
    MotionState tired(default_type(), Vector2D(0, 0), Vector2D(0, 0), AngleDeg(0));
    tired.stamina = rcsc::ServerParam::i().recoverDecThrValue() + 60.0;
    const auto path = path_of(Vector2D(15.0, 0.0), Vector2D());
    InterceptOptions spend;
    spend.track_stamina = true;
    InterceptOptions save = spend;
    save.save_recovery = true;
    std::vector<InterceptInfo> cache;
    const int fast = InterceptSimulator::simulateSelf(tired, ControlArea(1.085), path, spend, &cache);
    const int slow = InterceptSimulator::simulateSelf(tired, ControlArea(1.085), path, save, &cache);
    EXPECT_LT(fast, slow);
    ASSERT_FALSE(cache.empty());
    // Saving never takes stamina below the recovery threshold.
    for (const InterceptInfo& info : cache) EXPECT_GT(info.stamina(), rcsc::ServerParam::i().recoverDecThrValue());
}

TEST(InterceptSimulator, CandidatesAreOrderedAndConsistent) {
    const MotionState self(default_type(), Vector2D(0, 0), Vector2D(0.3, 0), AngleDeg(30));
    const auto path = path_of(Vector2D(12.0, 6.0), Vector2D(-0.8, 0.6));
    InterceptOptions opt;
    opt.track_stamina = true;
    opt.back_dash = true;
    std::vector<InterceptInfo> cache;
    const int first = InterceptSimulator::simulateSelf(self, ControlArea(1.085), path, opt, &cache);
    ASSERT_FALSE(cache.empty());
    EXPECT_EQ(cache.front().reachCycle(), first);
    EXPECT_EQ(InterceptSimulator::predictReachCycle(self, ControlArea(1.085), path, opt), first);
    for (size_t i = 1; i < cache.size(); ++i) EXPECT_LT(cache[i - 1].reachCycle(), cache[i].reachCycle());
    for (const InterceptInfo& info : cache) {
        const Vector2D ball = path[std::min<size_t>(info.reachCycle(), path.size() - 1)];
        EXPECT_NEAR(info.selfPos().dist(ball), info.ballDist(), 1e-9);
        EXPECT_LE(info.ballDist(), 1.085);
    }
}

TEST(InterceptSimulator, BallPathStopsWhenTheBallStops) {
    const auto path = path_of(Vector2D(0, 0), Vector2D(1.0, 0));
    ASSERT_GT(path.size(), 2u);
    EXPECT_LT(path.size(), static_cast<size_t>(InterceptSimulator::MAX_CYCLE + 1));
    EXPECT_NEAR(path.back().x, 1.0 / (1.0 - rcsc::ServerParam::i().ballDecay()), 0.1);
    EXPECT_EQ(path_of(Vector2D(0, 0), Vector2D()).size(), 1u);
}
