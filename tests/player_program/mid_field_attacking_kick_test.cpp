// The mid-field attacking kick's dribble past a near opponent: along the body, 5 m ahead,
// when the body points up the pitch, that spot lies inside the pitch, the way was looked at
// lately and no opponent stands in the cone ahead.
#include "same_body.h"
#include "ball/bhv_mid_field_attacking_kick.h"

#include "ball/bhv_vadrindribble.h"
#include "ball/zentorik_pass.h"
#include "recording_agent.h"

#include <rcsc/action/body_advance_ball.h>
#include <rcsc/action/body_dribble.h>
#include <rcsc/action/body_hold_ball.h>
#include <rcsc/action/neck_turn_to_low_conf_teammate.h>
#include <rcsc/param/server_param.h>
#include <rcsc/player/world_model.h>

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <vector>

using rcsc::CommandRecord;
using rcsc::Vector2D;

namespace {

using Scene = std::function<void(rcsc_test::RecordingAgent&)>;

// Too little stamina for the kick-and-run dribble's run.
constexpr double TIRED = 300.0;

// The receiver of the pass the queued say message tells, 0 when none is said.
int passed_to(const rcsc_test::RecordingAgent& agent)
{
    const rcsc::AudioMemory::Ptr heard = agent.heardSay();
    return heard && !heard->pass().empty() ? heard->pass().front().receiver_ : 0;
}

// Runs the kick on one agent built by `scene` and `want` on a twin of it: the kick acts,
// the body commands agree. Returns the receiver the kick told of (0: none).
int expect_kick_as(const char* what, const Scene& scene, const std::function<void(rcsc_test::RecordingAgent&)>& want)
{
    rcsc_test::RecordingAgent got, twin;
    scene(got);
    scene(twin);
    testing::internal::CaptureStdout();
    EXPECT_TRUE(got.run(Bhv_MidFieldAttackingKick(got.world()))) << what;
    want(twin);
    testing::internal::GetCapturedStdout();
    SCOPED_TRACE(what);
    expect_same_body(got, twin);
    return passed_to(got);
}

}  // namespace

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

TEST(MidFieldAttackingKick, KickAndRunUnlessAPassAheadIsWanted)
{
    // Player 7 at (10, 0) facing +x, their goalie at (50, 0) (never counted as up the
    // field). An opponent up the field (beyond x 10) counts when seen within 10 cycles and
    // not a ghost unseen for 5: then a pass point 8 m ahead or more is passed to before the
    // kick-and-run dribble; without it, or with the pass point behind, the dribble goes first
    // (even with an opponent 3.5 m behind, who would make any pass acceptable).
    struct Case {
        const char* what;
        int up_count;   // the opponent up the field at (40, 25): its position count
        int up_ghost;   // its ghost mark
        bool up;        // there is such an opponent
        Vector2D mate;  // teammate 9, facing away
        bool behind;    // an opponent 3.5 m behind the player
        bool passes;
    };
    const Case cases[] = {
        {"up the field, seen now", 0, 0, true, {17.0, 6.0}, false, true},
        {"up the field, seen 10 cycles ago", 10, 0, true, {17.0, 6.0}, false, true},
        {"up the field, seen 11 cycles ago", 11, 0, true, {17.0, 6.0}, false, false},
        {"a ghost seen 4 cycles ago", 4, 1, true, {10.0, -12.0}, false, true},
        {"a ghost seen 5 cycles ago", 5, 1, true, {10.0, -12.0}, false, false},
        {"nobody up the field", 0, 0, false, {10.0, -12.0}, false, false},
        {"the pass point behind, pressed from behind", 0, 0, true, {4.0, 8.0}, true, false},
        {"nobody to pass to", 0, 0, true, {-30.0, 0.0}, false, false},
    };
    for (const Case& c : cases) {
        const Scene scene = [&](rcsc_test::RecordingAgent& a) {
            a.builder().self({10.0, 0.0}, 0.0).ball({10.5, 0.0});
            a.builder().opponent(1, {50.0, 0.0}).goalie();
            if (c.up) a.builder().opponent(3, {40.0, 25.0}).posCount(c.up_count).ghost(c.up_ghost);
            if (c.behind) a.builder().opponent(4, {6.5, 0.5});
            a.builder().teammate(9, c.mate).body(180.0);
            a.builder().update();
            a.mutableWorld().setDirCount(0);
        };
        rcsc_test::RecordingAgent probe;
        scene(probe);
        const std::optional<Vector2D> pass = Zentorik::get_best_pass(probe.world(), Zentorik::PASS_ALL, false);
        if (c.mate.x >= 10.0) {
            ASSERT_TRUE(pass && pass->x > 18.0) << c.what;
        } else if (c.behind) {
            ASSERT_TRUE(pass && pass->x < 10.0) << c.what;
        } else {
            ASSERT_FALSE(pass) << c.what;
        }
        if (c.passes) {
            const int receiver = expect_kick_as(c.what, scene, [](rcsc_test::RecordingAgent& a) {
                Zentorik::best_pass(&a, Zentorik::PASS_ALL, false);
            });
            EXPECT_EQ(receiver, 9) << c.what;
        } else {
            const int receiver =
                expect_kick_as(c.what, scene, [](rcsc_test::RecordingAgent& a) { a.run(Bhv_Vadrindribble()); });
            EXPECT_EQ(receiver, 0) << c.what;
        }
    }
}

