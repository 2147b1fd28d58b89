// The attacking move without the ball: along the offside line, on the wing, in front of
// goal, on break-away runs behind the defence, and away from a close marker.
#ifndef PLAYER_MOVEMENT_ADVANCE_MOVE_H
#define PLAYER_MOVEMENT_ADVANCE_MOVE_H

#include <rcsc/geom/vector_2d.h>

#include <vector>

namespace rcsc {
class PlayerAgent;
}

/// Moves an attacking player that does not have the ball to where it can receive it. Built on
/// the caller's stack around a home position, with or without permission to start a
/// break-away run; each variant is one decision for this cycle.
class AdvanceMove {
public:
    /// The sideways scan of the avoid-marker move: y from `low` to `high` in steps of `step`.
    struct AvoidScan {
        double low;   ///< first y
        double high;  ///< last y (scanned while y <= high)
        double step;  ///< distance between two candidates
    };

    /// A move around `home`; `break_away_ok` lets executeAggresive (and doAvoidMarker's home
    /// shift) go behind the defence.
    AdvanceMove(rcsc::Vector2D home, bool break_away_ok) : home_(home), break_away_ok_(break_away_ok) {}

    /// The forwards' run along the offside line, with the break-away run when permitted.
    /// True when it acted (always, unless nothing at all could be decided).
    bool executeAggresive(rcsc::PlayerAgent* agent);
    /// The offensive half: the forwards' run when home is in front of goal (never a
    /// break-away), else tackle, intercept or step away from a marker; false when it made no
    /// move, so the caller moves the player itself.
    bool executeOffensiveHalf(rcsc::PlayerAgent* agent);
    /// The side forward on the wing; true when it tackled, intercepted, backed off toward its
    /// point or the avoid-marker move took over (its go-to is queued but reported false, as
    /// the forward roles ignore the result).
    bool executeSide(rcsc::PlayerAgent* agent);
    /// The centre forward in front of goal; true when it tackled, intercepted, fell back to
    /// the basic move or the avoid-marker move took over.
    bool executeCenter(rcsc::PlayerAgent* agent);

    /// Open play: steps sideways to where the opponents are thinnest when an opponent is
    /// within 2 m; false when stamina is low, the opponents are first on the ball, the ball is
    /// far from home or no marker is close.
    bool doAvoidMarker(rcsc::PlayerAgent* agent);
    /// Our free kicks and kick-ins: keeps near home and walks around the nearest opponent
    /// through four avoid points; prints its progress on standard output. False when it
    /// leaves the move to the set play.
    bool doAvoidMarker_set_play(rcsc::PlayerAgent* agent);

    /// Intercepts when this player should go for the ball (facing the goal line).
    bool doIntercept(rcsc::PlayerAgent* agent);
    /// A place for forestalling a pass; does nothing and returns false.
    bool doForestall(rcsc::PlayerAgent* agent);
    /// True when the centre forward near goal should look at the far post area: it was not
    /// seen last cycle and lies within 100 degrees of the next body direction.
    bool checkEscapePoint(rcsc::PlayerAgent* agent);
    /// Dash power of the forwards' run toward `target` (keeps a stamina-recovery state).
    double getDashPower(rcsc::PlayerAgent* agent, const rcsc::Vector2D& target);
    /// Where the side forward stands for the ball near the goal line.
    rcsc::Vector2D getSidePositioningPoint(rcsc::PlayerAgent* agent, const rcsc::Vector2D& home);
    /// Dash power of the side forward toward `point` (keeps a stamina-recovery state).
    double getSidePositioningDashPower(rcsc::PlayerAgent* agent, const rcsc::Vector2D& point);

    /// The home position (doAvoidMarker may have moved its x).
    const rcsc::Vector2D& home() const { return home_; }
    /// The break-away permission.
    bool breakAwayOk() const { return break_away_ok_; }

    /// The avoid-marker scan range around `old_home_y`, widened toward the ball's y
    /// (at most 15 m, never beyond |y| = 30) and kept at 12 m on the other side.
    static AvoidScan avoid_scan_range(double old_home_y, double ball_pt_y);
    /// Crowding of `candidate`: the sum of 1 / squared distance to each opponent's next
    /// position, 1e7 for an opponent standing on it.
    static double avoid_score(const std::vector<rcsc::Vector2D>& opponents_next, const rcsc::Vector2D& candidate);
    /// The least crowded point (x, y) of `scan` (the lowest y on a tie); `old_home` unless a
    /// candidate scores below 10000. An empty range (high < low) scans nothing; a range of
    /// zero width scans its one point.
    static rcsc::Vector2D avoid_best_point(const AvoidScan& scan, double x,
                                           const std::vector<rcsc::Vector2D>& opponents_next,
                                           const rcsc::Vector2D& old_home);

private:
    /// An opponent close in front, our side on the ball and no opponent able to kick it: the
    /// avoid-marker move decides (its result); false otherwise.
    bool avoidMarkerTrigger(rcsc::PlayerAgent* agent);
    /// Body_GoToPoint2009 at full power, turning to angle 0 when already there.
    static void goToPoint(rcsc::PlayerAgent* agent, const rcsc::Vector2D& target);

    rcsc::Vector2D home_;
    bool break_away_ok_;
};

#endif
