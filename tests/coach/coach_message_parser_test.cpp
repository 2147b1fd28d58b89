// The coach's reading of the server: the recorded session of a real server and hostile texts.
#include <rcsc/coach/coach_message_parser.h>

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

using namespace rcsc;

namespace {

std::vector<std::string> fixtureLines(const std::string& name)
{
    std::ifstream in(std::string(FIXTURE_DIR) + "/server-v19/" + name);
    std::vector<std::string> lines;
    std::string line;
    while (std::getline(in, line)) lines.push_back(line);
    return lines;
}

}  // namespace

TEST(CoachMessageParser, ReadsEveryLineOfARealSession)
{
    const std::vector<std::string> lines = fixtureLines("coach-alpha.txt");
    ASSERT_EQ(lines.size(), 176u);
    int see = 0, params = 0, replies = 0, hears = 0, referee = 0;
    for (const std::string& line : lines) {
        std::string error;
        std::optional<CoachMessage> msg = parse_coach_message(line, &error);
        ASSERT_TRUE(msg) << line << ": " << error;
        EXPECT_TRUE(error.empty()) << line << ": " << error;
        EXPECT_FALSE(std::holds_alternative<std::monostate>(*msg)) << line;
        if (std::holds_alternative<SeeGlobalMessage>(*msg)) ++see;
        if (std::holds_alternative<ParamMessage>(*msg)) ++params;
        if (std::holds_alternative<ServerReply>(*msg)) ++replies;
        if (std::holds_alternative<PlayerHear>(*msg)) ++hears;
        if (std::holds_alternative<RefereeHear>(*msg)) ++referee;
    }
    EXPECT_EQ(see, 120);
    EXPECT_EQ(params, 20);  // server, player and 18 player types
    EXPECT_EQ(replies, 4);  // ok eye, change_player_type, team_graphic, say
    EXPECT_EQ(referee, 3);
    EXPECT_GT(hears, 20);
}

TEST(CoachMessageParser, SeeGlobalValues)
{
    const std::string text =
        "(see_global 20 ((g r) 52.5 0) ((g l) -52.5 0) ((b) 1.5 -2 0.25 -0.5) "
        "((p \"Alpha\" 1 goalie) -50 0 0 0 -2 0) "
        "((p \"Alpha\" 2) -5.36704 -1.44935 0.044775 0.108795 0 -40 -49 k y) "
        "((p \"Beta\" 11) 20 -10 0 0 170 10 t r))";
    std::optional<CoachMessage> msg = parse_coach_message(text);
    ASSERT_TRUE(msg);
    const SeeGlobalMessage& see = std::get<SeeGlobalMessage>(*msg);
    EXPECT_EQ(see.time, 20);
    ASSERT_TRUE(see.ball);
    EXPECT_EQ(see.ball->pos, Vector2D(1.5, -2));
    EXPECT_EQ(see.ball->vel, Vector2D(0.25, -0.5));
    ASSERT_EQ(see.players.size(), 3u);
    EXPECT_TRUE(see.players[0].goalie);
    EXPECT_EQ(see.players[0].team, "Alpha");
    const GlobalSeenPlayer& p2 = see.players[1];
    EXPECT_EQ(p2.unum, 2);
    EXPECT_FALSE(p2.goalie);
    EXPECT_DOUBLE_EQ(p2.pos.x, -5.36704);
    EXPECT_DOUBLE_EQ(p2.vel.y, 0.108795);
    EXPECT_DOUBLE_EQ(p2.neck, -40);
    ASSERT_TRUE(p2.pointto_dir);
    EXPECT_DOUBLE_EQ(*p2.pointto_dir, -49);
    EXPECT_TRUE(p2.kicking);
    EXPECT_EQ(p2.card, CardKind::Yellow);
    EXPECT_EQ(see.players[2].unum, 11);
    EXPECT_TRUE(see.players[2].tackling);
    EXPECT_EQ(see.players[2].card, CardKind::Red);
    EXPECT_FALSE(see.players[2].pointto_dir);
}

