// Compares a player's world log with the server's game log of the same match.
//
// Usage: compare_world_log MATCH.rcg WORLD.log SIDE(l|r) UNUM
// The world log holds one line per decision: "cycle self_x self_y self_body ball_x ball_y
// ball_pos_count" in absolute coordinates (WorldModel::writeWorldLog). Each line is compared
// with the game log's show of the same cycle; the self-position and ball-position errors
// are summarised by their median and 95th percentile, the ball also for the cycles in
// which it was within 3 m of the player.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr double NEAR_BALL_DIST = 3.0;  // metres

struct Point {
    double x = 0.0;
    double y = 0.0;
};

struct Truth {
    Point self;
    Point ball;
};

double dist(const Point& a, const Point& b) { return std::hypot(a.x - b.x, a.y - b.y); }

// The show lines of a text game log: "(show T ((b) x y vx vy) ... ((S U) type state x y ...".
bool read_truth(const std::string& path, char side, int unum, std::map<long, Truth>* truth) {
    std::ifstream in(path);
    if (!in) return false;
    char key[16];
    std::snprintf(key, sizeof(key), "((%c %d) ", side, unum);
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("(show ", 0) != 0) continue;
        Truth t;
        long cycle = 0;
        if (std::sscanf(line.c_str(), "(show %ld ((b) %lf %lf", &cycle, &t.ball.x, &t.ball.y) != 3) continue;
        const size_t at = line.find(key);
        if (at == std::string::npos) continue;
        int type = 0;
        unsigned state = 0;
        if (std::sscanf(line.c_str() + at + std::string(key).size(), "%d %x %lf %lf", &type, &state, &t.self.x,
                        &t.self.y) != 4) {
            continue;
        }
        if (!std::isfinite(t.self.x) || !std::isfinite(t.self.y)) continue;
        (*truth)[cycle] = t;
    }
    return true;
}

double percentile(std::vector<double> v, double f) {
    if (v.empty()) return 0.0;
    std::sort(v.begin(), v.end());
    return v[static_cast<size_t>(f * static_cast<double>(v.size() - 1))];
}

void print_row(const char* name, const std::vector<double>& v) {
    std::printf("%-22s n=%5zu  median %.3f  p95 %.3f\n", name, v.size(), percentile(v, 0.5), percentile(v, 0.95));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 5 || (argv[3][0] != 'l' && argv[3][0] != 'r')) {
        std::cerr << "usage: compare_world_log MATCH.rcg WORLD.log l|r UNUM\n";
        return 2;
    }
    const int unum = std::atoi(argv[4]);
    if (unum < 1 || unum > 11) {
        std::cerr << "compare_world_log: bad number " << argv[4] << '\n';
        return 2;
    }
    std::map<long, Truth> truth;
    if (!read_truth(argv[1], argv[3][0], unum, &truth) || truth.empty()) {
        std::cerr << "compare_world_log: no show lines for that player in " << argv[1] << '\n';
        return 1;
    }
    std::ifstream log(argv[2]);
    if (!log) {
        std::cerr << "compare_world_log: cannot read " << argv[2] << '\n';
        return 1;
    }
    std::vector<double> self_err, ball_err, near_ball_err;
    std::string line;
    long bad = 0;
    while (std::getline(log, line)) {
        std::istringstream in(line);
        long cycle = 0;
        Point self, ball;
        double body = 0.0;
        int ball_count = 0;
        if (!(in >> cycle >> self.x >> self.y >> body >> ball.x >> ball.y >> ball_count) || !std::isfinite(self.x)
            || !std::isfinite(self.y) || !std::isfinite(ball.x) || !std::isfinite(ball.y)) {
            ++bad;
            continue;
        }
        const auto it = truth.find(cycle);
        if (it == truth.end()) continue;
        self_err.push_back(dist(self, it->second.self));
        if (ball_count < 1000) {
            const double e = dist(ball, it->second.ball);
            ball_err.push_back(e);
            if (dist(it->second.ball, it->second.self) < NEAR_BALL_DIST) near_ball_err.push_back(e);
        }
    }
    if (bad > 0) std::cerr << "compare_world_log: " << bad << " unreadable lines skipped\n";
    print_row("self position (m)", self_err);
    print_row("ball position (m)", ball_err);
    print_row("ball within 3 m (m)", near_ball_err);
    return self_err.empty() ? 1 : 0;
}
