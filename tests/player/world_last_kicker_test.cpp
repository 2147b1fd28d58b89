// Who kicked the ball last: the referee's back-pass rule on the record, and the world model
// filling it from its own kicks, the kicks it sees and the passes it hears; the set-play
// kicker that may not touch the ball again after a dash.
#include "world_see_builder.h"

#include <rcsc/message/audio_memory.h>
#include <rcsc/param/server_param.h>
#include <rcsc/player/action_effector.h>
#include <rcsc/player/ball_touch_record.h>
#include <rcsc/player/world_model.h>

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <cmath>
#include <cstring>
#include <vector>

using rcsc::BallTouchRecord;
using rcsc::GameMode;
using rcsc::GameTime;
using rcsc::Vector2D;
using Catch = BallTouchRecord::Catch;

namespace {

constexpr rcsc::SideID US = rcsc::LEFT;
constexpr rcsc::SideID THEM = rcsc::RIGHT;
constexpr int GOALIE = 1;

GameMode mode_of(const char* text) {
    GameMode m;
    m.update(text, GameTime(0, 0));
    return m;
}

// ------------------------------------------------------------------ the referee's rule

TEST(BallTouchRecordRule, CatchVerdictTable) {
    // The goalie is our 1; the catch comes at 100. Each kick: side, number, cycle; side
    // NEUTRAL (number -1) stands for a kick nobody could tell, side and number 0 for a
    // stoppage at that cycle.
    struct Kick {
        int side;
        int unum;
        long cycle;
    };
    struct Case {
        const char* name;
        std::vector<Kick> kicks;
        bool back_passes;
        Catch expected;
    };
    const int STOP = 99;
    const Case cases[] = {
        {"nobody kicked", {}, true, Catch::Legal},
        {"teammate passed back", {{US, 4, 98}}, true, Catch::BackPass},
        {"opponent shot", {{THEM, 9, 98}}, true, Catch::Legal},
        {"teammate after an opponent", {{THEM, 9, 96}, {US, 4, 98}}, true, Catch::BackPass},
        {"goalie after an opponent", {{THEM, 9, 96}, {US, GOALIE, 98}}, true, Catch::Legal},
        {"goalie kicked twice after an opponent", {{THEM, 9, 95}, {US, GOALIE, 96}, {US, GOALIE, 98}}, true,
         Catch::Legal},
        {"goalie after a teammate", {{US, 4, 96}, {US, GOALIE, 98}}, true, Catch::BackPass},
        {"goalie alone since the stoppage", {{US, GOALIE, 98}}, true, Catch::BackPass},
        {"teammate kicks as the goalie catches", {{US, 4, 100}}, true, Catch::Legal},
        {"teammate after an opponent, in the catch cycle", {{THEM, 9, 97}, {US, 4, 100}}, true, Catch::Legal},
        {"teammate after a teammate, in the catch cycle", {{US, 5, 97}, {US, 4, 100}}, true, Catch::BackPass},
        {"both teams in one cycle", {{US, 4, 98}, {THEM, 9, 98}}, true, Catch::Legal},
        {"both teams in one cycle, then a teammate again", {{US, 4, 98}, {THEM, 9, 98}, {US, 5, 98}}, true,
         Catch::Legal},
        {"back passes off", {{US, 4, 98}}, false, Catch::Legal},
        {"teammate before a stoppage", {{US, 4, 98}, {0, 0, STOP}}, true, Catch::Legal},
        {"teammate after a stoppage", {{0, 0, STOP}, {US, 4, STOP}}, true, Catch::BackPass},
        {"kicker not told", {{rcsc::NEUTRAL, -1, 98}}, true, Catch::Unknown},
        {"goalie after a kicker not told", {{rcsc::NEUTRAL, -1, 97}, {US, GOALIE, 98}}, true, Catch::Unknown},
        {"opponent after a kicker not told", {{rcsc::NEUTRAL, -1, 97}, {THEM, 9, 98}}, true, Catch::Legal},
    };
    for (const Case& c : cases) {
        BallTouchRecord record;
        record.init(US, GOALIE);
        for (const Kick& k : c.kicks) {
            const GameTime t(k.cycle, 0);
            if (k.side == 0 && k.unum == 0) {
                record.clear(t);
            } else if (k.side == rcsc::NEUTRAL) {
                record.addUnknownKick(t);
            } else {
                record.addKick(static_cast<rcsc::SideID>(k.side), k.unum, t, mode_of("play_on"));
            }
        }
        EXPECT_EQ(record.catchVerdict(US, GOALIE, GameTime(100, 0), c.back_passes), c.expected) << c.name;
    }
}

TEST(BallTouchRecordRule, SetPlayKickerMayKickAgainOnlyWithoutADash) {
    // Our 7 takes a free kick at 50 (dash counter 12 then). Each case: what happens next,
    // and whether 7 may then still kick.
    struct Case {
        const char* name;
        int dashes_after;        // the dash counter at the next decision
        int other_side;          // NEUTRAL: nobody else; else a kick by that side's 8 at 52
        bool stoppage;
        bool kicker;
        bool barred;
    };
    const Case cases[] = {
        {"kicking in place", 12, rcsc::NEUTRAL, false, true, false},
        {"dashed since", 13, rcsc::NEUTRAL, false, true, true},
        {"dashed, then a teammate played it", 13, US, false, false, false},
        {"dashed, then an opponent played it", 13, THEM, false, false, false},
        {"dashed, then a stoppage", 13, rcsc::NEUTRAL, true, false, false},
    };
    for (const Case& c : cases) {
        BallTouchRecord record;
        record.init(US, 7);
        record.setDashCount(12);
        record.addKick(US, 7, GameTime(50, 0), mode_of("free_kick_l"));
        record.setDashCount(c.dashes_after);
        if (c.other_side != rcsc::NEUTRAL) {
            record.addKick(static_cast<rcsc::SideID>(c.other_side), 8, GameTime(52, 0), mode_of("play_on"));
        }
        if (c.stoppage) record.clear(GameTime(53, 0));
        EXPECT_EQ(record.selfIsSetPlayKicker(), c.kicker) << c.name;
        EXPECT_EQ(record.selfRetouchBarred(), c.barred) << c.name;
    }
    // A kick in play is no set-play kick: dashing and kicking again is play.
    BallTouchRecord record;
    record.init(US, 7);
    record.addKick(US, 7, GameTime(50, 0), mode_of("play_on"));
    record.setDashCount(20);
    EXPECT_FALSE(record.selfRetouchBarred());
    // Every set play of ours counts, the opponents' do not.
    for (const char* mode : {"kick_off_l", "kick_in_l", "corner_kick_l", "goal_kick_l", "indirect_free_kick_l",
                             "goalie_catch_ball_l"}) {
        BallTouchRecord r;
        r.init(US, 7);
        r.addKick(US, 7, GameTime(50, 0), mode_of(mode));
        r.setDashCount(1);
        EXPECT_TRUE(r.selfRetouchBarred()) << mode;
    }
    BallTouchRecord theirs;
    theirs.init(US, 7);
    theirs.addKick(US, 7, GameTime(50, 0), mode_of("kick_in_r"));
    theirs.setDashCount(1);
    EXPECT_FALSE(theirs.selfRetouchBarred());
}

// ------------------------------------------------------------------ the world model

// The player in the world's sensors: the goalie (our 1, left) at (-48, 0) facing +x.
class GoalieWorld {
public:
    GoalieWorld() {
        rcsc::ServerParam::instance().setDefaults();
        wm.init("Alpha", US, GOALIE, true);
        audio = boost::make_shared<rcsc::AudioMemory>();
        wm.setAudioMemory(audio);
        wm.updatePlayMode("play_on", GameTime(0, 0));
    }

    struct Seen {
        rcsc::SideID side;
        int unum;
        Vector2D pos;
        bool kicking;
        bool tackling = false;
    };

