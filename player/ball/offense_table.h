// The numerical situation in the attacking third: teammates against opponents in three zones.
#ifndef PLAYER_BALL_OFFENSE_TABLE_H
#define PLAYER_BALL_OFFENSE_TABLE_H

#include <rcsc/geom/vector_2d.h>

namespace rcsc {
class WorldModel;
}

/// Counts well-seen teammates and opponents between x = 30 and the opponents' goal line in a
/// centre zone (|y| <= 15) and two side zones (15 <= |y| <= 34), edges inclusive, and turns
/// each pair of counts into an attack-type code. The codes are computed by every table from
/// the world as it stands, so two tables of the same cycle report the same codes.
class OffenseTable {
public:
    /// The zones; `SIDE_WINGS` adds the two side zones, `SIDE_ALL` all three.
    enum side_type {
        SIDE_CENTER = 0,  ///< x 30 to 52.5, y -15 to 15
        SIDE_LEFT = 1,    ///< x 30 to 52.5, y -34 to -15
        SIDE_RIGHT = 2,   ///< x 30 to 52.5, y 15 to 34
        SIDE_WINGS = 3,   ///< the left and right zones together
        SIDE_ALL = 4,     ///< the three zones together
    };

    /// Reads `world` (which must outlive the table) and computes the five codes.
    explicit OffenseTable(const rcsc::WorldModel& world);

    /// Recomputes the codes (updateAT) and notes the game time (updateSP).
    void updateAll();
    /// Computes the five codes from the current world: all, left, right, wings, centre.
    void updateAT();
    /// Notes the game time of the last update; computes nothing.
    void updateSP();

    /// The code of `side`'s counts.
    int find_attack_type(side_type side) const;
    /// Teammates in the zone of `side` (sums for `SIDE_WINGS` and `SIDE_ALL`).
    int get_mate(side_type side) const;
    /// Opponents in the zone of `side` (sums for `SIDE_WINGS` and `SIDE_ALL`).
    int get_opp(side_type side) const;
    /// Teammates (self excluded) in the rectangle from `top_left` to `bottom_right` whose
    /// position count is at most 10, leaving out ghosts with a position count above 5.
    int get_mate_low(rcsc::Vector2D top_left, rcsc::Vector2D bottom_right) const;
    /// Opponents in the rectangle, filtered as in get_mate_low.
    int get_opp_low(rcsc::Vector2D top_left, rcsc::Vector2D bottom_right) const;

    /// The attack-type code for `mates` teammates against `opps` opponents: 0 without a
    /// teammate, 13 with six or more, 11 when no opponent faces them, 2 to 12 in between
    /// (higher with more players on both sides).
    static int calculate_attack_type(int mates, int opps);

    /// The code of the centre zone.
    int get_center() const { return attack_center; }

private:
    const rcsc::WorldModel& world_;
    int attack_all = 0;
    int attack_left = 0;
    int attack_right = 0;
    int attack_wings = 0;
    int attack_center = 0;
};

#endif
