// The counts of tools/match_stats over a parsed match: ball touches found once
// (find_touches), then one small function per count that adds rows to a Report. A new count is
// one more function in all_counts(). Header only: every tools/*.cpp is a program of its own.
#ifndef TOOLS_MATCH_COUNTS_H
#define TOOLS_MATCH_COUNTS_H

#include "match_log.h"

#include <rcsc/message/audio_memory.h>
#include <rcsc/message/say_message_decoder.h>
#include <rcsc/message/say_message_parsers.h>

#include <rcsc/message/say_messages.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <iostream>
#include <iomanip>
#include <map>
#include <ostream>
#include <set>
#include <tuple>
#include <string>
#include <vector>

namespace match_log {

/// How a player touched the ball.
enum class TouchKind { Kick, Tackle, Catch };

/// One touch: the command of `side`/`unum` at the time of frames[frame - 1] moved the ball,
/// seen in frames[frame].
struct Touch {
    std::size_t frame = 0;   ///< index of the frame that shows the result
    int side = LEFT;         ///< toucher's team
    int unum = 0;            ///< toucher's uniform number
    TouchKind kind = TouchKind::Kick;  ///< kick, tackle or catch
};

/// A pass announced by the kicker's say in the cycle of its kick.
struct PassSaid {
    int receiver = 0;                  ///< named receiver
    rcsc::Vector2D receive_pos;        ///< announced receive point
};

/// Decodes say texts with the library's parsers (the ones the player registers).
class SayReader {
public:
    /// All parsers registered into one audio memory.
    SayReader() : memory_(new rcsc::AudioMemory) {
        using P = boost::shared_ptr<rcsc::SayMessageParser>;
        decoder_.addParser(P(new rcsc::BallMessageParser(memory_)));
        decoder_.addParser(P(new rcsc::PassMessageParser(memory_)));
        decoder_.addParser(P(new rcsc::InterceptMessageParser(memory_)));
        decoder_.addParser(P(new rcsc::GoalieMessageParser(memory_)));
        decoder_.addParser(P(new rcsc::OffsideLineMessageParser(memory_)));
        decoder_.addParser(P(new rcsc::DefenseLineMessageParser(memory_)));
        decoder_.addParser(P(new rcsc::WaitRequestMessageParser(memory_)));
        decoder_.addParser(P(new rcsc::PassRequestMessageParser(memory_)));
        decoder_.addParser(P(new rcsc::DribbleMessageParser(memory_)));
        decoder_.addParser(P(new rcsc::BallGoalieMessageParser(memory_)));
        decoder_.addParser(P(new rcsc::OnePlayerMessageParser(memory_)));
        decoder_.addParser(P(new rcsc::BallPlayerMessageParser(memory_)));
        decoder_.addParser(P(new rcsc::FreeMessageParser<9>(memory_)));
        decoder_.addParser(P(new rcsc::FreeMessageParser<8>(memory_)));
        decoder_.addParser(P(new rcsc::FreeMessageParser<7>(memory_)));
        decoder_.addParser(P(new rcsc::FreeMessageParser<6>(memory_)));
        decoder_.addParser(P(new rcsc::FreeMessageParser<5>(memory_)));
        decoder_.addParser(P(new rcsc::FreeMessageParser<4>(memory_)));
    }

    /// Decodes `text` said by `sender`; the audio memory then holds its messages (read them
    /// through memory(), with the time this call used: memory().passTime() etc.).
    void decode(int sender, const std::string& text) {
        // each say its own game time, so the memory keeps only this say's messages
        ++tick_;
        decoder_.decode(sender, 0.0, text, rcsc::GameTime(tick_, 0));
    }
    /// The messages of the last decode().
    const rcsc::AudioMemory& memory() const { return *memory_; }
    /// The time of the last decode(), to compare with the memory's per-kind times.
    rcsc::GameTime lastTime() const { return rcsc::GameTime(tick_, 0); }

    /// The passes announced in `text` said by `sender`.
    std::vector<PassSaid> passes(int sender, const std::string& text) {
        std::vector<PassSaid> out;
        if (text.empty() || text[0] != rcsc::PassMessage::sheader()) return out;  // cheap path
        decode(sender, text);
        if (memory_->passTime() != lastTime()) return out;
        for (const rcsc::AudioMemory::Pass& p : memory_->pass()) out.push_back(PassSaid{p.receiver_, p.receive_pos_});
        return out;
    }

    /// The points of the pass requests in `text` said by `sender`.
    std::vector<rcsc::Vector2D> passRequests(int sender, const std::string& text) {
        std::vector<rcsc::Vector2D> out;
        if (text.find(rcsc::PassRequestMessage::sheader()) == std::string::npos) return out;  // cheap path
        decode(sender, text);
        if (memory_->passRequestTime() != lastTime()) return out;
        for (const rcsc::AudioMemory::PassRequest& p : memory_->passRequest()) out.push_back(p.pos_);
        return out;
    }

private:
    boost::shared_ptr<rcsc::AudioMemory> memory_;
    rcsc::SayMessageDecoder decoder_;
    long tick_ = 0;
};

/// Velocity change of the ball between frames a and b beyond its decay and noise.
inline bool ball_velocity_changed(const Match& m, const Frame& a, const Frame& b) {
    const double decay = m.param("ball_decay", 0.94);
    const double rand = m.param("ball_rand", 0.05);
    const rcsc::Vector2D expected = a.ball_vel * decay;
    const double diff = (b.ball_vel - expected).r();
    // the server's ball noise is at most ball_rand times the speed on each axis
    return diff > 0.02 + 2.0 * rand * a.ball_vel.r();
}

/// The ball touches of the match in frame order: a kick or tackle is a step of its command
/// counter without the fault flag plus a change of the ball's velocity; a catch a step of the
/// catch counter with the catch flag and without the fault flag.
inline std::vector<Touch> find_touches(const Match& m) {
    std::vector<Touch> out;
    for (std::size_t k = 1; k < m.frames.size(); ++k) {
        const Frame& a = m.frames[k - 1];
        const Frame& b = m.frames[k];
        const bool moved = ball_velocity_changed(m, a, b);
        for (int s = 0; s < 2; ++s) {
            for (int u = 0; u < 11; ++u) {
                const PlayerState& pa = a.players[s][u];
                const PlayerState& pb = b.players[s][u];
                if (!pa.present || !pb.present) continue;
                if (pb.counts[CMD_KICK] > pa.counts[CMD_KICK] && !(pb.flags & STATE_KICK_FAULT) && moved) {
                    out.push_back(Touch{k, s, u + 1, TouchKind::Kick});
                } else if (pb.counts[CMD_TACKLE] > pa.counts[CMD_TACKLE] && !(pb.flags & STATE_TACKLE_FAULT)
                           && moved) {
                    out.push_back(Touch{k, s, u + 1, TouchKind::Tackle});
                } else if (pb.counts[CMD_CATCH] > pa.counts[CMD_CATCH] && (pb.flags & STATE_CATCH)
                           && !(pb.flags & STATE_CATCH_FAULT)) {
                    out.push_back(Touch{k, s, u + 1, TouchKind::Catch});
                }
            }
        }
    }
    return out;
}

/// What the counts share: the match, its touches and the decoded passes of each kick.
struct Analysis {
    const Match& match;                        ///< the parsed logs
    std::vector<Touch> touches;                ///< every touch in frame order
    std::vector<std::vector<PassSaid>> passes; ///< per touch: passes the kicker said that cycle

    /// Each team's standard output file (tools/match.sh keeps TEAM.out beside the logs),
    /// left and right; empty when not known (see find_team_outputs).
    std::array<std::string, 2> output_files;

    /// Finds the touches and decodes the kickers' says.
    explicit Analysis(const Match& m) : match(m), touches(find_touches(m)) {
        SayReader reader;
        passes.resize(touches.size());
        for (std::size_t i = 0; i < touches.size(); ++i) {
            const Touch& t = touches[i];
            if (t.kind != TouchKind::Kick) continue;
            const Frame& before = m.frames[t.frame - 1];
            const CommandSet* sent = m.commandsAt(before.cycle, before.stopped, t.side, t.unum);
            const std::string* say = sent ? sent->say() : nullptr;
            if (say) passes[i] = reader.passes(t.unum, *say);
        }
    }

