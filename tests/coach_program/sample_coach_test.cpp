// The coach program's decisions, driven through a fake server: the test feeds the server's
// texts and reads back the datagrams the coach would send.
#include "sample_coach.h"

#include "coach_driver.h"

#include <rcsc/message/audio_memory.h>
#include <rcsc/param/player_param.h>
#include <rcsc/param/player_type.h>
#include <rcsc/param/player_type_set.h>
#include <rcsc/param/server_param.h>
#include <rcsc/protocol/sexp.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <sys/wait.h>

using namespace rcsc;

namespace {

// Re-declares these SampleCoach members as public in the test type, so the tests can call the
// ranking, sorting and substitution steps directly and can read or overwrite the pool of types.
class TestCoach : public rcsc_test::CoachDriver<SampleCoach> {
public:
    using SampleCoach::getFastestType;
    using SampleCoach::getSortedOppsFromPos;
    using SampleCoach::substituteTo;
    using SampleCoach::type_pool_;
};

// Reads the whole recorded session into memory. A missing fixture file gives an empty vector, so
// connect would then feed only the init reply and no parameters.
std::vector<std::string> fixtureLines()
{
    std::ifstream in(std::string(FIXTURE_DIR) + "/server-v19/coach-alpha.txt");
    std::vector<std::string> lines;
    std::string line;
    while (std::getline(in, line)) lines.push_back(line);
    return lines;
}

// Init reply and the parameters of the recorded server (18 types, pt_max 1).
void connect(TestCoach& coach)
{
    // The init reply comes first and puts the coach on the left side, matching the teammates
    // written as "Alpha" in the see_global texts.
    coach.feed("(init l ok)");
    // Only the parameter lines are replayed. The recorded see_global and referee lines are
    // skipped, so the world model has seen no cycle when a test begins its own steps.
    for (const std::string& line : fixtureLines()) {
        if (line.rfind("(server_param", 0) == 0 || line.rfind("(player_param", 0) == 0
            || line.rfind("(player_type", 0) == 0) {
            coach.feed(line);
        }
    }
    // Drops whatever the coach answered, such as the "(eye on)" sent after the init reply, so that
    // a test's later take() returns only what its own steps caused.
    coach.take();
}

// One player in a built see_global. The velocity defaults to zero, so a three-value brace list
// such as {7, 21, 0} gives a player standing still.
struct Placed {
    int unum;
    double x, y;
    double vx = 0, vy = 0;
};

// Both goals are at their usual places and the ball sits at (bx, by) without speed. Ours are
// written as team "Alpha" and theirs as "Beta", and number 1 on either side is tagged goalie. Ten
// digits of precision keep values such as 0.6 * decay exact enough for the type analyzer to match
// a decay.
std::string seeGlobal(long t, const std::vector<Placed>& ours, const std::vector<Placed>& theirs,
                      double bx = 0, double by = 0)
{
    std::ostringstream os;
    os.precision(10);
    os << "(see_global " << t << " ((g r) 52.5 0) ((g l) -52.5 0) ((b) " << bx << ' ' << by << " 0 0)";
    for (const Placed& p : ours) {
        os << " ((p \"Alpha\" " << p.unum << (p.unum == 1 ? " goalie" : "") << ") " << p.x << ' '
           << p.y << ' ' << p.vx << ' ' << p.vy << " 0 0)";
    }
    for (const Placed& p : theirs) {
        os << " ((p \"Beta\" " << p.unum << (p.unum == 1 ? " goalie" : "") << ") " << p.x << ' '
           << p.y << ' ' << p.vx << ' ' << p.vy << " 0 0)";
    }
    os << ')';
    return os.str();
}

// rfind(prefix, 0) == 0 is a starts-with test, and the bool adds as 0 or 1.
int countPrefix(const std::vector<std::string>& msgs, const std::string& prefix)
{
    int n = 0;
    for (const std::string& m : msgs) n += m.rfind(prefix, 0) == 0;
    return n;
}

// Opponents 2..7 stand along +x from the ball, nearest first; our number k + 4 stands next
// to opponent k; our 2..5 and their 8..11 are far away.
std::vector<Placed> markerOurs()
{
    // Our goalie stands far back at (-50, 0), well away from the default ball at the origin.
    std::vector<Placed> ours = {{1, -50, 0}};
    // Our 2..5 stand at x = -30 with y = 0, 10, 20, 30 (for u = 2, y = -20 + 20 = 0). None of them
    // stands next to an opponent.
    for (int u = 2; u <= 5; ++u) ours.push_back({u, -30, -20.0 + 10 * u});
    // Our k + 4 stands 1 m above opponent k at (3k, 1). For example our 6 is at (6, 1), beside
    // opponent 2 at (6, 0).
    for (int k = 2; k <= 7; ++k) ours.push_back({k + 4, 3.0 * k, 1});
    return ours;
}
std::vector<Placed> markerTheirs(double goalie_x = 50)
{
    // Their 2..7 stand at x = 6, 9, ..., 21 on the line y = 0, so with the ball at the origin they
    // are the six nearest field players. Their 8..11 wait at x = 40. A goalie_x of 0.5 puts their
    // goalie nearest of all.
    std::vector<Placed> theirs = {{1, goalie_x, 0}};
    for (int k = 2; k <= 7; ++k) theirs.push_back({k, 3.0 * k, 0});
    for (int k = 8; k <= 11; ++k) theirs.push_back({k, 40, -30.0 + 10 * (k - 8)});
    return theirs;
}

// Builds a type by parsing a player_type text, so only these fields are set and every other field
// keeps PlayerType's parsed defaults. The %g conversion keeps six significant digits, which is
// enough for values like 1.195 or 0.006.
PlayerType makeType(int id, double speed_max, double decay, double dpr, double stamina_inc = 45)
{
    char buf[256];
    std::snprintf(buf, sizeof(buf),
                  "(player_type (id %d)(player_speed_max %g)(player_decay %g)(dash_power_rate %g)"
                  "(effort_max 1)(stamina_inc_max %g))",
                  id, speed_max, decay, dpr, stamina_inc);
    PlayerType t;
    t.parse(*parse_sexp(buf));
    return t;
}

}  // namespace

