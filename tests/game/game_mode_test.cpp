// Tests of GameMode: every referee text maps to a type and side, the catch hand-over rule,
// when time() changes, set-play ownership and the shoot-out state.
#include <rcsc/game/game_mode.h>
#include <rcsc/game/penalty_kick_state.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using rcsc::GameMode;
using rcsc::GameTime;
using rcsc::LEFT;
using rcsc::NEUTRAL;
using rcsc::PenaltyKickState;
using rcsc::RIGHT;
using rcsc::SideID;

// Several texts share a type: half_time and time_extended read as BeforeKickOff, all three time_up
// forms as TimeOver, and a goal with or without a number as AfterGoal_. Texts without a side
// letter always give NEUTRAL.
TEST(GameModeTest, EveryRefereeTextHasATypeAndSide) {
    const struct { const char* text; GameMode::Type type; SideID side; } cases[] = {
        {"before_kick_off", GameMode::BeforeKickOff, NEUTRAL},
        {"half_time", GameMode::BeforeKickOff, NEUTRAL},
        {"time_extended", GameMode::BeforeKickOff, NEUTRAL},
        {"time_over", GameMode::TimeOver, NEUTRAL},
        {"time_up", GameMode::TimeOver, NEUTRAL},
        {"time_up_without_a_team", GameMode::TimeOver, NEUTRAL},
        {"play_on", GameMode::PlayOn, NEUTRAL},
        {"drop_ball", GameMode::DropBall, NEUTRAL},
        {"first_half_over", GameMode::FirstHalfOver, NEUTRAL},
        {"pause", GameMode::Pause, NEUTRAL},
        {"human_judge", GameMode::Human, NEUTRAL},
        {"kick_off_l", GameMode::KickOff_, LEFT},
        {"kick_in_r", GameMode::KickIn_, RIGHT},
        {"free_kick_l", GameMode::FreeKick_, LEFT},
        {"corner_kick_r", GameMode::CornerKick_, RIGHT},
        {"goal_kick_l", GameMode::GoalKick_, LEFT},
        {"indirect_free_kick_r", GameMode::IndFreeKick_, RIGHT},
        {"goalie_catch_ball_r", GameMode::GoalieCatch_, RIGHT},
        {"goal_l_1", GameMode::AfterGoal_, LEFT},
        {"goal_r", GameMode::AfterGoal_, RIGHT},
        {"offside_l", GameMode::OffSide_, LEFT},
        {"back_pass_r", GameMode::BackPass_, RIGHT},
        {"free_kick_fault_l", GameMode::FreeKickFault_, LEFT},
        {"catch_fault_r", GameMode::CatchFault_, RIGHT},
        {"foul_charge_l", GameMode::FoulCharge_, LEFT},
        {"foul_push_r", GameMode::FoulPush_, RIGHT},
        {"foul_l", GameMode::Foul_, LEFT},
        {"foul_multiple_attack_r", GameMode::FoulMultipleAttacker_, RIGHT},
        {"foul_ballout_l", GameMode::FoulBallOut_, LEFT},
        {"illegal_defense_r", GameMode::IllegalDefense_, RIGHT},
        {"penalty_setup_l", GameMode::PenaltySetup_, LEFT},
        {"penalty_ready_r", GameMode::PenaltyReady_, RIGHT},
        {"penalty_taken_l", GameMode::PenaltyTaken_, LEFT},
        {"penalty_miss_r", GameMode::PenaltyMiss_, RIGHT},
        {"penalty_score_l", GameMode::PenaltyScore_, LEFT},
        {"penalty_onfield_r", GameMode::PenaltyOnfield_, RIGHT},
        {"penalty_foul_l", GameMode::PenaltyFoul_, LEFT},
        {"penalty_kick_r", GameMode::PenaltyKick_, RIGHT},
    };
    for (const auto& c : cases) {
        GameMode mode;
        // Each case uses a fresh GameMode, so every text is read with nothing before it.
        ASSERT_TRUE(mode.update(c.text, GameTime(10, 0))) << c.text;
        EXPECT_EQ(mode.type(), c.type) << c.text << " gave " << GameMode::type_name(mode.type());
        EXPECT_EQ(mode.side(), c.side) << c.text;
        // A mode change takes the time passed to update().
        EXPECT_EQ(mode.time(), GameTime(10, 0)) << c.text;
    }
}