    // One game time: sense_body (with our own counters), a see of the ball at `ball` moving
    // at `ball_vel` and of `players`, then the decision's update.
    void step(long cycle, const Vector2D& ball, const Vector2D& ball_vel, const std::vector<Seen>& players) {
        const GameTime t(cycle, 0);
        body.time = cycle;
        body.view_width = rcsc::ViewWidthKind::Normal;
        body.stamina = 8000;
        body.effort = 1;
        body.stamina_capacity = 130600;
        wm.updateAfterSenseBody(body, sent, t);
        sent = rcsc::CommandRecord();
        rcsc::VisualSensor see = world_test::make_see(self, 0.0, 180.0, &ball);
        if (see.ball && show_ball_vel) {
            const Vector2D rel = ball - self;
            const Vector2D e = rel / rel.r();
            const Vector2D n(-e.y, e.x);
            see.ball->dist_chg = ball_vel.x * e.x + ball_vel.y * e.y;
            see.ball->dir_chg = (ball_vel.x * n.x + ball_vel.y * n.y) / rel.r() * rcsc::AngleDeg::RAD2DEG;
        }
        for (const Seen& s : players) {
            rcsc::SeenPlayer p;
            p.team = s.side == US ? "Alpha" : "Beta";
            p.unum = s.unum;
            p.dist = world_test::quantize(self.dist(s.pos), 0.1);
            p.dir = std::rint(world_test::rel_dir(self, 0.0, s.pos));
            p.kicking = s.kicking;
            p.tackling = s.tackling;
            see.players.push_back(p);
        }
        wm.updateAfterSee(see, t);
        wm.updateJustBeforeDecision(t);
    }

    // One game time without a sight: sense_body and the decision's update only.
    void blindStep(long cycle) {
        const GameTime t(cycle, 0);
        body.time = cycle;
        wm.updateAfterSenseBody(body, sent, t);
        sent = rcsc::CommandRecord();
        wm.updateJustBeforeDecision(t);
    }

    // Our kick sent in `cycle` and carried out (the next sense_body counts it).
    void ownKick(long cycle) {
        sent.time = cycle;
        sent.body = rcsc::CommandRecord::Body::Kick;
        sent.kick_power = 50.0;
        ++body.kick_count;
    }

    const BallTouchRecord::Kicker& last() const { return wm.ballTouchRecord().last(); }

    rcsc::WorldModel wm;
    boost::shared_ptr<rcsc::AudioMemory> audio;
    rcsc::BodySensor body;
    rcsc::CommandRecord sent;
    Vector2D self{-48.0, 0.0};
    // Whether the sights show the ball's velocity (a far ball's they do not).
    bool show_ball_vel = true;
};

TEST(LastKickerWorld, SeenKickNamesTheKicker) {
    // At 10 the ball lies still at (-40, 0); at 11 it has moved by `kick` (a kick at 10):
    // towards our goal, along our line of sight, or across it by a little, which the sight's
    // direction shows much more sharply than its distance. Who stood at it, and whether the
    // sight shows it kicking.
    struct Case {
        const char* name;
        rcsc::SideID side;
        bool kicking;
        Vector2D kick;
        BallTouchRecord::Kicker::Kind kind;
        Catch verdict;
    };
    const Vector2D back(-1.6, 0.0);
    const Case cases[] = {
        {"teammate seen kicking", US, true, back, BallTouchRecord::Kicker::Kind::Known, Catch::BackPass},
        {"teammate at a ball that changed", US, false, back, BallTouchRecord::Kicker::Kind::Known, Catch::BackPass},
        {"opponent seen kicking", THEM, true, back, BallTouchRecord::Kicker::Kind::Known, Catch::Legal},
        {"opponent at a ball that changed", THEM, false, back, BallTouchRecord::Kicker::Kind::Known, Catch::Legal},
        {"teammate at a ball pushed half a metre across the line of sight", US, false, {0.0, 0.55},
         BallTouchRecord::Kicker::Kind::Known, Catch::BackPass},
        {"teammate beside a ball that lies still", US, false, {0.0, 0.0}, BallTouchRecord::Kicker::Kind::None,
         Catch::Legal},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GoalieWorld g;
        const Vector2D at(-39.4, 0.3);
        g.step(10, {-40.0, 0.0}, {0.0, 0.0}, {{c.side, 4, at, false}, {THEM, 9, {-30.0, 8.0}, false}});
        ASSERT_EQ(g.last().kind, BallTouchRecord::Kicker::Kind::None);
        const double decay = rcsc::ServerParam::i().ballDecay();
        g.step(11, Vector2D(-40.0, 0.0) + c.kick, c.kick * decay, {{c.side, 4, at, c.kicking}, {THEM, 9, {-30.0, 8.0}, false}});
        ASSERT_EQ(g.last().kind, c.kind);
        if (c.kind == BallTouchRecord::Kicker::Kind::Known) {
            EXPECT_EQ(g.last().side, c.side);
            EXPECT_EQ(g.last().unum, 4);
            EXPECT_EQ(g.last().time, GameTime(10, 0));
        }
        EXPECT_EQ(g.wm.catchVerdict(), c.verdict);
    }
}

TEST(LastKickerWorld, ChangeWithBothTeamsAtTheBallIsUnknown) {
    GoalieWorld g;
    // Nobody shown kicking, a teammate and an opponent both at the ball: the record cannot
    // tell, and a catch keeps today's rule. Our 4's pass message heard at once does not
    // name it: their 9 may have touched the ball in the same step.
    g.step(10, {-40.0, 0.0}, {0.0, 0.0}, {{US, 4, {-39.4, 0.3}, false}, {THEM, 9, {-40.5, -0.3}, false}});
    const double decay = rcsc::ServerParam::i().ballDecay();
    g.audio->setPass(4, 1, Vector2D(-46.0, 0.0), Vector2D(-41.6, 0.0), Vector2D(-1.6 * decay, 0.0),
                     GameTime(11, 0));
    g.step(11, {-41.6, 0.0}, {-1.6 * decay, 0.0}, {{US, 4, {-39.4, 0.3}, false}, {THEM, 9, {-40.5, -0.3}, false}});
    EXPECT_EQ(g.last().kind, BallTouchRecord::Kicker::Kind::Unknown);
    EXPECT_EQ(g.wm.catchVerdict(), Catch::Unknown);
}

TEST(LastKickerWorld, KickAndTackleOfBothTeamsInOneStepTellNobody) {
    // Our 4 kicks while their 9 starts a tackle of the ball: the referee forgets both, and
    // our 4's pass message heard at once does not make it known. A tackle shown already
    // before is an old one and tells nothing.
    for (bool fresh : {true, false}) {
        SCOPED_TRACE(fresh ? "fresh tackle" : "old tackle");
        GoalieWorld g;
        const Vector2D mate(-39.4, 0.3);
        const Vector2D opp(-38.8, -0.6);
        g.step(10, {-40.0, 0.0}, {0.0, 0.0}, {{US, 4, mate, false}, {THEM, 9, opp, false, !fresh}});
        const double decay = rcsc::ServerParam::i().ballDecay();
        g.audio->setPass(4, 1, Vector2D(-46.0, 0.0), Vector2D(-41.6, 0.0), Vector2D(-1.6 * decay, 0.0),
                         GameTime(11, 0));
        g.step(11, {-41.6, 0.0}, {-1.6 * decay, 0.0}, {{US, 4, mate, true}, {THEM, 9, opp, false, true}});
        EXPECT_EQ(g.last().kind, fresh ? BallTouchRecord::Kicker::Kind::Unknown : BallTouchRecord::Kicker::Kind::Known);
    }
}

TEST(LastKickerWorld, SeenKickWithAnotherTeamAtTheBallTheSightCannotClearIsUnknown) {
    // Our 4 is seen kicking at 11 with their player within tackle reach of the ball. Seen
    // again without a flag, their 9 did not touch the ball; out of this sight, or tackling
    // with its number unseen (a tackle that may be new), it may have, and the referee then
    // forgets both kicks.
    struct Case {
        const char* name;
        bool seen_before;  // their 9 in the sight of 10
        bool seen_now;     // ... and in that of 11
        bool tackling;
        int unum;
        BallTouchRecord::Kicker::Kind kind;
    };
    const Case cases[] = {
        {"opponent seen without a flag", true, true, false, 9, BallTouchRecord::Kicker::Kind::Known},
        {"opponent not in the sight", true, false, false, 9, BallTouchRecord::Kicker::Kind::Unknown},
        {"opponent tackling, number unseen", false, true, true, rcsc::UNUM_UNKNOWN,
         BallTouchRecord::Kicker::Kind::Unknown},
    };
    const double decay = rcsc::ServerParam::i().ballDecay();
    const Vector2D mate(-39.4, 0.3);
    const Vector2D opp(-40.3, -1.5);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GoalieWorld g;
        // Far enough that a player missing from the sight is not taken for a ghost.
        g.self = Vector2D(-52.0, 18.0);
        std::vector<GoalieWorld::Seen> before{{US, 4, mate, false}};
        if (c.seen_before) before.push_back({THEM, 9, opp, false});
        g.step(10, {-40.0, 0.0}, {0.0, 0.0}, before);
        std::vector<GoalieWorld::Seen> now{{US, 4, mate, true}};
        if (c.seen_now) now.push_back({THEM, c.unum, opp, false, c.tackling});
        g.step(11, {-41.6, 0.0}, {-1.6 * decay, 0.0}, now);
        EXPECT_EQ(g.last().kind, c.kind);
    }
}