    /// The index of the next touch after touch i by another player, when it comes before play
    /// stops (a play-mode change away from play_on, or the end); -1 otherwise. The kicker's
    /// own touches on the way (the steps of one kick) are skipped.
    long nextOtherToucher(std::size_t i) const {
        const Touch& t = touches[i];
        for (std::size_t j = i + 1; j < touches.size(); ++j) {
            if (playStopped(t.frame, touches[j].frame)) return -1;
            if (touches[j].side != t.side || touches[j].unum != t.unum) return static_cast<long>(j);
        }
        return -1;
    }
    /// The index of the next touch after touch i by anyone, before play stops; -1 otherwise.
    long nextTouch(std::size_t i) const {
        if (i + 1 < touches.size() && !playStopped(touches[i].frame, touches[i + 1].frame))
            return static_cast<long>(i + 1);
        return -1;
    }
    /// True when the play mode changes between frames a (exclusive) and b (inclusive) to
    /// something else than play_on.
    bool playStopped(std::size_t a, std::size_t b) const {
        for (std::size_t k = a + 1; k <= b && k < match.frames.size(); ++k) {
            if (match.frames[k].mode != match.frames[k - 1].mode && match.frames[k].mode != "play_on") return true;
        }
        return false;
    }

    /// True for a kick toward the opponents' goal that is not an announced pass: its path
    /// crosses their goal line between the posts (plus `margin` m) and the ball gets within
    /// `shortfall` m of the line.
    bool isShot(std::size_t i, double margin = 1.0, double shortfall = 2.0) const {
        const Touch& t = touches[i];
        if (t.kind != TouchKind::Kick || !passes[i].empty()) return false;
        const Frame& f = match.frames[t.frame];
        const double goal_x = t.side == LEFT ? 52.5 : -52.5;
        const double dir = t.side == LEFT ? 1.0 : -1.0;
        const double vx = f.ball_vel.x * dir;
        if (vx <= 1.0e-6) return false;
        const double dx = (goal_x - f.ball_pos.x) * dir;
        if (dx < 0.0) return false;
        const double y = f.ball_pos.y + f.ball_vel.y * (dx / vx);
        if (std::fabs(y) > match.param("goal_width", 14.02) / 2.0 + margin) return false;
        const double decay = match.param("ball_decay", 0.94);
        const double path = dx / vx * f.ball_vel.r();        // distance to the line along the path
        const double reach = f.ball_vel.r() / (1.0 - decay);  // distance the ball can still travel
        return reach >= path - shortfall;
    }
};

/// The printed table: rows of one value per side, and free lines below.
struct Report {
    /// One row of per-side values.
    struct Row {
        std::string name;            ///< what is counted
        std::array<std::string, 2> value;  ///< left and right
    };
    std::vector<Row> rows;           ///< per-side rows in order
    std::vector<std::string> lines;  ///< other lines (per player, per match)

