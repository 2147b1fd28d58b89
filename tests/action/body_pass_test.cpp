// Which receivers the pass considers (well inside the lines, seen lately, known, at a
// useful distance), how fast the ball is sent, which receiver wins and what the kick and
// the message carry.
#include "kick_physics.h"
#include "recording_agent.h"

#include <rcsc/action/body_pass.h>
#include <rcsc/action/kick_path_check.h>
#include <rcsc/action/kick_table.h>
#include <rcsc/geom/soccer_math.h>
#include <rcsc/message/audio_memory.h>
#include <rcsc/param/server_param.h>
#include <rcsc/player/player_agent.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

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
        // Exactly 1 m inside still counts as inside.
        {Vector2D(0.0, hw - 8.0), Vector2D(8.0, hw - 1.0), true},
        {Vector2D(hl - 10.0, 5.0), Vector2D(hl - 1.0, 8.0), true},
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

// A lone teammate is a receiver only when seen within 3 cycles, not a ghost, of known
// number and neither nearer than 3 m nor farther than 40 m from the ball.
TEST(PassReceivers, OnlyKnownRecentAndAtAUsefulDistance) {
    using Spec = std::function<void(rcsc_test::PlayerSpec&)>;
    struct Case {
        const char* what;
        int unum;
        Vector2D mate;  // relative to the ball
        Spec spec;
        bool passes;
    };
    const Spec plain = [](rcsc_test::PlayerSpec&) {};
    const Case cases[] = {
        {"seen now", 9, Vector2D(10.0, 0.0), plain, true},
        {"seen 3 cycles ago", 9, Vector2D(10.0, 0.0), [](rcsc_test::PlayerSpec& p) { p.posCount(3); }, true},
        {"seen 4 cycles ago", 9, Vector2D(10.0, 0.0), [](rcsc_test::PlayerSpec& p) { p.posCount(4); }, false},
        {"ghost", 9, Vector2D(10.0, 0.0), [](rcsc_test::PlayerSpec& p) { p.ghost(); }, false},
        {"number unknown", -1, Vector2D(10.0, 0.0), plain, false},
        {"2.9 m", 9, Vector2D(0.0, 2.9), plain, false},
        {"3.1 m", 9, Vector2D(0.0, 3.1), plain, true},
        {"39.9 m", 9, Vector2D(39.9, 0.0), plain, true},
        {"40.1 m", 9, Vector2D(40.1, 0.0), plain, false},
        {"exactly 3 m", 9, Vector2D(3.0, 0.0), plain, true},
        {"exactly 40 m", 9, Vector2D(40.0, 0.0), plain, true},
    };
    const Vector2D ball(-20.0, 0.0);
    for (const Case& c : cases) {
        rcsc_test::RecordingAgent agent;
        agent.builder().self(ball - Vector2D(0.6, 0.0), 0.0).selfVel(Vector2D(0.0, 0.0)).ball(ball);
        rcsc_test::PlayerSpec mate = agent.builder().teammate(c.unum, ball + c.mate);
        c.spec(mate);
        agent.builder().update();
        int receiver = 0;
        EXPECT_EQ(Body_Pass::get_best_pass(agent.world(), nullptr, nullptr, &receiver), c.passes) << c.what;
        EXPECT_EQ(receiver, c.passes ? c.unum : 0) << c.what;
    }
}

