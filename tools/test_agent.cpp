// A small player for testing the library against a server: it moves to a start position,
// then walks a square around it (turning, then dashing), scanning with its neck. With
// --trace FILE it writes one line per decision:
//   cycle self_x self_y self_body ball_x ball_y ball_pos_count
// in absolute server coordinates (a right-side player's estimates mirrored back).
#include <rcsc/common/basic_client.h>
#include <rcsc/common/cmd_line_parser.h>
#include <rcsc/common/param_map.h>
#include <rcsc/player/player_agent.h>
#include <rcsc/player/soccer_action.h>

#include <cerrno>
#include <cstdio>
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

class TestAgent : public rcsc::PlayerAgent {
public:
    TestAgent() : options_("Test agent options") {}

protected:
    bool initImpl(rcsc::CmdLineParser& cmd) override {
        const bool ok = rcsc::PlayerAgent::initImpl(cmd);
        options_.add()("trace", "", &trace_path_, "write the per-cycle localisation trace to this file")(
            "square", "", &square_, "side of the walked square, in metres");
        if (cmd.count("help") > 0) {
            options_.printHelp(std::cout);
            return false;
        }
        if (!ok) return false;
        if (!cmd.parse(options_)) return false;
        if (cmd.failed()) {
            std::cerr << "test_agent: unsupported options: ";
            cmd.print(std::cerr) << std::endl;
        }
        if (!trace_path_.empty()) {
            trace_.open(trace_path_);
            if (!trace_) {
                std::cerr << "test_agent: cannot open " << trace_path_ << ": " << std::strerror(errno) << std::endl;
                return false;
            }
        }
        return true;
    }

    void actionImpl() override {
        writeTrace();
        setNeckAction(new NeckScan());
        const int unum = world().self().unum();
        const Vector2D home(-8.0 - 4.0 * ((unum - 1) % 5), -24.0 + 4.8 * (unum - 1));
        if (world().gameMode().type() == rcsc::GameMode::BeforeKickOff) {
            if (world().self().pos().dist(home) > 1.0) doMove(home.x, home.y);
            else doTurn(AngleDeg(30.0));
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

private:
    void writeTrace() {
        if (!trace_.is_open()) return;
        // The world keeps our own frame; a right-side player sees everything rotated by 180.
        const double m = world().ourSide() == rcsc::RIGHT ? -1.0 : 1.0;
        const Vector2D self = world().self().pos() * m;
        const double body = (world().self().body() + (m < 0.0 ? 180.0 : 0.0)).degree();
        const Vector2D ball = world().ball().pos() * m;
        char line[256];
        std::snprintf(line, sizeof(line), "%ld %.3f %.3f %.2f %.3f %.3f %d\n", world().time().cycle(), self.x,
                      self.y, body, ball.x, ball.y, world().ball().posCount());
        trace_ << line;
        trace_.flush();
    }

    rcsc::ParamMap options_;
    std::string trace_path_;
    double square_ = 10.0;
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
