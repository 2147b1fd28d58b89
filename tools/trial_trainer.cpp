// A trainer for the interception-and-kick trial: on the server's trainer port it sets up one
// try after another for a single player, and records where the ball really went.
//
// Each try: the player is put at --home (velocity zero, body towards the ball with a small
// offset) and its stamina restored, the ball is laid at a start point 8-14 m away, and the play
// mode is drop_ball, which our agent reads as "wait". --prepare cycles later the ball is given
// a speed of 1.0-2.0 m/s aimed at a point up to 4 m beside the player, and the mode is set to
// play_on: a fresh play_on start tells the agent that the try has begun. Starts, speeds and
// offsets come from a fixed seed, so every run repeats the same 50 situations.
//
// The trainer watches see_global every cycle (it turns its eye on, so in synchronous mode the
// server also waits for its (done)) and works from the true ball and player states:
//   kick      the player shows the kick flag; the kick took effect when the ball was inside
//             the kickable area before the step (otherwise the server refused it)
//   collision the ball ends a step touching the player's body with a jump in velocity and no kick
//   release   the last effective kick (or collision) after which the ball leaves for good
//   error     the closest approach of the ball's path after the release to --target, measured
//             on the segments between successive positions until the ball is nearly at rest,
//             has travelled --max_travel metres or --follow cycles have passed
//   hit       error <= --hit_radius (2 m)
// One line per try goes to --out; a summary goes to standard output at the end.
#include <rcsc/protocol/sexp.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace {

// Runs the interception-and-kick trial as a trainer client over UDP on the loopback address.
// connect() performs the init handshake, opens the output files and turns the eye on. run() then
// reads every datagram: each see_global shifts last_ into prev_ and stores the new state, and each
// think calls think() and answers with (done). think() moves phase_ through WaitPlayer, Prepare
// and Running, in that order. watch() compares each consecutive pair of snapshots to find kicks,
// collisions and the release, and finishTry() writes the try and starts the next until --tries is
// reached. writeSummary() then prints totals and, when an events file is given, merges the agent's
// counts by throw cycle.
constexpr double PI = 3.14159265358979323846;

// Plain 2-D vector in server coordinates; the operators below take and return it by value.
struct Vec {
    double x = 0.0;
    double y = 0.0;
};

Vec operator+(Vec a, Vec b) { return {a.x + b.x, a.y + b.y}; }
Vec operator-(Vec a, Vec b) { return {a.x - b.x, a.y - b.y}; }
Vec operator*(Vec a, double k) { return {a.x * k, a.y * k}; }
double norm(Vec a) { return std::hypot(a.x, a.y); }
// Direction of a in degrees, in the range of atan2, -180 to 180.
double deg(Vec a) { return std::atan2(a.y, a.x) * 180.0 / PI; }
// Vector of length r towards deg_dir degrees; for example polar(2, 0) is (2, 0).
Vec polar(double r, double deg_dir) {
    const double a = deg_dir * PI / 180.0;
    return {r * std::cos(a), r * std::sin(a)};
}
// Brings an angle into -180..180 by whole turns, so 190 becomes -170 and -190 becomes 170; both
// 180 and -180 are left as they are.
double normalizeDeg(double d) {
    while (d > 180.0) d -= 360.0;
    while (d < -180.0) d += 360.0;
    return d;
}

/// Distance from p to the segment a-b.
double segmentDist(Vec p, Vec a, Vec b) {
    // Projects p onto the line through a and b; t is the fraction of the way from a to b.
    const Vec ab = b - a;
    const double len2 = ab.x * ab.x + ab.y * ab.y;
    // A zero-length segment (the ball did not move in that step) gives t = 0, so the distance is
    // simply to a.
    double t = len2 > 0.0 ? ((p.x - a.x) * ab.x + (p.y - a.y) * ab.y) / len2 : 0.0;
    // Clamping keeps the nearest point on the segment; for p=(1,1), a=(0,0), b=(2,0), t=0.5, the
    // nearest point is (1,0) and the distance is 1.
    t = std::clamp(t, 0.0, 1.0);
    return norm(p - (a + ab * t));
}