TEST(MidFieldAttackingKick, TiredCascadeByTheNearestOpponent)
{
    // Too tired to kick and run, so that each step below decides alone. `deep`: their
    // goalie at (50, 0) and a defender at (48, 33) put their offside line far ahead.
    const double max_power = rcsc::ServerParam::i().maxPower();
    struct Opp {
        Vector2D pos;
        int count;
    };
    struct Case {
        const char* what;
        Vector2D self;
        double body;
        bool deep;
        std::vector<Opp> opps;
        int dir_count;
        std::function<void(rcsc_test::RecordingAgent&)> want;
    };
    const auto hold = [](rcsc_test::RecordingAgent& a) {
        a.run(rcsc::Body_HoldBall2008(true, Vector2D(45.0, 0.0), Vector2D::INVALIDATED));
    };
    const Case cases[] = {
        // The nearest opponent counts when seen within 5 cycles: 3 m in front it makes the
        // player hold the ball, turning toward (45, 0) (also from off the axis).
        {"3 m in front, seen 5 cycles ago", {10.0, 0.0}, 0.0, true, {{{13.0, 0.0}, 5}}, 0, hold},
        {"3 m in front, off the axis", {10.0, 10.0}, 0.0, true, {{{13.0, 10.0}, 0}}, 0, hold},
        // Exactly 4 m away: no slow dribble yet, the hold; exactly 2.5 m: no hold, the ball is
        // advanced.
        {"exactly 4 m in front", {10.0, 0.0}, 0.0, true, {{{14.0, 0.0}, 0}}, 0, hold},
        {"exactly 2.5 m in front", {10.0, 0.0}, 0.0, true, {{{12.5, 0.0}, 0}}, 0,
         [](rcsc_test::RecordingAgent& a) { a.run(rcsc::Body_AdvanceBall2009()); }},
        // The nearest opponent 4.5 m behind and their line (43) within 4 m ahead: the dribble
        // toward the goal's edge (the slow dribble were the line 4 m ahead or more).
        {"3 m short of their line", {40.0, 3.0}, 90.0, false, {{{50.0, 0.0}, 0}, {{43.0, -30.0}, 0}, {{35.5, 3.0}, 0}},
         0,
         [](rcsc_test::RecordingAgent& a) {
             const int cycles = a.world().self().playerType().cyclesToReachDistance(
                 Vector2D(40.0, 3.0).dist(Vector2D(47.0, 5.0)));
             a.run(rcsc::Body_Dribble2008({47.0, 10.0}, 1.0, rcsc::ServerParam::i().maxPower(), std::min(5, cycles),
                                          true));
         }},
        // Facing the goal's edge (the way ahead not looked at lately, so no dribble along the
        // body): the first kick is planned for five dashes.
        {"facing the goal's edge", {40.0, 3.0}, 45.0, false, {{{35.5, 3.0}, 0}}, 4,
         [&](rcsc_test::RecordingAgent& a) {
             a.run(rcsc::Body_Dribble2008({47.0, 10.0}, 1.0, max_power, 5, true));
         }},
        // 1.3 m from the goal's edge: still dribbling to it (only within 1 m would it stop).
        {"1.3 m from the goal's edge", {45.8, 9.5}, 90.0, false, {{{41.3, 9.5}, 0}}, 0,
         [&](rcsc_test::RecordingAgent& a) {
             a.run(rcsc::Body_Dribble2008({47.0, 10.0}, 1.0, max_power, 1, true));
         }},
        // 1.6 m from (47, 5) with an opponent 5 m toward it: the short dribble there.
        {"1.6 m from (47, 5), the cone blocked", {45.8, 4.0}, 90.0, false,
         {{{41.8, 4.0}, 0}, {Vector2D(45.8, 4.0) + Vector2D::polar2vector(5.0, 39.8), 0}}, 0,
         [&](rcsc_test::RecordingAgent& a) {
             a.run(rcsc::Body_Dribble2008({47.0, 5.0}, 1.0, max_power, 2, true));
         }},
    };
    for (const Case& c : cases) {
        const Scene scene = [&](rcsc_test::RecordingAgent& a) {
            a.builder().self(c.self, c.body).ball(c.self + Vector2D::polar2vector(0.5, c.body)).selfStamina(TIRED);
            if (c.deep) {
                a.builder().opponent(1, {50.0, 0.0}).goalie();
                a.builder().opponent(2, {48.0, 33.0});
            }
            int unum = 3;
            for (const Opp& o : c.opps) a.builder().opponent(unum++, o.pos).posCount(o.count);
            a.builder().update();
            a.mutableWorld().setDirCount(c.dir_count);
        };
        EXPECT_EQ(expect_kick_as(c.what, scene, c.want), 0) << c.what;
    }
}