// The scene of the unchecked-step tests: their 9 kicks the ball at (-40, 0) at 10 towards
// our goal (a legal catch after it), and at 11 the ball at KICKED_BALL rolls past our 4.
const Vector2D KICKED_BALL(-41.6, 0.0);

std::vector<GoalieWorld::Seen> their_9_and_our_4(bool their_9_kicking) {
    return {{THEM, 9, {-39.4, 0.3}, their_9_kicking}, {US, 4, {-42.2, 0.6}, false}};
}

// Plays 10 and 11 of that scene in `g`; returns the ball's velocity at 11.
Vector2D their_kick_past_our_4(GoalieWorld& g) {
    const Vector2D vel(-1.6 * rcsc::ServerParam::i().ballDecay(), 0.0);
    g.step(10, {-40.0, 0.0}, {0.0, 0.0}, their_9_and_our_4(false));
    g.step(11, KICKED_BALL, vel, their_9_and_our_4(true));
    return vel;
}

TEST(LastKickerWorld, TouchNoSightCheckedYetIsUnknownUntilOneDoes) {
    // With no sight at 12 our 4 may have touched the ball: a catch is not known to be
    // legal. The sight at 13 shows the ball rolled on untouched.
    GoalieWorld g;
    const double decay = rcsc::ServerParam::i().ballDecay();
    Vector2D vel = their_kick_past_our_4(g);
    Vector2D ball = KICKED_BALL;
    ASSERT_TRUE(g.last().is(THEM, 9));
    EXPECT_EQ(g.wm.catchVerdict(), Catch::Legal);
    g.blindStep(12);
    EXPECT_TRUE(g.last().is(THEM, 9));
    EXPECT_EQ(g.wm.catchVerdict(), Catch::Unknown);
    for (int i = 0; i < 2; ++i) {
        ball += vel;
        vel *= decay;
    }
    g.step(13, ball, vel, their_9_and_our_4(false));
    EXPECT_TRUE(g.last().is(THEM, 9));
    EXPECT_EQ(g.wm.catchVerdict(), Catch::Legal);
}

TEST(LastKickerWorld, AStoppageEndsTheDoubtOfAnUncheckedTouch) {
    // As above, up to the step no sight checked; then the referee stops play: touches
    // before it no longer count.
    GoalieWorld g;
    their_kick_past_our_4(g);
    g.blindStep(12);
    ASSERT_EQ(g.wm.catchVerdict(), Catch::Unknown);
    g.wm.updatePlayMode("kick_in_r", GameTime(12, 0));
    EXPECT_EQ(g.wm.catchVerdict(), Catch::Legal);
    g.blindStep(13);
    EXPECT_EQ(g.wm.catchVerdict(), Catch::Legal);
}

TEST(LastKickerWorld, WhileOurGoalieHoldsTheBallNobodyElseTouchesIt) {
    // The ball in a goalie's hands at (-47.5, 0) with their 9 beside it. Our goalie's hold
    // leaves no touch to check; in their goalie's hold (here only a mode) their 9 may play.
    for (const char* mode : {"goalie_catch_ball_l", "goalie_catch_ball_r"}) {
        SCOPED_TRACE(mode);
        GoalieWorld g;
        g.wm.updatePlayMode(mode, GameTime(10, 0));
        g.step(10, {-47.5, 0.0}, {0.0, 0.0}, {{THEM, 9, {-46.8, 0.5}, false}});
        g.blindStep(11);
        EXPECT_EQ(g.wm.catchVerdict(), mode[std::strlen(mode) - 1] == 'l' ? Catch::Legal : Catch::Unknown);
    }
}

TEST(LastKickerWorld, OwnKickBesideAnOpponent) {
    // Our goalie kicks the ball at (-47.5, 0) away with their 9 beside it. A sight of the
    // ball where our kick sends it shows nothing to lay on their 9, with its velocity or
    // without. A ball well off that path without a velocity: their 9 touched it in the same
    // step too, and the referee forgets both kicks. A kick the world did not predict (the
    // server counted it, our record of the command does not have it) a velocity shows as
    // ours; a position alone cannot tell whether their 9 touched the ball too.
    struct Case {
        const char* name;
        bool vel_seen;
        Vector2D ball;
        bool predicted;
        BallTouchRecord::Kicker::Kind kind;
    };
    const Case cases[] = {
        {"velocity seen", true, {-46.0, 0.0}, true, BallTouchRecord::Kicker::Kind::Known},
        {"velocity not seen, on our kick's path", false, {-46.0, 0.0}, true, BallTouchRecord::Kicker::Kind::Known},
        {"velocity not seen, off our kick's path", false, {-46.6, 1.2}, true, BallTouchRecord::Kicker::Kind::None},
        {"velocity seen, our kick not predicted", true, {-46.0, 0.0}, false, BallTouchRecord::Kicker::Kind::Known},
        {"velocity not seen, our kick not predicted", false, {-46.0, 0.0}, false,
         BallTouchRecord::Kicker::Kind::Unknown},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GoalieWorld g;
        g.step(10, {-47.5, 0.0}, {0.0, 0.0}, {{THEM, 9, {-46.8, 0.5}, false}});
        if (c.predicted) {
            g.ownKick(10);
        } else {
            ++g.body.kick_count;
        }
        g.show_ball_vel = c.vel_seen;
        g.step(11, c.ball, {1.4, 0.0}, {{THEM, 9, {-46.8, 0.5}, false}});
        ASSERT_EQ(g.last().kind, c.kind);
        if (c.kind == BallTouchRecord::Kicker::Kind::Known) {
            EXPECT_TRUE(g.last().is(US, GOALIE));
        }
    }
}

TEST(LastKickerWorld, AStepWithAPlayerAtTheBallIsCheckedByThePosition) {
    // The same scene; the sight of 12 shows the ball but not its velocity. On its free path
    // nobody touched it; pushed off it by more than the sight's error, somebody did (our 4
    // or their 9, both still at it: no longer a known legal catch).
    for (const bool on_path : {true, false}) {
        SCOPED_TRACE(on_path ? "on its path" : "off its path");
        GoalieWorld g;
        const double decay = rcsc::ServerParam::i().ballDecay();
        const Vector2D vel = their_kick_past_our_4(g);
        ASSERT_TRUE(g.last().is(THEM, 9));
        g.show_ball_vel = false;
        const Vector2D ball = KICKED_BALL + (on_path ? vel : Vector2D(-0.2, 1.6));
        g.step(12, ball, vel * decay, their_9_and_our_4(false));
        if (on_path) {
            EXPECT_TRUE(g.last().is(THEM, 9));
            EXPECT_EQ(g.wm.catchVerdict(), Catch::Legal);
        } else {
            EXPECT_FALSE(g.last().is(THEM, 9));
            EXPECT_NE(g.wm.catchVerdict(), Catch::Legal);
        }
    }
}

