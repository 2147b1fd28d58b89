// The pass planner's search on small hand-built worlds: who may receive, which lane an
// opponent closes, where the direct, lead and through points lie, the one-step kick, the
// two score formulas at their border and with opponents near, the order of equal scores, the
// kicker's own through passes, the distance limits that follow the server's parameters, the
// direct pass's reach and the through point's 12 m ahead of the kicker.
#include "ball/zentorik_pass.h"
#include "program_fixture.h"
#include "recording_agent.h"
#include "same_body.h"

#include <rcsc/action/body_kick_one_step.h>
#include <rcsc/action/body_smart_kick.h>
#include <rcsc/action/neck_turn_to_point.h>
#include <rcsc/geom/rect_2d.h>
#include <rcsc/message/audio_memory.h>

#include <rcsc/geom/soccer_math.h>
#include <rcsc/param/player_type.h>
#include <rcsc/param/server_param.h>
#include <rcsc/player/world_model.h>

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

using rcsc::CommandRecord;
using rcsc::Vector2D;

namespace {

// Kicker 7 at `self` with the ball at `ball_offset` from it, everything in view; two
// opponents far back (the goalie at (51, -30) and a defender at `line_x`, 30 m aside) put
// the offside line at line_x without standing near any lane.
struct PassWorld {
    TestWorld tw{rcsc::GameMode::PlayOn};
    rcsc::PlayerObject* goalie = nullptr;
    rcsc::PlayerObject* defender = nullptr;

    explicit PassWorld(const Vector2D& self = Vector2D(0.0, 0.0), double line_x = 40.0,
                       const Vector2D& ball_offset = Vector2D(0.5, 0.0))
    {
        rcsc::WorldModel& wm = tw.world();
        wm.selfRef().setPos(self, 0);
        wm.ballRef().setPos(self + ball_offset, 0);
        goalie = &opponent(1, Vector2D(51.0, -30.0));
        goalie->setGoalie(true);
        defender = &opponent(2, Vector2D(line_x, 30.0));
    }

    rcsc::WorldModel& world() { return tw.world(); }

    rcsc::PlayerObject& teammate(int unum, const Vector2D& pos)
    {
        rcsc::PlayerObject& p = world().addPlayer(rcsc::LEFT, unum, pos, 0);
        p.setVel(Vector2D(0.0, 0.0), 0);
        return p;
    }

    rcsc::PlayerObject& opponent(int unum, const Vector2D& pos)
    {
        rcsc::PlayerObject& p = world().addPlayer(rcsc::RIGHT, unum, pos, 0);
        p.setVel(Vector2D(0.0, 0.0), 0);
        return p;
    }

    // Recomputes the lists and lines; the whole circle counts as just seen.
    const rcsc::WorldModel& ready()
    {
        tw.refresh();
        world().setDirCount(0);
        return world();
    }
};

int best_receiver()
{
    return Zentorik::S_cached_pass_route.front().receiver_->unum();
}

}  // namespace

TEST(ZentorikPass, FreeTeammateGetsThePassAndABlockedLaneMovesIt)
{
    {
        PassWorld w;
        w.teammate(9, Vector2D(12.0, 3.0));
        const rcsc::WorldModel& wm = w.ready();
        const std::optional<Vector2D> point = Zentorik::get_best_pass(wm, Zentorik::PASS_ALL, false);
        ASSERT_TRUE(point);
        EXPECT_EQ(best_receiver(), 9);
        EXPECT_EQ(*point, Zentorik::S_cached_pass_route.front().receive_point_);
        for (const Zentorik::Pass& pass : Zentorik::S_cached_pass_route) {
            EXPECT_TRUE(std::isfinite(pass.score_) && std::isfinite(pass.first_speed_));
            EXPECT_LE(pass.first_speed_, rcsc::ServerParam::i().ballSpeedMax());
        }
    }
    {
        // An opponent in the lane at (6, 1.5): no pass to 9 along it any more, and the
        // best pass goes to teammate 10 on the other side.
        PassWorld w;
        w.teammate(9, Vector2D(12.0, 3.0));
        w.teammate(10, Vector2D(10.0, -14.0));
        w.opponent(5, Vector2D(6.0, 1.5));
        const rcsc::WorldModel& wm = w.ready();
        ASSERT_TRUE(Zentorik::get_best_pass(wm, Zentorik::PASS_DIRECT, false));
        for (const Zentorik::Pass& pass : Zentorik::S_cached_pass_route) {
            EXPECT_EQ(pass.receiver_->unum(), 10) << pass.receive_point_;
        }
        // Through passes to 9 still run beside the opponent, 5 degrees and more off the lane.
        ASSERT_TRUE(Zentorik::get_best_pass(wm, Zentorik::PASS_ALL, false));
        for (const Zentorik::Pass& pass : Zentorik::S_cached_pass_route) {
            const double lane_dir = (pass.receive_point_ - wm.ball().pos()).th().degree();
            EXPECT_FALSE(pass.receiver_->unum() == 9 && lane_dir > 0.0) << pass.receive_point_;
        }
    }
}

TEST(ZentorikPass, EligibleReceivers)
{
    // The offside line at 30 (second-last opponent), the ball at x 0.5: a receiver exactly
    // on the line or exactly 20 m behind the ball may receive; 0.001 m beyond may not.
    struct Case {
        const char* what;
        Vector2D self;
        Vector2D mate;
        int pos_count;
        bool goalie;
        int ghost;
        bool found;
    };
    const Case cases[] = {
        {"on the offside line", {17.0, 0.0}, {30.0, 5.0}, 0, false, 0, true},
        {"beyond the offside line", {17.0, 0.0}, {30.001, 5.0}, 0, false, 0, false},
        {"20 m behind the ball", {0.0, 0.0}, {-19.5, 3.0}, 0, false, 0, true},
        {"20.001 m behind the ball", {0.0, 0.0}, {-19.501, 3.0}, 0, false, 0, false},
        {"seen 3 cycles ago", {0.0, 0.0}, {12.0, 3.0}, 3, false, 0, true},
        {"seen 4 cycles ago", {0.0, 0.0}, {12.0, 3.0}, 4, false, 0, false},
        {"our goalie", {0.0, 0.0}, {12.0, 3.0}, 0, true, 0, false},
        {"a ghost", {0.0, 0.0}, {12.0, 3.0}, 0, false, 1, false},
    };
    for (const Case& c : cases) {
        PassWorld w(c.self, 30.0);
        rcsc::PlayerObject& mate = w.teammate(9, c.mate);
        mate.setPos(c.mate, c.pos_count);
        mate.setGoalie(c.goalie);
        mate.setGhostCount(c.ghost);
        const rcsc::WorldModel& wm = w.ready();
        // From 13 m the defender's sighting is good to the metre the line leaves to chance;
        // from further the line gives away the rest of its rounding.
        if (c.self.x > 15.0) {
            ASSERT_EQ(wm.offsideLineX(), 30.0);
        }
        ASSERT_NEAR(wm.offsideLineX(), 30.0, 1.0);
        EXPECT_EQ(Zentorik::get_best_pass(wm, Zentorik::PASS_ALL, false).has_value(), c.found) << c.what;
    }
}

TEST(ZentorikPass, ScoreFormulasAtTheirBorder)
{
    // Ball at x -26.25 (half of the half length) is scored by the attacking formula, 0.01 m
    // deeper by the defensive one. The opponent on the point was seen 21 cycles ago: it
    // counts neither for the distance term (200 then) nor in the sector and the circle; the
    // two far opponents are as old.
    struct Case {
        double ball_x;
        Zentorik::PassType type;
        bool one_step;
        bool requested;
        Vector2D point;
        double score;
    };
    const Case cases[] = {
        // 10 + 200/10 - 0 - 0 + 12/5 + 7/10 (+ 2.5 one step + 10 requested; +6 through)
        {-26.25, Zentorik::PASS_DIRECT, false, false, {-15.0, 10.0}, 33.1},
        {-26.25, Zentorik::PASS_DIRECT, true, true, {-15.0, 10.0}, 45.6},
        {-26.25, Zentorik::PASS_THROUGH, false, false, {-15.0, 10.0}, 39.1},
        // 10 + 200/5 - 0 - 0 + 12/5 (+ 3 one step + 2 direct + 8 requested)
        {-26.26, Zentorik::PASS_DIRECT, false, false, {-15.0, 10.0}, 54.4},
        {-26.26, Zentorik::PASS_DIRECT, true, true, {-15.0, 10.0}, 65.4},
        {-26.26, Zentorik::PASS_THROUGH, false, false, {-15.0, 10.0}, 52.4},
        // In front of their goal: 10 + 20 + (37 + 27)/5 + 7/2.5 + 5 + 6 (through); 7/10 at y 10
        {0.0, Zentorik::PASS_THROUGH, false, false, {37.0, 1.0}, 56.6},
        {0.0, Zentorik::PASS_THROUGH, false, false, {37.0, 10.0}, 54.5},
    };
    for (const Case& c : cases) {
        PassWorld w(Vector2D(-27.0, 0.0));
        w.world().ballRef().setPos(Vector2D(c.ball_x, 0.0), 0);
        w.goalie->setPos(w.goalie->pos(), 21);
        w.defender->setPos(w.defender->pos(), 21);
        w.opponent(7, c.point).setPos(c.point, 21);
        const rcsc::PlayerObject& mate = w.teammate(9, Vector2D(-20.0, 10.0));
        const rcsc::WorldModel& wm = w.ready();
        Zentorik::S_cached_pass_route.assign(1, Zentorik::Pass(c.type, &mate, c.point, 2.0, c.one_step, c.requested));
        Zentorik::evaluate_routes(wm);
        EXPECT_NEAR(Zentorik::S_cached_pass_route.front().score_, c.score, 1e-9) << c.ball_x << " " << c.type;
    }

    // The receiver seen 2 cycles ago and an opponent, seen now, 2 m beyond the point: in
    // the sector ahead of it and the circle around it; its distance counts as 10.
    struct Near {
        double ball_x;
        double score;
    };
    // 10 + 10/10 - 2/1.5 - (1 + 1) + 12/5 + 7/10;  10 + 10/5 - 2 * 2 - (1 + 1) + 12/5
    for (const Near& c : {Near{-26.25, 10.0 + 1.0 - 2.0 / 1.5 - 2.0 + 2.4 + 0.7}, Near{-26.26, 8.4}}) {
        PassWorld w(Vector2D(-27.0, 0.0));
        w.world().ballRef().setPos(Vector2D(c.ball_x, 0.0), 0);
        w.goalie->setPos(w.goalie->pos(), 21);
        w.defender->setPos(w.defender->pos(), 21);
        const Vector2D point(-15.0, 10.0);
        w.opponent(7, point + Vector2D(2.0, 0.0));
        rcsc::PlayerObject& mate = w.teammate(9, Vector2D(-20.0, 10.0));
        mate.setPos(mate.pos(), 2);
        const rcsc::WorldModel& wm = w.ready();
        Zentorik::S_cached_pass_route.assign(1, Zentorik::Pass(Zentorik::PASS_LEAD, &mate, point, 2.0, false, false));
        Zentorik::evaluate_routes(wm);
        EXPECT_NEAR(Zentorik::S_cached_pass_route.front().score_, c.score, 1e-9) << c.ball_x;
    }
}

