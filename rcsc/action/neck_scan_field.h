// Looking where the view is oldest.
#ifndef RCSC_ACTION_NECK_SCAN_FIELD_H
#define RCSC_ACTION_NECK_SCAN_FIELD_H

#include <rcsc/geom/angle_deg.h>
#include <rcsc/player/soccer_action.h>

#include <array>

namespace rcsc {

/// Points the head where next cycle's view cone covers the largest sum of dirCount
/// (game times since each 5-degree sector was last in view) within the neck range.
class Neck_ScanField : public NeckAction {
public:
    /// Number of direction sectors (5 degrees each, sector i centred on -177.5 + 5 i).
    static constexpr int SECTORS = 72;
    /// Neck angles tried, degrees apart.
    static constexpr double NECK_STEP = 5.0;

    /// Queues the turn_neck.
    bool execute(PlayerAgent* agent) override;
    /// A heap copy.
    NeckAction* clone() const override { return new Neck_ScanField(*this); }

    /// The neck angle (relative to next_body) whose cone of `view_width` covers the largest
    /// sum of `counts` (by absolute sector); ties go to the angle farthest from
    /// `current_face`, so that equal counts sweep the head from side to side.
    static double bestNeckAngle(const AngleDeg& next_body, const AngleDeg& current_face, double view_width,
                                const std::array<int, SECTORS>& counts);
};

}  // namespace rcsc

#endif
