// The goalie's belief of who kicked the ball last against the game log's truth.
//
//   compare_world_log --last-kicker MATCH.rcg GOALIE.log l|r
//
// GOALIE.log: the goalie's debug log (tools/match.sh -d keeps it as debug_logs/TEAM-1.log)
// with its line per decision "world: last kicker S N at C ..." (or "none" / "unknown").
// The truth from the game log: the player whose kick counter, or whose tackle counter
// without a failed tackle, went up most recently, forgotten at every change of play mode
// away from play_on and when both teams kicked in one step (the referee's back-pass record).
// Reported over the decisions with the real ball in the goalie's penalty area, over those in
// play_on with the ball within the goalie's reach for a catch (where the belief decides whether
// it catches), and over all decisions: how often the goalie named a kicker, and in how many of those the named
// one was the real last kicker (same team, and the same number when it gave one).
#ifndef TOOLS_LAST_KICKER_COMPARE_H
#define TOOLS_LAST_KICKER_COMPARE_H

#include "match_log.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace last_kicker {

/// A kicker: side 0 (left) or 1 (right), number (-1 when not known); side -1 = nobody.
struct Kicker {
    int side = -1;  ///< 0 left, 1 right, -1 nobody
    int unum = -1;  ///< 1..11, -1 when not known
};

/// The game log's last kicker at every frame (index as in match.frames).
inline std::vector<Kicker> truth(const match_log::Match& match) {
    using match_log::CMD_KICK;
    using match_log::CMD_TACKLE;
    std::vector<Kicker> out(match.frames.size());
    Kicker last;
    for (std::size_t i = 0; i < match.frames.size(); ++i) {
        const match_log::Frame& f = match.frames[i];
        if (i > 0) {
            const match_log::Frame& prev = match.frames[i - 1];
            bool sides[2] = {false, false};
            Kicker now;
            for (int s = 0; s < 2; ++s) {
                for (int u = 0; u < 11; ++u) {
                    const match_log::PlayerState& p = f.players[s][u];
                    const match_log::PlayerState& q = prev.players[s][u];
                    if (!p.present || !q.present) continue;
                    const bool kicked = p.counts[CMD_KICK] > q.counts[CMD_KICK];
                    const bool tackled = p.counts[CMD_TACKLE] > q.counts[CMD_TACKLE]
                                         && (p.flags & match_log::STATE_TACKLE_FAULT) == 0;
                    if (kicked || tackled) {
                        sides[s] = true;
                        now = Kicker{s, u + 1};
                    }
                }
            }
            if (sides[0] && sides[1]) {
                last = Kicker();
            } else if (now.side >= 0) {
                last = now;
            }
            if (f.mode != prev.mode && f.mode != "play_on") last = Kicker();
        }
        out[i] = last;
    }
    return out;
}

/// One belief line of the goalie's debug log.
struct Belief {
    long cycle = 0;
    long stopped = 0;
    Kicker kicker;        ///< side -1 when it named nobody
    bool unknown = false; ///< "unknown": a kick it could not tell
};

/// Reads the "world: last kicker" lines of a debug log; `our_side` 0/1.
inline std::vector<Belief> read_beliefs(std::istream& in) {
    static const std::string key = "world: last kicker ";
    std::vector<Belief> out;
    std::string line;
    while (std::getline(in, line)) {
        const std::size_t at = line.find(key);
        if (at == std::string::npos) continue;
        Belief b;
        if (std::sscanf(line.c_str(), "%ld,%ld", &b.cycle, &b.stopped) != 2) continue;
        std::istringstream is(line.substr(at + key.size()));
        std::string who;
        is >> who;
        if (who == "l" || who == "r") {
            b.kicker.side = who == "l" ? 0 : 1;
            is >> b.kicker.unum;
        } else if (who == "unknown") {
            b.unknown = true;
        }
        out.push_back(b);
    }
    return out;
}

/// Counts over one set of decisions.
struct Counts {
    long decisions = 0;     ///< decisions looked at
    long named = 0;         ///< the goalie named a kicker
    long matched = 0;       ///< ... and it was the real last kicker
    long team_matched = 0;  ///< ... or at least of the real last kicker's team
    long unknown = 0;       ///< the goalie said "unknown"
    long none_but_real = 0; ///< the goalie named nobody (not "unknown") while somebody had kicked
};