TEST(ZentorikPass, SortKeepsTheGenerationOrderOfEqualScores)
{
    PassWorld w;
    const rcsc::WorldModel& wm = w.ready();
    const double scores[] = {1.0, 2.0, 2.0, 3.0, 2.0};
    Zentorik::S_cached_pass_route.clear();
    for (int i = 0; i < 5; ++i) {
        Zentorik::S_cached_pass_route.emplace_back(Zentorik::PASS_DIRECT, &wm.self(), Vector2D(i, 0.0), 1.0, false, false);
        Zentorik::S_cached_pass_route.back().score_ = scores[i];
    }
    Zentorik::sort(wm);
    std::string order;
    for (const Zentorik::Pass& pass : Zentorik::S_cached_pass_route) {
        order += std::to_string(static_cast<int>(pass.receive_point_.x));
    }
    EXPECT_EQ(order, "31240");
}

TEST(ZentorikPass, ThroughKindAddsTheKickersOwnRunOncePerTeammate)
{
    const auto self_passes = [](const rcsc::WorldModel& wm) {
        int n = 0;
        for (const Zentorik::Pass& pass : Zentorik::S_cached_pass_route) {
            if (pass.receiver_ == &wm.self()) ++n;
        }
        return n;
    };
    int alone = 0;
    {
        // One teammate too far back to receive anything itself; the ball just behind the
        // kicker, so that every run ahead is longer for the ball than for the kicker.
        PassWorld w(Vector2D(5.0, 0.0), 40.0, Vector2D(-0.5, 0.0));
        w.teammate(9, Vector2D(-10.0, 20.0));
        const rcsc::WorldModel& wm = w.ready();
        ASSERT_TRUE(Zentorik::get_best_pass(wm, Zentorik::PASS_THROUGH, false));
        alone = self_passes(wm);
        EXPECT_GT(alone, 0);
        EXPECT_EQ(static_cast<int>(Zentorik::S_cached_pass_route.size()), alone);
        EXPECT_EQ(best_receiver(), 7);
    }
    {
        PassWorld w(Vector2D(5.0, 0.0), 40.0, Vector2D(-0.5, 0.0));
        w.teammate(9, Vector2D(-10.0, 20.0));
        w.teammate(10, Vector2D(-10.0, -20.0));
        const rcsc::WorldModel& wm = w.ready();
        ASSERT_TRUE(Zentorik::get_best_pass(wm, Zentorik::PASS_THROUGH, false));
        EXPECT_EQ(self_passes(wm), 2 * alone);
    }
    {
        // Without an eligible teammate the kicker gets no run either.
        PassWorld w(Vector2D(5.0, 0.0), 40.0, Vector2D(-0.5, 0.0));
        const rcsc::WorldModel& wm = w.ready();
        EXPECT_FALSE(Zentorik::get_best_pass(wm, Zentorik::PASS_THROUGH, false));
        EXPECT_TRUE(Zentorik::S_cached_pass_route.empty());
    }
}

TEST(ZentorikPass, LeadPassOntoTheBallGivesNothing)
{
    // A receiver running so that its predicted spot is the ball itself: no circle to lead on.
    PassWorld w(Vector2D(20.0, 0.0));
    rcsc::PlayerObject& mate = w.teammate(9, Vector2D(23.5, 0.0));
    mate.setVel(Vector2D(-3.0 * 0.4, 0.0), 0);  // 3 m over one cycle at decay 0.4
    const rcsc::WorldModel& wm = w.ready();
    Zentorik::S_cached_pass_route.clear();
    Zentorik::create_lead_pass(wm, &mate, false);
    EXPECT_TRUE(Zentorik::S_cached_pass_route.empty());
}

TEST(ZentorikPass, DistanceLimitsFollowTheServerParameters)
{
    // 45 m is beyond the direct-pass limit at ball_speed_max 3 (40 m), within it at 4 (53 m):
    // the limit is computed again when the parameters change, not kept from the first search.
    const auto search = [] {
        PassWorld w(Vector2D(0.0, 0.0), 48.0);
        w.teammate(9, Vector2D(45.0, 0.0));
        return Zentorik::get_best_pass(w.ready(), Zentorik::PASS_DIRECT, false).has_value();
    };
    EXPECT_FALSE(search());
    {
        ServerParamScope scope("(server_param (ball_speed_max 4.0))");
        EXPECT_TRUE(search());
    }
    EXPECT_FALSE(search());
}

TEST(ZentorikPass, DirectPassToWhereTheReceiverWillBeAndBesideIt)
{
    // A free teammate 12 m away standing still: the pass to its spot arrives at 1.8; 10 m
    // and more away two more points on the same circle, one kickable area of arc to either
    // side, kicked one decay slower.
    PassWorld w;
    const rcsc::PlayerObject& mate = w.teammate(9, Vector2D(12.0, 3.0));
    const rcsc::WorldModel& wm = w.ready();
    Zentorik::S_cached_pass_route.clear();
    Zentorik::create_direct_pass(wm, &mate, false);
    const std::vector<Zentorik::Pass> passes = Zentorik::S_cached_pass_route;
    ASSERT_EQ(passes.size(), 3u);
    const rcsc::ServerParam& sp = rcsc::ServerParam::i();
    const Vector2D ball = wm.ball().pos();
    const double dist = ball.dist(mate.pos());
    EXPECT_EQ(passes[0].receive_point_, mate.pos());
    EXPECT_NEAR(passes[0].first_speed_, rcsc::calc_first_term_geom_series_last(1.8, dist, sp.ballDecay()), 1e-9);
    const double arc = sp.defaultKickableArea() / dist * 180.0 / M_PI;
    const double lane = (mate.pos() - ball).th().degree();
    for (int i : {1, 2}) {
        EXPECT_EQ(passes[i].type_, Zentorik::PASS_DIRECT);
        EXPECT_NEAR(passes[i].receive_point_.dist(ball), dist, 1e-9);
        EXPECT_NEAR(rcsc_test::angle_diff((passes[i].receive_point_ - ball).th().degree(), lane), arc, 1e-6);
        EXPECT_NEAR(passes[i].first_speed_, passes[0].first_speed_ * sp.ballDecay(), 1e-9);
    }
    EXPECT_GT(passes[1].receive_point_.y, passes[2].receive_point_.y);

    // An opponent 6 m beyond the receiver on the lane is not there before the ball.
    PassWorld beyond;
    const rcsc::PlayerObject& m = beyond.teammate(9, Vector2D(12.0, 3.0));
    beyond.opponent(5, m.pos() + (m.pos() - Vector2D(0.5, 0.0)).setLengthVector(6.0));
    Zentorik::S_cached_pass_route.clear();
    Zentorik::create_direct_pass(beyond.ready(), &m, false);
    ASSERT_FALSE(Zentorik::S_cached_pass_route.empty());
    EXPECT_EQ(Zentorik::S_cached_pass_route.front().receive_point_, m.pos());

    // Nearer than 10 m: the one point; nearer than 6 m: none (relaxed: also that one).
    struct Case {
        Vector2D mate;
        bool relaxed;
        std::size_t count;
    };
    for (const Case& c : {Case{{9.0, 3.0}, false, 1u}, Case{{5.5, 0.0}, false, 0u}, Case{{5.5, 0.0}, true, 1u}}) {
        PassWorld near;
        const rcsc::PlayerObject& m = near.teammate(9, c.mate);
        const rcsc::WorldModel& nwm = near.ready();
        Zentorik::S_cached_pass_route.clear();
        Zentorik::create_direct_pass(nwm, &m, c.relaxed);
        EXPECT_EQ(Zentorik::S_cached_pass_route.size(), c.count) << c.mate << " relaxed " << c.relaxed;
    }
}

TEST(ZentorikPass, DirectPassBackOnlyToAReceiverThatCanTakeIt)
{
    // A teammate beside and behind the kicker, an opponent 10 m beyond it: the pass goes when
    // it faces the way the ball comes from the kicker, not when it faces the kicker.
    for (bool facing : {true, false}) {
        PassWorld w;
        rcsc::PlayerObject& mate = w.teammate(9, Vector2D(-5.0, 10.0));
        const double lane = (Vector2D(-5.0, 10.0) - Vector2D(0.0, 0.0)).th().degree();
        mate.setBody(rcsc::AngleDeg(facing ? lane : lane + 180.0), 0);
        w.opponent(5, Vector2D(-5.0, 20.0));
        const rcsc::WorldModel& wm = w.ready();
        Zentorik::S_cached_pass_route.clear();
        Zentorik::create_direct_pass(wm, &mate, false);
        EXPECT_EQ(Zentorik::S_cached_pass_route.empty(), !facing) << facing;
    }
}