// The ball is sent so that its last step into the receiver covers the arrival speed's 1.5 m:
// a ball decaying by d per cycle loses (1 - d) m/s per metre it rolls, so it leaves at
// 1.5 d + (1 - d) * distance, never faster than the server's top speed.
TEST(PassReceivers, FirstSpeedMakesTheBallArriveAtTheArrivalSpeed) {
    const double decay = ServerParam::i().ballDecay();
    for (const double dist : {5.0, 10.0, 20.0, 30.0}) {
        rcsc_test::RecordingAgent agent;
        agent.builder().self(Vector2D(-20.6, 0.0), 0.0).selfVel(Vector2D(0.0, 0.0)).ball(Vector2D(-20.0, 0.0));
        agent.builder().teammate(9, Vector2D(-20.0 + dist, 0.0));
        agent.builder().update();
        Vector2D target;
        double speed = 0.0;
        ASSERT_TRUE(Body_Pass::get_best_pass(agent.world(), &target, &speed, nullptr)) << dist;
        EXPECT_NEAR(target.x, -20.0 + dist, 1e-9);
        EXPECT_NEAR(speed, std::min(Body_Pass::PASS_ARRIVAL_SPEED * decay + (1.0 - decay) * dist, 3.0), 1e-6) << dist;
    }
}

// Among open receivers the score is x plus 2 m per cycle of lead (at most 5 cycles) minus
// 0.1 m per metre of pass: of two receivers with the lead capped, 0.5 m further upfield is
// worth a pass up to 5 m longer, not more. The first receiver stands 13 m away.
TEST(PassReceivers, UpfieldAgainstLength) {
    struct Case {
        double far_y;  // the second receiver stands at (12.5, far_y) from a ball at the origin
        int receiver;
    };
    const Case cases[] = {
        {std::sqrt(17.0 * 17.0 - 12.5 * 12.5), 10},  // 17 m long: worth the 0.5 m
        {std::sqrt(19.0 * 19.0 - 12.5 * 12.5), 9},   // 19 m long: not
    };
    for (const Case& c : cases) {
        rcsc_test::RecordingAgent agent;
        agent.builder().self(Vector2D(-0.6, 0.0), 0.0).selfVel(Vector2D(0.0, 0.0)).ball(Vector2D(0.0, 0.0));
        agent.builder().teammate(9, Vector2D(12.0, -5.0));
        agent.builder().teammate(10, Vector2D(12.5, c.far_y));
        agent.builder().update();
        int receiver = 0;
        ASSERT_TRUE(Body_Pass::get_best_pass(agent.world(), nullptr, nullptr, &receiver)) << c.far_y;
        EXPECT_EQ(receiver, c.receiver) << c.far_y;
    }
}

// Two receivers of exactly the same score: the first candidate keeps the pass.
TEST(PassReceivers, ATieKeepsTheFirstCandidate) {
    rcsc_test::RecordingAgent agent;
    agent.builder().self(Vector2D(-0.6, 0.0), 0.0).selfVel(Vector2D(0.0, 0.0)).ball(Vector2D(0.0, 0.0));
    agent.builder().teammate(9, Vector2D(10.0, 6.0));
    agent.builder().teammate(10, Vector2D(10.0, -6.0));
    agent.builder().update();
    int receiver = 0;
    ASSERT_TRUE(Body_Pass::get_best_pass(agent.world(), nullptr, nullptr, &receiver));
    int first = 0;
    for (const rcsc::PlayerObject* p : agent.world().teammates()) {
        if (p->unum() == 9 || p->unum() == 10) {
            first = p->unum();
            break;
        }
    }
    EXPECT_EQ(receiver, first);
}

// Executed, the pass kicks towards the receiver and tells it where the ball will be
// received and how it leaves.
TEST(PassExecute, KicksTowardsTheReceiverAndSaysSo) {
    rcsc_test::RecordingAgent agent;
    agent.builder().self(Vector2D(-0.6, 0.0), 0.0).selfVel(Vector2D(0.0, 0.0)).ball(Vector2D(0.0, 0.0));
    agent.builder().teammate(9, Vector2D(8.0, 6.0));
    agent.builder().update();
    ASSERT_TRUE(agent.run(Body_Pass()));
    EXPECT_EQ(agent.queued().body, rcsc::CommandRecord::Body::Kick);
    const rcsc::AudioMemory::Ptr heard = agent.heardSay();
    ASSERT_TRUE(heard);
    ASSERT_EQ(heard->pass().size(), 1u);
    EXPECT_EQ(heard->pass().at(0).receiver_, 9);
    EXPECT_LT(heard->pass().at(0).receive_pos_.dist(Vector2D(8.0, 6.0)), 1.0);
    // The kick sends the ball towards the receiver (one kick from rest in front).
    EXPECT_NEAR(agent.queuedKickDir(), Vector2D(8.0, 6.0).th().degree(), 1.0);
}

