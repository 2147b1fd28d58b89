// The two shots on small built worlds: the direct shot's search, reach test and order, and
// the area shot's areas, table order, goalie rule and kick with its output line.
#include "ball/bhv_zentorik_shoot.h"

#include "recording_agent.h"

#include <rcsc/param/player_type.h>
#include <rcsc/param/server_param.h>
#include <rcsc/player/world_model.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

using rcsc::CommandRecord;
using rcsc::Vector2D;

namespace {

using Shoot = Bhv_ZentorikShoot;

std::string direct_shot_text(const Vector2D& target)
{
    std::ostringstream os;
    os << "=====================================\nSHOOT POINT : " << target << "\n=====================================\n";
    return os.str();
}

// The kick of a shot as it ends: runs `shot` cycle after cycle on the ball its last kick
// left (the player standing still) until a kick sends the ball out of the kickable area.
// Returns the ball's velocity as it leaves the foot (zero when the shot stopped kicking or
// took more than `max_kicks`), the number of kicks and, when `out` is given, what the last
// kick wrote.
template <class Shot>
Vector2D release(rcsc_test::RecordingAgent& agent, Shot shot, int max_kicks, int* kicks, std::string* out = nullptr)
{
    const rcsc::ServerParam& sp = rcsc::ServerParam::i();
    *kicks = 0;
    while (*kicks < max_kicks) {
        testing::internal::CaptureStdout();
        const bool kicked = shot(&agent);
        const std::string text = testing::internal::GetCapturedStdout();
        if (out) *out = text;
        if (!kicked || agent.queued().body != CommandRecord::Body::Kick) break;
        ++*kicks;
        const Vector2D pos = agent.effector().queuedNextBallPos();
        const Vector2D vel = agent.effector().queuedNextBallVel();
        if (pos.dist(agent.world().self().pos()) > agent.world().self().playerType().kickableArea()) {
            return vel / sp.ballDecay();
        }
        agent.newCycle();
        agent.builder().ball(pos, vel).update();
    }
    return Vector2D(0.0, 0.0);
}

// The player at `self` with the ball 0.5 m ahead, facing the goal, and the goalie.
void shooter(rcsc_test::RecordingAgent& agent, const Vector2D& self, const Vector2D& goalie)
{
    agent.builder().self(self).ball(self + Vector2D(0.5, 0.0));
    agent.builder().opponent(1, goalie).goalie();
}

}  // namespace

TEST(ZentorikDirectShoot, KicksAwayFromTheGoalieAndSaysWhere)
{
    rcsc_test::RecordingAgent agent;
    shooter(agent, {40.0, 0.0}, {51.0, 3.0});
    agent.builder().update();

    testing::internal::CaptureStdout();
    ASSERT_TRUE(Shoot::zentorik_direct_shoot(&agent));
    const std::string out = testing::internal::GetCapturedStdout();

    ASSERT_FALSE(Shoot::S_cached_shoot_route.empty());
    const Shoot::Shoot& best = Shoot::S_cached_shoot_route.front();
    EXPECT_EQ(best.target_.x, rcsc::ServerParam::i().pitchHalfLength());
    EXPECT_LT(best.target_.y, 0.0);
    EXPECT_EQ(out, direct_shot_text(best.target_));

    // Points the goalie covers (within its catch and tackle reach) never become candidates.
    for (const Shoot::Shoot& s : Shoot::S_cached_shoot_route) {
        EXPECT_GE(s.target_.dist({51.0, 3.0}), 3.6) << s.target_;
    }

    // The best point: the goalie's distance weighs most; past |y| 6 the point costs 3. The
    // grid is 0.264 apart: the 22nd point below the middle.
    EXPECT_NEAR(best.target_.y, -22 * 0.264, 1e-9);
    EXPECT_EQ(agent.queued().body, CommandRecord::Body::Kick);

    // The fastest first speed below the top speed: more than one kick from a ball at rest,
    // and the last of them sends the ball at the best point of its cycle at that speed.
    const double speed = best.first_speed_;
    EXPECT_GT(speed, rcsc::ServerParam::i().ballSpeedMax() - 0.075);
    int kicks = 0;
    const Vector2D vel = release(agent, &Shoot::zentorik_direct_shoot, 5, &kicks);
    ASSERT_GT(kicks, 1);
    const Shoot::Shoot& last = Shoot::S_cached_shoot_route.front();
    const Vector2D from = agent.world().ball().pos();
    EXPECT_LT(rcsc_test::angle_diff(vel.th().degree(), (last.target_ - from).th().degree()), 1.0) << vel;
    EXPECT_GE(vel.r(), 0.96 * last.first_speed_);
    // The planned speed, not the top speed: the ball should arrive no faster than planned.
    EXPECT_LE(vel.r(), last.first_speed_ + 1e-6);
    EXPECT_LE(vel.r(), rcsc::ServerParam::i().ballSpeedMax() + 1e-6);
}

TEST(ZentorikDirectShoot, SearchesFiftyOnePointsAcrossTheGoal)
{
    // Nobody around: every point of the grid, 0.264 m apart from y -6.6 to 6.6 on their goal
    // line, is a candidate.
    rcsc_test::RecordingAgent agent;
    agent.builder().self({40.0, 0.0}).ball({40.5, 0.0}).update();
    testing::internal::CaptureStdout();
    ASSERT_TRUE(Shoot::zentorik_direct_shoot(&agent));
    testing::internal::GetCapturedStdout();
    std::vector<double> ys;
    for (const Shoot::Shoot& s : Shoot::S_cached_shoot_route) {
        EXPECT_EQ(s.target_.x, 52.5);
        ys.push_back(s.target_.y);
    }
    std::sort(ys.begin(), ys.end());
    ASSERT_EQ(ys.size(), 51u);
    for (int i = 0; i < 51; ++i) EXPECT_NEAR(ys[i], 0.264 * (i - 25), 1e-9) << i;
}