TEST(ZentorikPass, LeadPassesTwoMetresOfArcBesideTheReceiver)
{
    // Only from x 10 on; the points on the receiver's circle around the ball, two metres of
    // arc (at least 5 degrees) to either side.
    struct Case {
        double self_x;
        bool found;
    };
    for (const Case& c : {Case{15.0, true}, Case{5.0, false}}) {
        PassWorld w(Vector2D(c.self_x, 0.0));
        const rcsc::PlayerObject& mate = w.teammate(9, Vector2D(c.self_x + 12.0, 3.0));
        const rcsc::WorldModel& wm = w.ready();
        Zentorik::S_cached_pass_route.clear();
        Zentorik::create_lead_pass(wm, &mate, false);
        ASSERT_EQ(!Zentorik::S_cached_pass_route.empty(), c.found) << c.self_x;
        const Vector2D ball = wm.ball().pos();
        const double dist = ball.dist(mate.pos());
        const double step = 2.0 / dist * 180.0 / M_PI;
        ASSERT_GT(step, 5.0);
        for (const Zentorik::Pass& pass : Zentorik::S_cached_pass_route) {
            EXPECT_EQ(pass.type_, Zentorik::PASS_LEAD);
            EXPECT_NEAR(pass.receive_point_.dist(ball), dist, 1e-9);
            const double off = rcsc_test::angle_diff((pass.receive_point_ - ball).th().degree(),
                                                     (mate.pos() - ball).th().degree());
            EXPECT_NEAR(off, step, 1e-6) << pass.receive_point_;
        }
    }
}

TEST(ZentorikPass, ThroughPassesTwelveMetresAheadInsideThePitch)
{
    // Every through point lies at least 12 m ahead of the kicker and inside the pitch less
    // 11 m before their goal line and 8 m from the touch lines; from x 30 nothing is left.
    {
        PassWorld w(Vector2D(5.0, 0.0), 40.0, Vector2D(-0.5, 0.0));
        w.teammate(9, Vector2D(12.0, 10.0));
        w.teammate(10, Vector2D(20.0, -20.0));
        const rcsc::WorldModel& wm = w.ready();
        ASSERT_TRUE(Zentorik::get_best_pass(wm, Zentorik::PASS_THROUGH, false));
        int mates = 0;
        for (const Zentorik::Pass& pass : Zentorik::S_cached_pass_route) {
            EXPECT_GE(pass.receive_point_.x, 5.0 + 12.0) << pass.receive_point_;
            EXPECT_LE(pass.receive_point_.absY(), 26.0) << pass.receive_point_;
            if (pass.receiver_ != &wm.self()) ++mates;
        }
        EXPECT_GT(mates, 0);
    }
    {
        PassWorld w(Vector2D(30.0, 0.0), 45.0);
        w.teammate(9, Vector2D(35.0, 5.0));
        const rcsc::WorldModel& wm = w.ready();
        Zentorik::get_best_pass(wm, Zentorik::PASS_THROUGH, false);
        for (const Zentorik::Pass& pass : Zentorik::S_cached_pass_route) {
            EXPECT_LE(pass.receive_point_.x, 41.5) << pass.receive_point_;
        }
    }
}

TEST(ZentorikPass, OneStepKickByTheKickRate)
{
    // Ball 0.5 m ahead of the kicker: one kick gives a bit over 2.5 straight ahead.
    struct Case {
        Vector2D ball_vel;
        double speed;
        double dir;
        bool one_step;
    };
    const Case cases[] = {
        {{0.0, 0.0}, 2.0, 0.0, true},
        {{0.0, 0.0}, 2.8, 0.0, false},
        {{1.0, 0.0}, 2.8, 0.0, true},     // the ball already rolls that way
        {{1.0, 0.0}, 2.0, 180.0, false},  // and must be turned back
    };
    for (const Case& c : cases) {
        PassWorld w;
        w.world().ballRef().setVel(c.ball_vel, 0);
        const rcsc::WorldModel& wm = w.ready();
        ASSERT_TRUE(wm.self().isKickable());
        EXPECT_EQ(Zentorik::can_kick_by_one_step(wm, c.speed, rcsc::AngleDeg(c.dir)), c.one_step)
            << c.ball_vel << " " << c.speed << " " << c.dir;
    }
}

TEST(ZentorikPass, DirectPassNotBeyondFourFifthsOfAFullSpeedRoll)
{
    // The limit is the kicker's distance to where the receiver stands: 0.8 of the distance a
    // ball kicked at full speed rolls. A receiver standing still that far away is out of the
    // direct pass's speed range anyway (the ball would arrive slower than 0.825); one running
    // at the kicker, its velocity seen 2 cycles ago, is met two cycles' run nearer, within reach.
    const rcsc::ServerParam& sp = rcsc::ServerParam::i();
    const double roll = rcsc::inertia_final_distance(sp.ballSpeedMax(), sp.ballDecay());
    struct Case {
        double share;
        bool relaxed;
        bool found;
    };
    const Case cases[] = {
        {0.79, false, true}, {0.81, false, false}, {0.84, false, false},
        {0.79, true, true},  {0.81, true, false},  {0.84, true, false},
    };
    for (const Case& c : cases) {
        PassWorld w(Vector2D(0.0, 0.0), 48.0);
        rcsc::PlayerObject& mate = w.teammate(9, Vector2D(c.share * roll, 0.0));
        mate.setVel(Vector2D(-1.0, 0.0), 2);
        const rcsc::WorldModel& wm = w.ready();
        const double run = 2.0 * 1.0 / wm.teammatePlayerType(9)->playerDecay();
        Zentorik::S_cached_pass_route.clear();
        Zentorik::create_direct_pass(wm, &mate, c.relaxed);
        EXPECT_EQ(!Zentorik::S_cached_pass_route.empty(), c.found) << c.share << " relaxed " << c.relaxed;
        if (c.found && !Zentorik::S_cached_pass_route.empty()) {
            EXPECT_NEAR(Zentorik::S_cached_pass_route.front().receive_point_.x, c.share * roll - run, 1e-9);
        }
    }
}

TEST(ZentorikPass, ThroughPointsFromTwelveMetresAheadOfTheKicker)
{
    // Kicker at x 0, a teammate at (5, 15) free of both far opponents: a point less than
    // 12 m ahead of the kicker is refused, one further ahead taken.
    struct Case {
        double point_x;
        bool taken;
    };
    const Case cases[] = {{6.1, false}, {9.0, false}, {11.9, false}, {12.1, true}, {20.0, true}};
    for (const Case& c : cases) {
        PassWorld w;
        const rcsc::PlayerObject& mate = w.teammate(9, Vector2D(5.0, 15.0));
        const rcsc::WorldModel& wm = w.ready();
        const Vector2D point(c.point_x, 18.0);
        const Vector2D lane = point - wm.ball().pos();
        EXPECT_EQ(Zentorik::verify_through_pass(wm, &mate, mate.pos(), point, lane.r(), lane.th(), 2.5, 10.0, false),
                  c.taken)
            << point;
    }

    // The planner's own points for that teammate: the nearest ring (5.5 m ahead of it, about
    // 10 m ahead of the kicker) is left out, the next ring and beyond are passed to.
    PassWorld w;
    const rcsc::PlayerObject& mate = w.teammate(9, Vector2D(5.0, 15.0));
    const rcsc::WorldModel& wm = w.ready();
    Zentorik::S_cached_pass_route.clear();
    Zentorik::create_through_pass(wm, &mate, false);
    ASSERT_FALSE(Zentorik::S_cached_pass_route.empty());
    for (const Zentorik::Pass& pass : Zentorik::S_cached_pass_route) {
        EXPECT_GE(pass.receive_point_.x, 12.0) << pass.receive_point_;
    }
}

namespace {

// Kicker `unum` (the goalie when 1) at (15, 0) with the ball at `ball_offset` from it in
// `mode`, teammate 9 at (27, 3); their goalie at (51, -30) and a defender at (48, 30) put the
// offside line at 48 without standing near any lane.
void region_scene(rcsc_test::RecordingAgent& agent, const Vector2D& ball_offset, rcsc::GameMode::Type mode,
                  const Vector2D& mate = Vector2D(27.0, 3.0))
{
    agent.builder().mode(mode, mode == rcsc::GameMode::PlayOn ? rcsc::NEUTRAL : rcsc::LEFT);
    agent.builder().self(Vector2D(15.0, 0.0)).ball(Vector2D(15.0, 0.0) + ball_offset).teammate(9, mate);
    agent.builder().opponent(1, {51.0, -30.0}).goalie();
    agent.builder().opponent(2, {48.0, 30.0});
    agent.builder().update();
    agent.mutableWorld().setDirCount(0);
}

}  // namespace

