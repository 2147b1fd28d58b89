// The player message parsers at the edges of what they accept: every value at its bound and
// just beyond, every sense_body item and every form of a seen object, each alone in a message.
#include "sexp_text.h"

#include <rcsc/protocol/player_message_parser.h>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

using namespace rcsc;

namespace {

// Wraps one or more items in a sense_body message stamped with time 5 and returns the parser's
// result, so a nullopt means the whole message was refused.
std::optional<BodySensor> body(const std::string& items) {
    return parse_sense_body(sx("(sense_body 5 " + items + ")"));
}

// The one object of a see, or nothing when it was left out.
std::optional<VisualSensor> seeOne(const std::string& obj) {
    // A bad object does not refuse the see message itself, which is why the parse is expected to
    // succeed every time. Instead a refused object raises rejected_objects, and this helper turns
    // that count into a nullopt. Each case can then test kept versus dropped with one check.
    const std::optional<VisualSensor> s = parse_see(sx("(see 5 " + obj + ")"));
    EXPECT_TRUE(s) << obj;
    if (!s || s->rejected_objects != 0) return std::nullopt;
    return s;
}

}  // namespace

// Each case sends a single item and reads back one field as a double, so counts such as kick
// compare the same way. Pairs like 1e6 and 1000001 for stamina, or 10 and 10.5 for effort, pin the
// accepted value exactly at its bound and its refusal just past it.
TEST(PlayerMessageBounds, SenseBodyItemsAtTheirBounds) {
    using Get = std::function<double(const BodySensor&)>;
    const Get stamina = [](const BodySensor& b) { return b.stamina; };
    const Get effort = [](const BodySensor& b) { return b.effort; };
    const Get capacity = [](const BodySensor& b) { return b.stamina_capacity; };
    const Get speed = [](const BodySensor& b) { return b.speed; };
    const Get speed_dir = [](const BodySensor& b) { return b.speed_dir; };
    const Get neck = [](const BodySensor& b) { return b.neck; };
    const Get arm_dist = [](const BodySensor& b) { return b.arm_target_dist; };
    const Get arm_dir = [](const BodySensor& b) { return b.arm_target_dir; };
    const Get focus_dist = [](const BodySensor& b) { return b.focus_dist; };
    const Get focus_dir = [](const BodySensor& b) { return b.focus_dir; };
    const Get kick = [](const BodySensor& b) { return b.kick_count; };
    // One row per probe: the item text, which field to read and the value expected there; a single
    // item can appear in several rows to check different fields.
    struct Case {
        const char* item;
        Get get;
        double value;  // NAN: the whole message is refused
    };
    const Case cases[] = {
        {"(stamina 0 0)", stamina, 0.0},
        {"(stamina 1e6 10)", stamina, 1.0e6},
        {"(stamina 1e6 10)", effort, 10.0},
        {"(stamina 1000001 1)", stamina, NAN},
        {"(stamina 100 10.5)", stamina, NAN},
        {"(stamina 100 -0.1)", stamina, NAN},
        {"(stamina 100 1 -1)", capacity, -1.0},
        {"(stamina 100 1 1e8)", capacity, 1.0e8},
        {"(stamina 100 1 -1.5)", capacity, NAN},
        {"(stamina 100 1 100000001)", capacity, NAN},
        {"(stamina 100)", stamina, NAN},
        {"(speed 50)", speed, 50.0},
        {"(speed 50.1)", speed, NAN},
        {"(speed 0 -360)", speed_dir, -360.0},
        {"(speed 0 360)", speed_dir, 360.0},
        {"(speed 0 360.5)", speed_dir, NAN},
        {"(speed 0 -360.5)", speed_dir, NAN},
        {"(head_angle -180)", neck, -180.0},
        {"(head_angle 180)", neck, 180.0},
        {"(head_angle -181)", neck, NAN},
        {"(kick 0)", kick, 0},
        {"(kick 100000000)", kick, 100000000},
        {"(kick 100000001)", kick, NAN},
        {"(kick 1 2)", kick, NAN},
        {"(arm (target 200 -360))", arm_dist, 200.0},
        {"(arm (target 200 -360))", arm_dir, -360.0},
        {"(arm (target 200.5 0))", arm_dist, NAN},
        {"(arm (target 5 361))", arm_dist, NAN},
        {"(arm (target 5))", arm_dist, NAN},
        {"(focus_point 200 360)", focus_dist, 200.0},
        {"(focus_point 200 360)", focus_dir, 360.0},
        {"(focus_point 201 0)", focus_dist, NAN},
        {"(focus_point 5 -361)", focus_dist, NAN},
    };
    for (const Case& c : cases) {
        const std::optional<BodySensor> b = body(c.item);
        // NAN never compares equal to itself, so the refusal rows must be picked out with isnan
        // rather than handed to EXPECT_EQ.
        if (std::isnan(c.value)) {
            EXPECT_FALSE(b) << c.item;
        } else {
            ASSERT_TRUE(b) << c.item;
            EXPECT_EQ(c.get(*b), c.value) << c.item;
        }
    }
}