// Cards and the shoot-out winner or draw are understood (update returns true) but leave the mode
// alone. Malformed texts return false. These include a missing or wrong side letter, a trailing
// space, a number where none belongs, an empty prefix and a number too long to read.
TEST(GameModeTest, UnknownAndNonModeTextsKeepTheMode) {
    const struct { const char* text; bool understood; } cases[] = {
        {"yellow_card_l_5", true}, {"red_card_r_11", true}, {"penalty_winner_l", true},
        {"penalty_draw", true}, {"", false}, {"kick_off", false}, {"kick_off_x", false},
        {"goal_l_", false}, {"goal_x_1", false}, {"training 3", false}, {"play_on ", false},
        {"goal_kick_l_3", false}, {"goal_l_12345678901234567890", false}, {"_l", false},
        // Six digits are the longest number a referee text carries.
        {"yellow_card_l_123456", true}, {"yellow_card_l_1234567", false},
    };
    for (const auto& c : cases) {
        GameMode mode;
        // Sets a known mode at time 5, so each case can check that type, side and time all
        // survive.
        mode.update("free_kick_r", GameTime(5, 0));
        EXPECT_EQ(mode.update(c.text, GameTime(9, 0)), c.understood) << '"' << c.text << '"';
        EXPECT_EQ(mode.type(), GameMode::FreeKick_) << c.text;
        EXPECT_EQ(mode.side(), RIGHT) << c.text;
        // Still 5 and not 9: texts that change no mode do not move time().
        EXPECT_EQ(mode.time(), GameTime(5, 0)) << c.text;
    }
    // parse() gives the referee event itself, with its kind, side and number, for texts that leave
    // the mode unchanged.
    const auto card = GameMode::parse("red_card_r_11");
    ASSERT_TRUE(card.has_value());
    EXPECT_EQ(card->kind, GameMode::RefereeEvent::RedCard);
    EXPECT_EQ(card->side, RIGHT);
    EXPECT_EQ(card->number, 11);
}

// Referee sequences heard by a left-side player, one message per game time.
TEST(GameModeTest, RefereeSequences) {
    struct Expect {
        GameMode::Type type;
        SideID side;
        GameTime time;
        bool our_set_play;
        bool their_set_play;
    };
    // A catch followed by a same-side free kick stays GoalieCatch_ with the catch's time. A back
    // pass, play_on or a free kick for the other side replaces it. Offences such as offside_r and
    // back_pass_l give the restart to the side not named in the text. A repeated or non-mode text
    // keeps the first time.
    const struct { std::vector<std::string> texts; Expect expect; } cases[] = {
        // The catch holds through the free kick the referee announces with it.
        {{"play_on", "goalie_catch_ball_l", "free_kick_l"}, {GameMode::GoalieCatch_, LEFT, GameTime(2, 0), true, false}},
        {{"goalie_catch_ball_r", "free_kick_r", "free_kick_r"}, {GameMode::GoalieCatch_, RIGHT, GameTime(1, 0), false, true}},
        // Any other mode ends it.
        {{"goalie_catch_ball_l", "free_kick_l", "play_on"}, {GameMode::PlayOn, NEUTRAL, GameTime(3, 0), false, false}},
        {{"goalie_catch_ball_l", "back_pass_l"}, {GameMode::BackPass_, LEFT, GameTime(2, 0), false, true}},
        {{"goalie_catch_ball_l", "free_kick_r"}, {GameMode::FreeKick_, RIGHT, GameTime(2, 0), false, true}},
        // Offences by the other side are our restarts and vice versa.
        {{"offside_r"}, {GameMode::OffSide_, RIGHT, GameTime(1, 0), true, false}},
        {{"foul_charge_l"}, {GameMode::FoulCharge_, LEFT, GameTime(1, 0), false, true}},
        {{"drop_ball", "play_on"}, {GameMode::PlayOn, NEUTRAL, GameTime(2, 0), false, false}},
        // A repeated message keeps the time of the first.
        {{"play_on", "free_kick_l", "free_kick_l"}, {GameMode::FreeKick_, LEFT, GameTime(2, 0), true, false}},
        {{"kick_off_l", "penalty_winner_l"}, {GameMode::KickOff_, LEFT, GameTime(1, 0), true, false}},
        {{"goal_r_1"}, {GameMode::AfterGoal_, RIGHT, GameTime(1, 0), false, false}},
        {{"penalty_setup_l"}, {GameMode::PenaltySetup_, LEFT, GameTime(1, 0), false, false}},
    };
    for (const auto& c : cases) {
        GameMode mode;
        long cycle = 1;
        for (const std::string& text : c.texts) {
            EXPECT_TRUE(mode.update(text, GameTime(cycle++, 0))) << text;
        }
        const std::string last = c.texts.back();
        EXPECT_EQ(mode.type(), c.expect.type) << last << " gave " << GameMode::type_name(mode.type());
        EXPECT_EQ(mode.side(), c.expect.side) << last;
        EXPECT_EQ(mode.time(), c.expect.time) << last;
        // A goal and the shoot-out modes count as neither side's set play.
        EXPECT_EQ(mode.isOurSetPlay(LEFT), c.expect.our_set_play) << last;
        EXPECT_EQ(mode.isTheirSetPlay(LEFT), c.expect.their_set_play) << last;
        // The right team sees the mirror image.
        EXPECT_EQ(mode.isOurSetPlay(RIGHT), c.expect.their_set_play) << last;
        // NEUTRAL belongs to no team, so no mode is a set play for it.
        EXPECT_FALSE(mode.isOurSetPlay(NEUTRAL));
        EXPECT_FALSE(mode.isTheirSetPlay(NEUTRAL));
    }
}

