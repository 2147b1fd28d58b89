// The agent's play-mode routing and the roles' kick-or-move rule.
#include "program_fixture.h"

#include "roles/soccer_role.h"
#include "sample_player.h"

#include <gtest/gtest.h>

using rcsc::GameMode;
using rcsc::Vector2D;
using Route = SamplePlayer::Route;

TEST(SamplePlayerRouting, ModeTable)
{
    // Our side is LEFT.
    struct Case {
        GameMode::Type type;
        rcsc::SideID side;
        Route field;
        Route goalie;
    };
    const Case cases[] = {
        {GameMode::PlayOn, rcsc::NEUTRAL, Route::Role, Route::Role},
        {GameMode::KickIn_, rcsc::LEFT, Route::SetPlayKickIn, Route::GoalieFreeKick},
        {GameMode::CornerKick_, rcsc::LEFT, Route::SetPlayKickIn, Route::GoalieFreeKick},
        {GameMode::KickIn_, rcsc::RIGHT, Route::SetPlay, Route::GoalieFreeKick},
        {GameMode::CornerKick_, rcsc::RIGHT, Route::SetPlay, Route::GoalieFreeKick},
        {GameMode::BackPass_, rcsc::LEFT, Route::IndirectFreeKick, Route::IndirectFreeKick},
        {GameMode::BackPass_, rcsc::RIGHT, Route::IndirectFreeKick, Route::IndirectFreeKick},
        {GameMode::IndFreeKick_, rcsc::LEFT, Route::IndirectFreeKick, Route::IndirectFreeKick},
        {GameMode::IndFreeKick_, rcsc::RIGHT, Route::IndirectFreeKick, Route::IndirectFreeKick},
        {GameMode::PenaltySetup_, rcsc::LEFT, Route::PenaltyKick, Route::PenaltyKick},
        {GameMode::PenaltyTaken_, rcsc::RIGHT, Route::PenaltyKick, Route::PenaltyKick},
        {GameMode::PenaltyOnfield_, rcsc::RIGHT, Route::PenaltyKick, Route::PenaltyKick},
        {GameMode::PenaltyFoul_, rcsc::LEFT, Route::PenaltyKick, Route::PenaltyKick},
        {GameMode::KickOff_, rcsc::LEFT, Route::SetPlay, Route::GoalieFreeKick},
        {GameMode::GoalKick_, rcsc::LEFT, Route::SetPlay, Route::GoalieFreeKick},
        {GameMode::GoalieCatch_, rcsc::LEFT, Route::SetPlay, Route::GoalieFreeKick},
        {GameMode::FreeKick_, rcsc::RIGHT, Route::SetPlay, Route::GoalieFreeKick},
        {GameMode::OffSide_, rcsc::RIGHT, Route::SetPlay, Route::GoalieFreeKick},
        {GameMode::BeforeKickOff, rcsc::NEUTRAL, Route::SetPlay, Route::GoalieFreeKick},
        {GameMode::AfterGoal_, rcsc::LEFT, Route::SetPlay, Route::GoalieFreeKick},
        {GameMode::DropBall, rcsc::NEUTRAL, Route::SetPlay, Route::GoalieFreeKick},
    };
    for (const Case& c : cases) {
        const GameMode mode(c.type, c.side, rcsc::GameTime(0, 0));
        EXPECT_EQ(SamplePlayer::route_of(mode, rcsc::LEFT, false), c.field) << GameMode::type_name(c.type);
        EXPECT_EQ(SamplePlayer::route_of(mode, rcsc::LEFT, true), c.goalie) << GameMode::type_name(c.type);
        // Seen from the right side, "our" kick-in is the other one.
        if (c.type == GameMode::KickIn_ && c.side == rcsc::RIGHT) {
            EXPECT_EQ(SamplePlayer::route_of(mode, rcsc::RIGHT, false), Route::SetPlayKickIn);
        }
    }
}

TEST(SoccerRoleRule, NearerKickableTeammateTakesTheBall)
{
    // Self at (-10, 0) with the ball 0.5 m ahead.
    struct Case {
        const char* name;
        Vector2D ball;
        bool with_mate;
        Vector2D mate;
        bool holder;
    };
    const Case cases[] = {
        {"alone at the ball", {-9.5, 0.0}, false, {}, true},
        {"teammate nearer", {-9.5, 0.0}, true, {-9.3, 0.0}, false},
        {"teammate at the same distance", {-9.5, 0.0}, true, {-9.0, 0.0}, true},
        {"teammate farther but kickable", {-9.5, 0.0}, true, {-8.6, 0.0}, true},
        {"ball out of reach", {-7.0, 0.0}, false, {}, false},
    };
    for (const Case& c : cases) {
        TestWorld w(GameMode::PlayOn);
        w.world().ballRef().setPos(c.ball, 0);
        if (c.with_mate) w.world().addPlayer(rcsc::LEFT, 8, c.mate);
        w.refresh();
        if (c.with_mate) {
            ASSERT_TRUE(w.world().existKickableTeammate()) << c.name;
        }
        EXPECT_EQ(SoccerRole::is_ball_holder(w.world()), c.holder) << c.name;
    }
}