// Every counter is sent as 11, including those nested one level down, such as (arm (count 11)), to
// show each lands in its own BodySensor field rather than a neighbour's.
TEST(PlayerMessageBounds, EveryCounterGoesToItsOwnField) {
    using Get = std::function<int(const BodySensor&)>;
    const struct {
        const char* item;
        Get get;
    } cases[] = {
        {"(kick 11)", [](const BodySensor& b) { return b.kick_count; }},
        {"(dash 11)", [](const BodySensor& b) { return b.dash_count; }},
        {"(turn 11)", [](const BodySensor& b) { return b.turn_count; }},
        {"(say 11)", [](const BodySensor& b) { return b.say_count; }},
        {"(turn_neck 11)", [](const BodySensor& b) { return b.turn_neck_count; }},
        {"(catch 11)", [](const BodySensor& b) { return b.catch_count; }},
        {"(move 11)", [](const BodySensor& b) { return b.move_count; }},
        {"(change_view 11)", [](const BodySensor& b) { return b.change_view_count; }},
        {"(change_focus 11)", [](const BodySensor& b) { return b.change_focus_count; }},
        {"(arm (movable 11))", [](const BodySensor& b) { return b.arm_movable; }},
        {"(arm (expires 11))", [](const BodySensor& b) { return b.arm_expires; }},
        {"(arm (count 11))", [](const BodySensor& b) { return b.pointto_count; }},
        {"(focus (count 11))", [](const BodySensor& b) { return b.attentionto_count; }},
        {"(tackle (expires 11))", [](const BodySensor& b) { return b.tackle_expires; }},
        {"(tackle (count 11))", [](const BodySensor& b) { return b.tackle_count; }},
        {"(foul (charged 11))", [](const BodySensor& b) { return b.foul_charged; }},
    };
    // A default BodySensor must not already hold 11 in the field under test. Otherwise the later
    // check could pass even if the parser wrote nothing there.
    const BodySensor none;
    for (const auto& c : cases) {
        ASSERT_NE(c.get(none), 11) << c.item;
        const std::optional<BodySensor> b = body(c.item);
        ASSERT_TRUE(b) << c.item;
        EXPECT_EQ(c.get(*b), 11) << c.item;
        // A bad count inside a compound item refuses the message.
        std::string bad = c.item;
        // Swaps the first 11 for -1, e.g. (tackle (expires 11)) becomes (tackle (expires -1)), so
        // each counter's negative case reuses the same item shape.
        bad.replace(bad.find("11"), 2, "-1");
        EXPECT_FALSE(body(bad)) << bad;
    }
}

