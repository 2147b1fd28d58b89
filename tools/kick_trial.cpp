// The player of the interception-and-kick trial (see trial_trainer.cpp for the trainer's side).
// In play_on it intercepts the ball with Body_Intercept2009 and, once the ball is kickable,
// sends it towards --target with Body_SmartKick (up to three kicks); after the ball has left
// it only watches. Any other play mode means "wait for the next try". A new try begins with
// every fresh play_on start, which the trainer announces by switching the mode.
//
// With --events FILE it writes one line per event, keyed by the game cycle the try started:
//   TRY_START CYCLE EVENT [values]
// events: start, intercept_refused (Body_Intercept2009 queued nothing), kickable, kick
// (plan kick count, planned first speed, planned release speed), smart_kick_refused (no plan
// reached the threshold; a forced one-step kick is sent instead so the try still ends),
// collision (sense_body reported the ball touching the body), lost (commands the server did
// not count), released (ball no longer kickable after our kicks, none of them lost).
#include <rcsc/action/body_intercept.h>
#include <rcsc/action/body_kick_one_step.h>
#include <rcsc/action/body_smart_kick.h>
#include <rcsc/action/body_turn_to_ball.h>
#include <rcsc/action/kick_table.h>
#include <rcsc/action/neck_turn_to_ball.h>
#include <rcsc/action/neck_turn_to_ball_or_scan.h>
#include <rcsc/common/basic_client.h>
#include <rcsc/common/cmd_line_parser.h>
#include <rcsc/common/param_map.h>
#include <rcsc/param/server_param.h>
#include <rcsc/player/player_agent.h>

#include "tool_agent_options.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <string>

namespace {

using rcsc::Vector2D;

class KickTrialAgent : public rcsc::PlayerAgent {
public:
    KickTrialAgent() : options_("Kick trial options") {}

protected:
    bool initImpl(rcsc::CmdLineParser& cmd) override {
        const bool ok = rcsc::PlayerAgent::initImpl(cmd);
        options_.add()("events", "", &events_path_, "write the per-try event lines to this file")(
            "target_x", "", &target_.x, "x of the kick target (server frame)")(
            "target_y", "", &target_.y, "y of the kick target (server frame)")(
            "end_speed", "", &end_speed_, "ball speed wanted on arrival at the target")(
            "max_step", "", &max_step_, "most kicks Body_SmartKick may use")(
            "scan", "", rcsc::BoolSwitch(&scan_), "Neck_TurnToBallOrScan instead of Neck_TurnToBall");
        return tools::parse_tool_options("kick_trial", cmd, options_, ok)
               && tools::open_tool_output("kick_trial", events_path_, events_);
    }

    void handleServerParam() override {
        // The kicking actions plan on the kick table; without it every plan fails.
        if (!rcsc::KickTable::instance().createTables()) {
            std::cerr << "kick_trial: the kick table could not be built" << std::endl;
        }
    }

    void actionImpl() override {
        const rcsc::WorldModel& wm = world();
        if (scan_) setNeckAction(new rcsc::Neck_TurnToBallOrScan(0));
        else setNeckAction(new rcsc::Neck_TurnToBall());
        noteCommonEvents();

        if (wm.gameMode().type() != rcsc::GameMode::PlayOn) {
            state_ = State::Wait;
            rcsc::Body_TurnToBall().execute(this);
            return;
        }
        const long start = wm.gameMode().time().cycle();
        if (start != try_start_) {
            try_start_ = start;
            state_ = State::Intercept;
            kicks_ = 0;
            event("start", "");
        }

        if (state_ == State::Intercept && wm.self().isKickable()) {
            state_ = State::Kick;
            event("kickable", "");
        }
        if (state_ == State::Kick && !wm.self().isKickable()) {
            // A kick the server did not count (the ball was out of its reach after all)
            // leaves the ball where it was: chase it again instead of calling it released.
            if (kicks_ > 0 && lost_now_ == 0) {
                state_ = State::Released;
                event("released", "");
            } else {
                state_ = State::Intercept;
            }
        }

        switch (state_) {
        case State::Intercept:
            if (!rcsc::Body_Intercept2009(true).execute(this)) {
                char v[64];
                std::snprintf(v, sizeof(v), "%d %d", wm.ball().posCount(), wm.ball().velCount());
                event("intercept_refused", v);
                rcsc::Body_TurnToBall().execute(this);
            }
            break;
        case State::Kick:
            kick();
            break;
        case State::Released:
        case State::Wait:
            rcsc::Body_TurnToBall().execute(this);
            break;
        }
    }

private:
    enum class State { Wait, Intercept, Kick, Released };