TEST(LastKickerWorld, AnUncheckedTouchASightCannotCompareStaysUnknown) {
    // Their 9 shot last; the ball lies still beside our 4 at 10, is out of sight for eleven
    // game times and is seen again where it lay, without its velocity: too long after its
    // last known state to compare, so our 4 may have played it and brought it back.
    GoalieWorld g;
    g.wm.ballTouchRecordRef().addKick(THEM, 9, GameTime(8, 0), mode_of("play_on"));
    const Vector2D mate(-39.4, 0.3);
    g.step(10, {-40.0, 0.0}, {0.0, 0.0}, {{US, 4, mate, false}});
    for (long t = 11; t <= 21; ++t) g.blindStep(t);
    g.show_ball_vel = false;
    g.step(22, {-40.0, 0.0}, {0.0, 0.0}, {{US, 4, mate, false}});
    EXPECT_EQ(g.last().kind, BallTouchRecord::Kicker::Kind::Unknown);
}

TEST(LastKickerWorld, BallBouncedOffAPlayerIsNotAKick) {
    // Our 4 kicks at 10 towards our goal; at 11 the ball meets their 9 and bounces back at a
    // tenth of its speed. The server counts no kick for that: the last kicker is our 4.
    GoalieWorld g;
    const double decay = rcsc::ServerParam::i().ballDecay();
    const Vector2D opp(-43.6, 0.0);
    g.step(10, {-40.0, 0.0}, {0.0, 0.0}, {{US, 4, {-39.4, 0.3}, false}, {THEM, 9, opp, false}});
    const Vector2D vel(-1.6 * decay, 0.0);
    g.step(11, {-41.6, 0.0}, vel, {{US, 4, {-39.4, 0.3}, true}, {THEM, 9, opp, false}});
    ASSERT_TRUE(g.last().is(US, 4));
    g.step(12, {-43.0, 0.0}, vel * decay * -0.1, {{US, 4, {-38.5, 1.0}, false}, {THEM, 9, opp, false}});
    EXPECT_TRUE(g.last().is(US, 4));
    EXPECT_EQ(g.wm.catchVerdict(), Catch::BackPass);
}

TEST(LastKickerWorld, AChangeSeenAfterTooLongIsNobodys) {
    // The ball lies still beside our 4 at 10; its velocity is seen again `gap` game times
    // later, changed. Within three game times the change is our 4's; after longer anyone
    // may have come and gone.
    for (const int gap : {2, 3, 4, 6}) {
        SCOPED_TRACE(gap);
        GoalieWorld g;
        const Vector2D mate(-39.4, 0.3);
        g.step(10, {-40.0, 0.0}, {0.0, 0.0}, {{US, 4, mate, false}, {THEM, 9, {-30.0, 8.0}, false}});
        for (int t = 11; t < 10 + gap; ++t) g.blindStep(t);
        const double decay = rcsc::ServerParam::i().ballDecay();
        g.step(10 + gap, {-41.6, 0.0}, {-1.6 * decay, 0.0}, {{US, 4, mate, false}, {THEM, 9, {-30.0, 8.0}, false}});
        if (gap <= 3) {
            EXPECT_TRUE(g.last().is(US, 4));
        } else {
            EXPECT_EQ(g.last().kind, BallTouchRecord::Kicker::Kind::Unknown);
        }
    }
}

TEST(LastKickerWorld, OwnKickHeardPassAndStoppage) {
    GoalieWorld g;
    g.step(10, {-47.5, 0.0}, {0.0, 0.0}, {});
    g.ownKick(10);
    g.step(11, {-46.0, 0.0}, {1.4, 0.0}, {});
    EXPECT_TRUE(g.last().is(US, GOALIE)) << "own kick";
    EXPECT_EQ(g.last().time, GameTime(10, 0));

    // A teammate's pass heard at 12 names its kicker, of 11.
    g.audio->setPass(6, 2, Vector2D(-30.0, 10.0), Vector2D(-35.0, 5.0), Vector2D(1.0, 1.0), GameTime(12, 0));
    g.step(12, {-40.0, 0.0}, {0.0, 0.0}, {});
    EXPECT_TRUE(g.last().is(US, 6)) << "heard pass";
    EXPECT_EQ(g.last().time, GameTime(11, 0));
    EXPECT_EQ(g.wm.catchVerdict(), Catch::BackPass);
    // The shoot-out knows no back passes.
    g.wm.setGameMode(mode_of("penalty_taken_r"));
    EXPECT_EQ(g.wm.catchVerdict(), Catch::Legal);
    g.wm.setGameMode(mode_of("play_on"));

    // Back to play_on changes nothing; a stoppage clears the record.
    g.wm.updatePlayMode("play_on", GameTime(12, 0));
    EXPECT_TRUE(g.last().is(US, 6));
    g.wm.updatePlayMode("kick_in_r", GameTime(13, 0));
    EXPECT_EQ(g.last().kind, BallTouchRecord::Kicker::Kind::None);
    EXPECT_EQ(g.wm.catchVerdict(), Catch::Legal);

    // A kick of ours counted after a stoppage that came later does not survive it.
    g.ownKick(13);
    g.wm.updatePlayMode("play_on", GameTime(14, 0));
    g.wm.updatePlayMode("free_kick_r", GameTime(14, 0));
    g.step(14, {-40.0, 0.0}, {0.0, 0.0}, {});
    EXPECT_EQ(g.last().kind, BallTouchRecord::Kicker::Kind::None);
}

TEST(LastKickerWorld, SetPlayKickerThatDashedMayNotKick) {
    GoalieWorld g;
    // Our free kick: the goalie kicks at 10, then the ball is at its feet again. Kicking
    // in place is allowed; after a dash the ball is out of its reach until another player
    // has touched it.
    g.wm.updatePlayMode("free_kick_l", GameTime(10, 0));
    g.step(10, {-47.5, 0.0}, {0.0, 0.0}, {});
    g.ownKick(10);
    g.wm.updatePlayMode("play_on", GameTime(10, 0));
    g.step(11, {-47.4, 0.0}, {0.0, 0.0}, {});
    EXPECT_TRUE(g.wm.ballTouchRecord().selfIsSetPlayKicker());
    EXPECT_FALSE(g.wm.selfRetouchBarred());
    EXPECT_TRUE(g.wm.self().isKickable());
    rcsc::ActionEffector effector(g.wm);
    EXPECT_TRUE(effector.setKick(30.0, rcsc::AngleDeg(0.0)));

    ++g.body.dash_count;
    g.step(12, {-47.4, 0.0}, {0.0, 0.0}, {});
    EXPECT_TRUE(g.wm.selfRetouchBarred());
    EXPECT_FALSE(g.wm.self().isKickable());
    EXPECT_EQ(g.wm.interceptTable().selfReachCycle(), rcsc::InterceptTable::NOT_REACHABLE);
    rcsc::ActionEffector barred(g.wm);
    EXPECT_FALSE(barred.setKick(30.0, rcsc::AngleDeg(0.0)));
    EXPECT_FALSE(barred.setTackle(0.0, false));

    // A teammate plays it: the restriction ends.
    g.step(13, {-47.4, 0.0}, {0.0, 0.0}, {{US, 4, {-46.8, 0.2}, false}});
    g.step(14, {-46.0, 0.0}, {1.5 * rcsc::ServerParam::i().ballDecay(), 0.0}, {{US, 4, {-46.8, 0.2}, true}});
    EXPECT_TRUE(g.last().is(US, 4));
    EXPECT_FALSE(g.wm.selfRetouchBarred());
}

