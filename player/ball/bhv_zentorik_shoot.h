// The team's two shots at the opponents' goal: the direct shot and the shot by area.
#ifndef PLAYER_BALL_BHV_ZENTORIK_SHOOT_H
#define PLAYER_BALL_BHV_ZENTORIK_SHOOT_H

namespace rcsc {
class PlayerAgent;
}

/// Shots tried by the pre-process when the player can kick the ball.
class Bhv_ZentorikShoot {
public:
    virtual ~Bhv_ZentorikShoot() = default;

    /// The direct shot at the best goal-line point; true when it kicked.
    static bool zentorik_direct_shoot(rcsc::PlayerAgent* agent);

    /// The shot by shoot area; true when it kicked.
    bool zentorik_shoot(rcsc::PlayerAgent* agent);
};

#endif
