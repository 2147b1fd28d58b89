#include <rcsc/player/intercept_table.h>

#include <rcsc/param/player_type.h>
#include <rcsc/param/server_param.h>
#include <rcsc/player/intercept_simulator.h>
#include <rcsc/player/world_model.h>

#include <algorithm>
#include <cmath>

namespace rcsc {

namespace {

// Bodies seen longer ago than this are not trusted: no turns are counted.
constexpr int BODY_COUNT_TRUSTED = 3;

}  // namespace

void InterceptTable::update(const WorldModel& world) {
    const ServerParam& SP = ServerParam::i();
    self_cycle_ = teammate_cycle_ = opponent_cycle_ = NOT_REACHABLE;
    fastest_teammate_ = fastest_opponent_ = nullptr;
    self_cache_.clear();
    ball_path_.clear();
    const BallObject& ball = world.ball();
    if (!ball.posValid()) return;

    // Step 1. The ball's path without anybody touching it, shared by every player.
    InterceptSimulator::makeBallPath(ball.pos(), ball.velValid() ? ball.vel() : Vector2D(0.0, 0.0),
                                     SP.ballDecay(), MAX_CYCLE, &ball_path_);
    const bool play_on = world.gameMode().type() == GameMode::PlayOn;

    // Step 2. The player itself, with its stamina, back dashes and every candidate plan.
    const SelfObject& self = world.self();
    const BallTouchRecord& touches = world.ballTouchRecord();
    if (self.posValid() && !touches.selfRetouchBarred()) {
        self_cycle_ = InterceptSimulator::simulateSelf(self, play_on, ball_path_, true, &self_cache_);
        if (touches.selfIsSetPlayKicker()) {
            // The taker of our set-play kick may play the ball again only without a dash
            // until another player has: only a ball that comes to it counts.
            self_cache_.erase(std::remove_if(self_cache_.begin(), self_cache_.end(),
                                             [](const InterceptInfo& i) { return i.dashCycle() > 0; }),
                              self_cache_.end());
            self_cycle_ = self_cache_.empty() ? NOT_REACHABLE : self_cache_.front().reachCycle();
        }
    }

    // Step 3. The others; opponents are credited with their position uncertainty.
    auto scan = [&](const WorldModel::PlayerPtrCont& players, bool ours, int* best, const PlayerObject** who) {
        for (const PlayerObject* p : players) {
            if (p->isGhost() || p->posCount() > MAX_POS_COUNT) continue;
            int cycle = InterceptSimulator::predictReachCycle(*p, ours, play_on, ball_path_, BODY_COUNT_TRUSTED);
            if (cycle >= NOT_REACHABLE) continue;
            // The teammate who took our set-play kick may not run after the ball until
            // another player has touched it: the others play it.
            if (ours && cycle > 0 && p->unum() != UNUM_UNKNOWN && p->unum() == touches.teammateSetPlayKicker()) {
                continue;
            }
            if (!ours) cycle = std::max(0, cycle - std::min(p->posCount(), OPPONENT_COUNT_BONUS_MAX));
            if (cycle < *best) {
                *best = cycle;
                *who = p;
            }
        }
    };
    scan(world.teammates(), true, &teammate_cycle_, &fastest_teammate_);
    scan(world.opponents(), false, &opponent_cycle_, &fastest_opponent_);
}

}  // namespace rcsc
