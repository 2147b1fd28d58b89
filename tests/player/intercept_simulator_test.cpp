// The reach-cycle simulation on plain states: the reference reach cycles, the control
// radius cases, unknown bodies, back dashes, stamina and the candidate list.
#include <rcsc/param/player_type_set.h>
#include <rcsc/param/server_param.h>
#include <rcsc/player/intercept_simulator.h>
#include <rcsc/player/player_object.h>

#include <gtest/gtest.h>

#include <vector>

using rcsc::AngleDeg;
using rcsc::ControlArea;
using rcsc::InterceptInfo;
using rcsc::InterceptOptions;
using rcsc::InterceptSimulator;
using rcsc::MotionCommand;
using rcsc::MotionState;
using rcsc::Vector2D;

namespace {

// Every MotionState in these tests is built from this type, so the expected cycle counts (10 for a
// still ball 10 m ahead, for instance) hold for the default type's dash and turn model.
const rcsc::PlayerType& default_type() { return rcsc::PlayerTypeSet::i().defaultType(); }

// Builds the ball's free-rolling path with the server's ball decay, cut at MAX_CYCLE; the first
// element is the start position, and a still ball gives a one-element path.
std::vector<Vector2D> path_of(const Vector2D& pos, const Vector2D& vel) {
    std::vector<Vector2D> path;
    InterceptSimulator::makeBallPath(pos, vel, rcsc::ServerParam::i().ballDecay(), InterceptSimulator::MAX_CYCLE,
                                     &path);
    return path;
}

}  // namespace

// A still ball straight ahead of a resting player facing it: no turn is needed, so both the quick
// prediction and the full simulation must give the plain dash count.
TEST(InterceptSimulator, BallAtRestAheadTakesTheDashTableCycles) {
    const MotionState self(default_type(), Vector2D(0, 0), Vector2D(0, 0), AngleDeg(0));
    const ControlArea area(default_type().kickableArea());
    // The player only has to bring the ball within its kickable area, so the distance to cover is
    // 10 m less that radius; the assert pins the table's answer at 10 cycles.
    const int expected = default_type().cyclesToReachDistance(10.0 - default_type().kickableArea());
    ASSERT_EQ(expected, 10);
    EXPECT_EQ(InterceptSimulator::predictReachCycle(self, area, path_of(Vector2D(10, 0), Vector2D()), InterceptOptions()),
              10);
    std::vector<InterceptInfo> cache;
    InterceptOptions opt;
    opt.track_stamina = true;
    EXPECT_EQ(InterceptSimulator::simulateSelf(self, area, path_of(Vector2D(10, 0), Vector2D()), opt, &cache), 10);
    // Checked before front() is read, since front() on an empty vector is undefined.
    ASSERT_FALSE(cache.empty());
    EXPECT_EQ(cache.front().turnCycle(), 0);
    EXPECT_EQ(cache.front().dashCycle(), 10);
    EXPECT_DOUBLE_EQ(cache.front().dashPower(), 100.0);
    EXPECT_LE(cache.front().ballDist(), area.radius);
}

// Each case is run through predictReachCycle alone, with the player at the origin; body angle,
// whether the body is known and the player's own velocity vary per case.
TEST(InterceptSimulator, ReachCycleTable) {
    struct Case {
        const char* what;
        Vector2D ball_pos, ball_vel;
        double body;
        bool body_known;
        int expected;
        Vector2D self_vel;
    };
    // Ball rolling into the player: from 5 m at -1 m/cycle the ball closes in while the player
    // dashes, giving 3 cycles. Ball behind: the same 10 dashes plus one turn give 11; with the
    // body unknown no turn is counted, giving 10.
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
    // body_known is copied into the options per case, so the same geometry yields 11 or 10 cycles
    // depending on whether the body angle is trusted.
    for (const Case& c : cases) {
        const MotionState self(default_type(), Vector2D(0, 0), c.self_vel, AngleDeg(c.body));
        InterceptOptions opt;
        opt.body_known = c.body_known;
        const int got = InterceptSimulator::predictReachCycle(self, ControlArea(default_type().kickableArea()),
                                                              path_of(c.ball_pos, c.ball_vel), opt);
        EXPECT_EQ(got, c.expected) << c.what;
    }
}

