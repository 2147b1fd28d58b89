// The world model driven by real server traffic (player Alpha 2 of the recorded match)
// and checked against the server's game log of the same run.
#include <rcsc/game/game_time.h>
#include <rcsc/param/player_type_set.h>
#include <rcsc/player/world_model.h>
#include <rcsc/protocol/player_message_parser.h>
#include <rcsc/protocol/sexp.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace {

// The game log's record of one cycle for the watched player: its position, its body angle in
// degrees as logged, and the ball's position.
struct Truth {
    rcsc::Vector2D self;
    double body = 0.0;
    rcsc::Vector2D ball;
};

// Reads "(show T ((b) x y vx vy) ... ((l 2) type state x y vx vy body neck ..." lines.
std::map<long, Truth> read_truth(const std::string& path, char side, int unum) {
    // Keyed by cycle; a later show line with the same cycle replaces the earlier one, so each
    // cycle keeps the last record read.
    std::map<long, Truth> truth;
    std::ifstream in(path);
    std::string line;
    char key[16];
    // The trailing blank keeps side and number exact: "((l 1) " does not match the start of "((l
    // 11) ".
    std::snprintf(key, sizeof(key), "((%c %d) ", side, unum);
    while (std::getline(in, line)) {
        // rfind at position 0 is a prefix test: only show lines are read.
        if (line.rfind("(show ", 0) != 0) continue;
        Truth t;
        long cycle = 0;
        double bx, by;
        // Both ball coordinates and the cycle are needed; a line that does not start this way is
        // skipped.
        if (std::sscanf(line.c_str(), "(show %ld ((b) %lf %lf", &cycle, &bx, &by) != 3) continue;
        t.ball = rcsc::Vector2D(bx, by);
        const size_t at = line.find(key);
        // Cycles where the player is missing from the show line get no entry.
        if (at == std::string::npos) continue;
        int type = 0;
        unsigned state = 0;
        double x, y, vx, vy, body;
        // Seven fields after the key: type, state in hex, position, velocity and body angle; any
        // fewer and the line is skipped.
        if (std::sscanf(line.c_str() + at + std::string(key).size(), "%d %x %lf %lf %lf %lf %lf", &type, &state, &x,
                        &y, &vx, &vy, &body) != 7) {
            continue;
        }
        t.self = rcsc::Vector2D(x, y);
        t.body = body;
        truth[cycle] = t;
    }
    return truth;
}

// Takes the vector by value so the sort leaves the caller's order alone. The index truncates: 101
// values at 0.95 give index 95. An empty vector gives 0.
double percentile(std::vector<double> v, double f) {
    if (v.empty()) return 0.0;
    std::sort(v.begin(), v.end());
    return v[static_cast<size_t>(f * (v.size() - 1))];
}

}  // namespace

TEST(WorldFixture, AlphaTwoFollowsTheGameLog) {
    // FIXTURE_DIR comes from the build; the match log and the player's recorded traffic lie side
    // by side.
    const std::string dir = std::string(FIXTURE_DIR) + "/server-v19/";
    const auto truth = read_truth(dir + "match.rcg", 'l', 2);
    ASSERT_GT(truth.size(), 100u);
    std::ifstream in(dir + "player-alpha-2.txt");
    ASSERT_TRUE(in.good());

    rcsc::WorldModel wm;
    // Cycle -1 differs from the first sense_body time, so that message starts the clock fresh at
    // (0, 0).
    rcsc::GameTime now(-1, 0);
    std::vector<double> self_err, body_err, ball_err, near_ball_err;
    int sees = 0;
    std::string line;
    while (std::getline(in, line)) {
        const auto msg = rcsc::parse_sexp(line);
        ASSERT_TRUE(msg.has_value()) << line;
        const std::string& head = msg->head();
        if (head == "init") {
            const auto reply = rcsc::parse_init_reply(*msg);
            ASSERT_TRUE(reply);
            wm.init("Alpha", reply->side, reply->unum, false);
            EXPECT_TRUE(wm.updatePlayMode(reply->play_mode, rcsc::GameTime(0, 0)));
        } else if (head == "player_type") {
            rcsc::PlayerTypeSet::instance().parse(*msg);
        } else if (head == "change_player_type") {
            const auto change = rcsc::parse_change_player_type(*msg);
            ASSERT_TRUE(change);
            wm.updatePlayerType(true, *change);
        } else if (head == "hear") {
            const auto heard = rcsc::parse_hear(*msg, rcsc::LEFT);
            // Only the referee's messages change the play mode; everything else heard is ignored
            // here.
            if (heard && heard->source == rcsc::HeardMessage::Source::Referee) {
                EXPECT_TRUE(wm.updatePlayMode(heard->text, now)) << heard->text;
            }
        } else if (head == "sense_body") {
            const auto body = rcsc::parse_sense_body(*msg);
            ASSERT_TRUE(body);
            // Repeated times are stopped cycles.
            now = body->time == now.cycle() ? rcsc::GameTime(now.cycle(), now.stopped() + 1)
                                            : rcsc::GameTime(body->time, 0);
            wm.updateAfterSenseBody(*body, rcsc::CommandRecord(), now);
            wm.updateJustBeforeDecision(now);
        } else if (head == "see") {
            const auto see = rcsc::parse_see(*msg);
            ASSERT_TRUE(see);
            wm.updateAfterSee(*see, now);
            wm.updateJustBeforeDecision(now);
            ++sees;
            const auto it = truth.find(now.cycle());
            // Cycle 0 and cycles absent from the log still count as sights but add no error
            // sample.
            if (now.cycle() < 1 || it == truth.end()) continue;
            ASSERT_TRUE(wm.self().posValid());
            self_err.push_back(wm.self().pos().dist(it->second.self));
            // The absolute angle difference after the AngleDeg subtraction, in degrees.
            body_err.push_back((wm.self().body() - rcsc::AngleDeg(it->second.body)).abs());
            if (wm.ball().posValid()) {
                const double e = wm.ball().pos().dist(it->second.ball);
                ball_err.push_back(e);
                if (it->second.ball.dist(it->second.self) < 3.0) near_ball_err.push_back(e);
            }
        }
    }
    EXPECT_GT(sees, 100);
    ASSERT_GT(self_err.size(), 100u);
    // Printed so a run shows the margin to the limits below, not only pass or fail.
    std::printf("self error median %.3f p95 %.3f; body median %.2f p95 %.2f; ball (%zu) median %.3f p95 %.3f\n",
                percentile(self_err, 0.5), percentile(self_err, 0.95), percentile(body_err, 0.5),
                percentile(body_err, 0.95), ball_err.size(), percentile(ball_err, 0.5), percentile(ball_err, 0.95));
    // Limits on the median and 95th percentile of the per-sight errors; the ball is held to its
    // median only.
    EXPECT_LT(percentile(self_err, 0.5), 0.1);
    EXPECT_LT(percentile(self_err, 0.95), 0.3);
    EXPECT_LT(percentile(body_err, 0.95), 2.0);
    EXPECT_LT(percentile(ball_err, 0.5), 0.3);
    // The player's type (3 after the coach's change) and the referee's modes.
    EXPECT_EQ(wm.teammatePlayerTypeId(2), 3);
    EXPECT_EQ(wm.self().playerTypeId(), 3);
    EXPECT_EQ(wm.gameMode().type(), rcsc::GameMode::PlayOn);
    // The opponent goalie Beta 1 was seen as a player of the other team.
    EXPECT_EQ(wm.opponentTeamName(), "Beta");
}