// Command-line settings; each default holds unless parseArgs replaces it, and the fixed seed makes
// runs repeat.
struct Options {
    int port = 6001;
    std::string team = "Trial";
    int unum = 1;
    int tries = 50;
    unsigned seed = 20240;
    Vec home{-10.0, 0.0};
    Vec target{10.0, 0.0};
    // Cycles between laying the ball at rest and throwing it, for the player to settle.
    int prepare = 4;
    int timeout = 100;   // cycles after the throw without a release
    int follow = 60;     // cycles the released ball is followed at most
    double max_travel = 30.0;
    double hit_radius = 2.0;
    std::string out = "trainer_tries.txt";
    // Empty means no agent counts are merged into the summary.
    std::string events;  // the agent's event file, merged into the summary
    std::string trace;   // one line of true states per cycle, for diagnosis
};

/// What the agent reported about one try (see kick_trial.cpp).
struct AgentTry {
    int kicks = 0;
    int first_plan_kicks = -1;
    int smart_refused = 0;
    int intercept_refused = 0;
    int collisions = 0;
    int lost = 0;
    long kickable_cycle = -1;
    bool released = false;
};

/// One see_global: the true ball and player states.
struct Snapshot {
    long time = -1;
    bool has_ball = false;
    Vec ball, ball_vel;
    bool has_player = false;
    Vec player, player_vel;
    double body = 0.0;
    bool kick_flag = false;
};

/// The situation of one try, drawn from the seeded generator.
struct Setup {
    Vec start;
    double speed = 0.0;
    double dir = 0.0;      // direction of the ball's velocity
    double lateral = 0.0;  // aim offset beside the player
    double body = 0.0;     // player's body direction
};

// The -1 values of first_kickable, release_cycle, error and end_error mean that the event never
// happened; cycle fields count from the throw.
struct TryRecord {
    int index = 0;
    long go_time = 0;
    Setup setup;
    int first_kickable = -1;  // cycles after the throw
    int kick_flags = 0;
    int effective_kicks = 0;
    int refused_kicks = 0;
    int collisions = 0;
    int release_cycle = -1;
    Vec release_pos;
    double release_speed = 0.0;
    double release_dir = 0.0;
    // Reset at every touch, so it always starts at the last one.
    std::vector<Vec> path;  // ball positions from the release on
    double travelled = 0.0;
    double error = -1.0;
    double end_error = -1.0;
    Vec end_pos;
    std::string outcome;
};

class Trainer {
public:
    explicit Trainer(const Options& opt) : opt_(opt), rng_(opt.seed) {}

    bool connect();
    int run();

private:
    bool send(const std::string& text);
    std::optional<std::string> receive(int timeout_ms);
    void readServerParam(const rcsc::SExp& msg);
    bool readSeeGlobal(const rcsc::SExp& msg, Snapshot* snap) const;
    void think();
    void prepareTry();
    void throwBall();
    void watch();
    void finishTry(const std::string& outcome);
    void writeSummary() const;
    std::map<long, AgentTry> readAgentEvents() const;
    double uniform(double lo, double hi);
    Setup drawSetup();

    // WaitPlayer until both the ball and the player are seen, Prepare while they rest, Running
    // from the throw to the end of the try, Done after the last try.
    enum class Phase { WaitPlayer, Prepare, Running, Done };

    Options opt_;
    std::mt19937 rng_;
    int sock_ = -1;
    sockaddr_in server_{};
    // Set by the first datagram received; from then on send() goes to the port it came from.
    bool have_server_addr_ = false;

    // Values used until server_param arrives: a kickable area of 0.3 + 0.085 + 0.7 = 1.085 m and a
    // body contact distance of 0.385 m.
    double ball_decay_ = 0.94;
    double kickable_area_ = 0.3 + 0.085 + 0.7;
    double body_contact_ = 0.3 + 0.085;

    Phase phase_ = Phase::WaitPlayer;
    int try_index_ = 0;
    // Cycle of the see_global time at which the current phase began.
    long phase_start_ = 0;
    Snapshot last_;
    // The snapshot before last_; watch() needs the two to be consecutive cycles.
    Snapshot prev_;
    TryRecord current_;
    std::vector<TryRecord> records_;
    std::ofstream out_;
    std::ofstream trace_;
};

double Trainer::uniform(double lo, double hi) {
    // The raw 32-bit output keeps the draws identical across standard libraries.
    const double u = static_cast<double>(rng_()) / 4294967296.0;
    // mt19937 yields values below 2^32, so u lies in [0, 1) and the result in [lo, hi), never hi
    // itself.
    return lo + (hi - lo) * u;
}

