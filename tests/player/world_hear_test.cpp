// A ball heard from a teammate reaches the world model before the decision: when it is
// taken, when it is blended with our own estimate and when it is ignored.
#include <rcsc/message/audio_memory.h>
#include <rcsc/player/world_model.h>

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <optional>

using rcsc::GameTime;
using rcsc::Vector2D;
using rcsc::WorldModel;

namespace {

constexpr int SPEAKER = 7;
constexpr int NEVER = rcsc::BallObject::COUNT_NEVER;

struct HearCase {
    const char* name;
    int own_count;                 // our ball's position count (NEVER: no estimate)
    Vector2D own_pos;
    long heard_cycle;              // the decision is at cycle 20
    Vector2D heard_pos;
    Vector2D heard_vel;
    std::optional<Vector2D> speaker;  // where we know the speaker to be
    Vector2D expected_pos;
    double tolerance;
    int expected_count;
};

TEST(WorldHear, HeardBallIsTakenBlendedOrIgnored) {
    const Vector2D own_vel(0.5, -0.2);
    const HearCase cases[] = {
        // Nothing of our own: the heard ball is all we know.
        {"no estimate", NEVER, Vector2D(), 20, Vector2D(5.0, 5.0), own_vel, Vector2D(20.0, 5.0), Vector2D(5.0, 5.0),
         1e-9, 1},
        // A message of the previous game time describes a ball already predicted past it.
        {"old message", NEVER, Vector2D(), 19, Vector2D(5.0, 5.0), own_vel, Vector2D(20.0, 5.0), Vector2D(), 1e-9,
         NEVER},
        // Our own sight of this game time wins.
        {"seen now", 0, Vector2D(10.0, 0.0), 20, Vector2D(12.0, 0.0), own_vel, Vector2D(11.0, 0.0),
         Vector2D(10.0, 0.0), 1e-9, 0},
        // Our sight of a cycle ago from nearby beats a speaker 25 m away that agrees with it.
        {"far speaker agrees", 1, Vector2D(10.0, 0.0), 20, Vector2D(10.6, 0.0), own_vel, Vector2D(35.0, 0.0),
         Vector2D(10.0, 0.0), 0.05, 1},
        // An unknown speaker is taken to be far: our fresh estimate still dominates.
        {"unknown speaker", 1, Vector2D(10.0, 0.0), 20, Vector2D(10.6, 0.0), own_vel, std::nullopt,
         Vector2D(10.0, 0.0), 0.05, 1},
        // A ball 6 m from our estimate was kicked while we did not look: the speaker knows.
        {"moved meanwhile", 1, Vector2D(10.0, 0.0), 20, Vector2D(16.0, 0.0), own_vel, Vector2D(17.0, 0.0),
         Vector2D(16.0, 0.0), 1e-9, 1},
        // Near our estimate but rolling the other way: kicked just now.
        {"kicked just now", 1, Vector2D(10.0, 0.0), 20, Vector2D(10.3, 0.0), Vector2D(-1.5, 0.0),
         Vector2D(35.0, 0.0), Vector2D(10.3, 0.0), 1e-9, 1},
    };
    for (const HearCase& c : cases) {
        SCOPED_TRACE(c.name);
        WorldModel wm;
        auto audio = boost::make_shared<rcsc::AudioMemory>();
        wm.setAudioMemory(audio);
        wm.init("Alpha", rcsc::LEFT, 2, false);
        wm.setTime(GameTime(20, 0));
        wm.selfRef().setPos(Vector2D(9.0, 0.0), 0);
        if (c.own_count < NEVER) {
            wm.ballRef().setPos(c.own_pos, c.own_count);
            wm.ballRef().setVel(own_vel, c.own_count);
        }
        if (c.speaker) wm.addPlayer(rcsc::LEFT, SPEAKER, *c.speaker, 0);
        wm.rebuildLists();
        audio->setBall(SPEAKER, c.heard_pos, c.heard_vel, GameTime(c.heard_cycle, 0));

        wm.updateJustBeforeDecision(GameTime(20, 0));

        EXPECT_EQ(wm.ball().posCount(), c.expected_count);
        if (c.expected_count < NEVER) {
            EXPECT_NEAR(wm.ball().pos().x, c.expected_pos.x, c.tolerance);
            EXPECT_NEAR(wm.ball().pos().y, c.expected_pos.y, c.tolerance);
            EXPECT_NEAR(wm.ball().distFromSelf(), wm.ball().pos().dist(Vector2D(9.0, 0.0)), 1e-9);
        }
        if (c.expected_count == 1 && c.expected_pos.dist(c.heard_pos) < 1e-9) {
            // Replaced outright: the heard velocity too.
            EXPECT_NEAR(wm.ball().vel().x, c.heard_vel.x, 1e-9);
            EXPECT_NEAR(wm.ball().vel().y, c.heard_vel.y, 1e-9);
        }
    }
}

}  // namespace
