// Match statistics over the server's logs.
//
//   match_stats GAME.rcg [TEXT.rcl] [CYCLE_TIME_DIR] [DEBUG_LOG_DIR]
//
// GAME.rcg: the game log (version 6). TEXT.rcl: the text log written with
// server::record_messages=true (commands and says of every player, referee messages); without it
// the pass and not-carried-out counts stay 0. CYCLE_TIME_DIR: the players' --debug_cycle_time
// files (TEAM-UNUM.cycle_time) for the decision-time percentiles. Each team's standard output,
// TEAM.out in the folder of GAME.rcg (as tools/match.sh keeps it), gives our shots' kicks.
// DEBUG_LOG_DIR: the players' debug logs (TEAM-UNUM.log, written with --debug --debug_team;
// tools/match.sh -d) for the kick-and-run, offside-breaker, heard-pass and home-distance
// counts, which print "-" without.
// Prints one table of per-side counts, then per-match and per-player lines.
#include "match_counts.h"

#include <fstream>
#include <iostream>
#include <string>

int main(int argc, char** argv) {
    if (argc < 2 || argc > 5 || std::string(argv[1]) == "--help" || std::string(argv[1]) == "-h") {
        std::cerr << "usage: match_stats GAME.rcg [TEXT.rcl] [CYCLE_TIME_DIR] [DEBUG_LOG_DIR]" << std::endl;
        return argc < 2 ? 2 : (argc > 5 ? 2 : 0);
    }
    match_log::Match match;
    {
        std::ifstream rcg(argv[1]);
        if (!rcg) {
            std::cerr << "match_stats: cannot read " << argv[1] << std::endl;
            return 1;
        }
        if (!match_log::read_rcg(rcg, argv[1], &match)) return 1;
    }
    if (argc >= 3) {
        std::ifstream rcl(argv[2]);
        if (!rcl) std::cerr << "match_stats: cannot read " << argv[2] << "; no command counts" << std::endl;
        else match_log::read_rcl(rcl, argv[2], &match);
    }
    if (argc >= 4) match_log::read_cycle_times(argv[3], &match);
    if (argc >= 5) match_log::read_debug_logs(argv[4], &match);

    match_log::Analysis analysis(match);
    match_log::find_team_outputs(argv[1], &analysis);
    match_log::Report report;
    for (const match_log::CountFn& count : match_log::all_counts()) count(analysis, report);
    match_log::print_report(match, report, std::cout);
    return 0;
}
