#include <rcsc/player/offside_line_estimate.h>

#include <rcsc/geom/angle_deg.h>
#include <rcsc/param/player_type.h>
#include <rcsc/param/player_type_set.h>
#include <rcsc/param/server_param.h>
#include <rcsc/player/player_object.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace rcsc {

namespace {

// Heard lines further out than this are garbled.
constexpr double HEARD_LINE_MAX_ABS_X = 60.0;
// Seen directions are rounded to the degree.
constexpr double SIGHT_DIR_ERROR_RAD = 0.5 * AngleDeg::DEG2RAD;
// The part of a sighting's rounding the line leaves to chance: a forward within 20 m of the
// defence sees it to within this, and giving it away in every cycle would keep our forwards
// a metre deep for nothing in most of them.
constexpr double SIGHT_ERROR_ACCEPTED = 1.0;  // metres

// What the line gives away for the rounding of a sighting at `pos` from `self_pos`.
double sight_margin(const Vector2D& self_pos, const Vector2D& pos) {
    return std::max(0.0, OffsideLineEstimate::sightErrorX(self_pos, pos) - SIGHT_ERROR_ACCEPTED);
}

// Distance `type` may cover towards our goal in `count` game times beyond its drift.
double dash_reach(const PlayerType& type, int count, bool vel_known) {
    const std::vector<double>& table = type.dashDistanceTable();
    if (!vel_known || table.empty()) {
        // Unseen velocity: it may have been running at top speed already.
        return count * type.realSpeedMax();
    }
    // The drift of the seen velocity is in the estimate; what is left is dashing from rest.
    const int n = std::min(count, static_cast<int>(table.size()));
    return table[n - 1] + (count - n) * type.realSpeedMax();
}

}  // namespace

double OffsideLineEstimate::stepUpAllowance(const PlayerType* type, int count, bool vel_known) {
    if (count <= 0) return 0.0;
    if (type) return dash_reach(*type, count, vel_known);
    // An opponent whose type we do not know may be the fastest of the types the server drew.
    double reach = dash_reach(PlayerTypeSet::i().defaultType(), count, vel_known);
    for (const auto& entry : PlayerTypeSet::i().playerTypeMap()) {
        reach = std::max(reach, dash_reach(entry.second, count, vel_known));
    }
    return reach;
}

double OffsideLineEstimate::sightErrorX(const Vector2D& self_pos, const Vector2D& pos) {
    // A relative distance error e along the line of sight moves x by e * |dx| / dist.
    const double dist_rate = 0.5 * ServerParam::i().quantizeStep();
    return dist_rate * std::fabs(pos.x - self_pos.x) + SIGHT_DIR_ERROR_RAD * std::fabs(pos.y - self_pos.y);
}

OffsideLineEstimate::Reach OffsideLineEstimate::reach(const PlayerObject& p, const Vector2D& self_pos) {
    const int count = p.posCount();
    // A velocity seen with the position (or derived from the sighting before it) started
    // the drift the estimate already holds.
    const bool vel_known = p.velCount() <= count + 1;
    const PlayerType* type = p.playerTypeId() >= 0 ? p.playerTypePtr() : nullptr;
    const double allowance = stepUpAllowance(type, count, vel_known);
    const double sight = (0.5 * ServerParam::i().quantizeStep() + SIGHT_DIR_ERROR_RAD) * p.pos().dist(self_pos);
    Reach r;
    r.x = p.pos().x - allowance - sight_margin(self_pos, p.pos());
    r.spread = sight + allowance;
    return r;
}

double OffsideLineEstimate::steppedUpX(const PlayerObject& p, const Vector2D& self_pos) {
    return reach(p, self_pos).x;
}

bool OffsideLineEstimate::surelyTwoPlayers(const PlayerObject& a, double spread_a, const PlayerObject& b,
                                           double spread_b) {
    // One see shows every player once: two objects placed by the same sight are two players.
    const bool same_see = a.posCount() == b.posCount() && a.seenPosCount() == a.posCount()
                          && b.seenPosCount() == b.posCount();
    if (same_see) return true;
    // Otherwise only when no sighting error and no running since could make them one.
    return a.pos().dist(b.pos()) > spread_a + spread_b;
}

OffsideLine OffsideLineEstimate::compute(const std::vector<const PlayerObject*>& opponents, const Vector2D& self_pos,
                                         const std::optional<Vector2D>& ball, std::optional<double> heard_x) {
    std::vector<const PlayerObject*> known;
    std::vector<Reach> reaches;
    for (const PlayerObject* p : opponents) {
        if (p->isGhost() || p->posCount() > PlayerObject::FORGET_COUNT_KNOWN) continue;
        known.push_back(p);
        reaches.push_back(reach(*p, self_pos));
    }
    // The second-last opponent stands at least as far as the nearer of any two opponents
    // that are surely two players; the goalie counts like any other. A far sighting matched
    // to nobody, or a stale object beside a fresh one, may be a second copy of one player:
    // such a pair proves nothing.
    double defender = -std::numeric_limits<double>::max();
    int defender_count = 0;
    for (size_t i = 0; i < known.size(); ++i) {
        for (size_t j = i + 1; j < known.size(); ++j) {
            const size_t nearer = reaches[i].x < reaches[j].x ? i : j;
            if (reaches[nearer].x <= defender
                || !surelyTwoPlayers(*known[i], reaches[i].spread, *known[j], reaches[j].spread)) {
                continue;
            }
            defender = reaches[nearer].x;
            defender_count = known[nearer]->posCount();
        }
    }

    OffsideLine line;
    if (ball && ball->isFinite()) line.x = std::max(line.x, ball->x - sight_margin(self_pos, *ball));
    if (defender > line.x) {
        line.x = defender;
        line.count = defender_count;
    }
    if (heard_x && std::isfinite(*heard_x) && std::fabs(*heard_x) < HEARD_LINE_MAX_ABS_X) {
        // The teammate's line, less what the defence may have stepped up since it was said.
        const double heard = *heard_x - stepUpAllowance(nullptr, HEARD_LINE_COUNT, false);
        if (heard > line.x) {
            line.x = heard;
            line.count = HEARD_LINE_COUNT;
        }
    }
    return line;
}

}  // namespace rcsc