TEST(SampleCoach, FastestTypeRanking)
{
    // (real speed, cycles to top speed) of each type, checked first so that the cases mean
    // what they say: A (1.200, 7), B (1.195, 3), C (1.180, 2), D (1.186, 2).
    const PlayerType a = makeType(1, 1.2, 0.5, 0.006);
    const PlayerType b = makeType(2, 1.195, 0.45, 0.008);
    const PlayerType c = makeType(3, 1.18, 0.55, 0.008);
    const PlayerType d = makeType(4, 1.186, 0.55, 0.008);
    const PlayerType e = makeType(5, 1.2, 0.5, 0.006, 50);  // A with cheaper running
    const PlayerType a6 = makeType(6, 1.2, 0.5, 0.006);    // A under another id
    // These checks pin the figures the cases rely on, so a change in how PlayerType derives speed
    // or acceleration fails here rather than in a confusing ranking.
    ASSERT_NEAR(a.realSpeedMax(), 1.2, 1e-9);
    ASSERT_EQ(a.cyclesToReachMaxSpeed(), 7);
    ASSERT_EQ(b.cyclesToReachMaxSpeed(), 3);
    ASSERT_EQ(c.cyclesToReachMaxSpeed(), 2);
    ASSERT_EQ(d.cyclesToReachMaxSpeed(), 2);
    ASSERT_LT(e.getOneStepStaminaComsumption(ServerParam::i()), a.getOneStepStaminaComsumption(ServerParam::i()));

    struct Case {
        const char* what;
        std::vector<const PlayerType*> candidates;
        std::vector<int> picks;  // ids in the order getFastestType returns them
    };
    // Case one: b comes first because it is within 0.01 of a's 1.2 and needs 3 cycles instead of
    // 7. Then a beats c, whose 1.18 is 0.02 below 1.2. Case two: d is within 0.01 of b (1.195 -
    // 1.186 = 0.009), although it is 0.014 below a.
    const Case cases[] = {
        {"quicker within 0.01 wins; slower outside the window", {&c, &a, &b}, {2, 1, 3}},
        {"the window follows the quicker type down", {&a, &b, &d}, {4, 2, 1}},
        {"equal speed and cycles: cheaper stamina", {&a, &e}, {5, 1}},
        {"copies of one type come out one by one", {&b, &b}, {2, 2}},
        {"equal cycles: a dearer type after the cheaper one does not win", {&e, &a}, {5, 1}},
        {"the same figures under two ids: the first in order wins", {&a, &a6}, {1, 6}},
        {"nothing to pick", {}, {}},
    };
    // getFastestType is called on a coach that was never started or connected. One coach serves
    // every case.
    TestCoach coach;
    for (const Case& cs : cases) {
        std::vector<const PlayerType*> candidates = cs.candidates;
        std::vector<int> picks;
        // Each call returns one id and takes that candidate out of the vector, and it returns -1
        // when none is left. Repeating it until -1 gives the full ranking, and afterwards the
        // vector must be empty.
        for (int id = coach.getFastestType(candidates); id != -1; id = coach.getFastestType(candidates)) {
            picks.push_back(id);
        }
        EXPECT_EQ(picks, cs.picks) << cs.what;
        EXPECT_TRUE(candidates.empty()) << cs.what;
    }
}

