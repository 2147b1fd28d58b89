#include <rcsc/formation/formation_static.h>

#include <rcsc/formation/formation_parser.h>

namespace rcsc {

boost::shared_ptr<Formation> FormationStatic::create()
{
    return boost::shared_ptr<Formation>(new FormationStatic());
}

void FormationStatic::getPositions(const Vector2D& /*focus*/, std::vector<Vector2D>& out) const
{
    if (!isLoaded()) {
        fillEmpty(out);
        return;
    }
    out.assign(positions_.begin(), positions_.end());
}

bool FormationStatic::readBody(FormationParser& parser)
{
    std::array<bool, PLAYER_COUNT> seen{};
    std::array<bool, PLAYER_COUNT> derived{};
    for (int row = 0; row < PLAYER_COUNT; ++row) {
        if (!parser.next()) {
            if (parser.failed()) {
                return false;
            }
            int missing = 1;
            while (seen[missing - 1]) {
                ++missing;
            }
            return parser.fail("no position for player " + std::to_string(missing));
        }
        const std::vector<std::string>& t = parser.tokens();
        if (t.size() != 3) {
            return parser.fail("position line must be '<unum> <x> <y>'");
        }
        int unum = 0;
        if (!parser.readNumber(t[0], unum)) {
            return false;
        }
        if (seen[unum - 1]) {
            return parser.fail("duplicate position for player " + t[0]);
        }
        seen[unum - 1] = true;
        if (t[1] == "-" && t[2] == "-") {
            if (!isSymmetryType(unum)) {
                return parser.fail("player " + t[0] + " is not a mirror and needs a position");
            }
            derived[unum - 1] = true;
            continue;
        }
        if (!parser.readPoint(t[1], t[2], "position", positions_[unum - 1])) {
            return false;
        }
    }
    for (int i = 0; i < PLAYER_COUNT; ++i) {
        if (derived[i]) {
            positions_[i] = mirrored(positions_[getSymmetryNumber(i + 1) - 1]);
        }
    }
    return true;
}

void FormationStatic::clearBody()
{
    positions_ = std::array<Vector2D, PLAYER_COUNT>{};
}

}  // namespace rcsc
