// A played match as the server logged it: the game log (.rcg, version 6), the text log (.rcl,
// written with server::record_messages=true), the players' decision-time files and the lines
// of their debug logs the counts read, into plain structures for tools/match_stats. Header only: every tools/*.cpp is a program of its own.
#ifndef TOOLS_MATCH_LOG_H
#define TOOLS_MATCH_LOG_H

#include <rcsc/geom/vector_2d.h>
#include <rcsc/protocol/sexp.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fstream>
#include <iostream>
#include <istream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace match_log {

/// The player commands the server counts per player, in the order of the game log's (c ...)
/// group.
enum Command {
    CMD_KICK, CMD_DASH, CMD_TURN, CMD_CATCH, CMD_MOVE, CMD_TURN_NECK, CMD_CHANGE_VIEW, CMD_SAY,
    CMD_TACKLE, CMD_POINTTO, CMD_ATTENTIONTO, CMD_CHANGE_FOCUS, CMD_COUNT
};

/// The command's name as the client sends it.
inline const char* command_name(int cmd) {
    static const char* const names[CMD_COUNT] = {"kick", "dash", "turn", "catch", "move", "turn_neck",
                                                 "change_view", "say", "tackle", "pointto",
                                                 "attentionto", "change_focus"};
    return cmd >= 0 && cmd < CMD_COUNT ? names[cmd] : "";
}

/// The counted command of `name`, or -1 for an uncounted one (done, clang, init...).
inline int command_of(const std::string& name) {
    for (int c = 0; c < CMD_COUNT; ++c) {
        if (name == command_name(c)) return c;
    }
    return -1;
}

/// Bits of a player's state in the game log.
enum StateFlag : unsigned {
    STATE_STAND = 0x1, STATE_KICK = 0x2, STATE_KICK_FAULT = 0x4, STATE_GOALIE = 0x8,
    STATE_CATCH = 0x10, STATE_CATCH_FAULT = 0x20, STATE_TACKLE = 0x1000,
    STATE_TACKLE_FAULT = 0x2000, STATE_FOUL_CHARGED = 0x20000, STATE_YELLOW_CARD = 0x40000,
    STATE_RED_CARD = 0x80000
};

/// Left (0) or right (1) team.
enum Side { LEFT = 0, RIGHT = 1 };

/// One player in one frame of the game log.
struct PlayerState {
    bool present = false;          ///< the player is on the field in this frame
    int type = 0;                  ///< heterogeneous player type id
    unsigned flags = 0;            ///< StateFlag bits
    rcsc::Vector2D pos;            ///< position
    rcsc::Vector2D vel;            ///< velocity
    double body = 0.0;             ///< body direction (degrees)
    double neck = 0.0;             ///< neck angle relative to the body (degrees)
    double stamina = 0.0;          ///< stamina
    std::array<long, CMD_COUNT> counts{};  ///< commands carried out so far, per Command
};

/// One (show ...) line: the state after the server's step into `cycle`.
struct Frame {
    long cycle = 0;                ///< game cycle
    long stopped = 0;              ///< index among the frames of the same cycle (stopped time)
    std::string mode;              ///< play mode in force ("play_on", "kick_in_l"...)
    rcsc::Vector2D ball_pos;       ///< ball position
    rcsc::Vector2D ball_vel;       ///< ball velocity
    std::array<std::array<PlayerState, 11>, 2> players;  ///< [side][unum - 1]
};

/// A play-mode change of the game log.
struct ModeChange {
    long cycle = 0;                ///< cycle of the change
    std::size_t frame = 0;         ///< index of the first frame that carries it
    std::string mode;              ///< the new mode
};

/// One named command with its arguments as sent ("kick", {"100", "30"}); a say keeps its
/// message text (without quotes) as the one argument.
struct SentCommand {
    std::string name;              ///< command name
    std::vector<std::string> args; ///< arguments as text
};

/// Everything one player sent at one game time (all its datagrams of that time).
struct CommandSet {
    long cycle = 0;                ///< game cycle of reception
    long stopped = 0;              ///< stopped-time counter of reception
    int side = LEFT;               ///< team
    int unum = 0;                  ///< uniform number 1..11
    std::vector<SentCommand> commands;  ///< in order of reception

    /// The say text of this time, or null when there was none.
    const std::string* say() const {
        for (const SentCommand& c : commands) {
            if (c.name == "say" && !c.args.empty()) return &c.args.front();
        }
        return nullptr;
    }
    /// True when a command named `name` was sent.
    bool has(const std::string& name) const {
        for (const SentCommand& c : commands) {
            if (c.name == name) return true;
        }
        return false;
    }
};

