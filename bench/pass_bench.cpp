// Cost of one pass search (every kind, to every eligible teammate) with all 21 other players
// in view: the attacking build-up, a crowded midfield and a deep defensive position.
#include "ball/zentorik_pass.h"

#include <rcsc/game/game_mode.h>
#include <rcsc/game/game_time.h>
#include <rcsc/player/world_model.h>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using rcsc::Vector2D;

// Ten teammates and eleven opponents in a typical attacking shape (the opponents a few
// metres off our receivers), with our number 7 holding the ball at `self`.
std::unique_ptr<rcsc::WorldModel> make_world(const Vector2D& self)
{
    auto wm = std::make_unique<rcsc::WorldModel>();
    wm->init("Meridian", rcsc::LEFT, 7, false);
    wm->setTime(rcsc::GameTime(1200, 0));
    wm->setGameMode(rcsc::GameMode(rcsc::GameMode::PlayOn, rcsc::NEUTRAL, rcsc::GameTime(0, 0)));
    wm->selfRef().setPos(self, 0);
    wm->selfRef().setBody(rcsc::AngleDeg(0.0), 0);
    wm->ballRef().setPos(self + Vector2D(0.5, 0.0), 0);
    wm->ballRef().setVel(Vector2D(0.0, 0.0), 0);

    const Vector2D mates[] = {{-48.0, 0.0}, {-20.0, -18.0}, {-22.0, -6.0}, {-22.0, 6.0}, {-20.0, 18.0},
                              {0.0, -22.0}, {28.0, -10.0},  {30.0, 2.0},   {28.0, 14.0}, {12.0, -8.0}};
    const int mate_unums[] = {1, 2, 3, 4, 5, 6, 8, 9, 10, 11};
    for (int i = 0; i < 10; ++i) {
        rcsc::PlayerObject& p = wm->addPlayer(rcsc::LEFT, mate_unums[i], mates[i], i % 3);
        p.setGoalie(mate_unums[i] == 1);
        p.setVel(Vector2D(0.2, 0.0), 0);
        p.setBody(rcsc::AngleDeg(0.0), 0);
    }
    const Vector2D opps[] = {{50.0, 0.0},   {38.0, -15.0}, {37.0, -4.0}, {38.0, 6.0}, {37.0, 17.0}, {20.0, -20.0},
                             {19.0, -4.0},  {21.0, 8.0},   {18.0, 22.0}, {2.0, -10.0}, {4.0, 12.0}};
    for (int i = 0; i < 11; ++i) {
        rcsc::PlayerObject& p = wm->addPlayer(rcsc::RIGHT, i + 1, opps[i], i % 4);
        p.setGoalie(i == 0);
        p.setVel(Vector2D(-0.1, 0.05), 1);
        p.setBody(rcsc::AngleDeg(180.0), 1);
    }
    wm->ballRef().updateSelfRelated(wm->self().pos());
    wm->selfRef().updateBallInfo(wm->ball());
    wm->rebuildLists();
    wm->setDirCount(1);
    return wm;
}

void run_search(benchmark::State& state, const Vector2D& self)
{
    const std::unique_ptr<rcsc::WorldModel> wm = make_world(self);
    for (auto _ : state) {
        benchmark::DoNotOptimize(Zentorik::get_best_pass(*wm, Zentorik::PASS_ALL, false));
    }
    state.counters["candidates"] = static_cast<double>(Zentorik::S_cached_pass_route.size());
}

void BM_GetBestPassBuildUp(benchmark::State& state) { run_search(state, Vector2D(20.0, 0.0)); }
void BM_GetBestPassMidfield(benchmark::State& state) { run_search(state, Vector2D(8.0, 2.0)); }
void BM_GetBestPassDeep(benchmark::State& state) { run_search(state, Vector2D(-12.0, 0.0)); }

}  // namespace

BENCHMARK(BM_GetBestPassBuildUp);
BENCHMARK(BM_GetBestPassMidfield);
BENCHMARK(BM_GetBestPassDeep);

BENCHMARK_MAIN();
