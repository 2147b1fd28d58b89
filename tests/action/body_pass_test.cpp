// Which receivers the pass considers: those standing at least 1 m inside the lines.
#include "recording_agent.h"

#include <rcsc/action/body_pass.h>
#include <rcsc/param/server_param.h>

#include <gtest/gtest.h>

using rcsc::Body_Pass;
using rcsc::ServerParam;
using rcsc::Vector2D;

namespace {

// A lone open receiver 10 m or so away is passed to only when it stands 1 m inside the
// touch and goal lines.
TEST(PassReceivers, OnlyThoseWellInsideTheLines) {
    const double hw = ServerParam::i().pitchHalfWidth();
    const double hl = ServerParam::i().pitchHalfLength();
    struct Case {
        Vector2D self;
        Vector2D mate;
        bool passes;
    };
    const Case cases[] = {
        {Vector2D(0.0, hw - 8.0), Vector2D(8.0, hw - 1.2), true},
        {Vector2D(0.0, hw - 8.0), Vector2D(8.0, hw - 0.8), false},
        {Vector2D(0.0, -hw + 8.0), Vector2D(8.0, -hw + 0.8), false},
        {Vector2D(hl - 10.0, 5.0), Vector2D(hl - 1.2, 8.0), true},
        {Vector2D(hl - 10.0, 5.0), Vector2D(hl - 0.8, 8.0), false},
        {Vector2D(-hl + 10.0, 5.0), Vector2D(-hl + 0.8, 8.0), false},
    };
    for (const Case& c : cases) {
        rcsc_test::RecordingAgent agent;
        agent.builder().self(c.self, 0.0).selfVel(Vector2D(0.0, 0.0)).ball(c.self + Vector2D(0.6, 0.0));
        agent.builder().teammate(9, c.mate);
        agent.builder().update();
        int receiver = 0;
        EXPECT_EQ(Body_Pass::get_best_pass(agent.world(), nullptr, nullptr, &receiver), c.passes) << c.mate;
        EXPECT_EQ(receiver, c.passes ? 9 : 0) << c.mate;
    }
}

}  // namespace