TEST(ZentorikDirectShoot, OneStepKickByTheKickRate)
{
    // Ball 0.5 m ahead: one kick gives a bit over 2.5 straight ahead, more to a rolling ball.
    struct Case {
        Vector2D ball_vel;
        double speed;
        bool one_step;
    };
    for (const Case& c : {Case{{0.0, 0.0}, 2.0, true}, Case{{0.0, 0.0}, 2.8, false}, Case{{1.0, 0.0}, 2.8, true}}) {
        rcsc_test::RecordingAgent agent;
        agent.builder().self({40.0, 0.0}).ball({40.5, 0.0}, c.ball_vel).update();
        EXPECT_EQ(Shoot::can_kick_by_one_step(agent.world(), c.speed, rcsc::AngleDeg(0.0)), c.one_step)
            << c.ball_vel << " " << c.speed;
    }
}

TEST(ZentorikDirectShoot, WhereAndWhenItSearches)
{
    // x is the player's, not the ball's; only play_on; a ghost goalie spoils every point
    // (the goalie stands out of the way).
    struct Case {
        Vector2D self;
        rcsc::GameMode::Type mode;
        bool ghost_goalie;
        bool kicks;
    };
    const Case cases[] = {
        {{30.0, 0.0}, rcsc::GameMode::PlayOn, false, true},
        {{29.9, 0.0}, rcsc::GameMode::PlayOn, false, false},
        {{35.0, 20.0}, rcsc::GameMode::PlayOn, false, true},
        {{35.0, -20.1}, rcsc::GameMode::PlayOn, false, false},
        {{40.0, 0.0}, rcsc::GameMode::FreeKick_, false, false},
        {{40.0, 0.0}, rcsc::GameMode::PlayOn, true, false},
    };
    for (const Case& c : cases) {
        rcsc_test::RecordingAgent agent;
        agent.builder().mode(c.mode, c.mode == rcsc::GameMode::PlayOn ? rcsc::NEUTRAL : rcsc::LEFT);
        agent.builder().self(c.self).ball(c.self + Vector2D(0.5, 0.0));
        rcsc_test::PlayerSpec goalie = agent.builder().opponent(1, {45.0, 30.0}).goalie();
        if (c.ghost_goalie) goalie.ghost();
        agent.builder().update();

        Shoot::S_cached_shoot_route.assign(1, Shoot::Shoot({0.0, 0.0}, 1.0, false));
        testing::internal::CaptureStdout();
        const bool kicked = Shoot::zentorik_direct_shoot(&agent);
        const std::string out = testing::internal::GetCapturedStdout();
        EXPECT_EQ(kicked, c.kicks) << c.self << " mode " << c.mode;
        EXPECT_EQ(agent.queued().body, c.kicks ? CommandRecord::Body::Kick : CommandRecord::Body::None) << c.self;
        EXPECT_EQ(out.empty(), !c.kicks) << c.self;
        // The cache is emptied first, searched or not.
        if (!c.kicks) {
            EXPECT_TRUE(Shoot::S_cached_shoot_route.empty()) << c.self;
        }
    }
}

TEST(ZentorikDirectShoot, CandidatesWithinReachOfTheBall)
{
    // 0.8 of what a full-speed ball rolls (40 m at 3.0 and 0.94), measured from the player.
    struct Case {
        double self_x;
        bool candidate;
    };
    for (const Case& c : {Case{12.6, true}, Case{12.4, false}}) {
        rcsc_test::RecordingAgent agent;
        agent.builder().self({c.self_x, 0.0}).ball({c.self_x + 0.5, 0.0});
        agent.builder().update();
        Shoot::S_cached_shoot_route.clear();
        Shoot::create_shoot(agent.world(), {52.5, 0.0});
        ASSERT_EQ(Shoot::S_cached_shoot_route.size(), c.candidate ? 1u : 0u) << c.self_x;
        if (!c.candidate) continue;
        // The end speed is the fastest step below the top speed whose first speed stays below it.
        const double v = Shoot::S_cached_shoot_route.front().first_speed_;
        EXPECT_LT(v, rcsc::ServerParam::i().ballSpeedMax());
        EXPECT_GT(v + 0.075 * 0.94, rcsc::ServerParam::i().ballSpeedMax());
    }
}

