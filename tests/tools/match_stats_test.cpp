// tools/match_stats: reading the logs, and the counts on a small hand-written match.
#include "temp_dir.h"

#include <tools/match_counts.h>

#include <rcsc/message/say_messages.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>

namespace {

using namespace match_log;

// One player of a show line.
struct P {
    const char* id;  // "l 1"
    double x, y;
    long kick;
    unsigned flags = 0x1;
    long dash = 0;
};

std::string show(long cycle, double bx, double by, double bvx, double bvy, std::initializer_list<P> players) {
    char buf[512];
    std::snprintf(buf, sizeof(buf), "(show %ld ((b) %g %g %g %g)", cycle, bx, by, bvx, bvy);
    std::string s = buf;
    for (const P& p : players) {
        std::snprintf(buf, sizeof(buf),
                      " ((%s) 0 0x%x %g %g 0 0 0 0 (v h 180) (fp 0 0) (s 8000 1 1 130000) (c %ld %ld 0 0 0 0 0 0 0 0 0 0))",
                      p.id, p.flags, p.x, p.y, p.kick, p.dash);
        s += buf;
    }
    return s + ")\n";
}

std::string passSay(int receiver) {
    std::string text;
    rcsc::PassMessage(receiver, rcsc::Vector2D(40, 2), rcsc::Vector2D(30, 0), rcsc::Vector2D(1.5, 0)).appendTo(text);
    return text;
}

// Alpha 1 passes to Alpha 2 (said 'P' message), Alpha 2 traps it and shoots: a goal. Alpha 2's
// kick at cycle 3 finds no ball (fault) and its dash at cycle 4 comes after a kick. Beta 1 then
// kicks the ball ahead and runs onto it (a dribble). One line of each log is malformed.
struct SmallMatch {
    std::string rcg, rcl;
    SmallMatch() {
        std::ostringstream g;
        g << "ULG6\n"
          << "(server_param (ball_decay 0.94)(ball_rand 0.05)(goal_width 14.02)(coach_msg_file \"\"))\n"
          << "(player_type (id 0)(player_speed_max 1.05)(kickable_margin 0.7))\n"
          << "(msg 0 2 \"Recv Alpha_1: (init Alpha)\")\n"
          << "(team 0 Alpha Beta 0 0)\n"
          << "(playmode 1 play_on)\n"
          << show(1, 30, 0, 0, 0, {{"l 1", 29.5, 0, 0}, {"l 2", 40, 2, 0}, {"r 1", 45, 5, 0}})
          << show(2, 31.5, 0, 1.5, 0, {{"l 1", 29.5, 0, 1, 0x3}, {"l 2", 40, 2, 0}, {"r 1", 45, 5, 0}})
          << "(show 2 ((b) broken\n"
          << show(3, 32.91, 0, 1.41, 0, {{"l 1", 29.5, 0, 1}, {"l 2", 40, 2, 0}, {"r 1", 45, 5, 0}})
          << show(4, 34.24, 0, 1.3254, 0, {{"l 1", 29.5, 0, 1}, {"l 2", 40, 2, 0, 0x7}, {"r 1", 45, 5, 0}})
          << show(5, 35, 0, 0.1, 0, {{"l 1", 29.5, 0, 1}, {"l 2", 35.5, 0, 1, 0x3}, {"r 1", 45, 5, 0}})
          << show(6, 37.5, 0.1, 2.5, 0.1, {{"l 1", 29.5, 0, 1}, {"l 2", 35.5, 0, 2, 0x3}, {"r 1", 45, 5, 0}})
          << "(playmode 7 goal_l)\n"
          << "(team 7 Alpha Beta 1 0)\n"
          << show(7, 52.6, 0.8, 0, 0, {{"l 1", 29.5, 0, 1}, {"l 2", 35.5, 0, 2}, {"r 1", 45, 5, 0}})
          << show(7, 52.6, 0.8, 0, 0, {{"l 1", 29.5, 0, 1}, {"l 2", 35.5, 0, 2}, {"r 1", 45, 5, 0}})
          << "(playmode 8 play_on)\n"
          << show(8, 0, 0, 0, 0, {{"l 1", -10, 0, 1}, {"l 2", -5, 0, 2}, {"r 1", 0.5, 0, 0}})
          << show(9, -0.6, 0, -0.6, 0, {{"l 1", -10, 0, 1}, {"l 2", -5, 0, 2}, {"r 1", 0.3, 0, 1, 0x3}})
          << show(10, -1.164, 0, -0.564, 0, {{"l 1", -10, 0, 1}, {"l 2", -5, 0, 2}, {"r 1", -0.5, 0, 1}})
          << show(11, -1.694, 0, -0.53, 0, {{"l 1", -10, 0, 1}, {"l 2", -5, 0, 2}, {"r 1", -1.2, 0, 1}})
          << show(12, -2.7, 0, -1.0, 0, {{"l 1", -10, 0, 1}, {"l 2", -5, 0, 2}, {"r 1", -1.9, 0, 2, 0x3}});
        rcg = g.str();
        std::ostringstream l;
        l << "0,3\tRecv Alpha_1: (init Alpha (version 19))\n"
          << "0,4\tRecv Alpha_Coach: (say (freeform \"x\"))\n"
          << "1,0\tRecv Alpha_1: (kick 60 0)(turn_neck 10)(say \"" << passSay(2) << "\")(done)\n"
          << "1,0\tRecv Beta_1: (turn 10)(done)\n"
          << "this line is not a log line\n"
          << "3,0\tRecv Alpha_2: (kick 100 0)(done)\n"
          << "4,0\tRecv Alpha_2: (kick 30 0)(dash 50 0)(done)\n"
          << "5,0\tRecv Alpha_2: (kick 100 0)(done)\n"
          << "7,0\t(referee goal_l_1)\n"
          << "8,0\tRecv Beta_1: (kick 20 180)(done)\n"
          << "11,0\tRecv Beta_1: (kick 40 180)(done)\n"
          << "12,0\tRecv Alpha_1: (dash 100 0)(done)\n";
        rcl = l.str();
    }
};

Match readSmall() {
    const SmallMatch logs;
    Match m;
    std::istringstream g(logs.rcg), l(logs.rcl);
    EXPECT_TRUE(read_rcg(g, "small.rcg", &m));
    read_rcl(l, "small.rcl", &m);
    return m;
}

long value(const Report& r, const std::string& name, int side) {
    for (const Report::Row& row : r.rows) {
        if (row.name == name) return std::stol(row.value[side]);
    }
    ADD_FAILURE() << "no row " << name;
    return -1;
}

TEST(MatchLogTest, ReadsTheGameAndTextLogsSkippingBadLines) {
    testing::internal::CaptureStderr();
    const Match m = readSmall();
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("small.rcg:"), std::string::npos);  // the broken show, one line
    EXPECT_NE(err.find("small.rcl:5"), std::string::npos);

