// Parsers of the server's messages to a player: real traffic, exact values, hostile input.
#include "sexp_text.h"

#include <rcsc/protocol/player_message_parser.h>

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>
#include <vector>

using namespace rcsc;

namespace {

std::vector<std::string> fixtureLines(const std::string& name) {
    std::ifstream in(std::string(FIXTURE_DIR) + "/server-v19/" + name);
    std::vector<std::string> lines;
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty()) lines.push_back(line);
    }
    return lines;
}

}  // namespace

// Every message a real server sent to our three recorded players parses, and no object of a
// see is left out.
TEST(PlayerMessageParser, AcceptsEveryRecordedMessage) {
    // Each recording is read with its own side, since "our" and "opp" in a hear message only make
    // sense relative to the listener.
    for (const char* file : {"player-alpha-1-goalie.txt", "player-alpha-2.txt", "player-beta-1.txt"}) {
        const std::vector<std::string> lines = fixtureLines(file);
        // More than 100 lines proves the fixture was found and is not trivially short; a missing
        // file reads as empty and fails here.
        ASSERT_GT(lines.size(), 100u) << file;
        // A recording whose file name contains "beta" is parsed as the right team and every other
        // one as the left team.
        const SideID our = std::string(file).find("beta") != std::string::npos ? RIGHT : LEFT;
        std::map<std::string, int> parsed;
        for (const std::string& line : lines) {
            const SExp msg = sx(line);
            const std::string& head = msg.head();
            bool ok = true;
            // Only these five heads are checked; any other head keeps ok true and is only counted,
            // so other message kinds never fail the test.
            if (head == "init") ok = parse_init_reply(msg).has_value();
            else if (head == "sense_body") ok = parse_sense_body(msg).has_value();
            else if (head == "see") {
                const std::optional<VisualSensor> see = parse_see(msg);
                // parse_see succeeds as a whole even when it drops single objects, so a see only
                // counts as parsed when nothing was dropped.
                ok = see.has_value() && see->rejected_objects == 0;
            } else if (head == "hear") ok = parse_hear(msg, our).has_value();
            else if (head == "change_player_type") ok = parse_change_player_type(msg).has_value();
            EXPECT_TRUE(ok) << file << ": " << line.substr(0, 200);
            ++parsed[head];
        }
        // The minimum counts catch a fixture that reads but holds few messages of the checked
        // kinds, which would let the loop pass without checking anything.
        EXPECT_GT(parsed["sense_body"], 100) << file;
        EXPECT_GT(parsed["see"], 50) << file;
    }
}

TEST(PlayerMessageParser, InitAndReconnectReplies) {
    const std::optional<InitReply> init = parse_init_reply(sx("(init r 11 before_kick_off)"));
    ASSERT_TRUE(init);
    EXPECT_EQ(init->side, RIGHT);
    EXPECT_EQ(init->unum, 11);
    EXPECT_EQ(init->play_mode, "before_kick_off");

    const std::optional<InitReply> re = parse_init_reply(sx("(reconnect l play_on)"));
    ASSERT_TRUE(re);
    EXPECT_EQ(re->side, LEFT);
    // A reconnect reply carries no uniform number, so unum is 0.
    EXPECT_EQ(re->unum, 0);
    EXPECT_EQ(re->play_mode, "play_on");

    // Refused: unum 0 or 12 (outside 1 to 11), a side other than l or r, a missing play mode, an
    // error reply, and a play mode given as a list instead of an atom.
    for (const char* bad : {"(init l 0 play_on)", "(init l 12 play_on)", "(init x 2 play_on)", "(init l 2)",
                            "(error no_more_team)", "(init l 2 (play_on))"}) {
        EXPECT_FALSE(parse_init_reply(sx(bad))) << bad;
    }
}