TEST(ZentorikDirectShoot, ReachTestPerOpponent)
{
    // The ball from (40.5, 0) toward (52.5, 0) at 2.9.
    struct Opp {
        Vector2D pos;
        int pos_count;
        bool goalie;
        bool ghost;
    };
    struct Case {
        const char* what;
        std::vector<Opp> opps;
        double first_speed;
        bool safe;
    };
    const Case cases[] = {
        {"nobody", {}, 2.9, true},
        {"on the path", {{{46.0, 0.5}, 0, false, false}}, 2.9, false},
        {"on the path, not seen for 16 cycles", {{{46.0, 0.5}, 16, false, false}}, 2.9, true},
        {"on the path, a ghost seen 10 cycles ago", {{{46.0, 0.5}, 10, false, true}}, 2.9, true},
        {"behind the shooter", {{{38.0, 0.5}, 0, false, false}}, 2.9, true},
        {"far beside the path", {{{46.0, 9.0}, 0, false, false}}, 2.9, true},
        // 3.5 m beside the path the ball passes before it gets there; 2.3 m beside it, or
        // seen 3 cycles ago, it may be there first.
        {"3.5 m beside the path", {{{46.0, 3.5}, 0, false, false}}, 2.9, true},
        {"2.3 m beside the path", {{{46.0, 2.3}, 0, false, false}}, 2.9, false},
        {"3.5 m beside the path, seen 3 cycles ago", {{{46.0, 3.5}, 3, false, false}}, 2.9, false},
        // Beyond the target: only the reach at the target counts, 3.6 m for the goalie.
        {"goalie 3.5 m from the target", {{{56.0, 0.0}, 0, true, false}}, 2.9, false},
        {"goalie 3.8 m from the target", {{{56.0, 1.5}, 0, true, false}}, 2.9, true},
        {"field player 3.5 m from the target", {{{56.0, 0.0}, 0, false, false}}, 2.9, true},
        {"a ghost goalie anywhere", {{{20.0, 30.0}, 30, true, true}}, 2.9, false},
        // A ball too slow to cover the distance never gets past anyone on the way.
        {"a slow ball", {{{47.0, 6.0}, 0, false, false}}, 0.3, false},
    };
    for (const Case& c : cases) {
        rcsc_test::RecordingAgent agent;
        agent.builder().self({40.0, 0.0}).ball({40.5, 0.0});
        int unum = 1;
        for (const Opp& o : c.opps) {
            rcsc_test::PlayerSpec spec = agent.builder().opponent(unum++, o.pos);
            spec.posCount(o.pos_count).goalie(o.goalie);
            if (o.ghost) spec.ghost();
        }
        agent.builder().update();
        const Vector2D target(52.5, 0.0);
        EXPECT_EQ(Shoot::verify_shoot(agent.world(), target, 12.0, rcsc::AngleDeg(0.0), c.first_speed), c.safe)
            << c.what;
    }

    // 3.5 m beside the path, running along it: the run counts toward its reach.
    rcsc_test::RecordingAgent agent;
    agent.builder().self({40.0, 0.0}).ball({40.5, 0.0});
    agent.builder().opponent(2, {46.0, 3.5}).vel({1.0, 0.0});
    agent.builder().update();
    EXPECT_FALSE(Shoot::verify_shoot(agent.world(), {52.5, 0.0}, 12.0, rcsc::AngleDeg(0.0), 2.9));

    // The same scene turned by 40 degrees round the ball: the run is measured along the
    // path, whatever its direction. Standing, he is too slow; running, he gets there.
    const Vector2D ball(40.5, 0.0);
    const rcsc::AngleDeg turn(40.0);
    for (const Vector2D& vel : {Vector2D(0.0, 0.0), Vector2D(1.0, 0.0)}) {
        rcsc_test::RecordingAgent turned;
        turned.builder().self(ball - Vector2D::polar2vector(0.5, turn)).ball(ball);
        turned.builder().opponent(2, ball + Vector2D(5.5, 3.5).rotatedVector(turn)).vel(vel.rotatedVector(turn));
        turned.builder().update();
        EXPECT_EQ(Shoot::verify_shoot(turned.world(), ball + Vector2D(12.0, 0.0).rotatedVector(turn), 12.0, turn, 2.9),
                  vel.r() == 0.0)
            << vel;
    }
}

TEST(ZentorikDirectShoot, EvaluateAndSort)
{
    // No opponent at all: d_opp is 200 everywhere, so the nearer and one-step points win;
    // past |y| = 6 an empty goal mouth costs 8 more.
    rcsc_test::RecordingAgent agent;
    agent.builder().self({40.0, 0.0}).ball({40.5, 0.0});
    agent.builder().update();
    Shoot::S_cached_shoot_route = {Shoot::Shoot({52.5, -6.336}, 2.5, false), Shoot::Shoot({52.5, 0.0}, 2.5, false),
                                   Shoot::Shoot({52.5, 2.0}, 2.5, true)};
    Shoot::evaluate_routes(agent.world());
    const double base = 10.0 + 0.9 * 200.0;
    EXPECT_NEAR(Shoot::S_cached_shoot_route[0].score_, base - 0.8 * Vector2D(52.5, -6.336).dist({40.0, 0.0}) - 8.0,
                1e-9);
    EXPECT_NEAR(Shoot::S_cached_shoot_route[1].score_, base - 0.8 * 12.5, 1e-9);
    EXPECT_NEAR(Shoot::S_cached_shoot_route[2].score_, base - 0.8 * Vector2D(52.5, 2.0).dist({40.0, 0.0}) + 6.0,
                1e-9);

    // The goalie alone: its distance counts 0.9 as the nearest opponent's and 1.6 as the
    // goalie's; it leaves the mouth open (a goalie does not count there), so |y| 6.6 costs 8,
    // but from a ball at |y| 7 or more only 3.
    struct Case {
        Vector2D ball;
        Vector2D goalie;
        double penalty;
    };
    for (const Case& c : {Case{{40.5, 0.0}, {51.0, 3.0}, -8.0}, Case{{40.5, 7.0}, {51.0, 20.0}, -3.0},
                          Case{{40.5, 6.9}, {51.0, 20.0}, -8.0}}) {
        rcsc_test::RecordingAgent keeper;
        keeper.builder().self(c.ball - Vector2D(0.5, 0.0)).ball(c.ball);
        keeper.builder().opponent(1, c.goalie).goalie();
        keeper.builder().update();
        const Vector2D target(52.5, -6.6);
        Shoot::S_cached_shoot_route = {Shoot::Shoot(target, 2.5, false)};
        Shoot::evaluate_routes(keeper.world());
        const double g = target.dist(c.goalie);
        EXPECT_NEAR(Shoot::S_cached_shoot_route[0].score_,
                    10.0 + 2.5 * g - 0.8 * target.dist(c.ball - Vector2D(0.5, 0.0)) + c.penalty, 1e-9)
            << c.ball << " " << c.goalie;
    }

    // Equal best scores: the first created (lowest y) ends in front.
    Shoot::S_cached_shoot_route.clear();
    const double scores[] = {1.0, 5.0, 3.0, 5.0, 2.0};
    for (int i = 0; i < 5; ++i) {
        Shoot::S_cached_shoot_route.emplace_back(Vector2D(52.5, i - 2.0), 2.5, false);
        Shoot::S_cached_shoot_route.back().score_ = scores[i];
    }
    Shoot::sort(agent.world());
    std::vector<double> order;
    for (const Shoot::Shoot& s : Shoot::S_cached_shoot_route) order.push_back(s.score_);
    EXPECT_EQ(order, (std::vector<double>{5.0, 5.0, 3.0, 2.0, 1.0}));
    EXPECT_EQ(Shoot::S_cached_shoot_route.front().target_.y, -1.0);
}