    /// Adds a row of two integers.
    void add(const std::string& name, long left, long right) {
        rows.push_back(Row{name, {std::to_string(left), std::to_string(right)}});
    }
    /// Adds a row of a per-side pair of integers.
    void add(const std::string& name, const std::array<long, 2>& n) { add(name, n[0], n[1]); }
    /// Adds a row of two texts.
    void addText(const std::string& name, const std::string& left, const std::string& right) {
        rows.push_back(Row{name, {left, right}});
    }
};

/// One count: adds its rows or lines to the report.
using CountFn = std::function<void(const Analysis&, Report&)>;

/// Kicks per side.
inline void count_kicks(const Analysis& a, Report& r) {
    std::array<long, 2> n{};
    for (const Touch& t : a.touches) {
        if (t.kind == TouchKind::Kick) ++n[t.side];
    }
    r.add("kicks", n[LEFT], n[RIGHT]);
}

/// Tackles that moved the ball, and goalie catches.
inline void count_tackles_catches(const Analysis& a, Report& r) {
    std::array<long, 2> tackles{}, catches{};
    for (const Touch& t : a.touches) {
        if (t.kind == TouchKind::Tackle) ++tackles[t.side];
        if (t.kind == TouchKind::Catch) ++catches[t.side];
    }
    r.add("tackles (ball moved)", tackles[LEFT], tackles[RIGHT]);
    r.add("catches", catches[LEFT], catches[RIGHT]);
}

/// Passes tried (a kick whose kicker said a pass message that cycle; the following kicks of
/// the same kicker before anyone else touches belong to the same pass) and completed (the
/// next other toucher, before play stops, is a teammate), and completed to the named receiver.
inline void count_passes(const Analysis& a, Report& r) {
    std::array<long, 2> tried{}, done{}, named{};
    for (std::size_t i = 0; i < a.touches.size(); ++i) {
        if (a.passes[i].empty()) continue;
        const Touch& t = a.touches[i];
        // a pass kicked in several steps counts once: skip when the kicker's previous touch
        // (with no one else in between) was already a pass
        if (i > 0) {
            const Touch& p = a.touches[i - 1];
            if (p.side == t.side && p.unum == t.unum && !a.passes[i - 1].empty()
                && !a.playStopped(p.frame, t.frame))
                continue;
        }
        ++tried[t.side];
        const long j = a.nextOtherToucher(i);
        if (j < 0 || a.touches[j].side != t.side) continue;
        ++done[t.side];
        for (const PassSaid& p : a.passes[i]) {
            if (p.receiver == a.touches[j].unum) {
                ++named[t.side];
                break;
            }
        }
    }
    r.add("passes tried", tried[LEFT], tried[RIGHT]);
    r.add("passes completed", done[LEFT], done[RIGHT]);
    r.add("passes to the named receiver", named[LEFT], named[RIGHT]);
}

/// Dribbles: a kick that is neither a pass nor a shot whose next touch, two or more cycles
/// later and before play stops, is the kicker's own (the kicker ran onto the ball).
inline void count_dribbles(const Analysis& a, Report& r) {
    std::array<long, 2> n{};
    for (std::size_t i = 0; i < a.touches.size(); ++i) {
        const Touch& t = a.touches[i];
        if (t.kind != TouchKind::Kick || !a.passes[i].empty() || a.isShot(i)) continue;
        const long j = a.nextTouch(i);
        if (j < 0) continue;
        const Touch& u = a.touches[j];
        if (u.side == t.side && u.unum == t.unum && u.frame >= t.frame + 2) ++n[t.side];
    }
    r.add("dribbles (kicker regained)", n[LEFT], n[RIGHT]);
}

/// Shots (see Analysis::isShot; the kicker's following kicks before anyone else touches belong
/// to the same shot), shots on target (reaching the line between the posts) and goals.
inline void count_shots_goals(const Analysis& a, Report& r) {
    std::array<long, 2> shots{}, on_target{}, goals{};
    for (std::size_t i = 0; i < a.touches.size(); ++i) {
        if (!a.isShot(i)) continue;
        const Touch& t = a.touches[i];
        if (i > 0 && a.isShot(i - 1) && a.touches[i - 1].side == t.side && a.touches[i - 1].unum == t.unum)
            continue;
        ++shots[t.side];
        if (a.isShot(i, 0.0, 0.0)) ++on_target[t.side];
    }
    for (const ModeChange& c : a.match.modes) {
        if (c.mode == "goal_l") ++goals[LEFT];
        if (c.mode == "goal_r") ++goals[RIGHT];
    }
    r.add("shots", shots[LEFT], shots[RIGHT]);
    r.add("shots on target", on_target[LEFT], on_target[RIGHT]);
    r.add("goals", goals[LEFT], goals[RIGHT]);
}

/// Sets a->output_files to TEAM.out in the folder of the game log `rcg_path`, for each team
/// whose file is there (the layout of tools/match.sh).
inline void find_team_outputs(const std::string& rcg_path, Analysis* a) {
    const std::size_t slash = rcg_path.rfind('/');
    const std::string dir = slash == std::string::npos ? "." : rcg_path.substr(0, slash);
    for (int s = 0; s < 2; ++s) {
        const std::string path = dir + "/" + a->match.teams[s] + ".out";
        if (!a->match.teams[s].empty() && std::ifstream(path)) a->output_files[s] = path;
    }
}

/// Kicks of the shots: the kicks that sent the ball on a path to the goal (Analysis::isShot,
/// every kick of a shot in several steps), and the kicks issued by our own two shots, read
/// from each team's standard output, where each of them writes its lines only after a kick:
/// "SHOOT POINT : " (the direct shot) and " *** Danger " (the area shot). The game and text
/// logs cannot tell our shots from the library's: the difference is the library's (and any
/// other kick toward the goal). "-" when the team's output is not known.
inline void count_shot_kicks(const Analysis& a, Report& r) {
    std::array<long, 2> shot_kicks{};
    for (std::size_t i = 0; i < a.touches.size(); ++i) {
        if (a.isShot(i)) ++shot_kicks[a.touches[i].side];
    }
    r.add("shot kicks (ball on a goal path)", shot_kicks[LEFT], shot_kicks[RIGHT]);
    std::array<std::string, 2> direct{"-", "-"}, area{"-", "-"};
    for (int s = 0; s < 2; ++s) {
        if (a.output_files[s].empty()) continue;
        std::ifstream in(a.output_files[s]);
        if (!in) {
            std::cerr << "match_stats: cannot read " << a.output_files[s] << std::endl;
            continue;
        }
        long d = 0, ar = 0;
        std::string line;
        while (std::getline(in, line)) {
            if (line.compare(0, 14, "SHOOT POINT : ") == 0) ++d;
            if (line.compare(0, 12, " *** Danger ") == 0) ++ar;
        }
        direct[s] = std::to_string(d);
        area[s] = std::to_string(ar);
    }
    r.addText("our direct-shot kicks (stdout)", direct[LEFT], direct[RIGHT]);
    r.addText("our area-shot kicks (stdout)", area[LEFT], area[RIGHT]);
}

/// Play-mode changes by kind: those of one side (name ending in _l / _r) per side, drop balls
/// for the match.
inline void count_play_modes(const Analysis& a, Report& r) {
    const auto count = [&](const std::string& prefix) {
        std::array<long, 2> n{};
        for (const ModeChange& c : a.match.modes) {
            if (c.mode.compare(0, prefix.size(), prefix) != 0) continue;
            if (c.mode.size() >= 2 && c.mode.compare(c.mode.size() - 2, 2, "_l") == 0) ++n[LEFT];
            if (c.mode.size() >= 2 && c.mode.compare(c.mode.size() - 2, 2, "_r") == 0) ++n[RIGHT];
        }
        return n;
    };
    const std::array<long, 2> offside = count("offside_");
    const std::array<long, 2> fk_fault = count("free_kick_fault_");
    const std::array<long, 2> foul = count("foul_");
    const std::array<long, 2> back_pass = count("back_pass_");
    const std::array<long, 2> catch_fault = count("catch_fault_");
    r.add("offsides (against)", offside[LEFT], offside[RIGHT]);
    r.add("free-kick faults (against)", fk_fault[LEFT], fk_fault[RIGHT]);
    r.add("fouls (against)", foul[LEFT], foul[RIGHT]);
    r.add("back passes (against)", back_pass[LEFT], back_pass[RIGHT]);
    r.add("catch faults (against)", catch_fault[LEFT], catch_fault[RIGHT]);
    std::array<long, 2> yellow{}, red{};
    for (const RefereeMessage& m : a.match.referee) {
        if (m.text.compare(0, 12, "yellow_card_") == 0) ++yellow[m.text.compare(12, 1, "l") == 0 ? LEFT : RIGHT];
        if (m.text.compare(0, 9, "red_card_") == 0) ++red[m.text.compare(9, 1, "l") == 0 ? LEFT : RIGHT];
    }
    r.add("yellow cards", yellow[LEFT], yellow[RIGHT]);
    r.add("red cards", red[LEFT], red[RIGHT]);
    long drops = 0;
    for (const ModeChange& c : a.match.modes) {
        if (c.mode == "drop_ball") ++drops;
    }
    r.lines.push_back("drop balls: " + std::to_string(drops));
}

/// Commands the server did not carry out: those of the text log, sent before the last frame,
/// minus the counters of the last frame; per side and kind, and a line per player that lost any.
inline void count_unexecuted(const Analysis& a, Report& r) {
    const Match& m = a.match;
    if (m.frames.empty()) return;
    const Frame& last = m.frames.back();
    std::array<std::array<std::array<long, CMD_COUNT>, 11>, 2> sent{};
    for (const CommandSet& set : m.commands) {
        if (std::make_pair(set.cycle, set.stopped) >= std::make_pair(last.cycle, last.stopped)) break;
        for (const SentCommand& c : set.commands) {
            const int cmd = command_of(c.name);
            if (cmd >= 0) ++sent[set.side][set.unum - 1][cmd];
        }
    }
    std::array<long, 2> total{};
    for (int cmd = 0; cmd < CMD_COUNT; ++cmd) {
        std::array<long, 2> lost{};
        for (int s = 0; s < 2; ++s) {
            for (int u = 0; u < 11; ++u) {
                const long diff = sent[s][u][cmd] - last.players[s][u].counts[cmd];
                lost[s] += diff;
                if (diff != 0) {
                    r.lines.push_back("not carried out: " + m.teams[s] + " " + std::to_string(u + 1) + " "
                                      + command_name(cmd) + " " + std::to_string(diff) + " of "
                                      + std::to_string(sent[s][u][cmd]));
                }
            }
        }
        total[LEFT] += lost[LEFT];
        total[RIGHT] += lost[RIGHT];
        r.add(std::string("not carried out: ") + command_name(cmd), lost[LEFT], lost[RIGHT]);
    }
    r.add("not carried out: all", total[LEFT], total[RIGHT]);
}

/// True when the ball from `pos` at `vel` (straight path, slowing by `decay` each cycle)
/// enters the box in front of the goal of attack direction `dir` (x >= 36, |y| < 18 toward
/// that goal) before it slows below 0.1 m/cycle.
inline bool ball_path_enters_box(rcsc::Vector2D pos, rcsc::Vector2D vel, double decay, double dir) {
    for (int i = 0; i < 100 && vel.r() >= 0.1; ++i) {
        pos += vel;
        vel *= decay;
        if (pos.x * dir >= 36.0 && pos.x * dir <= 52.5 && std::fabs(pos.y) < 18.0) return true;
    }
    return false;
}

/// Crosses: a kick with the ball beside their penalty area (x >= 36 toward their goal,
/// |y| >= 18), at 1.5 m/cycle or more, whose path enters the box in front of their goal
/// (x >= 36, |y| < 18) and that is not a shot; announced passes included. The kicker's
/// following kicks before anyone else touches belong to the same cross.
inline void count_crosses(const Analysis& a, Report& r) {
    const double decay = a.match.param("ball_decay", 0.94);
    std::vector<bool> cross(a.touches.size(), false);
    std::array<long, 2> n{};
    for (std::size_t i = 0; i < a.touches.size(); ++i) {
        const Touch& t = a.touches[i];
        if (t.kind != TouchKind::Kick || a.isShot(i)) continue;
        const double dir = t.side == LEFT ? 1.0 : -1.0;
        const Frame& before = a.match.frames[t.frame - 1];
        const Frame& after = a.match.frames[t.frame];
        if (before.ball_pos.x * dir < 36.0 || std::fabs(before.ball_pos.y) < 18.0) continue;
        if (after.ball_vel.r() < 1.5 || !ball_path_enters_box(after.ball_pos, after.ball_vel, decay, dir)) continue;
        cross[i] = true;
        if (i > 0 && cross[i - 1] && a.touches[i - 1].side == t.side && a.touches[i - 1].unum == t.unum) continue;
        ++n[t.side];
    }
    r.add("crosses", n[LEFT], n[RIGHT]);
}

/// Clearances: a kick that is not an announced pass, with the ball in our third of the field
/// (x < -17.5 toward our goal), sending it away from our goal at 2 m/cycle or more. The
/// kicker's following kicks before anyone else touches belong to the same clearance.
inline void count_clearances(const Analysis& a, Report& r) {
    std::vector<bool> clear(a.touches.size(), false);
    std::array<long, 2> n{};
    for (std::size_t i = 0; i < a.touches.size(); ++i) {
        const Touch& t = a.touches[i];
        if (t.kind != TouchKind::Kick || !a.passes[i].empty()) continue;
        const double dir = t.side == LEFT ? 1.0 : -1.0;
        const Frame& before = a.match.frames[t.frame - 1];
        const Frame& after = a.match.frames[t.frame];
        if (before.ball_pos.x * dir >= -17.5 || after.ball_vel.r() < 2.0 || after.ball_vel.x * dir <= 0.0) continue;
        clear[i] = true;
        if (i > 0 && clear[i - 1] && a.touches[i - 1].side == t.side && a.touches[i - 1].unum == t.unum) continue;
        ++n[t.side];
    }
    r.add("clearances", n[LEFT], n[RIGHT]);
}

/// The decisions whose cycle-time line carries the note "safety_hold" or "safety_clear": the
/// player's decision left a kickable ball without a body command in play_on and the agent
/// held it, or cleared it when no place to hold it was safe.
inline void count_safety_holds(const Analysis& a, Report& r) {
    const auto count = [&](const char* note) {
        std::array<long, 2> n{};
        for (int s = 0; s < 2; ++s) {
            for (int u = 0; u < 11; ++u) {
                const auto it = a.match.cycle_notes[s][u].find(note);
                if (it != a.match.cycle_notes[s][u].end()) n[s] += it->second;
            }
        }
        return n;
    };
    r.add("safety-net holds", count("safety_hold"));
    r.add("safety-net clears", count("safety_clear"));
}

/// True for a command that moves the body (one of them per cycle).
inline bool is_body_command(const std::string& name) {
    return name == "kick" || name == "dash" || name == "turn" || name == "tackle" || name == "catch"
           || name == "move";
}

/// Player-cycles in play_on where the game log shows the ball within a player's kickable
/// area (player size + its type's kickable margin + ball size) and the text log has no body
/// command of that player for that cycle. A player frozen by a tackle is left out; the last
/// frame too (the match may end before its commands arrive). Per side, and a line per player.
inline void count_idle_kickable(const Analysis& a, Report& r) {
    const Match& m = a.match;
    const double ball_size = m.param("ball_size", 0.085);
    const double default_size = m.param("player_size", 0.3);
    const double default_margin = m.param("kickable_margin", 0.7);
    std::array<long, 2> n{};
    std::array<std::array<long, 11>, 2> per_player{};
    for (std::size_t k = 0; k + 1 < m.frames.size(); ++k) {
        const Frame& f = m.frames[k];
        if (f.mode != "play_on") continue;
        for (int s = 0; s < 2; ++s) {
            for (int u = 0; u < 11; ++u) {
                const PlayerState& p = f.players[s][u];
                if (!p.present || (p.flags & (STATE_TACKLE | STATE_TACKLE_FAULT))) continue;
                double size = default_size, margin = default_margin;
                const auto type = m.player_types.find(p.type);
                if (type != m.player_types.end()) {
                    const auto sz = type->second.find("player_size");
                    const auto km = type->second.find("kickable_margin");
                    if (sz != type->second.end()) size = sz->second;
                    if (km != type->second.end()) margin = km->second;
                }
                if (p.pos.dist(f.ball_pos) > size + margin + ball_size) continue;
                const CommandSet* sent = m.commandsAt(f.cycle, f.stopped, s, u + 1);
                bool body = false;
                if (sent) {
                    for (const SentCommand& c : sent->commands) body = body || is_body_command(c.name);
                }
                if (!body) {
                    ++n[s];
                    ++per_player[s][u];
                }
            }
        }
    }
    r.add("kickable in play_on, no body command", n[LEFT], n[RIGHT]);
    for (int s = 0; s < 2; ++s) {
        for (int u = 0; u < 11; ++u) {
            if (per_player[s][u] > 0) {
                r.lines.push_back("kickable, no body command: " + m.teams[s] + " " + std::to_string(u + 1) + " "
                                  + std::to_string(per_player[s][u]));
            }
        }
    }
}

/// The q-quantile (0..1) of sorted values, nearest rank.
inline double quantile(const std::vector<double>& sorted, double q) {
    if (sorted.empty()) return 0.0;
    std::size_t rank = static_cast<std::size_t>(std::ceil(q * static_cast<double>(sorted.size())));
    if (rank < 1) rank = 1;
    return sorted[std::min(rank, sorted.size()) - 1];
}

/// Per player: the decisions timed, and the 50th/99th percentile and maximum decision time.
inline void count_decision_times(const Analysis& a, Report& r) {
    for (int s = 0; s < 2; ++s) {
        std::vector<double> all;
        for (int u = 0; u < 11; ++u) {
            std::vector<double> v = a.match.decision_ms[s][u];
            if (v.empty()) continue;
            std::sort(v.begin(), v.end());
            all.insert(all.end(), v.begin(), v.end());
            char buf[160];
            std::snprintf(buf, sizeof(buf), "decision ms: %s %2d  n %6zu  p50 %7.3f  p99 %7.3f  max %8.3f",
                          a.match.teams[s].c_str(), u + 1, v.size(), quantile(v, 0.5), quantile(v, 0.99),
                          v.back());
            r.lines.push_back(buf);
        }
        if (all.empty()) continue;
        std::sort(all.begin(), all.end());
        char buf[160];
        std::snprintf(buf, sizeof(buf), "decision ms: %s all n %6zu  p50 %7.3f  p99 %7.3f  max %8.3f",
                      a.match.teams[s].c_str(), all.size(), quantile(all, 0.5), quantile(all, 0.99), all.back());
        r.lines.push_back(buf);
    }
}

// ---------------------------------------------------------------- ball holder and defence
// Kick-and-run dribbles, offside-breaker runs and heard pass messages (read from the players'
// debug logs), tackles, intercepts, loose-ball chasing, idle players' distance from home
// (from the debug logs), goals conceded and missed cycles.

/// The distance within which `p` can kick the ball: its size and kickable margin (its type's,
/// else the server's defaults) plus the ball's size.
inline double kickable_distance(const Match& m, const PlayerState& p) {
    double margin = 0.7, size = m.param("player_size", 0.3);
    const auto type = m.player_types.find(p.type);
    if (type != m.player_types.end()) {
        const auto km = type->second.find("kickable_margin");
        if (km != type->second.end()) margin = km->second;
        const auto ps = type->second.find("player_size");
        if (ps != type->second.end()) size = ps->second;
    }
    return size + margin + m.param("ball_size", 0.085);
}

/// The debug-log rows print "-" when the match was read without the debug logs.
inline void add_logged(const Analysis& a, Report& r, const std::string& name, const std::array<long, 2>& n) {
    if (a.match.debug_logs) r.add(name, n[LEFT], n[RIGHT]);
    else r.addText(name, "-", "-");
}

/// True when `text` starts with `prefix`.
inline bool starts_with(const std::string& text, const char* prefix) {
    return text.compare(0, std::strlen(prefix), prefix) == 0;
}

/// The touch whose command was sent by side/unum at (cycle, stopped), or -1.
inline long touch_sent_at(const Analysis& a, int side, int unum, long cycle, long stopped) {
    for (std::size_t i = 0; i < a.touches.size(); ++i) {
        const Touch& t = a.touches[i];
        const Frame& before = a.match.frames[t.frame - 1];
        if (before.cycle > cycle) break;
        if (t.side == side && t.unum == unum && before.cycle == cycle && before.stopped == stopped)
            return static_cast<long>(i);
    }
    return -1;
}

/// Kick-and-run dribbles started (the kick the dribble logs, "bhv_Vadrindribble: kick and
/// run ...") and regained (the next touch after that kick, before play stops, is the kicker's).
inline void count_kick_and_run(const Analysis& a, Report& r) {
    std::array<long, 2> started{}, regained{};
    for (const DebugLine& l : a.match.debug_lines) {
        if (!starts_with(l.text, "bhv_Vadrindribble: kick and run ")) continue;
        ++started[l.side];
        const long i = touch_sent_at(a, l.side, l.unum, l.cycle, l.stopped);
        if (i < 0) continue;
        const long j = a.nextTouch(static_cast<std::size_t>(i));
        if (j >= 0 && a.touches[j].side == l.side && a.touches[j].unum == l.unum) ++regained[l.side];
    }
    add_logged(a, r, "kick-and-run dribbles started", started);
    add_logged(a, r, "kick-and-run dribbles regained", regained);
}

/// Offside-breaker runs: the decisions in which the breaker chose to run past the line ("run
/// toward"), and how many of them kicked the ball ahead (a kick-and-run or a one-step kick).
inline void count_offside_breaker(const Analysis& a, Report& r) {
    std::array<long, 2> runs{}, kicked{};
    const std::vector<DebugLine>& lines = a.match.debug_lines;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (!starts_with(lines[i].text, "bhv_offside_breaker: run toward")) continue;
        ++runs[lines[i].side];
        // the run's kick is logged by the same player in the same decision, after the decision
        for (std::size_t k = i + 1; k < lines.size(); ++k) {
            const DebugLine& n = lines[k];
            if (n.side != lines[i].side || n.unum != lines[i].unum || n.cycle != lines[i].cycle
                || n.stopped != lines[i].stopped)
                break;
            if (starts_with(n.text, "bhv_Vadrindribble: kick and run ")
                || starts_with(n.text, "bhv_offside_breaker: one-step kick ahead")) {
                ++kicked[lines[i].side];
                break;
            }
        }
    }
    add_logged(a, r, "offside-breaker runs", runs);
    add_logged(a, r, "offside-breaker runs kicked ahead", kicked);
}