/// A referee message of the text log ("goal_l_1", "yellow_card_r_5", "drop_ball"...).
struct RefereeMessage {
    long cycle = 0;                ///< game cycle
    long stopped = 0;              ///< stopped-time counter
    std::string text;              ///< the message
};

/// One text record of a player's debug log ("CYCLE,STOPPED LEVEL M TEXT").
struct DebugLine {
    long cycle = 0;                ///< game time the record was written at
    long stopped = 0;              ///< stopped-time counter
    int side = LEFT;               ///< the player's team
    int unum = 0;                  ///< the player's uniform number
    std::string text;              ///< the record's text
};

/// The parsed match.
struct Match {
    std::array<std::string, 2> teams;          ///< team names, left and right
    std::array<int, 2> score{};                 ///< final score from the last (team ...) line
    std::map<std::string, double> server_param; ///< numeric server parameters
    std::map<int, std::map<std::string, double>> player_types;  ///< numeric parameters per type id
    std::vector<Frame> frames;                  ///< every show, in order
    std::vector<ModeChange> modes;              ///< every play-mode change, in order
    std::vector<CommandSet> commands;           ///< every player's commands, in order of time
    std::vector<RefereeMessage> referee;        ///< every referee message, in order
    /// Decision times in ms per [side][unum - 1], in order (from the agents' cycle_time files).
    std::array<std::array<std::vector<double>, 11>, 2> decision_ms;
    /// Per [side][unum - 1]: how many decisions carried each note word of the cycle_time
    /// files (the words after the eight numbers, e.g. "safety_hold").
    std::array<std::array<std::map<std::string, long>, 11>, 2> cycle_notes;
    /// True when the players' debug logs were read (read_debug_logs).
    bool debug_logs = false;
    /// The debug-log text lines the counts read, per player in file order (read_debug_logs).
    std::vector<DebugLine> debug_lines;

    /// A server parameter, or `fallback` when the log did not carry it.
    double param(const std::string& name, double fallback) const {
        const auto it = server_param.find(name);
        return it == server_param.end() ? fallback : it->second;
    }
    /// The side of `team`, or -1.
    int sideOf(const std::string& team) const {
        if (team == teams[LEFT]) return LEFT;
        if (team == teams[RIGHT]) return RIGHT;
        return -1;
    }
    /// The commands `side`/`unum` sent at exactly (cycle, stopped), or null.
    const CommandSet* commandsAt(long cycle, long stopped, int side, int unum) const {
        const auto key = [](long c, long s) { return std::make_pair(c, s); };
        // commands are in time order: binary search for the time, then scan its entries
        std::size_t lo = 0, hi = commands.size();
        while (lo < hi) {
            const std::size_t mid = (lo + hi) / 2;
            if (key(commands[mid].cycle, commands[mid].stopped) < key(cycle, stopped)) lo = mid + 1;
            else hi = mid;
        }
        for (std::size_t i = lo; i < commands.size() && commands[i].cycle == cycle
                                 && commands[i].stopped == stopped; ++i) {
            if (commands[i].side == side && commands[i].unum == unum) return &commands[i];
        }
        return nullptr;
    }
};