TEST(ZentorikAreaShoot, ShootAreas)
{
    struct Case {
        Vector2D ball;
        Shoot::SHOOT_AREA area;
    };
    const Case cases[] = {
        {{46.0, -12.0}, Shoot::CLOSED_ANGLE_NEG_Y}, {{46.0, -9.5}, Shoot::CLOSED_ANGLE_NEG_Y},
        {{46.0, -9.0}, Shoot::DANGER_AREA_1},       {{46.0, 12.0}, Shoot::CLOSED_ANGLE_POS_Y},
        {{46.0, 17.0}, Shoot::NO_SHOOT_AREA},  // on the circle: outside
        {{52.5, 9.0}, Shoot::DANGER_AREA_1},        {{45.5, 0.0}, Shoot::DANGER_AREA_1},
        {{45.4, 0.0}, Shoot::DANGER_AREA_2},        {{38.5, 0.0}, Shoot::DANGER_AREA_2},
        {{38.4, 0.0}, Shoot::DANGER_AREA_3},        {{34.5, 0.0}, Shoot::DANGER_AREA_3},
        {{34.4, 0.0}, Shoot::FAR_SHOOT_AREA},       {{27.5, 9.0}, Shoot::FAR_SHOOT_AREA},
        {{27.4, 0.0}, Shoot::NO_SHOOT_AREA},        {{30.0, 9.1}, Shoot::NO_SHOOT_AREA},
        {{53.0, 0.0}, Shoot::NO_SHOOT_AREA},
    };
    for (const Case& c : cases) EXPECT_EQ(Shoot::getShootArea(c.ball), c.area) << c.ball;
}

TEST(ZentorikAreaShoot, TableStartsAwayFromTheGoalie)
{
    struct Case {
        Vector2D ball;
        Vector2D goalie;
        bool reversed;
    };
    const double table[] = {-7, -6, -5, -4, -3, -2, -1, 0, 1, 2, 3, 4, 5, 6, 7};
    const Case cases[] = {
        {{47.0, 4.0}, {52.0, -3.0}, true},    // opposite sides, ball at y > 0
        {{47.0, -4.0}, {52.0, 3.0}, false},   // opposite sides, ball at y < 0
        {{47.0, 0.0}, {52.0, -1.0}, true},    // by the lines: the -y end passes the goalie nearer
        {{47.0, 0.0}, {52.0, 1.0}, false},
        {{47.0, 0.0}, {52.0, 0.0}, false},    // equal: kept
        {{47.0, 2.0}, {42.5, 0.0}, false},    // no goalie known
        {{52.5, 3.0}, {51.0, 2.0}, false},    // on the goal line the lines never cross x = 51
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Shoot::should_reverse(table, 15, c.ball, c.goalie), c.reversed) << c.ball << " " << c.goalie;
    }

    // setArraySequence reverses the object's own table in place.
    rcsc_test::RecordingAgent agent;
    shooter(agent, {46.5, 4.0}, {52.0, -3.0});
    agent.builder().ball({47.0, 4.0}).update();
    Shoot shoot;
    shoot.setArraySequence(&agent, Shoot::DANGER_AREA_1);
    const double* t = shoot.targets(Shoot::DANGER_AREA_1);
    EXPECT_EQ(std::vector<double>(t, t + 15),
              (std::vector<double>{7, 6, 5, 4, 3, 2, 1, 0, -1, -2, -3, -4, -5, -6, -7}));
    double three[] = {-8.3, -4.7, -2.3, 0, 2.3, 4.7, 8.3};
    Shoot::reverseArray(three, Shoot::FAR_SHOOT_AREA);
    EXPECT_EQ(std::vector<double>(three, three + 7), (std::vector<double>{8.3, 4.7, 2.3, 0, -2.3, -4.7, -8.3}));
}

