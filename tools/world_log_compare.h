// Comparison of a player's world log with the server's game log of the same match, shared
// by the compare_world_log tool and the real-server test. Header only, standard library only,
// so that both can use it without linking anything.
//
// The world log holds one line per decision: "cycle self_x self_y self_body ball_x ball_y
// ball_pos_count [stopped]" in absolute coordinates (WorldModel::writeWorldLog, test_agent
// --trace). The game log's show lines give the truth: "(show T ((b) x y vx vy) ... ((S U)
// type state x y ...". During a stoppage the players move on while the cycle stands still:
// the game log then repeats the cycle number, one show per step, and the k-th show of a
// cycle is its stopped step k.
#ifndef TOOLS_WORLD_LOG_COMPARE_H
#define TOOLS_WORLD_LOG_COMPARE_H

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <istream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace world_log {

/// Distance of the player from the ball within which the ball error is also counted apart.
constexpr double NEAR_BALL_DIST = 3.0;  // metres
/// Ball position counts from this on mean "never seen" and are not compared.
constexpr int BALL_COUNT_NEVER = 1000;
/// Ball position counts up to which the player takes its estimate for valid (and acts on it).
constexpr int BALL_VALID_COUNT = 30;
/// A ball believed near whose true distance from the player exceeds this is a false belief.
constexpr double FALSE_NEAR_DIST = 5.0;  // metres

/// A field point in absolute coordinates.
struct Point {
    double x = 0.0;
    double y = 0.0;
};

/// Distance between two points.
inline double dist(const Point& a, const Point& b) { return std::hypot(a.x - b.x, a.y - b.y); }

/// The true positions of one player and the ball in one cycle.
struct Truth {
    Point self;
    Point ball;
};

/// A step of the server: cycle and stopped count.
using Step = std::pair<long, int>;

/// True positions by step.
using TruthMap = std::map<Step, Truth>;

/// Reads the show lines of a text game log for player `unum` of side `side` ('l' or 'r').
/// Lines that do not parse or lack the player are skipped.
inline TruthMap read_truth(std::istream& in, char side, int unum) {
    TruthMap truth;
    std::map<long, int> shows_of_cycle;
    char key[16];
    std::snprintf(key, sizeof(key), "((%c %d) ", side, unum);
    const std::string key_text(key);
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("(show ", 0) != 0) continue;
        Truth t;
        long cycle = 0;
        if (std::sscanf(line.c_str(), "(show %ld ((b) %lf %lf", &cycle, &t.ball.x, &t.ball.y) != 3) continue;
        const int stopped = shows_of_cycle[cycle]++;
        const size_t at = line.find(key_text);
        if (at == std::string::npos) continue;
        int type = 0;
        unsigned state = 0;
        if (std::sscanf(line.c_str() + at + key_text.size(), "%d %x %lf %lf", &type, &state, &t.self.x, &t.self.y)
            != 4) {
            continue;
        }
        if (!std::isfinite(t.self.x) || !std::isfinite(t.self.y)) continue;
        truth[Step(cycle, stopped)] = t;
    }
    return truth;
}

/// One line of a world log.
struct LogLine {
    Step step;
    Point self;
    double self_body = 0.0;
    Point ball;
    int ball_count = BALL_COUNT_NEVER;
};

/// Parses a world-log line; nothing when it does not parse. A line without the stopped
/// column is taken for stopped step 0.
inline std::optional<LogLine> parse_line(const std::string& text) {
    std::istringstream in(text);
    LogLine l;
    if (!(in >> l.step.first >> l.self.x >> l.self.y >> l.self_body >> l.ball.x >> l.ball.y >> l.ball_count)
        || !std::isfinite(l.self.x) || !std::isfinite(l.self.y) || !std::isfinite(l.ball.x)
        || !std::isfinite(l.ball.y)) {
        return std::nullopt;
    }
    if (!(in >> l.step.second)) l.step.second = 0;
    return l;
}

/// The errors of one world log against the truth.
struct Errors {
    std::vector<double> self;       ///< self position error of every compared line (m)
    std::vector<double> ball;       ///< ball position error while the ball was ever seen (m)
    std::vector<double> near_ball;  ///< the same, in cycles with the ball within NEAR_BALL_DIST
    /// Ball position error in the cycles in which the player believed a valid ball within
    /// NEAR_BALL_DIST of itself (its own estimates of both), whatever the truth.
    std::vector<double> believed_near;
    /// In the same cycles, the error of the ball's position relative to the player (its
    /// believed offset from itself against the true one), what kicking depends on.
    std::vector<double> believed_near_rel;
    /// Of those cycles, the ones in which the true ball was more than FALSE_NEAR_DIST from
    /// the true player.
    long believed_near_false = 0;
    long bad_lines = 0;  ///< lines that did not parse
};

/// Compares every line of a world log whose step has a truth.
inline Errors compare(const TruthMap& truth, std::istream& world_log) {
    Errors errors;
    std::string text;
    while (std::getline(world_log, text)) {
        const std::optional<LogLine> l = parse_line(text);
        if (!l) {
            ++errors.bad_lines;
            continue;
        }
        const auto it = truth.find(l->step);
        if (it == truth.end()) continue;
        errors.self.push_back(dist(l->self, it->second.self));
        if (l->ball_count < BALL_COUNT_NEVER) {
            const double e = dist(l->ball, it->second.ball);
            errors.ball.push_back(e);
            if (dist(it->second.ball, it->second.self) < NEAR_BALL_DIST) errors.near_ball.push_back(e);
            if (l->ball_count <= BALL_VALID_COUNT && dist(l->ball, l->self) < NEAR_BALL_DIST) {
                errors.believed_near.push_back(e);
                const Point rel{(l->ball.x - l->self.x) - (it->second.ball.x - it->second.self.x),
                                (l->ball.y - l->self.y) - (it->second.ball.y - it->second.self.y)};
                errors.believed_near_rel.push_back(std::hypot(rel.x, rel.y));
                if (dist(it->second.ball, it->second.self) > FALSE_NEAR_DIST) ++errors.believed_near_false;
            }
        }
    }
    return errors;
}

/// The value below which the fraction `f` of `v` lies (nearest rank); 0 for an empty `v`.
inline double percentile(std::vector<double> v, double f) {
    if (v.empty()) return 0.0;
    std::sort(v.begin(), v.end());
    const double rank = std::clamp(f, 0.0, 1.0) * static_cast<double>(v.size() - 1);
    return v[static_cast<size_t>(rank)];
}

}  // namespace world_log

#endif