// Covers items whose values are words rather than numbers, and shows an item the parser does not
// know is passed over without refusing the message.
TEST(PlayerMessageBounds, SenseBodyWordsAndUnknownItems) {
    const struct {
        const char* item;
        std::function<bool(const BodySensor&)> holds;
    } accepted[] = {
        {"(view_mode low wide)", [](const BodySensor& b) {
             return b.view_quality == ViewQualityKind::Low && b.view_width == ViewWidthKind::Wide; }},
        {"(view_mode high normal)", [](const BodySensor& b) {
             return b.view_quality == ViewQualityKind::High && b.view_width == ViewWidthKind::Normal; }},
        {"(view_mode low narrow)", [](const BodySensor& b) {
             return b.view_quality == ViewQualityKind::Low && b.view_width == ViewWidthKind::Narrow; }},
        {"(focus (target r 11))", [](const BodySensor& b) {
             return b.attention_side == RIGHT && b.attention_unum == 11; }},
        {"(focus (target l 1) (count 2)) (focus (target none))", [](const BodySensor& b) {
             return b.attention_side == NEUTRAL && b.attention_unum == 0; }},
        {"(collision none)", [](const BodySensor& b) {
             return !b.collision_ball && !b.collision_player && !b.collision_post; }},
        {"(collision (player))", [](const BodySensor& b) {
             return !b.collision_ball && b.collision_player && !b.collision_post; }},
        {"(collision post)", [](const BodySensor& b) {
             return !b.collision_ball && !b.collision_player && b.collision_post; }},
        {"(foul (charged 0) (card red))", [](const BodySensor& b) { return b.card == BodySensor::Card::Red; }},
        {"(foul (charged 0) (card yellow)) (foul (card none))", [](const BodySensor& b) {
             return b.card == BodySensor::Card::None; }},
        {"(stamina 10 1) (new_item 1 2 3) (head_angle 7)", [](const BodySensor& b) {
             return b.stamina == 10.0 && b.neck == 7.0; }},
    };
    for (const auto& c : accepted) {
        const std::optional<BodySensor> b = body(c.item);
        ASSERT_TRUE(b) << c.item;
        EXPECT_TRUE(c.holds(*b)) << c.item;
    }
    // Each of these breaks one word rule: an unknown quality, a missing or extra view word, a
    // focus target without a unum, a bad side, unum 12, an unknown collision word, a blue card, or
    // a non-numeric count.
    for (const char* bad : {"(view_mode medium normal)", "(view_mode high)", "(view_mode high normal x)",
                            "(focus (target l))", "(focus (target x 3))", "(focus (target l 12))",
                            "(collision (ball) wall)", "(foul (card blue))", "(tackle (count x))"}) {
        EXPECT_FALSE(body(bad)) << bad;
    }
}