TEST(ZentorikPass, RegionPassKicksTellsAndLooks)
{
    // The region form kicks the best pass to a teammate inside the region: the goalie with one
    // kick, everybody else with the smart kick of up to three kicks in play_on and goal kicks,
    // of one otherwise. With the ball 0.9 m aside one kick is too weak for the direct pass: in
    // a free kick, or by the goalie, it fails and nothing is said. The receiver hears a point
    // beyond the receive point: 1 m for a through pass, 0.7 for a direct one, 0.4 for a lead.
    const rcsc::Rect2D region(Vector2D(20.0, -10.0), Vector2D(35.0, 10.0));
    const Vector2D aside(0.2, 0.9);
    struct Case {
        Zentorik::PassType type;
        int unum;
        rcsc::GameMode::Type mode;
        Vector2D ball;
        int steps;  // 0: the one-kick action
        bool kicks;
        double told;
    };
    const Case cases[] = {
        {Zentorik::PASS_THROUGH, 7, rcsc::GameMode::PlayOn, aside, 3, true, 1.0},
        {Zentorik::PASS_DIRECT, 7, rcsc::GameMode::PlayOn, aside, 3, true, 0.7},
        {Zentorik::PASS_LEAD, 7, rcsc::GameMode::PlayOn, aside, 3, true, 0.4},
        {Zentorik::PASS_DIRECT, 7, rcsc::GameMode::GoalKick_, aside, 3, true, 0.7},
        {Zentorik::PASS_DIRECT, 7, rcsc::GameMode::FreeKick_, aside, 1, false, 0.7},
        {Zentorik::PASS_DIRECT, 1, rcsc::GameMode::PlayOn, aside, 0, false, 0.7},
        {Zentorik::PASS_DIRECT, 1, rcsc::GameMode::PlayOn, {0.5, 0.0}, 0, true, 0.7},
    };
    for (const Case& c : cases) {
        const std::string what =
            std::to_string(c.type) + " unum " + std::to_string(c.unum) + " mode " + std::to_string(c.mode);
        rcsc_test::RecordingAgent agent(rcsc::LEFT, c.unum, c.unum == 1);
        region_scene(agent, c.ball, c.mode);
        testing::internal::CaptureStdout();
        const bool kicked = Zentorik::best_pass(&agent, region, c.type, false);
        testing::internal::GetCapturedStdout();
        const Zentorik::Pass pass = Zentorik::S_cached_pass_route.front();
        EXPECT_EQ(pass.type_, c.type) << what;
        ASSERT_EQ(pass.receiver_->unum(), 9) << what;
        EXPECT_EQ(kicked, c.kicks) << what;

        // The kick of the other action: where this one fails three kicks pass, else (one
        // kick against three) it differs here.
        rcsc_test::RecordingAgent other(rcsc::LEFT, c.unum, c.unum == 1);
        region_scene(other, c.ball, c.mode);
        const bool other_kicked =
            rcsc::Body_SmartKick(pass.receive_point_, pass.first_speed_, 0.96 * pass.first_speed_, c.steps == 3 ? 1 : 3)
                .execute(&other);
        if (!c.kicks) {
            EXPECT_TRUE(other_kicked) << what;
            EXPECT_TRUE(agent.sayMessages().empty()) << what;
            continue;
        }
        ASSERT_TRUE(kicked) << what;
        if (c.steps == 3 && c.type != Zentorik::PASS_LEAD) {
            EXPECT_FALSE(other_kicked && std::fabs(other.queued().kick_power - agent.queued().kick_power) < 1e-9
                         && std::fabs(other.queued().kick_dir - agent.queued().kick_dir) < 1e-9)
                << what;
        }

        rcsc_test::RecordingAgent twin(rcsc::LEFT, c.unum, c.unum == 1);
        region_scene(twin, c.ball, c.mode);
        if (c.steps == 0) {
            ASSERT_TRUE(rcsc::Body_KickOneStep(pass.receive_point_, pass.first_speed_, false).execute(&twin));
        } else {
            ASSERT_TRUE(rcsc::Body_SmartKick(pass.receive_point_, pass.first_speed_, 0.96 * pass.first_speed_, c.steps)
                            .execute(&twin));
        }
        {
            SCOPED_TRACE(what);
            expect_same_body(agent, twin);
        }

        const auto* neck = agent.neckAs<rcsc::Neck_TurnToPoint>();
        ASSERT_TRUE(neck) << what;
        const auto heard = agent.heardSay();
        ASSERT_EQ(heard->pass().size(), 1u) << what;
        EXPECT_EQ(heard->pass().front().receiver_, 9) << what;
        const Vector2D ball = agent.world().ball().pos();
        const Vector2D told = pass.receive_point_ + (pass.receive_point_ - ball).setLengthVector(c.told);
        EXPECT_LE(heard->pass().front().receive_pos_.dist(told), 0.1)
            << what << " " << heard->pass().front().receive_pos_ << " " << told;
    }

    // No kickable ball, or no teammate inside the region: nothing is kicked or said.
    for (const bool kickable : {false, true}) {
        rcsc_test::RecordingAgent agent;
        region_scene(agent, kickable ? Vector2D(0.5, 0.0) : Vector2D(3.0, 0.0), rcsc::GameMode::PlayOn,
                     kickable ? Vector2D(27.0, 13.0) : Vector2D(27.0, 3.0));
        testing::internal::CaptureStdout();
        EXPECT_FALSE(Zentorik::best_pass(&agent, region, Zentorik::PASS_ALL, false)) << kickable;
        testing::internal::GetCapturedStdout();
        EXPECT_EQ(agent.queued().body, CommandRecord::Body::None) << kickable;
        EXPECT_TRUE(agent.sayMessages().empty()) << kickable;
    }
}

TEST(ZentorikPass, RequestedByTheReceiverWithinTwoCycles)
{
    // Teammate 9 asked for the ball: its passes are marked requested when the request was
    // heard less than 3 cycles ago, from 9 itself.
    struct Case {
        int sender;
        int age;
        bool requested;
    };
    const Case cases[] = {{9, 0, true}, {9, 2, true}, {9, 3, false}, {10, 0, false}, {0, 0, false}};
    for (const Case& c : cases) {
        PassWorld w;
        const rcsc::PlayerObject& mate = w.teammate(9, Vector2D(12.0, 3.0));
        const rcsc::WorldModel& wm = w.ready();
        auto memory = boost::make_shared<rcsc::AudioMemory>();
        if (c.sender != 0) {
            memory->setPassRequest(c.sender, Vector2D(12.0, 3.0),
                                   rcsc::GameTime(wm.time().cycle() - c.age, 0));
        }
        w.world().setAudioMemory(memory);
        Zentorik::S_cached_pass_route.clear();
        Zentorik::create_direct_pass(wm, &mate, false);
        ASSERT_FALSE(Zentorik::S_cached_pass_route.empty());
        for (const Zentorik::Pass& pass : Zentorik::S_cached_pass_route) {
            EXPECT_EQ(pass.requested_, c.requested) << c.sender << " " << c.age;
        }
    }
}



namespace {

// A border test: the verdict `free_at(x)` is false (the pass is refused) 0.02 short of
// `border` and true 0.02 beyond it.
void expect_border(const std::function<bool(double)>& free_at, double border, const std::string& what)
{
    EXPECT_FALSE(free_at(border - 0.02)) << what << " short of " << border;
    EXPECT_TRUE(free_at(border + 0.02)) << what << " beyond " << border;
}

}  // namespace

