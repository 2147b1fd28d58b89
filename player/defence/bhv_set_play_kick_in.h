// Our kick-in and corner kick.
#ifndef PLAYER_DEFENCE_BHV_SET_PLAY_KICK_IN_H
#define PLAYER_DEFENCE_BHV_SET_PLAY_KICK_IN_H

#include <rcsc/geom/vector_2d.h>
#include <rcsc/player/soccer_action.h>

/// Acts always: one kicker walks up to the ball, looks around and kicks; everybody else
/// takes its place.
class Bhv_SetPlayKickIn : public rcsc::SoccerBehavior {
public:
    /// A set-play behaviour around the home position `home`.
    explicit Bhv_SetPlayKickIn(const rcsc::Vector2D& home) : home_pos_(home) {}

    /// True in every case.
    bool execute(rcsc::PlayerAgent* agent) override;
    /// True for the one player who takes the kick.
    bool isKicker(const rcsc::PlayerAgent* agent);
    /// The kicker's decision.
    void doKick(rcsc::PlayerAgent* agent);
    /// Every other player's move.
    void doMove(rcsc::PlayerAgent* agent);
private:
    rcsc::Vector2D home_pos_;
};

#endif