/// Pass messages said to a teammate (each say of the .rcl that holds a pass message naming
/// another player) and those the named receiver's debug log shows heard ("heard pass from S
/// to R at T" with T from the say's cycle to two cycles later). Self-passes are counted apart.
inline void count_heard_passes(const Analysis& a, Report& r) {
    // (side, receiver, sender, hear cycle) of every logged hearing
    std::set<std::array<long, 4>> heard;
    for (const DebugLine& l : a.match.debug_lines) {
        int from = 0, to = 0;
        long at = 0;
        if (std::sscanf(l.text.c_str(), "heard pass from %d to %d at %ld", &from, &to, &at) == 3 && to == l.unum)
            heard.insert({l.side, to, from, at});
    }
    SayReader reader;
    std::array<long, 2> said{}, got{}, self{};
    for (const CommandSet& set : a.match.commands) {
        const std::string* say = set.say();
        if (!say) continue;
        for (const PassSaid& p : reader.passes(set.unum, *say)) {
            if (p.receiver == set.unum) {
                ++self[set.side];
                continue;
            }
            ++said[set.side];
            for (long at = set.cycle; at <= set.cycle + 2; ++at) {
                if (heard.count({set.side, p.receiver, set.unum, at})) {
                    ++got[set.side];
                    break;
                }
            }
        }
    }
    r.add("pass messages said to a teammate", said[LEFT], said[RIGHT]);
    add_logged(a, r, "pass messages heard by the named receiver", got);
    r.add("pass messages naming the sayer", self[LEFT], self[RIGHT]);
}