TEST(ZentorikPass, DirectPassLaneWidthAgainstOneOpponent)
{
    // A direct pass of 15 m from the ball at (0.5, 0) to a teammate at (15.5, 0), arriving at
    // 1.8. One opponent at (x, y): how far from the lane (y) it must stand for the pass to be
    // kept. Nearer the receiver the opponent must stand further off; a relaxed search gives
    // an opponent two cycles less but two metres more to run into the lane. A velocity seen
    // now (count 0 or 1) carries it toward the point; a body seen this cycle facing the ball's
    // way and moving that way gains it a cycle for the crossing; an older sighting gains it a
    // cycle per cycle (up to five); a ghost seen 10 cycles ago, or anybody 16 ago, is ignored.
    const rcsc::ServerParam& sp = rcsc::ServerParam::i();
    struct Case {
        const char* what;
        double x;
        Vector2D vel;
        int vel_count;
        int body_count;  // 100: body never seen (facing +x otherwise)
        double body;
        int pos_count;
        int ghost;
        double border;          // strict search
        double relaxed_border;  // relaxed search; 0: no border (always free)
    };
    const Case cases[] = {
        {"6 m down the lane", 6.0, {0, 0}, 0, 100, 0.0, 0, 0, 2.8579, 0.8462},
        {"10 m down the lane", 10.0, {0, 0}, 0, 100, 0.0, 0, 0, 4.8577, 5.2731},
        {"14 m down the lane", 14.0, {0, 0}, 0, 100, 0.0, 0, 0, 6.9335, 7.4703},
        {"beyond the receiver", 17.0, {0, 0}, 0, 100, 0.0, 0, 0, 9.0035, 7.4703},
        {"stepping toward the lane", 10.0, {0, -0.4}, 0, 100, 0.0, 0, 0, 4.8577, 5.6804},
        {"stepping toward the lane, velocity 1 cycle old", 10.0, {0, -0.4}, 1, 100, 0.0, 0, 0, 4.8577, 5.6804},
        {"stepping toward the lane, velocity 2 cycles old", 10.0, {0, -0.4}, 2, 100, 0.0, 0, 0, 4.8577, 5.2731},
        {"stepping toward the lane at 14 m", 14.0, {0, -0.4}, 0, 100, 0.0, 0, 0, 6.9335, 7.8707},
        {"body seen now", 10.0, {0, 0}, 0, 0, 0.0, 0, 0, 3.8755, 5.2731},
        {"body seen 1 cycle ago", 10.0, {0, 0}, 0, 1, 0.0, 0, 0, 3.8755, 5.2731},
        {"running with the ball", 10.0, {0.3, 0}, 0, 0, 0.0, 0, 0, 5.3304, 5.5733},
        {"running with the ball at 6 m", 6.0, {0.3, 0}, 0, 0, 0.0, 0, 0, 3.1946, 1.1809},
        {"walking with the ball", 10.0, {0.1, 0}, 0, 0, 0.0, 0, 0, 4.0328, 5.3759},
        {"moving at 0.19 with the ball", 10.0, {0.19, 0}, 0, 0, 0.0, 0, 0, 4.1744, 5.4660},
        {"moving at 0.21 with the ball", 10.0, {0.21, 0}, 0, 0, 0.0, 0, 0, 5.1886, 5.4858},
        {"running 85 degrees off the ball's way", 10.0, Vector2D::polar2vector(0.3, 85.0), 0, 0, 0.0, 0, 0, 4.8989,
         5.0068},
        {"running 95 degrees off the ball's way", 10.0, Vector2D::polar2vector(0.3, 95.0), 0, 0, 0.0, 0, 0, 3.8344,
         4.9508},
        {"running with the ball facing 85 degrees off", 10.0, {0.3, 0}, 0, 0, 85.0, 0, 0, 5.3304, 5.5733},
        {"running with the ball facing 95 degrees off", 10.0, {0.3, 0}, 0, 0, 95.0, 0, 0, 4.3475, 5.5733},
        {"running with the ball, body 2 cycles old", 10.0, {0.3, 0}, 0, 2, 0.0, 0, 0, 5.3304, 5.5733},
        {"running with the ball, body unseen", 10.0, {0.3, 0}, 0, 100, 0.0, 0, 0, 5.3304, 5.5733},
        {"running with the ball, velocity 1 cycle old", 10.0, {0.3, 0}, 1, 100, 0.0, 0, 0, 5.3304, 5.5733},
        {"running with the ball, velocity 2 cycles old", 10.0, {0.3, 0}, 2, 100, 0.0, 0, 0, 4.8577, 5.2731},
        {"running with the ball at 6 m, velocity 1 cycle old", 6.0, {0.3, 0}, 1, 100, 0.0, 0, 0, 3.1946, 1.1809},
        {"running with the ball at 6 m, velocity 2 cycles old", 6.0, {0.3, 0}, 2, 100, 0.0, 0, 0, 2.8579, 0.8462},
        {"running with the ball facing away", 10.0, {0.3, 0}, 0, 0, 120.0, 0, 0, 4.3475, 5.5733},
        {"seen 1 cycle ago", 10.0, {0, 0}, 0, 100, 0.0, 1, 0, 4.8577, 5.2731},
        {"seen 2 cycles ago", 10.0, {0, 0}, 0, 100, 0.0, 2, 0, 5.8569, 5.2731},
        {"seen 2 cycles ago, 6 m down", 6.0, {0, 0}, 0, 100, 0.0, 2, 0, 3.8031, 1.7862},
        {"seen 2 cycles ago, 14 m down", 14.0, {0, 0}, 0, 100, 0.0, 2, 0, 7.9413, 7.4703},
        {"seen 6 cycles ago, 14 m down", 14.0, {0, 0}, 0, 100, 0.0, 6, 0, 11.9870, 9.9620},
        {"seen 4 cycles ago", 10.0, {0, 0}, 0, 100, 0.0, 4, 0, 7.8740, 5.8511},
        {"a ghost seen 9 cycles ago", 10.0, {0, 0}, 0, 100, 0.0, 9, 1, 9.8999, 7.8731},
        {"seen 15 cycles ago", 10.0, {0, 0}, 0, 100, 0.0, 15, 0, 9.8999, 7.8731},
        {"a ghost seen 10 cycles ago", 10.0, {0, 0}, 0, 100, 0.0, 10, 1, 0.0, 0.0},
        {"seen 16 cycles ago", 10.0, {0, 0}, 0, 100, 0.0, 16, 0, 0.0, 0.0},
    };
    for (const Case& c : cases) {
        for (const bool relaxed : {false, true}) {
            const auto free_at = [&](double y) {
                PassWorld w;
                const rcsc::PlayerObject& mate = w.teammate(9, Vector2D(15.5, 0.0));
                rcsc::PlayerObject& opp = w.opponent(5, Vector2D(c.x, y));
                opp.setVel(c.vel, c.vel_count);
                if (c.body_count < 100) opp.setBody(rcsc::AngleDeg(c.body), c.body_count);
                opp.setPos(opp.pos(), c.pos_count);
                opp.setGhostCount(c.ghost);
                const rcsc::WorldModel& wm = w.ready();
                const double first = rcsc::calc_first_term_geom_series_last(1.8, 15.0, sp.ballDecay());
                return Zentorik::verify_direct_pass(wm, &mate, mate.pos(), 15.0, rcsc::AngleDeg(0.0), first, relaxed);
            };
            const double border = relaxed ? c.relaxed_border : c.border;
            const std::string what = std::string(c.what) + (relaxed ? " (relaxed)" : "");
            if (border == 0.0) {
                EXPECT_TRUE(free_at(0.0)) << what;
            } else {
                expect_border(free_at, border, what);
            }
        }
    }
}

TEST(ZentorikPass, ThroughPassOpponentDistanceFromThePoint)
{
    // The kicker at (0, 0); one opponent off the lane at `dir` from the receive point: how far
    // from the point it must stand. A point at x 30, 20 m beyond the ball, has priority (the
    // receiver is given 0.8 m); at x 27 it has none (1 m). An opponent level with the point or
    // beyond it counts 5 % more of the receiver's way and 2.5 m less, their goalie 0.5 m
    // less again; a receiver that must turn round runs 5 % further; an opponent seen a cycle
    // ago and more is given up to 1.8 m for where it may be now. One coming from the kicker's
    // side is held by the crossing of the ball's path instead. An opponent seen 16 cycles
    // ago, or a ghost seen 11 ago, is not counted at all.
    struct Case {
        const char* what;
        Vector2D receiver;
        Vector2D point;
        double dir;
        bool goalie;
        double receiver_body;
        int pos_count;  // negative: a ghost seen that many cycles ago
        double border;  // 0: no border (always free)
    };
    const Case cases[] = {
        {"priority, beyond", {22, 10}, {30, 10}, 80.0, false, 0.0, 0, 10.10},
        {"priority, beyond, their goalie", {22, 10}, {30, 10}, 80.0, true, 0.0, 0, 10.60},
        {"priority, beyond, receiver turning", {22, 10}, {30, 10}, 80.0, false, 180.0, 0, 10.50},
        {"priority, beyond, seen 1 cycle ago", {22, 10}, {30, 10}, 80.0, false, 0.0, 1, 10.55},
        {"priority, beyond, seen 2 cycles ago", {22, 10}, {30, 10}, 80.0, false, 0.0, 2, 11.45},
        {"priority, beyond, seen 3 cycles ago", {22, 10}, {30, 10}, 80.0, false, 0.0, 3, 11.90},
        {"priority, beyond, seen 15 cycles ago", {22, 10}, {30, 10}, 80.0, false, 0.0, 15, 11.90},
        {"priority, beyond, a ghost seen 10 cycles ago", {22, 10}, {30, 10}, 80.0, false, 0.0, -10, 11.90},
        {"no priority, beyond", {20, 10}, {27, 10}, 80.0, false, 0.0, 0, 8.85},
        {"no priority, beyond, their goalie", {20, 10}, {27, 10}, 80.0, true, 0.0, 0, 9.35},
        {"priority, short", {22, 10}, {30, 10}, 100.0, false, 0.0, 0, 16.4793},
        {"no priority, short", {20, 10}, {27, 10}, 100.0, false, 0.0, 0, 13.4969},
        {"no priority, short, their goalie", {20, 10}, {27, 10}, 100.0, true, 0.0, 0, 13.4969},
        {"no priority, short, receiver turning", {20, 10}, {27, 10}, 100.0, false, 180.0, 0, 13.4969},
        {"no priority, short, the other side", {20, 10}, {27, 10}, -100.0, false, 0.0, 0, 14.0865},
        {"no priority, behind the point", {20, 10}, {27, 10}, -150.0, false, 0.0, 0, 20.5847},
        {"priority, beyond, seen 16 cycles ago", {22, 10}, {30, 10}, 80.0, false, 0.0, 16, 0.0},
        {"priority, beyond, a ghost seen 11 cycles ago", {22, 10}, {30, 10}, 80.0, false, 0.0, -11, 0.0},
    };
    for (const Case& c : cases) {
        const auto free_at = [&](double d) {
            PassWorld w;
            rcsc::PlayerObject& mate = w.teammate(9, c.receiver);
            mate.setBody(rcsc::AngleDeg(c.receiver_body), 0);
            rcsc::PlayerObject& opp = w.opponent(5, c.point + Vector2D::polar2vector(d, c.dir));
            opp.setGoalie(c.goalie);
            opp.setPos(opp.pos(), std::abs(c.pos_count));
            opp.setGhostCount(c.pos_count < 0 ? 1 : 0);
            const rcsc::WorldModel& wm = w.ready();
            const Vector2D lane = c.point - wm.ball().pos();
            return Zentorik::verify_through_pass(wm, &mate, mate.pos(), c.point, lane.r(), lane.th(), 2.5, 10.0,
                                                 false);
        };
        if (c.border == 0.0) {
            EXPECT_TRUE(free_at(0.5)) << c.what;
        } else {
            expect_border(free_at, c.border, c.what);
        }
    }
}

