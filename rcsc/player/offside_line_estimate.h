// The offside line as far as the player can trust it: every opponent counts where it may
// stand now, not where it was last seen.
#ifndef RCSC_PLAYER_OFFSIDE_LINE_ESTIMATE_H
#define RCSC_PLAYER_OFFSIDE_LINE_ESTIMATE_H

#include <rcsc/geom/vector_2d.h>

#include <optional>
#include <vector>

namespace rcsc {

class PlayerObject;
class PlayerType;

/// An offside line in the player's own frame and the position count of the opponent that
/// defines it (0 when the ball or the halfway line does).
struct OffsideLine {
    double x = 0.0;
    int count = 0;
};

/// The referee calls offside against the line of the moment of the kick: max(0, ball x, x of
/// the second-foremost opponent towards their goal), the goalie counting like any opponent.
/// A defence that steps up moves that line towards our goal between our sights of it, so an
/// opponent seen `n` game times ago counts at the x it may have stepped up to since: its
/// estimate moved towards our goal by the distance its type covers in n game times (from the
/// velocity seen with the position, or already at top speed when none was), and by what the
/// sight's distance rounding may hide along x. Only two objects that are surely two players
/// make a second-last defender: a far sighting the world model could not match is often a
/// second copy of one player. The line is then one a player can stand behind: a player who
/// believes itself onside is onside, whatever the opponents did while unseen.
class OffsideLineEstimate {
public:
    /// The position count a heard line carries: the teammate said it in the previous game
    /// time, about opponents it had just seen.
    static constexpr int HEARD_LINE_COUNT = 1;

    /// Largest distance an opponent of `type` (null: unknown, then the fastest known type)
    /// may have come towards our goal beyond its drift estimate in `count` game times:
    /// full-power dashes from the velocity seen with the position when `vel_known`, else
    /// top speed all the way (it may have been running already).
    static double stepUpAllowance(const PlayerType* type, int count, bool vel_known);

    /// Largest error along x of an object at `pos` seen from `self_pos`: the distance is
    /// rounded on a log grid (quantize_step, about 5 % of it either way), the direction to
    /// the degree.
    static double sightErrorX(const Vector2D& self_pos, const Vector2D& pos);

    /// The smallest x at which opponent `p` may stand now (own frame), for a player at
    /// `self_pos`.
    static double steppedUpX(const PlayerObject& p, const Vector2D& self_pos);

    /// The line for a player at `self_pos` from `opponents` (ghosts and opponents past their
    /// forget count skipped), the ball (none when it is not known) and a line a teammate
    /// said, heard in this game time (none when nothing was heard).
    static OffsideLine compute(const std::vector<const PlayerObject*>& opponents, const Vector2D& self_pos,
                               const std::optional<Vector2D>& ball, std::optional<double> heard_x);

private:
    /// What one opponent gives the line, from one step-up allowance: the smallest x at which
    /// it may stand now, and how far from its estimate it may be in any direction (the
    /// sight's rounding and the running since).
    struct Reach {
        double x = 0.0;
        double spread = 0.0;
    };
    static Reach reach(const PlayerObject& p, const Vector2D& self_pos);

    /// True when `a` and `b` (with their spreads) are surely two players, not two copies of
    /// one: placed by the same see, or further apart than both spreads together.
    static bool surelyTwoPlayers(const PlayerObject& a, double spread_a, const PlayerObject& b, double spread_b);
};

}  // namespace rcsc

#endif