    EXPECT_EQ(m.teams[LEFT], "Alpha");
    EXPECT_EQ(m.teams[RIGHT], "Beta");
    EXPECT_EQ(m.score[LEFT], 1);
    EXPECT_DOUBLE_EQ(m.param("ball_decay", 0), 0.94);
    EXPECT_DOUBLE_EQ(m.player_types.at(0).at("kickable_margin"), 0.7);
    ASSERT_EQ(m.frames.size(), 13u);
    EXPECT_EQ(m.frames[6].cycle, 7);
    EXPECT_EQ(m.frames[7].stopped, 1);  // the second show of cycle 7
    EXPECT_EQ(m.frames[6].mode, "goal_l");
    EXPECT_EQ(m.frames[1].players[LEFT][0].counts[CMD_KICK], 1);
    EXPECT_EQ(m.frames[3].players[LEFT][1].flags, 0x7u);
    EXPECT_FALSE(m.frames[0].players[RIGHT][1].present);

    // the init and the coach are not player commands; Alpha_1 at cycle 1 has three
    const CommandSet* c = m.commandsAt(1, 0, LEFT, 1);
    ASSERT_NE(c, nullptr);
    ASSERT_EQ(c->commands.size(), 4u);
    EXPECT_EQ(c->commands[0].name, "kick");
    EXPECT_EQ(c->commands[0].args, (std::vector<std::string>{"60", "0"}));
    ASSERT_NE(c->say(), nullptr);
    EXPECT_EQ(*c->say(), passSay(2));
    EXPECT_NE(m.commandsAt(1, 0, RIGHT, 1), nullptr);
    EXPECT_EQ(m.commandsAt(2, 0, LEFT, 1), nullptr);
    ASSERT_EQ(m.referee.size(), 1u);
    EXPECT_EQ(m.referee[0].text, "goal_l_1");
}