TEST(ZentorikPass, LeadPassOpponentDistanceFromThePoint)
{
    // The kicker at (10, 0), the receiver at (20, 5) led to (20, 8). One opponent at `dir`
    // from the point: how far it must stand. A slow ball (arriving at 1.0) is refused while
    // the opponent's run to the point is shorter than the ball's travel; a faster one (2.0)
    // by the receiver's 3 m (5 % more and 2 m less level with the point or beyond, 0.5 m less
    // again for their goalie) with up to 2 m for an older sighting, or by the crossing.
    const rcsc::ServerParam& sp = rcsc::ServerParam::i();
    struct Case {
        const char* what;
        double end_speed;
        double dir;
        bool goalie;
        int pos_count;
        double border;
    };
    const Case cases[] = {
        {"slow, beyond", 1.0, 0.0, false, 0, 8.3335},
        {"slow, beyond, their goalie", 1.0, 0.0, true, 0, 8.3335},
        {"slow, beyond, seen 2 cycles ago", 1.0, 0.0, false, 2, 8.65},
        {"slow, short, the other side", 1.0, -150.0, false, 0, 10.1249},
        {"fast, beyond", 2.0, 0.0, false, 0, 7.15},
        {"fast, beyond, their goalie", 2.0, 0.0, true, 0, 7.65},
        {"fast, beyond, seen 1 cycle ago", 2.0, 0.0, false, 1, 7.65},
        {"fast, beyond, seen 2 cycles ago", 2.0, 0.0, false, 2, 8.65},
        {"fast, beyond, seen 4 cycles ago", 2.0, 0.0, false, 4, 9.15},
        {"fast, aside", 2.0, 90.0, false, 0, 7.15},
        {"fast, short", 2.0, 150.0, false, 0, 5.1837},
        {"fast, short, the other side", 2.0, -150.0, false, 0, 8.7358},
    };
    const Vector2D point(20.0, 8.0);
    for (const Case& c : cases) {
        expect_border(
            [&](double d) {
                PassWorld w(Vector2D(10.0, 0.0));
                rcsc::PlayerObject& mate = w.teammate(9, Vector2D(20.0, 5.0));
                rcsc::PlayerObject& opp = w.opponent(5, point + Vector2D::polar2vector(d, c.dir));
                opp.setGoalie(c.goalie);
                opp.setPos(opp.pos(), c.pos_count);
                const rcsc::WorldModel& wm = w.ready();
                const Vector2D lane = point - wm.ball().pos();
                const double first = rcsc::calc_first_term_geom_series_last(c.end_speed, lane.r(), sp.ballDecay());
                return Zentorik::verify_lead_pass(wm, &mate, mate.pos(), point, lane.r(), lane.th(), first, 10.0,
                                                  false);
            },
            c.border, c.what);
    }

    // An opponent 3 m beyond the point takes the pass unless it is busy tackling.
    for (const bool tackling : {false, true}) {
        PassWorld w(Vector2D(10.0, 0.0));
        rcsc::PlayerObject& mate = w.teammate(9, Vector2D(20.0, 5.0));
        rcsc::PlayerObject& opp = w.opponent(5, point + Vector2D(3.0, 0.0));
        opp.setActionFlags(tackling, false);
        const rcsc::WorldModel& wm = w.ready();
        const Vector2D lane = point - wm.ball().pos();
        const double first = rcsc::calc_first_term_geom_series_last(2.0, lane.r(), sp.ballDecay());
        EXPECT_EQ(Zentorik::verify_lead_pass(wm, &mate, mate.pos(), point, lane.r(), lane.th(), first, 10.0, false),
                  tackling);
    }
}

TEST(ZentorikPass, BestPassKicksByKickerAndModeAndTellsThePoint)
{
    // The plain form, as the region form: the goalie kicks once, everybody else with the smart
    // kick of up to three kicks in play_on and goal kicks, of one otherwise; with the ball
    // 0.9 m aside one kick is too weak, so a free kick (or the goalie) fails and says nothing.
    // The receiver hears a point 0.7 m beyond the receive point of a direct pass, 1 m beyond
    // that of a through or lead pass.
    const Vector2D aside(0.2, 0.9);
    struct Case {
        Zentorik::PassType type;
        int unum;
        rcsc::GameMode::Type mode;
        Vector2D ball;
        int steps;  // 0: the one-kick action
        bool kicks;
        double told;
    };
    const Case cases[] = {
        {Zentorik::PASS_DIRECT, 7, rcsc::GameMode::PlayOn, aside, 3, true, 0.7},
        {Zentorik::PASS_LEAD, 7, rcsc::GameMode::PlayOn, aside, 3, true, 1.0},
        {Zentorik::PASS_THROUGH, 7, rcsc::GameMode::PlayOn, aside, 3, true, 1.0},
        {Zentorik::PASS_DIRECT, 7, rcsc::GameMode::GoalKick_, aside, 3, true, 0.7},
        {Zentorik::PASS_DIRECT, 7, rcsc::GameMode::FreeKick_, aside, 1, false, 0.7},
        {Zentorik::PASS_DIRECT, 7, rcsc::GameMode::FreeKick_, {0.5, 0.0}, 1, true, 0.7},
        {Zentorik::PASS_DIRECT, 1, rcsc::GameMode::PlayOn, aside, 0, false, 0.7},
        {Zentorik::PASS_DIRECT, 1, rcsc::GameMode::PlayOn, {0.5, 0.0}, 0, true, 0.7},
    };
    for (const Case& c : cases) {
        const std::string what =
            std::to_string(c.type) + " unum " + std::to_string(c.unum) + " mode " + std::to_string(c.mode);
        rcsc_test::RecordingAgent agent(rcsc::LEFT, c.unum, c.unum == 1);
        region_scene(agent, c.ball, c.mode);
        testing::internal::CaptureStdout();
        const bool kicked = Zentorik::best_pass(&agent, c.type, false);
        testing::internal::GetCapturedStdout();
        ASSERT_FALSE(Zentorik::S_cached_pass_route.empty()) << what;
        const Zentorik::Pass pass = Zentorik::S_cached_pass_route.front();
        EXPECT_EQ(pass.type_, c.type) << what;
        EXPECT_EQ(kicked, c.kicks) << what;

        if (!c.kicks) {
            // Three kicks would have made it.
            rcsc_test::RecordingAgent other(rcsc::LEFT, c.unum, c.unum == 1);
            region_scene(other, c.ball, c.mode);
            EXPECT_TRUE(rcsc::Body_SmartKick(pass.receive_point_, pass.first_speed_, 0.96 * pass.first_speed_, 3)
                            .execute(&other))
                << what;
            EXPECT_TRUE(agent.sayMessages().empty()) << what;
            continue;
        }
        rcsc_test::RecordingAgent twin(rcsc::LEFT, c.unum, c.unum == 1);
        region_scene(twin, c.ball, c.mode);
        if (c.steps == 0) {
            rcsc::Body_KickOneStep(pass.receive_point_, pass.first_speed_, false).execute(&twin);
        } else {
            rcsc::Body_SmartKick(pass.receive_point_, pass.first_speed_, 0.96 * pass.first_speed_, c.steps)
                .execute(&twin);
        }
        {
            SCOPED_TRACE(what);
            expect_same_body(agent, twin);
        }
        ASSERT_TRUE(agent.neckAs<rcsc::Neck_TurnToPoint>()) << what;
        const auto heard = agent.heardSay();
        ASSERT_EQ(heard->pass().size(), 1u) << what;
        EXPECT_EQ(heard->pass().front().receiver_, pass.receiver_->unum()) << what;
        const Vector2D ball = agent.world().ball().pos();
        const Vector2D told = pass.receive_point_ + (pass.receive_point_ - ball).setLengthVector(c.told);
        EXPECT_LE(heard->pass().front().receive_pos_.dist(told), 0.1)
            << what << " " << heard->pass().front().receive_pos_ << " " << told;
    }
}

TEST(ZentorikPass, BestPassTriesTheirPenaltyAreaRelaxed)
{
    // A teammate 4 m ahead inside their penalty area (3 m in from its sides): the plain
    // direct pass search wants 6 m, the second search over that area is relaxed and finds it.
    // The same teammate outside the area gets no pass.
    for (const bool in_area : {true, false}) {
        rcsc_test::RecordingAgent agent;
        const Vector2D self = in_area ? Vector2D(36.0, 0.0) : Vector2D(28.0, 0.0);
        agent.builder().self(self).ball(self + Vector2D(0.5, 0.0)).teammate(9, self + Vector2D(4.0, 2.0));
        agent.builder().opponent(1, {51.0, -30.0}).goalie();
        agent.builder().opponent(2, {48.0, 30.0});
        agent.builder().update();
        agent.mutableWorld().setDirCount(0);
        testing::internal::CaptureStdout();
        const bool kicked = Zentorik::best_pass(&agent, Zentorik::PASS_DIRECT, false);
        testing::internal::GetCapturedStdout();
        EXPECT_EQ(kicked, in_area) << in_area;
        const auto heard = agent.heardSay();
        EXPECT_EQ(heard && !heard->pass().empty() ? heard->pass().front().receiver_ : 0, in_area ? 9 : 0);
    }
}