TEST(SampleCoach, AssignsTypesOnceAtTheEleventhStoppedCycle)
{
    struct Case {
        bool mult_default;
        const char* hetero;
    };
    const Case cases[] = {{false, "on"}, {true, "on"}, {false, "off"}};
    for (const Case& cs : cases) {
        TestCoach coach;
        // With use_hetero off the coach must stay silent even at the stopped cycle where it would
        // otherwise assign types.
        ASSERT_TRUE(coach.start({"--team_name", "Alpha", "--use_hetero", cs.hetero}));
        connect(coach);
        // PlayerParam is a process-wide singleton. Only the multiple-default flag is overwritten
        // here, and it is restored after the loop so that later tests see 0 again.
        PlayerParam::instance().parse(*parse_sexp(
            std::string("(player_param (allow_mult_default_type ") + (cs.mult_default ? "1" : "0") + "))"));
        std::vector<std::string> at_11;
        // Fifteen see_global texts of cycle 0 give stopped counts 0..14. Type changes may appear
        // only in the output of the twelfth text, stopped count 11; every other step must send
        // none.
        for (int stopped = 0; stopped <= 14; ++stopped) {
            coach.feed(seeGlobal(0, {{1, -50, 0}}, {}));
            std::vector<std::string> out = coach.take();
            if (stopped == 11) at_11 = out;
            else EXPECT_EQ(countPrefix(out, "(change_player_type"), 0) << stopped;
        }
        if (std::string(cs.hetero) == "off") {
            EXPECT_TRUE(at_11.empty());
            continue;
        }
        // The numbers in their fixed order, each with a distinct non-default type; the
        // forwards get types at least as fast as anyone after them (within 0.01).
        std::vector<int> unums, types;
        for (const std::string& m : at_11) {
            if (m.rfind("(change_player_type ", 0) == 0) {
                std::optional<SExp> e = parse_sexp(m);
                unums.push_back(static_cast<int>(*(*e)[1].integer()));
                types.push_back(static_cast<int>(*(*e)[2].integer()));
            }
        }
        // Both forms reach the server as single commands, which it understands.
        EXPECT_EQ(countPrefix(at_11, "(change_player_types"), 0);
        EXPECT_EQ(countPrefix(at_11, "(change_player_type "), 10);
        // The goalie, number 1, is never reassigned. The forwards 9, 10 and 11 are served first,
        // so they get the first picks from the ranking.
        EXPECT_EQ(unums, (std::vector<int>{9, 10, 11, 2, 3, 6, 4, 5, 7, 8}));
        const PlayerTypeSet& set = PlayerTypeSet::i();
        for (std::size_t i = 0; i < types.size(); ++i) {
            // The recorded server allows one copy of each type (pt_max 1), and the default type
            // holds one copy fewer. So without repeated defaults the default type 0 cannot be
            // handed out at all.
            if (!cs.mult_default) {
                EXPECT_NE(types[i], 0);
            }
            for (std::size_t j = i + 1; j < types.size(); ++j) {
                if (!cs.mult_default || types[i] != 0) {
                    EXPECT_NE(types[i], types[j]);
                }
                // No later pick may be more than 0.01 faster than an earlier one. This is the same
                // tolerance getFastestType uses to prefer quicker acceleration over raw speed.
                EXPECT_GE(set.get(types[i])->realSpeedMax(), set.get(types[j])->realSpeedMax() - 0.01);
            }
        }
    }
    // Resets the shared parameter to 0, because the last case left it at 0 only by coincidence of
    // the case order.
    PlayerParam::instance().parse(*parse_sexp("(player_param (allow_mult_default_type 0))"));
}

TEST(SampleCoach, AssignmentListAgainstThePool)
{
    struct Case {
        const char* what;
        std::vector<int> pool;
        std::vector<std::pair<int, int>> assignments;
        std::vector<std::string> sent;
        std::vector<int> pool_after;
        std::string out;  // standard output
        std::string err;  // standard error
    };
    const Case cases[] = {
        {"every pair has its copy",
         {3, 4, 5}, {{9, 4}, {10, 3}},
         {"(change_player_type 9 4)", "(change_player_type 10 3)"}, {5},
         "Alpha coach: change player 9 to type 4\nAlpha coach: change player 10 to type 3\n", ""},
        {"two pairs on the last copy: both go out, the pool gives its one copy",
         {3, 4}, {{9, 3}, {10, 3}},
         {"(change_player_type 9 3)", "(change_player_type 10 3)"}, {4},
         "Alpha coach: change player 9 to type 3\nAlpha coach: change player 10 to type 3\n", ""},
        {"a type the pool lacks stops the whole list",
         {3, 4}, {{9, 3}, {10, 5}, {11, 6}},
         {}, {3, 4},
         "", "***ERROR*** Alpha coach:  cannot change the player 10 to type 5\n"},
        {"an empty list",
         {3}, {},
         {}, {3},
         "", "***WARNING*** Alpha coach:  empty player type assignment.\n"},
    };
    for (const Case& cs : cases) {
        TestCoach coach;
        // Hetero off keeps the coach's own assignment at stopped cycle 11 from competing with the
        // list handed in below.
        ASSERT_TRUE(coach.start({"--team_name", "Alpha", "--use_hetero", "off"}));
        connect(coach);
        // A first see_global sets the world's time, and the take() discards its output before the
        // pool is replaced.
        coach.feed(seeGlobal(0, {}, {}));
        coach.take();
        // Overwrites the pool directly, so each case starts from exactly the copies it lists.
        coach.type_pool_ = cs.pool;
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        // The pool is checked before any command is queued. In the third case the pair (10, 5)
        // fails, nothing is sent, the pool keeps {3, 4}, and only that first missing pair is
        // named. (11, 6) is never mentioned.
        coach.substituteTo(cs.assignments);
        // Queued commands leave only when the next step ends, so without this see_global take()
        // would return nothing.
        coach.feed(seeGlobal(0, {}, {}));  // queued commands leave at the end of the next step
        const std::string err = testing::internal::GetCapturedStderr();
        const std::string out = testing::internal::GetCapturedStdout();
        std::vector<std::string> sent;
        for (const std::string& m : coach.take()) {
            if (m.rfind("(change_player_type", 0) == 0) sent.push_back(m);
        }
        EXPECT_EQ(sent, cs.sent) << cs.what;
        EXPECT_EQ(coach.type_pool_, cs.pool_after) << cs.what;
        EXPECT_EQ(out, cs.out) << cs.what;
        EXPECT_EQ(err, cs.err) << cs.what;
    }
}

