// The kick detector's hearing and its memory of the decisions' play modes, run directly on
// a hand-built world and a record of its own.
#include <rcsc/message/audio_memory.h>
#include <rcsc/param/server_param.h>
#include <rcsc/player/ball_kick_detector.h>
#include <rcsc/player/ball_touch_record.h>
#include <rcsc/player/world_model.h>

#include <gtest/gtest.h>

using namespace rcsc;

namespace {

// We are the left 5; the ball far from everybody, so no decision notes a touch risk.
struct Hearing {
    Hearing() {
        ServerParam::instance().setDefaults();
        wm.init("Alpha", LEFT, 5, false);
        wm.setTime(GameTime(10, 0));
        wm.setGameMode(GameMode(GameMode::PlayOn, NEUTRAL, GameTime(1, 0)));
        wm.selfRef().setPos(Vector2D(-20.0, 0.0), 0);
        wm.ballRef().setPos(Vector2D(10.0, 0.0), 0);
        wm.ballRef().setVel(Vector2D(0.0, 0.0), 0);
        record.init(LEFT, 5);
    }
    // A pass message of `sender` heard at 11, about a kick at 10.
    void hear(int sender) {
        AudioMemory audio;
        audio.setPass(sender, 9, Vector2D(0.0, 0.0), Vector2D(10.0, 0.0), Vector2D(1.0, 0.0), GameTime(11, 0));
        detector.hear(audio, wm, GameTime(11, 0), GameTime(10, 0), &record);
    }

    WorldModel wm;
    BallKickDetector detector;
    BallTouchRecord record;
};

}  // namespace

// A pass message names a teammate's kick; a number out of range, or our own (our kicks
// come from our counters), names nobody.
TEST(BallKickDetector, AHeardPassNamesATeammate) {
    const struct {
        int sender;
        bool named;
    } cases[] = {{0, false}, {1, true}, {4, true}, {5, false}, {6, true}, {11, true}, {12, false}};
    for (const auto& c : cases) {
        Hearing h;
        h.hear(c.sender);
        if (c.named) {
            EXPECT_TRUE(h.record.last().is(LEFT, c.sender)) << c.sender;
            EXPECT_EQ(h.record.last().time, GameTime(10, 0)) << c.sender;
        } else {
            EXPECT_EQ(h.record.last().kind, BallTouchRecord::Kicker::Kind::None) << c.sender;
        }
    }
    // A message heard in an earlier game time is old news.
    Hearing h;
    AudioMemory audio;
    audio.setPass(6, 9, Vector2D(), Vector2D(10.0, 0.0), Vector2D(1.0, 0.0), GameTime(9, 0));
    h.detector.hear(audio, h.wm, GameTime(11, 0), GameTime(10, 0), &h.record);
    EXPECT_EQ(h.record.last().kind, BallTouchRecord::Kicker::Kind::None);
}

// A kick happened in the play mode of its own decision: a teammate's free kick heard after
// the referee's play_on is still a set-play kick, which bars its kicker.
TEST(BallKickDetector, AKickCountsInTheModeOfItsDecision) {
    for (const bool noted : {true, false}) {
        Hearing h;
        h.wm.setGameMode(GameMode(GameMode::FreeKick_, LEFT, GameTime(8, 0)));
        h.detector.noteDecision(h.wm);  // the decision of 10, in our free kick
        EXPECT_EQ(h.detector.modeAt(GameTime(10, 0), GameMode()).type(), GameMode::FreeKick_);
        h.wm.setGameMode(GameMode(GameMode::PlayOn, NEUTRAL, GameTime(11, 0)));
        if (!noted) {
            h.wm.setTime(GameTime(11, 0));
            h.detector.noteDecision(h.wm);
        }
        h.hear(6);
        ASSERT_TRUE(h.record.last().is(LEFT, 6));
        EXPECT_EQ(h.record.teammateSetPlayKicker(), noted ? 6 : UNUM_UNKNOWN) << noted;
    }
    // A game time no decision noted takes the current mode.
    BallKickDetector fresh;
    const GameMode current(GameMode::KickIn_, RIGHT, GameTime(3, 0));
    EXPECT_EQ(fresh.modeAt(GameTime(10, 0), current).type(), GameMode::KickIn_);
}