TEST(ZentorikPass, ThroughPassSpeedFollowsTheReceiversHeadStart)
{
    // Teammate 9 at (10, 10), the kicker at (0, 0): the through points lie on rays from -20
    // to +25 degrees, 5.5 m to 26.5 m ahead of the receiver. The kick is as fast as lets the
    // ball arrive after the receiver with a margin: a receiver that asked for the ball, one
    // running (seen now, faster than 0.2) within 15 degrees of the ray, or one whose body (seen
    // at most a cycle ago) faces within 15 degrees of it, is given less margin and a faster
    // ball on that ray; a receiver seen 2 or 3 cycles ago a slower one everywhere. Rows: the
    // first speeds toward the points 8.5, 11.5, 14.5 and 17.5 m along the ray at +7 degrees,
    // and 5.5, 11.5, 17.5 and 23.5 m along the ray at -20 degrees.
    struct Case {
        const char* what;
        bool requested;
        Vector2D vel;
        int vel_count;
        double body;
        int body_count;  // 100: body never seen
        int pos_count;
        std::size_t count;
        double ray7[4];
        double ray_minus20[4];
    };
    const Vector2D running = Vector2D::polar2vector(0.3, 7.0);
    const Case cases[] = {
        {"standing", false, {0, 0}, 0, 0.0, 100, 0, 23u, {2.3916, 2.2987, 2.3499, 2.4974}, {2.3454, 2.0471, 2.2097, 2.3686}},
        {"requested", true, {0, 0}, 0, 0.0, 100, 0, 26u, {2.8146, 2.6512, 2.5614, 2.5679}, {2.6979, 2.3291, 2.2802, 2.3686}},
        {"running along +7", false, running, 0, 0.0, 100, 0, 23u, {2.8146, 2.6512, 2.5614, 2.5679},
         {2.3454, 2.0471, 2.2097, 2.3686}},
        {"running along +7, velocity 1 cycle old", false, running, 1, 0.0, 100, 0, 23u,
         {2.3916, 2.2987, 2.3499, 2.4974}, {2.3454, 2.0471, 2.2097, 2.3686}},
        {"running along +7 at 0.19", false, Vector2D::polar2vector(0.19, 7.0), 0, 0.0, 100, 0, 23u,
         {2.3916, 2.2987, 2.3499, 2.4974}, {2.3454, 2.0471, 2.2097, 2.3686}},
        {"running 16 degrees off +7", false, Vector2D::polar2vector(0.3, 23.0), 0, 0.0, 100, 0, 23u,
         {2.3916, 2.2987, 2.3499, 2.4974}, {2.3454, 2.0471, 2.2097, 2.3686}},
        {"facing 16 degrees off +7", false, {0, 0}, 0, 23.0, 0, 0, 23u, {2.3916, 2.2987, 2.3499, 2.4974},
         {2.3454, 2.0471, 2.2097, 2.3686}},
        {"facing +7", false, {0, 0}, 0, 7.0, 0, 0, 23u, {2.7441, 2.5807, 2.4909, 2.4974}, {2.3454, 2.0471, 2.2097, 2.3686}},
        {"facing +7, body 1 cycle old", false, {0, 0}, 0, 7.0, 1, 0, 23u, {2.7441, 2.5807, 2.4909, 2.4974},
         {2.3454, 2.0471, 2.2097, 2.3686}},
        {"facing +7, body 2 cycles old", false, {0, 0}, 0, 7.0, 2, 0, 23u, {2.3916, 2.2987, 2.3499, 2.4974},
         {2.3454, 2.0471, 2.2097, 2.3686}},
        {"seen 2 cycles ago", false, {0, 0}, 0, 0.0, 100, 2, 23u, {2.2506, 2.2282, 2.2794, 2.4269},
         {2.1339, 1.9766, 2.1392, 2.2981}},
        {"seen 3 cycles ago", false, {0, 0}, 0, 0.0, 100, 3, 23u, {2.1801, 2.1577, 2.2089, 2.3564},
         {1.9929, 1.9061, 2.1392, 2.2981}},
    };
    for (const Case& c : cases) {
        PassWorld w;
        rcsc::PlayerObject& mate = w.teammate(9, Vector2D(10.0, 10.0));
        mate.setVel(c.vel, c.vel_count);
        if (c.body_count < 100) mate.setBody(rcsc::AngleDeg(c.body), c.body_count);
        mate.setPos(mate.pos(), c.pos_count);
        const rcsc::WorldModel& wm = w.ready();
        if (c.requested) {
            auto memory = boost::make_shared<rcsc::AudioMemory>();
            memory->setPassRequest(9, Vector2D(12.0, 3.0), wm.time());
            w.world().setAudioMemory(memory);
        }
        Zentorik::S_cached_pass_route.clear();
        Zentorik::create_through_pass(wm, &mate, false);
        EXPECT_EQ(Zentorik::S_cached_pass_route.size(), c.count) << c.what;
        const auto speed_at = [&](double ray, double dash) {
            const Vector2D point = mate.pos() + Vector2D::polar2vector(dash, ray);
            for (const Zentorik::Pass& pass : Zentorik::S_cached_pass_route) {
                if (pass.receive_point_.dist(point) < 1e-6) return pass.first_speed_;
            }
            return 0.0;
        };
        for (int i = 0; i < 4; ++i) {
            EXPECT_NEAR(speed_at(7.0, 8.5 + 3.0 * i), c.ray7[i], 1e-4) << c.what << " +7 ring " << i;
            EXPECT_NEAR(speed_at(-20.0, 5.5 + 6.0 * i), c.ray_minus20[i], 1e-4) << c.what << " -20 ring " << i;
        }
    }
}

TEST(ZentorikPass, LeadPointsRightThenLeftOutwardAtOneSpeed)
{
    // The lead points go out from the receiver's spot on its circle around the ball, the
    // clockwise one first at each step, up to 16 degrees; a point behind the receiver in x
    // (up to 6 m) is kept outside our half. All are kicked at one speed: the ball arrives as
    // fast as the receiver runs, or, far away, as fast as the top kick allows and the
    // receiver's run to the side takes.
    struct Case {
        Vector2D self;
        Vector2D receiver;
        std::vector<double> offsets;  // degrees from the receiver's direction
        double first_speed;
    };
    const double step = 2.0 / 20.0 * 180.0 / M_PI;  // two metres of arc at 20 m
    const Case cases[] = {
        {{20.0, 0.0}, {20.5, 20.0}, {-step, step, -2.0 * step, 2.0 * step}, 2.1400},
        {{20.0, 0.0}, {20.5, -20.0}, {-step, step, -2.0 * step, 2.0 * step}, 2.1400},
        {{10.0, 0.0}, {37.0, -19.0}, {-5.0, 5.0, -10.0, 10.0, -15.0, 15.0}, 2.8965},
        {{10.0, 0.0}, {38.0, -20.0}, {-10.0, 10.0, 15.0}, 2.9802},
    };
    for (const Case& c : cases) {
        PassWorld w(c.self, 48.0);
        const rcsc::PlayerObject& mate = w.teammate(9, c.receiver);
        const rcsc::WorldModel& wm = w.ready();
        Zentorik::S_cached_pass_route.clear();
        Zentorik::create_lead_pass(wm, &mate, false);
        const Vector2D ball = wm.ball().pos();
        ASSERT_EQ(Zentorik::S_cached_pass_route.size(), c.offsets.size()) << c.receiver;
        for (std::size_t i = 0; i < c.offsets.size(); ++i) {
            const Zentorik::Pass& pass = Zentorik::S_cached_pass_route[i];
            const double off = ((pass.receive_point_ - ball).th() - (c.receiver - ball).th()).degree();
            EXPECT_NEAR(off, c.offsets[i], 1e-6) << c.receiver << " " << i;
            EXPECT_NEAR(pass.receive_point_.dist(ball), c.receiver.dist(ball), 1e-9) << c.receiver << " " << i;
            EXPECT_NEAR(pass.first_speed_, c.first_speed, 1e-4) << c.receiver << " " << i;
        }
    }
}

TEST(ZentorikPass, DirectPassBackNeedsAReceiverReadyForIt)
{
    // The kicker at (10, 0); a receiver level with it or behind (less than 5 m ahead) gets the
    // direct pass when it faces the ball's way within 40 degrees, or within 100 degrees when
    // seen at most 2 cycles ago with no opponent within 3 m, or when no opponent is within
    // 12 m of it, or when it stands in their half 10 m beyond our defence line (two teammates
    // far back put that line at x -45; without them it is the kicker's x). The opponent
    // stands `opp_dist` beyond the receiver, away from the ball.
    struct Case {
        const char* what;
        Vector2D pos;
        double body_diff;
        int pos_count;
        double opp_dist;
        bool back_line;
        bool offered;
    };
    const Case cases[] = {
        {"facing away", {0.0, 10.0}, 120.0, 0, 8.0, false, false},
        {"facing 39 degrees off, seen 3 cycles ago", {0.0, 10.0}, 39.0, 3, 8.0, false, true},
        {"facing 41 degrees off, seen 3 cycles ago", {0.0, 10.0}, 41.0, 3, 8.0, false, false},
        {"facing 99 degrees off", {0.0, 10.0}, 99.0, 2, 8.0, false, true},
        {"facing 101 degrees off", {0.0, 10.0}, 101.0, 2, 8.0, false, false},
        {"facing 99 degrees off, seen 3 cycles ago", {0.0, 10.0}, 99.0, 3, 8.0, false, false},
        {"facing away, nobody within 12.5 m", {0.0, 10.0}, 120.0, 0, 12.5, false, true},
        {"facing away, an opponent 11.5 m away", {0.0, 10.0}, 120.0, 0, 11.5, false, false},
        {"facing away in their half, our line far back", {2.0, 10.0}, 120.0, 0, 8.0, true, true},
        {"facing away in our half, our line far back", {-2.0, 10.0}, 120.0, 0, 8.0, true, false},
        {"facing away in their half, our line at the kicker", {2.0, 10.0}, 120.0, 0, 8.0, false, false},
    };
    for (const Case& c : cases) {
        PassWorld w(Vector2D(10.0, 0.0));
        rcsc::PlayerObject& mate = w.teammate(9, c.pos);
        const Vector2D ball = w.world().ball().pos();
        const double lane = (c.pos - Vector2D(10.0, 0.0)).th().degree();
        mate.setBody(rcsc::AngleDeg(lane + c.body_diff), 0);
        mate.setPos(c.pos, c.pos_count);
        w.opponent(5, c.pos + (c.pos - ball).setLengthVector(c.opp_dist));
        if (c.back_line) {
            w.teammate(2, Vector2D(-50.0, 20.0));
            w.teammate(3, Vector2D(-45.0, -20.0));
        }
        const rcsc::WorldModel& wm = w.ready();
        Zentorik::S_cached_pass_route.clear();
        Zentorik::create_direct_pass(wm, &mate, false);
        EXPECT_EQ(!Zentorik::S_cached_pass_route.empty(), c.offered) << c.what;
    }
}

