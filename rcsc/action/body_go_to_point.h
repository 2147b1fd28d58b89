// Moving the body to a point: turn towards it, then dash without overshooting.
#ifndef RCSC_ACTION_BODY_GO_TO_POINT_H
#define RCSC_ACTION_BODY_GO_TO_POINT_H

#include <rcsc/geom/vector_2d.h>
#include <rcsc/player/intercept_simulator.h>
#include <rcsc/player/soccer_action.h>

namespace rcsc {

/// Issues `command` through `agent` (doTurn / doDash); false for NONE or when the agent
/// refused it.
bool issue_motion_command(PlayerAgent* agent, const MotionCommand& command);

/// Goes to `point`: returns false exactly when no command is needed because the player's
/// drift already ends within dist_thr of the point. Otherwise turns when the point lies
/// more than max(dir_thr, asin(dist_thr / distance)) off the body, dashes backwards for
/// points within BACK_DASH_DIST behind, else dashes forward with max_dash_power, braked so
/// the drift stops at the point, limited to the power that keeps `dash_speed`
/// (dash_speed <= 0 or >= the type's top speed: no limit) and, with save_recovery, to the
/// stamina above the recovery threshold. `cycle` is a planning horizon only: the player
/// always goes as fast as allowed.
class Body_GoToPoint2009 : public BodyAction {
public:
    /// Points closer than this behind the body are reached by backward dashes (metres).
    static constexpr double BACK_DASH_DIST = 3.0;

    /// A move to `point` (argument order fixed by the team's calls).
    Body_GoToPoint2009(const Vector2D& point, double dist_thr, double max_dash_power, double dash_speed = -1.0,
                       int cycle = 100, bool save_recovery = true, double dir_thr = 15.0);

    /// Queues the turn or dash; false when already there (nothing queued).
    bool execute(PlayerAgent* agent) override;

    /// The command for a player in state `self` (NONE when already there).
    MotionCommand plan(const MotionState& self) const;

    /// The same for a player that keeps its back to the point (facing away from it, e.g.
    /// towards the ball) and dashes backwards with |max_dash_power|.
    MotionCommand planBackward(const MotionState& self) const;

private:
    /// Dash of at most |max_power| towards dash_dir (0 or 180), braked and limited.
    MotionCommand dashCommand(const MotionState& self, double dash_dir) const;

    Vector2D point_;
    double dist_thr_;
    double max_dash_power_;
    double dash_speed_;
    int cycle_;
    bool save_recovery_;
    double dir_thr_;
};

}  // namespace rcsc

#endif