// Marker bounds shown here: distance 0 to 200, direction -360 to 360, and both changes -1000 to
// 1000. Exactly two or exactly four numbers are accepted, with no t or k flag after them.
TEST(PlayerMessageBounds, SeenMarkersAndLines) {
    struct Case {
        const char* obj;
        // Rows with a null name are expected to be dropped from the see; their distance and
        // direction are unused.
        const char* name;  // nullptr: left out
        double dist;
        double dir;
    };
    const Case cases[] = {
        {"((flag c b) 0 -360)", "f c b", 0.0, -360.0},
        {"((goal r) 200 360)", "g r", 200.0, 360.0},
        {"((f p r c) 10 5 -1000 1000)", "f p r c", 10.0, 5.0},
        {"((G) 1 2)", "G", 1.0, 2.0},
        {"((f c) 200.1 0)", nullptr, 0, 0},
        {"((f c) 10 360.1)", nullptr, 0, 0},
        {"((f c) 10 -360.1)", nullptr, 0, 0},
        {"((f c) 10 5 1000.5 0)", nullptr, 0, 0},
        {"((f c) 10 5 0 -1000.5)", nullptr, 0, 0},
        {"((f c) 10 5 0)", nullptr, 0, 0},
        {"((f c) 10 5 t)", nullptr, 0, 0},
        {"((f c) 10 5 k)", nullptr, 0, 0},
        {"((f c) 5)", nullptr, 0, 0},
        {"((F) 1 2 0 0)", nullptr, 0, 0},
        {"((F c) 1 2)", nullptr, 0, 0},
        {"((f abcdefghi) 1 2)", nullptr, 0, 0},
        {"((f abcdefgh) 1 2)", "f abcdefgh", 1.0, 2.0},
        {"((f (c)) 1 2)", nullptr, 0, 0},
    };
    for (const Case& c : cases) {
        const std::optional<VisualSensor> s = seeOne(c.obj);
        if (!c.name) {
            EXPECT_FALSE(s) << c.obj;
            continue;
        }
        ASSERT_TRUE(s) << c.obj;
        ASSERT_EQ(s->markers.size(), 1u) << c.obj;
        EXPECT_EQ(s->markers[0].name, c.name) << c.obj;
        EXPECT_EQ(s->markers[0].dist, c.dist) << c.obj;
        EXPECT_EQ(s->markers[0].dir, c.dir) << c.obj;
    }
    // The change values are optional fields present only in the four-number form; they are
    // dereferenced here on the row already known to carry -1000 and 1000.
    const std::optional<VisualSensor> changes = seeOne("((f p r c) 10 5 -1000 1000)");
    ASSERT_TRUE(changes);
    EXPECT_EQ(*changes->markers[0].dist_chg, -1000.0);
    EXPECT_EQ(*changes->markers[0].dir_chg, 1000.0);

    // Lines accept only the four sides l, r, t and b, stored as that single character. Their
    // direction bound is -180 to 180, half the marker range, as the 180.5 cases below show.
    for (const char* side : {"l", "r", "t", "b"}) {
        const std::optional<VisualSensor> s = seeOne(std::string("((line ") + side + ") 200 -180)");
        ASSERT_TRUE(s) << side;
        ASSERT_EQ(s->lines.size(), 1u);
        EXPECT_EQ(s->lines[0].side, side[0]);
        EXPECT_EQ(s->lines[0].dist, 200.0);
        EXPECT_EQ(s->lines[0].dir, -180.0);
    }
    // Each refusal below breaks one line rule: direction past ±180, distance 201, too few numbers,
    // a two-letter or missing side, or a third number.
    for (const char* bad : {"((l r) 10 180.5)", "((l r) 10 -180.5)", "((l r) 201 0)", "((l r) 10)",
                            "((l rr) 10 5)", "((l) 10 5)", "((l r) 10 5 1)"}) {
        EXPECT_FALSE(seeOne(bad)) << bad;
    }
}

// The close ball form (B) may carry a direction alone, in which case it has no distance. The full
// form carries distance, direction and both change values, so (ball) 3 4 -0.5 2 gives distance 3,
// direction 4, change -0.5 and 2.
TEST(PlayerMessageBounds, SeenBallForms) {
    const std::optional<VisualSensor> dir_only = seeOne("((B) -45)");
    ASSERT_TRUE(dir_only && dir_only->ball);
    EXPECT_TRUE(dir_only->ball->close_form);
    EXPECT_FALSE(dir_only->ball->dist);
    EXPECT_EQ(dir_only->ball->dir, -45.0);
    const std::optional<VisualSensor> full = seeOne("((ball) 3 4 -0.5 2)");
    ASSERT_TRUE(full && full->ball);
    EXPECT_FALSE(full->ball->close_form);
    EXPECT_EQ(*full->ball->dist, 3.0);
    EXPECT_EQ(*full->ball->dist_chg, -0.5);
    EXPECT_EQ(*full->ball->dir_chg, 2.0);
    // Refused ball forms: a direction of 361, an extra name part, a t flag, and five numbers.
    for (const char* bad : {"((b) 361)", "((b c) 3 4)", "((b) 3 4 t)", "((b) 1 2 3 4 5)"}) {
        EXPECT_FALSE(seeOne(bad)) << bad;
    }
}