TEST(SampleCoach, LogoTilesWalk)
{
    TestCoach coach;
    // use_hetero off keeps change_player_type commands out of the output, so only tiles and the
    // usual messages remain.
    ASSERT_TRUE(coach.start({"--team_name", "Alpha", "--use_team_graphic", "on", "--use_hetero", "off"}));
    connect(coach);
    auto tilesOf = [](const std::vector<std::string>& msgs) {
        std::vector<std::pair<int, int>> tiles;
        for (const std::string& m : msgs) {
            if (m.rfind("(team_graphic", 0) != 0) continue;
            std::optional<SExp> e = parse_sexp(m);
            EXPECT_TRUE(e) << m;
            // The third element of each tile is its image, which starts with "8 8 ", so each tile
            // is 8 by 8.
            EXPECT_EQ((*e)[1][2].text().rfind("8 8 ", 0), 0u) << m;
            tiles.emplace_back(static_cast<int>(*(*e)[1][0].integer()), static_cast<int>(*(*e)[1][1].integer()));
        }
        return tiles;
    };

    coach.feed(seeGlobal(0, {}, {}));
    std::vector<std::pair<int, int>> first = tilesOf(coach.take());
    // The default cap sends 32 tiles per step. They walk columns from x = 31 down and, within a
    // column, rows 7 down to 0: (31,7), (31,6), ..., (28,0) covers four columns of eight.
    ASSERT_EQ(first.size(), 32u);
    EXPECT_EQ(first.front(), std::make_pair(31, 7));
    EXPECT_EQ(first[1], std::make_pair(31, 6));
    EXPECT_EQ(first.back(), std::make_pair(28, 0));

    // Half of them acknowledged: the other half goes again, then new ones.
    for (std::size_t i = 0; i < 16; ++i) {
        // Acknowledges the first 16 tiles, which are columns 31 and 30.
        coach.feed("(ok team_graphic " + std::to_string(first[i].first) + ' ' + std::to_string(first[i].second) + ')');
    }
    coach.feed(seeGlobal(0, {}, {}));
    std::vector<std::pair<int, int>> second = tilesOf(coach.take());
    ASSERT_EQ(second.size(), 32u);
    // The unacknowledged columns 29 and 28 are sent again first, then the new columns 27 and 26,
    // ending at (26, 0).
    EXPECT_EQ(second.front(), std::make_pair(29, 7));
    EXPECT_EQ(second.back(), std::make_pair(26, 0));

    // Everything acknowledged: nothing more, even at cycle 0.
    for (int x = 0; x < 32; ++x) {
        // Acknowledges all 32 × 8 = 256 tiles, after which the upload is complete.
        for (int y = 0; y < 8; ++y) coach.feed("(ok team_graphic " + std::to_string(x) + ' ' + std::to_string(y) + ')');
    }
    testing::internal::CaptureStderr();
    coach.feed(seeGlobal(0, {}, {}));
    // Once every tile is acknowledged, not even the stderr trace of the sending step appears.
    EXPECT_EQ(testing::internal::GetCapturedStderr().find("sendTeamGraphic"), std::string::npos);
    EXPECT_TRUE(tilesOf(coach.take()).empty());
}

TEST(SampleCoach, LogoLimitsAndBadFiles)
{
    struct Case {
        std::vector<std::string> args;
        long first_cycle;
        std::size_t tiles;
    };
    // In order: a cap of 5 limits the first step to 5 tiles, a first see_global at cycle 1 starts
    // no upload, an unreadable logo file sends nothing, and the option off sends nothing.
    const Case cases[] = {
        {{"--use_team_graphic", "on", "--max_team_graphic_per_cycle", "5"}, 0, 5},
        {{"--use_team_graphic", "on"}, 1, 0},  // a game starting at cycle 1 uploads nothing
        {{"--use_team_graphic", "on", "--team_graphic_file", "/nonexistent/logo.xpm"}, 0, 0},
        {{"--use_team_graphic", "off"}, 0, 0},
    };
    for (const Case& cs : cases) {
        TestCoach coach;
        std::vector<std::string> args = {"--team_name", "Alpha", "--use_hetero", "off"};
        args.insert(args.end(), cs.args.begin(), cs.args.end());
        testing::internal::CaptureStderr();
        ASSERT_TRUE(coach.start(args));
        connect(coach);
        coach.feed(seeGlobal(cs.first_cycle, {}, {}));
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(countPrefix(coach.take(), "(team_graphic"), static_cast<int>(cs.tiles)) << cs.args.back();
        // The sendTeamGraphic trace on stderr appears exactly when at least one tile went out.
        EXPECT_EQ(err.find("sendTeamGraphic") != std::string::npos, cs.tiles > 0) << cs.args.back();
    }
}

TEST(SampleCoach, MarkerMessageTiming)
{
    struct Case {
        const char* mode;
        long due;  // cycles after the mode began; -1: never
    };
    // Their free kick and corner kick are due 20 cycles after the mode began, and their kick-in
    // after 40. Our own set plays, any kick-off and play_on never send a marker message.
    const Case cases[] = {
        {"free_kick_r", 20}, {"kick_in_r", 40}, {"corner_kick_r", 20}, {"free_kick_l", -1},
        {"kick_in_l", -1},   {"kick_off_r", -1}, {"kick_off_l", -1},   {"play_on", -1},
    };
    for (const Case& cs : cases) {
        TestCoach coach;
        ASSERT_TRUE(coach.start({"--team_name", "Alpha", "--use_hetero", "off"}));
        connect(coach);
        std::vector<long> sent_at;
        for (long t = 299; t <= 350; ++t) {
            // The referee is heard before the see_global of cycle 300, so that cycle already
            // carries the new mode.
            if (t == 300) coach.feed(std::string("(hear 300 referee ") + cs.mode + ")");
            coach.feed(seeGlobal(t, markerOurs(), markerTheirs()));
            if (countPrefix(coach.take(), "(say (freeform \"M") > 0) sent_at.push_back(t - 300);
        }
        // Exactly one marker message in cycles 299..350, sent at the due cycle.
        EXPECT_EQ(sent_at, cs.due < 0 ? std::vector<long>{} : std::vector<long>{cs.due}) << cs.mode;
    }
}