TEST(ZentorikAreaShoot, FirstPairAwayFromTheGoalie)
{
    // Ball (47, 4), goalie (52, -3): area 2, the table from 7 down, pair (7, 6): aim 6.5 at 2.7.
    rcsc_test::RecordingAgent agent;
    shooter(agent, {46.5, 4.0}, {52.0, -3.0});
    agent.builder().ball({47.0, 4.0}).update();

    testing::internal::CaptureStdout();
    ASSERT_TRUE(Shoot().zentorik_shoot(&agent));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "\n\n *** Danger 1 / Avg : 6.5 / 0\n\n");
    EXPECT_EQ(agent.queued().body, CommandRecord::Body::Kick);

    // The kicks end with the ball leaving at the aim at the library's default top speed
    // (2.7; 2.43 at least), whatever the server's top speed.
    int kicks = 0;
    std::string out;
    const Vector2D vel = release(agent, [](rcsc::PlayerAgent* a) { return Shoot().zentorik_shoot(a); }, 10,
                                 &kicks, &out);
    ASSERT_GT(kicks, 0);
    EXPECT_EQ(out, "\n\n *** Danger 1 / Avg : 6.5 / 0\n\n");
    EXPECT_LT(rcsc_test::angle_diff(vel.th().degree(), (Vector2D(52.5, 6.5) - agent.world().ball().pos()).th().degree()),
              1.0)
        << vel;
    EXPECT_GE(vel.r(), 0.9 * rcsc::ServerParam::DEFAULT_BALL_SPEED_MAX);
    EXPECT_LE(vel.r(), rcsc::ServerParam::DEFAULT_BALL_SPEED_MAX + 1e-6);

    // An opponent in that pair's sector seen 3 cycles ago does not close it.
    rcsc_test::RecordingAgent stale;
    shooter(stale, {46.5, 4.0}, {52.0, -3.0});
    stale.builder().ball({47.0, 4.0});
    stale.builder().opponent(2, {51.55, 6.07}).posCount(3);
    stale.builder().update();
    testing::internal::CaptureStdout();
    EXPECT_TRUE(Shoot().zentorik_shoot(&stale));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "\n\n *** Danger 1 / Avg : 6.5 / 0\n\n");
}

TEST(ZentorikAreaShoot, NeverAimsWithin2Point2OfTheGoalie)
{
    // Ball (47, 0); ten opponents block every pair whose aim lies beyond |y| 2; the goalie,
    // not seen for 3 cycles, blocks no sector but its y rules out the aims near it.
    struct Case {
        double goalie_y;
        bool kicks;
        double aim;
    };
    const Case cases[] = {{0.0, false, 0.0}, {1.0, true, -1.5}, {-1.0, true, 1.5}, {0.5, false, 0.0}};
    for (const Case& c : cases) {
        rcsc_test::RecordingAgent agent;
        const Vector2D ball(47.0, 0.0);
        agent.builder().self({46.5, 0.0}).ball(ball);
        agent.builder().opponent(1, {52.0, c.goalie_y}).goalie().posCount(3);
        int unum = 2;
        for (double aim : {-6.5, -5.5, -4.5, -3.5, -2.5, 2.5, 3.5, 4.5, 5.5, 6.5}) {
            agent.builder().opponent(unum++, ball + (Vector2D(52.5, aim) - ball).setLengthVector(3.0));
        }
        agent.builder().update();

        testing::internal::CaptureStdout();
        const bool kicked = Shoot().zentorik_shoot(&agent);
        const std::string out = testing::internal::GetCapturedStdout();
        EXPECT_EQ(kicked, c.kicks) << c.goalie_y;
        if (!c.kicks) {
            EXPECT_EQ(agent.queued().body, CommandRecord::Body::None) << c.goalie_y;
            EXPECT_EQ(out, "") << c.goalie_y;
            continue;
        }
        std::ostringstream aim;
        aim << " *** Danger 1 / Avg : " << c.aim << " / ";
        EXPECT_NE(out.find(aim.str()), std::string::npos) << c.goalie_y << ": " << out;
    }
}

TEST(ZentorikAreaShoot, NoShotOutsideTheTablesOrInIndirectFreeKick)
{
    struct Case {
        Vector2D ball;
        rcsc::GameMode::Type mode;
        rcsc::SideID side;
    };
    const Case cases[] = {
        {{46.0, -12.0}, rcsc::GameMode::PlayOn, rcsc::NEUTRAL},  // area 0
        {{46.0, 12.0}, rcsc::GameMode::PlayOn, rcsc::NEUTRAL},   // area 1
        {{30.0, 0.0}, rcsc::GameMode::PlayOn, rcsc::NEUTRAL},    // area 5: no table
        {{10.0, 0.0}, rcsc::GameMode::PlayOn, rcsc::NEUTRAL},    // area 6
        {{47.0, 4.0}, rcsc::GameMode::IndFreeKick_, rcsc::LEFT},
        {{47.0, 4.0}, rcsc::GameMode::IndFreeKick_, rcsc::RIGHT},
    };
    for (const Case& c : cases) {
        rcsc_test::RecordingAgent agent;
        agent.builder().mode(c.mode, c.side);
        shooter(agent, c.ball - Vector2D(0.5, 0.0), {52.0, -3.0});
        agent.builder().update();
        testing::internal::CaptureStdout();
        EXPECT_FALSE(Shoot().zentorik_shoot(&agent)) << c.ball;
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "") << c.ball;
        EXPECT_EQ(agent.queued().body, CommandRecord::Body::None) << c.ball;
    }
    // In another set play the area shot still runs.
    rcsc_test::RecordingAgent agent;
    agent.builder().mode(rcsc::GameMode::FreeKick_, rcsc::LEFT);
    shooter(agent, {46.5, 4.0}, {52.0, -3.0});
    agent.builder().ball({47.0, 4.0}).update();
    testing::internal::CaptureStdout();
    EXPECT_TRUE(Shoot().zentorik_shoot(&agent));
    testing::internal::GetCapturedStdout();
}