/// Tackles tried (a step of the tackle counter), succeeded (without the fault flag) and won
/// (succeeded, and the next touch of the ball after it, before play stops, is by the
/// tackler's team; a stop before any touch is not a win).
inline void count_tackles(const Analysis& a, Report& r) {
    const Match& m = a.match;
    std::array<long, 2> tried{}, ok{}, won{};
    std::size_t next = 0;  // first touch shown after the frame at hand
    for (std::size_t k = 1; k < m.frames.size(); ++k) {
        while (next < a.touches.size() && a.touches[next].frame <= k) ++next;
        for (int s = 0; s < 2; ++s) {
            for (int u = 0; u < 11; ++u) {
                const PlayerState& pa = m.frames[k - 1].players[s][u];
                const PlayerState& pb = m.frames[k].players[s][u];
                if (!pa.present || !pb.present || pb.counts[CMD_TACKLE] <= pa.counts[CMD_TACKLE]) continue;
                ++tried[s];
                if (pb.flags & STATE_TACKLE_FAULT) continue;
                ++ok[s];
                if (next < a.touches.size() && !a.playStopped(k, a.touches[next].frame)
                    && a.touches[next].side == s)
                    ++won[s];
            }
        }
    }
    r.add("tackles tried", tried[LEFT], tried[RIGHT]);
    r.add("tackles succeeded", ok[LEFT], ok[RIGHT]);
    r.add("tackles won (next touch ours)", won[LEFT], won[RIGHT]);
}

/// Intercepts: a kick or catch by a player whose previous touch in the same stretch of play
/// was the opponents' (a change of possession), or the first touch after a drop ball (a loose
/// ball). A tackle is no intercept (see the tackle rows); passes among teammates are none.
inline void count_intercepts(const Analysis& a, Report& r) {
    const Match& m = a.match;
    std::array<long, 2> from_opp{}, loose{};
    for (std::size_t i = 0; i < a.touches.size(); ++i) {
        const Touch& t = a.touches[i];
        if (t.kind == TouchKind::Tackle) continue;
        if (i > 0 && !a.playStopped(a.touches[i - 1].frame, t.frame)) {
            if (a.touches[i - 1].side != t.side) ++from_opp[t.side];
            continue;
        }
        // the first touch of a stretch of play: a loose ball when the stretch began with a drop ball
        std::size_t k = t.frame - 1;
        while (k > 0 && m.frames[k].mode == "play_on") --k;
        if (m.frames[k].mode == "drop_ball") ++loose[t.side];
    }
    r.add("intercepts", from_opp[LEFT] + loose[LEFT], from_opp[RIGHT] + loose[RIGHT]);
    r.add("intercepts of a loose drop ball", loose[LEFT], loose[RIGHT]);
}

/// True when the ball of frame `f` is loose: nobody can kick it.
inline bool ball_loose(const Match& m, const Frame& f) {
    for (int s = 0; s < 2; ++s) {
        for (const PlayerState& p : f.players[s]) {
            if (p.present && p.pos.dist(f.ball_pos) <= kickable_distance(m, p)) return false;
        }
    }
    return true;
}

/// True when `p` chases the ball of frame `f`: within 20 m of it, moving at 0.2 m a cycle or
/// more, its velocity within 20 degrees of the direction toward the ball's position now or in
/// one of the next 10 cycles (the ball rolling on with its decay).
inline bool chasing(const Match& m, const Frame& f, const PlayerState& p) {
    if (!p.present || p.pos.dist(f.ball_pos) > 20.0 || p.vel.r() < 0.2) return false;
    const double decay = m.param("ball_decay", 0.94);
    rcsc::Vector2D ball = f.ball_pos, vel = f.ball_vel;
    for (int k = 0; k <= 10; ++k) {
        const rcsc::Vector2D to = ball - p.pos;
        if (to.r() < 1.0e-6 || (to.th() - p.vel.th()).abs() <= 20.0) return true;
        ball += vel;
        vel *= decay;
    }
    return false;
}

/// Cycles of play (play_on) with a loose ball, and those in which two or more players of one
/// team chased it (see chasing()).
inline void count_chasing(const Analysis& a, Report& r) {
    const Match& m = a.match;
    long loose = 0;
    std::array<long, 2> crowded{};
    for (const Frame& f : m.frames) {
        if (f.mode != "play_on" || !ball_loose(m, f)) continue;
        ++loose;
        for (int s = 0; s < 2; ++s) {
            int n = 0;
            for (const PlayerState& p : f.players[s]) n += chasing(m, f, p) ? 1 : 0;
            if (n >= 2) ++crowded[s];
        }
    }
    r.add("cycles two or more chased a loose ball", crowded[LEFT], crowded[RIGHT]);
    r.lines.push_back("cycles of play with a loose ball: " + std::to_string(loose));
}

/// The median distance of idle field players from their home positions over the cycles of
/// play: the home the player's strategy logged for that cycle ("__ UNUM home pos (x y)", in
/// its team's own coordinates, mirrored for the right team); idle = not the goalie, not our
/// player nearest the ball, not able to kick it and not kicking in that cycle.
inline void count_idle_home_distance(const Analysis& a, Report& r) {
    const Match& m = a.match;
    std::array<std::array<std::map<long, rcsc::Vector2D>, 11>, 2> home;
    for (const DebugLine& l : m.debug_lines) {
        double x = 0.0, y = 0.0;
        int unum = 0;
        if (l.stopped == 0 && std::sscanf(l.text.c_str(), "__ %d home pos (%lf %lf)", &unum, &x, &y) == 3
            && unum == l.unum) {
            home[l.side][l.unum - 1][l.cycle] = l.side == LEFT ? rcsc::Vector2D(x, y) : rcsc::Vector2D(-x, -y);
        }
    }
    std::array<std::vector<double>, 2> dist;
    for (std::size_t k = 0; k < m.frames.size(); ++k) {
        const Frame& f = m.frames[k];
        if (f.mode != "play_on") continue;
        for (int s = 0; s < 2; ++s) {
            int nearest = -1;
            double best = 1.0e9;
            for (int u = 0; u < 11; ++u) {
                const PlayerState& p = f.players[s][u];
                if (p.present && p.pos.dist(f.ball_pos) < best) {
                    best = p.pos.dist(f.ball_pos);
                    nearest = u;
                }
            }
            for (int u = 0; u < 11; ++u) {
                const PlayerState& p = f.players[s][u];
                if (!p.present || u == nearest || (p.flags & STATE_GOALIE) || (p.flags & STATE_KICK)
                    || p.pos.dist(f.ball_pos) <= kickable_distance(m, p))
                    continue;
                const auto h = home[s][u].find(f.cycle);
                if (h != home[s][u].end()) dist[s].push_back(p.pos.dist(h->second));
            }
        }
    }
    std::array<std::string, 2> text{"-", "-"};
    for (int s = 0; s < 2; ++s) {
        if (dist[s].empty()) continue;
        std::sort(dist[s].begin(), dist[s].end());
        char buf[32];
        std::snprintf(buf, sizeof(buf), "%.2f", quantile(dist[s], 0.5));
        text[s] = buf;
        char line[160];
        std::snprintf(line, sizeof(line), "idle distance from home: %s  n %zu  p50 %.2f  p90 %.2f  max %.2f",
                      m.teams[s].c_str(), dist[s].size(), quantile(dist[s], 0.5), quantile(dist[s], 0.9),
                      dist[s].back());
        r.lines.push_back(line);
    }
    r.addText("idle players' median distance from home (m)", text[LEFT], text[RIGHT]);
}