TEST(BallPathNearGoalPost, EachPostWithinItsMarginOfTouching) {
    // The four posts stand at x = +-52.44, y = +-7.07 (radius 0.06 outside the 14.02 m goal
    // mouth); a ball of size 0.085 touches one at 0.145 m from its centre. A path passing a
    // post at `pass` metres from its centre comes within 0.3 m of touching it when `pass` is
    // at most 0.445.
    ServerParam::instance().setDefaults();
    const double margin = 0.3;
    for (const double sx : {-1.0, 1.0}) {
        for (const double sy : {-1.0, 1.0}) {
            const Vector2D post(sx * 52.44, sy * 7.07);
            SCOPED_TRACE(testing::Message() << "post " << post.x << ", " << post.y);
            for (const double pass : {0.44, 0.45}) {
                // Across the pitch, past the post on its outer side: the nearest point lies
                // between the path's two points.
                const std::vector<Vector2D> path = {post + Vector2D(-3.0, sy * pass),
                                                    post + Vector2D(3.0, sy * pass)};
                EXPECT_EQ(ball_path_near_goal_post(path, margin), pass <= 0.445) << pass;
            }
            // A path of one point is no path; two points far on either side of the post, with
            // the post between them, are.
            EXPECT_FALSE(ball_path_near_goal_post({post}, margin));
            EXPECT_TRUE(ball_path_near_goal_post({post + Vector2D(0.0, -5.0), post + Vector2D(0.0, 5.0)}, margin));
        }
    }
    // Far from every post.
    EXPECT_FALSE(ball_path_near_goal_post({Vector2D(0.0, 0.0), Vector2D(40.0, 20.0)}, margin));
}

namespace {

// We are the left 5 at (-10, 0), the ball seen `ball_count` game times ago at the origin
// and one other player at (0, y), seen `count` game times ago. Two decisions follow
// without a sight: at the second one, the step after the first is unchecked exactly when
// the first found the player within reach of the ball.
bool unchecked_after_two_decisions(SideID side, double y, int count, int ball_count = 0, bool ghost = false) {
    ServerParam::instance().setDefaults();
    WorldModel wm;
    wm.init("Alpha", LEFT, 5, false);
    wm.setTime(GameTime(10, 0));
    wm.setGameMode(GameMode(GameMode::PlayOn, NEUTRAL, GameTime(1, 0)));
    wm.selfRef().setPos(Vector2D(-10.0, 0.0), 0);
    wm.ballRef().setPos(Vector2D(0.0, 0.0), ball_count);
    wm.ballRef().setVel(Vector2D(0.0, 0.0), ball_count);
    wm.ballRef().updateSelfRelated(wm.self().pos());
    PlayerObject& p = wm.addPlayer(side, 8, Vector2D(0.0, y), count);
    if (ghost) p.addGhostCount();
    wm.rebuildLists();
    BallKickDetector detector;
    detector.noteDecision(wm);
    EXPECT_FALSE(detector.touchUnchecked());
    wm.setTime(GameTime(11, 0));
    detector.noteDecision(wm);
    return detector.touchUnchecked();
}

}  // namespace