TEST(GameModeTest, ScoresFromGoalMessages) {
    GameMode mode;
    // The number after the side is the side's score, so goal_r_2 sets the right score to 2 rather
    // than adding 1.
    mode.update("goal_r_1", GameTime(100, 0));
    EXPECT_EQ(mode.scoreRight(), 1);
    EXPECT_EQ(mode.scoreLeft(), 0);
    // The kick-offs share the goal's cycle with 50 stopped steps. They must not touch the scores.
    mode.update("kick_off_l", GameTime(100, 50));
    mode.update("goal_l_1", GameTime(400, 0));
    mode.update("kick_off_r", GameTime(400, 50));
    mode.update("goal_r_2", GameTime(800, 0));
    EXPECT_EQ(mode.scoreLeft(), 1);
    EXPECT_EQ(mode.scoreRight(), 2);
    // A goal without a number changes the mode but not the score.
    mode.update("goal_l", GameTime(900, 0));
    EXPECT_EQ(mode.type(), GameMode::AfterGoal_);
    EXPECT_EQ(mode.scoreLeft(), 1);
}

TEST(GameModeTest, ModeClasses) {
    // Each shoot-out phase counts as a penalty mode and as neither side's set play.
    const char* penalty[] = {"penalty_setup_l", "penalty_ready_l", "penalty_taken_r", "penalty_miss_r",
                             "penalty_score_l", "penalty_onfield_r", "penalty_foul_l"};
    for (const char* text : penalty) {
        GameMode mode;
        mode.update(text, GameTime(6000, 0));
        EXPECT_TRUE(mode.isPenaltyKickMode()) << text;
        EXPECT_FALSE(mode.isOurSetPlay(LEFT) || mode.isTheirSetPlay(LEFT)) << text;
    }
    // penalty_kick_l is the exception: it is a penalty kick during the game, not a shoot-out
    // phase.
    const char* not_penalty[] = {"penalty_kick_l", "play_on", "free_kick_l", "time_up"};
    for (const char* text : not_penalty) {
        GameMode mode;
        mode.update(text, GameTime(6000, 0));
        EXPECT_FALSE(mode.isPenaltyKickMode()) << text;
    }
    // The stopped texts are the ones where the server's cycle does not advance. Kick-off, free
    // kick, goalie catch and a taken penalty are modes in which play goes on, so they are not
    // stopped.
    const struct { const char* text; bool stopped; } stopped[] = {
        {"before_kick_off", true}, {"goal_l_1", true}, {"offside_r", true}, {"foul_charge_l", true},
        {"back_pass_r", true}, {"catch_fault_l", true}, {"free_kick_fault_r", true},
        {"illegal_defense_l", true}, {"time_up", true}, {"play_on", false}, {"kick_off_l", false},
        {"free_kick_r", false}, {"goalie_catch_ball_l", false}, {"penalty_taken_l", false},
    };
    for (const auto& c : stopped) {
        GameMode mode;
        mode.update(c.text, GameTime(50, 0));
        EXPECT_EQ(mode.isServerCycleStoppedMode(), c.stopped) << c.text;
    }
}