TEST(MidFieldAttackingKick, DribbleAvoidConeCountsFromHalfAMetre)
{
    // The cone ahead along the body starts 0.5 m from the player and counts opponents seen
    // within 10 cycles: one 0.75 m ahead blocks the dribble, one seen 11 cycles ago does not.
    struct Case {
        const char* what;
        Vector2D cone_opp;  // relative to the player
        int count;
        bool dribbles;
    };
    const Case cases[] = {
        {"an opponent 0.75 m ahead", {0.75, 0.2}, 0, false},
        {"an opponent 9.5 m ahead seen 10 cycles ago", {9.5, 0.0}, 10, false},
        {"an opponent 9.5 m ahead seen 11 cycles ago", {9.5, 0.0}, 11, true},
    };
    const Vector2D self(10.0, 0.0);
    for (const Case& c : cases) {
        const Scene scene = [&](rcsc_test::RecordingAgent& a) {
            a.builder().self(self, 0.0).ball(self + Vector2D(0.5, 0.0));
            a.builder().opponent(3, self + Vector2D(-4.5, 0.0));
            a.builder().opponent(4, self + c.cone_opp).posCount(c.count);
            a.builder().update();
            a.mutableWorld().setDirCount(0);
        };
        rcsc_test::RecordingAgent agent, twin;
        scene(agent);
        scene(twin);
        const rcsc::PlayerObject* behind = nullptr;
        for (const rcsc::PlayerObject* p : agent.world().opponentsFromSelf()) {
            if (p->unum() == 3) behind = p;
        }
        ASSERT_TRUE(behind);
        Bhv_MidFieldAttackingKick kick(agent.world());
        EXPECT_EQ(kick.doDribbleAvoid(&agent, behind), c.dribbles) << c.what;
        if (!c.dribbles) {
            EXPECT_EQ(agent.queued().body, CommandRecord::Body::None) << c.what;
            continue;
        }
        twin.run(rcsc::Body_Dribble2008(self + Vector2D(5.0, 0.0), 1.0, rcsc::ServerParam::i().maxPower(), 2, true));
        SCOPED_TRACE(c.what);
        expect_same_body(agent, twin);
    }
}