TEST(LastKickerWorld, APassBackSeenOnItsPathStaysTheKickers) {
    // Our 4 passes back at 10 from 30 m (the ball at (-18, 0) at rest beside it) and stays
    // near the ball for a step; the sight after that shows the ball on its free path without
    // its velocity (beyond 20 m the server often drops it). Nobody touched the ball: it is
    // our 4's pass, a back pass, whoever else stood at it, however the pass was known (seen
    // kicking with or without our 5 kicking in the same step, or heard). In a game time no
    // sight checks, a touch by the passer alone would change nothing; one by their 9 would.
    struct Case {
        const char* name;
        bool kick_seen;     // a sight at 11 shows our 4 kicking and the velocity
        bool heard;         // our 4's pass message heard at 11
        bool second_kicker; // our 5 seen kicking at 11 too, and near the ball after
        bool opponent;      // their 9 within reach of the ball at 11 and after
        bool sight_12;      // else none at 12 and the sight without the velocity is at 13
    };
    const Case cases[] = {
        {"the passer beside the ball", true, false, false, false, true},
        {"the passer and an opponent beside it", true, false, false, true, true},
        {"two of ours kicked in the same step", true, false, true, false, true},
        {"a game time unseen, the passer alone", true, false, false, false, false},
        {"a game time unseen, then on its path", true, false, false, true, false},
        {"the kick not seen, the pass heard", false, true, false, true, false},
    };
    const double decay = rcsc::ServerParam::i().ballDecay();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GoalieWorld g;
        auto players = [&](const Vector2D& mate, bool kicking) {
            std::vector<GoalieWorld::Seen> v{{US, 4, mate, kicking}};
            if (c.second_kicker) v.push_back({US, 5, mate + Vector2D(0.0, -1.0), kicking});
            if (c.opponent) v.push_back({THEM, 9, {-21.0, 1.5}, false});
            return v;
        };
        g.step(10, {-18.0, 0.0}, {0.0, 0.0}, players({-17.4, 0.3}, false));
        Vector2D ball(-20.0, 0.0);
        Vector2D vel(-2.0 * decay, 0.0);
        if (c.heard) g.audio->setPass(4, 1, Vector2D(-40.0, 0.0), ball, vel, GameTime(11, 0));
        if (c.kick_seen) {
            g.step(11, ball, vel, players({-19.0, 0.3}, true));
            ASSERT_EQ(g.last().side, US);
        } else {
            g.blindStep(11);
        }
        g.show_ball_vel = false;
        long t = 12;
        if (!c.sight_12) {
            g.blindStep(t);
            EXPECT_EQ(g.wm.catchVerdict(), c.opponent ? Catch::Unknown : Catch::BackPass);
            ball += vel;
            vel *= decay;
            ++t;
        }
        ball += vel;
        vel *= decay;
        g.step(t, ball, vel, players({-19.5, 0.3}, false));
        EXPECT_EQ(g.last().kind, BallTouchRecord::Kicker::Kind::Known);
        EXPECT_EQ(g.last().side, US);
        EXPECT_EQ(g.wm.catchVerdict(), Catch::BackPass);
    }
}

TEST(LastKickerWorld, OurKickIsComparedWithTheNextSights) {
    // Their 9 shot last. Our goalie kicks the ball at (-47.5, 0) at 10 towards our 4 two
    // metres ahead; the sight of 11 shows the ball where our kick sends it, with or without
    // its velocity, and that of 12 without it. Our kick after their shot: a legal catch.
    // Then our 4 plays the ball back at 12 unseen (no sight at 13, and the one at 14 does not
    // show the kick flag of 12): its velocity at 14 names our 4, a back pass.
    for (const bool vel_11 : {true, false}) {
        SCOPED_TRACE(vel_11 ? "velocity seen at 11" : "velocity not seen at 11");
        GoalieWorld g;
        g.wm.ballTouchRecordRef().addKick(THEM, 9, GameTime(8, 0), mode_of("play_on"));
        const Vector2D mate(-44.5, 0.8);
        g.step(10, {-47.5, 0.0}, {0.0, 0.0}, {{US, 4, mate, false}});
        g.ownKick(10);
        g.show_ball_vel = vel_11;
        g.step(11, {-46.0, 0.0}, {1.4, 0.0}, {{US, 4, mate, false}});
        g.show_ball_vel = false;
        const double decay = rcsc::ServerParam::i().ballDecay();
        g.step(12, {-44.6, 0.0}, {1.4 * decay, 0.0}, {{US, 4, mate, false}});
        EXPECT_TRUE(g.last().is(US, GOALIE));
        EXPECT_EQ(g.wm.catchVerdict(), Catch::Legal);
        g.blindStep(13);
        g.show_ball_vel = true;
        g.step(14, {-47.3, 0.0}, {-1.4 * decay * decay, 0.0}, {{US, 4, mate, false}});
        EXPECT_TRUE(g.last().is(US, 4));
        EXPECT_EQ(g.wm.catchVerdict(), Catch::BackPass);
    }
}

TEST(LastKickerWorld, AStepNoSightChecksAfterOurGoaliesKickIsOpen) {
    // Their 9 shot last, our goalie played the ball towards our 4, and the game time after
    // the sight of 11 no sight checks: a touch by our 4 would make a catch a back pass,
    // although our 4 is of the last kicker's team.
    GoalieWorld g;
    g.wm.ballTouchRecordRef().addKick(THEM, 9, GameTime(8, 0), mode_of("play_on"));
    const Vector2D mate(-44.5, 0.8);
    g.step(10, {-47.5, 0.0}, {0.0, 0.0}, {{US, 4, mate, false}});
    g.ownKick(10);
    g.step(11, {-46.0, 0.0}, {1.4, 0.0}, {{US, 4, mate, false}});
    ASSERT_EQ(g.wm.catchVerdict(), Catch::Legal);
    g.blindStep(12);
    EXPECT_EQ(g.wm.catchVerdict(), Catch::Unknown);
}

TEST(LastKickerWorld, AKickFlagOverAnUnchangedVelocityMissedTheBall) {
    // Their 9's shot rolls past our 4, which is seen kicking at 12. The server shows the
    // flag after a kick that missed the ball too: with the velocity as it rolled on, the
    // shot is still their 9's; a ball that changed is our 4's.
    for (const bool changed : {false, true}) {
        SCOPED_TRACE(changed ? "velocity changed" : "velocity as it rolled on");
        GoalieWorld g;
        const double decay = rcsc::ServerParam::i().ballDecay();
        const Vector2D vel = their_kick_past_our_4(g);
        ASSERT_TRUE(g.last().is(THEM, 9));
        const Vector2D next_vel = changed ? Vector2D(-0.2, 1.2) : vel;
        g.step(12, KICKED_BALL + next_vel, next_vel * decay,
               {{THEM, 9, {-39.4, 0.3}, false}, {US, 4, {-42.2, 0.6}, true}});
        if (changed) {
            EXPECT_TRUE(g.last().is(US, 4));
            EXPECT_EQ(g.wm.catchVerdict(), Catch::BackPass);
        } else {
            EXPECT_TRUE(g.last().is(THEM, 9));
            EXPECT_EQ(g.wm.catchVerdict(), Catch::Legal);
        }
    }
}

TEST(LastKickerWorld, AChangeIsLaidOnAPlayerRememberedAtTheBall) {
    // Their 9 and our 4 stand at the ball at 10; at 11 the ball runs towards our goal, our 4
    // is seen without a kick flag and their 9 is not in the sight: it is their 9's kick.
    GoalieWorld g;
    // Far enough that a player missing from the sight is not taken for a ghost.
    g.self = Vector2D(-52.0, 18.0);
    const Vector2D mate(-41.0, 1.0);
    g.step(10, {-40.0, 0.0}, {0.0, 0.0}, {{US, 4, mate, false}, {THEM, 9, {-39.4, 0.3}, false}});
    const double decay = rcsc::ServerParam::i().ballDecay();
    g.step(11, {-41.6, 0.0}, {-1.6 * decay, 0.0}, {{US, 4, mate, false}});
    EXPECT_TRUE(g.last().is(THEM, 9));
    EXPECT_EQ(g.wm.catchVerdict(), Catch::Legal);
}

