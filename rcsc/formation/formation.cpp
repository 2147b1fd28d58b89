/*
 * Reads a formation file in a fixed order: a header line naming the kind, the role table, the body
 * (readBody) and a trailer that must be empty. read clears the formation first and again on any
 * failure, so it ends either fully loaded or empty. On failure error_ holds the parser's message,
 * which also goes to stderr. Role lines give each player a name and a symmetry mark: C, S, or M<n>
 * to mirror side player n. readPlayerRows lets a body read one row per player and fill all-"-"
 * rows from mirror partners once every row is in.
 */
#include <rcsc/formation/formation.h>

#include <rcsc/formation/formation_parser.h>

#include <algorithm>
#include <iostream>

namespace rcsc {

// The && chain stops at the first stage that returns false.
bool Formation::read(std::istream& is, const std::string& source)
{
    clear();
    FormationParser parser(is, source);
    if (readHeader(parser) && readRoles(parser) && readBody(parser) && readTrailer(parser)) {
        loaded_ = true;
        return true;
    }
    // If a stage returned false without a parser message, the user still gets one readable line.
    if (!parser.failed()) {
        // A kind returned false without saying why: still one readable line for the user.
        parser.fail("malformed " + methodName() + " body");
    }
    // error_ is set after this clear(), which would otherwise empty it, and the partial roles and
    // body are dropped.
    clear();
    error_ = parser.errorMessage();
    std::cerr << error_ << std::endl;
    return false;
}

bool Formation::readHeader(FormationParser& parser)
{
    // next() returning false with no parser failure means there is no line at all; if next()
    // itself failed, its message stands.
    if (!parser.next()) {
        return parser.failed() ? false : parser.fail("empty file");
    }
    // The first word names the file format only; the second selects the kind.
    const std::vector<std::string>& t = parser.tokens();
    if (t.size() != 2) {
        return parser.fail("first line must be 'Formation <kind>'");
    }
    // Only the second token is checked, against methodName().
    if (t[1] != methodName()) {
        return parser.fail("kind '" + t[1] + "' read by a " + methodName() + " formation");
    }
    return true;
}

bool Formation::readRoles(FormationParser& parser)
{
    if (!parser.expectLine("Roles", 1, "'Roles'")) {
        return false;
    }
    // seen marks the players that already have a role; line_of keeps each player's line number for
    // the mirror errors below.
    std::array<bool, PLAYER_COUNT> seen{};
    std::array<int, PLAYER_COUNT> line_of{};
    for (int row = 0; row < PLAYER_COUNT; ++row) {
        if (!parser.next()) {
            return parser.failed() ? false : parser.fail("unexpected end of file in the role table");
        }
        const std::vector<std::string>& t = parser.tokens();
        // An early End reports the lowest-numbered player without a role; if only players 1 and 2
        // were listed, that is player 3.
        if (t.front() == "End") {
            int missing = 1;
            while (seen[missing - 1]) {
                ++missing;
            }
            return parser.fail("no role for player " + std::to_string(missing));
        }
        if (t.size() != 3) {
            return parser.fail("role line must be '<unum> <role name> <C|S|M<n>>'");
        }
        int unum = 0;
        // readNumber reports its own error, so a false return is passed on as is.
        if (!parser.readNumber(t[0], unum)) {
            return false;
        }
        if (seen[unum - 1]) {
            return parser.fail("duplicate role for player " + t[0]);
        }
        seen[unum - 1] = true;
        line_of[unum - 1] = parser.lineNumber();
        Role& role = roles_[unum - 1];
        role.name_ = t[1];
        const std::string& mark = t[2];
        if (mark == "C") {
            role.symmetry_ = SYMMETRY_CENTER;
        } else if (mark == "S") {
            role.symmetry_ = SYMMETRY_SIDE;
        } else if (mark.size() >= 2 && mark[0] == 'M') {
            int partner = 0;
            if (!FormationParser::toInt(mark.substr(1), partner) || partner < 1 || partner > PLAYER_COUNT
                || partner == unum) {
                return parser.fail("bad mirror mark '" + mark + "' for player " + t[0]);
            }
            role.symmetry_ = partner;
        } else {
            return parser.fail("bad symmetry mark '" + mark + "' (C, S or M<n>)");
        }
    }
    if (!parser.expectLine("End", 1, "'End' after the role table")) {
        return false;
    }
    // A mirror copies a side player; chains and shared partners would leave the derived
    // positions ambiguous, so each side player has at most one mirror.
    std::array<int, PLAYER_COUNT> mirror_of{};
    // This runs after the whole table is read because a mirror may name a player listed later.
    // Example: player 7 "M8" with player 8 "S" passes; a further "M8" on player 9 fails as
    // mirrored twice.
    for (int i = 0; i < PLAYER_COUNT; ++i) {
        const int partner = roles_[i].symmetry_;
        if (partner <= 0) {
            continue;
        }
        if (roles_[partner - 1].symmetry_ != SYMMETRY_SIDE) {
            return parser.fail("player " + std::to_string(i + 1) + " mirrors player " + std::to_string(partner)
                               + ", which is not marked S (role line "
                               + std::to_string(line_of[i]) + ")");
        }
        if (mirror_of[partner - 1] != 0) {
            return parser.fail("player " + std::to_string(partner) + " is mirrored twice (role line "
                               + std::to_string(line_of[i]) + ")");
        }
        mirror_of[partner - 1] = i + 1;
    }
    return true;
}

bool Formation::readTrailer(FormationParser& parser)
{
    // A further line is an error; next() returning false without a failure is a clean end of file.
    if (parser.next()) {
        return parser.fail("unexpected '" + parser.tokens().front() + "' after the formation body");
    }
    return !parser.failed();
}

void Formation::clear()
{
    // Roles go back to default values; clearBody() drops the body.
    roles_ = std::array<Role, PLAYER_COUNT>{};
    loaded_ = false;
    error_.clear();
    clearBody();
}

int Formation::symmetryOf(int unum) const
{
    // An invalid player number gives centre symmetry here and an empty name in getRoleName.
    return validNumber(unum) ? roles_[unum - 1].symmetry_ : SYMMETRY_CENTER;
}

std::string Formation::getRoleName(int unum) const
{
    return validNumber(unum) ? roles_[unum - 1].name_ : std::string();
}

void Formation::fillEmpty(std::vector<Vector2D>& out)
{
    out.assign(PLAYER_COUNT, Vector2D(0.0, 0.0));
}

// Reads exactly PLAYER_COUNT rows of a player number and value_count values; read_row takes each
// ordinary row. A row whose values are all "-" is allowed only for a mirror player and is
// deferred. words supplies the wording of the error messages.
bool Formation::readPlayerRows(FormationParser& parser, std::size_t value_count, const RowWords& words,
                               const std::function<bool(int, const std::vector<std::string>&)>& read_row,
                               const std::function<void(int)>& mirror) const
{
    std::array<bool, PLAYER_COUNT> seen{};
    std::array<bool, PLAYER_COUNT> derived{};
    for (int row = 0; row < PLAYER_COUNT; ++row) {
        if (!parser.next()) {
            if (parser.failed()) {
                return false;
            }
            // The message names the lowest-numbered player with no row yet.
            int missing = 1;
            while (seen[missing - 1]) {
                ++missing;
            }
            return parser.fail(std::string("no ") + words.row + " for player " + std::to_string(missing));
        }
        const std::vector<std::string>& t = parser.tokens();
        if (t.size() != value_count + 1) {
            return parser.fail(words.shape);
        }
        int unum = 0;
        if (!parser.readNumber(t[0], unum)) {
            return false;
        }
        if (seen[unum - 1]) {
            return parser.fail(std::string("duplicate ") + words.row + " for player " + t[0]);
        }
        seen[unum - 1] = true;
        if (std::all_of(t.begin() + 1, t.end(), [](const std::string& s) { return s == "-"; })) {
            if (!isSymmetryType(unum)) {
                return parser.fail("player " + t[0] + " is not a mirror and needs " + words.needs);
            }
            derived[unum - 1] = true;
            continue;
        }
        if (!read_row(unum, t)) {
            return false;
        }
    }
    // Deferred rows are filled only after every row is read, so a partner's values are present
    // whatever order the rows came in; mirror runs in ascending player order.
    for (int i = 0; i < PLAYER_COUNT; ++i) {
        if (derived[i]) {
            mirror(i + 1);
        }
    }
    return true;
}

}  // namespace rcsc
