// The pass planner's search on small hand-built worlds: who may receive, which lane an
// opponent closes, the two score formulas at their border, the order of equal scores, the
// kicker's own through passes and the distance limits that follow the server's parameters.
#include "ball/zentorik_pass.h"
#include "program_fixture.h"

#include <rcsc/param/server_param.h>
#include <rcsc/player/world_model.h>

#include <gtest/gtest.h>

#include <cmath>
#include <string>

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
        // In front of their goal: 10 + 20 + (37 + 27)/5 + 7/2.5 + 5 + 6 (through)
        {0.0, Zentorik::PASS_THROUGH, false, false, {37.0, 1.0}, 56.6},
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