TEST(MidFieldAttackingKick, DribbleTargetAtItsBorders)
{
    // From x 25 (exclusive) the target's y is 5, on the player's side; a player at y 0 takes
    // the positive side there.
    struct Case {
        Vector2D self, target;
    };
    const Case cases[] = {
        {{25.0, 15.0}, {47.0, 10.0}}, {{25.1, 15.0}, {47.0, 5.0}}, {{30.0, 0.0}, {47.0, 5.0}},
        {{30.0, -0.1}, {47.0, -5.0}}, {{10.0, 20.0}, {47.0, 10.0}}, {{10.0, -20.1}, {47.0, -20.0}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Bhv_MidFieldAttackingKick::dribbleTarget(c.self), c.target) << c.self;
    }
}

TEST(MidFieldAttackingKick, TiredPassesByThePlainSearch)
{
    // Too tired to kick and run; an opponent up the field at (40, 25). Teammate 10 stands
    // 3.6 m away, near enough for a relaxed search only: the passes go by the plain one.
    // Teammate 9 behind at (4, 8), facing away, gets a pass when the nearest opponent stands
    // within 4 m; exactly 4 m away (the body turned away from the dribble along it) only
    // after the slow dribble and the hold were passed over.
    struct Case {
        const char* what;
        double body;
        Vector2D opp;  // the nearest opponent
        Vector2D mate;
    };
    const Case cases[] = {
        {"an opponent 3.5 m behind", 0.0, {6.5, 0.5}, {4.0, 8.0}},
        {"an opponent exactly 4 m behind, body turned", 180.0, {10.0, 4.0}, {4.0, 8.0}},
    };
    for (const Case& c : cases) {
        const Scene scene = [&](rcsc_test::RecordingAgent& a) {
            a.builder().self({10.0, 0.0}, c.body).ball(Vector2D(10.0, 0.0) + Vector2D::polar2vector(0.5, c.body));
            a.builder().selfStamina(TIRED);
            a.builder().opponent(1, {50.0, 0.0}).goalie();
            a.builder().opponent(3, {40.0, 25.0});
            a.builder().opponent(4, c.opp);
            a.builder().teammate(9, c.mate).body(180.0);
            a.builder().teammate(10, {12.0, -3.0}).body(180.0);
            a.builder().update();
            a.mutableWorld().setDirCount(0);
        };
        rcsc_test::RecordingAgent probe;
        scene(probe);
        ASSERT_TRUE(Zentorik::get_best_pass(probe.world(), Zentorik::PASS_ALL, true)) << c.what;
        ASSERT_EQ(Zentorik::S_cached_pass_route.front().receiver_->unum(), 10) << c.what;
        const std::optional<Vector2D> pass = Zentorik::get_best_pass(probe.world(), Zentorik::PASS_ALL, false);
        ASSERT_TRUE(pass && (pass->x < 10.0) == (c.mate.x < 10.0)) << c.what;
        const int receiver = expect_kick_as(c.what, scene, [](rcsc_test::RecordingAgent& a) {
            Zentorik::best_pass(&a, Zentorik::PASS_ALL, false);
        });
        EXPECT_EQ(receiver, 9) << c.what;
    }
}

TEST(MidFieldAttackingKick, PressedByLowStaminaBelow2500)
{
    // Nobody up the field; teammate 9 behind the player facing the ball's way, an opponent 3 m
    // away: the pass goes only when stamina is below 2500 (too little to kick and
    // run either way).
    for (const double stamina : {2499.0, 2500.0}) {
        rcsc_test::RecordingAgent agent;
        agent.builder().self({10.0, 0.0}, 0.0).ball({10.5, 0.0}).selfStamina(stamina);
        agent.builder().opponent(1, {50.0, 0.0}).goalie();
        agent.builder().teammate(9, {8.0, 6.0}).body(108.0);
        agent.builder().opponent(3, {9.0, -3.0});
        agent.builder().update();
        agent.mutableWorld().setDirCount(0);
        ASSERT_TRUE(Zentorik::get_best_pass(agent.world(), Zentorik::PASS_ALL, false)) << stamina;
        testing::internal::CaptureStdout();
        EXPECT_TRUE(agent.run(Bhv_MidFieldAttackingKick(agent.world())));
        testing::internal::GetCapturedStdout();
        EXPECT_EQ(passed_to(agent), stamina < 2500.0 ? 9 : 0) << stamina;
    }
}