TEST(SampleCoach, MarkerAssignment)
{
    struct Case {
        double their_goalie_x;
        const char* text;
    };
    // Far goalie: the six nearest field players get markers. Goalie next to the ball: it
    // takes one of the six places and is skipped, so opponent 7 stays free.
    const Case cases[] = {{50, "M////234567"}, {0.5, "M////23456/"}};
    for (const Case& cs : cases) {
        TestCoach coach;
        ASSERT_TRUE(coach.start({"--team_name", "Alpha", "--use_hetero", "off"}));
        connect(coach);
        coach.feed("(hear 300 referee free_kick_r)");
        std::vector<std::string> out;
        testing::internal::CaptureStdout();
        // Cycles 300..320 are fed, and out keeps only the last step's output, which is the cycle
        // of the marker message.
        for (long t = 300; t <= 320; ++t) {
            coach.feed(seeGlobal(t, markerOurs(), markerTheirs(cs.their_goalie_x)));
            out = coach.take();
        }
        const std::string printed = testing::internal::GetCapturedStdout();
        ASSERT_EQ(out.size(), 1u);
        EXPECT_EQ(out[0], std::string("(say (freeform \"") + cs.text + "\"))");
        EXPECT_EQ(std::string(cs.text).size(), 11u);
        // The stdout report has a separator line followed by one line per marker, the first saying
        // that our 6 marks opponent 2.
        EXPECT_NE(printed.find("\n######################\n6 mark 2\n"), std::string::npos) << printed;
    }
}

TEST(SampleCoach, OpponentsEqualDistanceKeepOrder)
{
    TestCoach coach;
    ASSERT_TRUE(coach.start({"--team_name", "Alpha"}));
    connect(coach);
    // Opponent 3 is 3 m from the origin, while 4, 2 and 5 are all 10 m away.
    coach.feed(seeGlobal(5, {}, {{4, 10, 0}, {2, 0, 10}, {3, 3, 0}, {5, -10, 0}}));
    std::vector<int> order;
    for (const GlobalPlayerObject* p : coach.getSortedOppsFromPos(Vector2D(0, 0))) order.push_back(p->unum());
    // The three at equal distance keep the order in which the see_global listed them, after the
    // nearer opponent 3.
    EXPECT_EQ(order, (std::vector<int>{3, 4, 2, 5}));
}

TEST(SampleCoach, PlayerTypesMessageAfterTheMarker)
{
    TestCoach coach;
    ASSERT_TRUE(coach.start({"--team_name", "Alpha", "--use_hetero", "off"}));
    connect(coach);
    // The decay of type 3 in the recorded set, so the shown velocity of opponent 7 names that
    // type.
    const double decay = PlayerTypeSet::i().get(3)->playerDecay();
    std::vector<std::vector<std::string>> freeform;  // per cycle
    for (long t = 299; t <= 330; ++t) {
        if (t == 299) {
            // Every opponent's type was changed by its team: all unknown, nothing to tell.
            for (int u = 1; u <= 11; ++u) coach.feed("(change_player_type " + std::to_string(u) + ")");
        }
        if (t == 300) coach.feed("(hear 300 referee free_kick_r)");
        std::vector<Placed> theirs = markerTheirs();
        // Opponent 7 runs freely from cycle 317 on: three measured steps by cycle 320.
        if (t >= 317) {
            const double step = 0.6;
            // theirs[6] is opponent 7 (index 0 is the goalie). From its usual x = 21 it moves 0.6
            // m per cycle, and its shown velocity is 0.6 times the decay, as after a free step.
            theirs[6] = {7, 21 + step * (t - 317), 0, step * decay, 0};
        }
        coach.feed(seeGlobal(t, markerOurs(), theirs));
        std::vector<std::string> f;
        for (const std::string& m : coach.take()) {
            if (m.rfind("(say (freeform", 0) == 0) f.push_back(m);
        }
        // At most one free-form message leaves per cycle.
        EXPECT_LE(f.size(), 1u) << t;
        freeform.push_back(f);
    }
    // 320: the marker message only; 321: the types, opponent 7 known as type 3.
    ASSERT_EQ(freeform[320 - 299].size(), 1u);
    EXPECT_EQ(freeform[320 - 299][0].rfind("(say (freeform \"M", 0), 0u);
    ASSERT_EQ(freeform[321 - 299].size(), 1u);
    EXPECT_EQ(freeform[321 - 299][0],
              "(say (freeform \"(player_types (1 -1)(2 -1)(3 -1)(4 -1)(5 -1)(6 -1)(7 3)(8 -1)(9 -1)(10 -1)(11 -1))\"))");
    int total = 0;
    for (const auto& f : freeform) total += static_cast<int>(f.size());
    EXPECT_EQ(total, 2);
}

