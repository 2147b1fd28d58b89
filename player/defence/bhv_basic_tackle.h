// The field players' tackle: tackles when it is likely enough and the ball is in danger.
#ifndef PLAYER_DEFENCE_BHV_BASIC_TACKLE_H
#define PLAYER_DEFENCE_BHV_BASIC_TACKLE_H

#include <rcsc/player/soccer_action.h>

/// Acts when a tackle succeeds with at least the minimum probability and is worth making.
class Bhv_BasicTackle : public rcsc::SoccerBehavior {
public:
    /// `min_prob`: the least tackle probability; `body_thr`: the body-direction threshold
    /// (degrees) of the old tackle model.
    Bhv_BasicTackle(double min_prob, double body_thr) : min_prob_(min_prob), body_thr_(body_thr) {}

    /// True when a tackle command was queued.
    bool execute(rcsc::PlayerAgent* agent) override;

private:
    double min_prob_;
    double body_thr_;
};

#endif