TEST(PenaltyKickStateTest, TakerCounterAndOrderOfTakers) {
    // The state is built for the left team, so "our" means left until setOurSide is called.
    PenaltyKickState state(LEFT);
    // Each penalty_setup_x counts one more taker for side x. Left is set up at steps 2, 10 and 12
    // (3 takers) and right at steps 6 and 11 (2 takers). The last setup is left's, which makes
    // left the current taker.
    const char* texts[] = {"penalty_onfield_r", "penalty_setup_l", "penalty_ready_l", "penalty_taken_l",
                           "penalty_score_l", "penalty_setup_r", "penalty_ready_r", "penalty_taken_r",
                           "penalty_miss_r", "penalty_setup_l", "penalty_setup_r", "penalty_setup_l"};
    long cycle = 6000;
    for (const char* text : texts) EXPECT_TRUE(state.update(text, GameTime(cycle++, 0))) << text;
    EXPECT_EQ(state.onfieldSide(), RIGHT);
    EXPECT_EQ(state.currentTakerSide(), LEFT);
    EXPECT_EQ(state.ourTakerCounter(), 3);
    EXPECT_EQ(state.theirTakerCounter(), 2);
    EXPECT_EQ(state.ourScore(), 1);
    EXPECT_EQ(state.theirScore(), 0);
    EXPECT_EQ(state.theirMissCounter(), 1);
    // The twelve texts run from cycle 6000 to 6011; the last one sets the time.
    EXPECT_EQ(state.time(), GameTime(6011, 0));
    // Our counter of 3 maps to taker number 9 and their counter of 2 to number 10, by the table in
    // the next test.
    EXPECT_TRUE(state.isKickTaker(LEFT, 9));
    EXPECT_TRUE(state.isKickTaker(RIGHT, 10));

    // Not shoot-out texts leave it alone.
    EXPECT_FALSE(state.update("play_on", GameTime(7000, 0)));
    EXPECT_FALSE(state.update("nonsense", GameTime(7000, 0)));
    EXPECT_FALSE(state.update("yellow_card_l_3", GameTime(7000, 0)));
    EXPECT_EQ(state.time(), GameTime(6011, 0));

    EXPECT_TRUE(state.update("penalty_winner_l", GameTime(7001, 0)));
    EXPECT_EQ(state.winnerSide(), LEFT);
    EXPECT_FALSE(state.isDraw());
    // A draw read after a winner replaces the winner: isDraw turns true.
    EXPECT_TRUE(state.update("penalty_draw", GameTime(7002, 0)));
    EXPECT_TRUE(state.isDraw());

    // The right team reads the same messages the other way round.
    state.setOurSide(RIGHT);
    EXPECT_EQ(state.ourTakerCounter(), 2);
    EXPECT_EQ(state.theirScore(), 1);
}

TEST(PenaltyKickStateTest, TakerNumbersCycleFromElevenDown) {
    // Counters 1 to 11 give numbers 11 down to 1, and the order then starts again at 11 (12 to 11,
    // 23 to 11). Counter 0 means nobody has been set up yet and gives 12, which is no player's
    // number.
    const struct { int counter, unum; } cases[] = {{0, 12}, {1, 11}, {2, 10}, {10, 2}, {11, 1}, {12, 11}, {22, 1}, {23, 11}};
    for (const auto& c : cases) EXPECT_EQ(PenaltyKickState::taker_unum(c.counter), c.unum) << c.counter;
    PenaltyKickState fresh(LEFT);
    // With counter 0, no player from 1 to 11 is a taker.
    for (int unum = 1; unum <= 11; ++unum) EXPECT_FALSE(fresh.isKickTaker(LEFT, unum));
    EXPECT_EQ(fresh.ourTakerCounter(), 0);
    // A default state has no side yet but still reports a score of 0.
    EXPECT_EQ(PenaltyKickState().ourScore(), 0);  // side not known yet
}

TEST(GameModeTest, TypeNamesAtBothEndsAndBeyond) {
    EXPECT_STREQ(GameMode::type_name(GameMode::BeforeKickOff), "BeforeKickOff");
    EXPECT_STREQ(GameMode::type_name(GameMode::PlayOn), "PlayOn");
    EXPECT_STREQ(GameMode::type_name(GameMode::DropBall), "DropBall");
    // Values outside the enumeration, below it or at MODE_MAX, give "Unknown" instead of reading
    // past the name table.
    EXPECT_STREQ(GameMode::type_name(static_cast<GameMode::Type>(-1)), "Unknown");
    EXPECT_STREQ(GameMode::type_name(GameMode::MODE_MAX), "Unknown");
}