// An empty ball path has no point to reach, so both entry points report NOT_REACHABLE.
TEST(InterceptSimulator, EmptyPathIsNotReachable) {
    const MotionState self(default_type());
    EXPECT_EQ(InterceptSimulator::predictReachCycle(self, ControlArea(1.085), {}, InterceptOptions()),
              InterceptSimulator::NOT_REACHABLE);
    // The list is seeded with three placeholder candidates so the test can show simulateSelf
    // empties it rather than appending to or leaving old entries.
    std::vector<InterceptInfo> cache(3, InterceptInfo(0, 0, 0, 0, Vector2D(), 0, 0));
    EXPECT_EQ(InterceptSimulator::simulateSelf(self, ControlArea(1.085), {}, InterceptOptions(), &cache),
              InterceptSimulator::NOT_REACHABLE);
    EXPECT_TRUE(cache.empty());
}

// The catch reach of 1.2 applies only inside the box given to setCatch; outside it the kickable
// area alone counts, and a ball 1.15 m away is then one cycle off.
TEST(InterceptSimulator, GoalieCatchRadiusOnlyInsideItsBox) {
    // A ball 1.15 m away: beyond the kickable area, inside the catch reach.
    ControlArea area(default_type().kickableArea());
    // The box corners span x from -52.5 to -36 and y from -20.16 to 20.16. A ball at x = -46.85
    // lies inside it, and a ball at x = -18.85 lies outside.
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

// A still ball 2.5 m behind: a forward-only plan must first turn (turnCycle 1), while back dashing
// reaches it with no turn at dash angle 180, in no more cycles.
TEST(InterceptSimulator, BackDashForPointsJustBehind) {
    // Ball at rest 2.5 m behind: stepping back beats turning round.
    const MotionState self(default_type(), Vector2D(0, 0), Vector2D(0, 0), AngleDeg(0));
    const auto path = path_of(Vector2D(-2.5, 0.0), Vector2D());
    InterceptOptions forward_only;
    forward_only.track_stamina = true;
    // Copied so the two runs differ only in back_dash; both track stamina.
    InterceptOptions with_back = forward_only;
    with_back.back_dash = true;
    std::vector<InterceptInfo> cache;
    // The same cache is reused by the second call, which replaces its contents, so front()
    // afterwards describes the back-dash plan.
    const int forward = InterceptSimulator::simulateSelf(self, ControlArea(1.085), path, forward_only, &cache);
    ASSERT_FALSE(cache.empty());
    EXPECT_EQ(cache.front().turnCycle(), 1);
    const int back = InterceptSimulator::simulateSelf(self, ControlArea(1.085), path, with_back, &cache);
    ASSERT_FALSE(cache.empty());
    EXPECT_LE(back, forward);
    EXPECT_EQ(cache.front().turnCycle(), 0);
    EXPECT_DOUBLE_EQ(cache.front().dashAngle(), 180.0);
}

// Two runs differ only in save_recovery: saving dashes less hard, so it must take strictly more
// cycles.
TEST(InterceptSimulator, SavingRecoveryWithLowStaminaIsSlower) {
    MotionState tired(default_type(), Vector2D(0, 0), Vector2D(0, 0), AngleDeg(0));
    // Only 60 stamina above the recovery threshold, so full-power dashing would cross it within a
    // few cycles and the saving option must hold back.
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

// A moving player with a turned body against a moving ball, with back dashes allowed: the
// candidate list must start at the reach cycle that is returned and agree with predictReachCycle.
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
    // Reach cycles must strictly increase along the list, so no cycle appears twice.
    for (size_t i = 1; i < cache.size(); ++i) EXPECT_LT(cache[i - 1].reachCycle(), cache[i].reachCycle());
    for (const InterceptInfo& info : cache) {
        // A candidate may lie past the path's end; the index is clamped because the ball is taken
        // to stay at its last position once the path stops.
        const Vector2D ball = path[std::min<size_t>(info.reachCycle(), path.size() - 1)];
        // Each candidate's stored ball distance must be the gap between its player position and
        // the ball at that cycle, and within the 1.085 m control radius.
        EXPECT_NEAR(info.selfPos().dist(ball), info.ballDist(), 1e-9);
        EXPECT_LE(info.ballDist(), 1.085);
    }
}

// At 1 m/cycle the ball drops below the stop speed before MAX_CYCLE, so the path is shorter than
// the horizon. Its end lies within 0.1 m of the free-rolling limit 1 / (1 - decay).
TEST(InterceptSimulator, BallPathStopsWhenTheBallStops) {
    const auto path = path_of(Vector2D(0, 0), Vector2D(1.0, 0));
    ASSERT_GT(path.size(), 2u);
    EXPECT_LT(path.size(), static_cast<size_t>(InterceptSimulator::MAX_CYCLE + 1));
    EXPECT_NEAR(path.back().x, 1.0 / (1.0 - rcsc::ServerParam::i().ballDecay()), 0.1);
    EXPECT_EQ(path_of(Vector2D(0, 0), Vector2D()).size(), 1u);
}

// Player drift with decay 0.4 from (1, 2) at (1, -0.5). Step one adds the full velocity, giving
// (2, 1.5); step two adds 0.4 of it, giving (2.4, 1.3); step three adds 0.16, giving (2.56, 1.22).
// A count of zero or below returns the start.
TEST(InterceptSimulator, DriftPoints) {
    const MotionState s(default_type(), Vector2D(1.0, 2.0), Vector2D(1.0, -0.5), AngleDeg(0));
    const struct {
        int n;
        Vector2D expected;
    } cases[] = {
        {-1, Vector2D(1.0, 2.0)}, {0, Vector2D(1.0, 2.0)}, {1, Vector2D(2.0, 1.5)}, {2, Vector2D(2.4, 1.3)},
        {3, Vector2D(2.56, 1.22)},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(s.inertiaPoint(c.n).x, c.expected.x, 1e-9) << c.n;
        EXPECT_NEAR(s.inertiaPoint(c.n).y, c.expected.y, 1e-9) << c.n;
    }
    // Decay 0.4: the drift adds 1 / 0.6 of the velocity.
    EXPECT_NEAR(s.inertiaFinalPoint().x, 1.0 + 1.0 / 0.6, 1e-9);
    EXPECT_NEAR(s.inertiaFinalPoint().y, 2.0 - 0.5 / 0.6, 1e-9);
}

// One turn: the body turns by the angle, at most the moment over the inertia at the current
// speed, either way; the player drifts; its stamina recovers when tracked.
TEST(InterceptSimulator, OneTurnStep) {
    const rcsc::ServerParam& sp = rcsc::ServerParam::i();
    // At speed 0.5 the turn limit is 180 / (1 + 5 × 0.5) = 180 / 3.5, about 51.43 degrees each
    // way.
    const double limit_half = 180.0 / (1.0 + 5.0 * 0.5);
    EXPECT_NEAR(InterceptSimulator::maxTurn(default_type(), 0.0), 180.0, 1e-9);
    EXPECT_NEAR(InterceptSimulator::maxTurn(default_type(), 0.5), limit_half, 1e-9);
    // The body starts at 10 degrees. At rest, 10 + 200 = 210 normalises to -150. At speed 0.5 a
    // 90-degree request is cut to 10 ± 51.43, while 30 fits and gives 40.
    const struct {
        double speed, angle, body;
    } cases[] = {
        {0.0, 90.0, 100.0}, {0.0, -170.0, -160.0}, {0.0, 200.0, -150.0},
        {0.5, 90.0, 10.0 + limit_half}, {0.5, -90.0, 10.0 - limit_half}, {0.5, 30.0, 40.0},
    };
    // After the turn the position equals the old speed (one drift step) and the velocity has
    // decayed by 0.4. Stamina stays at 4000 because the third argument turns tracking off.
    for (const auto& c : cases) {
        MotionState s(default_type(), Vector2D(0, 0), Vector2D(c.speed, 0.0), AngleDeg(10.0));
        s.stamina = 4000.0;
        InterceptSimulator::stepTurn(&s, c.angle, false);
        EXPECT_NEAR(s.body.degree(), c.body, 1e-9) << c.speed << " " << c.angle;
        EXPECT_NEAR(s.pos.x, c.speed, 1e-9);
        EXPECT_NEAR(s.vel.x, c.speed * 0.4, 1e-9);
        EXPECT_DOUBLE_EQ(s.stamina, 4000.0);
    }
    // With the default (tracked) call, a turn recovers stamina as one cycle of waiting would,
    // matched against the type's own predictStaminaAfterWait.
    MotionState tracked(default_type(), Vector2D(0, 0), Vector2D(0, 0), AngleDeg(0));
    tracked.stamina = 4000.0;
    InterceptSimulator::stepTurn(&tracked, 30.0);
    double stamina = 4000.0, effort = tracked.effort, recovery = 1.0;
    default_type().predictStaminaAfterWait(sp, 1, &stamina, &effort, &recovery);
    EXPECT_GT(stamina, 4000.0);
    EXPECT_DOUBLE_EQ(tracked.stamina, stamina);
}

// One dash: power within [0, max], direction normalised and discretised, acceleration
// effort x power x direction rate x dash power rate along body + direction, the speed
// capped, then the decay; stamina spent when tracked (and the power limited by it).
TEST(InterceptSimulator, OneDashStep) {
    // Base step: full power times the 0.006 power rate times effort 1 gives 0.6 m. Power 150 is
    // cut to 100, negative power gives no move, and effort 0.5 halves the step to 0.3.
    const rcsc::ServerParam& sp = rcsc::ServerParam::i();
    const struct {
        const char* what;
        Vector2D vel;
        double body, effort, stamina, power, dir;
        Vector2D moved;  // position after the step
    } cases[] = {
        {"full power from rest", Vector2D(0, 0), 0.0, 1.0, 8000.0, 100.0, 0.0, Vector2D(0.6, 0.0)},
        {"beyond the maximum", Vector2D(0, 0), 0.0, 1.0, 8000.0, 150.0, 0.0, Vector2D(0.6, 0.0)},
        {"negative power: none", Vector2D(0, 0), 0.0, 1.0, 8000.0, -50.0, 0.0, Vector2D(0.0, 0.0)},
        {"tired", Vector2D(0, 0), 0.0, 0.5, 8000.0, 100.0, 0.0, Vector2D(0.3, 0.0)},
        {"sideways of a turned body", Vector2D(0, 0), 30.0, 1.0, 8000.0, 100.0, 60.0,
         Vector2D(0.0, 0.6 * sp.dashDirRate(60.0))},
        {"direction beyond 180", Vector2D(0, 0), 0.0, 1.0, 8000.0, 100.0, 450.0,
         Vector2D(0.0, 0.6 * sp.dashDirRate(90.0))},
        {"running: capped", Vector2D(0.8, 0.0), 0.0, 1.0, 8000.0, 100.0, 0.0, Vector2D(1.05, 0.0)},
        {"out of stamina: extra stamina only", Vector2D(0, 0), 0.0, 1.0, 0.0, 100.0, 0.0,
         Vector2D(0.006 * sp.extraStamina(), 0.0)},
    };
    // Starting at the origin, the position after the step is the pre-decay velocity, so the
    // velocity after it must be that step times the 0.4 decay.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        MotionState s(default_type(), Vector2D(0, 0), c.vel, AngleDeg(c.body));
        s.effort = c.effort;
        s.stamina = c.stamina;
        InterceptSimulator::stepDash(&s, c.power, c.dir);
        EXPECT_NEAR(s.pos.x, c.moved.x, 1e-9);
        EXPECT_NEAR(s.pos.y, c.moved.y, 1e-9);
        EXPECT_NEAR(s.vel.x, c.moved.x * 0.4, 1e-9);
        EXPECT_NEAR(s.vel.y, c.moved.y * 0.4, 1e-9);
    }
    // The stamina the dash costs, tracked or not.
    MotionState s(default_type());
    s.stamina = 4000.0;
    // Tracking off: the dash leaves stamina untouched. The next call uses the default (tracked)
    // form and must cost exactly what predictStaminaAfterOneDash computes.
    InterceptSimulator::stepDash(&s, 100.0, 0.0, false);
    EXPECT_DOUBLE_EQ(s.stamina, 4000.0);
    InterceptSimulator::stepDash(&s, 100.0, 0.0);
    double stamina = 4000.0, effort = s.effort, recovery = 1.0;
    default_type().predictStaminaAfterOneDash(sp, 100.0, &stamina, &effort, &recovery);
    EXPECT_LT(stamina, 4000.0);
    EXPECT_DOUBLE_EQ(s.stamina, stamina);
}