// The count of numbers selects the fields. One gives direction only; three add a pointing
// direction; four give the two changes; five add pointing; six give body and head; seven add
// pointing as well. Eight are refused.
TEST(PlayerMessageBounds, SeenPlayerForms) {
    // A 32-character team name is kept, while the same name with one more character is refused.
    const std::string team32(32, 'T');
    struct Case {
        std::string obj;
        bool kept;
        std::function<bool(const SeenPlayer&)> holds;
    };
    const Case cases[] = {
        {"((p) 30)", true, [](const SeenPlayer& p) { return !p.dist && p.dir == 30.0; }},
        {"((player \"A\" 11) 10 20 -30)", true, [](const SeenPlayer& p) {
             return p.unum == 11 && *p.dist == 10.0 && p.dir == 20.0 && *p.pointto_dir == -30.0 && !p.dist_chg; }},
        {"((p \"A\" 2) 10 20 1 2)", true, [](const SeenPlayer& p) {
             return *p.dist_chg == 1.0 && *p.dir_chg == 2.0 && !p.body && !p.pointto_dir; }},
        {"((p \"A\" 2) 10 20 1 2 90)", true, [](const SeenPlayer& p) {
             return *p.pointto_dir == 90.0 && !p.body; }},
        {"((p \"A\" 2) 10 20 1 2 -360 360)", true, [](const SeenPlayer& p) {
             return *p.body == -360.0 && *p.head == 360.0 && !p.pointto_dir; }},
        {"((p \"A\" 2) 10 20 1 2 360 -360)", true, [](const SeenPlayer& p) {
             return *p.body == 360.0 && *p.head == -360.0; }},
        {"((p \"A\" 2) 10 20 1 2 3 4 -360)", true, [](const SeenPlayer& p) {
             return *p.body == 3.0 && *p.head == 4.0 && *p.pointto_dir == -360.0; }},
        {"((p " + team32 + ") 10 20)", true, [&](const SeenPlayer& p) { return p.team == team32; }},
        {"((p \"A\" 2) 10 20 k)", true, [](const SeenPlayer& p) { return p.kicking && !p.tackling; }},
        {"((P) 1 2)", true, [](const SeenPlayer& p) { return p.close_form && p.team.empty(); }},
        {"((p \"A\" 2) 10 20 1 2 361 0)", false, nullptr},
        {"((p \"A\" 2) 10 20 1 2 0 -361)", false, nullptr},
        {"((p \"A\" 2) 10 20 1 2 -361 0)", false, nullptr},
        {"((p \"A\" 2) 10 20 1 2 0 361)", false, nullptr},
        {"((p \"A\" 2) 10 20 1 2 3 4 361)", false, nullptr},
        {"((p \"A\" 2) 10 20 361)", false, nullptr},
        {"((p \"A\" 2) 10 20 1 2 3 4 5 6)", false, nullptr},
        {"((p " + team32 + "X) 10 20)", false, nullptr},
        {"((p \"\") 10 20)", false, nullptr},
        {"((p (A)) 10 20)", false, nullptr},
        {"((p \"A\" 12) 10 20)", false, nullptr},
        {"((p \"A\" 2 goalie x) 10 20)", false, nullptr},
        {"((P \"A\") 1 2)", false, nullptr},
        {"((p \"A\" 2) 10 t 20)", false, nullptr},
    };
    for (const Case& c : cases) {
        const std::optional<VisualSensor> s = seeOne(c.obj);
        if (!c.kept) {
            EXPECT_FALSE(s) << c.obj;
            continue;
        }
        ASSERT_TRUE(s) << c.obj;
        ASSERT_EQ(s->players.size(), 1u) << c.obj;
        EXPECT_TRUE(c.holds(s->players[0])) << c.obj;
    }
}

