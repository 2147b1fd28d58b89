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
    // A missing file yields an empty vector, which the exact size assertion in the test then
    // catches.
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
        // Every recorded line must parse, with no error text and a known kind, not std::monostate.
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
    // Only a lower bound is checked for player hears.
    EXPECT_GT(hears, 20);
}

TEST(CoachMessageParser, SeeGlobalValues)
{
    // The goalie has six numbers and no pointing direction. Player 2 has seven numbers (position,
    // velocity, body, neck, pointto) followed by the flags k and y. Beta 11 has six numbers and
    // the flags t and r.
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
    // Vector2D is compared exactly, so the values must come through without rounding.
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
    // Neck is the sixth number (-40) and the pointing direction the seventh (-49).
    EXPECT_DOUBLE_EQ(p2.neck, -40);
    ASSERT_TRUE(p2.pointto_dir);
    EXPECT_DOUBLE_EQ(*p2.pointto_dir, -49);
    EXPECT_TRUE(p2.kicking);
    // The flag y gives a yellow card, and r on Beta 11 gives a red one.
    EXPECT_EQ(p2.card, CardKind::Yellow);
    EXPECT_EQ(see.players[2].unum, 11);
    EXPECT_TRUE(see.players[2].tackling);
    EXPECT_EQ(see.players[2].card, CardKind::Red);
    // With only six numbers, no pointing direction is present.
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
        // Each bad object is followed by the same good player, Alpha 4, which must survive every
        // time.
        const std::string text = std::string("(see_global 5 ") + obj + " ((p \"Alpha\" 4) 3 4 0 0 0 0))";
        std::string error;
        std::optional<CoachMessage> msg = parse_coach_message(text, &error);
        ASSERT_TRUE(msg) << obj;
        const SeeGlobalMessage& see = std::get<SeeGlobalMessage>(*msg);
        EXPECT_EQ(see.players.size(), 1u) << obj;
        EXPECT_EQ(see.players.back().unum, 4) << obj;
        // A malformed ball object must never yield a ball.
        EXPECT_FALSE(see.ball && std::string(obj).rfind("((b)", 0) == 0) << obj;
        // The message is accepted, yet the error text reports what was left out, so a partial read
        // can be seen.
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
        // Each text must both fail and leave an error message.
        EXPECT_FALSE(parse_coach_message(text, &error)) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
}

TEST(CoachMessageParser, SmallMessages)
{
    // The side letter r maps to RIGHT.
    std::optional<CoachMessage> m = parse_coach_message("(init r ok)");
    ASSERT_TRUE(m);
    EXPECT_EQ(std::get<CoachInitReply>(*m).side, RIGHT);

    m = parse_coach_message("(change_player_type 7)");
    ASSERT_TRUE(m);
    EXPECT_EQ(std::get<ChangePlayerTypeNotice>(*m).unum, 7);
    // A notice carrying only a uniform number has no type.
    EXPECT_FALSE(std::get<ChangePlayerTypeNotice>(*m).type);

    m = parse_coach_message("(change_player_type 2 3)");
    ASSERT_TRUE(m);
    EXPECT_EQ(std::get<ChangePlayerTypeNotice>(*m).type, 3);

    m = parse_coach_message("(warning max_of_type_3_on_field)");
    ASSERT_TRUE(m);
    EXPECT_EQ(std::get<ServerReply>(*m).kind, ServerReply::Kind::Warning);
    // text() gives the reply's words without the kind.
    EXPECT_EQ(std::get<ServerReply>(*m).text(), "max_of_type_3_on_field");

    m = parse_coach_message("(clang (ver (p \"Alpha\" 1 goalie) 7 8))");
    ASSERT_TRUE(m);
    EXPECT_TRUE(std::get<ClangVerNotice>(*m).goalie);
    // The two numbers after the player are the min and max of the version range.
    EXPECT_EQ(std::get<ClangVerNotice>(*m).max, 8);

    m = parse_coach_message("(hear 100 referee drop_ball)");
    ASSERT_TRUE(m);
    EXPECT_EQ(std::get<RefereeHear>(*m).text, "drop_ball");

    m = parse_coach_message("(think)");
    ASSERT_TRUE(m);
    EXPECT_TRUE(std::holds_alternative<ThinkNotice>(*m));

    m = parse_coach_message("(something_new 1 2)");
    ASSERT_TRUE(m);
    // An unknown head is accepted as std::monostate rather than rejected, unlike the broken texts
    // above.
    EXPECT_TRUE(std::holds_alternative<std::monostate>(*m));
}

