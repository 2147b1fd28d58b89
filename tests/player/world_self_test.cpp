// The player's own position between sights: predicted from the sense_body, also in a step
// that ended in a collision (the sensed velocity is then the bounce, not the move).
#include <rcsc/param/server_param.h>
#include <rcsc/player/self_object.h>

#include <gtest/gtest.h>

using rcsc::BodySensor;
using rcsc::CommandRecord;
using rcsc::GameTime;
using rcsc::Vector2D;

namespace {

struct StepCase {
    const char* name;
    bool dash;            // a dash of power 100 straight ahead was sent and counted
    bool collided;        // with another player
    double sensed_speed;  // what the next sense_body reports
    double sensed_dir;    // relative to the head
    double expected_dx;   // our position's change along x
};

TEST(WorldSelf, PositionFollowsTheMoveAlsoThroughACollision) {
    // Default type: decay 0.4, dash_power_rate 0.006, effort 1, speed 0.4 along +x before.
    const StepCase cases[] = {
        // Free step: the sensed velocity is the decayed move (1.0 x 0.4).
        {"dash, free", true, false, 0.4, 0.0, 1.0},
        {"no dash, free", false, false, 0.16, 0.0, 0.4},
        // Bounced: the sensed -0.1 x 0.4 x move points backwards; the move was 0.4 + 0.6.
        {"dash, collided", true, true, 0.04, 180.0, 1.0},
        {"no dash, collided", false, true, 0.016, 180.0, 0.4},
    };
    for (const StepCase& c : cases) {
        SCOPED_TRACE(c.name);
        rcsc::SelfObject self;
        self.init(rcsc::LEFT, 5, false);

        BodySensor first;
        first.time = 10;
        first.stamina = 8000.0;
        first.effort = 1.0;
        first.speed = 0.4;
        self.updateAfterSenseBody(first, CommandRecord(), GameTime(9, 0), true);
        self.setPos(Vector2D(0.0, 0.0), 0);
        self.setBody(rcsc::AngleDeg(0.0), 0);
        self.setVel(Vector2D(0.4, 0.0), 0);

        CommandRecord sent;
        sent.time = 10;
        if (c.dash) {
            sent.body = CommandRecord::Body::Dash;
            sent.dash_power = 100.0;
        }
        BodySensor next = first;
        next.time = 11;
        next.dash_count = c.dash ? 1 : 0;
        next.speed = c.sensed_speed;
        next.speed_dir = c.sensed_dir;
        next.collision_player = c.collided;
        self.updateAfterSenseBody(next, sent, GameTime(10, 0), true);

        EXPECT_NEAR(self.pos().x, c.expected_dx, 1e-6);
        // The sensed direction is read as the centre of its whole-degree truncation.
        EXPECT_NEAR(self.pos().y, 0.0, 0.01);
        EXPECT_EQ(self.posCount(), 1);
    }
}

}  // namespace
