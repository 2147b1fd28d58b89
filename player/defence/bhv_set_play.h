// Every set play that the agent does not route elsewhere: ours and the opponents'.
#ifndef PLAYER_DEFENCE_BHV_SET_PLAY_H
#define PLAYER_DEFENCE_BHV_SET_PLAY_H

#include <rcsc/geom/vector_2d.h>
#include <rcsc/player/soccer_action.h>

namespace rcsc {
class WorldModel;
}

/// Dispatches our set plays to their kicker-and-mover behaviours and positions the player at
/// the opponents' set plays, away from the ball.
class Bhv_SetPlay : public rcsc::SoccerBehavior {
public:
    /// A set-play move around the home position `home`.
    explicit Bhv_SetPlay(const rcsc::Vector2D& home) : home_pos_(home) {}

    /// The result of the chosen behaviour; true at the opponents' set plays.
    bool execute(rcsc::PlayerAgent* agent) override;

    /// At the opponents' set play: marks the coach-assigned opponent, or goes toward `target`
    /// kept 11 m from the ball on our side and around it.
    void doBasicTheirSetPlayMove(rcsc::PlayerAgent* agent, const rcsc::Vector2D& target);

    /// The stamina-saving dash power of set-play movement.
    static double get_set_play_dash_power(const rcsc::PlayerAgent* agent);

    /// The detour of `target` around the ball: a point 11.5 m beside the ball when the ball
    /// stands near the player's straight path to `target` (at most 6 detours deep).
    static rcsc::Vector2D get_avoid_circle_point(const rcsc::WorldModel& world, const rcsc::Vector2D& target,
                                                 int depth);

private:
    rcsc::Vector2D home_pos_;
};

#endif
