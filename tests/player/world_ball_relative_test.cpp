// The ball's place relative to the player, which kicking depends on, follows the player's
// own sight of it even while the player's own position estimate is being corrected.
// Constructed sights of a left-side player standing still facing +x (normal view).
#include "world_see_builder.h"

#include <rcsc/param/player_type.h>
#include <rcsc/param/server_param.h>
#include <rcsc/player/world_model.h>

#include <gtest/gtest.h>

using rcsc::BodySensor;
using rcsc::CommandRecord;
using rcsc::GameTime;
using rcsc::Vector2D;

namespace {

const Vector2D SELF(-10.0, 5.0);

/// A still player at SELF whose own position estimate is `self_offset` off for the first
/// sights (sights without landmarks, so nothing corrects it), then a full sight that
/// corrects it. Every sight shows the still ball at `ball_rel` from SELF.
class OffsetWorld {
public:
    OffsetWorld() {
        rcsc::ServerParam::instance().setDefaults();
        world_.init("Alpha", rcsc::LEFT, 5, false);
        world_.updatePlayMode("play_on", GameTime(0, 0));
    }

    void senseBody(long t) {
        BodySensor body;
        body.time = t;
        body.stamina = 8000.0;
        body.effort = 1.0;
        world_.updateAfterSenseBody(body, CommandRecord(), GameTime(t, 0));
    }

    /// Game time `t`: a see from SELF showing the ball at `ball`; `landmarks` false leaves
    /// the flags and lines out, so our own position stays as we believed it.
    void see(long t, const Vector2D& ball, bool landmarks) {
        rcsc::VisualSensor s = world_test::make_see(SELF, 0.0, 120.0, &ball);
        if (!landmarks) {
            s.markers.clear();
            s.lines.clear();
        }
        s.time = t;
        world_.updateAfterSee(s, GameTime(t, 0));
        world_.updateJustBeforeDecision(GameTime(t, 0));
    }

    rcsc::WorldModel& world() { return world_; }

private:
    rcsc::WorldModel world_;
};

// Two sights of the ball while we believe ourselves `offset` from where we stand (with the
// confidence of a good localisation), then a sight that also corrects our position: the
// ball's distance from us is the seen one, and kickable follows the real distance. A blend
// of prediction and sight in the field's frame would keep part of the old self error in the
// ball's distance from the corrected self: a ball just beyond reach would look kickable.
TEST(WorldBallRelative, ASelfCorrectionKeepsTheSeenDistanceToTheBall) {
    struct Case {
        const char* name;
        Vector2D ball_rel;  // where the ball lies from SELF
        Vector2D offset;    // our believed position minus SELF during the first sights
    };
    const Case cases[] = {
        // Believing ourselves farther from the ball than we stand puts the ball nearer
        // once the correction comes: a ball beyond reach looked kickable.
        {"beyond reach ahead, self believed behind", Vector2D(1.16, 0.0), Vector2D(-0.3, 0.0)},
        {"beyond reach beside, self believed away", Vector2D(0.0, 1.16), Vector2D(0.05, -0.3)},
        {"beyond reach, no self error", Vector2D(1.16, 0.0), Vector2D(0.0, 0.0)},
        // The other way round a ball at our feet looked out of reach.
        {"inside reach, self believed toward it", Vector2D(0.9, 0.3), Vector2D(0.3, 0.1)},
        {"inside reach, no self error", Vector2D(0.9, 0.3), Vector2D(0.0, 0.0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OffsetWorld w;
        const Vector2D ball = SELF + c.ball_rel;
        for (long t = 1; t <= 2; ++t) {
            w.senseBody(t);
            // A localisation that is sure of itself but off by the offset.
            w.world().selfRef().updateByLocalization(SELF + c.offset, 0.05, rcsc::AngleDeg(0.0), 0.5);
            w.see(t, ball, false);
            ASSERT_EQ(w.world().ball().posCount(), 0);
        }
        w.senseBody(3);
        w.see(3, ball, true);
        const rcsc::WorldModel& wm = w.world();
        // The full sight moves our position estimate most of the way back.
        if (c.offset.r() > 0.0) {
            ASSERT_LT(wm.self().pos().dist(SELF), c.offset.r() - 0.1);
        }
        ASSERT_EQ(wm.ball().posCount(), 0);
        const double real_dist = c.ball_rel.r();
        // The sight rounds the distance to about 5 %.
        EXPECT_NEAR(wm.ball().distFromSelf(), real_dist, 0.05 * real_dist);
        const double reach = wm.self().playerType().kickableArea();
        EXPECT_EQ(wm.self().isKickable(), real_dist < reach) << "believed " << wm.ball().distFromSelf();
    }
}

}  // namespace