namespace detail {

inline bool read_number(const rcsc::SExp& e, double* out) {
    const std::optional<double> v = e.number();
    if (!v) return false;
    *out = *v;
    return true;
}

/// Numeric (name value) pairs of a (server_param ...) or (player_type ...) list.
inline std::map<std::string, double> read_params(const rcsc::SExp& e) {
    std::map<std::string, double> out;
    for (std::size_t i = 1; i < e.size(); ++i) {
        const rcsc::SExp& pair = e[i];
        double v = 0.0;
        if (pair.isList() && pair.size() == 2 && read_number(pair[1], &v)) out[pair[0].text()] = v;
    }
    return out;
}

/// Reads one player of a show: ((l 3) type flags x y vx vy body neck [px py] (v ..) (s ..) (c ..)).
inline bool read_player(const rcsc::SExp& e, Frame* frame) {
    if (!e.isList() || e.size() < 9 || !e[0].isList() || e[0].size() != 2) return false;
    const std::string& side_text = e[0][0].text();
    const std::optional<long> unum = e[0][1].integer();
    if ((side_text != "l" && side_text != "r") || !unum || *unum < 1 || *unum > 11) return false;
    PlayerState& p = frame->players[side_text == "l" ? LEFT : RIGHT][*unum - 1];
    double v[8];
    for (int i = 0; i < 8; ++i) {
        // the flags are hexadecimal ("0x9"); everything else decimal
        if (i == 1) {
            char* end = nullptr;
            const unsigned long f = std::strtoul(e[2].text().c_str(), &end, 16);
            if (e[2].text().empty() || *end != '\0') return false;
            v[1] = static_cast<double>(f);
            continue;
        }
        if (!read_number(e[i + 1], &v[i])) return false;
    }
    p.present = true;
    p.type = static_cast<int>(v[0]);
    p.flags = static_cast<unsigned>(v[1]);
    p.pos.assign(v[2], v[3]);
    p.vel.assign(v[4], v[5]);
    p.body = v[6];
    p.neck = v[7];
    for (std::size_t i = 9; i < e.size(); ++i) {
        const rcsc::SExp& g = e[i];
        if (g.head() == "s" && g.size() >= 2) {
            read_number(g[1], &p.stamina);
        } else if (g.head() == "c") {
            for (std::size_t c = 1; c < g.size() && c <= CMD_COUNT; ++c) {
                const std::optional<long> n = g[c].integer();
                if (!n) return false;
                p.counts[c - 1] = *n;
            }
        }
    }
    return true;
}

/// Reads (show CYCLE ((b) x y vx vy) player...).
inline bool read_show(const rcsc::SExp& e, Frame* frame) {
    const std::optional<long> cycle = e[1].integer();
    if (!cycle || e.size() < 3) return false;
    frame->cycle = *cycle;
    const rcsc::SExp& b = e[2];
    double bv[4];
    if (!b.isList() || b.size() < 5 || b[0].head() != "b") return false;
    for (int i = 0; i < 4; ++i) {
        if (!read_number(b[i + 1], &bv[i])) return false;
    }
    frame->ball_pos.assign(bv[0], bv[1]);
    frame->ball_vel.assign(bv[2], bv[3]);
    for (std::size_t i = 3; i < e.size(); ++i) {
        if (!read_player(e[i], frame)) return false;
    }
    return true;
}

inline void warn(const std::string& file, long line, const std::string& what) {
    std::cerr << "match_stats: " << file << ":" << line << ": " << what << std::endl;
}

}  // namespace detail

/// Reads a version-6 game log into `match` (frames, play modes, teams, parameters). Each
/// malformed line is reported in one stderr line and skipped (at most 10 reports). False when
/// the stream is not a version-6 game log.
inline bool read_rcg(std::istream& in, const std::string& name, Match* match) {
    std::string line;
    if (!std::getline(in, line) || line.compare(0, 4, "ULG6") != 0) {
        std::cerr << "match_stats: " << name << ": not a version 6 game log (ULG6)" << std::endl;
        return false;
    }
    long line_no = 1;
    int reports = 0;
    std::string mode = "before_kick_off";
    const auto bad = [&](const std::string& what) {
        if (++reports <= 10) detail::warn(name, line_no, what);
    };
    while (std::getline(in, line)) {
        ++line_no;
        if (line.empty() || line.compare(0, 5, "(msg ") == 0) continue;  // the messages are in the .rcl
        const std::optional<rcsc::SExp> e = rcsc::parse_sexp(line);
        if (!e) {
            bad("malformed line");
            continue;
        }
        const std::string& head = e->head();
        if (head == "show") {
            Frame f;
            if (!detail::read_show(*e, &f)) {
                bad("malformed show");
                continue;
            }
            f.mode = mode;
            if (!match->frames.empty() && match->frames.back().cycle == f.cycle) {
                f.stopped = match->frames.back().stopped + 1;
            }
            match->frames.push_back(std::move(f));
        } else if (head == "playmode") {
            const std::optional<long> cycle = (*e)[1].integer();
            if (!cycle || (*e)[2].text().empty()) {
                bad("malformed playmode");
                continue;
            }
            mode = (*e)[2].text();
            match->modes.push_back(ModeChange{*cycle, match->frames.size(), mode});
        } else if (head == "team") {
            const std::optional<long> l = (*e)[4].integer();
            const std::optional<long> r = (*e)[5].integer();
            if (!l || !r) {
                bad("malformed team");
                continue;
            }
            match->teams[LEFT] = (*e)[2].text();
            match->teams[RIGHT] = (*e)[3].text();
            match->score = {static_cast<int>(*l), static_cast<int>(*r)};
        } else if (head == "server_param") {
            match->server_param = detail::read_params(*e);
        } else if (head == "player_type") {
            std::map<std::string, double> p = detail::read_params(*e);
            const auto id = p.find("id");
            if (id == p.end()) {
                bad("player_type without id");
                continue;
            }
            match->player_types[static_cast<int>(id->second)] = std::move(p);
        }
    }
    return true;
}

