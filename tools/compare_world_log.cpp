// Compares a player's world log with the server's game log of the same match.
//
// Usage: compare_world_log MATCH.rcg WORLD.log SIDE(l|r) UNUM
//        compare_world_log --last-kicker MATCH.rcg GOALIE.log SIDE(l|r)   (last_kicker_compare.h)
// Each world-log line is compared with the game log's show of the same cycle (see
// world_log_compare.h); the self-position and ball-position errors are summarised by their
// median and 95th percentile, the ball also for the cycles in which it was within 3 m of
// the player, and from the player's side: for the cycles in which the player believed the
// ball within 3 m, the error and the share of those cycles with the real ball more than
// 5 m away (a ball the player acts on but does not have), and the error of the ball's
// position relative to the player in those cycles (what kicking depends on).
//
// Usage: compare_world_log --offside MATCH.rcg DEBUG_LOG_DIR
// Compares the offside line every field player believed in play_on (its debug log,
// TEAM-UNUM.log, written with --debug) with the referee's line from the game log, per side:
// the median error (believed minus true: positive is beyond the true line), the median
// absolute error, and the share of decisions believing the line more than 1 m beyond the
// true one; the same for the players within 10 m of the true line.
#include "last_kicker_compare.h"
#include "world_log_compare.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

namespace {

void print_row(const char* name, const std::vector<double>& v) {
    std::printf("%-22s n=%5zu  median %.3f  p95 %.3f\n", name, v.size(), world_log::percentile(v, 0.5),
                world_log::percentile(v, 0.95));
}

void print_offside_row(const char* team, const char* who, const std::vector<double>& v) {
    std::printf("%-8s %-16s n=%6zu  median %+.2f  median |e| %.2f  >%.0f m beyond %.2f %%  >2 m %.2f %%  p99 %+.2f\n",
                team, who, v.size(), world_log::percentile(v, 0.5), world_log::percentile(world_log::absolute(v), 0.5),
                world_log::OFFSIDE_BEYOND_LIMIT, world_log::share_above(v, world_log::OFFSIDE_BEYOND_LIMIT),
                world_log::share_above(v, 2.0), world_log::percentile(v, 0.99));
}

int compare_offside_lines(const char* rcg_path, const std::string& log_dir) {
    std::ifstream rcg(rcg_path);
    const std::array<std::string, 2> teams = rcg ? world_log::read_team_names(rcg) : std::array<std::string, 2>();
    rcg.clear();
    rcg.seekg(0);
    const world_log::OffsideTruthMap truth = world_log::read_offside_truth(rcg);
    if (teams[0].empty() || truth.empty()) {
        std::cerr << "compare_world_log: no team names or show lines in " << rcg_path << '\n';
        return 1;
    }
    bool any = false;
    for (int side = 0; side < 2; ++side) {
        world_log::OffsideErrors errors;
        for (int unum = 1; unum <= 11; ++unum) {
            std::ifstream log(log_dir + "/" + teams[side] + "-" + std::to_string(unum) + ".log");
            if (log) world_log::compare_offside(truth, side, unum, log, &errors);
        }
        if (errors.all.empty()) continue;
        any = true;
        print_offside_row(teams[side].c_str(), "field players", errors.all);
        print_offside_row(teams[side].c_str(), "near the line", errors.near);
    }
    if (!any) std::cerr << "compare_world_log: no offside-line records in " << log_dir << '\n';
    return any ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::strcmp(argv[1], "--offside") == 0) return compare_offside_lines(argv[2], argv[3]);
    if (argc >= 2 && std::string(argv[1]) == "--last-kicker") return last_kicker::run(argc - 1, argv + 1);
    if (argc != 5 || (argv[3][0] != 'l' && argv[3][0] != 'r')) {
        std::cerr << "usage: compare_world_log MATCH.rcg WORLD.log l|r UNUM\n"
                     "       compare_world_log --offside MATCH.rcg DEBUG_LOG_DIR\n"
                     "       compare_world_log --last-kicker MATCH.rcg GOALIE.log l|r\n";
        return 2;
    }
    const int unum = std::atoi(argv[4]);
    if (unum < 1 || unum > 11) {
        std::cerr << "compare_world_log: bad number " << argv[4] << '\n';
        return 2;
    }
    std::ifstream rcg(argv[1]);
    const world_log::TruthMap truth = rcg ? world_log::read_truth(rcg, argv[3][0], unum) : world_log::TruthMap();
    if (truth.empty()) {
        std::cerr << "compare_world_log: no show lines for that player in " << argv[1] << '\n';
        return 1;
    }
    std::ifstream log(argv[2]);
    if (!log) {
        std::cerr << "compare_world_log: cannot read " << argv[2] << '\n';
        return 1;
    }
    const world_log::Errors errors = world_log::compare(truth, log);
    if (errors.bad_lines > 0) std::cerr << "compare_world_log: " << errors.bad_lines << " unreadable lines skipped\n";
    print_row("self position (m)", errors.self);
    print_row("ball position (m)", errors.ball);
    print_row("ball within 3 m (m)", errors.near_ball);
    print_row("believed within 3 m (m)", errors.believed_near);
    print_row("  relative to self (m)", errors.believed_near_rel);
    const size_t n = errors.believed_near.size();
    std::printf("%-22s %ld of %zu (%.2f %%)\n", "real ball beyond 5 m", errors.believed_near_false, n,
                n > 0 ? 100.0 * static_cast<double>(errors.believed_near_false) / static_cast<double>(n) : 0.0);
    return errors.self.empty() ? 1 : 0;
}
