// Hostile input for the online coach: the recorded coach session mutated line by line (bytes,
// tokens, numbers, times, uniform numbers, repeated objects) through the coach's parser into
// its GlobalWorldModel, as the coach agent feeds it. After every line the model must hold
// finite values, numbers in range and one entry per player.
#include <rcsc/coach/coach_message_parser.h>
#include <rcsc/coach/global_world_model.h>
#include <rcsc/message/audio_memory.h>
#include <rcsc/message/say_message_decoder.h>
#include <rcsc/message/say_message_parsers.h>

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <random>
#include <set>
#include <string>
#include <vector>

using namespace rcsc;

namespace {

// Reads the recorded coach session one line per entry. If the fixture is missing, the stream fails
// quietly and the vector comes back empty, so the size assertion in the test stops the run instead
// of fuzzing nothing.
std::vector<std::string> sessionLines()
{
    std::ifstream in(std::string(FIXTURE_DIR) + "/server-v19/coach-alpha.txt");
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Blank-separated tokens with parentheses and quoted strings on their own.
std::vector<std::pair<std::size_t, std::size_t>> tokens(const std::string& s)
{
    // Returns half-open [begin, end) offsets into s, not copies. For example, `(hear 3 "x")` gives
    // (0,1) for "(", (1,5) for "hear", (6,7) for "3", (8,11) for the quoted "x" and (11,12) for
    // ")".
    std::vector<std::pair<std::size_t, std::size_t>> out;
    std::size_t i = 0;
    while (i < s.size()) {
        if (s[i] == ' ') {
            ++i;
        } else if (s[i] == '(' || s[i] == ')') {
            out.emplace_back(i, i + 1);
            ++i;
        } else if (s[i] == '"') {
            const std::size_t j = s.find('"', i + 1);
            // A quote with no closing partner takes the rest of the line as one token.
            const std::size_t e = j == std::string::npos ? s.size() : j + 1;
            out.emplace_back(i, e);
            i = e;
        } else {
            std::size_t j = i;
            while (j < s.size() && s[j] != ' ' && s[j] != '(' && s[j] != ')' && s[j] != '"') ++j;
            out.emplace_back(i, j);
            i = j;
        }
    }
    return out;
}

const char* const HOSTILE[] = {"1e308", "-1e308", "1e309", "nan", "inf", "-inf", "0", "-1", "12", "99", "1e9",
                               "-1e9", "2147483648", "9223372036854775808", "5e-324", "-0", "0x1p3", "1.5.5", "1e",
                               "\"Alpha\"", "\"Beta\"", "\"Gamma\""};

// One to three random changes of a line.
std::string mutate(std::string s, std::mt19937& rng)
{
    // Yields 0 to n-1 and returns 0 for n == 0, so the modulo never divides by zero.
    const auto below = [&](std::size_t n) { return n == 0 ? 0 : static_cast<std::size_t>(rng() % n); };
    const int n = 1 + static_cast<int>(below(3));
    for (int k = 0; k < n && !s.empty(); ++k) {
        // Tokens are found again on each pass because the previous change moved every offset after
        // it.
        const auto toks = tokens(s);
        if (toks.empty()) break;
        const auto [b, e] = toks[below(toks.size())];
        switch (below(7)) {
        case 0:
            // Half the time this writes a printable byte (32 to 126); otherwise it writes any
            // byte, including control and high bytes. The chosen token is ignored here.
            s[below(s.size())] = static_cast<char>(below(2) ? 32 + below(95) : below(256));
            break;
        case 1:
            // Drops the token but leaves a blank, so its neighbours do not merge into one word.
            s = s.substr(0, b) + " " + s.substr(e);
            break;
        case 2:
            s = s.substr(0, e) + " " + s.substr(b, e - b) + s.substr(e);
            break;
        case 3:
        case 4:
            // Cases 3 and 4 both land here, so 2 of 7 changes swap a token for a hostile number or
            // team name.
            s = s.substr(0, b) + HOSTILE[below(sizeof(HOSTILE) / sizeof(HOSTILE[0]))] + s.substr(e);
            break;
        case 5:
            // Cuts the line at a random point, which often leaves unbalanced parentheses.
            s = s.substr(0, below(s.size()));
            break;
        default: {  // a player or ball entry repeated, as a hostile see_global might
            // The search starts at a random offset, so only a player entry after that point can be
            // repeated. When none is found, the line stays as it is.
            const std::size_t at = s.find("((p ", below(s.size()));
            if (at == std::string::npos) break;
            const std::size_t end = s.find(")) ", at);
            if (end == std::string::npos) break;
            // The copied text runs from "((p " through the next "))" that is followed by a blank,
            // so it may span more than one entry.
            const std::string item = s.substr(at, end + 2 - at);
            // Each copy is inserted at the same offset, ahead of the original, and ends in a
            // blank.
            for (int r = 0; r < 1 + static_cast<int>(below(30)); ++r) s.insert(at, item + " ");
            break;
        }
        }
    }
    return s;
}

// The first broken invariant of the model, or empty.
std::string modelFault(const GlobalWorldModel& wm)
{
    const auto finite = [](const Vector2D& v) {
        // A finite but huge value such as 1e308 also counts as a fault, because the magnitude must
        // stay under 1e4.
        return std::isfinite(v.x) && std::isfinite(v.y) && std::fabs(v.x) < 1.0e4 && std::fabs(v.y) < 1.0e4;
    };
    // Angles must be normalized to within ±180 degrees, with a small tolerance for rounding.
    const auto angle = [](const AngleDeg& a) { return std::isfinite(a.degree()) && std::fabs(a.degree()) <= 180.0 + 1e-6; };
    if (!finite(wm.ball().pos()) || !finite(wm.ball().vel())) return "ball";
    for (const auto* list : {&wm.teammates(), &wm.opponents()}) {
        if (list->size() > static_cast<std::size_t>(MAX_PLAYER)) return "more than a team";
        std::set<int> seen;
        for (const GlobalPlayerObject* p : *list) {
            if (!p) return "null player";
            if (p->unum() < 1 || p->unum() > MAX_PLAYER) return "unum " + std::to_string(p->unum());
            // The seen set catches one player entered twice, which is what the repeated entries
            // from mutate aim at.
            if (!seen.insert(p->unum()).second) return "player " + std::to_string(p->unum()) + " twice";
            if (!finite(p->pos()) || !finite(p->vel())) return "player position or velocity";
            if (!angle(p->body()) || !angle(p->neck()) || !angle(p->pointtoDir())) return "player angle";
            // Type -1 is allowed. Only values below it are faults.
            if (p->type() < -1) return "player type";
        }
    }
    // The loops go one step past each end of the uniform numbers and include NEUTRAL, so heteroID
    // is also probed with arguments outside the team. Every answer must lie in -1 to 99.
    for (int unum = 0; unum <= MAX_PLAYER + 1; ++unum) {
        for (SideID side : {LEFT, RIGHT, NEUTRAL}) {
            const int t = wm.heteroID(side, unum);
            if (t < -1 || t > 99) return "heteroID " + std::to_string(t);
        }
    }
    if (wm.time().stopped() < 0) return "negative stopped count";
    if (wm.freeformSendCount() < 0) return "freeform count";
    return "";
}

}  // namespace

TEST(CoachFuzz, MutatedSessionKeepsTheModelFinite)
{
    const std::vector<std::string> lines = sessionLines();
    // Guards against a missing or empty fixture.
    ASSERT_GT(lines.size(), 100u);
    int parsed = 0, total = 0;
    for (std::uint32_t round = 0; round < 40; ++round) {
        // Round r always uses seed 500 + r, so a failing round replays the same mutations.
        std::mt19937 rng(500u + round);
        GlobalWorldModel wm;
        // The decoder's parsers and the model share this memory, so say messages decoded below are
        // where the model reads them.
        boost::shared_ptr<AudioMemory> memory = boost::make_shared<AudioMemory>();
        wm.setAudioMemory(memory);
        SayMessageDecoder decoder;
        decoder.addParser(boost::make_shared<BallMessageParser>(memory));
        decoder.addParser(boost::make_shared<OnePlayerMessageParser>(memory));
        decoder.addParser(boost::make_shared<BallPlayerMessageParser>(memory));
        decoder.addParser(boost::make_shared<FreeMessageParser<5>>(memory));
        std::vector<std::pair<int, double>> decays;
        // Gives 18 types decays from 0.4 (id 0) to 0.485 (id 17).
        for (int id = 0; id < 18; ++id) decays.emplace_back(id, 0.4 + 0.005 * id);
        wm.setPlayerTypeDecays(decays);
        // see_global is applied only after an init reply has been read, as the agent does.
        bool connected = false;
        for (const std::string& line : lines) {
            // Leave most of the early lines alone so that most rounds connect and see.
            const std::string text = (round % 4 == 0 || rng() % 10 < 7) ? mutate(line, rng) : line;
            ++total;
            std::string error;
            const std::optional<CoachMessage> msg = parse_coach_message(text, &error);
            // Lines the parser rejects still count toward total, which feeds the ratio checked at
            // the end.
            if (!msg) continue;
            ++parsed;
            if (const auto* init = std::get_if<CoachInitReply>(&*msg)) {
                connected = true;
                wm.init("Alpha", init->side);
            } else if (const auto* see = std::get_if<SeeGlobalMessage>(&*msg)) {
                if (connected) wm.updateSeeGlobal(*see);
            } else if (const auto* ref = std::get_if<RefereeHear>(&*msg)) {
                wm.updateReferee(*ref);
            } else if (const auto* hear = std::get_if<PlayerHear>(&*msg)) {
                // Only "Alpha" players' words are decoded, under the unum the server reported.
                if (hear->team == "Alpha") decoder.decode(hear->unum, 0.0, hear->text, wm.time());
            } else if (const auto* change = std::get_if<ChangePlayerTypeNotice>(&*msg)) {
                wm.updateChangePlayerType(*change);
            } else if (const auto* reply = std::get_if<ServerReply>(&*msg)) {
                const auto& w = reply->words;
                // Only an ok reply of exactly three words, such as "change_player_type 2 3", sets
                // a type. Words that are not integers are skipped.
                if (reply->kind == ServerReply::Kind::Ok && w.size() == 3 && w[0] == "change_player_type") {
                    const auto u = SExp::atom(w[1]).integer();
                    const auto t = SExp::atom(w[2]).integer();
                    if (u && t) wm.setOurPlayerType(static_cast<int>(*u), static_cast<int>(*t));
                }
            }
            // The result is ignored; the call puts the freeform check through each hostile time
            // before freeformSendCount is checked.
            wm.canSendFreeform();
            const std::string fault = modelFault(wm);
            // Stops at the first fault and prints the round and the mutated line, which the seed
            // makes reproducible.
            ASSERT_EQ(fault, "") << "round " << round << " after: " << text;
        }
    }
    // More than a quarter of the lines must still parse, so the mutations reach the model and are
    // not all rejected by the parser.
    EXPECT_GT(parsed, total / 4) << parsed << " of " << total;
}
