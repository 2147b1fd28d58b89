// Kick table cost: building the grid, and planning one smart kick per cycle over a fixed set
// of ball states (rest and moving, all around the body, with and without an opponent).
#include <rcsc/action/body_hold_ball.h>
#include <rcsc/action/body_smart_kick.h>
#include <rcsc/action/kick_table.h>
#include <rcsc/param/player_type.h>
#include <rcsc/protocol/sexp.h>

#include <benchmark/benchmark.h>

#include <vector>

namespace {

using rcsc::AngleDeg;
using rcsc::KickSituation;
using rcsc::Vector2D;

// Fixed ball states around a kicker at the centre spot facing +x.
std::vector<KickSituation> make_states(const rcsc::PlayerType& type, bool with_opponent) {
    std::vector<KickSituation> out;
    const double dists[] = {0.5, 0.75, 0.95};
    const Vector2D vels[] = {Vector2D(0, 0), Vector2D(0.4, -0.3), Vector2D(-0.8, 0.2)};
    for (double d : dists) {
        for (int a = -180; a < 180; a += 45) {
            for (const Vector2D& v : vels) {
                KickSituation s;
                s.self_pos = Vector2D(0, 0);
                s.body = AngleDeg(0.0);
                s.ball_pos = Vector2D::polar2vector(d, AngleDeg(a));
                s.ball_vel = v;
                s.type = &type;
                if (with_opponent) {
                    rcsc::KickOpponent opp;
                    opp.pos = Vector2D(1.5, 1.2);
                    s.addOpponent(opp);
                }
                out.push_back(s);
            }
        }
    }
    return out;
}

void BM_CreateTables(benchmark::State& state) {
    // Alternating between two types forces a rebuild each time.
    rcsc::PlayerType other;
    const auto msg = rcsc::parse_sexp("(player_type (id 1) (kickable_margin 0.8))");
    if (!msg || !other.parse(*msg)) {
        state.SkipWithError("player_type message not parsed");
        return;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(rcsc::KickTable::instance().setPlayerType(other));
        benchmark::DoNotOptimize(rcsc::KickTable::instance().createTables());
    }
}
BENCHMARK(BM_CreateTables);

// One smart kick (2.9 m/s, threshold 2.5, up to max_step kicks) per iteration.
void BM_SmartKickPlan(benchmark::State& state) {
    const rcsc::PlayerType type;
    const int max_step = static_cast<int>(state.range(0));
    const auto states = make_states(type, state.range(1) != 0);
    std::size_t i = 0;
    long kicks = 0;
    for (auto _ : state) {
        rcsc::KickPlan plan;
        const bool ok = rcsc::Body_SmartKick::plan(states[i], Vector2D(30.0, 10.0), 2.9, 2.5,
                                                   max_step, &plan);
        kicks += ok ? plan.kick_count : 0;
        benchmark::DoNotOptimize(plan);
        i = (i + 1) % states.size();
    }
    state.counters["kicks_per_plan"] =
        benchmark::Counter(static_cast<double>(kicks), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_SmartKickPlan)->Args({1, 0})->Args({2, 0})->Args({3, 0})->Args({3, 1});

// Planning a speed nothing reaches (the fastest-sequence search, the slowest path).
void BM_FastestPlan(benchmark::State& state) {
    const rcsc::PlayerType type;
    const auto states = make_states(type, false);
    std::size_t i = 0;
    for (auto _ : state) {
        rcsc::KickPlan plan;
        benchmark::DoNotOptimize(rcsc::KickTable::instance().plan(states[i], Vector2D(-30.0, 5.0),
                                                                  3.0, 3, &plan));
        i = (i + 1) % states.size();
    }
}
BENCHMARK(BM_FastestPlan);

void BM_HoldPlan(benchmark::State& state) {
    const rcsc::PlayerType type;
    const auto states = make_states(type, true);
    std::size_t i = 0;
    for (auto _ : state) {
        rcsc::HoldPlan plan;
        benchmark::DoNotOptimize(rcsc::Body_HoldBall2008::plan(states[i], false, Vector2D(0, 0),
                                                               Vector2D::INVALIDATED, &plan));
        i = (i + 1) % states.size();
    }
}
BENCHMARK(BM_HoldPlan);

}  // namespace

BENCHMARK_MAIN();
