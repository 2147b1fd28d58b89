// One cycle of the world model (sense_body, see with every player in sight, the update
// before the decision) on a fixed scene.
#include <rcsc/player/localization.h>
#include <rcsc/player/world_model.h>

#include <benchmark/benchmark.h>

#include <cmath>
#include <string>

namespace {

constexpr double SELF_X = -10.0, SELF_Y = 2.0, HEAD = 0.0;  // absolute
constexpr double VIEW_WIDTH = 180.0;                         // degrees

// Rounds to the nearest multiple of q in log space, then to 0.1; for d = 8, q = 0.1: log 8 =
// 2.079, /0.1 → 20.79, rounded 21, ×0.1 = 2.1, exp = 8.166, rounded to 0.1 gives 8.2. The 1e-10
// keeps log away from zero.
double quantize(double d, double q) { return std::rint(std::exp(std::rint(std::log(d + 1e-10) / q) * q) / 0.1) * 0.1; }

rcsc::VisualSensor make_scene() {
    const rcsc::Vector2D self(SELF_X, SELF_Y);
    rcsc::VisualSensor see;
    const char* names[] = {"g r", "f c", "f c t", "f c b", "f r t", "f r b", "f g r t", "f g r b", "f p r t",
                           "f p r c", "f p r b", "f t r 10", "f t r 20", "f t r 30", "f t r 40", "f b r 10",
                           "f b r 20", "f b r 30", "f b r 40", "f r 0", "f r t 10", "f r b 10"};
    for (const char* n : names) {
        // Every name in the list must be a landmark that landmark_position knows, because the
        // result is dereferenced without a check.
        const rcsc::Vector2D f = *rcsc::Localization::landmark_position(n);
        const double dir = rcsc::AngleDeg::normalize((f - self).th().degree() - HEAD);
        // Direction is relative to the head and normalized, so only markers strictly within 90
        // degrees on either side are kept.
        if (std::fabs(dir) >= VIEW_WIDTH / 2) continue;
        // Distance is quantized with step 0.01 and direction rounded to whole degrees; the two
        // change fields stay empty.
        see.markers.push_back({n, quantize(self.dist(f), 0.01), std::rint(dir), std::nullopt, std::nullopt});
    }
    rcsc::SeenBall ball;
    ball.dist = quantize(8.0, 0.1);
    ball.dir = 10;
    ball.dist_chg = -0.1;
    ball.dir_chg = 0.5;
    see.ball = ball;
    // 10 teammates and 11 opponents ahead, some without number or team (far ones).
    for (int i = 0; i < 21; ++i) {
        rcsc::SeenPlayer p;
        const bool ours = i < 10;
        p.team = ours ? "Alpha" : "Beta";
        // Teammates i = 0..3 get 1..4 and i = 4..9 get 6..11, skipping 5, the number given to
        // init; opponents i = 10..20 get 1..11.
        p.unum = ours ? (i < 4 ? i + 1 : i + 2) : i - 9;
        // Distances run from 3 (i = 0) to 53 (i = 20) and directions from -80 to +80 degrees in
        // steps of 8.
        p.dist = 3.0 + 2.5 * i;
        p.dir = -80.0 + 8.0 * i;
        // Players up to i = 6 (distance 18) get change, body and head data; from i = 15 (distance
        // 40.5), which are opponents 6 to 11, the number is dropped.
        if (*p.dist < 20.0) {
            p.dist_chg = 0.1;
            p.dir_chg = -0.2;
            p.body = 30.0;
            p.head = 10.0;
        } else if (*p.dist > 40.0) {
            p.unum = rcsc::UNUM_UNKNOWN;
        }
        // Only opponent 1 (i = 10, distance 28) is flagged as goalie.
        p.goalie = !ours && p.unum == 1;
        see.players.push_back(p);
    }
    rcsc::SeenLine line;
    line.side = 'r';
    line.dist = 62.5;
    line.dir = 90;
    see.lines.push_back(line);
    return see;
}

void BM_WorldModelCycle(benchmark::State& state) {
    rcsc::WorldModel wm;
    wm.init("Alpha", rcsc::LEFT, 5, false);
    wm.updatePlayMode("play_on", rcsc::GameTime(0, 0));
    const rcsc::VisualSensor see = make_scene();
    rcsc::BodySensor body;
    body.view_width = rcsc::ViewWidthKind::Wide;
    body.stamina = 8000;
    body.effort = 1;
    // Each iteration uses a new game time, so the fixed see message is applied as a fresh cycle.
    long cycle = 1;
    for (auto _ : state) {
        const rcsc::GameTime now(cycle++, 0);
        body.time = now.cycle();
        // The three updates run in the order the client applies them within one cycle.
        wm.updateAfterSenseBody(body, rcsc::CommandRecord(), now);
        wm.updateAfterSee(see, now);
        wm.updateJustBeforeDecision(now);
        benchmark::DoNotOptimize(wm.interceptTable().selfReachCycle());
    }
    // Read after the loop: the players the world model holds once every see has been applied.
    state.counters["players"] = static_cast<double>(wm.teammates().size() + wm.opponents().size());
}
BENCHMARK(BM_WorldModelCycle);

}  // namespace

BENCHMARK_MAIN();