TEST(PlayerMessageParser, SenseBodyValues) {
    // The counts are 1 to 9 in order and the other values differ, so a value read into the wrong
    // field shows up.
    const std::optional<BodySensor> b = parse_sense_body(sx(
        "(sense_body 14 (view_mode high narrow) (stamina 8000 0.861735 130600) (speed 0.35 -51) "
        "(head_angle 20) (kick 1) (dash 2) (turn 3) (say 4) (turn_neck 5) (catch 6) (move 7) "
        "(change_view 8) (change_focus 9) (arm (movable 4) (expires 19) (target 5 -21) (count 1)) "
        "(focus (target l 1) (count 1)) (tackle (expires 3) (count 2)) (collision (ball) (post)) "
        "(foul (charged 2) (card yellow)) (focus_point 0 0))"));
    ASSERT_TRUE(b);
    EXPECT_EQ(b->time, 14);
    // Only the second word of view_mode, the width, is checked here.
    EXPECT_EQ(b->view_width, ViewWidthKind::Narrow);
    EXPECT_DOUBLE_EQ(b->stamina, 8000);
    EXPECT_DOUBLE_EQ(b->effort, 0.861735);
    EXPECT_DOUBLE_EQ(b->stamina_capacity, 130600);
    EXPECT_DOUBLE_EQ(b->speed, 0.35);
    EXPECT_DOUBLE_EQ(b->speed_dir, -51);
    EXPECT_DOUBLE_EQ(b->neck, 20);
    EXPECT_EQ(b->kick_count, 1);
    EXPECT_EQ(b->dash_count, 2);
    EXPECT_EQ(b->turn_count, 3);
    EXPECT_EQ(b->say_count, 4);
    EXPECT_EQ(b->turn_neck_count, 5);
    EXPECT_EQ(b->catch_count, 6);
    EXPECT_EQ(b->move_count, 7);
    EXPECT_EQ(b->change_view_count, 8);
    EXPECT_EQ(b->change_focus_count, 9);
    EXPECT_EQ(b->arm_movable, 4);
    EXPECT_EQ(b->arm_expires, 19);
    EXPECT_DOUBLE_EQ(b->arm_target_dist, 5);
    EXPECT_DOUBLE_EQ(b->arm_target_dir, -21);
    // The arm's count lands in pointto_count, and the focus target (l 1) becomes attention side
    // and unum.
    EXPECT_EQ(b->pointto_count, 1);
    EXPECT_EQ(b->attention_side, LEFT);
    EXPECT_EQ(b->attention_unum, 1);
    EXPECT_EQ(b->tackle_expires, 3);
    EXPECT_EQ(b->tackle_count, 2);
    EXPECT_TRUE(b->collision_ball);
    // collision names only ball and post, so the player flag stays false: each name sets only its
    // own flag.
    EXPECT_FALSE(b->collision_player);
    EXPECT_TRUE(b->collision_post);
    EXPECT_EQ(b->foul_charged, 2);
    EXPECT_EQ(b->card, BodySensor::Card::Yellow);
}

TEST(PlayerMessageParser, SeeObjectsOfEveryForm) {
    const std::optional<VisualSensor> s = parse_see(sx(
        "(see 7 ((f c) 11.1 27 0.5 -0.3) ((f r t) 68.7 -25) ((g r) 62.8 5) ((F) 2.1 -100) "
        "((b) 11 27 0 0) ((p \"Beta\" 1 goalie) 30 -9 0 0 10 20) ((p \"Alpha\" 3) 5 4 0 0 1 2 45 t) "
        "((p \"Beta\") 50 3) ((p) 70 -3 k) ((P) 1.5 170) ((l r) 62.8 90))"));
    ASSERT_TRUE(s);
    EXPECT_EQ(s->time, 7);
    EXPECT_EQ(s->rejected_objects, 0);
    // The four markers are f c, f r t, g r and F, in message order; the ball, players and line go
    // to their own members.
    ASSERT_EQ(s->markers.size(), 4u);
    EXPECT_EQ(s->markers[0].name, "f c");
    EXPECT_DOUBLE_EQ(*s->markers[0].dist_chg, 0.5);
    EXPECT_EQ(s->markers[1].name, "f r t");
    // A flag given with only distance and direction has no dist_chg.
    EXPECT_FALSE(s->markers[1].dist_chg);
    EXPECT_EQ(s->markers[2].name, "g r");
    EXPECT_EQ(s->markers[3].name, "F");
    ASSERT_TRUE(s->ball);
    EXPECT_DOUBLE_EQ(*s->ball->dist, 11);
    EXPECT_DOUBLE_EQ(s->ball->dir, 27);
    ASSERT_EQ(s->players.size(), 5u);
    EXPECT_EQ(s->players[0].team, "Beta");
    EXPECT_EQ(s->players[0].unum, 1);
    EXPECT_TRUE(s->players[0].goalie);
    EXPECT_DOUBLE_EQ(*s->players[0].body, 10);
    EXPECT_DOUBLE_EQ(*s->players[0].head, 20);
    EXPECT_DOUBLE_EQ(*s->players[1].pointto_dir, 45);
    EXPECT_TRUE(s->players[1].tackling);
    // ((p "Beta") 50 3) has a team but no number, and only two values, so unum is UNUM_UNKNOWN and
    // there is no body direction.
    EXPECT_EQ(s->players[2].unum, UNUM_UNKNOWN);
    EXPECT_FALSE(s->players[2].body);
    EXPECT_TRUE(s->players[3].team.empty());
    // ((p) 70 -3 k) has no team, and the trailing k marks the player as kicking.
    EXPECT_TRUE(s->players[3].kicking);
    EXPECT_TRUE(s->players[4].close_form);
    ASSERT_EQ(s->lines.size(), 1u);
    EXPECT_EQ(s->lines[0].side, 'r');
    EXPECT_DOUBLE_EQ(s->lines[0].dir, 90);
}