TEST(MatchLogTest, RejectsALogOfAnotherVersion) {
    std::istringstream g("ULG5\n(show 1 ((b) 0 0 0 0))\n");
    Match m;
    testing::internal::CaptureStderr();
    EXPECT_FALSE(read_rcg(g, "old.rcg", &m));
    EXPECT_NE(testing::internal::GetCapturedStderr().find("version 6"), std::string::npos);
    std::istringstream empty("");
    testing::internal::CaptureStderr();
    EXPECT_FALSE(read_rcg(empty, "empty.rcg", &m));
    testing::internal::GetCapturedStderr();
}

TEST(MatchCountsTest, CountsOnASmallMatch) {
    testing::internal::CaptureStderr();
    const Match m = readSmall();
    testing::internal::GetCapturedStderr();
    const Analysis a(m);
    Report r;
    for (const CountFn& count : all_counts()) count(a, r);

    struct Case {
        const char* row;
        long left, right;
    };
    const Case cases[] = {
        {"kicks", 3, 2},                      // the faulted kick of Alpha 2 is none
        {"passes tried", 1, 0},
        {"passes completed", 1, 0},
        {"passes to the named receiver", 1, 0},
        {"shots", 1, 0},                      // the pass toward the goal is none
        {"shots on target", 1, 0},
        {"goals", 1, 0},
        {"dribbles (kicker regained)", 0, 1},  // Alpha 2's trap and shot a cycle apart is none
        {"not carried out: kick", 1, 0},       // the faulted kick
        {"not carried out: dash", 1, 0},       // after a kick in the same cycle; the dash at the last frame is not counted
        {"not carried out: turn", 0, 1},       // Beta 1's turn the counters never show
    };
    for (const Case& c : cases) {
        EXPECT_EQ(value(r, c.row, LEFT), c.left) << c.row;
        EXPECT_EQ(value(r, c.row, RIGHT), c.right) << c.row;
    }
}

TEST(MatchCountsTest, ShotKicksAndOurShotLines) {
    // The small match: one shot kick (Alpha 2); our shots' lines from Alpha's output (a
    // shot line split from its equals lines, other players' lines between); Beta has no file.
    testing::internal::CaptureStderr();
    const Match m = readSmall();
    testing::internal::GetCapturedStderr();
    const std::string dir = rcsc_test::temp_dir() + "match_stats_outputs";
    mkdir(dir.c_str(), 0755);
    std::ofstream(dir + "/Alpha.out")
        << "=====================================\n7-->9   thtough   \nSHOOT POINT : (52.5, -3.432)\n"
        << "=====================================\n\n\n *** Danger 1 / Avg : 6.5 / 0\n\n"
        << "\n\n *** Danger 2 / Avg : -6.4 / 0\n\nnot SHOOT POINT : (1, 1)\n";
    std::remove((dir + "/Beta.out").c_str());
    Analysis a(m);
    find_team_outputs(dir + "/match.rcg", &a);
    EXPECT_EQ(a.output_files[LEFT], dir + "/Alpha.out");
    EXPECT_EQ(a.output_files[RIGHT], "");
    Report r;
    count_shot_kicks(a, r);
    EXPECT_EQ(value(r, "shot kicks (ball on a goal path)", LEFT), 1);
    EXPECT_EQ(value(r, "shot kicks (ball on a goal path)", RIGHT), 0);
    EXPECT_EQ(value(r, "our direct-shot kicks (stdout)", LEFT), 1);
    EXPECT_EQ(value(r, "our area-shot kicks (stdout)", LEFT), 2);
    for (const Report::Row& row : r.rows) {
        if (row.name.find("(stdout)") != std::string::npos) {
            EXPECT_EQ(row.value[RIGHT], "-") << row.name;
        }
    }
}