TEST(CoachMessageParser, SeeGlobalBoundsOfEachValue)
{
    // Each value at its bound is kept, just beyond it the object is left out.
    struct Case {
        const char* object;
        bool kept;
    };
    // The bounds tested are ±1000 for position, ±100 for velocity and ±360 for body, neck and
    // pointing direction, with -360 accepted as a seventh number. Both nan and inf are refused.
    const Case cases[] = {
        {"((p \"Beta\" 3) 1000 -1000 100 -100 360 -360)", true},
        {"((p \"Beta\" 3) 1000.5 0 0 0 0 0)", false},
        {"((p \"Beta\" 3) 0 -1000.5 0 0 0 0)", false},
        {"((p \"Beta\" 3) 0 0 100.5 0 0 0)", false},
        {"((p \"Beta\" 3) 0 0 0 -100.5 0 0)", false},
        {"((p \"Beta\" 3) 0 0 0 0 360.5 0)", false},
        {"((p \"Beta\" 3) 0 0 0 0 0 -360.5)", false},
        {"((p \"Beta\" 3) 0 0 0 0 0 0 -360)", true},
        {"((p \"Beta\" 3) 0 0 0 0 0 0 360.5)", false},
        {"((p \"Beta\" 3) 0 0 0 0 0 0 nan)", false},
        {"((p \"Beta\" 3) 0 0 0 0 0 inf)", false},
        {"((p \"Beta\" 3 goalie x) 0 0 0 0 0 0)", false},
        {"((p \"Beta\" 3 (goalie)) 0 0 0 0 0 0)", false},
        {"((p \"\" 3) 0 0 0 0 0 0)", false},
        {"((p \"Beta\") 0 0 0 0 0 0)", false},
        {"((p \"Beta\" 3) 0 0 0 0 0 0 (k))", false},
        {"((b) -1000 1000 -100 100)", true},
        {"((b) 1000.5 0 0 0)", false},
        {"((b) 0 -1000.5 0 0)", false},
        {"((b) 0 0 100.5 0)", false},
        {"((b) 0 0 0 -100.5)", false},
        {"((b) 0 0 0 nan)", false},
        {"(b 0 0 0 0)", false},
    };
    for (const Case& cs : cases) {
        const std::string text = std::string("(see_global 5 ((g l) -52.5 0) ") + cs.object + ")";
        // Starting at -1 shows that parse_see_global really wrote the count through the pointer.
        int rejected = -1;
        std::optional<SExp> sexp = parse_sexp(text);
        ASSERT_TRUE(sexp) << cs.object;
        // parse_see_global works on the already parsed SExp and reports through the pointer how
        // many objects it left out.
        std::optional<SeeGlobalMessage> see = parse_see_global(*sexp, &rejected);
        ASSERT_TRUE(see) << cs.object;
        // The goal object (g l) is never counted as rejected, so the count is 0 or 1.
        EXPECT_EQ(rejected, cs.kept ? 0 : 1) << cs.object;
        // Goals enter neither the players nor the ball, so exactly one kept object is expected.
        EXPECT_EQ(see->players.size() + (see->ball ? 1 : 0), cs.kept ? 1u : 0u) << cs.object;
    }
    // The values at the bounds are read as they stand.
    std::optional<SeeGlobalMessage> see =
        parse_see_global(*parse_sexp("(see_global 5 ((p \"Beta\" 3) 1000 -1000 100 -100 360 -360 f))"));
    ASSERT_TRUE(see);
    ASSERT_EQ(see->players.size(), 1u);
    const GlobalSeenPlayer& p = see->players[0];
    EXPECT_EQ(p.pos, Vector2D(1000, -1000));
    EXPECT_EQ(p.vel, Vector2D(100, -100));
    EXPECT_DOUBLE_EQ(p.body, 360);
    EXPECT_DOUBLE_EQ(p.neck, -360);
    // The flag f sets fouled and nothing else.
    EXPECT_TRUE(p.fouled);
    EXPECT_FALSE(p.kicking);
    EXPECT_FALSE(p.tackling);
    EXPECT_EQ(p.card, CardKind::None);
    // Without flags every flag is off.
    see = parse_see_global(*parse_sexp("(see_global 5 ((p \"Beta\" 3) 1 1 0 0 0 0))"));
    ASSERT_TRUE(see);
    ASSERT_EQ(see->players.size(), 1u);
    EXPECT_FALSE(see->players[0].goalie);
    EXPECT_FALSE(see->players[0].kicking);
    EXPECT_FALSE(see->players[0].tackling);
    EXPECT_FALSE(see->players[0].fouled);
    EXPECT_FALSE(see->players[0].pointto_dir);

    // Two bad objects are counted and reported; another head or a bad time is no see_global.
    std::string error;
    // The short ball and the unknown object z are the two left out; the third object, a ball, is
    // kept.
    std::optional<CoachMessage> msg = parse_coach_message("(see_global 7 ((b) 1 2 3) ((z) 1) ((b) 1 2 0 0))", &error);
    ASSERT_TRUE(msg);
    EXPECT_EQ(error, "2 bad object(s) left out");
    EXPECT_EQ(std::get<SeeGlobalMessage>(*msg).ball->pos, Vector2D(1, 2));
    // A head other than see_global, or a time that is a list rather than a number, makes the whole
    // message fail.
    EXPECT_FALSE(parse_see_global(*parse_sexp("(see 5 ((b) 0 0 0 0))")));
    EXPECT_FALSE(parse_see_global(*parse_sexp("(see_global (5) ((b) 0 0 0 0))")));
}