// The safety cases fit a cap of stamina less the threshold less 1: thr + 31 allows 30 either way
// and thr + 1 allows 0. Far above the threshold the power and its sign pass unchanged.
TEST(InterceptSimulator, DashPowerHelpers) {
    const double thr = rcsc::ServerParam::i().recoverDecThrValue();
    const struct {
        double power, stamina, safe;
    } safety[] = {
        {100.0, 8000.0, 100.0}, {-100.0, 8000.0, -100.0}, {100.0, thr + 31.0, 30.0},
        {-100.0, thr + 31.0, -30.0}, {100.0, thr - 10.0, 0.0}, {100.0, thr + 1.0, 0.0},
    };
    for (const auto& c : safety) {
        EXPECT_NEAR(InterceptSimulator::safetyDashPower(c.power, c.stamina), c.safe, 1e-9) << c.power << " " << c.stamina;
    }
    MotionState s(default_type());
    // Power for a wanted acceleration inverts the dash step. 0.6 straight ahead needs 0.6 / 0.006
    // = 100. 0.3 sideways needs 0.3 / (0.006 × 0.4) = 125, which is not capped here. With effort
    // 0.5, 0.3 ahead needs 100, and zero effort returns 0.
    EXPECT_NEAR(InterceptSimulator::powerForAccel(s, 0.6, 0.0), 100.0, 1e-9);
    EXPECT_NEAR(InterceptSimulator::powerForAccel(s, 0.3, 90.0), 0.3 / (0.006 * 0.4), 1e-9);
    s.effort = 0.5;
    EXPECT_NEAR(InterceptSimulator::powerForAccel(s, 0.3, 0.0), 100.0, 1e-9);
    s.effort = 0.0;
    EXPECT_DOUBLE_EQ(InterceptSimulator::powerForAccel(s, 0.3, 0.0), 0.0);
}