TEST(ZentorikAreaShoot, FarAngleSearch)
{
    // From (46, -12) with the goalie at (51, 0): the search runs between the left pole and
    // the goalie. Free: the middle of that span on the goal line; with an opponent in each
    // half of every span down to 15 degrees: nothing.
    rcsc_test::RecordingAgent agent;
    agent.builder().self({45.5, -12.0}).ball({46.0, -12.0});
    // not seen for 3 cycles: it only marks the end of the span
    agent.builder().opponent(1, {51.0, 0.0}).goalie().posCount(3);
    agent.builder().update();
    Shoot shoot;
    Vector2D target(0.0, 0.0);
    ASSERT_TRUE(shoot.availableShootToFarAngle(&agent, &target));
    const Vector2D ball(46.0, -12.0);
    const double mid = ((Vector2D(52.5, -7.01) - ball).th().degree() + (Vector2D(51.0, 0.0) - ball).th().degree()) / 2;
    EXPECT_NEAR(target.x, 52.5, 1e-9);
    EXPECT_NEAR((target - ball).th().degree(), mid, 1e-6);

    rcsc_test::RecordingAgent blocked;
    blocked.builder().self({45.5, -12.0}).ball(ball);
    blocked.builder().opponent(1, {51.0, 0.0}).goalie();
    int unum = 2;
    for (double deg = 38.0; deg < 68.0; deg += 2.0) {
        blocked.builder().opponent(unum++, ball + Vector2D::polar2vector(5.0, rcsc::AngleDeg(deg)));
        if (unum > 11) break;
    }
    blocked.builder().update();
    target = Vector2D(0.0, 0.0);
    EXPECT_FALSE(shoot.availableShootToFarAngle(&blocked, &target));
    EXPECT_EQ(target, Vector2D(0.0, 0.0));
}

TEST(ZentorikAreaShoot, FarAngleSearchKeepsTheEmptierHalf)
{
    // From (47, 12), the goalie (not seen for 3 cycles, so only its direction counts) in line
    // with the near pole: the closed-angle shot searches the whole span between the poles
    // (31.7 degrees). One opponent 6 m out in one half: the search keeps the other half, finds
    // it free and shoots through its middle, a quarter of the span from that end. Keeping the
    // crowded half finds nothing (the search stops below 15 degrees) and nothing is kicked.
    const Vector2D ball(47.0, 12.0);
    const Vector2D near_pole(52.5, 7.01);
    const double to_far = (Vector2D(52.5, -7.01) - ball).th().degree();
    const double to_near = (near_pole - ball).th().degree();
    struct Case {
        const char* what;
        double opp_dir;   // from the ball
        double aim_dir;   // expected
    };
    const Case cases[] = {
        {"opponent in the near half", -48.0, to_far + (to_near - to_far) / 4.0},
        {"opponent in the far half", -68.0, to_far + 3.0 * (to_near - to_far) / 4.0},
    };
    for (const Case& c : cases) {
        rcsc_test::RecordingAgent agent;
        agent.builder().self(ball - Vector2D(0.5, 0.0)).ball(ball);
        agent.builder().opponent(1, ball + (near_pole - ball) * 0.9).goalie().posCount(3);
        agent.builder().opponent(2, ball + Vector2D::polar2vector(6.0, rcsc::AngleDeg(c.opp_dir)));
        agent.builder().update();

        const double aim_y = ball.y + (52.5 - ball.x) * rcsc::AngleDeg::tan_deg(c.aim_dir);
        Vector2D target(0.0, 0.0);
        EXPECT_TRUE(Shoot::far_angle_target(agent.world(), ball, &target)) << c.what;
        EXPECT_NEAR(target.x, 52.5, 1e-9) << c.what;
        EXPECT_NEAR(target.y, aim_y, 1e-6) << c.what;

        // The shot kicks there and says so.
        testing::internal::CaptureStdout();
        const bool kicked = Shoot().ClosedAngleShoot(&agent, Shoot::CLOSED_ANGLE_POS_Y);
        const std::string out = testing::internal::GetCapturedStdout();
        EXPECT_TRUE(kicked) << c.what;
        EXPECT_EQ(agent.queued().body, CommandRecord::Body::Kick) << c.what;
        const std::string line = "Closed Angle Left --- Target ";
        const std::size_t at = out.find(line);
        EXPECT_NE(at, std::string::npos) << c.what << ": " << out;
        if (at == std::string::npos) continue;
        double x = 0.0;
        double y = 0.0;
        ASSERT_EQ(std::sscanf(out.c_str() + at + line.size(), "(%lf, %lf)", &x, &y), 2) << out;
        EXPECT_EQ(x, 52.5) << c.what;
        EXPECT_NEAR(y, aim_y, 1e-3) << c.what;
    }
}

TEST(ZentorikAreaShoot, PassTo11KicksNothing)
{
    rcsc_test::RecordingAgent agent;
    agent.builder().self({30.0, 0.0}).ball({30.5, 0.0}).teammate(11, {40.0, 5.0});
    agent.builder().update();
    EXPECT_FALSE(Shoot().PassTo11(&agent));
    EXPECT_EQ(agent.queued().body, CommandRecord::Body::None);
}

