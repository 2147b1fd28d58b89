// Hostile input for the player's world model: the recorded traffic of two players, mutated
// message by message (bytes, tokens, numbers, times, numbers of players), replayed through
// the parsers into a WorldModel as the agent does it; and structurally valid sensor structs
// with extreme contents fed straight in. After every message the model must expose only
// finite values, non-negative counts and consistent lists.
#include <rcsc/game/game_time_counter.h>
#include <rcsc/message/audio_memory.h>
#include <rcsc/message/say_message_decoder.h>
#include "../message/hearing_fixture.h"
#include <rcsc/message/say_message_parsers.h>
#include <rcsc/message/say_messages.h>
#include <rcsc/param/player_param.h>
#include <rcsc/param/player_type_set.h>
#include <rcsc/param/server_param.h>
#include <rcsc/player/freeform_parser.h>
#include <rcsc/player/world_model.h>
#include <rcsc/protocol/player_message_parser.h>
#include <rcsc/protocol/sexp.h>

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <random>
#include <string>
#include <vector>

using namespace rcsc;

namespace {

// ---------------------------------------------------------------- invariants

// Collects the first few broken invariants of one check, with where they were found.
struct Checker {
    // At most eight entries, so one bad model does not flood the failure message.
    std::vector<std::string> faults;