    /// Our frame: a right-side player has the field rotated by 180 degrees.
    Vector2D target() const { return world().ourSide() == rcsc::RIGHT ? target_ * -1.0 : target_; }

    void kick() {
        const rcsc::WorldModel& wm = world();
        const Vector2D goal = target();
        const double decay = rcsc::ServerParam::i().ballDecay();
        const double dist = wm.ball().pos().dist(goal);
        // Speed that leaves end_speed on arrival: the distance covered while the speed falls
        // from v0 to v1 is (v0 - v1) / (1 - decay).
        const double max_speed = rcsc::ServerParam::i().ballSpeedMax();
        const double speed = std::min(max_speed, dist * (1.0 - decay) + end_speed_);
        const double thr = std::min(speed, dist * (1.0 - decay) + 0.2);
        rcsc::Body_SmartKick smart(goal, speed, thr, max_step_);
        char v[320];
        if (smart.execute(this)) {
            ++kicks_;
            const rcsc::KickPlan& p = smart.sequence();
            // The estimates the plan was made from, to compare with the server's states.
            std::snprintf(v, sizeof(v),
                          "%d %.3f %.3f %.1f %.1f self %.3f %.3f %.1f ball %.3f %.3f %.3f %.3f count %d %d "
                          "next %.3f %.3f release %.3f %.3f",
                          p.kick_count, speed, p.first_speed, p.power, p.dir.degree(), wm.self().pos().x,
                          wm.self().pos().y, wm.self().body().degree(), wm.ball().pos().x, wm.ball().pos().y,
                          wm.ball().vel().x, wm.ball().vel().y, wm.ball().posCount(), wm.ball().velCount(),
                          p.first_kick_vel.x, p.first_kick_vel.y, p.release_vel.x, p.release_vel.y);
            event("kick", v);
            return;
        }
        std::snprintf(v, sizeof(v), "%.3f %.3f %.3f %.2f %d", speed, thr, wm.ball().distFromSelf(),
                      (wm.ball().angleFromSelf() - wm.self().body()).degree(), wm.ball().posCount());
        event("smart_kick_refused", v);
        if (rcsc::Body_KickOneStep(goal, speed, true).execute(this)) ++kicks_;
    }

    /// Collisions and lost commands, whatever the state.
    void noteCommonEvents() {
        lost_now_ = 0;
        if (try_start_ < 0) return;
        if (world().self().collidesWithBall()) event("collision", "");
        const int lost = effector().lostCommandCount();
        if (lost != last_lost_) {
            char v[32];
            std::snprintf(v, sizeof(v), "%d", lost - last_lost_);
            event("lost", v);
            lost_now_ = lost - last_lost_;
            last_lost_ = lost;
        }
    }

    void event(const char* name, const char* values) {
        if (!events_.is_open()) return;
        events_ << try_start_ << ' ' << world().time().cycle() << ' ' << name;
        if (values[0] != '\0') events_ << ' ' << values;
        events_ << '\n';
        events_.flush();
    }

    rcsc::ParamMap options_;
    std::string events_path_;
    std::ofstream events_;
    Vector2D target_{10.0, 0.0};
    double end_speed_ = 0.8;
    int max_step_ = 3;
    bool scan_ = false;

    State state_ = State::Wait;
    long try_start_ = -1;
    int kicks_ = 0;
    int last_lost_ = 0;
    int lost_now_ = 0;  // commands found missing at this cycle's sense_body
};

}  // namespace

int main(int argc, char** argv) {
    if (!rcsc::install_stop_signal_handlers()) {
        std::cerr << "kick_trial: could not set signal handler: " << std::strerror(errno) << std::endl;
        return 1;
    }
    rcsc::BasicClient client;
    KickTrialAgent agent;
    if (!agent.init(&client, argc, argv)) return 1;
    client.run(&agent);
    return agent.isConnectionRefused() ? 1 : 0;
}
