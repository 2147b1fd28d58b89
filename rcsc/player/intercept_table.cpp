#include <rcsc/player/intercept_table.h>

#include <rcsc/param/player_type.h>
#include <rcsc/param/server_param.h>
#include <rcsc/player/world_model.h>

#include <algorithm>
#include <cmath>

namespace rcsc {

namespace {

// The ball path stops being extended once the ball is this slow (m/cycle) or this far
// outside the pitch (m).
constexpr double BALL_STOP_SPEED = 0.005;
constexpr double BALL_OUT_MARGIN = 5.0;
// Turning stops when the ball direction is within this angle of the body (degrees), or
// within the angle the control radius subtends.
constexpr double TURN_TOLERANCE_DEG = 12.0;
// Bodies seen longer ago than this are not trusted: no turns are counted.
constexpr int BODY_COUNT_TRUSTED = 3;
// The player itself also tries a back dash for points this close behind it (m).
constexpr double BACK_DASH_DIST = 3.0;

// A goalie uses its catch reach inside its own penalty area during play_on.
bool in_penalty_area(const Vector2D& p, bool ours) {
    const ServerParam& SP = ServerParam::i();
    const double x = ours ? p.x : -p.x;
    return x <= -SP.pitchHalfLength() + SP.penaltyAreaLength() && x >= -SP.pitchHalfLength() - 1.0
           && std::fabs(p.y) <= SP.penaltyAreaHalfWidth();
}

}  // namespace

int InterceptTable::predict_reach_cycle(const AbstractPlayerObject& player, const std::vector<Vector2D>& ball_path,
                                        double radius, bool body_known, int* turns_out, int* dashes_out) {
    if (ball_path.empty()) return NOT_REACHABLE;
    const PlayerType& type = *player.playerTypePtr();
    const ServerParam& SP = ServerParam::i();
    if (player.pos().dist(ball_path.front()) <= radius) {
        if (turns_out) *turns_out = 0;
        if (dashes_out) *dashes_out = 0;
        return 0;
    }
    for (int n = 1; n <= MAX_CYCLE; ++n) {
        const Vector2D& ball = ball_path[std::min<size_t>(n, ball_path.size() - 1)];
        const Vector2D start = player.inertiaPoint(n);
        const Vector2D to_ball = ball - start;
        const double dist = to_ball.r();
        int turns = 0;
        if (body_known && dist > radius) {
            const double tolerance = std::max(TURN_TOLERANCE_DEG, AngleDeg::asin_deg(radius / dist));
            double angle = (to_ball.th() - player.body()).abs();
            double speed = player.vel().r();
            while (angle > tolerance && turns < 10) {
                angle -= std::fabs(type.effectiveTurn(SP.maxMoment(), speed));
                speed *= type.playerDecay();
                ++turns;
            }
        }
        const int dashes = type.cyclesToReachDistance(dist - radius);
        if (turns + dashes <= n) {
            if (turns_out) *turns_out = turns;
            if (dashes_out) *dashes_out = dashes;
            return n;
        }
    }
    return NOT_REACHABLE;
}

void InterceptTable::update(const WorldModel& world) {
    const ServerParam& SP = ServerParam::i();
    self_cycle_ = teammate_cycle_ = opponent_cycle_ = NOT_REACHABLE;
    fastest_teammate_ = fastest_opponent_ = nullptr;
    self_cache_.clear();
    ball_path_.clear();
    const BallObject& ball = world.ball();
    if (!ball.posValid()) return;

    // Step 1. The ball's path without anybody touching it.
    Vector2D pos = ball.pos();
    Vector2D vel = ball.velValid() ? ball.vel() : Vector2D(0.0, 0.0);
    ball_path_.reserve(MAX_CYCLE + 1);
    ball_path_.push_back(pos);
    for (int n = 1; n <= MAX_CYCLE; ++n) {
        if (vel.r() < BALL_STOP_SPEED || pos.absX() > SP.pitchHalfLength() + BALL_OUT_MARGIN
            || pos.absY() > SP.pitchHalfWidth() + BALL_OUT_MARGIN) {
            break;
        }
        pos += vel;
        vel *= SP.ballDecay();
        ball_path_.push_back(pos);
    }
    const bool play_on = world.gameMode().type() == GameMode::PlayOn;

    // Step 2. The player itself, forward; then a back dash for points just behind.
    const SelfObject& self = world.self();
    if (self.posValid()) {
        double radius = self.kickableArea();
        if (self.goalie() && play_on && in_penalty_area(ball.pos(), true)) {
            radius = std::max(radius, self.catchableArea());
        }
        int turns = 0, dashes = 0;
        self_cycle_ = predict_reach_cycle(self, ball_path_, radius, true, &turns, &dashes);
        const PlayerType& type = self.playerType();
        for (int n = 1; n <= std::min<int>(MAX_CYCLE, 3); ++n) {
            const Vector2D& b = ball_path_[std::min<size_t>(n, ball_path_.size() - 1)];
            const Vector2D rel = (b - self.inertiaPoint(n)).rotatedVector(-self.body());
            if (rel.x < 0.0 && rel.r() < BACK_DASH_DIST) {
                const int back = type.cyclesToReachDistance((rel.r() - radius) / SP.backDashRate());
                if (back <= n && n < self_cycle_) {
                    self_cycle_ = n;
                    turns = 0;
                    dashes = back;
                }
            }
        }
        if (self_cycle_ < NOT_REACHABLE) {
            const Vector2D& b = ball_path_[std::min<size_t>(self_cycle_, ball_path_.size() - 1)];
            const double stamina = std::max(0.0, self.stamina() - dashes * SP.maxDashPower());
            self_cache_.emplace_back(turns, dashes, SP.maxDashPower(), 0.0, self.inertiaPoint(self_cycle_),
                                     self.inertiaPoint(self_cycle_).dist(b), stamina);
        }
    }

    // Step 3. The others; opponents are credited with their position uncertainty.
    auto scan = [&](const WorldModel::PlayerPtrCont& players, bool ours, int* best, const PlayerObject** who) {
        for (const PlayerObject* p : players) {
            if (p->isGhost() || p->posCount() > MAX_POS_COUNT) continue;
            double radius = p->kickableArea();
            if (p->goalie() && play_on && in_penalty_area(ball.pos(), ours)) {
                radius = std::max(radius, SP.catchAreaLength());
            }
            int cycle = predict_reach_cycle(*p, ball_path_, radius, p->bodyCount() <= BODY_COUNT_TRUSTED);
            if (cycle >= NOT_REACHABLE) continue;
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