// Hostile or broken objects are left out one by one; the rest of the see survives.
TEST(PlayerMessageParser, SeeRejectsBadObjects) {
    // Each entry sits between a valid flag and a valid goal, so one rejection and two markers show
    // that only the bad object was dropped and parsing went on past it.
    const std::vector<std::string> bad_objects = {
        "((p \"Beta\" 0) 3 4 0 0 1 2)",       // uniform number 0
        "((p \"Beta\" 99) 3 4 0 0 1 2)",      // uniform number 99
        "((p \"Beta\" 3) nan 4)",             // NaN distance
        "((b) 10000 4)",                      // 10 km
        "((b) -1 4)",                         // negative distance
        "((f c) 3)",                          // flag without a distance
        "((f c) 3 inf)",                      // infinite direction
        "((l x) 3 4)",                        // unknown line
        "((b) 3 4 1)",                        // three values
        "((p \"Beta\" 3) 1 2 3 4 5 6 7 8)",   // too many values
        "((p \"Beta\" 3 keeper) 1 2)",        // unknown token
        "((q) 1 2)",                          // unknown object
        "(b 1 2)",                            // name not a list
        "((b) 1 (2))",                        // list as a value
    };
    for (const std::string& obj : bad_objects) {
        const std::optional<VisualSensor> s = parse_see(sx("(see 3 ((f c) 10 0) " + obj + " ((g l) 40 5))"));
        ASSERT_TRUE(s) << obj;
        EXPECT_EQ(s->rejected_objects, 1) << obj;
        EXPECT_EQ(s->markers.size(), 2u) << obj;
    }
    // Whole-message failures: a missing, negative, non-numeric or fractional time, and a different
    // head.
    for (const char* whole : {"(see)", "(see -1)", "(see x ((b) 1 2))", "(see 1.5)", "(sense_body 3)"}) {
        EXPECT_FALSE(parse_see(sx(whole))) << whole;
    }
}

TEST(PlayerMessageParser, SenseBodyRejectsAnyBadValue) {
    const std::string good_tail = " (view_mode high normal) (stamina 8000 1 130600) (speed 0 0) (head_angle 0)";
    // The baseline shows a well-formed message parses; each bad case below differs by one element,
    // and unlike a see, one bad element refuses the whole sense_body.
    ASSERT_TRUE(parse_sense_body(sx("(sense_body 3" + good_tail + ")")));
    for (const char* bad : {
             "(sense_body -3 (speed 0 0))",
             "(sense_body x (speed 0 0))",
             "(sense_body 3 (speed nan 0))",
             "(sense_body 3 (speed -1 0))",
             "(sense_body 3 (stamina -5 1 100))",
             "(sense_body 3 (head_angle 400))",
             "(sense_body 3 (dash -1))",
             "(sense_body 3 (dash 1.5))",
             "(sense_body 3 (view_mode high sideways))",
             "(sense_body 3 (focus (target l 99) (count 1)))",
             "(sense_body 3 (collision (wall)))",
             "(sense_body 3 (arm (target 1000000 0)))",
             "(sense_body 3 (foul (charged 0) (card green)))",
             "(sense_body 3 garbage)",
         }) {
        EXPECT_FALSE(parse_sense_body(sx(bad))) << bad;
    }
}