// The first command of a plan: a turn onto the ball point seen from the drift, the plan's
// first dash, or nothing for a waiting plan.
TEST(InterceptSimulator, FirstCommandOfAPlan) {
    // Body at 30 and a still ball at (0, 10), due +y. Plan (1 turn, 9 dashes, power 100, angle 0)
    // must start with a turn of 90 − 30 = 60.
    const MotionState self(default_type(), Vector2D(0, 0), Vector2D(0, 0), AngleDeg(30));
    const auto path = path_of(Vector2D(0.0, 10.0), Vector2D());
    const MotionCommand turn = InterceptSimulator::firstCommand(self, path, InterceptInfo(1, 9, 100.0, 0.0, Vector2D(), 0, 0));
    EXPECT_EQ(turn.kind, MotionCommand::TURN);
    EXPECT_NEAR(turn.angle, 60.0, 1e-9);
    // A backward plan turns the back onto the ball.
    const MotionCommand back = InterceptSimulator::firstCommand(self, path, InterceptInfo(1, 9, 100.0, 180.0, Vector2D(), 0, 0));
    EXPECT_EQ(back.kind, MotionCommand::TURN);
    EXPECT_NEAR(AngleDeg(back.angle).degree(), -120.0, 1e-9);
    // No turn left, so the first command is the plan's own dash, carrying its power and direction
    // unchanged.
    const MotionCommand dash = InterceptSimulator::firstCommand(self, path, InterceptInfo(0, 9, 80.0, 180.0, Vector2D(), 0, 0));
    EXPECT_EQ(dash.kind, MotionCommand::DASH);
    EXPECT_DOUBLE_EQ(dash.power, 80.0);
    EXPECT_DOUBLE_EQ(dash.dir, 180.0);
    // Zero power, zero dashes, or an empty path leave nothing to send, so the result is NONE.
    EXPECT_EQ(InterceptSimulator::firstCommand(self, path, InterceptInfo(0, 9, 0.0, 0.0, Vector2D(), 0, 0)).kind,
              MotionCommand::NONE);
    EXPECT_EQ(InterceptSimulator::firstCommand(self, path, InterceptInfo(0, 0, 100.0, 0.0, Vector2D(), 0, 0)).kind,
              MotionCommand::NONE);
    EXPECT_EQ(InterceptSimulator::firstCommand(self, {}, InterceptInfo(1, 9, 100.0, 0.0, Vector2D(), 0, 0)).kind,
              MotionCommand::NONE);
    // A running player aims from where the turn's drift takes it.
    const MotionState running(default_type(), Vector2D(0, 0), Vector2D(1.0, 0.0), AngleDeg(0));
    const auto ahead = path_of(Vector2D(11.0, 10.0), Vector2D());
    // Two planned turns while moving at 1 m/cycle drift the player 1 + 0.4 = 1.4 m along x, so the
    // turn angle is measured from (1.4, 0) to the ball at (11, 10).
    const MotionCommand from_drift =
        InterceptSimulator::firstCommand(running, ahead, InterceptInfo(2, 9, 100.0, 0.0, Vector2D(), 0, 0));
    EXPECT_NEAR(from_drift.angle, (Vector2D(11.0, 10.0) - Vector2D(1.4, 0.0)).th().degree(), 1e-9);
}

