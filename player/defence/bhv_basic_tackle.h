// The field players' tackle: tackles when it is likely enough and the ball is in danger.
#ifndef PLAYER_DEFENCE_BHV_BASIC_TACKLE_H
#define PLAYER_DEFENCE_BHV_BASIC_TACKLE_H

#include <rcsc/player/soccer_action.h>

/// Tackles when the tackle succeeds with at least the minimum probability and is needed: an
/// opponent can kick the ball, the ball is going into our goal, or the opponents reach the
/// ball more than 6 cycles before us; and it is no charge on an opponent unless the ball is
/// going into our goal (tackle_decision::charge_refused). The direction follows the
/// server's tackle model: below protocol 12 a push along or against the body, from 12 on the
/// best of 36 directions that sends the ball forward and away from the opponents.
class Bhv_BasicTackle : public rcsc::SoccerBehavior {
public:
    /// `min_prob`: the least tackle probability; `body_thr`: the body-direction threshold
    /// (degrees) of the old tackle model.
    Bhv_BasicTackle(const double& min_prob, const double& body_thr) : min_prob_(min_prob), body_thr_(body_thr) {}

    /// True when a tackle command was queued (the neck action is then set too).
    bool execute(rcsc::PlayerAgent* agent) override;

private:
    /// Old model: forward when the body faces the opponents' side, backward when it faces ours.
    bool executeOld(rcsc::PlayerAgent* agent);
    /// New model: searches the tackle direction at most once per game time.
    bool executeV12(rcsc::PlayerAgent* agent);

    double min_prob_;
    double body_thr_;
};

#endif
