// Cost of the reach-cycle simulation for a whole cycle: the ball path, the player itself
// with its candidate list and the 21 other players, over a few typical ball situations.
#include <rcsc/param/player_type_set.h>
#include <rcsc/param/server_param.h>
#include <rcsc/player/intercept_simulator.h>

#include <benchmark/benchmark.h>

#include <vector>

namespace {

using rcsc::AngleDeg;
using rcsc::InterceptSimulator;
using rcsc::MotionState;
using rcsc::Vector2D;

struct Scene {
    std::vector<MotionState> players;  // [0] = self
    Vector2D ball_pos, ball_vel;
};

// 22 players spread over the pitch (fixed pseudo-random layout), facing assorted ways.
Scene make_scene(const Vector2D& ball_pos, const Vector2D& ball_vel) {
    const rcsc::PlayerType& type = rcsc::PlayerTypeSet::i().defaultType();
    Scene s;
    s.ball_pos = ball_pos;
    s.ball_vel = ball_vel;
    // A fixed seed makes every call lay out the same 22 players, so the three benchmarks differ
    // only in the ball; each player uses five draws (two for position, speed, velocity direction,
    // body direction).
    unsigned seed = 12345;
    auto next = [&seed]() {
        seed = seed * 1103515245u + 12345u;
        // Bits 8 to 23 of the state, divided by 65535, give a value from 0 to 1 inclusive, so x
        // lies in [-50, 50], y in [-32, 32] and speed in [0, 0.6].
        return static_cast<double>((seed >> 8) & 0xffff) / 65535.0;
    };
    for (int i = 0; i < 22; ++i) {
        const Vector2D pos(-50.0 + 100.0 * next(), -32.0 + 64.0 * next());
        const Vector2D vel = Vector2D::polar2vector(0.6 * next(), AngleDeg(360.0 * next()));
        s.players.emplace_back(type, pos, vel, AngleDeg(360.0 * next()));
    }
    return s;
}

void run_cycle(benchmark::State& state, const Scene& scene) {
    std::vector<Vector2D> path;
    // Capacity for MAX_CYCLE + 1 entries is taken before timing starts, so growth of these vectors
    // stays out of the timed loop.
    path.reserve(InterceptSimulator::MAX_CYCLE + 1);
    std::vector<rcsc::InterceptInfo> cache;
    cache.reserve(InterceptSimulator::MAX_CYCLE + 1);
    // Only the player at index 0 simulates stamina, back dashes and recovery saving; the other 21
    // use default options.
    rcsc::InterceptOptions self_opt;
    self_opt.track_stamina = true;
    self_opt.back_dash = true;
    self_opt.save_recovery = true;
    const rcsc::InterceptOptions other_opt;
    const rcsc::ControlArea area(1.085);
    for (auto _ : state) {
        // The path is rebuilt every iteration so its cost counts toward each measured cycle.
        InterceptSimulator::makeBallPath(scene.ball_pos, scene.ball_vel, rcsc::ServerParam::i().ballDecay(),
                                         InterceptSimulator::MAX_CYCLE, &path);
        // best begins as the player's own reach cycle and ends as the lowest over all 22 players.
        int best = InterceptSimulator::simulateSelf(scene.players[0], area, path, self_opt, &cache);
        for (size_t i = 1; i < scene.players.size(); ++i) {
            const int c = InterceptSimulator::predictReachCycle(scene.players[i], area, path, other_opt);
            if (c < best) best = c;
        }
        // Keeping the result and the cache contents observable stops the compiler from dropping
        // the simulation.
        benchmark::DoNotOptimize(best);
        benchmark::DoNotOptimize(cache.data());
    }
}

void BM_InterceptCycle_BallAtRest(benchmark::State& state) {
    run_cycle(state, make_scene(Vector2D(0.0, 0.0), Vector2D(0.0, 0.0)));
}
void BM_InterceptCycle_Pass(benchmark::State& state) {
    run_cycle(state, make_scene(Vector2D(-10.0, 5.0), Vector2D(2.0, -0.8)));
}
void BM_InterceptCycle_LongKick(benchmark::State& state) {
    run_cycle(state, make_scene(Vector2D(-30.0, 0.0), Vector2D(3.0, 0.3)));
}

}  // namespace

BENCHMARK(BM_InterceptCycle_BallAtRest);
BENCHMARK(BM_InterceptCycle_Pass);
BENCHMARK(BM_InterceptCycle_LongKick);

BENCHMARK_MAIN();