TEST(ZentorikAreaShoot, ClosedAngleShootByTheGoaliesGaps)
{
    // Beside the goal: the near corner when the goalie leaves a wide angle to the near pole,
    // the far corner (found by the far-angle search) when it leaves one to the far pole, the
    // near corner again for a narrower near angle, else nothing. The near corner lies
    // |angle to the far pole| / ((52.5 - x) * 8.5 + 15) inside the near pole, 5 m from the
    // middle at most.
    struct Case {
        const char* what;
        Vector2D ball;
        Vector2D goalie;
        const char* line;  // empty: no kick
        double target_y;
    };
    // From (47, 12): 42.2 degrees to the near pole, 73.9 to the far one, k = 61.75.
    const double near_pos = 7.01 - (Vector2D(52.5, -7.01) - Vector2D(47.0, 12.0)).th().abs() / 61.75;
    const Case cases[] = {
        {"goalie far off the near pole", {47.0, 12.0}, {50.0, -2.0}, "Closed Angle Right 1 --- Target ", near_pos},
        {"goalie 20 degrees off the near pole", {47.0, 12.0}, {49.33, 7.58}, "Closed Angle Right 2 --- Target ",
         near_pos},
        {"goalie at the near pole", {47.0, 12.0}, {52.0, 7.5}, "Closed Angle Left --- Target ", 0.0},
        {"goalie 11 degrees off the near pole", {47.0, 12.0}, {51.5, 6.0}, "", 0.0},
        // Mirrored, and close to the goal line: the near corner is kept 5 m out.
        {"other side, goalie far", {47.0, -12.0}, {50.0, 2.0}, "Closed Angle Left 2 --- Target ", -near_pos},
        {"other side, by the goal line", {51.0, -12.0}, {50.0, 2.0}, "Closed Angle Left 2 --- Target ", -5.0},
        {"other side, goalie 20 degrees off the near pole", {47.0, -12.0}, {49.33, -7.58},
         "Closed Angle Left 2 --- Target ", -near_pos},
        // The far-angle search runs from the left pole to the goalie, here the near side: no
        // room there, so no far shot either.
        {"other side, goalie at the near pole", {47.0, -12.0}, {52.0, -7.5}, "", 0.0},
        {"other side, goalie 11 degrees off the near pole", {47.0, -12.0}, {51.5, -6.0}, "", 0.0},
    };
    for (const Case& c : cases) {
        rcsc_test::RecordingAgent agent;
        shooter(agent, c.ball - Vector2D(0.5, 0.0), c.goalie);
        agent.builder().ball(c.ball).update();
        const Shoot::SHOOT_AREA area = Shoot::getShootArea(c.ball);
        ASSERT_TRUE(area == Shoot::CLOSED_ANGLE_NEG_Y || area == Shoot::CLOSED_ANGLE_POS_Y) << c.what;
        testing::internal::CaptureStdout();
        const bool kicked = Shoot().ClosedAngleShoot(&agent, area);
        const std::string out = testing::internal::GetCapturedStdout();
        const std::string line = c.line;
        EXPECT_EQ(kicked, !line.empty()) << c.what;
        if (line.empty()) {
            EXPECT_EQ(out, "") << c.what;
            EXPECT_EQ(agent.queued().body, CommandRecord::Body::None) << c.what;
            continue;
        }
        EXPECT_EQ(agent.queued().body, CommandRecord::Body::Kick) << c.what;
        const std::size_t at = out.find(line);
        ASSERT_NE(at, std::string::npos) << c.what << ": " << out;
        // The line names the gap that decided, the one to the pole on the kick's side.
        const bool right = line.find("Right") != std::string::npos;
        EXPECT_NE(out.find(right ? "ang_bet_goalie_right_pole" : "ang_bet_goalie_left_pole"), std::string::npos)
            << c.what << ": " << out;
        double x = 0.0;
        double y = 0.0;
        ASSERT_EQ(std::sscanf(out.c_str() + at + line.size(), "(%lf, %lf)", &x, &y), 2) << out;
        EXPECT_EQ(x, 52.5) << c.what;
        if (line.find("Left --- ") != std::string::npos) {
            // The far corner: where the free direction of the search crosses the goal line.
            Vector2D far(0.0, 0.0);
            ASSERT_TRUE(Shoot::far_angle_target(agent.world(), c.ball, &far));
            EXPECT_NEAR(y, far.y, 1e-3) << c.what;
        } else {
            EXPECT_NEAR(y, c.target_y, 1e-3) << c.what << ": " << out;
        }
    }
}

TEST(ZentorikAreaShoot, ClosedAngleShootBesideTheLeftPostFarOrNear)
{
    // Ball (46, -9.1), 17.8 degrees to the left (near) pole, 68 to the right one. The goalie,
    // not seen for 3 cycles (it only marks the end of the far-angle search), stands 5 m away
    // between the poles. 20 degrees off the near pole (30 off the far one): the gap to the
    // near pole is too narrow for the first near shot, the far one wide enough, and the
    // search from the near pole to the goalie finds its middle free: the far shot. 25 degrees
    // off: the far gap is too narrow, and the near shot comes last.
    const Vector2D ball(46.0, -9.1);
    const double to_near = (Vector2D(52.5, -7.01) - ball).th().degree();
    const double to_far = (Vector2D(52.5, 7.01) - ball).th().degree();
    const double k = (52.5 - ball.x) * 8.5 + 15.0;
    struct Case {
        double off_near;
        const char* line;
        double target_y;
        const char* gap;  // the gap that decided, written before the line
        double gap_deg;
    };
    const Case cases[] = {
        {20.0, "Closed Angle Right --- Target ",
         ball.y + (52.5 - ball.x) * rcsc::AngleDeg::tan_deg(to_near + 10.0), "ang_bet_goalie_right_pole : ",
         to_far - to_near - 20.0},
        {25.0, "Closed Angle Left 2 --- Target ", -7.01 + to_far / k, "ang_bet_goalie_left_pole : ", 25.0},
    };
    for (const Case& c : cases) {
        rcsc_test::RecordingAgent agent;
        agent.builder().self(ball - Vector2D(0.5, 0.0)).ball(ball);
        agent.builder().opponent(1, ball + Vector2D::polar2vector(5.0, to_near + c.off_near)).goalie().posCount(3);
        agent.builder().update();
        ASSERT_EQ(Shoot::getShootArea(ball), Shoot::CLOSED_ANGLE_NEG_Y);
        testing::internal::CaptureStdout();
        const bool kicked = Shoot().ClosedAngleShoot(&agent, Shoot::CLOSED_ANGLE_NEG_Y);
        const std::string out = testing::internal::GetCapturedStdout();
        EXPECT_TRUE(kicked) << c.off_near;
        EXPECT_EQ(agent.queued().body, CommandRecord::Body::Kick) << c.off_near;
        const std::string line = c.line;
        const std::size_t at = out.find(line);
        ASSERT_NE(at, std::string::npos) << c.off_near << ": " << out;
        double x = 0.0;
        double y = 0.0;
        ASSERT_EQ(std::sscanf(out.c_str() + at + line.size(), "(%lf, %lf)", &x, &y), 2) << out;
        EXPECT_EQ(x, 52.5) << c.off_near;
        EXPECT_NEAR(y, c.target_y, 1e-3) << c.off_near << ": " << out;
        const std::size_t gap_at = out.find(c.gap);
        ASSERT_NE(gap_at, std::string::npos) << c.off_near << ": " << out;
        double gap = 0.0;
        ASSERT_EQ(std::sscanf(out.c_str() + gap_at + std::string(c.gap).size(), "%lf", &gap), 1) << out;
        EXPECT_NEAR(gap, c.gap_deg, 1e-3) << c.off_near << ": " << out;
    }
}