/// Reads the text log: each "CYCLE,STOPPED\tRecv TEAM_UNUM: (cmd ...)(cmd ...)" line into
/// match->commands (merged per player and time) and each "(referee X)" into match->referee.
/// Lines of coaches and unknown teams are skipped; a malformed line gets one stderr line (at
/// most 10). Needs match->teams (read the game log first).
inline void read_rcl(std::istream& in, const std::string& name, Match* match) {
    std::string line;
    long line_no = 0;
    int reports = 0;
    const auto bad = [&](const std::string& what) {
        if (++reports <= 10) detail::warn(name, line_no, what);
    };
    while (std::getline(in, line)) {
        ++line_no;
        const std::size_t tab = line.find('\t');
        const std::size_t comma = line.find(',');
        if (tab == std::string::npos || comma == std::string::npos || comma > tab) {
            if (!line.empty()) bad("no time");
            continue;
        }
        char* end = nullptr;
        const long cycle = std::strtol(line.c_str(), &end, 10);
        if (end != line.c_str() + comma) {
            bad("bad time");
            continue;
        }
        const long stopped = std::strtol(line.c_str() + comma + 1, &end, 10);
        if (end != line.c_str() + tab) {
            bad("bad time");
            continue;
        }
        const std::string body = line.substr(tab + 1);
        if (body.compare(0, 9, "(referee ") == 0) {
            const std::optional<rcsc::SExp> e = rcsc::parse_sexp(body);
            if (!e) {
                bad("malformed referee message");
                continue;
            }
            match->referee.push_back(RefereeMessage{cycle, stopped, (*e)[1].text()});
            continue;
        }
        if (body.compare(0, 5, "Recv ") != 0) continue;
        const std::size_t colon = body.find(": ");
        const std::size_t under = body.rfind('_', colon);
        if (colon == std::string::npos || under == std::string::npos || under < 5) {
            bad("malformed sender");
            continue;
        }
        const int side = match->sideOf(body.substr(5, under - 5));
        const std::string who = body.substr(under + 1, colon - under - 1);
        if (side < 0 || who == "Coach") continue;
        const int unum = std::atoi(who.c_str());
        if (unum < 1 || unum > 11) {
            bad("bad uniform number");
            continue;
        }
        // the datagram is a sequence of expressions: read it as one list
        const std::optional<rcsc::SExp> e = rcsc::parse_sexp("(" + body.substr(colon + 2) + ")");
        if (!e) {
            bad("malformed commands");
            continue;
        }
        CommandSet* set = nullptr;
        if (!match->commands.empty()) {
            CommandSet& last = match->commands.back();
            if (last.cycle == cycle && last.stopped == stopped && last.side == side && last.unum == unum)
                set = &last;
        }
        if (!set) {
            match->commands.push_back(CommandSet{cycle, stopped, side, unum, {}});
            set = &match->commands.back();
        }
        for (const rcsc::SExp& c : e->children()) {
            if (!c.isList() || c.head().empty()) continue;
            SentCommand sent;
            sent.name = c.head();
            for (std::size_t i = 1; i < c.size(); ++i) sent.args.push_back(c[i].text());
            set->commands.push_back(std::move(sent));
        }
    }
    // The log is written in order of reception; the time never goes back, so it is sorted
    // already. Players' lines of one time may interleave: Match::commandsAt scans them all.
}

/// One per-player file of a folder: "TEAM-UNUM<suffix>" of a team of the match.
struct PlayerFile {
    std::string path;  ///< folder + "/" + file name
    int side = 0;      ///< LEFT or RIGHT
    int unum = 0;      ///< 1..11
};

/// The files "TEAM-UNUM<suffix>" of `dir` (sorted by name) whose team plays in `match`;
/// others are skipped. False, with one stderr line, when the folder cannot be read.
inline bool player_files(const std::string& dir, const std::string& suffix, const Match& match,
                         std::vector<PlayerFile>* out) {
    DIR* d = opendir(dir.c_str());
    if (!d) {
        std::cerr << "match_stats: cannot read the folder " << dir << std::endl;
        return false;
    }
    std::vector<std::string> names;
    while (const dirent* ent = readdir(d)) names.push_back(ent->d_name);
    closedir(d);
    std::sort(names.begin(), names.end());
    for (const std::string& file : names) {
        if (file.size() <= suffix.size() || file.compare(file.size() - suffix.size(), suffix.size(), suffix) != 0)
            continue;
        const std::string stem = file.substr(0, file.size() - suffix.size());
        const std::size_t dash = stem.rfind('-');
        if (dash == std::string::npos) continue;
        const int side = match.sideOf(stem.substr(0, dash));
        const int unum = std::atoi(stem.c_str() + dash + 1);
        if (side < 0 || unum < 1 || unum > 11) continue;
        out->push_back(PlayerFile{dir + "/" + file, side, unum});
    }
    return true;
}