    void fail(const std::string& what)
    {
        if (faults.size() < 8) faults.push_back(what);
    }
    void finite(double v, const std::string& what)
    {
        if (!std::isfinite(v)) fail(what + " = " + std::to_string(v));
    }
    // Positions and velocities are finite and within reach of the pitch: a finite 1e300
    // would still overflow every distance computed from it. The "not known" mark
    // (Vector2D::ERROR_VALUE) is allowed.
    void finite(const Vector2D& v, const std::string& what)
    {
        finite(v.x, what + ".x");
        finite(v.y, what + ".y");
        // A finite value beyond 1e4 on either axis counts as broken unless isValid rejects it as
        // the not-known mark.
        if (v.isValid() && std::isfinite(v.x) && std::isfinite(v.y) && (std::fabs(v.x) > 1.0e4 || std::fabs(v.y) > 1.0e4)) {
            fail(what + " far out: " + std::to_string(v.x) + ", " + std::to_string(v.y));
        }
    }
    void finite(const AngleDeg& a, const std::string& what)
    {
        finite(a.degree(), what);
        // 1e-6 of slack lets a normalised angle sit a rounding step past 180 without failing.
        if (std::isfinite(a.degree()) && std::fabs(a.degree()) > 180.0 + 1.0e-6) {
            fail(what + " not normalised: " + std::to_string(a.degree()));
        }
    }
    void count(long c, const std::string& what)
    {
        if (c < 0) fail(what + " negative: " + std::to_string(c));
    }
};

// Checks one player's values; the caller passes where it was found (list and index, or number) so
// a failure names it.
void checkPlayer(Checker& c, const PlayerObject& p, const std::string& who)
{
    c.finite(p.pos(), who + " pos");
    c.finite(p.vel(), who + " vel");
    c.finite(p.body(), who + " body");
    c.finite(p.face(), who + " face");
    c.finite(p.seenPos(), who + " seenPos");
    c.finite(p.seenVel(), who + " seenVel");
    c.finite(p.heardPos(), who + " heardPos");
    c.finite(p.pointtoAngle(), who + " pointtoAngle");
    c.finite(p.distFromSelf(), who + " distFromSelf");
    c.finite(p.angleFromSelf(), who + " angleFromSelf");
    c.finite(p.distFromBall(), who + " distFromBall");
    c.count(p.posCount(), who + " posCount");
    c.count(p.velCount(), who + " velCount");
    c.count(p.bodyCount(), who + " bodyCount");
    c.count(p.faceCount(), who + " faceCount");
    c.count(p.seenPosCount(), who + " seenPosCount");
    c.count(p.heardPosCount(), who + " heardPosCount");
    c.count(p.ghostCount(), who + " ghostCount");
    c.count(p.pointtoCount(), who + " pointtoCount");
    // UNUM_UNKNOWN is allowed; any other number must lie in 1..MAX_PLAYER.
    if (p.unum() != UNUM_UNKNOWN && (p.unum() < 1 || p.unum() > MAX_PLAYER)) {
        c.fail(who + " unum " + std::to_string(p.unum()));
    }
    // Every player must point to a player type, whatever its number.
    if (!p.playerTypePtr()) c.fail(who + " without a player type");
}

// Every value the world model exposes to the decision.
std::vector<std::string> checkWorld(const WorldModel& wm)
{
    // Walks self, ball, lines, direction counts, player lists and the intercept table in turn,
    // collecting into one Checker.
    Checker c;
    const SelfObject& s = wm.self();
    c.finite(s.pos(), "self pos");
    c.finite(s.vel(), "self vel");
    c.finite(s.body(), "self body");
    c.finite(s.face(), "self face");
    c.finite(s.neck(), "self neck");
    c.finite(s.stamina(), "self stamina");
    c.finite(s.effort(), "self effort");
    c.finite(s.recovery(), "self recovery");
    c.finite(s.staminaCapacity(), "self staminaCapacity");
    c.finite(s.kickRate(), "self kickRate");
    c.finite(s.tackleProbability(), "self tackleProbability");
    c.finite(s.pointtoPos(), "self pointtoPos");
    c.finite(s.posError(), "self posError");
    c.finite(s.faceError(), "self faceError");
    c.finite(s.dashRate(), "self dashRate");
    c.finite(s.catchableArea(), "self catchableArea");
    c.count(s.posCount(), "self posCount");
    c.count(s.velCount(), "self velCount");
    c.count(s.bodyCount(), "self bodyCount");
    c.count(s.faceCount(), "self faceCount");
    c.count(s.tackleExpires(), "self tackleExpires");
    c.count(s.foulCharged(), "self foulCharged");
    // The self number has no unknown case: it comes from init and must always be in range.
    if (s.unum() < 1 || s.unum() > MAX_PLAYER) c.fail("self unum " + std::to_string(s.unum()));

    const BallObject& b = wm.ball();
    c.finite(b.pos(), "ball pos");
    c.finite(b.vel(), "ball vel");
    c.finite(b.rpos(), "ball rpos");
    c.finite(b.seenPos(), "ball seenPos");
    c.finite(b.seenVel(), "ball seenVel");
    c.finite(b.heardPos(), "ball heardPos");
    c.finite(b.posError(), "ball posError");
    c.finite(b.distFromSelf(), "ball distFromSelf");
    c.finite(b.angleFromSelf(), "ball angleFromSelf");
    c.count(b.posCount(), "ball posCount");
    c.count(b.velCount(), "ball velCount");
    c.count(b.rposCount(), "ball rposCount");
    c.count(b.seenPosCount(), "ball seenPosCount");
    c.count(b.seenVelCount(), "ball seenVelCount");
    c.count(b.heardPosCount(), "ball heardPosCount");

    c.finite(wm.offsideLineX(), "offsideLineX");
    c.finite(wm.defenseLineX(), "defenseLineX");
    c.count(wm.offsideLineCount(), "offsideLineCount");
    c.count(wm.setplayCount(), "setplayCount");
    // Bin i is sampled at its centre, -180 + (i + 0.5) * DIR_STEP, so the first sample lies half a
    // step above -180 and no sample falls on a bin edge.
    for (int i = 0; i < WorldModel::DIR_DIVS; ++i) {
        c.count(wm.dirCount(AngleDeg(-180.0 + (i + 0.5) * WorldModel::DIR_STEP)), "dirCount");
    }

    // The three world-order lists and the four sorted ones, each checked element by element.
    const std::vector<std::pair<const char*, const WorldModel::PlayerPtrCont*>> lists = {
        {"teammates", &wm.teammates()},
        {"opponents", &wm.opponents()},
        {"unknown", &wm.unknownPlayers()},
        {"teammatesFromSelf", &wm.teammatesFromSelf()},
        {"teammatesFromBall", &wm.teammatesFromBall()},
        {"opponentsFromSelf", &wm.opponentsFromSelf()},
        {"opponentsFromBall", &wm.opponentsFromBall()},
    };
    for (const auto& [name, list] : lists) {
        for (std::size_t i = 0; i < list->size(); ++i) {
            const PlayerObject* p = (*list)[i];
            // A null entry is reported and skipped, so the rest of the list is still checked.
            if (!p) {
                c.fail(std::string(name) + " holds null");
                continue;
            }
            checkPlayer(c, *p, std::string(name) + "[" + std::to_string(i) + "]");
        }
    }
    // Known players per team stay within a team (plus the ghosts the model keeps for a while)
    // and the sorted lists hold the same players as the world-order ones.
    if (wm.teammates().size() > 2 * MAX_PLAYER) c.fail("too many teammates: " + std::to_string(wm.teammates().size()));
    if (wm.opponents().size() > 2 * MAX_PLAYER) c.fail("too many opponents: " + std::to_string(wm.opponents().size()));
    for (const auto* team : {&wm.teammates(), &wm.opponents()}) {
        // Indexed by uniform number, slot 0 unused; a number is reported once, when its second
        // player turns up.
        std::array<int, MAX_PLAYER + 1> seen{};
        for (const PlayerObject* p : *team) {
            if (p && p->unum() >= 1 && p->unum() <= MAX_PLAYER && ++seen[p->unum()] == 2) {
                c.fail("two players numbered " + std::to_string(p->unum()));
            }
        }
    }
    // The from-self and from-ball lists must hold as many players as each other.
    if (wm.teammatesFromSelf().size() != wm.teammatesFromBall().size()) c.fail("teammate lists differ");
    if (wm.opponentsFromSelf().size() != wm.opponentsFromBall().size()) c.fail("opponent lists differ");
    // Non-decreasing order; equal distances are accepted.
    const auto sorted = [&](const WorldModel::PlayerPtrCont& l, bool from_self, const char* name) {
        for (std::size_t i = 1; i < l.size(); ++i) {
            const double a = from_self ? l[i - 1]->distFromSelf() : l[i - 1]->distFromBall();
            const double d = from_self ? l[i]->distFromSelf() : l[i]->distFromBall();
            if (a > d) c.fail(std::string(name) + " not sorted");
        }
    };
    sorted(wm.teammatesFromSelf(), true, "teammatesFromSelf");
    sorted(wm.opponentsFromSelf(), true, "opponentsFromSelf");
    sorted(wm.teammatesFromBall(), false, "teammatesFromBall");
    sorted(wm.opponentsFromBall(), false, "opponentsFromBall");
    for (int unum = 1; unum <= MAX_PLAYER; ++unum) {
        if (const PlayerObject* p = wm.teammate(unum)) checkPlayer(c, *p, "teammate(" + std::to_string(unum) + ")");
        if (const PlayerObject* p = wm.opponent(unum)) checkPlayer(c, *p, "opponent(" + std::to_string(unum) + ")");
        // Player types must exist for every number on both sides, even players never seen.
        if (!wm.teammatePlayerType(unum) || !wm.opponentPlayerType(unum)) c.fail("null player type");
    }

    // Reach cycles and every cached self intercept must have non-negative cycles and finite,
    // in-range values.
    const InterceptTable& t = wm.interceptTable();
    c.count(t.selfReachCycle(), "selfReachCycle");
    c.count(t.teammateReachCycle(), "teammateReachCycle");
    c.count(t.opponentReachCycle(), "opponentReachCycle");
    for (const InterceptInfo& info : t.selfCache()) {
        c.count(info.turnCycle(), "intercept turn");
        c.count(info.dashCycle(), "intercept dash");
        c.finite(info.dashPower(), "intercept dashPower");
        c.finite(info.dashAngle(), "intercept dashAngle");
        c.finite(info.selfPos(), "intercept selfPos");
        c.finite(info.ballDist(), "intercept ballDist");
        c.finite(info.stamina(), "intercept stamina");
    }
    return c.faults;
}

// Each fault on its own indented line, for the assertion message.
std::string joined(const std::vector<std::string>& faults)
{
    std::string out;
    for (const std::string& f : faults) out += "\n  " + f;
    return out;
}

// ---------------------------------------------------------------- the replaying player

std::vector<std::string> readLines(const std::string& name)
{
    // A missing file yields no lines; the callers' size assertions catch that.
    std::ifstream in(std::string(FIXTURE_DIR) + "/server-v19/" + name);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The three parameter messages, told apart by a prefix test on the head.
bool isParamMessage(const std::string& line)
{
    return line.rfind("(server_param ", 0) == 0 || line.rfind("(player_param ", 0) == 0
           || line.rfind("(player_type ", 0) == 0;
}

// A world model with its hearing, fed one server text at a time as PlayerAgent does.
struct ReplayPlayer {
    WorldModel wm;
    Hearing hearing;  // every say-message parser in the team's order
    // Declared after wm, so wm is already constructed when the parser is bound to it.
    FreeformParser freeform{wm};
    GameTimeCounter counter;
    bool goalie = false;
    bool inited = false;

    explicit ReplayPlayer(bool is_goalie) : goalie(is_goalie)
    {
        // The hearing and the model share one audio memory, so says the decoder stores reach the
        // model.
        wm.setAudioMemory(hearing.memory);
    }

    GameTime current() const { return counter.current(); }
    // A message of the current cycle keeps its stopped count; any other cycle is taken as not
    // stopped.
    GameTime timeOf(long cycle) const { return cycle == current().cycle() ? current() : GameTime(cycle, 0); }

    // True when the text reached the world model.
    bool feed(const std::string& text)
    {
        const std::optional<SExp> msg = parse_sexp(text);
        if (!msg) return false;
        const std::string& head = msg->head();
        if (head == "init") {
            const std::optional<InitReply> reply = parse_init_reply(*msg);
            // A second init, or one that does not parse, is refused so side and number stay as
            // first set.
            if (!reply || inited) return false;
            inited = true;
            wm.init("Alpha", reply->side, reply->unum, goalie);
            wm.updatePlayMode(reply->play_mode, current());
        } else if (head == "server_param") {
            if (!ServerParam::instance().parse(*msg)) return false;
        } else if (head == "player_param") {
            if (!PlayerParam::instance().parse(*msg)) return false;
        } else if (head == "player_type") {
            if (!PlayerTypeSet::instance().parse(*msg)) return false;
        } else if (head == "change_player_type") {
            const std::optional<PlayerTypeChange> change = parse_change_player_type(*msg);
            if (!change) return false;
            wm.updatePlayerType(change->type.has_value(), *change);
        } else if (head == "sense_body") {
            const std::optional<BodySensor> body = parse_sense_body(*msg);
            if (!body) return false;
            // The counter turns the sense_body time into the game time; current() then reads it
            // back for the decision update.
            wm.updateAfterSenseBody(*body, CommandRecord(), counter.update(body->time));
            wm.updateJustBeforeDecision(current());
        } else if (head == "see") {
            const std::optional<VisualSensor> see = parse_see(*msg);
            // A see whose time is not the current cycle is refused rather than applied to the
            // wrong cycle.
            if (!see || see->time != current().cycle()) return false;
            wm.updateAfterSee(*see, current());
            wm.updateJustBeforeDecision(current());
        } else if (head == "hear") {
            const std::optional<HeardMessage> heard = parse_hear(*msg, wm.ourSide());
            if (!heard) return false;
            // The time comes from the hear message itself, not from the last sense_body.
            const GameTime time = timeOf(heard->time);
            if (heard->source == HeardMessage::Source::Referee) {
                wm.updatePlayMode(heard->text, time);
            } else if (heard->source == HeardMessage::Source::Teammate) {
                hearing.decoder.decode(heard->unum, heard->dir, heard->text, time);
            } else if (heard->source == HeardMessage::Source::OurCoach && heard->freeform) {
                freeform.parse(heard->text, wm);
            }
            // Before any sense_body there is no time yet to decide at, so the update is skipped.
            if (!current().isNone()) wm.updateJustBeforeDecision(current());
        } else {
            // Unknown heads never reach the model and count as rejected.
            return false;
        }
        return true;
    }
};

// Sets the process-wide parameters back to their defaults around a test.
class WorldFuzz : public testing::Test {
protected:
    // The parameters are process-wide singletons, so each test starts and leaves them at defaults.
    void SetUp() override { resetParams(); }
    void TearDown() override { resetParams(); }
    static void resetParams()
    {
        ServerParam::instance().setDefaults();
        PlayerParam::instance().setDefaults();
        PlayerTypeSet::instance().clear();
    }
};

// ---------------------------------------------------------------- mutations

// A token of a message: a parenthesis, an atom or a quoted string, with its place.
struct Token {
    std::size_t begin;
    std::size_t end;
    // An opening parenthesis is stored at the depth before it and a closing one at the depth after
    // it, so a matching pair shares a depth: in "(see (b))" both outer parentheses have 0, both
    // inner ones 1.
    int depth;  // lists open before the token
};

std::vector<Token> tokenize(const std::string& s)
{
    std::vector<Token> out;
    int depth = 0;
    std::size_t i = 0;
    while (i < s.size()) {
        const char ch = s[i];
        if (ch == ' ') {
            ++i;
        } else if (ch == '(' || ch == ')') {
            if (ch == ')') --depth;
            out.push_back({i, i + 1, depth});
            if (ch == '(') ++depth;
            ++i;
        } else if (ch == '"') {
            std::size_t j = s.find('"', i + 1);
            // An unclosed quote runs to the end of the text.
            j = (j == std::string::npos) ? s.size() : j + 1;
            out.push_back({i, j, depth});
            i = j;
        } else {
            std::size_t j = i;
            while (j < s.size() && s[j] != ' ' && s[j] != '(' && s[j] != ')' && s[j] != '"') ++j;
            out.push_back({i, j, depth});
            i = j;
        }
    }
    return out;
}

bool looksNumeric(const std::string& t)
{
    if (t.empty()) return false;
    const char c = t[0];
    // A leading sign or dot counts only with more after it, so a lone "-" is not taken as a
    // number.
    return (c >= '0' && c <= '9') || ((c == '-' || c == '+' || c == '.') && t.size() > 1);
}

const std::vector<std::string> HOSTILE_NUMBERS = {
    "1e308", "-1e308", "1e309", "nan", "-nan", "inf", "-inf", "NaN", "1e-320", "0", "-0", "-1", "12", "0x10",
    "1e9", "-1e9", "2147483648", "-2147483649", "9223372036854775808", "99999999999999999999999", "360.0001",
    "-360.0001", "200", "200.0001", "180", "-180", "3.4e38", "1e", ".", "-", "+", "1.5.5", "5e-324",
};

const std::vector<std::string> HOSTILE_UNUMS = {"0", "12", "-1", "99", "11", "1", "1e3", "2147483647"};

class Mutator {
public:
    explicit Mutator(std::uint32_t seed) : rng_(seed) {}

    // below(0) gives 0 rather than dividing by zero.
    std::size_t below(std::size_t n) { return n == 0 ? 0 : static_cast<std::size_t>(rng_() % n); }
    bool chance(int percent) { return static_cast<int>(rng_() % 100) < percent; }

    // One to three mutations of `text`; `prev_time` is the cycle of the previous message.
    std::string mutate(std::string text, long prev_time)
    {
        // One to three mutations, each applied to the result of the one before.
        const int n = 1 + static_cast<int>(below(3));
        for (int i = 0; i < n; ++i) text = mutateOnce(text, prev_time);
        return text;
    }

private:
    std::string mutateOnce(const std::string& s, long prev_time)
    {
        const std::vector<Token> tokens = tokenize(s);
        // With no token there is nothing to mutate, and the text comes back as it was.
        if (tokens.empty() || s.empty()) return s;
        const Token& t = tokens[below(tokens.size())];
        const std::string tok = s.substr(t.begin, t.end - t.begin);
        // Ten cases of equal chance; hostile numbers get two of them, and case 9 falls to the
        // default.
        switch (below(10)) {
        case 0: {  // byte flip: printable, any byte, or a blank/parenthesis
            std::string r = s;
            // The byte is picked across the whole text, independent of the chosen token.
            const std::size_t at = below(r.size());
            const int kind = static_cast<int>(below(3));
            r[at] = kind == 0 ? static_cast<char>(32 + below(95))
                  : kind == 1 ? static_cast<char>(below(256))
                              : "() \"0-."[below(7)];
            return r;
        }
        case 1:  // delete a token
            // The token becomes a blank, so its neighbours do not run together.
            return s.substr(0, t.begin) + " " + s.substr(t.end);
        case 2:  // duplicate a token
            return s.substr(0, t.end) + " " + tok + s.substr(t.end);
        case 3:
        case 4: {  // a number made hostile
            std::vector<const Token*> numbers;
            for (const Token& k : tokens) {
                if (looksNumeric(s.substr(k.begin, k.end - k.begin))) numbers.push_back(&k);
            }
            if (numbers.empty()) return s;
            const Token& k = *numbers[below(numbers.size())];
            return s.substr(0, k.begin) + HOSTILE_NUMBERS[below(HOSTILE_NUMBERS.size())] + s.substr(k.end);
        }
        case 5:  // truncation
            // below(size) is less than the size, so at least one character goes, possibly all.
            return s.substr(0, below(s.size()));
        case 6:
            return swapItems(s, tokens);
        case 7: {  // a uniform number out of range (the atom after a team name or "our")
            for (std::size_t i = 0; i + 1 < tokens.size(); ++i) {
                const std::string a = s.substr(tokens[i].begin, tokens[i].end - tokens[i].begin);
                // Each candidate is taken with 60 % chance, so a later one may be hit or none at
                // all.
                if ((a[0] == '"' || a == "our") && chance(60)) {
                    const Token& k = tokens[i + 1];
                    return s.substr(0, k.begin) + HOSTILE_UNUMS[below(HOSTILE_UNUMS.size())] + s.substr(k.end);
                }
            }
            return s;
        }
        case 8: {  // repeated or backwards time
            // Token 2 is the time in "(head time ...)"; without a number there the text is left
            // alone.
            if (tokens.size() < 3 || !looksNumeric(s.substr(tokens[2].begin, tokens[2].end - tokens[2].begin))) {
                return s;
            }
            const long times[] = {prev_time, prev_time - 1, prev_time - 50, 0, prev_time + 1000, 99999999};
            const long v = times[below(6)];
            // Negative choices are clamped to 0, so the time stays a non-negative integer.
            return s.substr(0, tokens[2].begin) + std::to_string(v < 0 ? 0 : v) + s.substr(tokens[2].end);
        }
        default: {  // an item repeated many times (e.g. dozens of players or flags)
            std::vector<std::pair<std::size_t, std::size_t>> items = topItems(s, tokens);
            if (items.empty()) return s;
            const auto [b, e] = items[below(items.size())];
            std::string copies;
            // Two to 41 copies go in right after the chosen item; a result over 8000 characters is
            // dropped for the original.
            const int n = 2 + static_cast<int>(below(40));
            for (int i = 0; i < n; ++i) copies += s.substr(b, e - b);
            std::string r = s.substr(0, e) + copies + s.substr(e);
            return r.size() > 8000 ? s : r;
        }
        }
    }

    // The ranges of the lists directly inside the top-level list.
    static std::vector<std::pair<std::size_t, std::size_t>> topItems(const std::string& s, const std::vector<Token>& tokens)
    {
        std::vector<std::pair<std::size_t, std::size_t>> items;
        std::size_t start = 0;
        for (const Token& k : tokens) {
            // A depth-1 opening parenthesis starts an item and its depth-1 closing one ends it,
            // giving the lists directly inside the outer one.
            if (s[k.begin] == '(' && k.depth == 1) start = k.begin;
            if (s[k.begin] == ')' && k.depth == 1) items.emplace_back(start, k.end);
        }
        return items;
    }

    std::string swapItems(const std::string& s, const std::vector<Token>& tokens)
    {
        const auto items = topItems(s, tokens);
        if (items.size() < 2) return s;
        // Two neighbouring items swap places; the text between them stays where it was.
        const std::size_t i = below(items.size() - 1);
        const auto [b1, e1] = items[i];
        const auto [b2, e2] = items[i + 1];
        return s.substr(0, b1) + s.substr(b2, e2 - b2) + s.substr(e1, b2 - e1) + s.substr(b1, e1 - b1) + s.substr(e2);
    }

    std::mt19937 rng_;
};

// Say texts a teammate might send, for the hearing path of the replay.
std::vector<std::string> teammateSays()
{
    std::vector<std::string> says;
    const auto add = [&](const SayMessage& m) {
        std::string text;
        // Only messages whose appendTo succeeds are kept.
        if (m.appendTo(text)) says.push_back(text);
    };
    add(BallMessage(Vector2D(10.0, -5.0), Vector2D(1.2, 0.4)));
    add(PassMessage(7, Vector2D(20.0, 10.0), Vector2D(0.0, 0.0), Vector2D(2.0, 1.0)));
    add(InterceptMessage(false, 9, 12));
    add(GoalieMessage(1, Vector2D(50.0, 2.0), AngleDeg(170.0)));
    add(OnePlayerMessage(15, Vector2D(-30.0, 20.0)));
    add(BallPlayerMessage(Vector2D(1.0, 1.0), Vector2D(0.5, 0.0), 4, Vector2D(3.0, 3.0), AngleDeg(45.0)));
    add(DribbleMessage(Vector2D(30.0, -30.0), 3));
    add(WaitRequestMessage());
    return says;
}

// The recorded traffic with a teammate's say after every sense_body.
std::vector<std::string> trafficWithSays(const std::string& file)
{
    const std::vector<std::string> says = teammateSays();
    std::vector<std::string> out;
    std::size_t k = 0;
    for (const std::string& line : readLines(file)) {
        out.push_back(line);
        if (line.rfind("(sense_body ", 0) == 0 && !says.empty()) {
            // "(sense_body " is 12 characters, so the time starts at index 12: "(sense_body 37
            // (view..." gives "37".
            const std::size_t sp = line.find(' ', 12);
            const std::string time = line.substr(12, sp - 12);
            // A hear from teammate 3 at direction -30 in the same cycle, cycling through the says.
            out.push_back("(hear " + time + " -30 our 3 \"" + says[k++ % says.size()] + "\")");
        }
    }
    return out;
}

long timeOfLine(const std::string& line)
{
    const std::vector<Token> tokens = tokenize(line);
    // -1 when there is no third token or it is not an integer.
    if (tokens.size() < 3) return -1;
    const std::optional<long> t = SExp::atom(line.substr(tokens[2].begin, tokens[2].end - tokens[2].begin)).integer();
    return t ? *t : -1;
}

}  // namespace

// Every message of the recorded sessions mutated, in several rounds with fixed seeds.
TEST_F(WorldFuzz, MutatedServerTrafficKeepsTheWorldFinite)
{
    struct Session {
        const char* file;
        bool goalie;
    };
    // A field player and a goalie, so both init paths are replayed.
    const Session sessions[] = {{"player-alpha-2.txt", false}, {"player-alpha-1-goalie.txt", true}};
    constexpr int ROUNDS = 30;
    int fed = 0, reached = 0;
    for (const Session& session : sessions) {
        const std::vector<std::string> traffic = trafficWithSays(session.file);
        ASSERT_GT(traffic.size(), 200u) << session.file;
        for (int round = 0; round < ROUNDS; ++round) {
            resetParams();
            ReplayPlayer player(session.goalie);
            // Fixed seeds per round and session, so a failure repeats with the same mutations.
            Mutator mutator(static_cast<std::uint32_t>(1000 * round + (session.goalie ? 7 : 3)));
            long prev_time = 0;
            for (const std::string& line : traffic) {
                // The parameters are taken as sent (their own parsers are tested with the
                // parameters); the init reply is mutated in later rounds only, so that most
                // rounds get a side and a number.
                const bool keep = isParamMessage(line) || (line.rfind("(init ", 0) == 0 && round < 3);
                const std::string text = keep ? line : mutator.mutate(line, prev_time);
                const long t = timeOfLine(line);
                // The time comes from the unmutated line, so later time mutations build on the
                // real clock.
                if (t >= 0) prev_time = t;
                ++fed;
                if (player.feed(text)) ++reached;
                // Until an init is accepted the model has no side or number to check.
                if (!player.inited) continue;
                const std::vector<std::string> faults = checkWorld(player.wm);
                ASSERT_TRUE(faults.empty()) << session.file << " round " << round << " after: " << text
                                            << joined(faults);
            }
        }
    }
    // Mutations reject many messages, but many more still reach the model.
    EXPECT_GT(reached, fed / 4) << reached << " of " << fed;
}

// Valid structs with extreme contents, fed directly: the parsers' bounds are not the only guard.
TEST_F(WorldFuzz, HostileSensorStructsKeepTheWorldFinite)
{
    for (const std::string& line : readLines("player-alpha-2.txt")) {
        // The parameters of the recorded session are loaded as sent; only the sensor structs below
        // are hostile.
        if (!isParamMessage(line)) continue;
        const std::optional<SExp> msg = parse_sexp(line);
        ASSERT_TRUE(msg);
        if (msg->head() == "server_param") ServerParam::instance().parse(*msg);
        if (msg->head() == "player_param") PlayerParam::instance().parse(*msg);
        if (msg->head() == "player_type") PlayerTypeSet::instance().parse(*msg);
    }
    // 1e9, the largest finite double and the smallest subnormal, mixed below with zero and
    // negative values.
    const double BIG = 1.0e9, HUGE_D = 1.0e308, TINY = 5e-324;
    const double dists[] = {0.0, TINY, 1.0e-9, 0.5, 200.0, BIG, HUGE_D, -1.0, -HUGE_D};
    const double dirs[] = {0.0, -180.0, 180.0, 359.9, -360.0, 720.0, BIG, -HUGE_D, TINY};
    const char* marker_names[] = {"f c", "g l", "g r", "f p r c", "f t 0", "F", "G", "f x y", "", "f l b 30", "zzz"};

    for (int side = 0; side < 2; ++side) {
        WorldModel wm;
        boost::shared_ptr<AudioMemory> memory = boost::make_shared<AudioMemory>();
        wm.setAudioMemory(memory);
        wm.init("Alpha", side == 0 ? LEFT : RIGHT, 2, false);
        wm.updatePlayMode("play_on", GameTime(0, 0));
        std::mt19937 rng(42u + static_cast<std::uint32_t>(side));
        // sizeof over sizeof gives the element count of a built-in array, so pick takes a uniform
        // element.
        const auto pick = [&](const auto& arr) { return arr[rng() % (sizeof(arr) / sizeof(arr[0]))]; };
        for (long cycle = 1; cycle <= 80; ++cycle) {
            const GameTime now(cycle, 0);
            BodySensor body;
            body.time = cycle;
            // The modulo patterns make the extreme body values land on different cycles and in
            // different mixes.
            body.stamina = (cycle % 3 == 0) ? HUGE_D : 8000.0;
            body.effort = (cycle % 4 == 0) ? 10.0 : 1.0;
            body.stamina_capacity = (cycle % 5 == 0) ? -1.0 : HUGE_D;
            body.speed = (cycle % 2 == 0) ? BIG : 0.0;
            body.speed_dir = pick(dirs);
            body.neck = pick(dirs);
            body.arm_target_dist = pick(dists);
            body.arm_target_dir = pick(dirs);
            body.arm_expires = (cycle % 7 == 0) ? 5 : 0;
            body.dash_count = static_cast<int>(cycle % 3 == 0 ? 2147483647 : cycle);
            body.tackle_expires = (cycle % 11 == 0) ? 2147483647 : 0;
            body.foul_charged = (cycle % 13 == 0) ? 2147483647 : 0;
            body.focus_dist = pick(dists);
            body.focus_dir = pick(dirs);
            wm.updateAfterSenseBody(body, CommandRecord(), now);

            VisualSensor see;
            see.time = cycle;
            const int markers = static_cast<int>(rng() % 60);
            for (int i = 0; i < markers; ++i) {
                SeenMarker m;
                m.name = pick(marker_names);
                m.dist = pick(dists);
                m.dir = pick(dirs);
                if (rng() % 2) {
                    m.dist_chg = pick(dists);
                    m.dir_chg = pick(dirs);
                }
                see.markers.push_back(m);
            }
            for (int i = 0; i < static_cast<int>(rng() % 8); ++i) {
                SeenLine l;
                l.side = "lrtbx"[rng() % 5];
                l.dist = pick(dists);
                l.dir = pick(dirs);
                see.lines.push_back(l);
            }
            if (rng() % 4 != 0) {
                SeenBall ball;
                ball.close_form = rng() % 2;
                if (rng() % 5) ball.dist = pick(dists);
                ball.dir = pick(dirs);
                if (rng() % 2) {
                    ball.dist_chg = pick(dists);
                    ball.dir_chg = pick(dirs);
                }
                see.ball = ball;
            }
            // Far more players than a match holds, with repeated and impossible numbers.
            const int players = (cycle % 10 == 0) ? 200 : static_cast<int>(rng() % 30);
            for (int i = 0; i < players; ++i) {
                SeenPlayer p;
                const int team = static_cast<int>(rng() % 3);
                p.team = team == 0 ? "Alpha" : team == 1 ? "Beta" : "";
                const int unums[] = {UNUM_UNKNOWN, 1, 2, 5, 11, 0, 12, -7, 1000};
                // A player without a team name is always given the unknown number.
                p.unum = p.team.empty() ? UNUM_UNKNOWN : pick(unums);
                p.goalie = rng() % 5 == 0;
                p.close_form = rng() % 6 == 0;
                if (rng() % 6) p.dist = pick(dists);
                p.dir = pick(dirs);
                if (rng() % 2) {
                    p.dist_chg = pick(dists);
                    p.dir_chg = pick(dirs);
                }
                if (rng() % 2) {
                    p.body = pick(dirs);
                    p.head = pick(dirs);
                }
                if (rng() % 4 == 0) p.pointto_dir = pick(dirs);
                p.tackling = rng() % 7 == 0;
                p.kicking = rng() % 7 == 0;
                see.players.push_back(p);
            }
            wm.updateAfterSee(see, now);

            // Heard values at the edges of what the say parsers accept.
            memory->setBall(3, Vector2D(pick(dists), pick(dirs)), Vector2D(pick(dists), 0.0), now);
            memory->setPlayer(4, static_cast<int>(1 + rng() % 22), Vector2D(pick(dirs), pick(dists)), AngleDeg(pick(dirs)), now);
            memory->setGoalie(5, static_cast<int>(rng() % 13), Vector2D(pick(dists), pick(dists)), AngleDeg(pick(dirs)), now);
            memory->setOffsideLine(6, pick(dists), now);
            memory->setDefenseLine(6, -pick(dists), now);
            memory->setPass(7, static_cast<int>(rng() % 13), Vector2D(pick(dists), 1.0), Vector2D(1.0, pick(dirs)),
                            Vector2D(pick(dists), pick(dists)), now);
            memory->setIntercept(8, rng() % 2, static_cast<int>(rng() % 13), static_cast<int>(rng() % 300), now);
            // Every ninth cycle our type changes to a number from 1 to 11.
            if (cycle % 9 == 0) wm.updatePlayerType(false, PlayerTypeChange{static_cast<int>(1 + rng() % 11), std::nullopt});
            // Numbers and type ids here reach beyond their ranges on purpose, negative ids
            // included.
            if (cycle % 17 == 0) wm.setOpponentPlayerType(static_cast<int>(rng() % 13), static_cast<int>(rng() % 40) - 5);
            wm.updateJustBeforeDecision(now);

            const std::vector<std::string> faults = checkWorld(wm);
            ASSERT_TRUE(faults.empty()) << "side " << side << " cycle " << cycle << ":" << joined(faults);
        }
    }
}