TEST(ZentorikPass, DirectPassInsideOurOwnThird)
{
    // A receiver beyond x -20 into our half gets a direct pass only 13 m ahead of the kicker,
    // or 5 m ahead out on a wing (beyond |y| 20) and within 20 m across of the kicker.
    struct Case {
        Vector2D self;
        Vector2D pos;
        bool offered;
    };
    const Case cases[] = {
        {{-40.0, 0.0}, {-26.9, 10.0}, true},
        {{-40.0, 0.0}, {-27.1, 10.0}, false},
        {{-40.0, 5.0}, {-30.0, 21.0}, true},
        {{-40.0, 5.0}, {-30.0, 19.0}, false},
        {{-40.0, 5.0}, {-34.9, 24.0}, true},
        {{-40.0, 5.0}, {-35.1, 24.0}, false},
        {{-40.0, 5.0}, {-30.0, 24.9}, true},
        {{-40.0, 5.0}, {-30.0, 25.1}, false},
        {{-40.0, -5.0}, {-30.0, -24.9}, true},
    };
    for (const Case& c : cases) {
        PassWorld w(c.self);
        const rcsc::PlayerObject& mate = w.teammate(9, c.pos);
        const rcsc::WorldModel& wm = w.ready();
        Zentorik::S_cached_pass_route.clear();
        Zentorik::create_direct_pass(wm, &mate, false);
        EXPECT_EQ(!Zentorik::S_cached_pass_route.empty(), c.offered) << c.self << " " << c.pos;
    }
}

TEST(ZentorikPass, ThroughPointsReachEightRingsOutOnSixRays)
{
    // Eight rings of through points, 5.5 m to 26.5 m ahead of the receiver, 3 m apart, on six
    // rays 9 degrees apart from -20 to +25 degrees: with the whole half in front of a receiver
    // at (0, 5) open (the defender moved to their right side), the outermost ring and both
    // outer rays are offered and nothing beyond.
    PassWorld w(Vector2D(-10.0, 0.0), 48.0);
    w.defender->setPos(Vector2D(48.0, -30.0), 0);
    const rcsc::PlayerObject& mate = w.teammate(9, Vector2D(0.0, 5.0));
    const rcsc::WorldModel& wm = w.ready();
    Zentorik::S_cached_pass_route.clear();
    Zentorik::create_through_pass(wm, &mate, false);
    double furthest = 0.0;
    double min_ray = 180.0;
    double max_ray = -180.0;
    for (const Zentorik::Pass& pass : Zentorik::S_cached_pass_route) {
        const double dash = pass.receive_point_.dist(mate.pos());
        const double ring = (dash - 5.5) / 3.0;
        EXPECT_NEAR(ring, std::round(ring), 1e-6) << pass.receive_point_;
        furthest = std::max(furthest, dash);
        const double ray = (pass.receive_point_ - mate.pos()).th().degree();
        const double k = (ray + 20.0) / 9.0;
        EXPECT_NEAR(k, std::round(k), 1e-6) << pass.receive_point_;
        min_ray = std::min(min_ray, ray);
        max_ray = std::max(max_ray, ray);
    }
    EXPECT_NEAR(furthest, 26.5, 1e-6);
    EXPECT_NEAR(min_ray, -20.0, 1e-6);
    EXPECT_NEAR(max_ray, 25.0, 1e-6);
}

TEST(ZentorikPass, ThroughPassesToReceiversNotTooFarBehindOrAcross)
{
    // The kicker at (10, y): a receiver gets through passes when it stands no more than 10 m
    // behind the kicker and no more than 35 m across. (From further behind the ball would
    // always have less way to go than the receiver.)
    struct Case {
        const char* what;
        double self_y;
        Vector2D mate;
        bool offered;
    };
    const Case cases[] = {
        {"6.5 m behind, 25 m across", 0.0, {3.5, 25.0}, true},
        {"34.9 m across", -9.9, {20.0, 25.0}, true},
        {"35.1 m across", -10.1, {20.0, 25.0}, false},
    };
    for (const Case& c : cases) {
        PassWorld w(Vector2D(10.0, c.self_y), 48.0);
        w.defender->setPos(Vector2D(48.0, c.mate.y > 0.0 ? -30.0 : 30.0), 0);
        const rcsc::PlayerObject& mate = w.teammate(9, c.mate);
        const rcsc::WorldModel& wm = w.ready();
        Zentorik::S_cached_pass_route.clear();
        Zentorik::create_through_pass(wm, &mate, false);
        EXPECT_EQ(!Zentorik::S_cached_pass_route.empty(), c.offered) << c.what;
    }
}

TEST(ZentorikPass, ThroughPointPriorityFifteenMetresBeyondTheLine)
{
    // The point (30, 10), the receiver 26 m off at (30, -16), one opponent back toward our
    // goal, 25.0 m from the point without priority (1 m for the receiver) and 25.2 m with it
    // (0.8 m). The point has priority 20 m beyond the ball (the kicker at x 9), or, from x 28
    // on, 15 m beyond both the ball and their offside line (the kicker at x 12: line 14 yes,
    // line 16 no).
    struct Case {
        double self_x;
        double line;
        double border;
    };
    const Case cases[] = {{12.0, 14.0, 25.2}, {12.0, 16.0, 25.0}, {9.0, 16.0, 25.2}};
    const Vector2D point(30.0, 10.0);
    const Vector2D back = Vector2D(-0.75, 0.66).setLengthVector(1.0);
    for (const Case& c : cases) {
        expect_border(
            [&](double d) {
                PassWorld w(Vector2D(c.self_x, 0.0), c.line);
                w.defender->setPos(Vector2D(c.line, -30.0), 0);
                rcsc::PlayerObject& mate = w.teammate(9, Vector2D(30.0, -16.0));
                mate.setBody(rcsc::AngleDeg(90.0), 0);
                w.opponent(5, point + back * d);
                const rcsc::WorldModel& wm = w.ready();
                const Vector2D lane = point - wm.ball().pos();
                return Zentorik::verify_through_pass(wm, &mate, mate.pos(), point, lane.r(), lane.th(), 2.5, 10.0,
                                                     false);
            },
            c.border, "kicker at " + std::to_string(c.self_x) + ", line " + std::to_string(c.line));
    }
}

TEST(ZentorikPass, ScoreCountsOpponentsAheadOfThePointAndAroundIt)
{
    // The attacking formula for the point (-15, 10), the kicker at (-27, 0), the receiver
    // seen now: 10 + 10/10 + 12/5 + 7/10 = 14.1 less one for an opponent in the sector 10 m
    // ahead of the point (+x, 50 degrees to either side) and one for an opponent within 3 m
    // of it; the nearest opponent's distance counts from 10 m on.
    struct Case {
        Vector2D rel;  // the opponent, relative to the point
        double score;
    };
    const Case cases[] = {
        {Vector2D::polar2vector(5.0, 0.0), 13.1},    {Vector2D::polar2vector(5.0, 45.0), 13.1},
        {Vector2D::polar2vector(5.0, -45.0), 13.1},  {Vector2D::polar2vector(5.0, 75.0), 14.1},
        {Vector2D::polar2vector(5.0, -75.0), 14.1},  {Vector2D::polar2vector(9.5, 0.0), 13.1},
        {Vector2D::polar2vector(10.5, 0.0), 14.15},  {Vector2D::polar2vector(2.9, 180.0), 13.1},
        {Vector2D::polar2vector(3.1, 180.0), 14.1},  {Vector2D::polar2vector(2.0, 0.0), 12.1},
    };
    const Vector2D point(-15.0, 10.0);
    for (const Case& c : cases) {
        PassWorld w(Vector2D(-27.0, 0.0));
        w.world().ballRef().setPos(Vector2D(-26.25, 0.0), 0);
        w.goalie->setPos(w.goalie->pos(), 21);
        w.defender->setPos(w.defender->pos(), 21);
        w.opponent(7, point + c.rel);
        const rcsc::PlayerObject& mate = w.teammate(9, Vector2D(-20.0, 10.0));
        const rcsc::WorldModel& wm = w.ready();
        Zentorik::S_cached_pass_route.assign(1, Zentorik::Pass(Zentorik::PASS_LEAD, &mate, point, 2.0, false, false));
        Zentorik::evaluate_routes(wm);
        EXPECT_NEAR(Zentorik::S_cached_pass_route.front().score_, c.score, 1e-9) << c.rel;
    }
}

TEST(ZentorikPass, LeadCircleThroughWhereTheReceiverWillBe)
{
    // The receiver at (20.5, 20) moving along +x, its velocity seen `vel_count` cycles ago:
    // the lead points lie on the circle around the ball through where it will be, one cycle's
    // run on (velocity over decay) for a fresh velocity, two for one 1 or 2 cycles old, none
    // for an older one.
    struct Case {
        int vel_count;
        int cycles;
    };
    for (const Case& c : {Case{0, 1}, Case{1, 2}, Case{2, 2}, Case{3, 0}}) {
        PassWorld w(Vector2D(20.0, 0.0), 48.0);
        rcsc::PlayerObject& mate = w.teammate(9, Vector2D(20.5, 20.0));
        mate.setVel(Vector2D(0.2, 0.0), c.vel_count);
        const rcsc::WorldModel& wm = w.ready();
        const double run = 0.2 / wm.teammatePlayerType(9)->playerDecay() * c.cycles;
        const double radius = wm.ball().pos().dist(Vector2D(20.5 + run, 20.0));
        Zentorik::S_cached_pass_route.clear();
        Zentorik::create_lead_pass(wm, &mate, false);
        ASSERT_FALSE(Zentorik::S_cached_pass_route.empty()) << c.vel_count;
        for (const Zentorik::Pass& pass : Zentorik::S_cached_pass_route) {
            EXPECT_NEAR(pass.receive_point_.dist(wm.ball().pos()), radius, 1e-9) << c.vel_count;
        }
    }
}
