// Coach-side grammar of the server protocol (version 19; older coach formats differ only in
// the optional player flags, which are read tolerantly).
#include <rcsc/coach/coach_message_parser.h>

#include <cmath>

namespace rcsc {

std::string ServerReply::text() const
{
    // Joins the words with single spaces; no words give an empty string.
    std::string out;
    for (const std::string& w : words) {
        if (!out.empty()) out += ' ';
        out += w;
    }
    return out;
}

namespace {

std::optional<double> finiteNumber(const SExp& e)
{
    // Lists, non-numeric atoms, NaN and infinities all give nothing, so the later bounds tests
    // compare only real numbers.
    if (!e.isAtom()) return std::nullopt;
    std::optional<double> v = e.number();
    if (!v || !std::isfinite(*v)) return std::nullopt;
    return v;
}

std::optional<int> unumOf(const SExp& e)
{
    // Accepts only integers in 1..MAX_PLAYER; 0 or 12 give nothing.
    if (!e.isAtom()) return std::nullopt;
    std::optional<long> v = e.integer();
    if (!v || *v < 1 || *v > MAX_PLAYER) return std::nullopt;
    return static_cast<int>(*v);
}

std::optional<long> timeOf(const SExp& e)
{
    // Used for both see_global and hear times.
    if (!e.isAtom()) return std::nullopt;
    std::optional<long> v = e.integer();
    // The server's clock never runs backwards from 0; a huge value is corruption.
    if (!v || *v < 0 || *v > 10000000L) return std::nullopt;
    return v;
}

// Both bounds compare absolute values, so each sign shares one limit from the header.
bool boundedCoord(double v) { return std::fabs(v) <= MAX_GLOBAL_COORD; }
bool boundedSpeed(double v) { return std::fabs(v) <= MAX_GLOBAL_SPEED; }

// ((p "TEAM" UNUM [goalie]) X Y VX VY BODY NECK [POINTDIR] [t|k|f] [y|r])
std::optional<GlobalSeenPlayer> parsePlayer(const SExp& obj)
{
    // obj[0] is the identifier list (p "TEAM" UNUM [goalie]); an empty team name rejects the
    // player.
    const SExp& id = obj[0];
    if (id.size() < 3 || !id[1].isString() || id[1].text().empty()) return std::nullopt;
    GlobalSeenPlayer p;
    p.team = id[1].text();
    std::optional<int> unum = unumOf(id[2]);
    if (!unum) return std::nullopt;
    p.unum = *unum;
    // A fourth identifier element must be the atom goalie, and nothing may follow it.
    if (id.size() >= 4) {
        if (!id[3].isAtom() || id[3].text() != "goalie" || id.size() > 4) return std::nullopt;
        p.goalie = true;
    }
    // Needs the identifier plus six numbers: X Y VX VY BODY NECK.
    if (obj.size() < 7) return std::nullopt;
    double v[6];
    for (int i = 0; i < 6; ++i) {
        std::optional<double> n = finiteNumber(obj[i + 1]);
        if (!n) return std::nullopt;
        v[i] = *n;
    }
    // Body and neck angles beyond ±360 degrees reject the player, as out-of-range positions and
    // speeds do.
    if (!boundedCoord(v[0]) || !boundedCoord(v[1]) || !boundedSpeed(v[2]) || !boundedSpeed(v[3])
        || std::fabs(v[4]) > 360.0 || std::fabs(v[5]) > 360.0) {
        return std::nullopt;
    }
    p.pos = Vector2D(v[0], v[1]);
    p.vel = Vector2D(v[2], v[3]);
    p.body = v[4];
    p.neck = v[5];
    // Index 7 is taken as a pointing direction only when it reads as a finite number; otherwise it
    // is tried as the first flag. A pointing direction beyond ±360 rejects the player.
    std::size_t i = 7;
    if (i < obj.size()) {
        if (std::optional<double> dir = finiteNumber(obj[i])) {
            if (std::fabs(*dir) > 360.0) return std::nullopt;
            p.pointto_dir = *dir;
            ++i;
        }
    }
    // Each remaining element must be a known flag; any other rejects the whole player. Card flags
    // overwrite each other, so y followed by r ends as Red.
    for (; i < obj.size(); ++i) {
        const SExp& flag = obj[i];
        if (!flag.isAtom()) return std::nullopt;
        const std::string& t = flag.text();
        if (t == "k") p.kicking = true;
        else if (t == "t") p.tackling = true;
        else if (t == "f") p.fouled = true;
        else if (t == "y") p.card = CardKind::Yellow;
        else if (t == "r") p.card = CardKind::Red;
        else return std::nullopt;
    }
    return p;
}

std::optional<GlobalSeenBall> parseBall(const SExp& obj)
{
    // Layout is ((b) X Y VX VY); elements after the four numbers are ignored.
    if (obj.size() < 5) return std::nullopt;
    double v[4];
    for (int i = 0; i < 4; ++i) {
        std::optional<double> n = finiteNumber(obj[i + 1]);
        if (!n) return std::nullopt;
        v[i] = *n;
    }
    if (!boundedCoord(v[0]) || !boundedCoord(v[1]) || !boundedSpeed(v[2]) || !boundedSpeed(v[3])) {
        return std::nullopt;
    }
    return GlobalSeenBall{Vector2D(v[0], v[1]), Vector2D(v[2], v[3])};
}

void setError(std::string* error, const std::string& reason)
{
    // error may be null, as the public parsers allow.
    if (error) *error = reason;
}

std::optional<CoachMessage> parseHear(const SExp& msg, std::string* error)
{
    // (hear T referee MODE) gives a referee message and (hear T (p "TEAM" U) TEXT) a player
    // message. Any other sender yields monostate, not an error.
    std::optional<long> time = timeOf(msg[1]);
    if (!time || msg.size() < 4) {
        setError(error, "bad hear");
        return std::nullopt;
    }
    const SExp& who = msg[2];
    if (who.isAtom() && who.text() == "referee") {
        if (!msg[3].isAtom() || msg[3].text().empty()) {
            setError(error, "bad referee message");
            return std::nullopt;
        }
        return CoachMessage(RefereeHear{*time, msg[3].text()});
    }
    if (who.isList() && who.head() == "p") {
        std::optional<int> unum = unumOf(who[2]);
        // The player's text may arrive quoted or bare.
        if (!who[1].isString() || !unum || !(msg[3].isString() || msg[3].isAtom())) {
            setError(error, "bad player message");
            return std::nullopt;
        }
        return CoachMessage(PlayerHear{*time, who[1].text(), *unum, msg[3].text()});
    }
    // Coach language from the other coach or a trainer: nothing we use.
    return CoachMessage(std::monostate{});
}

std::optional<CoachMessage> parseReply(const SExp& msg, ServerReply::Kind kind, std::string* error)
{
    ServerReply reply;
    reply.kind = kind;
    // Words start after the head, so (error no_such_team) keeps just no_such_team. A list
    // argument, as in (ok look 10 (...)), becomes the word (...).
    for (std::size_t i = 1; i < msg.size(); ++i) {
        // (ok look T objs...) and (ok team_names (team l A) ...) carry lists; only the words
        // matter to us, so lists are kept as a placeholder.
        reply.words.push_back(msg[i].isList() ? std::string("(...)") : msg[i].text());
    }
    // A bare (ok) or (error), with nothing after the head, is rejected.
    if (reply.words.empty()) {
        setError(error, "empty reply");
        return std::nullopt;
    }
    return CoachMessage(std::move(reply));
}

}  // namespace

std::optional<SeeGlobalMessage> parse_see_global(const SExp& msg, int* rejected)
{
    // The head and time are checked before any object. A bad time drops the whole message, while
    // bad objects are only counted.
    if (msg.head() != "see_global") return std::nullopt;
    std::optional<long> time = timeOf(msg[1]);
    if (!time) return std::nullopt;
    SeeGlobalMessage see;
    see.time = *time;
    int bad = 0;
    for (std::size_t i = 2; i < msg.size(); ++i) {
        const SExp& obj = msg[i];
        // Each object must be a list whose first element is itself a list naming its kind, for
        // example ((b) 0 0 0 0).
        if (!obj.isList() || !obj[0].isList()) {
            ++bad;
            continue;
        }
        const std::string& kind = obj[0].head();
        // Goals are skipped without counting as rejected.
        if (kind == "g") continue;  // the goals stand still
        if (kind == "b") {
            // A later ball entry replaces an earlier one; a bad entry keeps the earlier ball and
            // is counted.
            if (std::optional<GlobalSeenBall> b = parseBall(obj)) see.ball = *b;
            else ++bad;
        } else if (kind == "p") {
            if (std::optional<GlobalSeenPlayer> p = parsePlayer(obj)) see.players.push_back(std::move(*p));
            else ++bad;
        } else {
            ++bad;
        }
    }
    // For example, 22 players, a ball and one unknown object keep the players and the ball, with
    // rejected set to 1.
    if (rejected) *rejected = bad;
    return see;
}

std::optional<CoachMessage> parse_coach_message(const SExp& msg, std::string* error)
{
    // Anything that is not a list with a head is rejected outright.
    if (!msg.isList() || msg.head().empty()) {
        setError(error, "not a message");
        return std::nullopt;
    }
    const std::string& head = msg.head();
    if (head == "see_global") {
        int rejected = 0;
        std::optional<SeeGlobalMessage> see = parse_see_global(msg, &rejected);
        if (!see) {
            setError(error, "bad see_global time");
            return std::nullopt;
        }
        // The message is still returned; the error only reports how many objects were dropped.
        if (rejected > 0) setError(error, std::to_string(rejected) + " bad object(s) left out");
        return CoachMessage(std::move(*see));
    }
    if (head == "hear") return parseHear(msg, error);
    if (head == "init") {
        const std::string& side = msg[1].text();
        // Only exactly (init l ok) or (init r ok) is accepted.
        if (msg.size() == 3 && msg[2].text() == "ok" && (side == "l" || side == "r")) {
            return CoachMessage(CoachInitReply{side == "l" ? LEFT : RIGHT});
        }
        setError(error, "bad init reply");
        return std::nullopt;
    }
    if (head == "change_player_type") {
        std::optional<int> unum = unumOf(msg[1]);
        // The type is optional; when it is absent, n.type is not set here. A type that is present
        // must be an integer in 0..1000.
        if (!unum || msg.size() > 3) {
            setError(error, "bad change_player_type");
            return std::nullopt;
        }
        ChangePlayerTypeNotice n;
        n.unum = *unum;
        if (msg.size() == 3) {
            std::optional<long> t = msg[2].isAtom() ? msg[2].integer() : std::nullopt;
            if (!t || *t < 0 || *t > 1000) {
                setError(error, "bad change_player_type");
                return std::nullopt;
            }
            n.type = static_cast<int>(*t);
        }
        return CoachMessage(n);
    }
    // The three reply heads share one parser and differ only in kind.
    if (head == "ok") return parseReply(msg, ServerReply::Kind::Ok, error);
    if (head == "error") return parseReply(msg, ServerReply::Kind::Error, error);
    if (head == "warning") return parseReply(msg, ServerReply::Kind::Warning, error);
    if (head == "clang") {
        // Expects (clang (ver (p "TEAM" U [goalie]) MIN MAX)); the goalie word is optional, and
        // only its text is compared.
        const SExp& ver = msg[1];
        const SExp& who = ver[1];
        std::optional<int> unum = unumOf(who[2]);
        std::optional<long> lo = ver[2].isAtom() ? ver[2].integer() : std::nullopt;
        std::optional<long> hi = ver[3].isAtom() ? ver[3].integer() : std::nullopt;
        if (ver.head() != "ver" || who.head() != "p" || !who[1].isString() || !unum || !lo || !hi) {
            setError(error, "bad clang");
            return std::nullopt;
        }
        ClangVerNotice n;
        n.team = who[1].text();
        n.unum = *unum;
        n.goalie = who[3].text() == "goalie";
        n.min = static_cast<int>(*lo);
        n.max = static_cast<int>(*hi);
        return CoachMessage(n);
    }
    // Parameter messages keep the whole S-expression; CoachAgent::handleParam parses it into the
    // parameter singletons.
    if (head == "server_param") return CoachMessage(ParamMessage{ParamMessage::Kind::Server, msg});
    if (head == "player_param") return CoachMessage(ParamMessage{ParamMessage::Kind::Player, msg});
    if (head == "player_type") return CoachMessage(ParamMessage{ParamMessage::Kind::Type, msg});
    if (head == "think") return CoachMessage(ThinkNotice{});
    // Unknown heads are not errors: they give monostate and leave error untouched.
    return CoachMessage(std::monostate{});
}

std::optional<CoachMessage> parse_coach_message(std::string_view text, std::string* error)
{
    // Reads the text as an S-expression first; a reader failure without a reason is reported as
    // unreadable.
    std::string why;
    std::optional<SExp> sexp = parse_sexp(text, &why);
    if (!sexp) {
        setError(error, why.empty() ? std::string("unreadable") : why);
        return std::nullopt;
    }
    return parse_coach_message(*sexp, error);
}

}  // namespace rcsc