// Alpha 3 crosses from beside their box; Alpha 4 clears from our third while Alpha 6, with
// the ball within reach, sends no body command; Beta 2 clears from its third. Alpha 5 stands
// at the ball frozen by a tackle and sends nothing either.
Match readWingAndBack() {
    std::ostringstream g;
    g << "ULG6\n"
      << "(server_param (ball_decay 0.94)(ball_rand 0.05)(ball_size 0.085)(goal_width 14.02))\n"
      << "(player_type (id 0)(player_size 0.3)(kickable_margin 0.7))\n"
      << "(team 0 Alpha Beta 0 0)\n"
      << "(playmode 1 play_on)\n"
      << show(1, 40.5, 25, 0, 0, {{"l 3", 40, 25, 0}, {"l 4", -30, 0, 0}, {"l 6", -29.8, 0.6, 0}, {"r 2", 40, 0, 0}})
      << show(2, 40.8, 23, 0.3, -2.0,
              {{"l 3", 40, 25, 1, 0x3}, {"l 4", -30, 0, 0}, {"l 5", 40.8, 22.5, 0, 0x1001}, {"l 6", -29.8, 0.6, 0},
               {"r 2", 40, 0, 0}})
      << show(3, 41.082, 21.12, 0.282, -1.88, {{"l 3", 40, 25, 1}, {"l 4", -30, 0, 0}, {"l 6", -29.8, 0.6, 0}, {"r 2", 40, 0, 0}})
      << show(4, -29.5, 0, 0, 0, {{"l 3", 40, 25, 1}, {"l 4", -30, 0, 0}, {"l 6", -29.8, 0.6, 0}, {"r 2", 40, 0, 0}})
      << show(5, -27.3, 0, 2.2, 0, {{"l 3", 40, 25, 1}, {"l 4", -30, 0, 1, 0x3}, {"l 6", -29.8, 0.6, 0}, {"r 2", 40, 0, 0}})
      << show(6, 40.3, 0, 0, 0, {{"l 3", 40, 25, 1}, {"l 4", -30, 0, 1}, {"l 6", -29.8, 0.6, 0}, {"r 2", 40, 0, 0}})
      << show(7, 37.8, 0.5, -2.5, 0.5, {{"l 3", 40, 25, 1}, {"l 4", -30, 0, 1}, {"l 6", -29.8, 0.6, 0}, {"r 2", 40, 0, 1, 0x3}})
      << show(8, 35.45, 0.97, -2.35, 0.47, {{"l 3", 40, 25, 1}, {"l 4", -30, 0, 1}, {"l 6", -29.8, 0.6, 0}, {"r 2", 40, 0, 1}});
    std::ostringstream l;
    l << "1,0\tRecv Alpha_3: (kick 100 -80)(done)\n"
      << "1,0\tRecv Alpha_6: (dash 30 0)(done)\n"
      << "2,0\tRecv Alpha_5: (turn_neck 10)(done)\n"
      << "4,0\tRecv Alpha_4: (kick 100 0)(done)\n"
      << "4,0\tRecv Alpha_6: (turn_neck 10)(say \"x\")(done)\n"
      << "6,0\tRecv Beta_2: (kick 100 170)(done)\n";
    Match m;
    std::istringstream gs(g.str()), ls(l.str());
    EXPECT_TRUE(read_rcg(gs, "wing.rcg", &m));
    read_rcl(ls, "wing.rcl", &m);
    return m;
}