// The goalie's catch box is the penalty area it defends, in play only.
TEST(InterceptSimulator, ControlAreaOfAGoalie) {
    // The catch box is our own penalty area when ours is true and the opponents' when false. Its
    // edge points count as inside, and points 0.1 m beyond it count as outside.
    const rcsc::ServerParam& sp = rcsc::ServerParam::i();
    rcsc::PlayerObject goalie(rcsc::LEFT, 1);
    goalie.setGoalie(true);
    rcsc::PlayerObject field(rcsc::LEFT, 2);
    // front is the penalty area's inner edge as a distance from the centre line: half pitch length
    // less the area's length.
    const double front = sp.pitchHalfLength() - sp.penaltyAreaLength();
    const double w = sp.penaltyAreaHalfWidth();
    const struct {
        const char* what;
        const rcsc::PlayerObject* player;
        bool play_on, ours;
        Vector2D inside, outside;
        bool catches;
    } cases[] = {
        {"our goalie", &goalie, true, true, Vector2D(-front, w), Vector2D(-front + 0.1, 0.0), true},
        {"our goalie, far corner", &goalie, true, true, Vector2D(-sp.pitchHalfLength(), -w),
         Vector2D(-sp.pitchHalfLength(), -w - 0.1), true},
        {"their goalie", &goalie, true, false, Vector2D(front, -w), Vector2D(front - 0.1, 0.0), true},
        {"their goalie, far corner", &goalie, true, false, Vector2D(sp.pitchHalfLength(), w),
         Vector2D(sp.pitchHalfLength(), w + 0.1), true},
        {"not in play", &goalie, false, true, Vector2D(-front, 0.0), Vector2D(), false},
        {"a field player", &field, true, true, Vector2D(-front, 0.0), Vector2D(), false},
    };
    // The plain radius always stays the kickable area. Only radiusAt inside the box returns the
    // 1.3 catch reach, and only for a goalie in play.
    for (const auto& c : cases) {
        const ControlArea area = InterceptSimulator::controlAreaOf(*c.player, c.play_on, c.ours, 1.3);
        EXPECT_DOUBLE_EQ(area.radius, c.player->kickableArea()) << c.what;
        EXPECT_DOUBLE_EQ(area.radiusAt(c.inside), c.catches ? 1.3 : c.player->kickableArea()) << c.what;
        EXPECT_DOUBLE_EQ(area.radiusAt(c.outside), c.player->kickableArea()) << c.what;
    }
    // A catch reach below the kickable area never shrinks the control.
    ControlArea small(1.0);
    // The larger of kickable area and catch reach is returned, so a 0.5 catch reach leaves 1.0.
    small.setCatch(0.5, Vector2D(-10, -10), Vector2D(10, 10));
    EXPECT_DOUBLE_EQ(small.radiusAt(Vector2D()), 1.0);
}