TEST(LastKickerWorld, ABallRollingIntoTheGoalPostRebounds) {
    // Their 9 shot last; the ball meets our left post at (-52.44, 7.08) with our 4 beside
    // it, and comes back: the post's rebound, no kick of our 4. The same path shifted `dx`
    // towards the field passes the post within the sights' error and a 0.3 m margin of
    // touching it up to about half a metre: still a rebound; shifted 0.7 m it passes clear,
    // and the turn is our 4's.
    struct Case {
        double dx;
        bool rebound;
    };
    const Case cases[] = {{0.0, true}, {0.52, true}, {0.7, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dx);
        GoalieWorld g;
        g.self = Vector2D(-52.0, 0.0);
        g.wm.ballTouchRecordRef().addKick(THEM, 9, GameTime(8, 0), mode_of("play_on"));
        const Vector2D mate(-50.8 + c.dx, 6.8);
        g.step(10, {-51.5 + c.dx, 6.0}, {-0.8, 0.9}, {{US, 4, mate, false}});
        g.step(11, {-51.9 + c.dx, 6.4}, {0.5, -0.4}, {{US, 4, mate, false}});
        if (c.rebound) {
            EXPECT_TRUE(g.last().is(THEM, 9));
            EXPECT_EQ(g.wm.catchVerdict(), Catch::Legal);
        } else {
            EXPECT_TRUE(g.last().is(US, 4));
        }
    }
}

TEST(LastKickerWorld, ARefereePlacementIsNoKick) {
    // The ball rolls out over the top line past our 4; the referee gives us the kick-in at
    // 21 and places the ball at (-30, -34), 0.5 m from our 4. The placement is nobody's
    // kick: our 4 is no set-play kicker. When our 4 then takes the kick-in, it is.
    for (const bool taken : {false, true}) {
        SCOPED_TRACE(taken ? "kick-in taken" : "ball placed");
        GoalieWorld g;
        const Vector2D mate(-29.6, -32.5);
        g.step(19, {-30.0, -31.0}, {0.0, -2.0}, {{US, 4, mate, false}});
        const double decay = rcsc::ServerParam::i().ballDecay();
        g.step(20, {-30.0, -33.0}, {0.0, -2.0 * decay}, {{US, 4, mate, false}});
        g.wm.updatePlayMode("kick_in_l", GameTime(21, 0));
        g.blindStep(21);
        const Vector2D at_ball(-29.8, -33.5);
        g.step(22, {-30.0, -34.0}, {0.0, 0.0}, {{US, 4, at_ball, false}});
        if (!taken) {
            EXPECT_EQ(g.last().kind, BallTouchRecord::Kicker::Kind::None);
            EXPECT_EQ(g.wm.ballTouchRecord().teammateSetPlayKicker(), rcsc::UNUM_UNKNOWN);
            continue;
        }
        g.wm.updatePlayMode("play_on", GameTime(23, 0));
        g.step(23, {-31.5, -33.9}, {-1.5 * decay, 0.1}, {{US, 4, at_ball, true}});
        EXPECT_TRUE(g.last().is(US, 4));
        EXPECT_EQ(g.wm.ballTouchRecord().teammateSetPlayKicker(), 4);
    }
}

TEST(LastKickerWorld, AnUncheckedStepBesideTheLastKickersTeamKeepsThatTeam) {
    // Our 4 kicked last (at 8). The sights show the ball but never its velocity, so no sight
    // can check a step: the ball lies at (-40, 0) with one player beside it at 10 and 11.
    // A teammate other than 4 may have touched it: still our team's kick, its number no
    // longer known (a catch stays a back pass). Our 4 itself changes nothing; an opponent
    // makes the kicker unknown.
    struct Case {
        const char* name;
        rcsc::SideID side;
        int unum;
        BallTouchRecord::Kicker::Kind kind;
        int kicker;
        Catch verdict;
    };
    const Case cases[] = {
        {"another teammate", US, 5, BallTouchRecord::Kicker::Kind::Known, rcsc::UNUM_UNKNOWN, Catch::BackPass},
        {"the last kicker", US, 4, BallTouchRecord::Kicker::Kind::Known, 4, Catch::BackPass},
        {"an opponent", THEM, 9, BallTouchRecord::Kicker::Kind::Unknown, rcsc::UNUM_UNKNOWN, Catch::Unknown},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GoalieWorld g;
        g.wm.ballTouchRecordRef().addKick(US, 4, GameTime(8, 0), mode_of("play_on"));
        g.show_ball_vel = false;
        const std::vector<GoalieWorld::Seen> beside{{c.side, c.unum, {-39.4, 0.3}, false}};
        g.step(10, {-40.0, 0.0}, {0.0, 0.0}, beside);
        ASSERT_TRUE(g.last().is(US, 4));
        g.step(11, {-40.0, 0.0}, {0.0, 0.0}, beside);
        EXPECT_EQ(g.last().kind, c.kind);
        EXPECT_EQ(g.last().unum, c.kicker);
        if (c.kind == BallTouchRecord::Kicker::Kind::Known) {
            EXPECT_EQ(g.last().side, US);
            EXPECT_EQ(g.last().time, GameTime(c.unum == 4 ? 8 : 10, 0));
        }
        EXPECT_EQ(g.wm.catchVerdict(), c.verdict);
    }
}

TEST(LastKickerWorld, AGoalKickIsAKickOnceTheBallMoves) {
    // Our goal kick lasts until the ball leaves the area: the referee's placement leaves it
    // at rest, while a ball seen moving within the area was kicked. Our 4 kicks at 10.
    for (const bool kicked : {true, false}) {
        SCOPED_TRACE(kicked ? "kicked" : "placed");
        GoalieWorld g;
        g.wm.updatePlayMode("goal_kick_l", GameTime(9, 0));
        const Vector2D mate(-47.6, 6.5);
        g.step(10, {-47.0, 6.0}, {0.0, 0.0}, {{US, 4, mate, false}});
        const double decay = rcsc::ServerParam::i().ballDecay();
        if (kicked) {
            g.step(11, {-45.6, 6.0}, {1.4 * decay, 0.0}, {{US, 4, mate, true}});
            EXPECT_TRUE(g.last().is(US, 4));
            EXPECT_EQ(g.wm.ballTouchRecord().teammateSetPlayKicker(), 4);
        } else {
            g.step(11, {-47.0, 8.0}, {0.0, 0.0}, {{US, 4, mate, false}});
            EXPECT_EQ(g.last().kind, BallTouchRecord::Kicker::Kind::None);
        }
    }
}

TEST(LastKickerWorld, OnlyASlowBallComingBackBouncedOffAPlayer) {
    // The scene of the bounce above: at 12 the ball near their 9 moves at `rate` times the
    // speed it would have had, backwards or on. Back at under a quarter of it, it bounced
    // off their 9; faster back, or slowed on its way, their 9 played it.
    struct Case {
        double rate;   // negative: backwards
        bool bounced;
    };
    const Case cases[] = {{-0.2, true}, {-0.3, false}, {0.2, false}};
    const double decay = rcsc::ServerParam::i().ballDecay();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rate);
        GoalieWorld g;
        const Vector2D opp(-43.6, 0.0);
        g.step(10, {-40.0, 0.0}, {0.0, 0.0}, {{US, 4, {-39.4, 0.3}, false}, {THEM, 9, opp, false}});
        const Vector2D vel(-1.6 * decay, 0.0);
        g.step(11, {-41.6, 0.0}, vel, {{US, 4, {-39.4, 0.3}, true}, {THEM, 9, opp, false}});
        ASSERT_TRUE(g.last().is(US, 4));
        g.step(12, {-43.0, 0.0}, vel * decay * c.rate, {{US, 4, {-38.5, 1.0}, false}, {THEM, 9, opp, false}});
        if (c.bounced) {
            EXPECT_TRUE(g.last().is(US, 4));
        } else {
            EXPECT_TRUE(g.last().is(THEM, 9));
        }
    }
}