TEST(ZentorikAreaShoot, EachAreaAimsFromItsOwnTableAndSaysItsDanger)
{
    // Goalie at (52, -3), the ball at y 2: each table starts at its +y end. Area 3 (x 38.5 to
    // 45.5): the pair (7, 5.6); area 4 (x 34.5 to 38.5): the pair (8.3, 4.7).
    struct Case {
        Vector2D ball;
        const char* line;
        double aim;
    };
    const Case cases[] = {
        {{40.0, 2.0}, "\n\n *** Danger 2 / Avg : 6.3 / 0\n\n", 6.3},
        {{36.0, 2.0}, "\n\n *** Danger 3 / Avg : 6.5 / 0\n\n", 6.5},
    };
    for (const Case& c : cases) {
        rcsc_test::RecordingAgent agent;
        shooter(agent, c.ball - Vector2D(0.5, 0.0), {52.0, -3.0});
        agent.builder().ball(c.ball).update();
        testing::internal::CaptureStdout();
        EXPECT_TRUE(Shoot().zentorik_shoot(&agent)) << c.ball;
        EXPECT_EQ(testing::internal::GetCapturedStdout(), c.line) << c.ball;
        EXPECT_EQ(agent.queued().body, CommandRecord::Body::Kick) << c.ball;
        // The kicks end with the ball leaving toward the aim.
        int kicks = 0;
        const Vector2D vel = release(agent, [](rcsc::PlayerAgent* a) { return Shoot().zentorik_shoot(a); }, 10, &kicks);
        ASSERT_GT(kicks, 0) << c.ball;
        const Vector2D from = agent.world().ball().pos();
        EXPECT_LT(rcsc_test::angle_diff(vel.th().degree(), (Vector2D(52.5, c.aim) - from).th().degree()), 1.0)
            << c.ball << " " << vel;
    }
}

TEST(ZentorikAreaShoot, TheLastPairOfTheTableIsTriedToo)
{
    // Ball (47, 0), the goalie (not seen for 3 cycles) straight ahead rules out the aims
    // within 2.2 of y 0; opponents 3 m out block every other pair but the last, (6, 7).
    rcsc_test::RecordingAgent agent;
    const Vector2D ball(47.0, 0.0);
    agent.builder().self({46.5, 0.0}).ball(ball);
    agent.builder().opponent(1, {52.0, 0.0}).goalie().posCount(3);
    int unum = 2;
    for (double aim : {-6.5, -5.5, -4.5, -3.5, -2.5, 2.5, 3.5, 4.5, 5.5}) {
        agent.builder().opponent(unum++, ball + (Vector2D(52.5, aim) - ball).setLengthVector(3.0));
    }
    agent.builder().update();
    testing::internal::CaptureStdout();
    EXPECT_TRUE(Shoot().zentorik_shoot(&agent));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "\n\n *** Danger 1 / Avg : 6.5 / 13\n\n");
    EXPECT_EQ(agent.queued().body, CommandRecord::Body::Kick);
}

TEST(ZentorikDirectShoot, AFieldPlayerInTheGoalMouthClosesIt)
{
    // Ball (40.5, 0), no goalie known; a defender at (50, 4) stands in the mouth between the
    // ball and the posts, as at (50, -4), so a point past |y| 6 costs only 3.
    // Beside the mouth at (50, 9) he leaves it open: 8.
    struct Case {
        Vector2D defender;
        double penalty;
    };
    for (const Case& c : {Case{{50.0, 4.0}, -3.0}, Case{{50.0, -4.0}, -3.0}, Case{{50.0, 9.0}, -8.0}}) {
        rcsc_test::RecordingAgent agent;
        agent.builder().self({40.0, 0.0}).ball({40.5, 0.0});
        agent.builder().opponent(2, c.defender);
        agent.builder().update();
        const Vector2D target(52.5, -6.6);
        Shoot::S_cached_shoot_route = {Shoot::Shoot(target, 2.5, false)};
        Shoot::evaluate_routes(agent.world());
        EXPECT_NEAR(Shoot::S_cached_shoot_route[0].score_,
                    10.0 + 0.9 * target.dist(c.defender) - 0.8 * target.dist({40.0, 0.0}) + c.penalty, 1e-9)
            << c.defender;
    }
}