// Another player may touch the ball when it stands within its tackle distance (2 m, over
// the kickable area) plus 0.3 m, plus 3 % of its and the ball's distances from us (the
// sights' error), plus 0.6 m per game time either was not seen, up to 5 game times.
TEST(BallKickDetector, TouchRiskReachOfAPlayerAtTheBall) {
    const struct {
        const char* name;
        double y;
        int count;
        int ball_count;
        bool risk;
    } cases[] = {
        // 2.3 + 0.03 x (10 + 10.4) = 2.91 m.
        {"seen now, inside", 2.85, 0, 0, true},
        {"seen now, outside", 2.97, 0, 0, false},
        // ... + 3 x 0.6: 4.74 m.
        {"3 old, inside", 4.65, 3, 0, true},
        {"3 old, outside", 4.85, 3, 0, false},
        // ... + 5 x 0.6 at most: 5.95 m.
        {"7 old, inside", 5.75, 7, 0, true},
        {"7 old, outside", 6.15, 7, 0, false},
        // The ball's own age adds alike: 2 x 0.6 -> 4.13 m.
        {"ball 2 old, inside", 4.0, 0, 2, true},
        {"ball 2 old, outside", 4.25, 0, 2, false},
        // A player not seen for over 30 game times is no risk, however near.
        {"30 old", 1.0, 30, 0, true},
        {"31 old", 1.0, 31, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(unchecked_after_two_decisions(RIGHT, c.y, c.count, c.ball_count), c.risk);
        // A teammate is a risk alike (the record has no last kicker to keep).
        EXPECT_EQ(unchecked_after_two_decisions(LEFT, c.y, c.count, c.ball_count), c.risk);
    }
    EXPECT_FALSE(unchecked_after_two_decisions(RIGHT, 1.0, 0, 0, true)) << "a ghost";
}

namespace {

// The scene of unchecked_after_two_decisions with a play mode and a last kicker: a player
// of `side` 1 m from the ball, which is seen now or unknown.
struct RiskScene {
    GameMode mode = GameMode(GameMode::PlayOn, NEUTRAL, GameTime(1, 0));
    SideID side = RIGHT;
    bool ball_known = true;
    // The record's last kicker, if any.
    SideID last_side = NEUTRAL;
    int last_unum = 0;

    bool unchecked() const {
        ServerParam::instance().setDefaults();
        WorldModel wm;
        wm.init("Alpha", LEFT, 5, false);
        wm.setTime(GameTime(10, 0));
        wm.setGameMode(mode);
        wm.selfRef().setPos(Vector2D(-10.0, 0.0), 0);
        wm.ballRef().setPos(Vector2D(0.0, 0.0), ball_known ? 0 : BallObject::COUNT_NEVER);
        wm.ballRef().updateSelfRelated(wm.self().pos());
        // Without a ball, nobody near it: the unknown ball itself is the risk.
        wm.addPlayer(side, 8, ball_known ? Vector2D(0.0, 1.0) : Vector2D(-30.0, 30.0), 0);
        if (last_side != NEUTRAL) {
            wm.ballTouchRecordRef().addKick(last_side, last_unum, GameTime(9, 0),
                                            GameMode(GameMode::PlayOn, NEUTRAL, GameTime(1, 0)));
        }
        wm.rebuildLists();
        BallKickDetector detector;
        detector.noteDecision(wm);
        wm.setTime(GameTime(11, 0));
        detector.noteDecision(wm);
        return detector.touchUnchecked();
    }
};

}  // namespace

// Others may touch the ball in play, in a drop ball, a penalty kick taken, every set-play
// kick of either side and the other side's goalie holding the ball; not while our goalie
// holds it, nor in a stoppage or before the kick-off.
TEST(BallKickDetector, TouchRiskOnlyWhereOthersMayKick) {
    const struct {
        GameMode::Type type;
        SideID side;
        bool risk;
    } cases[] = {
        {GameMode::PlayOn, NEUTRAL, true},         {GameMode::DropBall, NEUTRAL, true},
        {GameMode::PenaltyTaken_, RIGHT, true},    {GameMode::KickIn_, LEFT, true},
        {GameMode::KickIn_, RIGHT, true},          {GameMode::CornerKick_, RIGHT, true},
        {GameMode::GoalKick_, LEFT, true},         {GameMode::GoalieCatch_, RIGHT, true},
        {GameMode::GoalieCatch_, LEFT, false},     {GameMode::BeforeKickOff, NEUTRAL, false},
        {GameMode::TimeOver, NEUTRAL, false},      {GameMode::AfterGoal_, RIGHT, false},
        {GameMode::OffSide_, RIGHT, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << GameMode::type_name(c.type) << " side " << c.side);
        RiskScene s;
        s.mode = GameMode(c.type, c.side, GameTime(9, 0));
        EXPECT_EQ(s.unchecked(), c.risk);
    }
}

// A ball we do not know where is a risk in itself. A risk that only players of the last
// kicker's team make is harmless (a touch by them leaves a kicker of that team), unless the
// last kicker is ourselves: then a teammate's touch changes the record.
TEST(BallKickDetector, TouchRiskOfTheLastKickersTeamIsHarmless) {
    RiskScene unknown_ball;
    unknown_ball.ball_known = false;
    EXPECT_TRUE(unknown_ball.unchecked());
    unknown_ball.last_side = RIGHT;
    unknown_ball.last_unum = 3;
    EXPECT_TRUE(unknown_ball.unchecked());

    const struct {
        const char* name;
        SideID near_side;
        SideID last_side;
        int last_unum;
        bool unchecked;
    } cases[] = {
        {"opponent near, no last kicker", RIGHT, NEUTRAL, 0, true},
        {"opponent near, their 3 last", RIGHT, RIGHT, 3, false},
        {"teammate near, their 3 last", LEFT, RIGHT, 3, true},
        {"teammate near, our 2 last", LEFT, LEFT, 2, false},
        {"opponent near, our 2 last", RIGHT, LEFT, 2, true},
        {"teammate near, ourselves last", LEFT, LEFT, 5, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RiskScene s;
        s.side = c.near_side;
        s.last_side = c.last_side;
        s.last_unum = c.last_unum;
        EXPECT_EQ(s.unchecked(), c.unchecked);
    }
}