// The order of the draws fixes every situation: changing it or adding a draw changes all later
// tries for the same seed.
Setup Trainer::drawSetup() {
    Setup s;
    const double around = uniform(-180.0, 180.0);
    const double dist = uniform(8.0, 14.0);
    // around is the direction from home to the ball's start; for home (-10, 0), around 90 and dist
    // 10 the start is (-10, 10).
    s.start = opt_.home + polar(dist, around);
    s.speed = uniform(1.0, 2.0);
    s.lateral = uniform(-4.0, 4.0);
    const Vec to_home = opt_.home - s.start;
    // Aim point beside home, perpendicular to the line from the start; in the example above
    // deg(to_home) is -90, so a lateral of 2 aims at (-8, 0).
    const Vec aim = opt_.home + polar(s.lateral, deg(to_home) + 90.0);
    s.dir = deg(aim - s.start);
    // The body faces roughly towards the start, within 30 degrees either way.
    s.body = normalizeDeg(around + uniform(-30.0, 30.0));
    return s;
}

bool Trainer::connect() {
    // The socket is never bound explicitly; the first sendto gives it a local port.
    sock_ = ::socket(AF_INET, SOCK_DGRAM, 0);
    if (sock_ < 0) {
        std::cerr << "trial_trainer: socket: " << std::strerror(errno) << std::endl;
        return false;
    }
    server_.sin_family = AF_INET;
    server_.sin_port = htons(static_cast<uint16_t>(opt_.port));
    server_.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Up to 50 attempts, each waiting 200 ms for a reply, so about ten seconds before giving up.
    for (int attempt = 0; attempt < 50; ++attempt) {
        if (!send("(init (version 19))")) return false;
        const std::optional<std::string> reply = receive(200);
        // Only a reply that starts with "(init" ends the loop; any other datagram leads to another
        // init.
        if (reply && reply->rfind("(init", 0) == 0) {
            // Any occurrence of "error" in the init reply counts as a refusal.
            if (reply->find("error") != std::string::npos) {
                std::cerr << "trial_trainer: init refused: " << rcsc::printable_excerpt(*reply) << std::endl;
                return false;
            }
            // The output is opened only once the server accepted, so a run with no server leaves
            // no file.
            out_.open(opt_.out);
            if (!out_) {
                std::cerr << "trial_trainer: cannot open " << opt_.out << std::endl;
                return false;
            }
            // The header's columns follow the order of the fields written by finishTry.
            out_ << "# try go_cycle start_x start_y speed dir lateral body first_kickable kick_flags "
                    "effective_kicks refused_kicks collisions release_cycle release_x release_y "
                    "release_speed release_dir end_x end_y travelled error end_error hit outcome\n";
            if (!opt_.trace.empty()) {
                trace_.open(opt_.trace);
                if (!trace_) {
                    std::cerr << "trial_trainer: cannot open " << opt_.trace << std::endl;
                    return false;
                }
                trace_ << "# cycle ball_x ball_y ball_vx ball_vy player_x player_y player_vx player_vy body kick_flag\n";
            }
            // The eye makes the server send see_global every cycle and wait for our (done).
            return send("(eye on)") && send("(ear off)");
        }
    }
    std::cerr << "trial_trainer: no reply from the server on port " << opt_.port << std::endl;
    return false;
}

bool Trainer::send(const std::string& text) {
    // The server answers from its own per-client socket; talk to that address once known.
    const ssize_t n = ::sendto(sock_, text.c_str(), text.size() + 1, 0,
                               reinterpret_cast<const sockaddr*>(&server_), sizeof(server_));
    if (n < 0) {
        std::cerr << "trial_trainer: send: " << std::strerror(errno) << std::endl;
        return false;
    }
    return true;
}

std::optional<std::string> Trainer::receive(int timeout_ms) {
    pollfd pfd{sock_, POLLIN, 0};
    const int ready = ::poll(&pfd, 1, timeout_ms);
    // Timeout or poll failure both give no message; run() counts the timeouts.
    if (ready <= 0) return std::nullopt;
    char buf[16384];
    sockaddr_in from{};
    socklen_t len = sizeof(from);
    // One byte is left free so the NUL appended below always fits.
    const ssize_t n = ::recvfrom(sock_, buf, sizeof(buf) - 1, 0, reinterpret_cast<sockaddr*>(&from), &len);
    if (n <= 0) return std::nullopt;
    buf[n] = '\0';
    if (!have_server_addr_) {
        // Only the port changes; the address stays loopback.
        server_.sin_port = from.sin_port;
        have_server_addr_ = true;
    }
    // strlen stops at the first NUL, dropping the one the server puts at the end of its messages.
    return std::string(buf, std::strlen(buf));
}