/// Goals conceded: the other team's goals (goal_l / goal_r play modes).
inline void count_goals_conceded(const Analysis& a, Report& r) {
    std::array<long, 2> n{};
    for (const ModeChange& c : a.match.modes) {
        if (c.mode == "goal_l") ++n[RIGHT];
        if (c.mode == "goal_r") ++n[LEFT];
    }
    r.add("goals conceded", n[LEFT], n[RIGHT]);
}

/// Missed cycles: cycles of play (play_on, before the last frame), counted for each player from
/// its first body command (kick, dash, turn, catch, move, tackle) on, in which it sent no
/// command at all ("(done)" alone is none), and those in which it sent no body command while
/// not frozen by a tackle or a charged foul (the flags of the cycle's frame); a line per player
/// that missed any.
inline void count_missed_cycles(const Analysis& a, Report& r) {
    const Match& m = a.match;
    if (m.commands.empty() || m.frames.empty()) return;
    const auto is_body = [](const CommandSet& c) {
        for (const char* n : {"kick", "dash", "turn", "catch", "move", "tackle"})
            if (c.has(n)) return true;
        return false;
    };
    const auto is_any = [](const CommandSet& c) {
        for (const SentCommand& s : c.commands)
            if (s.name != "done") return true;
        return false;
    };
    std::array<std::array<long, 11>, 2> first;
    for (auto& side : first) side.fill(-1);
    for (const CommandSet& c : m.commands) {
        if (first[c.side][c.unum - 1] < 0 && is_body(c)) first[c.side][c.unum - 1] = c.cycle;
    }
    std::array<long, 2> none{}, no_body{};
    std::array<std::array<long, 11>, 2> per_none{}, per_body{};
    const long last = m.frames.back().cycle;
    for (const Frame& f : m.frames) {
        if (f.mode != "play_on" || f.stopped != 0 || f.cycle >= last) continue;
        for (int s = 0; s < 2; ++s) {
            for (int u = 0; u < 11; ++u) {
                const PlayerState& p = f.players[s][u];
                if (first[s][u] < 0 || f.cycle < first[s][u] || !p.present) continue;
                const CommandSet* c = m.commandsAt(f.cycle, 0, s, u + 1);
                if (!c || !is_any(*c)) {
                    ++none[s];
                    ++per_none[s][u];
                }
                if ((!c || !is_body(*c)) && !(p.flags & (STATE_TACKLE | STATE_FOUL_CHARGED))) {
                    ++no_body[s];
                    ++per_body[s][u];
                }
            }
        }
    }
    for (int s = 0; s < 2; ++s) {
        for (int u = 0; u < 11; ++u) {
            if (per_none[s][u] > 0 || per_body[s][u] > 0)
                r.lines.push_back("missed cycles: " + m.teams[s] + " " + std::to_string(u + 1) + " no command "
                                  + std::to_string(per_none[s][u]) + ", no body command "
                                  + std::to_string(per_body[s][u]));
        }
    }
    r.add("missed cycles (no command)", none[LEFT], none[RIGHT]);
    r.add("missed cycles (no body command, not frozen)", no_body[LEFT], no_body[RIGHT]);
}

/// A pass request said by a player.
struct RequestSaid {
    int side = LEFT;  ///< requester's team
    int unum = 0;     ///< requester's uniform number
    long cycle = 0;   ///< cycle of the say
};

/// Every pass request said in the match, in order of time.
inline std::vector<RequestSaid> find_pass_requests(const Match& m) {
    std::vector<RequestSaid> out;
    SayReader reader;
    for (const CommandSet& set : m.commands) {
        const std::string* say = set.say();
        if (say && !reader.passRequests(set.unum, *say).empty()) out.push_back(RequestSaid{set.side, set.unum, set.cycle});
    }
    return out;
}

/// The first touch of each pass (a pass kicked in several steps counts once), as in count_passes.
inline std::vector<std::size_t> pass_starts(const Analysis& a) {
    std::vector<std::size_t> out;
    for (std::size_t i = 0; i < a.touches.size(); ++i) {
        if (a.passes[i].empty()) continue;
        const Touch& t = a.touches[i];
        if (i > 0) {
            const Touch& p = a.touches[i - 1];
            if (p.side == t.side && p.unum == t.unum && !a.passes[i - 1].empty() && !a.playStopped(p.frame, t.frame))
                continue;
        }
        out.push_back(i);
    }
    return out;
}

/// Cycles within which a pass answers a request: the passer hears it the cycle after.
constexpr long REQUEST_ANSWER_CYCLES = 5;

/// Pass requests said (one per say), those answered by a pass naming the requester kicked in
/// the REQUEST_ANSWER_CYCLES cycles after the say, and passes whose named receiver asked in the
/// REQUEST_ANSWER_CYCLES cycles before the kick.
inline void count_pass_requests(const Analysis& a, Report& r) {
    const std::vector<RequestSaid> requests = find_pass_requests(a.match);
    const std::vector<std::size_t> starts = pass_starts(a);
    const auto kick_cycle = [&](std::size_t i) { return a.match.frames[a.touches[i].frame - 1].cycle; };
    const auto names = [&](std::size_t i, int unum) {
        for (const PassSaid& p : a.passes[i]) {
            if (p.receiver == unum) return true;
        }
        return false;
    };
    std::array<long, 2> said{}, answered{}, to_requester{};
    for (const RequestSaid& q : requests) {
        ++said[q.side];
        for (std::size_t i : starts) {
            const long c = kick_cycle(i);
            if (a.touches[i].side == q.side && c > q.cycle && c <= q.cycle + REQUEST_ANSWER_CYCLES
                && names(i, q.unum)) {
                ++answered[q.side];
                break;
            }
        }
    }
    for (std::size_t i : starts) {
        const Touch& t = a.touches[i];
        const long c = kick_cycle(i);
        for (const RequestSaid& q : requests) {
            if (q.side == t.side && q.cycle < c && q.cycle >= c - REQUEST_ANSWER_CYCLES && names(i, q.unum)) {
                ++to_requester[t.side];
                break;
            }
        }
    }
    r.add("pass requests said", said[LEFT], said[RIGHT]);
    r.add("pass requests answered by a pass", answered[LEFT], answered[RIGHT]);
    r.add("passes to a requester", to_requester[LEFT], to_requester[RIGHT]);
}

/// Frames a receiver has to get on the ball after the pass.
constexpr std::size_t RECEIVE_FRAMES = 50;

/// Passes heard by their named receiver (within the server's audio_cut_dist of the kicker at
/// the kick), and those that ended with that receiver on the ball (within its kickable
/// distance) before anyone else touched the ball, play stopped or RECEIVE_FRAMES passed.
inline void count_heard_pass_outcomes(const Analysis& a, Report& r) {
    const Match& m = a.match;
    const double cut = m.param("audio_cut_dist", 50.0);
    const double reach_base = m.param("player_size", 0.3) + m.param("ball_size", 0.085);
    std::array<long, 2> heard{}, on_ball{};
    for (std::size_t i : pass_starts(a)) {
        const Touch& t = a.touches[i];
        const Frame& kick = m.frames[t.frame];
        const PlayerState& kicker = kick.players[t.side][t.unum - 1];
        for (const PassSaid& p : a.passes[i]) {
            if (p.receiver < 1 || p.receiver > 11) continue;
            const PlayerState& rec = kick.players[t.side][p.receiver - 1];
            if (!rec.present || rec.pos.dist(kicker.pos) > cut) continue;
            ++heard[t.side];
            // the frames until another player's touch or a stop of play
            std::size_t last = std::min(m.frames.size() - 1, t.frame + RECEIVE_FRAMES);
            for (std::size_t j = i + 1; j < a.touches.size(); ++j) {
                const Touch& u = a.touches[j];
                if (u.side == t.side && u.unum == t.unum) continue;
                last = std::min(last, u.frame);
                break;
            }
            for (std::size_t k = t.frame + 1; k <= last; ++k) {
                if (a.playStopped(t.frame, k)) break;
                const PlayerState& s = m.frames[k].players[t.side][p.receiver - 1];
                if (!s.present) continue;
                double margin = 0.7;
                const auto type = m.player_types.find(s.type);
                if (type != m.player_types.end()) {
                    const auto km = type->second.find("kickable_margin");
                    if (km != type->second.end()) margin = km->second;
                }
                if (s.pos.dist(m.frames[k].ball_pos) <= reach_base + margin) {
                    ++on_ball[t.side];
                    break;
                }
            }
        }
    }
    r.add("heard passes", heard[LEFT], heard[RIGHT]);
    r.add("heard passes ending with the receiver on the ball", on_ball[LEFT], on_ball[RIGHT]);
}

