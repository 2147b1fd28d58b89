// Parsers of the server's messages to a player. Every value is range-checked here so that
// the world model only ever meets finite numbers inside the pitch's plausible bounds.
#include <rcsc/protocol/player_message_parser.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace rcsc {

namespace {

// Bounds of the values the server can send; anything outside means a corrupted or hostile
// message. Angles the server normalises stay within one turn.
constexpr double MAX_ANGLE = 360.0;
// Upper bound for stamina and, scaled by 100, for the stamina capacity read in readBodyItem.
constexpr double MAX_STAMINA = 1.0e6;
// Upper bound for the self speed of a sense_body; speed itself may not be negative.
constexpr double MAX_SPEED = 50.0;
// Bound for the distance and direction changes of seen objects, applied on both sides as [-1000,
// 1000] by validChange.
constexpr double MAX_CHANGE = 1000.0;
// Upper bound for cycle stamps and command counters; it fits an int, so the cast in readCounter
// cannot overflow.
constexpr long MAX_COUNTER = 100000000L;
// Highest player type id accepted by parse_change_player_type.
constexpr int MAX_PLAYER_TYPE_ID = 99;

// Both bounds are inclusive; an element that does not read as a number yields nullopt just as an
// out-of-range one does, so callers cannot tell the two cases apart.
std::optional<double> numberIn(const SExp& e, double lo, double hi) {
    const std::optional<double> v = e.number();
    if (!v || *v < lo || *v > hi) return std::nullopt;
    return v;
}

// Integer counterpart of numberIn with the same inclusive bounds, e.g. integerIn(e, 1, 11) accepts
// 1 and 11 and rejects 0.
std::optional<long> integerIn(const SExp& e, long lo, long hi) {
    const std::optional<long> v = e.integer();
    if (!v || *v < lo || *v > hi) return std::nullopt;
    return v;
}

// Cycle stamps of sense_body, see and hear; a negative stamp or one above MAX_COUNTER rejects the
// whole message.
std::optional<long> parseTime(const SExp& e) { return integerIn(e, 0, MAX_COUNTER); }

// Player numbers run from 1 to MAX_PLAYER; the bound keeps the narrowing to int lossless.
std::optional<int> parseUnum(const SExp& e) {
    const std::optional<long> v = integerIn(e, 1, MAX_PLAYER);
    if (!v) return std::nullopt;
    return static_cast<int>(*v);
}

// ---------------------------------------------------------------- sense_body

// Reads `(name v1 v2 ...)` into the given doubles with their bounds. False when the list
// is short or a value is out of range.
struct Slot {
    // Written only when its own value passes; earlier slots of the same item may already have been
    // written when a later one fails.
    double* target;
    // Inclusive range handed to numberIn.
    double lo;
    double hi;
};

// Slot k reads element k + 1, skipping the head; trailing elements beyond the slots are ignored.
// On false the body may hold a partly written item, which parse_sense_body then discards together
// with the whole body.
bool readNumbers(const SExp& item, std::initializer_list<Slot> slots) {
    std::size_t i = 1;
    for (const Slot& s : slots) {
        if (i >= item.size()) return false;
        const std::optional<double> v = numberIn(item[i], s.lo, s.hi);
        if (!v) return false;
        *s.target = *v;
        ++i;
    }
    return true;
}

// Accepts exactly (name n) with n in [0, MAX_COUNTER]; an extra element rejects the item.
bool readCounter(const SExp& item, int* target) {
    const std::optional<long> v = integerIn(item[1], 0, MAX_COUNTER);
    if (item.size() != 2 || !v) return false;
    *target = static_cast<int>(*v);
    return true;
}

// `(sub v)` inside a compound item, e.g. (arm (movable 4) ...).
bool readSubCounter(const SExp& item, const char* name, int* target) {
    // When the sub-item is absent the target keeps its previous value and the item is still
    // accepted.
    const SExp* sub = item.find(name);
    if (!sub) return true;  // tolerated: older or trimmed formats
    return readCounter(*sub, target);
}

// Both words must be known; (view_mode high wide) sets High and Wide, while (view_mode high
// medium) fails after the quality has already been set.
bool readViewMode(const SExp& item, BodySensor& body) {
    if (item.size() != 3) return false;
    const std::string& q = item[1].text();
    const std::string& w = item[2].text();
    if (q == "high") body.view_quality = ViewQualityKind::High;
    else if (q == "low") body.view_quality = ViewQualityKind::Low;
    else return false;
    if (w == "narrow") body.view_width = ViewWidthKind::Narrow;
    else if (w == "normal") body.view_width = ViewWidthKind::Normal;
    else if (w == "wide") body.view_width = ViewWidthKind::Wide;
    else return false;
    return true;
}

// Each sub-item is optional; a present target must carry a distance and a direction in range, and
// values after those two are ignored.
bool readArm(const SExp& item, BodySensor& body) {
    if (!readSubCounter(item, "movable", &body.arm_movable)) return false;
    if (!readSubCounter(item, "expires", &body.arm_expires)) return false;
    if (!readSubCounter(item, "count", &body.pointto_count)) return false;
    if (const SExp* target = item.find("target")) {
        if (!readNumbers(*target, {{&body.arm_target_dist, 0.0, MAX_SEEN_DISTANCE},
                                   {&body.arm_target_dir, -MAX_ANGLE, MAX_ANGLE}})) {
            return false;
        }
    }
    return true;
}

// Three target forms: absent keeps the previous attention, (target none) resets it to NEUTRAL and
// number 0, and (target SIDE UNUM) sets it; any other shape fails the item.
bool readFocus(const SExp& item, BodySensor& body) {
    if (!readSubCounter(item, "count", &body.attentionto_count)) return false;
    const SExp* target = item.find("target");
    if (!target) return true;
    if (target->size() == 2 && target->operator[](1).text() == "none") {
        body.attention_side = NEUTRAL;
        body.attention_unum = 0;
        return true;
    }
    if (target->size() != 3) return false;
    const std::optional<SideID> side = parse_side((*target)[1].text());
    const std::optional<int> unum = parseUnum((*target)[2]);
    if (!side || !unum) return false;
    body.attention_side = *side;
    body.attention_unum = *unum;
    return true;
}

// Only sets flags, never clears one; (collision) and (collision none) set nothing and still
// succeed.
bool readCollision(const SExp& item, BodySensor& body) {
    for (std::size_t i = 1; i < item.size(); ++i) {
        const SExp& c = item[i];
        // An entry may be a bare atom such as ball or a list such as (ball); both are matched by
        // their name.
        if (c.isAtom() && c.text() == "none") continue;
        const std::string& what = c.isList() ? c.head() : c.text();
        if (what == "ball") body.collision_ball = true;
        else if (what == "player") body.collision_player = true;
        else if (what == "post") body.collision_post = true;
        else return false;
    }
    return true;
}

// The card word must be none, yellow or red; without a card sub-item the previous value stays.
bool readFoul(const SExp& item, BodySensor& body) {
    if (!readSubCounter(item, "charged", &body.foul_charged)) return false;
    if (const SExp* card = item.find("card")) {
        const std::string& c = (*card)[1].text();
        if (c == "none") body.card = BodySensor::Card::None;
        else if (c == "yellow") body.card = BodySensor::Card::Yellow;
        else if (c == "red") body.card = BodySensor::Card::Red;
        else return false;
    }
    return true;
}

// Dispatches on the item's head; a non-list item fails, and with it the whole sense_body.
bool readBodyItem(const SExp& item, BodySensor& body) {
    if (!item.isList()) return false;
    const std::string& name = item.head();
    if (name == "view_mode") return readViewMode(item, body);
    // Exactly two values give stamina and effort only; every other length demands the capacity as
    // a third value, so (stamina 4000) fails.
    if (name == "stamina") {
        if (item.size() == 3) {
            return readNumbers(item, {{&body.stamina, 0.0, MAX_STAMINA}, {&body.effort, 0.0, 10.0}});
        }
        return readNumbers(item, {{&body.stamina, 0.0, MAX_STAMINA},
                                  {&body.effort, 0.0, 10.0},
                                  {&body.stamina_capacity, -1.0, MAX_STAMINA * 100.0}});
    }
    // (speed S) reads the amount alone; any longer form must also carry a direction.
    if (name == "speed") {
        if (item.size() == 2) return readNumbers(item, {{&body.speed, 0.0, MAX_SPEED}});
        return readNumbers(item, {{&body.speed, 0.0, MAX_SPEED}, {&body.speed_dir, -MAX_ANGLE, MAX_ANGLE}});
    }
    if (name == "head_angle") return readNumbers(item, {{&body.neck, -180.0, 180.0}});
    if (name == "kick") return readCounter(item, &body.kick_count);
    if (name == "dash") return readCounter(item, &body.dash_count);
    if (name == "turn") return readCounter(item, &body.turn_count);
    if (name == "say") return readCounter(item, &body.say_count);
    if (name == "turn_neck") return readCounter(item, &body.turn_neck_count);
    if (name == "catch") return readCounter(item, &body.catch_count);
    if (name == "move") return readCounter(item, &body.move_count);
    if (name == "change_view") return readCounter(item, &body.change_view_count);
    if (name == "change_focus") return readCounter(item, &body.change_focus_count);
    if (name == "arm") return readArm(item, body);
    if (name == "focus") return readFocus(item, body);
    if (name == "tackle") {
        return readSubCounter(item, "expires", &body.tackle_expires)
               && readSubCounter(item, "count", &body.tackle_count);
    }
    if (name == "collision") return readCollision(item, body);
    if (name == "foul") return readFoul(item, body);
    if (name == "focus_point") {
        return readNumbers(item, {{&body.focus_dist, 0.0, MAX_SEEN_DISTANCE},
                                  {&body.focus_dir, -MAX_ANGLE, MAX_ANGLE}});
    }
    return true;  // a field added by a later server: ignored
}

// ---------------------------------------------------------------- see

enum class ObjectKind { Marker, CloseMarker, Line, Ball, CloseBall, Player, ClosePlayer, Unknown };

// Long and short lower-case heads are the ordinary forms; the upper-case heads select the close
// forms, parsed with close = true.
ObjectKind classify(const SExp& name) {
    const std::string& h = name.head();
    if (h == "f" || h == "flag" || h == "g" || h == "goal") return ObjectKind::Marker;
    if (h == "F" || h == "G") return ObjectKind::CloseMarker;
    if (h == "l" || h == "line") return ObjectKind::Line;
    if (h == "b" || h == "ball") return ObjectKind::Ball;
    if (h == "B") return ObjectKind::CloseBall;
    if (h == "p" || h == "player") return ObjectKind::Player;
    if (h == "P") return ObjectKind::ClosePlayer;
    return ObjectKind::Unknown;
}

// Marker name as the short form without brackets: "f p r c", "g l".
std::optional<std::string> markerName(const SExp& name) {
    // Each part must be an atom of 1 to 8 characters; only the first part's long name is
    // shortened, so (flag p r c) gives "f p r c" and (goal r) gives "g r".
    std::string out;
    for (std::size_t i = 0; i < name.size(); ++i) {
        const SExp& part = name[i];
        if (!part.isAtom() || part.text().empty() || part.text().size() > 8) return std::nullopt;
        std::string t = part.text();
        if (i == 0) {
            if (t == "flag") t = "f";
            else if (t == "goal") t = "g";
        }
        if (!out.empty()) out += ' ';
        out += t;
    }
    return out;
}

// The numeric values and the trailing flags of one seen object.
struct ObjectValues {
    // Every numeric value in order, the name list excluded.
    std::vector<double> numbers;
    // Set by a t atom after the numbers.
    bool tackling = false;
    // Set by a k atom after the numbers.
    bool kicking = false;
};

// Flags may only follow all numbers: (... 10 20 k) gives numbers {10, 20} with kicking set, while
// (... 10 k 20) is rejected. Any element that is neither a flag nor a number also rejects the
// object.
std::optional<ObjectValues> readValues(const SExp& obj) {
    ObjectValues v;
    for (std::size_t i = 1; i < obj.size(); ++i) {
        const SExp& e = obj[i];
        if (e.isAtom() && e.text() == "t") { v.tackling = true; continue; }
        if (e.isAtom() && e.text() == "k") { v.kicking = true; continue; }
        if (v.tackling || v.kicking) return std::nullopt;  // numbers after a flag
        const std::optional<double> n = e.number();
        if (!n) return std::nullopt;
        v.numbers.push_back(*n);
    }
    return v;
}

// Inclusive ranges shared by markers, the ball and players.
bool validDist(double d) { return d >= 0.0 && d <= MAX_SEEN_DISTANCE; }
bool validDir(double a) { return a >= -MAX_ANGLE && a <= MAX_ANGLE; }
bool validChange(double c) { return c >= -MAX_CHANGE && c <= MAX_CHANGE; }

// Distance, direction and the optional changes shared by flags and the ball:
// DIR | DIST DIR | DIST DIR DISTCHG DIRCHG.
bool readPolar(const std::vector<double>& n, std::optional<double>* dist, double* dir,
               std::optional<double>* dist_chg, std::optional<double>* dir_chg) {
    // The element count selects the form; three values, or more than four, match none and fail.
    // For example {12.2, -30} sets dist 12.2 and dir -30 and leaves both changes empty.
    switch (n.size()) {
    case 1:
        if (!validDir(n[0])) return false;
        *dir = n[0];
        return true;
    case 2:
    case 4:
        if (!validDist(n[0]) || !validDir(n[1])) return false;
        *dist = n[0];
        *dir = n[1];
        if (n.size() == 4) {
            if (!validChange(n[2]) || !validChange(n[3])) return false;
            *dist_chg = n[2];
            *dir_chg = n[3];
        }
        return true;
    default:
        return false;
    }
}

// The name is built from the whole name list; a t or k flag on a marker rejects it.
bool readMarker(const SExp& obj, bool close, VisualSensor& see) {
    const std::optional<std::string> name = markerName(obj[0]);
    const std::optional<ObjectValues> v = readValues(obj);
    if (!name || !v || v->tackling || v->kicking) return false;
    SeenMarker m;
    m.name = *name;
    std::optional<double> dist;
    if (!readPolar(v->numbers, &dist, &m.dir, &m.dist_chg, &m.dir_chg)) return false;
    // Only the close form may come without a distance; a marker needs one to be useful.
    if (!dist) return false;
    // A close marker must be the bare head, e.g. (F), and may carry no changes.
    if (close && (m.dist_chg || obj[0].size() != 1)) return false;
    m.dist = *dist;
    see.markers.push_back(std::move(m));
    return true;
}

// Only (l X) with X one of l, r, t, b and exactly a distance and a direction is accepted.
bool readLine(const SExp& obj, VisualSensor& see) {
    const SExp& name = obj[0];
    const std::optional<ObjectValues> v = readValues(obj);
    if (name.size() != 2 || !v || v->numbers.size() != 2) return false;
    const std::string& s = name[1].text();
    if (s.size() != 1 || (s[0] != 'l' && s[0] != 'r' && s[0] != 't' && s[0] != 'b')) return false;
    // Line directions are limited to [-180, 180], tighter than the MAX_ANGLE bound used for other
    // objects.
    if (!validDist(v->numbers[0]) || v->numbers[1] < -180.0 || v->numbers[1] > 180.0) return false;
    SeenLine line;
    line.side = s[0];
    line.dist = v->numbers[0];
    line.dir = v->numbers[1];
    see.lines.push_back(line);
    return true;
}

// The ball's name must be the bare head and a flag rejects it; unlike a marker, the direction-only
// form is accepted and leaves dist empty.
bool readBall(const SExp& obj, bool close, VisualSensor& see) {
    const std::optional<ObjectValues> v = readValues(obj);
    if (obj[0].size() != 1 || !v || v->tackling || v->kicking) return false;
    SeenBall b;
    b.close_form = close;
    if (!readPolar(v->numbers, &b.dist, &b.dir, &b.dist_chg, &b.dir_chg)) return false;
    see.ball = b;  // a second ball entry (never sent) replaces the first
    return true;
}

// Identity is checked first, values after; a rejected player is never added to see.players.
bool readPlayer(const SExp& obj, bool close, VisualSensor& see) {
    const SExp& name = obj[0];
    SeenPlayer p;
    p.close_form = close;
    // (p "TEAM" UNUM [goalie]) / (p "TEAM") / (p); the close form has no identity.
    if (close && name.size() != 1) return false;
    // The team may arrive quoted or bare and must be 1 to 32 characters long.
    if (name.size() >= 2) {
        if (!name[1].isString() && !name[1].isAtom()) return false;
        p.team = name[1].text();
        if (p.team.empty() || p.team.size() > 32) return false;
    }
    if (name.size() >= 3) {
        const std::optional<int> unum = parseUnum(name[2]);
        if (!unum) return false;
        p.unum = *unum;
    }
    // A fourth name part is accepted only as goalie; five or more parts fail below.
    if (name.size() == 4) {
        if (name[3].text() != "goalie") return false;
        p.goalie = true;
    }
    if (name.size() > 4) return false;

    const std::optional<ObjectValues> v = readValues(obj);
    if (!v) return false;
    p.tackling = v->tackling;
    p.kicking = v->kicking;
    const std::vector<double>& n = v->numbers;
    // DIR | DIST DIR | DIST DIR POINTDIR | DIST DIR DCHG DIRCHG [POINTDIR]
    // | DIST DIR DCHG DIRCHG BODY HEAD [POINTDIR]
    std::vector<double> polar(n.begin(), n.begin() + std::min<std::size_t>(n.size(), 4));
    // Index of the optional pointing direction. With 5 values it is n[4]; with 6 values n[4] and
    // n[5] are body and head and nothing is pointed; with 7 it is n[6]; with 4 there is none.
    std::size_t rest = 4;
    // Three values can only be DIST DIR POINTDIR, so the third is cut from the polar part and read
    // as the pointing direction at n[2].
    if (n.size() == 3) {
        polar.resize(2);
        rest = 2;
    }
    if (!readPolar(polar, &p.dist, &p.dir, &p.dist_chg, &p.dir_chg)) return false;
    if (n.size() >= 6) {
        if (n[4] < -MAX_ANGLE || n[4] > MAX_ANGLE || n[5] < -MAX_ANGLE || n[5] > MAX_ANGLE) return false;
        p.body = n[4];
        p.head = n[5];
        rest = 6;
    }
    // More than one value beyond rest, such as 8 values, fits no form.
    if (n.size() > rest + 1) return false;
    if (n.size() == rest + 1) {
        if (!validDir(n[rest])) return false;
        p.pointto_dir = n[rest];
    }
    see.players.push_back(std::move(p));
    return true;
}

// The object must be a list whose first element is the name list and which carries at least one
// value; an unknown kind fails. parse_see counts such failures instead of rejecting the message.
bool readSeenObject(const SExp& obj, VisualSensor& see) {
    if (!obj.isList() || obj.size() < 2 || !obj[0].isList()) return false;
    switch (classify(obj[0])) {
    case ObjectKind::Marker: return readMarker(obj, false, see);
    case ObjectKind::CloseMarker: return readMarker(obj, true, see);
    case ObjectKind::Line: return readLine(obj, see);
    case ObjectKind::Ball: return readBall(obj, false, see);
    case ObjectKind::CloseBall: return readBall(obj, true, see);
    case ObjectKind::Player: return readPlayer(obj, false, see);
    case ObjectKind::ClosePlayer: return readPlayer(obj, true, see);
    case ObjectKind::Unknown: break;
    }
    return false;
}

// The text of a heard message: quoted string or bare atom, never a list.
std::optional<std::string> messageText(const SExp& e) {
    // A nested list is refused, so text fields always hold a single atom or string.
    if (e.isList()) return std::nullopt;
    return e.text();
}

}  // namespace