TEST(SampleCoach, ServerDialogue)
{
    TestCoach coach;
    ASSERT_TRUE(coach.start({"--team_name", "Alpha"}));
    // Players not there yet: init again after a second of silence.
    coach.feed("(error no_such_team)");
    coach.timeout(50, 500);
    EXPECT_TRUE(coach.take().empty());
    coach.timeout(100, 1000);
    EXPECT_EQ(coach.take(), std::vector<std::string>{"(init Alpha (version 19))"});

    coach.feed("(init l ok)");
    // The init reply is answered with "(eye on)", and each "(think)" with "(done)".
    EXPECT_EQ(coach.take(), std::vector<std::string>{"(eye on)"});
    coach.feed("(think)");
    EXPECT_EQ(coach.take(), std::vector<std::string>{"(done)"});

    testing::internal::CaptureStderr();
    coach.feed("(warning cannot_sub_while_playon)");
    coach.feed("(error could_not_parse_say)");
    // A see_global cut short: the parse fails and one line is written to stderr.
    coach.feed("(see_global 1 ((b) 1 2 3");
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("server warning: cannot_sub_while_playon"), std::string::npos) << err;
    EXPECT_NE(err.find("server error: could_not_parse_say"), std::string::npos) << err;
    // Three lines in all: the server warning, the server error and the unreadable text.
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 3) << err;

    // No action before the parameters arrived.
    coach.feed(seeGlobal(0, {}, {}));
    EXPECT_EQ(coach.world().time(), GameTime(0, 0));
}

TEST(SampleCoach, CommandsTheServerWouldRefuseAreNotSent)
{
    TestCoach coach;
    ASSERT_TRUE(coach.start({"--team_name", "Alpha", "--use_hetero", "off"}));
    connect(coach);
    coach.feed(seeGlobal(0, {}, {}));
    coach.take();
    // Number 0 is no player.
    EXPECT_FALSE(coach.doChangePlayerType(0, 3));
    // The recorded server sent 18 types, 0..17, so 18 is out of range.
    EXPECT_FALSE(coach.doChangePlayerType(2, 18));   // no such type
    EXPECT_FALSE(coach.doChangePlayerTypes({}));
    // One bad number in a list rejects the whole list; the valid pair (2, 3) is not sent either.
    EXPECT_FALSE(coach.doChangePlayerTypes({{2, 3}, {12, 4}}));
    EXPECT_FALSE(coach.doSayFreeform(""));
    EXPECT_FALSE(coach.doSayFreeform("M2/,"));       // the server cannot parse a comma
    // 128 characters is the most allowed and 129 is refused. Only the accepted message raises the
    // send count to 1.
    EXPECT_FALSE(coach.doSayFreeform(std::string(129, 'a')));
    EXPECT_TRUE(coach.doSayFreeform(std::string(128, 'a')));
    EXPECT_EQ(coach.world().freeformSendCount(), 1);
    coach.feed("(hear 5 referee play_on)");
    coach.feed(seeGlobal(5, {}, {}));
    // Once the referee's play_on is in force at cycle 5, single changes are refused, the list form
    // is refused because it is allowed only before kick-off, and free-form is refused because
    // cycle 5 lies within the wait period of play_on.
    EXPECT_FALSE(coach.doChangePlayerType(2, 3));    // not while playing on
    EXPECT_FALSE(coach.doChangePlayerTypes({{2, 3}}));  // only before kick-off
    EXPECT_FALSE(coach.doSayFreeform("hello"));      // outside the play_on window
}

TEST(SampleCoach, StartUpOptions)
{
    {
        TestCoach coach;
        testing::internal::CaptureStdout();
        // --help prints the option list and makes start return false.
        EXPECT_FALSE(coach.start({"--help"}));
        EXPECT_NE(testing::internal::GetCapturedStdout().find("Coach options"), std::string::npos);
    }
    {
        // Help ends the start before the options are judged: nothing is warned of.
        TestCoach coach;
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        // With --help present, start returns before the unknown --foo is judged, so nothing is
        // warned. The stdout capture is closed afterwards, because gtest allows only one capture
        // at a time.
        EXPECT_FALSE(coach.start({"--help", "--foo"}));
        EXPECT_EQ(testing::internal::GetCapturedStderr().find("unsupported options"), std::string::npos);
        testing::internal::GetCapturedStdout();
    }
    {
        TestCoach coach;
        testing::internal::CaptureStderr();
        // An unknown option is only warned of, and the start goes on.
        EXPECT_TRUE(coach.start({"--team_name", "Alpha", "--foo"}));
        EXPECT_NE(testing::internal::GetCapturedStderr().find(
                      "coach: ***WARNING*** detected unsupported options: --foo"),
                  std::string::npos);
    }
    {
        TestCoach coach;
        testing::internal::CaptureStderr();
        // A port that is not a number fails the start.
        EXPECT_FALSE(coach.start({"--port", "x"}));
        testing::internal::GetCapturedStderr();
    }
}

TEST(CoachProgram, ExitStatus)
{
    struct Case {
        const char* args;
        int status;
    };
    // Port 1 on loopback answers nothing: the loop ends after a second of silence.
    const Case cases[] = {
        {"--help", 1},
        {"--port x", 1},
        {"--team_name Alpha --host 127.0.0.1 --port 1 --server_wait_seconds 1", 0},
    };
    for (const Case& cs : cases) {
        // Runs the built program with all output discarded; only its exit status is judged.
        const std::string cmd = std::string(COACH_PROGRAM) + ' ' + cs.args + " > /dev/null 2>&1";
        const int rc = std::system(cmd.c_str());
        // WIFEXITED fails if the program ended by a signal rather than by exit.
        ASSERT_TRUE(WIFEXITED(rc)) << cs.args;
        EXPECT_EQ(WEXITSTATUS(rc), cs.status) << cs.args;
    }
    // A signal: the loop says "Killed. Exiting..." and the process ends with status 1.
    const std::string cmd = std::string("sh -c '") + COACH_PROGRAM
        + " --team_name Alpha --host 127.0.0.1 --port 1 --server_wait_seconds 30 > /dev/null 2>/tmp/coach_sig_$$.txt & "
          "pid=$!; sleep 0.5; kill -TERM $pid; wait $pid; rc=$?; grep -q \"Killed. Exiting...\" /tmp/coach_sig_$$.txt || rc=99; "
          "rm -f /tmp/coach_sig_$$.txt; exit $rc'";
    const int rc = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(rc));
    EXPECT_EQ(WEXITSTATUS(rc), 1);
}