// The player's own candidates run from its first reachable cycle to SELF_CACHE_SPAN later,
// one each; with no list wanted it stops at the first.
TEST(InterceptSimulator, SelfCandidatesSpanTenCycles) {
    // A still ball 10 m ahead: 10 cycles first, then one candidate for each later cycle through
    // SELF_CACHE_SPAN. Passing nullptr skips the list but returns the same first cycle.
    const MotionState self(default_type(), Vector2D(0, 0), Vector2D(0, 0), AngleDeg(0));
    const auto path = path_of(Vector2D(10, 0), Vector2D());
    InterceptOptions opt;
    opt.track_stamina = true;
    std::vector<InterceptInfo> cache;
    ASSERT_EQ(InterceptSimulator::simulateSelf(self, ControlArea(1.085), path, opt, &cache), 10);
    ASSERT_EQ(cache.size(), static_cast<size_t>(InterceptSimulator::SELF_CACHE_SPAN + 1));
    EXPECT_EQ(cache.back().reachCycle(), 10 + InterceptSimulator::SELF_CACHE_SPAN);
    EXPECT_EQ(InterceptSimulator::simulateSelf(self, ControlArea(1.085), path, opt, nullptr), 10);
    // Within reach now: the first candidate is cycle 0, standing.
    const auto at_feet = path_of(Vector2D(0.8, 0), Vector2D());
    ASSERT_EQ(InterceptSimulator::simulateSelf(self, ControlArea(1.085), at_feet, opt, &cache), 0);
    EXPECT_EQ(cache.front().reachCycle(), 0);
    EXPECT_NEAR(cache.front().ballDist(), 0.8, 1e-9);
    EXPECT_EQ(cache.back().reachCycle(), InterceptSimulator::SELF_CACHE_SPAN);
    EXPECT_EQ(InterceptSimulator::simulateSelf(self, ControlArea(1.085), at_feet, opt, nullptr), 0);
    // A ball within reach that must not count as controlled now: the plans close in.
    opt.control_now = false;
    const int later = InterceptSimulator::simulateSelf(self, ControlArea(1.085), at_feet, opt, &cache);
    EXPECT_GT(later, 0);
    EXPECT_EQ(InterceptSimulator::predictReachCycle(self, ControlArea(1.085), at_feet, opt), later);
}

