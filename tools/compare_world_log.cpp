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
#include "last_kicker_compare.h"
#include "world_log_compare.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

namespace {

void print_row(const char* name, const std::vector<double>& v) {
    std::printf("%-22s n=%5zu  median %.3f  p95 %.3f\n", name, v.size(), world_log::percentile(v, 0.5),
                world_log::percentile(v, 0.95));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc >= 2 && std::string(argv[1]) == "--last-kicker") return last_kicker::run(argc - 1, argv + 1);
    if (argc != 5 || (argv[3][0] != 'l' && argv[3][0] != 'r')) {
        std::cerr << "usage: compare_world_log MATCH.rcg WORLD.log l|r UNUM\n";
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