// Only the single letters l and r name a side; anything else yields nullopt.
std::optional<SideID> parse_side(const std::string& text) {
    if (text == "l") return LEFT;
    if (text == "r") return RIGHT;
    return std::nullopt;
}

// (init SIDE UNUM MODE) fills all three fields; (reconnect SIDE MODE) leaves reply.unum as
// constructed; any other head or length fails.
std::optional<InitReply> parse_init_reply(const SExp& msg) {
    const std::string& head = msg.head();
    InitReply reply;
    if (head == "init" && msg.size() == 4) {
        const std::optional<SideID> side = parse_side(msg[1].text());
        const std::optional<int> unum = parseUnum(msg[2]);
        if (!side || !unum || !msg[3].isAtom() || msg[3].text().empty()) return std::nullopt;
        reply.side = *side;
        reply.unum = *unum;
        reply.play_mode = msg[3].text();
        return reply;
    }
    if (head == "reconnect" && msg.size() == 3) {
        const std::optional<SideID> side = parse_side(msg[1].text());
        if (!side || !msg[2].isAtom() || msg[2].text().empty()) return std::nullopt;
        reply.side = *side;
        reply.play_mode = msg[2].text();
        return reply;
    }
    return std::nullopt;
}

// One bad item rejects the whole message, so the world model never receives a partly read body.
std::optional<BodySensor> parse_sense_body(const SExp& msg) {
    if (msg.head() != "sense_body" || msg.size() < 2) return std::nullopt;
    const std::optional<long> time = parseTime(msg[1]);
    if (!time) return std::nullopt;
    BodySensor body;
    body.time = *time;
    for (std::size_t i = 2; i < msg.size(); ++i) {
        if (!readBodyItem(msg[i], body)) return std::nullopt;
    }
    return body;
}