// Each parameter falls back to the library default when absent or not a number; the two distances
// are recomputed on every server_param.
void Trainer::readServerParam(const rcsc::SExp& msg) {
    auto value = [&msg](const char* name) -> std::optional<double> {
        const rcsc::SExp* e = msg.find(name);
        if (!e) return std::nullopt;
        return (*e)[1].number();
    };
    if (const auto d = value("ball_decay")) ball_decay_ = *d;
    const double player_size = value("player_size").value_or(0.3);
    const double ball_size = value("ball_size").value_or(0.085);
    const double margin = value("kickable_margin").value_or(0.7);
    kickable_area_ = player_size + ball_size + margin;
    body_contact_ = player_size + ball_size;
}

bool Trainer::readSeeGlobal(const rcsc::SExp& msg, Snapshot* snap) const {
    // The second element is the cycle; a message without an integer there is ignored as a whole.
    const std::optional<long> time = msg[1].integer();
    if (!time) return false;
    snap->time = *time;
    for (std::size_t i = 2; i < msg.size(); ++i) {
        const rcsc::SExp& obj = msg[i];
        const rcsc::SExp& name = obj[0];
        // The ball needs its name and at least four values: position and velocity.
        if (name.head() == "b" && obj.size() >= 5) {
            snap->has_ball = true;
            snap->ball = {obj[1].number().value_or(0.0), obj[2].number().value_or(0.0)};
            snap->ball_vel = {obj[3].number().value_or(0.0), obj[4].number().value_or(0.0)};
        } else if (name.head() == "p" && name[1].text() == opt_.team && name[2].integer().value_or(-1) == opt_.unum
                   && obj.size() >= 7) {
            snap->has_player = true;
            snap->player = {obj[1].number().value_or(0.0), obj[2].number().value_or(0.0)};
            snap->player_vel = {obj[3].number().value_or(0.0), obj[4].number().value_or(0.0)};
            snap->body = obj[5].number().value_or(0.0);
            // Items after the body and neck values are scanned for the atom k, the kick flag.
            for (std::size_t k = 7; k < obj.size(); ++k) {
                if (obj[k].isAtom() && obj[k].text() == "k") snap->kick_flag = true;
            }
        }
    }
    return true;
}

int Trainer::run() {
    // Consecutive one-second waits without any message; thirty of them end the run.
    int silent = 0;
    while (phase_ != Phase::Done) {
        const std::optional<std::string> text = receive(1000);
        if (!text) {
            if (++silent >= 30) {
                std::cerr << "trial_trainer: the server went silent" << std::endl;
                break;
            }
            continue;
        }
        silent = 0;
        std::string error;
        const std::optional<rcsc::SExp> msg = rcsc::parse_sexp(*text, &error);
        if (!msg) {
            rcsc::report_bad_message("trial_trainer", error, *text);
            continue;
        }
        const std::string& head = msg->head();
        if (head == "see_global") {
            Snapshot snap;
            if (readSeeGlobal(*msg, &snap)) {
                // Shifting before storing keeps prev_ exactly one message older than last_,
                // whatever its time.
                prev_ = last_;
                last_ = snap;
                if (trace_.is_open()) {
                    char line[256];
                    std::snprintf(line, sizeof(line), "%ld %.4f %.4f %.4f %.4f %.4f %.4f %.4f %.4f %.1f %d\n",
                                  snap.time, snap.ball.x, snap.ball.y, snap.ball_vel.x, snap.ball_vel.y, snap.player.x,
                                  snap.player.y, snap.player_vel.x, snap.player_vel.y, snap.body,
                                  snap.kick_flag ? 1 : 0);
                    trace_ << line;
                }
            }
        } else if (head == "server_param") {
            readServerParam(*msg);
        } else if (head == "think") {
            think();
            // Sent after every think, so in synchronous mode the server can advance only once the
            // try logic has run.
            send("(done)");
        } else if (head == "error" || head == "warning") {
            std::cerr << "trial_trainer: " << rcsc::printable_excerpt(*text) << std::endl;
        }
    }
    writeSummary();
    // Exit status 1 when not even one try finished.
    return records_.empty() ? 1 : 0;
}