TEST(LastKickerWorld, ASightComparesWithTheKnownBallUpToTenGameTimesLater) {
    // As above, with the ball seen again where it lay after `gap` game times: up to ten the
    // position shows that nobody moved it, their 9's shot stands; after eleven it cannot be
    // compared, and our 4 beside it may have played it.
    for (const int gap : {10, 11}) {
        SCOPED_TRACE(gap);
        GoalieWorld g;
        g.wm.ballTouchRecordRef().addKick(THEM, 9, GameTime(8, 0), mode_of("play_on"));
        const Vector2D mate(-39.4, 0.3);
        g.step(10, {-40.0, 0.0}, {0.0, 0.0}, {{US, 4, mate, false}});
        for (long t = 11; t < 10 + gap; ++t) g.blindStep(t);
        g.show_ball_vel = false;
        g.step(10 + gap, {-40.0, 0.0}, {0.0, 0.0}, {{US, 4, mate, false}});
        if (gap <= 10) {
            EXPECT_TRUE(g.last().is(THEM, 9));
        } else {
            EXPECT_EQ(g.last().kind, BallTouchRecord::Kicker::Kind::Unknown);
        }
    }
}

TEST(LastKickerWorld, AChangeIsLaidOnARememberedPlayerOnlyWithinItsGrownReach) {
    // Their 9 stood `dist` metres from the ball at 10 and is missing from the later sights;
    // the ball is seen again `gap` game times on, changed, with our 4 far from it. Their 9's
    // reach grows by a kicker's step per game time and by the doubt of its unseen position:
    // within it, the change is their 9's; beyond, nobody's.
    struct Case {
        int gap;
        double dist;
        bool theirs;
    };
    const Case cases[] = {{1, 3.3, true}, {1, 4.2, false}, {2, 4.5, true}, {2, 7.0, false}};
    const double decay = rcsc::ServerParam::i().ballDecay();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "gap " << c.gap << ", " << c.dist << " m");
        GoalieWorld g;
        g.self = Vector2D(-52.0, 18.0);
        const Vector2D mate(-46.0, 5.0);
        g.step(10, {-40.0, 0.0}, {0.0, 0.0}, {{US, 4, mate, false}, {THEM, 9, {-40.0 + c.dist, 0.0}, false}});
        for (long t = 11; t < 10 + c.gap; ++t) g.blindStep(t);
        g.step(10 + c.gap, {-41.6, 0.0}, {-1.6 * decay, 0.0}, {{US, 4, mate, false}});
        if (c.theirs) {
            EXPECT_TRUE(g.last().is(THEM, 9));
        } else {
            EXPECT_EQ(g.last().kind, BallTouchRecord::Kicker::Kind::Unknown);
        }
    }
}

TEST(LastKickerWorld, OurCollisionWithTheBallIsNoKickOfAPlayerBesideIt) {
    // The ball lies at (-46.5, 0) with their 9 beside it; at 11 it is seen moving back
    // towards us. When our sense_body reports a collision with the ball, the change is ours;
    // without one, their 9 played it.
    for (const bool collided : {true, false}) {
        SCOPED_TRACE(collided ? "collision" : "no collision");
        GoalieWorld g;
        const Vector2D opp(-45.8, 0.4);
        g.step(10, {-46.5, 0.0}, {0.0, 0.0}, {{THEM, 9, opp, false}});
        g.body.collision_ball = collided;
        g.step(11, {-46.9, 0.1}, {-0.4 * rcsc::ServerParam::i().ballDecay(), 0.1}, {{THEM, 9, opp, false}});
        if (collided) {
            EXPECT_EQ(g.last().kind, BallTouchRecord::Kicker::Kind::None);
        } else {
            EXPECT_TRUE(g.last().is(THEM, 9));
        }
    }
}

TEST(LastKickerWorld, ASightOfTheVelocityEndsTheComparisonWithOurKick) {
    // Our goalie kicks at 10 as above. At 12 the ball has turned with nobody near it. After
    // a sight of the velocity at 11 the known state is that sight: somebody unseen turned
    // it. With only the position seen at 11 the known state is still our kick: the turn is
    // our kick not doing quite what we predicted, and the ball stays ours.
    for (const bool vel_11 : {true, false}) {
        SCOPED_TRACE(vel_11 ? "velocity seen at 11" : "velocity not seen at 11");
        GoalieWorld g;
        g.step(10, {-47.5, 0.0}, {0.0, 0.0}, {});
        g.ownKick(10);
        g.show_ball_vel = vel_11;
        g.step(11, {-46.0, 0.0}, {1.4, 0.0}, {});
        ASSERT_TRUE(g.last().is(US, GOALIE));
        g.show_ball_vel = true;
        g.step(12, {-45.5, 1.2}, {0.0, 1.2}, {});
        if (vel_11) {
            EXPECT_EQ(g.last().kind, BallTouchRecord::Kicker::Kind::Unknown);
        } else {
            EXPECT_TRUE(g.last().is(US, GOALIE));
        }
    }
}

TEST(LastKickerWorld, AGoalKickBallSeenAlmostAtRestWasPlaced) {
    // In our goal kick the referee brings the ball into the area; the sight of 10 shows it
    // at `speed`, with our 4 beside it shown kicking. Slower than a tenth of a
    // metre a game time, it lies where the referee put it; faster, our 4 kicked it.
    for (const double speed : {0.07, 0.13}) {
        SCOPED_TRACE(speed);
        GoalieWorld g;
        g.wm.updatePlayMode("goal_kick_l", GameTime(8, 0));
        g.step(9, {-47.0, 4.0}, {0.0, 2.0}, {});
        g.step(10, {-47.0, 6.0}, {speed, 0.0}, {{US, 4, {-47.6, 6.5}, true}});
        if (speed < 0.1) {
            EXPECT_EQ(g.last().kind, BallTouchRecord::Kicker::Kind::None);
        } else {
            EXPECT_TRUE(g.last().is(US, 4));
        }
    }
}

TEST(LastKickerWorld, AKickFlagSeenAfterALongUnseenSpellNamesTheKicker) {
    // The ball lay at (-40, 0) at 10 and is seen again only at 22, moving, with their 9 shown
    // kicking `away` metres from where the ball was in the step before: too late to compare
    // with the ball of 10, the flag still names their 9 within its kickable area, a kicker's
    // step and the sight's error (2.67 m at this distance), and nobody beyond.
    const double decay = rcsc::ServerParam::i().ballDecay();
    for (const double away : {0.6, 2.45, 3.0}) {
        SCOPED_TRACE(away);
        GoalieWorld g;
        g.step(10, {-40.0, 0.0}, {0.0, 0.0}, {});
        for (long t = 11; t < 22; ++t) g.blindStep(t);
        g.step(22, {-38.5, 0.0}, {1.5 * decay, 0.0}, {{THEM, 9, {-40.0, away}, true}});
        if (away < 2.67) {
            EXPECT_TRUE(g.last().is(THEM, 9));
        } else {
            EXPECT_EQ(g.last().kind, BallTouchRecord::Kicker::Kind::None);
        }
    }
}

