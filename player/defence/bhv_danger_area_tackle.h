// The goalie's tackle near our goal, clearing the ball off the goal line first.
#ifndef PLAYER_DEFENCE_BHV_DANGER_AREA_TACKLE_H
#define PLAYER_DEFENCE_BHV_DANGER_AREA_TACKLE_H

#include <rcsc/player/soccer_action.h>

/// Tackles near our goal: first clears a ball that is rolling over our goal line (any
/// positive tackle probability will do), then tackles like the basic tackle when the
/// probability reaches the minimum and an opponent is at or first to the ball, never
/// sending the ball across our goal mouth. Neither tackle charges an opponent unless the ball
/// is going into our goal (tackle_decision::charge_refused).
class Bhv_DangerAreaTackle : public rcsc::SoccerBehavior {
public:
    /// `min_prob`: the least tackle probability (the goal-line clearance ignores it).
    explicit Bhv_DangerAreaTackle(const double& min_prob) : min_prob_(min_prob) {}

    /// True when a tackle command was queued (the neck action is then set too).
    bool execute(rcsc::PlayerAgent* agent) override;

private:
    /// Tackles a ball that is about to cross our goal line away from it.
    bool clearGoal(rcsc::PlayerAgent* agent);
    /// Old model: the push chosen by the player's side and body direction.
    bool executeOld(rcsc::PlayerAgent* agent);
    /// New model: the best of 36 directions that keeps the ball out of our goal mouth.
    bool executeV12(rcsc::PlayerAgent* agent);

    double min_prob_;
};

#endif