// ---- set plays: per kind and kicking side, how long until play resumed and how it resumed;
// the distance kept at the other side's restarts.

/// The restart a play mode names: its kind ("kick_in", "offside"...) and the side that takes
/// it (the other side of the offender in the foul modes); false for modes that are no restart.
inline bool set_play_of(const std::string& mode, std::string* kind, int* kicker) {
    static const char* const KICKS[] = {"kick_off", "kick_in", "free_kick", "corner_kick", "goal_kick",
                                        "indirect_free_kick", "goalie_catch_ball"};
    static const char* const OFFENCES[] = {"offside", "foul_charge", "foul_push", "foul_multiple_attack",
                                           "foul_ballout", "back_pass", "free_kick_fault", "catch_fault",
                                           "illegal_defense"};
    if (mode.size() < 3 || mode[mode.size() - 2] != '_') return false;
    const char side = mode.back();
    if (side != 'l' && side != 'r') return false;
    const std::string base = mode.substr(0, mode.size() - 2);
    const int named = side == 'l' ? LEFT : RIGHT;
    for (const char* k : KICKS) {
        if (base == k) {
            *kind = base;
            *kicker = named;
            return true;
        }
    }
    for (const char* k : OFFENCES) {
        if (base == k) {
            *kind = base;
            *kicker = 1 - named;
            return true;
        }
    }
    return false;
}

/// Per kind of set play and kicking side: count and the median and maximum server steps from
/// its start to the next play mode, over those that resumed in play_on by a kick; the set
/// plays that ended in a drop ball (also one the referee resolved in the same step); and at the other side's restarts, from 10 game cycles in until the ball
/// moves or the mode changes, the players (not number 1) nearer than 9.15 m - 0.3 to the ball (once per set play
/// and player), and at its kick-off those beyond the centre line by more than 0.3 m.
inline void count_set_plays(const Analysis& a, Report& r) {
    const Match& m = a.match;
    constexpr double KEEP_DIST = 9.15;
    constexpr double TOLERANCE = 0.3;
    constexpr std::size_t GRACE_STEPS = 10;
    constexpr double BALL_MOVED = 0.05;
    std::map<std::string, std::array<std::vector<long>, 2>> steps;
    std::array<long, 2> drops{}, near_ball{}, kick_off_half{};
    std::set<long> drop_cycles, catch_cycles;
    for (const RefereeMessage& msg : m.referee) {
        if (msg.text == "drop_ball") drop_cycles.insert(msg.cycle);
        // the game log shows only the free kick that follows a catch in the same step
        if (msg.text.compare(0, 18, "goalie_catch_ball_") == 0) catch_cycles.insert(msg.cycle);
    }
    for (std::size_t i = 0; i < m.modes.size(); ++i) {
        std::string kind;
        int kicker = LEFT;
        if (!set_play_of(m.modes[i].mode, &kind, &kicker)) continue;
        // the goalie's free kick after its catch is its own restart, with its own timing
        // (the game log carries a mode from the step after the referee announced it)
        if (kind == "free_kick" && (catch_cycles.count(m.modes[i].cycle) || catch_cycles.count(m.modes[i].cycle - 1)))
            kind = "free_kick after a catch";
        const std::size_t start = m.modes[i].frame;
        const std::size_t end = i + 1 < m.modes.size() ? m.modes[i + 1].frame : m.frames.size();
        const std::string next = i + 1 < m.modes.size() ? m.modes[i + 1].mode : std::string();
        // the server drops the ball and resumes play in one step: the game log shows play_on,
        // the referee's drop_ball is in the text log
        const bool dropped = next == "drop_ball" || (i + 1 < m.modes.size() && drop_cycles.count(m.modes[i + 1].cycle));
        if (dropped) {
            ++drops[kicker];
            r.lines.push_back("set play ended by drop_ball: " + m.modes[i].mode +
                              (kind == "free_kick after a catch" ? " (after a catch)" : "") + " at cycle " +
                              std::to_string(m.modes[i].cycle) + ", " + std::to_string(end - start) + " steps");
        } else if (next == "play_on") {
            steps[kind][kicker].push_back(static_cast<long>(end - start));
        }

        const int defender = 1 - kicker;
        for (int u = 2; u <= 11; ++u) {
            bool near = false, beyond = false;
            double nearest = KEEP_DIST;
            long nearest_cycle = 0;
            for (std::size_t f = start; f < end && f < m.frames.size(); ++f) {
                // the restart is taken once the ball moves (a goal kick stays in its mode until
                // the ball leaves the area, and the players may then go for it)
                if (m.frames[f].ball_pos.dist(m.frames[start].ball_pos) > BALL_MOVED) break;
                // game cycles, not frames: nobody moves in the stopped frames of a foul or offside
                if (m.frames[f].cycle < m.modes[i].cycle + static_cast<long>(GRACE_STEPS)) continue;
                const PlayerState& p = m.frames[f].players[defender][u - 1];
                if (!p.present) continue;
                const double d = p.pos.dist(m.frames[f].ball_pos);
                if (d < KEEP_DIST - TOLERANCE) near = true;
                if (d < nearest) {
                    nearest = d;
                    nearest_cycle = m.frames[f].cycle;
                }
                // left keeps x <= 0, right x >= 0 (server coordinates)
                if (kind == "kick_off" && (defender == LEFT ? p.pos.x : -p.pos.x) > TOLERANCE) beyond = true;
            }
            if (near) {
                ++near_ball[defender];
                char buf[160];
                std::snprintf(buf, sizeof(buf), "within 9.15 m at their restart: %s %d at %s (cycle %ld), %.2f m at cycle %ld",
                              m.teams[defender].c_str(), u, m.modes[i].mode.c_str(), m.modes[i].cycle, nearest,
                              nearest_cycle);
                r.lines.push_back(buf);
            }
            if (beyond) ++kick_off_half[defender];
        }
    }
    for (const auto& entry : steps) {
        std::array<std::string, 2> text;
        for (int s = 0; s < 2; ++s) {
            std::vector<long> v = entry.second[s];
            if (v.empty()) {
                text[s] = "0";
                continue;
            }
            std::sort(v.begin(), v.end());
            text[s] = std::to_string(v.size()) + " med " + std::to_string(v[v.size() / 2]) + " max " +
                      std::to_string(v.back());
        }
        r.addText("set play " + entry.first + " (n, steps to play_on)", text[LEFT], text[RIGHT]);
    }
    if (a.match.debug_logs) {
        // the opponents' restarts at which a player marked the opponent its coach named, and
        // the player-restart pairs
        std::array<long, 2> marked_restarts{}, markers{};
        std::set<std::tuple<int, long, int>> seen;  // side, restart cycle, unum
        std::set<std::pair<int, long>> restarts;
        const std::string prefix = "bhv_zentorik_mark: mark opponent ";
        for (const DebugLine& l : m.debug_lines) {
            if (l.text.compare(0, prefix.size(), prefix) != 0) continue;
            // the restart in force: the last mode change at or before the line's time
            long restart = -1;
            for (const ModeChange& c : m.modes) {
                if (c.cycle > l.cycle) break;
                restart = c.cycle;
            }
            if (seen.insert(std::make_tuple(l.side, restart, l.unum)).second) ++markers[l.side];
            if (restarts.insert(std::make_pair(l.side, restart)).second) ++marked_restarts[l.side];
        }
        r.add("their restarts with a coach-named marking", marked_restarts[LEFT], marked_restarts[RIGHT]);
        r.add("players marking as their coach named (per restart)", markers[LEFT], markers[RIGHT]);
    }
    r.add("own set plays ended by drop_ball", drops[LEFT], drops[RIGHT]);
    r.add("players within 9.15 m at their restarts", near_ball[LEFT], near_ball[RIGHT]);
    r.add("players beyond the centre line at their kick-off", kick_off_half[LEFT], kick_off_half[RIGHT]);
}