TEST(LastKickerWorld, AHeardPassIsComparedWithinItsMessagesDoubt) {
    // Our 4 at the ball at 10; its pass is heard at 11: the ball at (-44, 0) moving (1, 0). At 12 a sight without
    // the velocity shows the ball `off` metres to the side of where it would have rolled,
    // their 9 beside it. Within the sights' error and the message's doubt the ball is on
    // its path and the pass stands; beyond them their 9 played it.
    struct Case {
        double off;
        bool theirs;
    };
    const Case cases[] = {{1.1, false}, {1.32, false}, {1.55, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.off);
        GoalieWorld g;
        g.step(10, {-45.0, 0.0}, {0.0, 0.0}, {{US, 4, {-45.6, 0.5}, false}});
        g.audio->setPass(4, 9, Vector2D(-35.0, 0.0), Vector2D(-44.0, 0.0), Vector2D(1.0, 0.0), GameTime(11, 0));
        g.blindStep(11);
        ASSERT_TRUE(g.last().is(US, 4));
        g.show_ball_vel = false;
        g.step(12, {-43.0, c.off}, {1.0, 0.0}, {{THEM, 9, {-43.3, 2.6}, false}});
        if (c.theirs) {
            EXPECT_TRUE(g.last().is(THEM, 9));
        } else {
            EXPECT_TRUE(g.last().is(US, 4));
        }
    }
}

}  // namespace

TEST(LastKickerWorld, AFreshTackleSeenOnTheNextSightNamesTheTackler) {
    // Their 9 and our 4 stand at the ball; at 11 the ball has moved and their 9 is shown
    // starting a tackle, our 4 without a flag. Seen in the game time before, the tackle is
    // new and moved the ball: their 9 touched it. With a game time unseen between, the
    // tackle may be an older one, and both stood at the ball: nobody can be named.
    for (const bool consecutive : {true, false}) {
        SCOPED_TRACE(consecutive ? "sights one game time apart" : "a game time unseen between");
        GoalieWorld g;
        const Vector2D mate(-39.4, 0.3);
        const Vector2D opp(-40.5, -0.4);
        g.step(10, {-40.0, 0.0}, {0.0, 0.0}, {{US, 4, mate, false}, {THEM, 9, opp, false}});
        ASSERT_EQ(g.last().kind, BallTouchRecord::Kicker::Kind::None);
        const double decay = rcsc::ServerParam::i().ballDecay();
        const long seen = consecutive ? 11 : 12;
        if (!consecutive) g.blindStep(11);
        g.step(seen, {-41.6, 0.0}, {-1.6 * decay, 0.0},
               {{US, 4, mate, false}, {THEM, 9, opp, false, true}});
        if (consecutive) {
            ASSERT_EQ(g.last().kind, BallTouchRecord::Kicker::Kind::Known);
            EXPECT_EQ(g.last().side, THEM);
            EXPECT_EQ(g.last().unum, 9);
        } else {
            EXPECT_EQ(g.last().kind, BallTouchRecord::Kicker::Kind::Unknown);
        }
    }
}

// The smallest change of the seen velocity that counts as a kick: 0.12 m/cycle, plus 6 % of
// the ball's speed per game time between the sights (the server's noise), plus 1.2 % of the
// two sights' distances along the line of sight (the distance rounding) or 0.4 % across it
// (the direction rounding). Our 4 stands at the ball; a change is its kick, anything less
// the ball's free roll.
TEST(LastKickerWorld, AVelocityChangeCountsFromTheSightsRoundingAndTheBallsNoise) {
    struct Case {
        const char* name;
        Vector2D ball;    // seen at 10, 8 m in front of us (12 m when rolling)
        Vector2D vel;     // at 10
        Vector2D change;  // of the velocity seen at 10 + gap from the free roll
        bool kick;
        int gap = 1;      // game times between the two sights
    };
    const Vector2D still(0.0, 0.0);
    const Vector2D rolling(-2.0, 0.0);
    const Case cases[] = {
        // 0.12 + 0.012 x 16 = 0.31.
        {"along, 0.28", {-40.0, 0.0}, still, {-0.28, 0.0}, false},
        {"along, 0.345", {-40.0, 0.0}, still, {-0.345, 0.0}, true},
        // 0.12 + 0.004 x 16 = 0.18.
        {"across, 0.165", {-40.0, 0.0}, still, {0.0, 0.165}, false},
        {"across, 0.205", {-40.0, 0.0}, still, {0.0, 0.205}, true},
        // The same along a line of sight at 45 degrees (8 m away): about 0.12 + 0.012 x 16.4.
        {"diagonal, along 0.28", {-48.0 + 5.657, 5.657}, still, {0.198, 0.198}, false},
        {"diagonal, along 0.345", {-48.0 + 5.657, 5.657}, still, {0.244, 0.244}, true},
        // Rolling at 2 m/cycle: 0.12 + 0.06 x 2 + 0.012 x 22 = 0.50.
        {"rolling, along 0.45", {-36.0, 0.0}, rolling, {-0.45, 0.0}, false},
        {"rolling, along 0.56", {-36.0, 0.0}, rolling, {-0.56, 0.0}, true},
        // Seen again two game times on: twice the noise, 0.12 + 0.06 x 2 x 2 + 0.012 x (12 + 8.2).
        {"rolling, 2 apart, along 0.55", {-36.0, 0.0}, rolling, {-0.55, 0.0}, false, 2},
        {"rolling, 2 apart, along 0.66", {-36.0, 0.0}, rolling, {-0.66, 0.0}, true, 2},
    };
    const double decay = rcsc::ServerParam::i().ballDecay();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GoalieWorld g;
        const Vector2D mate = c.ball + Vector2D(0.6, 0.3);
        g.step(10, c.ball, c.vel, {{US, 4, mate, false}});
        ASSERT_EQ(g.last().kind, BallTouchRecord::Kicker::Kind::None);
        Vector2D pos = c.ball;
        for (int k = 0; k < c.gap; ++k) pos += c.vel * std::pow(decay, k);
        const Vector2D vel = c.vel * std::pow(decay, c.gap) + c.change;
        g.step(10 + c.gap, pos + c.change / decay, vel, {{US, 4, mate, false}});
        if (c.kick) {
            ASSERT_EQ(g.last().kind, BallTouchRecord::Kicker::Kind::Known);
            EXPECT_EQ(g.last().side, US);
            EXPECT_EQ(g.last().unum, 4);
        } else {
            EXPECT_EQ(g.last().kind, BallTouchRecord::Kicker::Kind::None);
        }
    }
}

// Only a player of the other team may have touched the ball beside a seen kick: a teammate
// of the kicker out of the sight changes nothing, an opponent out of it does while it may
// have reached the ball (its tackle distance, plus a step of 1.3 m, the sight's error and
// 0.6 m for the game time it went unseen: about 4.5 m here).
TEST(LastKickerWorld, OnlyAnotherTeamOutOfSightDoubtsASeenKick) {
    struct Case {
        const char* name;
        rcsc::SideID side;
        Vector2D pos;
        BallTouchRecord::Kicker::Kind kind;
    };
    const Case cases[] = {
        {"our 6 at the ball", US, {-40.3, -1.5}, BallTouchRecord::Kicker::Kind::Known},
        {"their 9 4 m away", THEM, {-37.0, -2.4}, BallTouchRecord::Kicker::Kind::Unknown},
        // Seen 4.8 m from the ball, beyond that reach.
        {"their 9 5 m away", THEM, {-35.0, -0.5}, BallTouchRecord::Kicker::Kind::Known},
    };
    const double decay = rcsc::ServerParam::i().ballDecay();
    const Vector2D mate(-39.4, 0.3);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GoalieWorld g;
        // Far enough that a player missing from the sight is not taken for a ghost.
        g.self = Vector2D(-52.0, 18.0);
        g.step(10, {-40.0, 0.0}, {0.0, 0.0}, {{US, 4, mate, false}, {c.side, c.side == US ? 6 : 9, c.pos, false}});
        g.step(11, {-41.6, 0.0}, {-1.6 * decay, 0.0}, {{US, 4, mate, true}});
        ASSERT_EQ(g.last().kind, c.kind);
        if (c.kind == BallTouchRecord::Kicker::Kind::Known) {
            EXPECT_EQ(g.last().side, US);
            EXPECT_EQ(g.last().unum, 4);
        }
    }
}