void Trainer::think() {
    switch (phase_) {
    case Phase::WaitPlayer:
        if (last_.has_player && last_.has_ball) prepareTry();
        break;
    case Phase::Prepare:
        // For example with --prepare 4 and the phase begun at cycle 100, the ball is thrown at the
        // think of cycle 104.
        if (last_.time - phase_start_ >= opt_.prepare) throwBall();
        break;
    case Phase::Running:
        watch();
        break;
    case Phase::Done:
        break;
    }
}

void Trainer::prepareTry() {
    // Incremented first, so tries are numbered from 1.
    ++try_index_;
    current_ = TryRecord();
    current_.index = try_index_;
    current_.setup = drawSetup();
    const Setup& s = current_.setup;
    char cmd[256];
    // drop_ball comes before the moves, so the agent already waits while it and the ball are
    // placed.
    send("(change_mode drop_ball)");
    // The move takes x, y, body direction and a zero velocity.
    std::snprintf(cmd, sizeof(cmd), "(move (player %s %d) %.3f %.3f %.1f 0 0)", opt_.team.c_str(), opt_.unum,
                  opt_.home.x, opt_.home.y, s.body);
    send(cmd);
    std::snprintf(cmd, sizeof(cmd), "(move (ball) %.3f %.3f 0 0 0)", s.start.x, s.start.y);
    send(cmd);
    // Restores the player's stamina for each try.
    send("(recover)");
    phase_ = Phase::Prepare;
    phase_start_ = last_.time;
}

void Trainer::throwBall() {
    const Setup& s = current_.setup;
    const Vec v = polar(s.speed, s.dir);
    char cmd[256];
    // The ball is laid at the start again together with its velocity, so it starts from the same
    // point whatever happened during Prepare.
    std::snprintf(cmd, sizeof(cmd), "(move (ball) %.3f %.3f 0 %.4f %.4f)", s.start.x, s.start.y, v.x, v.y);
    send(cmd);
    send("(change_mode play_on)");
    // The throw cycle identifies the try: it is the key matched against the agent's events.
    current_.go_time = last_.time;
    phase_ = Phase::Running;
    phase_start_ = last_.time;
}

void Trainer::watch() {
    // A missing ball or player, or a skipped cycle, makes the step unusable: nothing is counted
    // and the path is not extended.
    if (!last_.has_ball || !last_.has_player || prev_.time != last_.time - 1) return;
    TryRecord& r = current_;
    const int since = static_cast<int>(last_.time - r.go_time);
    const double dist_now = norm(last_.ball - last_.player);
    const double dist_before = norm(prev_.ball - prev_.player);
    // Records only the first cycle the ball is within the kickable area, even without a kick.
    if (r.first_kickable < 0 && dist_now <= kickable_area_) r.first_kickable = since;

    // A kick shows as the flag on the state after the step it acted in; the server took it
    // only when the ball was kickable before that step.
    const Vec expected = prev_.ball_vel * ball_decay_;
    const double jump = norm(last_.ball_vel - expected);
    // The tolerance grows with speed: with a previous speed of 1.0 m/s the velocity must differ
    // from 0.94 m/s by more than 0.13.
    const bool jumped = jump > 0.05 + 0.08 * norm(prev_.ball_vel);
    bool touched = false;
    // since >= 1 ignores the state of the throw itself, whose velocity jump is the trainer's own.
    if (last_.kick_flag && since >= 1) {
        ++r.kick_flags;
        // The small epsilon keeps a ball exactly at the edge kickable despite rounding in the
        // printed positions.
        if (dist_before <= kickable_area_ + 1.0e-6) {
            ++r.effective_kicks;
            touched = true;
        } else {
            ++r.refused_kicks;
        }
    } else if (jumped && dist_now <= body_contact_ + 0.05 && since >= 1) {
        ++r.collisions;
        touched = true;
    }
    // Every touch restarts the release, so the last touch before the ball leaves is the one
    // measured.
    if (touched) {
        r.release_cycle = since;
        r.release_pos = last_.ball;
        r.release_speed = norm(last_.ball_vel);
        r.release_dir = deg(last_.ball_vel);
        r.path.assign(1, last_.ball);
        r.travelled = 0.0;
        return;
    }
    if (r.release_cycle >= 0) {
        // Travel is summed step by step along the path, not as a straight line from the release
        // point.
        r.travelled += norm(last_.ball - r.path.back());
        r.path.push_back(last_.ball);
        const int followed = since - r.release_cycle;
        // A slow touch that leaves the ball at the player's feet is not a release yet.
        const bool gone = dist_now > kickable_area_ + 1.0;
        // Once gone, the try ends when the ball is nearly at rest, has travelled --max_travel or
        // has been followed --follow cycles, whichever comes first.
        if (gone && (norm(last_.ball_vel) < 0.1 || r.travelled >= opt_.max_travel || followed >= opt_.follow)) {
            finishTry("released");
            return;
        }
        // A ball that stays near the player ends the try 40 cycles after --follow, 100 by default.
        if (followed >= opt_.follow + 40) {
            finishTry("held");
            return;
        }
    }
    // The timeout applies only before any release; after one, only the release checks above end
    // the try.
    if (r.release_cycle < 0 && since >= opt_.timeout) {
        finishTry(r.first_kickable < 0 ? "never_kickable" : "no_kick");
    }
}