TEST(MatchCountsTest, CrossesClearancesAndIdleKickablePlayers) {
    const Match m = readWingAndBack();
    const Analysis a(m);
    Report r;
    for (const CountFn& count : all_counts()) count(a, r);
    EXPECT_EQ(value(r, "crosses", LEFT), 1);
    EXPECT_EQ(value(r, "crosses", RIGHT), 0);
    EXPECT_EQ(value(r, "clearances", LEFT), 1);
    EXPECT_EQ(value(r, "clearances", RIGHT), 1);  // Beta clears toward -x from its own third
    // Alpha 6 at cycle 4 (the ball within 1.085 m, only a neck turn and a say); the frozen
    // Alpha 5 at cycle 2 is left out.
    EXPECT_EQ(value(r, "kickable in play_on, no body command", LEFT), 1);
    EXPECT_EQ(value(r, "kickable in play_on, no body command", RIGHT), 0);
    EXPECT_NE(std::find(r.lines.begin(), r.lines.end(), "kickable, no body command: Alpha 6 1"), r.lines.end());

    // The small match: Beta 1 runs after its kick-and-run with the ball within reach at
    // cycles 9 and 10 and sends nothing there.
    testing::internal::CaptureStderr();
    const Match small = readSmall();
    testing::internal::GetCapturedStderr();
    Report rs;
    count_idle_kickable(Analysis(small), rs);
    EXPECT_EQ(value(rs, "kickable in play_on, no body command", LEFT), 0);
    EXPECT_EQ(value(rs, "kickable in play_on, no body command", RIGHT), 2);
}

TEST(MatchCountsTest, SafetyHoldNotesOfTheCycleTimeFiles) {
    const std::string dir = rcsc_test::temp_dir() + "match_stats_notes";
    mkdir(dir.c_str(), 0755);
    std::ofstream(dir + "/Alpha-7.cycle_time")
        << "# cycle stopped total_ms world_ms decide_ms actions_ms communication_ms send_ms [notes]\n"
        << "10 0 0.500 0.100 0.200 0.100 0.050 0.050\n"
        << "11 0 0.600 0.100 0.300 0.100 0.050 0.050 safety_hold\n"
        << "12 0 0.700 0.100 0.400 0.100 0.050 0.050 safety_hold other\n";
    std::ofstream(dir + "/Beta-2.cycle_time") << "5 0 0.400 0.100 0.100 0.100 0.050 0.050 safety_hold\n";
    Match m;
    m.teams = {"Alpha", "Beta"};
    read_cycle_times(dir, &m);
    EXPECT_EQ(m.decision_ms[LEFT][6], (std::vector<double>{0.5, 0.6, 0.7}));
    EXPECT_EQ(m.cycle_notes[LEFT][6].at("safety_hold"), 2);
    EXPECT_EQ(m.cycle_notes[LEFT][6].at("other"), 1);
    Report r;
    count_safety_holds(Analysis(m), r);
    EXPECT_EQ(value(r, "safety-net holds", LEFT), 2);
    EXPECT_EQ(value(r, "safety-net holds", RIGHT), 1);
}

TEST(MatchCountsTest, QuantilesAndCycleTimeFiles) {
    const std::vector<double> v = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    EXPECT_DOUBLE_EQ(quantile(v, 0.5), 5);
    EXPECT_DOUBLE_EQ(quantile(v, 0.99), 10);
    EXPECT_DOUBLE_EQ(quantile({}, 0.5), 0);

    const std::string dir = rcsc_test::temp_dir() + "match_stats_cycle_times";
    mkdir(dir.c_str(), 0755);
    std::ofstream(dir + "/Alpha-3.cycle_time") << "# cycle stopped total_ms\n1 0 0.5 0.1\n2 0 1.5 1\nbad\n3 0 0.25\n";
    std::ofstream(dir + "/Gamma-3.cycle_time") << "1 0 9\n";
    Match m;
    m.teams = {"Alpha", "Beta"};
    testing::internal::CaptureStderr();
    read_cycle_times(dir, &m);
    read_cycle_times(dir + "/missing", &m);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("Alpha-3.cycle_time:4: malformed line"), std::string::npos);
    EXPECT_NE(err.find("cannot read the folder"), std::string::npos);
    EXPECT_EQ(m.decision_ms[LEFT][2], (std::vector<double>{0.5, 1.5, 0.25}));
    const Analysis a(m);
    Report r;
    count_decision_times(a, r);
    ASSERT_EQ(r.lines.size(), 2u);
    EXPECT_NE(r.lines[0].find("Alpha  3  n      3  p50   0.500  p99   1.500  max    1.500"), std::string::npos)
        << r.lines[0];
}

}  // namespace

namespace {

std::string requestSay(double x, double y) {
    std::string text;
    rcsc::PassRequestMessage(rcsc::Vector2D(x, y)).appendTo(text);
    return text;
}

}  // namespace

