/*
 * Computes formation positions from a home point plus a per-axis pull towards the focus. readBody
 * parses each player row through readEntry, which checks the x limits and the behind_ball flag. A
 * player that refers to a partner gets a copy of the partner's entry with home y negated.
 * getPositions then applies, in order, the attraction, the optional cap at focus.x, and the
 * clamps.
 */
#include <rcsc/formation/formation_uva.h>

#include <rcsc/formation/formation_parser.h>

#include <algorithm>
#include <cmath>

namespace rcsc {

namespace {

/// Values after the uniform number on a body line.
constexpr std::size_t VALUE_COUNT = 7;

}  // namespace

boost::shared_ptr<Formation> FormationUvA::create()
{
    return boost::shared_ptr<Formation>(new FormationUvA());
}

void FormationUvA::getPositions(const Vector2D& focus, std::vector<Vector2D>& out) const
{
    if (!isLoaded()) {
        fillEmpty(out);
        return;
    }
    // The output always ends with exactly PLAYER_COUNT points, whatever size it had before.
    out.resize(PLAYER_COUNT);
    for (int i = 0; i < PLAYER_COUNT; ++i) {
        const Entry& e = entries_[i];
        // Example: home (-10, 5), attraction (0.5, 0.25) and focus (20, -8) give x = -10 + 10 = 0
        // and y = 5 - 2 = 3.
        double x = e.home_.x + e.attraction_.x * focus.x;
        double y = e.home_.y + e.attraction_.y * focus.y;
        if (e.behind_ball_) {
            // Example: the same entry with focus.x = -30 gives x = -25, and the cap then lowers it
            // to -30 before the min_x clamp.
            x = std::min(x, focus.x);
        }
        // The limits are applied last so that they win over the ball cap: a player kept
        // behind a ball deep in our goal still stays on the field.
        x = std::clamp(x, e.min_x_, e.max_x_);
        y = std::clamp(y, -PITCH_HALF_WIDTH, PITCH_HALF_WIDTH);
        out[i].assign(x, y);
    }
}

bool FormationUvA::readBody(FormationParser& parser)
{
    static const RowWords WORDS = {"line", "its values",
                                   "player line must be '<unum> <home_x> <home_y> <attr_x> <attr_y> <min_x> <max_x> "
                                   "<behind_ball>'"};
    return readPlayerRows(
        parser, VALUE_COUNT, WORDS,
        [&](int unum, const std::vector<std::string>& t) { return readEntry(parser, t, entries_[unum - 1]); },
        [&](int unum) {
            // Attraction, limits and behind_ball are copied unchanged and only home y flips. For
            // the mirrored focus (fx, -fy) the y formula therefore gives -(home_y + attr_y * fy)
            // and x is the same, so the result is the partner's point with y negated.
            entries_[unum - 1] = entries_[getSymmetryNumber(unum) - 1];
            entries_[unum - 1].home_.y = -entries_[unum - 1].home_.y;
        });
}

bool FormationUvA::readEntry(FormationParser& parser, const std::vector<std::string>& t, Entry& e)
{
    // Evaluation stops at the first bad value, which can leave e partly written; the row then
    // reports false.
    if (!parser.readPoint(t[1], t[2], "home", e.home_)
        || !parser.readValue(t[3], "attraction x", e.attraction_.x)
        || !parser.readValue(t[4], "attraction y", e.attraction_.y)
        || !parser.readValue(t[5], "min x", e.min_x_) || !parser.readValue(t[6], "max x", e.max_x_)) {
        return false;
    }
    // Each limit must be within FIELD_LIMIT_X in absolute value. min_x must not exceed max_x,
    // because std::clamp in getPositions needs lo <= hi.
    if (std::fabs(e.min_x_) > FIELD_LIMIT_X || std::fabs(e.max_x_) > FIELD_LIMIT_X) {
        return parser.fail("x limits of player " + t[0] + " off the field");
    }
    if (e.min_x_ > e.max_x_) {
        return parser.fail("min x above max x for player " + t[0]);
    }
    // Only the exact texts "0" and "1" pass; "01" or "true" fail.
    if (t[7] != "0" && t[7] != "1") {
        return parser.fail("behind_ball must be 0 or 1, found '" + t[7] + "'");
    }
    e.behind_ball_ = (t[7] == "1");
    return true;
}

void FormationUvA::clearBody()
{
    entries_ = std::array<Entry, PLAYER_COUNT>{};
}

}  // namespace rcsc
