// Every set play that the agent does not route elsewhere: ours and the opponents'.
#ifndef PLAYER_DEFENCE_BHV_SET_PLAY_H
#define PLAYER_DEFENCE_BHV_SET_PLAY_H

#include <rcsc/geom/vector_2d.h>
#include <rcsc/player/soccer_action.h>

/// Acts always: in our set plays the kicker takes the kick and the others go home; in the
/// opponents' the player goes home keeping away from the ball.
class Bhv_SetPlay : public rcsc::SoccerBehavior {
public:
    /// A set-play move around the home position `home`.
    explicit Bhv_SetPlay(const rcsc::Vector2D& home) : home_pos_(home) {}

    /// True in every case.
    bool execute(rcsc::PlayerAgent* agent) override;

    /// Goes towards `target`, kept outside the distance the opponents' set play requires.
    void doBasicTheirSetPlayMove(rcsc::PlayerAgent* agent, const rcsc::Vector2D& target);

    /// The stamina-saving dash power of set-play movement.
    static double get_set_play_dash_power(const rcsc::PlayerAgent* agent);

    /// True when this field player is our nearest field player to the ball.
    static bool isNearestToBall(const rcsc::PlayerAgent* agent);
    /// The kicker of our set play: goes to the stopped ball, waits a little for the others,
    /// then passes or kicks the ball forward.
    static void doKickStaticBall(rcsc::PlayerAgent* agent);
    /// Goes to `target` at the set-play dash power, facing the ball once there.
    static void doGoTo(rcsc::PlayerAgent* agent, const rcsc::Vector2D& target);

private:
    rcsc::Vector2D home_pos_;
};

#endif