/// Reads the agents' decision-time files (TEAM-UNUM.cycle_time, lines "cycle stopped total_ms
/// world decide actions communication send [notes]") of `dir` into match->decision_ms and
/// the note words into match->cycle_notes. Unknown teams are skipped; an unreadable folder or
/// malformed line gets one stderr line.
inline void read_cycle_times(const std::string& dir, Match* match) {
    std::vector<PlayerFile> files;
    if (!player_files(dir, ".cycle_time", *match, &files)) return;
    for (const PlayerFile& f : files) {
        const int side = f.side;
        const int unum = f.unum;
        std::ifstream in(f.path);
        std::string line;
        long line_no = 0;
        int reports = 0;
        while (std::getline(in, line)) {
            ++line_no;
            if (line.empty() || line[0] == '#') continue;
            std::istringstream is(line);
            long cycle = 0, stopped = 0;
            double total = 0.0;
            if (!(is >> cycle >> stopped >> total)) {
                if (++reports <= 3) detail::warn(f.path, line_no, "malformed line");
                continue;
            }
            match->decision_ms[side][unum - 1].push_back(total);
            // the five stage times, then the decision's note words, if any
            std::string word;
            for (int i = 0; i < 5 && (is >> word); ++i) {
            }
            while (is >> word) ++match->cycle_notes[side][unum - 1][word];
        }
    }
}

/// The beginnings of the debug-log texts the counts read; other records are not kept.
inline const std::vector<std::string>& debug_line_prefixes() {
    static const std::vector<std::string> prefixes = {
        "heard pass ",                       // rcsc/player/player_agent.cpp, each heard pass message
        "bhv_Vadrindribble: kick and run ",  // the kick-and-run dribble's kick
        "bhv_offside_breaker: ",             // the offside breaker's decisions
        "bhv_zentorik_mark: mark opponent ", // a player marking the opponent its coach named
    };
    return prefixes;
}

/// True for a debug-log text of player `unum` that the counts read: one of
/// debug_line_prefixes(), or the strategy's home position of the player itself ("__ UNUM home
/// pos (x y) ...", written with the eleven home positions once per game time).
inline bool wanted_debug_text(const char* text, int unum) {
    for (const std::string& p : debug_line_prefixes()) {
        if (std::strncmp(text, p.c_str(), p.size()) == 0) return true;
    }
    int n = 0, used = 0;
    return std::sscanf(text, "__ %d home pos (%n", &n, &used) == 1 && used > 0 && n == unum;
}

/// Reads the players' debug logs (TEAM-UNUM.log, written with --debug --debug_team) of `dir`:
/// the text records wanted_debug_text() accepts into
/// match->debug_lines, and sets match->debug_logs. Unknown teams are skipped; an unreadable
/// folder or a malformed line gets one stderr line (at most 3 per file).
inline void read_debug_logs(const std::string& dir, Match* match) {
    std::vector<PlayerFile> files;
    if (!player_files(dir, ".log", *match, &files)) return;
    match->debug_logs = true;
    for (const PlayerFile& f : files) {
        const int side = f.side;
        const int unum = f.unum;
        std::ifstream in(f.path);
        std::string line;
        long line_no = 0;
        int reports = 0;
        while (std::getline(in, line)) {
            ++line_no;
            // "CYCLE,STOPPED LEVEL KIND PAYLOAD"; only text records (kind M) are read
            const std::size_t sp1 = line.find(' ');
            const std::size_t sp2 = sp1 == std::string::npos ? sp1 : line.find(' ', sp1 + 1);
            if (sp2 == std::string::npos || line.size() < sp2 + 3 || line[sp2 + 2] != ' ') {
                if (!line.empty() && ++reports <= 3) detail::warn(f.path, line_no, "malformed line");
                continue;
            }
            if (line[sp2 + 1] != 'M') continue;
            const char* text = line.c_str() + sp2 + 3;
            if (!wanted_debug_text(text, unum)) continue;
            char* end = nullptr;
            const long cycle = std::strtol(line.c_str(), &end, 10);
            if (*end != ',') {
                if (++reports <= 3) detail::warn(f.path, line_no, "malformed time");
                continue;
            }
            const long stopped = std::strtol(end + 1, &end, 10);
            match->debug_lines.push_back(DebugLine{cycle, stopped, side, unum, text});
        }
    }
}

}  // namespace match_log

#endif
