// The goalie's tackle near our goal, clearing the ball off the goal line first.
#ifndef PLAYER_DEFENCE_BHV_DANGER_AREA_TACKLE_H
#define PLAYER_DEFENCE_BHV_DANGER_AREA_TACKLE_H

#include <rcsc/player/soccer_action.h>

/// Acts when a tackle near our goal succeeds with at least the minimum probability.
class Bhv_DangerAreaTackle : public rcsc::SoccerBehavior {
public:
    /// `min_prob`: the least tackle probability.
    explicit Bhv_DangerAreaTackle(double min_prob) : min_prob_(min_prob) {}

    /// True when a tackle command was queued.
    bool execute(rcsc::PlayerAgent* agent) override;

private:
    double min_prob_;
};

#endif
