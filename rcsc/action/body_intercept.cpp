#include <rcsc/action/body_intercept.h>

#include <rcsc/action/body_go_to_point.h>
#include <rcsc/param/server_param.h>
#include <rcsc/player/player_agent.h>

#include <algorithm>

namespace rcsc {

namespace {

// Distance (m) to the ball's final point within which the fallback move stops.
constexpr double FALLBACK_DIST_THR = 0.5;

}  // namespace

Body_Intercept2009::Body_Intercept2009(bool save_recovery, const Vector2D& face_point)
    : save_recovery_(save_recovery), face_point_(face_point) {}

bool Body_Intercept2009::execute(PlayerAgent* agent) {
    if (!agent) return false;
    const WorldModel& wm = agent->world();
    const BallObject& ball = wm.ball();
    if (!ball.posValid() || !wm.self().posValid() || wm.self().isKickable()) return false;

    const MotionState self = InterceptSimulator::stateOf(wm.self());
    const InterceptTable& table = wm.interceptTable();
    if (save_recovery_ && !table.ballPath().empty()) {
        // The table planned this cycle with the same settings: follow its plans.
        return issue_motion_command(agent, plan(self, table.ballPath(), table.selfCache()));
    }

    std::vector<Vector2D> path;
    path.reserve(InterceptSimulator::MAX_CYCLE + 1);
    InterceptSimulator::makeBallPath(ball.pos(), ball.velValid() ? ball.vel() : Vector2D(0.0, 0.0),
                                     ServerParam::i().ballDecay(), InterceptSimulator::MAX_CYCLE, &path);
    std::vector<InterceptInfo> cache;
    cache.reserve(InterceptSimulator::MAX_CYCLE + 1);
    const bool play_on = wm.gameMode().type() == GameMode::PlayOn;
    InterceptSimulator::simulateSelf(wm.self(), play_on, path, save_recovery_, &cache);
    return issue_motion_command(agent, plan(self, path, cache));
}

const InterceptInfo* Body_Intercept2009::choose(const std::vector<InterceptInfo>& cache) {
    // The simulation already limits the dash power by stamina when asked to, so the first
    // plan is the fastest one the player can afford.
    return cache.empty() ? nullptr : &cache.front();
}

MotionCommand Body_Intercept2009::plan(const MotionState& self, const std::vector<Vector2D>& ball_path,
                                       const std::vector<InterceptInfo>& cache) const {
    if (ball_path.empty()) return MotionCommand::none();
    const InterceptInfo* best = choose(cache);
    if (!best) {
        // Out of reach within the horizon: head for where the ball stops.
        Body_GoToPoint2009 go(ball_path.back(), FALLBACK_DIST_THR, ServerParam::i().maxDashPower(), -1.0, 100,
                              save_recovery_);
        const MotionCommand c = go.plan(self);
        if (c.kind != MotionCommand::NONE) return c;
    } else {
        const MotionCommand c = InterceptSimulator::firstCommand(self, ball_path, *best);
        if (c.kind != MotionCommand::NONE) return c;
    }
    // Waiting for the ball: turning costs nothing, so face where the next kick goes.
    const Vector2D face = face_point_.isValid()
                              ? face_point_
                              : ball_path[std::min<size_t>(best ? best->reachCycle() : 0, ball_path.size() - 1)];
    const Vector2D next_pos = self.inertiaPoint(1);
    if (face.dist2(next_pos) < 1.0e-6) return MotionCommand::turn(0.0);
    return MotionCommand::turn(((face - next_pos).th() - self.body).degree());
}

}  // namespace rcsc
