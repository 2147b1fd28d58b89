// A small player for testing the library against a server: it moves to a start position,
// then walks a square around it (turning, then dashing), scanning with its neck. With
// --trace FILE it writes one line per decision (WorldModel::writeWorldLog):
//   cycle self_x self_y self_body ball_x ball_y ball_pos_count stopped
// in absolute server coordinates (a right-side player's estimates mirrored back).
// --kick makes it chase the ball and kick it about the centre circle instead (so that the
// ball moves); --kick_away makes it chase the ball too but kick it as hard as it can far
// away (towards the corners in turn), so that a chaser of the other side loses the ball
// it was running to; --say_ball makes it say the ball each cycle; --face_away makes it
// stand at its start position looking at our own goal, so that it learns of the ball
// only by hearing.
#include "tool_agent_options.h"

#include <rcsc/common/basic_client.h>
#include <rcsc/common/cmd_line_parser.h>
#include <rcsc/common/param_map.h>
#include <rcsc/message/audio_memory.h>
#include <rcsc/message/say_message_parsers.h>
#include <rcsc/message/say_messages.h>
#include <rcsc/player/player_agent.h>
#include <rcsc/player/soccer_action.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iostream>

namespace {

using rcsc::AngleDeg;
using rcsc::Vector2D;

/// Sweeps the head over -60, 0, +60 degrees, one step per cycle.
class NeckScan : public rcsc::NeckAction {
public:
    bool execute(rcsc::PlayerAgent* agent) override {
        static const double STEPS[] = {-60.0, 0.0, 60.0, 0.0};
        const long cycle = agent->world().time().cycle() + agent->world().time().stopped();
        const double target = STEPS[cycle % 4];
        return agent->doTurnNeck(AngleDeg(target - agent->world().self().neck().degree()));
    }
    rcsc::NeckAction* clone() const override { return new NeckScan(*this); }
};

/// Keeps the head at a fixed angle from the body.
class NeckFixed : public rcsc::NeckAction {
public:
    explicit NeckFixed(double neck) : neck_(neck) {}
    bool execute(rcsc::PlayerAgent* agent) override {
        return agent->doTurnNeck(AngleDeg(neck_ - agent->world().self().neck().degree()));
    }
    rcsc::NeckAction* clone() const override { return new NeckFixed(*this); }

private:
    double neck_;
};

class TestAgent : public rcsc::PlayerAgent {
public:
    TestAgent() : options_("Test agent options"), audio_(new rcsc::AudioMemory) {
        mutableWorld().setAudioMemory(audio_);
        addSayMessageParser(boost::shared_ptr<rcsc::SayMessageParser>(new rcsc::BallMessageParser(audio_)));
    }

protected:
    bool initImpl(rcsc::CmdLineParser& cmd) override {
        const bool ok = rcsc::PlayerAgent::initImpl(cmd);
        options_.add()("trace", "", &trace_path_, "write the per-cycle localisation trace to this file")(
            "square", "", &square_, "side of the walked square, in metres")(
            "kick", "", rcsc::BoolSwitch(&kick_), "chase the ball and kick it about the centre")(
            "kick_away", "", rcsc::BoolSwitch(&kick_away_), "chase the ball and kick it hard far away")(
            "say_ball", "", rcsc::BoolSwitch(&say_ball_), "say the ball each cycle (when seen within a cycle)")(
            "face_away", "", rcsc::BoolSwitch(&face_away_), "stand still looking at our own goal");
        return tools::parse_tool_options("test_agent", cmd, options_, ok)
               && tools::open_tool_output("test_agent", trace_path_, trace_);
    }

