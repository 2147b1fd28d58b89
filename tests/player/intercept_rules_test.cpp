// The ball path the intercept simulation runs on: where it ends.
#include <rcsc/param/server_param.h>
#include <rcsc/player/intercept_simulator.h>

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using rcsc::InterceptSimulator;
using rcsc::Vector2D;

namespace {

// The path follows the free rolling and ends with the first position beyond the pitch by
// BALL_OUT_MARGIN (5 m) or once the ball is slower than BALL_STOP_SPEED; nobody plays a
// ball out of play, and a stopped ball stays where it lies.
TEST(InterceptRules, BallPathEndsOutsideThePitchOrWhenTheBallStops) {
    rcsc::ServerParam::instance().setDefaults();
    const double decay = rcsc::ServerParam::i().ballDecay();
    struct Case {
        const char* name;
        Vector2D pos;
        Vector2D vel;
        size_t size;  // positions in the path, the start included
    };
    // From x = 50 at 3 m/cycle: 53, 55.82, 58.47 (the first beyond 57.5).
    // From y = 30 at 2.5 m/cycle: 32.5, 34.85, 37.06, 39.14 (the first beyond 39).
    const Case cases[] = {
        {"out over the goal line", Vector2D(50.0, 0.0), Vector2D(3.0, 0.0), 4},
        {"out over the touch line", Vector2D(0.0, -30.0), Vector2D(0.0, -2.5), 5},
        {"still", Vector2D(0.0, 0.0), Vector2D(0.0, 0.0), 1},
        {"just rolling", Vector2D(0.0, 0.0), Vector2D(0.006, 0.0), 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Vector2D> path;
        InterceptSimulator::makeBallPath(c.pos, c.vel, decay, InterceptSimulator::MAX_CYCLE, &path);
        ASSERT_EQ(path.size(), c.size);
        Vector2D p = c.pos;
        Vector2D v = c.vel;
        for (size_t i = 0; i < path.size(); ++i) {
            EXPECT_NEAR(path[i].dist(p), 0.0, 1e-9);
            p += v;
            v *= decay;
        }
    }
}

}  // namespace