// Alpha 2 and Alpha 3 ask for the ball at cycle 1; Alpha 1 passes to 2 at cycle 2 (answering
// 2's request, not 3's) and 2 runs onto the ball. At cycle 8 Alpha 1 passes to Alpha 3, who
// asked at cycle 1 (too long ago) and stands 60 m away (beyond hearing).
TEST(MatchCountsTest, PassRequestsAndHeardPasses) {
    std::ostringstream g;
    g << "ULG6\n"
      << "(server_param (ball_decay 0.94)(ball_rand 0.05)(audio_cut_dist 50))\n"
      << "(player_type (id 0)(kickable_margin 0.7))\n"
      << "(team 0 Alpha Beta 0 0)\n"
      << "(playmode 1 play_on)\n"
      << show(1, 0.5, 0, 0, 0, {{"l 1", 0, 0, 0}, {"l 2", 10, 5, 0}, {"l 3", -59, 0, 0}, {"r 1", 40, 0, 0}})
      << show(2, 0.5, 0, 0, 0, {{"l 1", 0, 0, 0}, {"l 2", 10, 5, 0}, {"l 3", -59, 0, 0}, {"r 1", 40, 0, 0}})
      << show(3, 2.5, 1, 2.0, 1.0, {{"l 1", 0, 0, 1}, {"l 2", 10, 5, 0}, {"l 3", -59, 0, 0}, {"r 1", 40, 0, 0}})
      << show(4, 4.4, 1.9, 1.88, 0.94, {{"l 1", 0, 0, 1}, {"l 2", 9, 4, 0}, {"l 3", -59, 0, 0}, {"r 1", 40, 0, 0}})
      << show(5, 6.2, 2.8, 1.77, 0.88, {{"l 1", 0, 0, 1}, {"l 2", 7, 3.2, 0}, {"l 3", -59, 0, 0}, {"r 1", 40, 0, 0}})
      << show(6, 7.0, 3.2, 0, 0, {{"l 1", 0, 0, 1}, {"l 2", 7, 3.2, 1, 0x3}, {"l 3", -59, 0, 0}, {"r 1", 40, 0, 0}})
      << show(7, 6.0, 3.2, -1.0, 0, {{"l 1", 0, 0, 1}, {"l 2", 7, 3.2, 1}, {"l 3", -59, 0, 0}, {"r 1", 40, 0, 0}})
      << show(8, 0.5, 0, 0, 0, {{"l 1", 0, 0, 1}, {"l 2", 7, 3.2, 1}, {"l 3", -59, 0, 0}, {"r 1", 40, 0, 0}})
      << show(9, -1.5, 0, -2.0, 0, {{"l 1", 0, 0, 2, 0x3}, {"l 2", 7, 3.2, 1}, {"l 3", -59, 0, 0}, {"r 1", 40, 0, 0}})
      << show(10, -3.4, 0, -1.88, 0, {{"l 1", 0, 0, 2}, {"l 2", 7, 3.2, 1}, {"l 3", -59, 0, 0}, {"r 1", 40, 0, 0}});
    std::string pass3;
    rcsc::PassMessage(3, rcsc::Vector2D(-20, 0), rcsc::Vector2D(0, 0), rcsc::Vector2D(-2, 0)).appendTo(pass3);
    std::ostringstream l;
    l << "1,0\tRecv Alpha_2: (turn 10)(say \"" << requestSay(12, 6) << "\")(done)\n"
      << "1,0\tRecv Alpha_3: (say \"" << requestSay(-50, 0) << "\")(done)\n"
      << "2,0\tRecv Alpha_1: (kick 80 27)(say \"" << passSay(2) << "\")(done)\n"
      << "6,0\tRecv Alpha_2: (kick 30 180)(done)\n"
      << "8,0\tRecv Alpha_1: (kick 80 180)(say \"" << pass3 << "\")(done)\n";
    Match m;
    std::istringstream gs(g.str()), ls(l.str());
    ASSERT_TRUE(read_rcg(gs, "requests.rcg", &m));
    read_rcl(ls, "requests.rcl", &m);
    const Analysis a(m);
    Report r;
    count_passes(a, r);
    count_pass_requests(a, r);
    count_heard_pass_outcomes(a, r);
    struct Case {
        const char* row;
        long left;
    };
    const Case cases[] = {
        {"passes tried", 2},
        {"pass requests said", 2},
        {"pass requests answered by a pass", 1},
        {"passes to a requester", 1},
        {"heard passes", 1},
        {"heard passes ending with the receiver on the ball", 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(value(r, c.row, LEFT), c.left) << c.row;
        EXPECT_EQ(value(r, c.row, RIGHT), 0) << c.row;
    }
}

TEST(MatchCountsTest, SetPlaysDurationsDropBallsAndDistanceKept) {
    // kick_in_r for 14 steps (left 3 walks into 9.15 m from step 11 on, left 2 stays 12 m off),
    // play_on; kick_off_r for 12 steps with left 4 at x = 2 (beyond the centre line); play_on;
    // offside_r (left's restart) for 3 steps, then free_kick_l for 6 steps ending in drop_ball.
    std::ostringstream g;
    g << "ULG6\n(server_param (ball_decay 0.94)(ball_rand 0.05))\n(team 0 Alpha Beta 0 0)\n";
    long cycle = 1;
    const auto frames = [&](const char* mode, int n, const std::function<std::string(int)>& one) {
        g << "(playmode " << cycle << " " << mode << ")\n";
        for (int k = 0; k < n; ++k, ++cycle) g << one(k);
    };
    frames("kick_in_r", 14, [&](int k) {
        return show(cycle, 10, 34, 0, 0, {{"l 2", 10, 22, 0}, {"l 3", 10, k > 10 ? 27.0 : 22.0, 0}});
    });
    frames("play_on", 2, [&](int) { return show(cycle, 10, 30, 1, 0, {{"l 2", 10, 22, 0}}); });
    frames("kick_off_r", 12, [&](int) { return show(cycle, 0, 0, 0, 0, {{"l 4", 2, 15, 0}, {"l 5", -2, 15, 0}}); });
    frames("play_on", 2, [&](int) { return show(cycle, 0, 0, 1, 0, {{"l 4", 2, 15, 0}}); });
    frames("offside_r", 3, [&](int) { return show(cycle, 20, 0, 0, 0, {{"r 2", 21, 0, 0}}); });
    frames("free_kick_l", 6, [&](int) { return show(cycle, 20, 0, 0, 0, {{"l 2", 19, 0, 0}}); });
    frames("drop_ball", 1, [&](int) { return show(cycle, 20, 0, 0, 0, {{"l 2", 19, 0, 0}}); });
    // a kick_in_l that the referee drops and resumes in one step (play_on in the game log)
    frames("kick_in_l", 3, [&](int) { return show(cycle, 20, 34, 0, 0, {{"l 2", 19, 30, 0}}); });
    const long drop_cycle = cycle;
    frames("play_on", 1, [&](int) { return show(cycle, 20, 30, 0, 0, {{"l 2", 19, 30, 0}}); });
    Match m;
    std::istringstream in(g.str());
    ASSERT_TRUE(read_rcg(in, "setplays.rcg", &m));
    m.referee.push_back(RefereeMessage{drop_cycle, 0, "drop_ball"});
    const Analysis a(m);
    Report r;
    count_set_plays(a, r);

    const auto text = [&](const std::string& name, int side) {
        for (const Report::Row& row : r.rows) {
            if (row.name == name) return row.value[side];
        }
        ADD_FAILURE() << "no row " << name;
        return std::string();
    };
    EXPECT_EQ(text("set play kick_in (n, steps to play_on)", RIGHT), "1 med 14 max 14");
    EXPECT_EQ(text("set play kick_off (n, steps to play_on)", RIGHT), "1 med 12 max 12");
    EXPECT_EQ(text("set play kick_in (n, steps to play_on)", LEFT), "0");
    EXPECT_EQ(value(r, "own set plays ended by drop_ball", LEFT), 2);  // the free kick after their offside, the kick-in
    EXPECT_EQ(value(r, "own set plays ended by drop_ball", RIGHT), 0);
    EXPECT_EQ(value(r, "players within 9.15 m at their restarts", LEFT), 1);  // left 3 only
    EXPECT_EQ(value(r, "players beyond the centre line at their kick-off", LEFT), 1);  // left 4 only
    EXPECT_EQ(value(r, "players within 9.15 m at their restarts", RIGHT), 0);
}

TEST(MatchCountsTest, SaysAndAShootOut) {
    // Says: one before the kick-off call, two in one cycle, one over the 10 characters.
    // Shoot-out at the right goal (called in the text log only): Beta's #11 shoots in ready; the ball stops within reach of
    // Alpha's goalie inside its area for two frames and it tries one catch there and one
    // outside; then Alpha's first kick comes from #10 (not the expected #11) and scores.
    std::ostringstream g;
    g << "ULG6\n(server_param (say_msg_size 10)(catchable_area_l 1.2))\n(team 0 Alpha Beta 0 0)\n";
    const auto frame = [&](long cycle, double bx, double by) {
        g << show(cycle, -bx, by, 0, 0, {{"l 1", 45, 0, 0, 0x9}, {"r 11", 40, 0, 0}});
    };
    g << "(playmode 2 penalty_setup_r)\n";
    frame(2, -42.5, 0);
    g << "(playmode 4 penalty_ready_r)\n";
    frame(4, -42.5, 0);
    g << "(playmode 5 penalty_taken_r)\n";
    frame(5, -44.5, 0);
    frame(6, -45.8, 0.3);
    frame(7, -30, 0);  // a frame with the ball outside the area
    g << "(playmode 9 penalty_miss_r)\n(playmode 10 penalty_setup_l)\n";
    frame(10, -42.5, 0);
    g << "(playmode 11 penalty_ready_l)\n";
    frame(11, -42.5, 0);
    g << "(playmode 12 penalty_taken_l)\n(playmode 14 penalty_score_l)\n";
    frame(14, -53, 0);
    std::ostringstream l;
    l << "0,3\tRecv Alpha_2: (say \"early\")(done)\n"
      << "0,5\t(referee kick_off_l)\n"
      << "0,5\tRecv Alpha_3: (say \"after\")(done)\n"
      << "1,0\tRecv Beta_4: (say \"a\")(say \"b\")(attentionto our 5)(done)\n"
      << "1,0\tRecv Beta_5: (say \"0123456789A\")(done)\n"
      << "1,0\t(referee penalty_onfield_r)\n"
      << "4,0\tRecv Beta_11: (kick 100 0)(done)\n"
      << "5,0\tRecv Alpha_1: (catch 0)(done)\n"
      << "7,0\tRecv Alpha_1: (catch 0)(done)\n"
      << "11,0\tRecv Alpha_10: (kick 100 0)(done)\n"
      << "14,0\t(referee penalty_winner_l)\n";
    Match m;
    std::istringstream gin(g.str()), lin(l.str());
    ASSERT_TRUE(read_rcg(gin, "shootout.rcg", &m));
    read_rcl(lin, "shootout.rcl", &m);
    const Analysis a(m);
    Report r;
    count_communication(a, r);
    count_shoot_out(a, r);

    struct Row {
        const char* name;
        long left, right;
    };
    const Row rows[] = {
        {"says", 2, 3},
        {"most says of one player in one cycle", 1, 2},
        {"longest say (characters)", 5, 11},
        {"says over say_msg_size", 0, 1},
        {"says before the kick-off", 1, 0},
        {"attentionto commands", 0, 1},
        {"shoot-out kicks", 1, 1},
        {"shoot-out kicks first kicked by the expected taker", 0, 1},
        {"shoot-out kicks first kicked in penalty_ready/taken", 1, 1},
        {"shoot-out goals", 1, 0},
        {"shoot-out cycles with a catchable ball in our area", 2, 0},
        {"shoot-out catches tried inside our area", 1, 0},
        {"shoot-out catches tried outside our area", 1, 0},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(value(r, row.name, LEFT), row.left) << row.name;
        EXPECT_EQ(value(r, row.name, RIGHT), row.right) << row.name;
    }
    EXPECT_NE(std::find(r.lines.begin(), r.lines.end(), "shoot-out winner: Alpha"), r.lines.end());
}