    void actionImpl() override {
        writeTrace();
        const int unum = world().self().unum();
        const Vector2D home = face_away_ ? Vector2D(-30.0, -10.0 + 4.0 * (unum % 6))
                                         : Vector2D(-8.0 - 4.0 * ((unum - 1) % 5), -24.0 + 4.8 * (unum - 1));
        if (face_away_) {
            // Body and head towards our goal: the ball about the centre stays behind us.
            setNeckAction(new NeckFixed(0.0));
            if (world().gameMode().type() == rcsc::GameMode::BeforeKickOff
                && world().self().pos().dist(home) > 1.0) {
                doMove(home.x, home.y);
                return;
            }
            const AngleDeg diff = AngleDeg(180.0) - world().self().body();
            if (diff.abs() > 5.0) doTurn(diff);
            return;
        }
        setNeckAction(new NeckScan());
        if (world().gameMode().type() == rcsc::GameMode::BeforeKickOff) {
            if (world().self().pos().dist(home) > 1.0) doMove(home.x, home.y);
            else doTurn(AngleDeg(30.0));
            return;
        }
        if (kick_ || kick_away_) {
            chaseAndKick();
            return;
        }
        const double h = square_ * 0.5;
        const Vector2D corners[4] = {home + Vector2D(h, h), home + Vector2D(h, -h), home + Vector2D(-h, -h),
                                     home + Vector2D(-h, h)};
        const Vector2D& target = corners[corner_];
        const Vector2D me = world().self().pos();
        if (me.dist(target) < 1.5) corner_ = (corner_ + 1) % 4;
        const AngleDeg diff = (target - me).th() - world().self().body();
        if (diff.abs() > 20.0) doTurn(diff);
        else doDash(60.0);
    }

    void communicationImpl() override {
        // With the normal view a sight comes every other game time: saying the predicted
        // ball in between keeps the listeners' estimate fresh every cycle.
        if (!say_ball_ || world().ball().posCount() > 1) return;
        // The ball as it will be at the next game time, when the teammates hear it.
        addSayMessage(new rcsc::BallMessage(effector().queuedNextBallPos(), effector().queuedNextBallVel()));
    }

private:
    /// Runs to the ball and kicks it towards a point that cycles around the centre circle.
    void chaseAndKick() {
        const Vector2D me = world().self().pos();
        if (world().self().isKickable()) {
            static const Vector2D TARGETS[] = {{12.0, 8.0}, {-10.0, 10.0}, {-12.0, -8.0}, {10.0, -10.0}};
            static const Vector2D FAR_TARGETS[] = {{40.0, 25.0}, {-40.0, -25.0}, {40.0, -25.0}, {-40.0, 25.0}};
            const Vector2D& target = kick_away_ ? FAR_TARGETS[kick_index_ % 4] : TARGETS[kick_index_ % 4];
            ++kick_index_;
            doKick(kick_away_ ? 100.0 : 60.0, (target - world().ball().pos()).th() - world().self().body());
            return;
        }
        if (!world().ball().posValid()) {
            doTurn(AngleDeg(60.0));
            return;
        }
        const Vector2D ball = world().ball().inertiaPoint(2);
        const AngleDeg diff = (ball - me).th() - world().self().body();
        if (diff.abs() > 15.0 && me.dist(ball) > 1.0) doTurn(diff);
        else doDash(80.0);
    }

    void writeTrace() {
        if (!trace_.is_open()) return;
        world().writeWorldLog(trace_);
        trace_.flush();
    }

    rcsc::ParamMap options_;
    std::string trace_path_;
    double square_ = 10.0;
    bool kick_ = false;
    bool kick_away_ = false;
    bool say_ball_ = false;
    bool face_away_ = false;
    int kick_index_ = 0;
    boost::shared_ptr<rcsc::AudioMemory> audio_;
    std::ofstream trace_;
    int corner_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
    if (!rcsc::install_stop_signal_handlers()) {
        std::cerr << "test_agent: could not set signal handler: " << std::strerror(errno) << std::endl;
        return 1;
    }
    rcsc::BasicClient client;
    TestAgent agent;
    if (!agent.init(&client, argc, argv)) return 1;
    client.run(&agent);
    return agent.isConnectionRefused() ? 1 : 0;
}