// Unlike parse_sense_body, a bad object is skipped and counted in rejected_objects while the rest
// of the see is kept; only a bad head or time rejects the message.
std::optional<VisualSensor> parse_see(const SExp& msg) {
    if (msg.head() != "see" || msg.size() < 2) return std::nullopt;
    const std::optional<long> time = parseTime(msg[1]);
    if (!time) return std::nullopt;
    VisualSensor see;
    see.time = *time;
    for (std::size_t i = 2; i < msg.size(); ++i) {
        if (!readSeenObject(msg[i], see)) ++see.rejected_objects;
    }
    return see;
}

// The third element selects the form: a keyword atom (referee, self, coach, an online coach, our,
// opp) or a direction number for messages spoken by players.
std::optional<HeardMessage> parse_hear(const SExp& msg, SideID our_side) {
    if (msg.head() != "hear" || msg.size() < 3) return std::nullopt;
    const std::optional<long> time = parseTime(msg[1]);
    if (!time) return std::nullopt;
    HeardMessage h;
    h.time = *time;
    const SExp& who = msg[2];
    const std::string& w = who.text();

    // Keyword forms with four elements; referee texts must be non-empty atoms, while self and
    // coach texts may also be quoted strings.
    if (who.isAtom() && msg.size() == 4) {
        if (w == "referee" || w == "self" || w == "coach") {
            const std::optional<std::string> text = messageText(msg[3]);
            if (!text) return std::nullopt;
            if (w == "referee") {
                if (!msg[3].isAtom() || text->empty()) return std::nullopt;
                h.source = HeardMessage::Source::Referee;
            } else {
                h.source = (w == "self") ? HeardMessage::Source::Self : HeardMessage::Source::Trainer;
            }
            h.text = *text;
            return h;
        }
        // The coach's side is compared with our_side to tell our coach from theirs. A freeform
        // must hold exactly one non-list text, unsupported_clang only sets its flag, any other
        // list is accepted with empty text, and a bare atom fails.
        if (w == "online_coach_left" || w == "online_coach_right") {
            const SideID coach_side = (w == "online_coach_left") ? LEFT : RIGHT;
            h.source = (coach_side == our_side) ? HeardMessage::Source::OurCoach
                                                : HeardMessage::Source::TheirCoach;
            const SExp& clang = msg[3];
            if (clang.head() == "freeform") {
                if (clang.size() != 2 || clang[1].isList()) return std::nullopt;
                h.freeform = true;
                h.text = clang[1].text();
            } else if (clang.head() == "unsupported_clang") {
                h.unsupported_clang = true;
            } else if (!clang.isList()) {
                return std::nullopt;
            }
            return h;
        }
        if (w == "our") {  // (hear T our UNUM): partial
            const std::optional<int> unum = parseUnum(msg[3]);
            if (!unum) return std::nullopt;
            h.source = HeardMessage::Source::TeammatePartial;
            h.unum = *unum;
            return h;
        }
        if (w == "opp" && !msg[3].isList()) {  // (hear T DIR opp) never sent; (hear T opp X) unknown
            return std::nullopt;
        }
    }
    // (hear T opp) carries nothing but the fact that an opponent spoke.
    if (who.isAtom() && w == "opp" && msg.size() == 3) {
        h.source = HeardMessage::Source::OpponentPartial;
        return h;
    }
    // (hear T DIR our UNUM "MSG") / (hear T DIR opp "MSG")
    const std::optional<double> dir = numberIn(who, -MAX_ANGLE, MAX_ANGLE);
    if (!dir || msg.size() < 5) return std::nullopt;
    h.dir = *dir;
    const std::string& team = msg[3].text();
    if (team == "our" && msg.size() == 6) {
        const std::optional<int> unum = parseUnum(msg[4]);
        const std::optional<std::string> text = messageText(msg[5]);
        if (!unum || !text) return std::nullopt;
        h.source = HeardMessage::Source::Teammate;
        h.unum = *unum;
        h.text = *text;
        return h;
    }
    // Opponent messages carry no player number, so this form has exactly five elements.
    if (team == "opp" && msg.size() == 5) {
        const std::optional<std::string> text = messageText(msg[4]);
        if (!text) return std::nullopt;
        h.source = HeardMessage::Source::Opponent;
        h.text = *text;
        return h;
    }
    return std::nullopt;
}

// (change_player_type UNUM) leaves change.type as constructed; with a third element the type must
// lie in [0, MAX_PLAYER_TYPE_ID].
std::optional<PlayerTypeChange> parse_change_player_type(const SExp& msg) {
    if (msg.head() != "change_player_type" || (msg.size() != 2 && msg.size() != 3)) return std::nullopt;
    const std::optional<int> unum = parseUnum(msg[1]);
    if (!unum) return std::nullopt;
    PlayerTypeChange change;
    change.unum = *unum;
    if (msg.size() == 3) {
        const std::optional<long> type = integerIn(msg[2], 0, MAX_PLAYER_TYPE_ID);
        if (!type) return std::nullopt;
        change.type = static_cast<int>(*type);
    }
    return change;
}

}  // namespace rcsc