/// The players' says and attention: says sent, the most by one player in one cycle, the
/// longest text (characters) and those over say_msg_size, says before the referee's first
/// kick-off (a say logged at the same time comes after it), and attentionto commands.
/// Refused says show in "not carried out: say".
inline void count_communication(const Analysis& a, Report& r) {
    const std::size_t limit = static_cast<std::size_t>(a.match.param("say_msg_size", 10.0));
    std::pair<long, long> kick_off(a.match.frames.empty() ? 0 : a.match.frames.back().cycle + 1, 0);
    for (const RefereeMessage& msg : a.match.referee) {
        if (starts_with(msg.text, "kick_off_")) {
            kick_off = {msg.cycle, msg.stopped};
            break;
        }
    }
    std::array<long, 2> says{}, most{}, longest{}, over{}, early{}, attention{};
    std::map<std::array<long, 4>, long> per_cycle;  // (side, unum, cycle, stopped) -> says
    for (const CommandSet& set : a.match.commands) {
        for (const SentCommand& c : set.commands) {
            if (c.name == "attentionto") ++attention[set.side];
            if (c.name != "say") continue;
            const std::size_t length = c.args.empty() ? 0 : c.args.front().size();
            ++says[set.side];
            longest[set.side] = std::max(longest[set.side], static_cast<long>(length));
            if (length > limit) ++over[set.side];
            if (std::make_pair(set.cycle, set.stopped) < kick_off) ++early[set.side];
            long& n = per_cycle[{set.side, set.unum, set.cycle, set.stopped}];
            most[set.side] = std::max(most[set.side], ++n);
        }
    }
    r.add("says", says);
    r.add("most says of one player in one cycle", most);
    r.add("longest say (characters)", longest);
    r.add("says over say_msg_size", over);
    r.add("says before the kick-off", early);
    r.add("attentionto commands", attention);
}

/// The penalty shoot-out, when there is one: kicks set up per side, kicks whose first kick
/// came from the expected taker (numbers 11, 10, ... 1, then 11 again), the first kick sent
/// in penalty_ready or penalty_taken, goals; for the defending goalie, the cycles of the
/// opponents' kicks with the ball inside its penalty area and within catchable_area_l of it,
/// its catches tried inside and outside that area; and the winner.
inline void count_shoot_out(const Analysis& a, Report& r) {
    const Match& m = a.match;
    struct Kick {
        int side = LEFT;
        long start = 0, end = 0;  // cycles of penalty_setup and of the result
        int taker = 0;            // expected uniform number
    };
    std::vector<Kick> kicks;
    std::array<long, 2> setups{}, goals{};
    int goal_side = -1;  // side of the goal the shoot-out uses (penalty_onfield_X)
    const auto side_of = [](const std::string& mode) {
        return mode.size() >= 2 && mode.compare(mode.size() - 2, 2, "_r") == 0 ? RIGHT : LEFT;
    };
    // The on-field call may last no frame at all: the text log's referee line names it.
    for (const RefereeMessage& msg : m.referee) {
        if (starts_with(msg.text, "penalty_onfield_")) goal_side = side_of(msg.text);
    }
    for (const ModeChange& c : m.modes) {
        if (starts_with(c.mode, "penalty_onfield_")) goal_side = side_of(c.mode);
        if (starts_with(c.mode, "penalty_setup_")) {
            const int side = side_of(c.mode);
            ++setups[side];
            kicks.push_back(Kick{side, c.cycle, c.cycle, 11 - static_cast<int>((setups[side] - 1) % 11)});
        } else if (!kicks.empty() && kicks.back().end == kicks.back().start
                   && (starts_with(c.mode, "penalty_score_") || starts_with(c.mode, "penalty_miss_")
                       || starts_with(c.mode, "penalty_foul_") || c.mode == "time_over")) {
            kicks.back().end = c.cycle;
            if (starts_with(c.mode, "penalty_score_")) ++goals[side_of(c.mode)];
        }
    }
    if (kicks.empty()) return;

    const double goal_x = goal_side == RIGHT ? 52.5 : -52.5;
    const double area_length = m.param("penalty_area_length", 16.5);
    const double area_half_width = m.param("penalty_area_width", 40.32) / 2.0;
    const double reach = m.param("catchable_area_l", 1.2);
    const auto in_area = [&](const rcsc::Vector2D& p) {
        return std::fabs(p.x - goal_x) <= area_length && std::fabs(p.x) <= 52.5 && std::fabs(p.y) <= area_half_width;
    };
    std::map<long, std::size_t> frame_at;  // cycle -> its first frame
    for (std::size_t i = 0; i < m.frames.size(); ++i) frame_at.emplace(m.frames[i].cycle, i);

    std::array<long, 2> by_taker{}, in_ready_or_taken{}, chances{}, tried_in{}, tried_out{};
    for (const Kick& k : kicks) {
        const int keeper = 1 - k.side;
        for (const CommandSet& set : m.commands) {  // the first kick of the taking side
            if (set.cycle < k.start || set.cycle > k.end || set.side != k.side || !set.has("kick")) continue;
            if (set.unum == k.taker) ++by_taker[k.side];
            const auto f = frame_at.find(set.cycle);
            if (f != frame_at.end()
                && (starts_with(m.frames[f->second].mode, "penalty_ready_")
                    || starts_with(m.frames[f->second].mode, "penalty_taken_")))
                ++in_ready_or_taken[k.side];
            break;
        }
        for (auto f = frame_at.lower_bound(k.start); f != frame_at.end() && f->first <= k.end; ++f) {
            const Frame& frame = m.frames[f->second];
            if (!starts_with(frame.mode, "penalty_taken_")) continue;
            for (const PlayerState& p : frame.players[keeper]) {
                if (p.present && (p.flags & STATE_GOALIE) && in_area(frame.ball_pos)
                    && p.pos.dist(frame.ball_pos) <= reach)
                    ++chances[keeper];
            }
        }
        for (const CommandSet& set : m.commands) {
            if (set.cycle < k.start || set.cycle > k.end || set.side != keeper || !set.has("catch")) continue;
            const auto f = frame_at.find(set.cycle);
            if (f == frame_at.end()) continue;
            ++(in_area(m.frames[f->second].ball_pos) ? tried_in : tried_out)[keeper];
        }
    }
    r.add("shoot-out kicks", setups);
    r.add("shoot-out kicks first kicked by the expected taker", by_taker);
    r.add("shoot-out kicks first kicked in penalty_ready/taken", in_ready_or_taken);
    r.add("shoot-out goals", goals);
    r.add("shoot-out cycles with a catchable ball in our area", chances);
    r.add("shoot-out catches tried inside our area", tried_in);
    r.add("shoot-out catches tried outside our area", tried_out);
    std::string winner = "none";
    for (const RefereeMessage& msg : m.referee) {
        if (starts_with(msg.text, "penalty_winner_")) winner = m.teams[side_of(msg.text)];
        if (msg.text == "penalty_draw") winner = "draw";
    }
    r.lines.push_back("shoot-out winner: " + winner);
}

/// Every count in print order. A new count: write a function like the ones above and add it.
inline std::vector<CountFn> all_counts() {
    return {count_kicks,          count_passes,          count_dribbles,        count_shots_goals,
            count_shot_kicks,     count_crosses,         count_clearances,      count_tackles_catches,
            count_play_modes,     count_safety_holds,    count_idle_kickable,   count_unexecuted,
            count_decision_times, count_pass_requests, count_heard_pass_outcomes,
            // ball holder and defence
            count_kick_and_run, count_offside_breaker, count_heard_passes, count_tackles, count_intercepts,
            count_chasing, count_idle_home_distance, count_goals_conceded, count_missed_cycles,
            // set plays
            count_set_plays,
            // communication and the shoot-out
            count_communication, count_shoot_out};
}

/// Writes the report: a header, the per-side table, then the other lines.
inline void print_report(const Match& m, const Report& r, std::ostream& os) {
    std::size_t width = 8;
    for (const Report::Row& row : r.rows) width = std::max(width, row.name.size());
    os << "match: " << m.teams[LEFT] << " " << m.score[LEFT] << " - " << m.score[RIGHT] << " " << m.teams[RIGHT]
       << "  (frames " << m.frames.size() << ", last cycle " << (m.frames.empty() ? 0 : m.frames.back().cycle)
       << ")\n";
    os << std::left << std::setw(static_cast<int>(width)) << "side" << "  " << std::right << std::setw(10)
       << m.teams[LEFT] << "  " << std::setw(10) << m.teams[RIGHT] << "\n";
    for (const Report::Row& row : r.rows) {
        os << std::left << std::setw(static_cast<int>(width)) << row.name << "  " << std::right << std::setw(10)
           << row.value[LEFT] << "  " << std::setw(10) << row.value[RIGHT] << "\n";
    }
    for (const std::string& line : r.lines) os << line << "\n";
}

}  // namespace match_log

#endif