TEST(PlayerMessageParser, HearSources) {
    struct Case {
        const char* text;
        HeardMessage::Source source;
        int unum;
        const char* msg;
    };
    const Case cases[] = {
        {"(hear 0 referee kick_off_l)", HeardMessage::Source::Referee, 0, "kick_off_l"},
        {"(hear 14 self \"hello\")", HeardMessage::Source::Self, 0, "hello"},
        {"(hear 14 148 our 3 \"pass\")", HeardMessage::Source::Teammate, 3, "pass"},
        {"(hear 14 -31 opp \"x1\")", HeardMessage::Source::Opponent, 0, "x1"},
        {"(hear 20 our 4)", HeardMessage::Source::TeammatePartial, 4, ""},
        {"(hear 20 opp)", HeardMessage::Source::OpponentPartial, 0, ""},
        {"(hear 65 online_coach_left (freeform \"during play\"))", HeardMessage::Source::OurCoach, 0, "during play"},
        {"(hear 65 online_coach_right (freeform \"theirs\"))", HeardMessage::Source::TheirCoach, 0, "theirs"},
        {"(hear 5 coach \"go\")", HeardMessage::Source::Trainer, 0, "go"},
    };
    for (const Case& c : cases) {
        // All cases parse with LEFT as our side, so online_coach_left is our coach and
        // online_coach_right is theirs.
        const std::optional<HeardMessage> h = parse_hear(sx(c.text), LEFT);
        ASSERT_TRUE(h) << c.text;
        EXPECT_EQ(h->source, c.source) << c.text;
        EXPECT_EQ(h->unum, c.unum) << c.text;
        EXPECT_EQ(h->text, c.msg) << c.text;
    }
    // The number before "our" is the direction the message came from, kept in dir (148 here).
    const std::optional<HeardMessage> dir = parse_hear(sx("(hear 14 148 our 3 \"pass\")"), LEFT);
    EXPECT_DOUBLE_EQ(dir->dir, 148);
    // With RIGHT as our side, online_coach_right becomes our coach; an (unsupported_clang) payload
    // still parses and is flagged instead of being refused.
    const std::optional<HeardMessage> unsupported = parse_hear(sx("(hear 9 online_coach_right (unsupported_clang))"), RIGHT);
    ASSERT_TRUE(unsupported);
    EXPECT_EQ(unsupported->source, HeardMessage::Source::OurCoach);
    EXPECT_TRUE(unsupported->unsupported_clang);

    // Refused: a teammate unum of 0 or 12, a NaN direction, a negative time, a referee message
    // given as a list, no sender, a teammate hear without text, an unknown team word, and a coach
    // hear without a payload.
    for (const char* bad : {"(hear 14 148 our 0 \"x\")", "(hear 14 148 our 12 \"x\")", "(hear 14 nan our 3 \"x\")",
                            "(hear -2 referee play_on)", "(hear 3 referee (play_on))", "(hear 3)",
                            "(hear 3 148 our 3)", "(hear 3 148 their \"x\")", "(hear 3 online_coach_left)"}) {
        EXPECT_FALSE(parse_hear(sx(bad), LEFT)) << bad;
    }
}

TEST(PlayerMessageParser, ChangePlayerType) {
    const std::optional<PlayerTypeChange> ours = parse_change_player_type(sx("(change_player_type 2 3)"));
    ASSERT_TRUE(ours);
    EXPECT_EQ(ours->unum, 2);
    EXPECT_EQ(ours->type, 3);
    // With a single value the change is the opponent's, whose new type is not told, so type stays
    // empty.
    const std::optional<PlayerTypeChange> theirs = parse_change_player_type(sx("(change_player_type 7)"));
    ASSERT_TRUE(theirs);
    EXPECT_FALSE(theirs->type);
    // Refused: unum 0, a type of -1 or 100, no arguments, and one argument too many.
    for (const char* bad : {"(change_player_type 0 3)", "(change_player_type 2 -1)", "(change_player_type 2 100)",
                            "(change_player_type)", "(change_player_type 2 3 4)"}) {
        EXPECT_FALSE(parse_change_player_type(sx(bad))) << bad;
    }
}
