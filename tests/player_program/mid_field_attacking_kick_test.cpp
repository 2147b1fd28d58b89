// The mid-field attacking kick's dribble past a near opponent: along the body, 5 m ahead,
// when the body points up the pitch, that spot lies inside the pitch, the way was looked at
// lately and no opponent stands in the cone ahead.
#include "same_body.h"
#include "ball/bhv_mid_field_attacking_kick.h"

#include "recording_agent.h"

#include <rcsc/action/body_dribble.h>
#include <rcsc/action/neck_turn_to_low_conf_teammate.h>
#include <rcsc/param/server_param.h>
#include <rcsc/player/world_model.h>

#include <gtest/gtest.h>

#include <vector>

using rcsc::CommandRecord;
using rcsc::Vector2D;

TEST(MidFieldAttackingKick, DribbleAvoidAlongTheBody)
{
    struct Case {
        const char* what;
        Vector2D self;
        double body;
        Vector2D near_opp;  // relative to the player; (0, 0): none given
        std::vector<Vector2D> others;  // more opponents, relative to the player
        int dir_count;
        bool dribbles;
    };
    const Case cases[] = {
        {"an opponent 4.5 m behind", {10.0, 0.0}, 0.0, {-4.5, 0.0}, {}, 0, true},
        {"no opponent", {10.0, 0.0}, 0.0, {0.0, 0.0}, {}, 0, false},
        {"the opponent 4.9 m away", {10.0, 0.0}, 0.0, {-4.9, 0.0}, {}, 0, true},
        {"the opponent 5.1 m away", {10.0, 0.0}, 0.0, {-5.1, 0.0}, {}, 0, false},
        {"body at 69 degrees", {10.0, 0.0}, 69.0, {-4.5, 0.0}, {}, 0, true},
        {"body at 70 degrees", {10.0, 0.0}, 70.0, {-4.5, 0.0}, {}, 0, true},
        {"body at 71 degrees", {10.0, 0.0}, 71.0, {-4.5, 0.0}, {}, 0, false},
        {"body at -69 degrees", {10.0, 0.0}, -69.0, {-4.5, 0.0}, {}, 0, true},
        {"body at -71 degrees", {10.0, 0.0}, -71.0, {-4.5, 0.0}, {}, 0, false},
        {"the spot 1.1 m short of the goal line", {46.4, 0.0}, 0.0, {-4.5, 0.0}, {}, 0, true},
        {"the spot 0.9 m short of the goal line", {46.6, 0.0}, 0.0, {-4.5, 0.0}, {}, 0, false},
        // 5 m at 60 degrees is 4.33 m across.
        {"the spot 1.1 m inside the touch line", {10.0, 28.57}, 60.0, {-4.5, 0.0}, {}, 0, true},
        {"the spot 0.9 m inside the touch line", {10.0, 28.77}, 60.0, {-4.5, 0.0}, {}, 0, false},
        {"the spot 0.9 m inside the far touch line", {10.0, -28.77}, -60.0, {-4.5, 0.0}, {}, 0, false},
        {"the way seen 3 cycles ago", {10.0, 0.0}, 0.0, {-4.5, 0.0}, {}, 3, true},
        {"the way seen 4 cycles ago", {10.0, 0.0}, 0.0, {-4.5, 0.0}, {}, 4, false},
        {"an opponent 9.5 m ahead", {10.0, 0.0}, 0.0, {-4.5, 0.0}, {{9.5, 0.0}}, 0, false},
        {"an opponent 9.5 m ahead 25 degrees off", {10.0, 0.0}, 0.0, {-4.5, 0.0},
         {Vector2D::polar2vector(9.5, 25.0)}, 0, false},
        {"an opponent 9.5 m ahead 35 degrees off", {10.0, 0.0}, 0.0, {-4.5, 0.0},
         {Vector2D::polar2vector(9.5, 35.0)}, 0, true},
        {"an opponent 9.5 m ahead -25 degrees off", {10.0, 0.0}, 0.0, {-4.5, 0.0},
         {Vector2D::polar2vector(9.5, -25.0)}, 0, false},
        {"an opponent 9.5 m ahead -35 degrees off", {10.0, 0.0}, 0.0, {-4.5, 0.0},
         {Vector2D::polar2vector(9.5, -35.0)}, 0, true},
        {"an opponent 10.5 m ahead", {10.0, 0.0}, 0.0, {-4.5, 0.0}, {{10.5, 0.0}}, 0, true},
    };
    const double max_power = rcsc::ServerParam::i().maxPower();
    for (const Case& c : cases) {
        const auto scene = [&](rcsc_test::RecordingAgent& agent) {
            agent.builder().self(c.self, c.body).ball(c.self + Vector2D::polar2vector(0.5, c.body));
            if (c.near_opp != Vector2D(0.0, 0.0)) agent.builder().opponent(3, c.self + c.near_opp);
            int unum = 4;
            for (const Vector2D& rel : c.others) agent.builder().opponent(unum++, c.self + rel);
            agent.builder().update();
            agent.mutableWorld().setDirCount(c.dir_count);
        };
        rcsc_test::RecordingAgent agent;
        scene(agent);
        const rcsc::PlayerObject* opp = agent.world().opponentsFromSelf().empty()
                                            ? nullptr
                                            : agent.world().opponentsFromSelf().front();
        if (c.near_opp == Vector2D(0.0, 0.0)) opp = nullptr;
        Bhv_MidFieldAttackingKick kick(agent.world());
        const bool acted = kick.doDribbleAvoid(&agent, opp);
        EXPECT_EQ(acted, c.dribbles) << c.what;
        if (!c.dribbles) {
            EXPECT_EQ(agent.queued().body, CommandRecord::Body::None) << c.what;
            continue;
        }
        EXPECT_TRUE(agent.neckAs<rcsc::Neck_TurnToLowConfTeammate>()) << c.what;
        rcsc_test::RecordingAgent twin;
        scene(twin);
        rcsc::Body_Dribble2008(c.self + Vector2D::polar2vector(5.0, c.body), 1.0, max_power, 2, true).execute(&twin);
        SCOPED_TRACE(c.what);
        expect_same_body(agent, twin);
    }
}