TEST(CoachMessageParser, TimesNumbersAndTypesAtTheirBounds)
{
    struct Case {
        const char* text;
        bool ok;
    };
    // The bounds shown are a time of 0 to 10,000,000, a uniform number of 1 to 11 and a player
    // type of 0 to 1000. Heard text may be quoted or a bare word but never a list.
    const Case cases[] = {
        {"(see_global 10000000)", true},
        {"(see_global 10000001)", false},
        {"(see_global 0)", true},
        {"(hear 10000000 referee play_on)", true},
        {"(hear 10000001 referee play_on)", false},
        {"(hear -1 referee play_on)", false},
        {"(hear 3 referee (play_on))", false},
        {"(hear 3 online_coach_left)", false},
        {"(hear 3 (p \"Beta\" 11) \"x\")", true},
        {"(hear 3 (p \"Beta\" 11) word)", true},
        {"(hear 3 (p \"Beta\" 11) (x))", false},
        {"(hear 3 (p Beta 11) \"x\")", false},
        {"(hear 3 (p \"Beta\" 0) \"x\")", false},
        {"(change_player_type 1 0)", true},
        {"(change_player_type 11 1000)", true},
        {"(change_player_type 11 1001)", false},
        {"(change_player_type 0 1)", false},
        {"(change_player_type 2 x)", false},
        {"(change_player_type 2 (3))", false},
        {"(change_player_type 2 3 4)", false},
        {"(init l ok x)", false},
        {"(init l no)", false},
        {"(init r ok)", true},
        {"(clang (ver (p \"Alpha\" 2) 7 8))", true},
        {"(clang (vers (p \"Alpha\" 2) 7 8))", false},
        {"(clang (ver (q \"Alpha\" 2) 7 8))", false},
        {"(clang (ver (p Alpha 2) 7 8))", false},
        {"(clang (ver (p \"Alpha\" 2) x 8))", false},
        {"(clang (ver (p \"Alpha\" 2) 7))", false},
        {"(clang (ver (p \"Alpha\" 12) 7 8))", false},
        {"(error)", false},
        {"(warning)", false},
        {"()", false},
        {"word", false},
    };
    for (const Case& cs : cases) {
        std::string error;
        std::optional<CoachMessage> msg = parse_coach_message(cs.text, &error);
        EXPECT_EQ(msg.has_value(), cs.ok) << cs.text;
        // Each case also checks that the error text is empty exactly when the message is accepted.
        EXPECT_EQ(error.empty(), cs.ok) << cs.text;
        if (msg) {
            // Every accepted case here has a known kind.
            EXPECT_FALSE(std::holds_alternative<std::monostate>(*msg)) << cs.text;
        }
    }
}