// A pass whose speed is out of reach is still kicked when the kicks reach 96 % of it, and
// not below: a ball rolling fast across the kicker cannot be sent off at the top speed.
TEST(PassExecute, AcceptsNinetySixPercentOfTheWantedSpeed) {
    const rcsc::PlayerType type;
    struct Case {
        Vector2D ball_vel;
        bool kicks;
    };
    const Case cases[] = {
        {Vector2D(-2.0, 2.0), true},   // 2.915 m/s at best: 97 %
        {Vector2D(-1.8, 2.2), false},  // 2.810 m/s at best: 94 %
    };
    const Vector2D ball(0.6, 0.6);
    const Vector2D mate(30.0, 0.0);
    for (const Case& c : cases) {
        // The fastest release, as the planner finds it.
        rcsc_test::KickPhysics phys(type);
        phys.ball_pos = ball;
        phys.ball_vel = c.ball_vel;
        rcsc::KickPlan fastest;
        ASSERT_TRUE(rcsc::KickTable::instance().plan(rcsc_test::situationOf(phys, type), mate, 3.0, 3, &fastest));
        ASSERT_LT(fastest.first_speed, 3.0 - 1e-3) << c.ball_vel;
        ASSERT_EQ(fastest.first_speed >= 0.96 * 3.0, c.kicks) << c.ball_vel << " " << fastest.first_speed;

        rcsc_test::RecordingAgent agent;
        agent.builder().self(Vector2D(0.0, 0.0), 0.0).selfVel(Vector2D(0.0, 0.0)).ball(ball, c.ball_vel);
        agent.builder().teammate(9, mate);
        agent.builder().update();
        EXPECT_EQ(agent.run(Body_Pass()), c.kicks) << c.ball_vel;
        EXPECT_EQ(agent.queued().body == rcsc::CommandRecord::Body::Kick, c.kicks) << c.ball_vel;
    }
}

}  // namespace