// Writes one line for the try and then, in the same think, starts the next or ends the run.
void Trainer::finishTry(const std::string& outcome) {
    TryRecord& r = current_;
    r.outcome = outcome;
    if (r.release_cycle >= 0 && !r.path.empty()) {
        // Starting from the release point covers a path of one position, which has no segment.
        double best = norm(opt_.target - r.path.front());
        for (std::size_t i = 1; i < r.path.size(); ++i) {
            best = std::min(best, segmentDist(opt_.target, r.path[i - 1], r.path[i]));
        }
        r.error = best;
        r.end_pos = r.path.back();
        r.end_error = norm(opt_.target - r.end_pos);
    }
    // error stays -1 without a release, so such tries are never hits.
    const bool hit = r.error >= 0.0 && r.error <= opt_.hit_radius;
    char line[512];
    std::snprintf(line, sizeof(line),
                  "%d %ld %.2f %.2f %.3f %.1f %.2f %.1f %d %d %d %d %d %d %.2f %.2f %.3f %.1f %.2f %.2f %.2f %.3f %.3f "
                  "%d %s\n",
                  r.index, r.go_time, r.setup.start.x, r.setup.start.y, r.setup.speed, r.setup.dir, r.setup.lateral,
                  r.setup.body, r.first_kickable, r.kick_flags, r.effective_kicks, r.refused_kicks, r.collisions,
                  r.release_cycle, r.release_pos.x, r.release_pos.y, r.release_speed, r.release_dir, r.end_pos.x,
                  r.end_pos.y, r.travelled, r.error, r.end_error, hit ? 1 : 0, r.outcome.c_str());
    out_ << line;
    out_.flush();
    // The record is kept after writing, for the summary.
    records_.push_back(r);
    // Ends after --tries tries; otherwise the next try is laid out right away, without waiting a
    // cycle.
    if (try_index_ >= opt_.tries) {
        phase_ = Phase::Done;
        return;
    }
    prepareTry();
}

// Each line holds the throw cycle, the event cycle, the event name and maybe a number; lines
// without the first three are skipped and unknown names only create an empty entry.
std::map<long, AgentTry> Trainer::readAgentEvents() const {
    std::map<long, AgentTry> tries;
    if (opt_.events.empty()) return tries;
    std::ifstream in(opt_.events);
    if (!in) {
        std::cerr << "trial_trainer: cannot read the agent events " << opt_.events << std::endl;
        return tries;
    }
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        long start = 0;
        long cycle = 0;
        std::string name;
        if (!(fields >> start >> cycle >> name)) continue;
        AgentTry& t = tries[start];
        if (name == "kick") {
            ++t.kicks;
            int plan_kicks = -1;
            // Only the first kick that carries a plan length is kept.
            if (t.first_plan_kicks < 0 && (fields >> plan_kicks)) t.first_plan_kicks = plan_kicks;
        } else if (name == "smart_kick_refused") {
            ++t.smart_refused;
        } else if (name == "intercept_refused") {
            ++t.intercept_refused;
        } else if (name == "collision") {
            ++t.collisions;
        } else if (name == "lost") {
            int n = 0;
            // lost sums the numbers given on each lost line.
            if (fields >> n) t.lost += n;
        } else if (name == "kickable") {
            // Counts from the throw, and only the first kickable line.
            if (t.kickable_cycle < 0) t.kickable_cycle = cycle - start;
        } else if (name == "released") {
            t.released = true;
        }
    }
    return tries;
}