TEST(CoachMessageParser, MessageValues)
{
    std::optional<CoachMessage> m = parse_coach_message("(init l ok)");
    ASSERT_TRUE(m);
    EXPECT_EQ(std::get<CoachInitReply>(*m).side, LEFT);

    m = parse_coach_message("(hear 42 (p \"Beta\" 9) \"AbC+12\")");
    ASSERT_TRUE(m);
    const PlayerHear& hear = std::get<PlayerHear>(*m);
    EXPECT_EQ(hear.time, 42);
    EXPECT_EQ(hear.team, "Beta");
    EXPECT_EQ(hear.unum, 9);
    EXPECT_EQ(hear.text, "AbC+12");
    m = parse_coach_message("(hear 43 referee goal_l_1)");
    ASSERT_TRUE(m);
    EXPECT_EQ(std::get<RefereeHear>(*m).time, 43);
    // The other coach's or a trainer's words are of no use, but no error.
    std::string error;
    // online_coach_right with any content is accepted without an error, whereas online_coach_left
    // with no content failed in the bounds test.
    m = parse_coach_message("(hear 43 online_coach_right (info x))", &error);
    ASSERT_TRUE(m);
    EXPECT_TRUE(std::holds_alternative<std::monostate>(*m));
    EXPECT_TRUE(error.empty());

    m = parse_coach_message("(clang (ver (p \"Beta\" 6) 7 8))");
    ASSERT_TRUE(m);
    const ClangVerNotice& clang = std::get<ClangVerNotice>(*m);
    EXPECT_EQ(clang.team, "Beta");
    EXPECT_EQ(clang.unum, 6);
    EXPECT_FALSE(clang.goalie);
    EXPECT_EQ(clang.min, 7);
    EXPECT_EQ(clang.max, 8);

    struct ReplyCase {
        const char* text;
        ServerReply::Kind kind;
        const char* words;
    };
    const ReplyCase replies[] = {
        {"(ok look 3 (b 1 2) x)", ServerReply::Kind::Ok, "look 3 (...) x"},
        {"(error unknown_command)", ServerReply::Kind::Error, "unknown_command"},
        {"(warning no_such_team)", ServerReply::Kind::Warning, "no_such_team"},
    };
    for (const ReplyCase& cs : replies) {
        m = parse_coach_message(cs.text);
        ASSERT_TRUE(m) << cs.text;
        EXPECT_EQ(std::get<ServerReply>(*m).kind, cs.kind) << cs.text;
        EXPECT_EQ(std::get<ServerReply>(*m).text(), cs.words) << cs.text;
    }

    struct ParamCase {
        const char* text;
        ParamMessage::Kind kind;
    };
    const ParamCase params[] = {
        {"(server_param (goal_width 14))", ParamMessage::Kind::Server},
        {"(player_param (pt_max 1))", ParamMessage::Kind::Player},
        {"(player_type (id 1))", ParamMessage::Kind::Type},
    };
    for (const ParamCase& cs : params) {
        m = parse_coach_message(cs.text);
        ASSERT_TRUE(m) << cs.text;
        EXPECT_EQ(std::get<ParamMessage>(*m).kind, cs.kind) << cs.text;
    }
    error.clear();
    // A missing closing parenthesis fails the whole message and sets the error.
    EXPECT_FALSE(parse_coach_message("(ok", &error));
    EXPECT_FALSE(error.empty());
}