// The player's own plans and the prediction for any other player come from one model: with
// the same options they reach every ball in the same cycle, the control radius short of
// the kickable area by CONTROL_BUFFER in both.
TEST(InterceptSimulator, OwnPlansAndAnotherPlayersPredictionAgree) {
    // Sweep: 45 ball positions from x = 1 to 12 in 0.25 steps (exact in binary, so 12 is
    // included), at y = 0.7, each with three velocities, giving 135 paths.
    const MotionState self(default_type(), Vector2D(0, 0), Vector2D(0.3, 0), AngleDeg(0));
    InterceptOptions opt;
    opt.track_stamina = true;
    const ControlArea area(default_type().kickableArea());
    int differing_from_full_radius = 0;
    for (double x = 1.0; x <= 12.0; x += 0.25) {
        for (const Vector2D& vel : {Vector2D(0, 0), Vector2D(-1.2, 0.4), Vector2D(0.8, 0.0)}) {
            SCOPED_TRACE(testing::Message() << "ball at " << x << " moving " << vel);
            const auto path = path_of(Vector2D(x, 0.7), vel);
            const int own = InterceptSimulator::simulateSelf(self, area, path, opt, nullptr);
            EXPECT_EQ(own, InterceptSimulator::predictReachCycle(self, area, path, opt));
            // Without the buffer some balls would count as reached a cycle earlier.
            const ControlArea wider(default_type().kickableArea() + InterceptSimulator::CONTROL_BUFFER);
            if (InterceptSimulator::predictReachCycle(self, wider, path, opt) != own) ++differing_from_full_radius;
        }
    }
    EXPECT_GT(differing_from_full_radius, 0);
}