TEST(SampleCoach, HearsTheFreeMessagesOfEveryLength)
{
    // Each length has a parser of its own: a message of N characters is recorded only when
    // the parser for N is there.
    TestCoach coach;
    ASSERT_TRUE(coach.start({"--team_name", "Alpha", "--use_hetero", "off"}));
    connect(coach);
    const std::string chars = "abcdefghi";
    for (int n = 1; n <= 9; ++n) {
        const long t = 10 * n;
        coach.feed(seeGlobal(t, {}, {}));
        // The text is the length digit followed by that many letters: for n = 3 it is "3abc".
        // Player 4 of our team sends it in the current cycle.
        coach.feed("(hear " + std::to_string(t) + " (p \"Alpha\" 4) \"" + std::to_string(n) + chars.substr(0, n) + "\")");
        const AudioMemory& memory = *coach.world().audioMemory();
        // The recorded message is stamped with the current world time and keeps the letters
        // without the length digit, with sender 4.
        ASSERT_EQ(memory.freeMessageTime(), coach.world().time()) << n;
        ASSERT_EQ(memory.freeMessage().size(), 1u) << n;
        EXPECT_EQ(memory.freeMessage()[0].sender_, 4) << n;
        EXPECT_EQ(memory.freeMessage()[0].message_, chars.substr(0, n)) << n;
    }
}

TEST(SampleCoach, MarkersGoToTheNearestFreeFieldPlayer)
{
    // Their free kick near our goal, ball at (-40, 0); the six opponents nearest the ball,
    // nearest first: 9, 10, 2, 3, 4, 11. Our 7 is nearest to both 9 and 10, so 10 goes to
    // our 6 (next nearest); our goalie is nearest to 11 but marks nobody, so our 2 takes it;
    // 3, 4, 5 stand beside opponents 2, 3, 4.
    const std::vector<Placed> ours = {
        {1, -50, 0},    {2, -48, 10},  {3, -36, -4.5}, {4, -40, -7.5}, {5, -44, -6.5}, {6, -38, 7},
        {7, -38, 0},    {8, 0, -20},   {9, 0, -10},    {10, 0, 10},    {11, 0, 20},
    };
    const std::vector<Placed> theirs = {
        {1, 50, 0},  {2, -36, -4}, {3, -40, -7}, {4, -44, -6}, {5, 10, -20}, {6, 10, -10},
        {7, 10, 10}, {8, 10, 20},  {9, -39, 0},  {10, -38, 3}, {11, -48, 4},
    };
    TestCoach coach;
    ASSERT_TRUE(coach.start({"--team_name", "Alpha", "--use_hetero", "off"}));
    connect(coach);
    coach.feed("(hear 300 referee free_kick_r)");
    std::vector<std::string> out;
    testing::internal::CaptureStdout();
    for (long t = 300; t <= 320; ++t) {
        coach.feed(seeGlobal(t, ours, theirs, -40, 0));
        out = coach.take();
    }
    const std::string printed = testing::internal::GetCapturedStdout();
    ASSERT_EQ(out.size(), 1u);
    // Our 2 marks 11 (B), our 3..5 mark 2..4, our 6 marks 10 (A), our 7 marks 9, and our 8..11
    // mark nobody.
    EXPECT_EQ(out[0], "(say (freeform \"MB234A9////\"))");
    // The goalie's number never appears in the printed report of markers.
    EXPECT_EQ(printed.find("1 mark"), std::string::npos) << printed;
}

namespace {

// The freeform messages of cycles 299..330: their mode `mode` from 300, the marker scene,
// opponent 7 running from 317 (so that its type, 3, is known from 320 on).
std::vector<std::string> freeformAround(const std::vector<std::string>& args, const std::string& mode)
{
    TestCoach coach;
    // A failed start returns a text that no expected list contains, so the comparison fails
    // visibly.
    if (!coach.start(args)) return {"start failed"};
    connect(coach);
    const double decay = PlayerTypeSet::i().get(3)->playerDecay();
    std::vector<std::string> freeform;
    for (long t = 299; t <= 330; ++t) {
        if (t == 299) {
            // As in the test above, every opponent's type is first made unknown.
            for (int u = 1; u <= 11; ++u) coach.feed("(change_player_type " + std::to_string(u) + ")");
        }
        if (t == 300) coach.feed("(hear 300 referee " + mode + ")");
        std::vector<Placed> theirs = markerTheirs();
        if (t >= 317) {
            const double step = 0.6;
            theirs[6] = {7, 21 + step * (t - 317), 0, step * decay, 0};
        }
        coach.feed(seeGlobal(t, markerOurs(), theirs));
        for (const std::string& m : coach.take()) {
            if (m.rfind("(say (freeform", 0) == 0) freeform.push_back(m);
        }
    }
    return freeform;
}

}  // namespace

