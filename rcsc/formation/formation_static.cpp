/*
 * Implements the formation whose positions ignore the focus. readBody fills positions_ one player
 * row at a time, and for a row that refers to another player it copies that player's point through
 * mirrored. getPositions then hands back the stored points unchanged, and clearBody resets every
 * point to the origin.
 */
#include <rcsc/formation/formation_static.h>

#include <rcsc/formation/formation_parser.h>

namespace rcsc {

boost::shared_ptr<Formation> FormationStatic::create()
{
    return boost::shared_ptr<Formation>(new FormationStatic());
}

void FormationStatic::getPositions(const Vector2D& /*focus*/, std::vector<Vector2D>& out) const
{
    // Until a load has succeeded, the output comes from fillEmpty rather than from the zeroed
    // array.
    if (!isLoaded()) {
        fillEmpty(out);
        return;
    }
    out.assign(positions_.begin(), positions_.end());
}

bool FormationStatic::readBody(FormationParser& parser)
{
    static const RowWords WORDS = {"position", "a position", "position line must be '<unum> <x> <y>'"};
    return readPlayerRows(
        parser, 2, WORDS,
        [&](int unum, const std::vector<std::string>& t) {
            // Uniform numbers 1 to PLAYER_COUNT map to array slots 0 to PLAYER_COUNT - 1. Tokens
            // t[1] and t[2] are the x and y that follow the number in t[0].
            return parser.readPoint(t[1], t[2], "position", positions_[unum - 1]);
        },
        [&](int unum) { positions_[unum - 1] = mirrored(positions_[getSymmetryNumber(unum) - 1]); });
}

void FormationStatic::clearBody()
{
    positions_ = std::array<Vector2D, PLAYER_COUNT>{};
}

}  // namespace rcsc
