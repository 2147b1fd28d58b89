// Whether a shot from a supposed ball position would find a free way to the opponents' goal.
#ifndef PLAYER_BALL_BHV_ZENTORIK_SIMULATE_SHOOT_H
#define PLAYER_BALL_BHV_ZENTORIK_SIMULATE_SHOOT_H

#include "bhv_zentorik_shoot.h"

#include <rcsc/geom/vector_2d.h>

namespace rcsc {
class PlayerAgent;
}

/// The shot geometry of Bhv_ZentorikShoot from a supposed ball point, as a code: 3 a free
/// shot, 2 a narrow one, 0 none. Reads the world only: no command, no output.
class Bhv_ZentorikSimulateShoot {
public:
    /// The shoot areas of Bhv_ZentorikShoot.
    using SHOOT_AREA = Bhv_ZentorikShoot::SHOOT_AREA;

    /// The poles and the three tables, ascending.
    Bhv_ZentorikSimulateShoot();
    virtual ~Bhv_ZentorikSimulateShoot() = default;

    /// The code (3, 2 or 0) of a shot from `point`. Remembers across calls whether we own
    /// the ball: a teammate that can kick it sets that, an opponent that can clears it.
    int zentorik_simulate_shoot(rcsc::PlayerAgent* agent, rcsc::Vector2D point);

    /// The shoot area of `point`.
    static SHOOT_AREA S_getShootArea(rcsc::Vector2D point);
    /// Orders the area's table so that the end away from the goalie, seen from `point`, comes first.
    void S_setArraySequence(rcsc::PlayerAgent* agent, SHOOT_AREA area, rcsc::Vector2D point);
    /// Reverses `table` in place, its length taken from `area` (15, 12, or 7 for any other).
    static void S_reverseArray(double* table, SHOOT_AREA area);
    /// The free direction between the goalie and the poles from `point`; true with its
    /// goal-line point in `*target`.
    bool S_availableShootToFarAngle(rcsc::PlayerAgent* agent, rcsc::Vector2D* target, rcsc::Vector2D point);
    /// The pair search of the area shot from `point`: 3 (areas 2 and 3), 2 (area 4) or 0.
    int S_DangerAreaShoot(rcsc::PlayerAgent* agent, SHOOT_AREA area, rcsc::Vector2D point);
    /// The shot from beside the goal (areas 0 and 1) from `point`: 3, 2 or 0.
    int S_ClosedAngleShoot(rcsc::PlayerAgent* agent, SHOOT_AREA area, rcsc::Vector2D point);

    /// The goal-line table of `area` (area 2: 15 values, area 3: 12, any other: 7).
    const double* targets(SHOOT_AREA area) const;

private:
    rcsc::Vector2D left_pole_;
    rcsc::Vector2D right_pole_;
    double danger1_targets_[Bhv_ZentorikShoot::DANGER1_SIZE];
    double danger2_targets_[Bhv_ZentorikShoot::DANGER2_SIZE];
    double danger3_targets_[Bhv_ZentorikShoot::DANGER3_SIZE];
};

#endif