inline void add(const Belief& b, const Kicker& real, Counts* c) {
    ++c->decisions;
    if (b.unknown) ++c->unknown;
    if (b.kicker.side < 0) {
        if (!b.unknown && real.side >= 0) ++c->none_but_real;
        return;
    }
    ++c->named;
    if (real.side == b.kicker.side) {
        ++c->team_matched;
        if (b.kicker.unum < 0 || b.kicker.unum == real.unum) ++c->matched;
    }
}

inline void print(const char* name, const Counts& c) {
    const auto pct = [](long a, long b) { return b > 0 ? 100.0 * static_cast<double>(a) / static_cast<double>(b) : 0.0; };
    std::printf("%-32s decisions %6ld  named %6ld  matched %6ld (%.2f %%)  team matched %6ld (%.2f %%)"
                "  unknown %5ld  none while kicked %5ld\n",
                name, c.decisions, c.named, c.matched, pct(c.matched, c.named), c.team_matched,
                pct(c.team_matched, c.named), c.unknown, c.none_but_real);
}

/// The tool's entry: args = {"--last-kicker", MATCH.rcg, GOALIE.log, l|r}.
inline int run(int argc, char** argv) {
    if (argc != 4 || (argv[3][0] != 'l' && argv[3][0] != 'r')) {
        std::cerr << "usage: compare_world_log --last-kicker MATCH.rcg GOALIE.log l|r\n";
        return 2;
    }
    match_log::Match match;
    std::ifstream rcg(argv[1]);
    if (!rcg || !match_log::read_rcg(rcg, argv[1], &match) || match.frames.empty()) {
        std::cerr << "compare_world_log: cannot read the game log " << argv[1] << '\n';
        return 1;
    }
    std::ifstream log(argv[2]);
    if (!log) {
        std::cerr << "compare_world_log: cannot read " << argv[2] << '\n';
        return 1;
    }
    const int our = argv[3][0] == 'l' ? 0 : 1;
    const std::vector<Kicker> real = truth(match);
    std::map<std::pair<long, long>, std::size_t> frame_at;
    for (std::size_t i = 0; i < match.frames.size(); ++i) {
        frame_at[{match.frames[i].cycle, match.frames[i].stopped}] = i;
    }
    const double area_x = match.param("pitch_length", 105.0) * 0.5 - match.param("penalty_area_length", 16.5);
    const double area_y = match.param("penalty_area_width", 40.32) * 0.5;
    // The reach of a catch: the catchable rectangle's far corner, at the largest stretch a
    // player type may have.
    const double catch_reach = std::hypot(match.param("catchable_area_l", 1.2) * 1.3,
                                          match.param("catchable_area_w", 1.0) * 0.5);
    Counts in_area, in_reach, all;
    int shown = 0;
    for (const Belief& b : read_beliefs(log)) {
        const auto it = frame_at.find({b.cycle, b.stopped});
        if (it == frame_at.end()) continue;
        const match_log::Frame& f = match.frames[it->second];
        const Kicker& k = real[it->second];
        add(b, k, &all);
        const double x = our == 0 ? f.ball_pos.x : -f.ball_pos.x;
        if (x >= -area_x || std::fabs(f.ball_pos.y) >= area_y) continue;
        add(b, k, &in_area);
        const match_log::PlayerState& goalie = f.players[our][0];
        if (f.mode == "play_on" && goalie.present && goalie.pos.dist(f.ball_pos) <= catch_reach) {
            add(b, k, &in_reach);
        }
        const bool wrong = b.kicker.side >= 0 && (b.kicker.side != k.side || (b.kicker.unum >= 0 && b.kicker.unum != k.unum));
        if (wrong && shown++ < 10) {
            std::printf("mismatch at %ld,%ld: believed %c %d, real %c %d\n", b.cycle, b.stopped,
                        b.kicker.side == 0 ? 'l' : 'r', b.kicker.unum, k.side < 0 ? '-' : (k.side == 0 ? 'l' : 'r'),
                        k.unum);
        }
    }
    print("ball in our penalty area", in_area);
    print("ball in the goalie's catch reach", in_reach);
    print("all decisions", all);
    return in_area.decisions > 0 ? 0 : 1;
}

}  // namespace last_kicker

#endif