void Trainer::writeSummary() const {
    // Hit percentages are over all tries; the error, speed and aim means only over tries with a
    // release.
    const int n = static_cast<int>(records_.size());
    int hits = 0;
    int released = 0;
    int kickable = 0;
    int refused = 0;
    int collisions = 0;
    int collided_tries = 0;
    double sum_error = 0.0;
    double sum_end_error = 0.0;
    double sum_intercept = 0.0;
    double sum_kicks = 0.0;
    double sum_aim = 0.0;
    double sum_speed = 0.0;
    double sum_kick_dist = 0.0;
    std::vector<double> errors;
    for (const TryRecord& r : records_) {
        if (r.first_kickable >= 0) {
            ++kickable;
            sum_intercept += r.first_kickable;
        }
        refused += r.refused_kicks;
        collisions += r.collisions;
        if (r.collisions > 0) ++collided_tries;
        if (r.release_cycle < 0) continue;
        ++released;
        errors.push_back(r.error);
        sum_error += r.error;
        sum_end_error += r.end_error;
        sum_kicks += r.effective_kicks;
        sum_speed += r.release_speed;
        sum_kick_dist += norm(opt_.target - r.release_pos);
        // Angle between the release direction and the direction from the release point to the
        // target, folded into 0..180.
        sum_aim += std::fabs(normalizeDeg(r.release_dir - deg(opt_.target - r.release_pos)));
        // A hit needs a release, since the loop skips unreleased tries above.
        if (r.error <= opt_.hit_radius) ++hits;
    }
    std::sort(errors.begin(), errors.end());
    double median = -1.0;
    if (!errors.empty()) {
        const std::size_t m = errors.size() / 2;
        // With an even count the two middle errors are averaged, so {1, 2, 3, 4} gives 2.5.
        median = errors.size() % 2 ? errors[m] : 0.5 * (errors[m - 1] + errors[m]);
    }
    std::printf("== server truth (see_global)\n");
    std::printf("tries                         %d\n", n);
    std::printf("hits (path within %.1f m)      %d (%.0f%%)\n", opt_.hit_radius, hits, n ? 100.0 * hits / n : 0.0);
    std::printf("ball reached kickable area    %d\n", kickable);
    std::printf("ball released by a kick       %d\n", released);
    if (released > 0) {
        std::printf("path error to target          mean %.2f m, median %.2f m (misses count)\n", sum_error / released,
                    median);
        std::printf("end point error               mean %.2f m\n", sum_end_error / released);
        std::printf("release distance to target    mean %.1f m\n", sum_kick_dist / released);
        std::printf("release direction error       mean %.1f deg\n", sum_aim / released);
        std::printf("release speed                 mean %.2f m/s\n", sum_speed / released);
        std::printf("effective kicks per try       mean %.2f\n", sum_kicks / released);
    }
    if (kickable > 0) std::printf("cycles throw -> kickable      mean %.1f\n", sum_intercept / kickable);
    std::printf("kicks refused by the server   %d\n", refused);
    std::printf("ball-body collisions          %d (in %d tries)\n", collisions, collided_tries);

    const std::map<long, AgentTry> agent = readAgentEvents();
    if (!agent.empty()) {
        int kicks = 0;
        int smart_refused = 0;
        int smart_refused_tries = 0;
        int intercept_refused = 0;
        int intercept_refused_tries = 0;
        int agent_collisions = 0;
        int lost = 0;
        int with_kicks = 0;
        int plan_hist[4] = {0, 0, 0, 0};
        for (const TryRecord& r : records_) {
            // Tries without any agent events are left out of the agent's totals.
            const auto it = agent.find(r.go_time);
            if (it == agent.end()) continue;
            const AgentTry& t = it->second;
            if (t.kicks > 0) {
                ++with_kicks;
                kicks += t.kicks;
            }
            // Only plans of one to three kicks are counted in the histogram.
            if (t.first_plan_kicks >= 1 && t.first_plan_kicks <= 3) ++plan_hist[t.first_plan_kicks];
            smart_refused += t.smart_refused;
            if (t.smart_refused > 0) ++smart_refused_tries;
            intercept_refused += t.intercept_refused;
            if (t.intercept_refused > 0) ++intercept_refused_tries;
            agent_collisions += t.collisions;
            lost += t.lost;
        }
        std::printf("== agent's view (events)\n");
        if (with_kicks > 0) std::printf("kicks sent per try            mean %.2f\n", static_cast<double>(kicks) / with_kicks);
        std::printf("first plan length 1/2/3 kicks %d / %d / %d\n", plan_hist[1], plan_hist[2], plan_hist[3]);
        std::printf("Body_SmartKick refused        %d times in %d tries\n", smart_refused, smart_refused_tries);
        std::printf("Body_Intercept2009 no command %d times in %d tries\n", intercept_refused, intercept_refused_tries);
        std::printf("collisions in sense_body      %d\n", agent_collisions);
        std::printf("commands lost (counters)      %d\n", lost);
    }
    // Every try that is not a hit is listed, including those that were never released.
    for (const TryRecord& r : records_) {
        const bool hit = r.error >= 0.0 && r.error <= opt_.hit_radius;
        if (hit) continue;
        std::printf("miss: try %d (cycle %ld): %s", r.index, r.go_time, r.outcome.c_str());
        if (r.release_cycle >= 0) {
            std::printf(", error %.2f m, released at (%.1f, %.1f) %.2f m/s towards %.1f deg (target %.1f deg)",
                        r.error, r.release_pos.x, r.release_pos.y, r.release_speed, r.release_dir,
                        deg(opt_.target - r.release_pos));
        }
        std::printf("\n");
    }
}