namespace {

// The ball (at the origin) leaves towards `mate` at the pass speed for as many cycles as it
// rolls there: the path the pass checks against the opponents.
int passMargin(const rcsc::WorldModel& world, const Vector2D& mate) {
    const ServerParam& sp = ServerParam::i();
    const double dist = mate.r();
    const double speed = std::min(
        rcsc::calc_first_term_geom_series_last(Body_Pass::PASS_ARRIVAL_SPEED, dist, sp.ballDecay()), sp.ballSpeedMax());
    const int steps = static_cast<int>(std::ceil(rcsc::calc_length_geom_series(speed, dist, sp.ballDecay())));
    return rcsc::kick_path_margin(world, Vector2D(0.0, 0.0), Vector2D::polar2vector(speed, mate.th()), steps, 0);
}

// The lead over the opponents weighs 2 m per cycle up to 5 cycles. Receiver 9 stands 12 m
// upfield with an opponent beside its lane, placed (the first spot along a line away from
// the lane) so that the pass leads it by exactly `lead` cycles; receiver 10 is open.
//   lead 2: 9 scores 12 + 4 - 1.2 = 14.8 against 10's 7 + 10 - 1.06 = 15.94 at (7, 8).
//   lead 5: 9 scores 12 + 10 - 1.2 = 20.8 against 10's 11 + 10 - 1.36 = 19.64 at (11, -8):
//           a lead beyond 5 cycles is worth no more than 5.
//   lead 2: 9's 14.8 against 10's 3 + 10 - 0.58 = 12.42 at (3, 5): three cycles less lead
//           cost 6 m, less than the 9 m further upfield.
TEST(PassReceivers, LeadCountsTwoMetresACycleUpToFive) {
    struct Case {
        int lead;
        double opp_side;  // +1 / -1: which side of receiver 9's lane the opponent stands
        Vector2D open_mate;
        int receiver;
    };
    const Case cases[] = {
        {2, -1.0, Vector2D(7.0, 8.0), 10},
        {5, 1.0, Vector2D(11.0, -8.0), 9},
        {2, -1.0, Vector2D(3.0, 5.0), 9},
    };
    const Vector2D mate(12.0, 0.0);
    for (const Case& c : cases) {
        auto world_with = [&](rcsc_test::RecordingAgent& a, const Vector2D& opponent) {
            a.builder().self(Vector2D(-0.6, 0.0), 0.0).selfVel(Vector2D(0.0, 0.0)).ball(Vector2D(0.0, 0.0));
            a.builder().teammate(9, mate);
            a.builder().teammate(10, c.open_mate);
            a.builder().opponent(4, opponent);
            a.builder().update();
        };
        bool placed = false;
        for (double off = 0.5; off < 15.0 && !placed; off += 0.02) {
            const Vector2D opponent(8.0, c.opp_side * off);
            rcsc_test::RecordingAgent agent;
            world_with(agent, opponent);
            if (passMargin(agent.world(), mate) != c.lead) {
                continue;
            }
            placed = true;
            ASSERT_GE(passMargin(agent.world(), c.open_mate), 6) << c.lead;
            int receiver = 0;
            ASSERT_TRUE(Body_Pass::get_best_pass(agent.world(), nullptr, nullptr, &receiver)) << c.lead;
            EXPECT_EQ(receiver, c.receiver) << c.lead << " opponent " << opponent;
        }
        EXPECT_TRUE(placed) << c.lead;
    }
}

// The lane is checked from the ball, wherever it is: away from the origin an opponent
// standing in the lane closes the lone pass.
TEST(PassReceivers, TheLaneRunsFromTheBall) {
    struct Case {
        bool blocked;
        int receiver;
    };
    for (const Case& c : {Case{false, 9}, Case{true, 0}}) {
        rcsc_test::RecordingAgent agent;
        agent.builder().self(Vector2D(19.4, -10.0), 0.0).selfVel(Vector2D(0.0, 0.0)).ball(Vector2D(20.0, -10.0));
        agent.builder().teammate(9, Vector2D(20.0, 2.0));
        if (c.blocked) {
            agent.builder().opponent(4, Vector2D(20.5, -4.0));
        }
        agent.builder().update();
        int receiver = 0;
        EXPECT_EQ(Body_Pass::get_best_pass(agent.world(), nullptr, nullptr, &receiver), !c.blocked);
        EXPECT_EQ(receiver, c.receiver);
    }
}

}  // namespace

namespace {

// Executed with nobody to pass to (the only teammate 2 m away), the pass says it did
// nothing and queues nothing; with the ball out of reach likewise.
TEST(PassExecute, NothingWithoutAReceiverOrABall) {
    struct Case {
        const char* what;
        Vector2D ball, mate;
    };
    const Case cases[] = {
        {"no receiver", Vector2D(0.6, 0.0), Vector2D(2.6, 0.0)},
        {"ball away", Vector2D(3.0, 0.0), Vector2D(13.0, 0.0)},
    };
    for (const Case& c : cases) {
        rcsc_test::RecordingAgent agent;
        agent.builder().self(Vector2D(0.0, 0.0), 0.0).selfVel(Vector2D(0.0, 0.0)).ball(c.ball);
        agent.builder().teammate(9, c.mate);
        agent.builder().update();
        EXPECT_FALSE(agent.run(Body_Pass())) << c.what;
        EXPECT_EQ(agent.queued().body, rcsc::CommandRecord::Body::None) << c.what;
        EXPECT_TRUE(agent.sayText().empty()) << c.what;
    }
}

}  // namespace
