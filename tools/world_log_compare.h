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
#include <array>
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

// ---------------------------------------------------------------------------- offside line
//
// The players write their believed offside line once per decision into their debug log
// ("world: offside line X count N", own frame). The truth is the referee's line for each
// side's attackers, from the show lines: max(0, ball x, x of the second-foremost opponent),
// mirrored for the right side so that both are in the attackers' own frame.

/// The debug-log text that carries the believed line.
constexpr const char* OFFSIDE_LOG_TEXT = "world: offside line ";
/// A believed line beyond the true one by more than this is an error that matters.
constexpr double OFFSIDE_BEYOND_LIMIT = 1.0;  // metres
/// A player whose true x lies within this of the true line plays near it (a forward).
constexpr double OFFSIDE_NEAR_LINE_DIST = 10.0;  // metres

/// The truth of one step for the offside comparison. Sides are 0 (left) and 1 (right); x
/// values are in that side's own frame.
struct OffsideStep {
    bool play_on = false;
    std::array<double, 2> line{};                   ///< the referee's line for each side's attackers
    std::array<std::array<double, 11>, 2> x{};      ///< each player's x, own frame
    std::array<std::array<bool, 11>, 2> field{};    ///< present and not the goalie
};

/// Offside truth by step.
using OffsideTruthMap = std::map<Step, OffsideStep>;

/// The referee's line for attackers facing defenders at `defender_x` with the ball at
/// `ball_x` (all in the attackers' own frame): the second-foremost defender, never behind
/// the halfway line, or the ball when it is further.
inline double referee_offside_line(const std::vector<double>& defender_x, double ball_x) {
    double first = 0.0, second = 0.0;
    for (double x : defender_x) {
        if (x > second) {
            second = x;
            if (second > first) std::swap(first, second);
        }
    }
    return std::max(second, ball_x);
}

/// Team names of a game log's "(team T LEFT RIGHT ...)" line; empty when there is none.
inline std::array<std::string, 2> read_team_names(std::istream& in) {
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("(team ", 0) != 0) continue;
        std::istringstream is(line.substr(6));
        long t = 0;
        std::array<std::string, 2> names;
        if (is >> t >> names[0] >> names[1]) return names;
    }
    return {};
}

/// Reads the play modes and show lines of a text game log into the offside truth.
inline OffsideTruthMap read_offside_truth(std::istream& in) {
    OffsideTruthMap truth;
    std::map<long, int> shows_of_cycle;
    std::string mode;
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("(playmode ", 0) == 0) {
            char text[64] = "";
            long t = 0;
            if (std::sscanf(line.c_str(), "(playmode %ld %63[^)]", &t, text) == 2) mode = text;
            continue;
        }
        if (line.rfind("(show ", 0) != 0) continue;
        long cycle = 0;
        double ball_x = 0.0, ball_y = 0.0;
        if (std::sscanf(line.c_str(), "(show %ld ((b) %lf %lf", &cycle, &ball_x, &ball_y) != 3) continue;
        const int stopped = shows_of_cycle[cycle]++;
        OffsideStep step;
        step.play_on = mode == "play_on";
        std::array<std::vector<double>, 2> xs;  // absolute x of each side's players
        for (size_t at = line.find("(("); at != std::string::npos; at = line.find("((", at + 2)) {
            char side = 0;
            int unum = 0, type = 0, used = 0;
            unsigned state = 0;
            double x = 0.0, y = 0.0;
            if (std::sscanf(line.c_str() + at, "((%c %d) %d %x %lf %lf%n", &side, &unum, &type, &state, &x, &y, &used)
                    != 6
                || (side != 'l' && side != 'r') || unum < 1 || unum > 11 || used <= 0 || !std::isfinite(x)) {
                continue;
            }
            const int s = side == 'l' ? 0 : 1;
            if (state == 0) continue;  // not on the field
            xs[s].push_back(x);
            step.x[s][unum - 1] = s == 0 ? x : -x;
            step.field[s][unum - 1] = (state & 0x8u) == 0;  // 0x8: goalie
        }
        for (int s = 0; s < 2; ++s) {
            const double m = s == 0 ? 1.0 : -1.0;
            std::vector<double> defenders;
            for (double x : xs[1 - s]) defenders.push_back(x * m);
            step.line[s] = referee_offside_line(defenders, ball_x * m);
        }
        truth[Step(cycle, stopped)] = step;
    }
    return truth;
}

/// The believed line of one debug-log record "CYCLE,STOPPED LEVEL M world: offside line X
/// count N".
struct BelievedOffside {
    Step step;
    double line = 0.0;
    int count = 0;
};

/// Reads one debug-log record; nothing when it is not a believed-line record.
inline std::optional<BelievedOffside> parse_offside_record(const std::string& text) {
    const size_t at = text.find(OFFSIDE_LOG_TEXT);
    if (at == std::string::npos) return std::nullopt;
    BelievedOffside b;
    if (std::sscanf(text.c_str(), "%ld,%d", &b.step.first, &b.step.second) != 2) return std::nullopt;
    if (std::sscanf(text.c_str() + at + std::char_traits<char>::length(OFFSIDE_LOG_TEXT), "%lf count %d", &b.line,
                    &b.count)
            != 2
        || !std::isfinite(b.line)) {
        return std::nullopt;
    }
    return b;
}

/// The believed-minus-true offside line of a set of decisions (positive: believed beyond).
struct OffsideErrors {
    std::vector<double> all;   ///< every field player's decision in play_on
    std::vector<double> near;  ///< those of players within OFFSIDE_NEAR_LINE_DIST of the true line
};

/// Compares one player's debug log (side 0/1, number `unum`) with the truth; decisions
/// outside play_on, of the goalie, or without a show are skipped.
inline void compare_offside(const OffsideTruthMap& truth, int side, int unum, std::istream& debug_log,
                            OffsideErrors* errors) {
    std::string text;
    while (std::getline(debug_log, text)) {
        const std::optional<BelievedOffside> b = parse_offside_record(text);
        if (!b) continue;
        const auto it = truth.find(b->step);
        if (it == truth.end() || !it->second.play_on || !it->second.field[side][unum - 1]) continue;
        const double e = b->line - it->second.line[side];
        errors->all.push_back(e);
        if (std::fabs(it->second.x[side][unum - 1] - it->second.line[side]) < OFFSIDE_NEAR_LINE_DIST) {
            errors->near.push_back(e);
        }
    }
}

/// Share of `v` above `limit`, in percent; 0 for an empty `v`.
inline double share_above(const std::vector<double>& v, double limit) {
    if (v.empty()) return 0.0;
    const auto n = std::count_if(v.begin(), v.end(), [limit](double e) { return e > limit; });
    return 100.0 * static_cast<double>(n) / static_cast<double>(v.size());
}

/// Absolute values of `v`.
inline std::vector<double> absolute(std::vector<double> v) {
    for (double& e : v) e = std::fabs(e);
    return v;
}

}  // namespace world_log

#endif