// Numbers are read as doubles and cast to the field's type; any failure prints the usage and makes
// main return 2.
bool parseArgs(int argc, char** argv, Options* opt) {
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // Fails when the value is missing or has characters after the number.
        auto next = [&](double* v) {
            if (i + 1 >= argc) return false;
            char* end = nullptr;
            *v = std::strtod(argv[++i], &end);
            return end && *end == '\0';
        };
        double v = 0.0;
        double w = 0.0;
        bool ok = true;
        // The comma expression sets ok from next() and then assigns the field; a false ok ends
        // parsing below.
        if (a == "--port") ok = next(&v), opt->port = static_cast<int>(v);
        else if (a == "--team" && i + 1 < argc) opt->team = argv[++i];
        else if (a == "--unum") ok = next(&v), opt->unum = static_cast<int>(v);
        else if (a == "--tries") ok = next(&v), opt->tries = static_cast<int>(v);
        else if (a == "--seed") ok = next(&v), opt->seed = static_cast<unsigned>(v);
        else if (a == "--home") ok = next(&v) && next(&w), opt->home = {v, w};
        else if (a == "--target") ok = next(&v) && next(&w), opt->target = {v, w};
        else if (a == "--prepare") ok = next(&v), opt->prepare = static_cast<int>(v);
        else if (a == "--timeout") ok = next(&v), opt->timeout = static_cast<int>(v);
        else if (a == "--follow") ok = next(&v), opt->follow = static_cast<int>(v);
        else if (a == "--max_travel") ok = next(&v), opt->max_travel = v;
        else if (a == "--hit_radius") ok = next(&v), opt->hit_radius = v;
        else if (a == "--out" && i + 1 < argc) opt->out = argv[++i];
        else if (a == "--events" && i + 1 < argc) opt->events = argv[++i];
        else if (a == "--trace" && i + 1 < argc) opt->trace = argv[++i];
        else ok = false;
        if (!ok) {
            std::cerr << "trial_trainer: bad argument " << a
                      << "\nusage: trial_trainer [--port N] [--team NAME] [--unum N] [--tries N] [--seed N]"
                         " [--home X Y] [--target X Y] [--prepare N] [--timeout N] [--follow N]"
                         " [--max_travel M] [--hit_radius M] [--out FILE] [--events FILE] [--trace FILE]"
                      << std::endl;
            return false;
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    Options opt;
    // Exit 2 for bad arguments, 1 when the server does not accept, else the result of run().
    if (!parseArgs(argc, argv, &opt)) return 2;
    Trainer trainer(opt);
    if (!trainer.connect()) return 1;
    return trainer.run();
}