TEST(SampleCoach, FreeformByModeAndOption)
{
    const std::string types =
        "(say (freeform \"(player_types (1 -1)(2 -1)(3 -1)(4 -1)(5 -1)(6 -1)(7 3)(8 -1)(9 -1)(10 -1)(11 -1))\"))";
    struct Case {
        const char* what;
        std::vector<std::string> args;
        const char* mode;
        std::vector<std::string> freeform;
    };
    const Case cases[] = {
        // After a goal no marker is due, and the types still go out as soon as they change.
        {"after their goal", {"--use_hetero", "off"}, "goal_r_1", {types}},
        {"free-form off", {"--use_hetero", "off", "--use_freeform", "off"}, "free_kick_r", {}},
    };
    for (const Case& cs : cases) {
        std::vector<std::string> args = {"--team_name", "Alpha"};
        args.insert(args.end(), cs.args.begin(), cs.args.end());
        EXPECT_EQ(freeformAround(args, cs.mode), cs.freeform) << cs.what;
    }
}

TEST(SampleCoach, NoTypesToGiveIsReported)
{
    // pt_max 0 and no default copies: every pick is empty, so the list is empty.
    TestCoach coach;
    ASSERT_TRUE(coach.start({"--team_name", "Alpha", "--use_hetero", "on"}));
    connect(coach);
    // With pt_max 0 every type has no copies and the default type one fewer, so no pick is
    // possible at stopped cycle 11.
    PlayerParam::instance().parse(*parse_sexp("(player_param (pt_max 0)(allow_mult_default_type 0))"));
    testing::internal::CaptureStderr();
    std::vector<std::string> sent;
    for (int stopped = 0; stopped <= 12; ++stopped) {
        coach.feed(seeGlobal(0, {{1, -50, 0}}, {}));
        for (const std::string& m : coach.take()) sent.push_back(m);
    }
    const std::string err = testing::internal::GetCapturedStderr();
    // Restores the recorded server's pt_max of 1. The multiple-default flag is already back at 0.
    PlayerParam::instance().parse(*parse_sexp("(player_param (pt_max 1))"));
    EXPECT_EQ(countPrefix(sent, "(change_player_type"), 0);
    EXPECT_NE(err.find("***WARNING*** Alpha coach:  empty player type assignment."), std::string::npos) << err;
    // An empty list is only a warning; no error for a missing type is reported.
    EXPECT_EQ(err.find("***ERROR***"), std::string::npos) << err;
}

TEST(SampleCoach, LogoUploadCountsTheTilesSent)
{
    struct Case {
        const char* cap;
        const char* line;  // on standard output; null: no such line
    };
    // A cap of 0 sends no tiles and prints no count line.
    const Case cases[] = {{"32", " send team_graphic 32 tiles\n"}, {"5", " send team_graphic 5 tiles\n"}, {"0", nullptr}};
    for (const Case& cs : cases) {
        TestCoach coach;
        ASSERT_TRUE(coach.start({"--team_name", "Alpha", "--use_team_graphic", "on", "--use_hetero", "off",
                                 "--max_team_graphic_per_cycle", cs.cap}));
        connect(coach);
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        coach.feed(seeGlobal(0, {}, {}));
        const std::string out = testing::internal::GetCapturedStdout();
        // Closes the stderr capture so the next case can open its own.
        testing::internal::GetCapturedStderr();
        if (cs.line) {
            EXPECT_NE(out.find(cs.line), std::string::npos) << cs.cap << ": " << out;
        } else {
            EXPECT_EQ(out.find("send team_graphic"), std::string::npos) << cs.cap << ": " << out;
        }
    }
}

TEST(SampleCoach, ThePoolHoldsPtMaxOfEachTypeAndOneFewerOfTheDefault)
{
    // Without repeated default types the default is one copy short of the others. The
    // recorded server's default type is its third fastest (after 8, then before 9, 12, 5,
    // 4), so the copies show in the picks: pt_max 2 gives one default, pt_max 3 two.
    struct Case {
        int pt_max;
        std::vector<int> picks;  // in the order 9, 10, 11, 2, 3, 6, 4, 5, 7, 8
    };
    // pt_max 2: type 8 twice, then the one default copy (2 - 1), then 9 twice, 12 twice, 5 twice,
    // and 4. pt_max 3: 8 three times, then two defaults, then 9 three times and 12 twice.
    const Case cases[] = {{2, {8, 8, 0, 9, 9, 12, 12, 5, 5, 4}}, {3, {8, 8, 8, 0, 0, 9, 9, 9, 12, 12}}};
    for (const Case& cs : cases) {
        TestCoach coach;
        ASSERT_TRUE(coach.start({"--team_name", "Alpha", "--use_hetero", "on"}));
        connect(coach);
        // Set after connect, so it overrides the recorded pt_max before stopped cycle 11 builds
        // the pool.
        PlayerParam::instance().parse(*parse_sexp("(player_param (pt_max " + std::to_string(cs.pt_max)
                                                  + ")(allow_mult_default_type 0))"));
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        std::vector<int> picks;
        for (int stopped = 0; stopped <= 12; ++stopped) {
            coach.feed(seeGlobal(0, {{1, -50, 0}}, {}));
            for (const std::string& m : coach.take()) {
                if (m.rfind("(change_player_type ", 0) == 0) {
                    picks.push_back(static_cast<int>(*(*parse_sexp(m))[2].integer()));
                }
            }
        }
        testing::internal::GetCapturedStderr();
        testing::internal::GetCapturedStdout();
        // Restores the recorded pt_max for the tests that follow. allow_mult_default_type stays 0,
        // as the recorded server had it.
        PlayerParam::instance().parse(*parse_sexp("(player_param (pt_max 1))"));
        EXPECT_EQ(picks, cs.picks) << cs.pt_max;
        // The pool keeps what was not picked: 17 other types of pt_max copies, one default fewer.
        EXPECT_EQ(coach.type_pool_.size(), static_cast<std::size_t>(18 * cs.pt_max - 1 - 10)) << cs.pt_max;
    }
}