TEST(CoachMessageParser, HostileSeeGlobalObjectsAreLeftOut)
{
    // Each object is broken in its own way; the good one after them must survive.
    const char* bad_objects[] = {
        "((p \"Beta\" 0) 1 1 0 0 0 0)",          // number 0
        "((p \"Beta\" 12) 1 1 0 0 0 0)",         // number 12
        "((p \"Beta\" 3) 1 1 0 0 0)",            // a value missing
        "((p \"Beta\" 3) 1e9 1 0 0 0 0)",        // far outside the field
        "((p \"Beta\" 3) 1 1 500 0 0 0)",        // absurd speed
        "((p \"Beta\" 3) x 1 0 0 0 0)",          // not a number
        "((p \"Beta\" 3) 1 1 0 0 0 0 q)",        // unknown flag
        "((p \"Beta\" 3 keeper) 1 1 0 0 0 0)",   // unknown token after the number
        "((p Beta 3) 1 1 0 0 0 0)",              // team name not quoted
        "((b) 1 2 3)",                           // short ball
        "((z) 1 2)",                             // unknown object
        "hello",                                 // not an object
    };
    for (const char* obj : bad_objects) {
        const std::string text = std::string("(see_global 5 ") + obj + " ((p \"Alpha\" 4) 3 4 0 0 0 0))";
        std::string error;
        std::optional<CoachMessage> msg = parse_coach_message(text, &error);
        ASSERT_TRUE(msg) << obj;
        const SeeGlobalMessage& see = std::get<SeeGlobalMessage>(*msg);
        EXPECT_EQ(see.players.size(), 1u) << obj;
        EXPECT_EQ(see.players.back().unum, 4) << obj;
        EXPECT_FALSE(see.ball && std::string(obj).rfind("((b)", 0) == 0) << obj;
        EXPECT_FALSE(error.empty()) << obj;
    }
}

TEST(CoachMessageParser, RejectsBrokenMessages)
{
    const char* texts[] = {
        "",
        "(see_global",                        // truncated
        "(see_global -3 ((b) 0 0 0 0))",      // negative time
        "(see_global x ((b) 0 0 0 0))",       // time not a number
        "(init x ok)",
        "(change_player_type 12 3)",
        "(change_player_type 2 -1)",
        "(hear 3 referee)",
        "(hear 3 (p \"Beta\" 99) \"x\")",
        "(clang (ver (p \"Alpha\") 7 8))",
        "(ok)",
        "(see_global 1 \x01)",
    };
    for (const char* text : texts) {
        std::string error;
        EXPECT_FALSE(parse_coach_message(text, &error)) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
}

TEST(CoachMessageParser, SmallMessages)
{
    std::optional<CoachMessage> m = parse_coach_message("(init r ok)");
    ASSERT_TRUE(m);
    EXPECT_EQ(std::get<CoachInitReply>(*m).side, RIGHT);

    m = parse_coach_message("(change_player_type 7)");
    ASSERT_TRUE(m);
    EXPECT_EQ(std::get<ChangePlayerTypeNotice>(*m).unum, 7);
    EXPECT_FALSE(std::get<ChangePlayerTypeNotice>(*m).type);

    m = parse_coach_message("(change_player_type 2 3)");
    ASSERT_TRUE(m);
    EXPECT_EQ(std::get<ChangePlayerTypeNotice>(*m).type, 3);

    m = parse_coach_message("(warning max_of_type_3_on_field)");
    ASSERT_TRUE(m);
    EXPECT_EQ(std::get<ServerReply>(*m).kind, ServerReply::Kind::Warning);
    EXPECT_EQ(std::get<ServerReply>(*m).text(), "max_of_type_3_on_field");

    m = parse_coach_message("(clang (ver (p \"Alpha\" 1 goalie) 7 8))");
    ASSERT_TRUE(m);
    EXPECT_TRUE(std::get<ClangVerNotice>(*m).goalie);
    EXPECT_EQ(std::get<ClangVerNotice>(*m).max, 8);

    m = parse_coach_message("(hear 100 referee drop_ball)");
    ASSERT_TRUE(m);
    EXPECT_EQ(std::get<RefereeHear>(*m).text, "drop_ball");

    m = parse_coach_message("(think)");
    ASSERT_TRUE(m);
    EXPECT_TRUE(std::holds_alternative<ThinkNotice>(*m));

    m = parse_coach_message("(something_new 1 2)");
    ASSERT_TRUE(m);
    EXPECT_TRUE(std::holds_alternative<std::monostate>(*m));
}