// Hear bounds: direction ±360, time up to 100000000, and per-source rules on whether the text must
// be an atom, a string or a list.
TEST(PlayerMessageBounds, HearAndTypeChangeEdges) {
    // The online coach's message must be a list; a trainer's "coach" text is any atom.
    EXPECT_FALSE(parse_hear(sx("(hear 3 online_coach_left hello)"), LEFT));
    // An online_coach_left message heard by a player on the RIGHT side counts as their coach. Its
    // list body is accepted even though it is neither freeform nor flagged as unsupported.
    const std::optional<HeardMessage> other_clang = parse_hear(sx("(hear 3 online_coach_left (define x))"), RIGHT);
    ASSERT_TRUE(other_clang);
    EXPECT_EQ(other_clang->source, HeardMessage::Source::TheirCoach);
    EXPECT_FALSE(other_clang->freeform);
    EXPECT_FALSE(other_clang->unsupported_clang);
    EXPECT_FALSE(parse_hear(sx("(hear 3 online_coach_left (freeform a b))"), LEFT));
    EXPECT_FALSE(parse_hear(sx("(hear 3 online_coach_left (freeform (a)))"), LEFT));
    // An empty referee string is refused, as is a list from self.
    EXPECT_FALSE(parse_hear(sx("(hear 3 referee \"\")"), LEFT));
    EXPECT_FALSE(parse_hear(sx("(hear 3 self (x))"), LEFT));
    for (const char* dir : {"-360", "360"}) {
        const std::optional<HeardMessage> h = parse_hear(sx(std::string("(hear 3 ") + dir + " opp \"x\")"), LEFT);
        ASSERT_TRUE(h) << dir;
        EXPECT_EQ(h->dir, std::stod(dir));
    }
    // Each of these breaks one rule: direction ±361, a list from a player, a trailing or missing
    // token, time 100000001, a non-number unum, or a wrong message head.
    for (const char* bad : {"(hear 3 361 opp \"x\")", "(hear 3 -361 opp \"x\")", "(hear 3 10 opp (x))",
                            "(hear 3 10 our 2 (x))", "(hear 3 10 opp \"x\" 4)", "(hear 3 10 our 2)",
                            "(hear 100000001 referee play_on)", "(hear 3 our x)", "(say 3 referee play_on)"}) {
        EXPECT_FALSE(parse_hear(sx(bad), LEFT)) << bad;
    }
    const std::optional<HeardMessage> late = parse_hear(sx("(hear 100000000 referee play_on)"), LEFT);
    ASSERT_TRUE(late);
    EXPECT_EQ(late->time, 100000000);

    // Player type 99 and type 0 are both accepted, while unum 12 is refused. Only the
    // change_player_type head is read as a type change.
    const std::optional<PlayerTypeChange> top = parse_change_player_type(sx("(change_player_type 11 99)"));
    ASSERT_TRUE(top);
    EXPECT_EQ(top->unum, 11);
    EXPECT_EQ(top->type, 99);
    const std::optional<PlayerTypeChange> zero = parse_change_player_type(sx("(change_player_type 1 0)"));
    ASSERT_TRUE(zero);
    EXPECT_EQ(zero->type, 0);
    EXPECT_FALSE(parse_change_player_type(sx("(change_player_type 12 1)")));
    EXPECT_FALSE(parse_change_player_type(sx("(hear 2 3)")));
}

// Only l and r are valid sides, and the unum must be 1 to 11. The play mode must be a non-empty
// atom; reconnect replies follow the same rules, and an error reply yields no init reply.
TEST(PlayerMessageBounds, InitRepliesAndSides) {
    const std::optional<InitReply> eleven = parse_init_reply(sx("(init l 11 play_on)"));
    ASSERT_TRUE(eleven);
    EXPECT_EQ(eleven->side, LEFT);
    EXPECT_EQ(eleven->unum, 11);
    EXPECT_EQ(eleven->play_mode, "play_on");
    for (const char* bad : {"(init l 12 play_on)", "(init l 0 play_on)", "(init x 3 play_on)", "(init l 3 (x))",
                            "(init l 3 \"\")", "(init l 3)", "(reconnect x play_on)", "(reconnect l (x))",
                            "(reconnect l \"\")", "(reconnect l)", "(error no_more_team_or_player)"}) {
        EXPECT_FALSE(parse_init_reply(sx(bad))) << bad;
    }
    EXPECT_EQ(parse_side("l"), LEFT);
    EXPECT_EQ(parse_side("r"), RIGHT);
    // Side n is refused even though other messages use a neutral side; parse_side maps only l and
    // r.
    EXPECT_FALSE(parse_side("n"));
    // A see with no objects is accepted up to time 100000000; a sense_body with no time at all is
    // refused.
    EXPECT_FALSE(parse_see(sx("(see 100000001)")));
    EXPECT_TRUE(parse_see(sx("(see 100000000)")));
    EXPECT_FALSE(parse_sense_body(sx("(sense_body)")));
}
