// Our free kick and the other restarts the library counts as ours.
#ifndef PLAYER_DEFENCE_BHV_SET_PLAY_FREE_KICK_H
#define PLAYER_DEFENCE_BHV_SET_PLAY_FREE_KICK_H

#include <rcsc/geom/vector_2d.h>
#include <rcsc/player/soccer_action.h>

namespace rcsc {
class WorldModel;
}

/// Acts always: one kicker walks up to the ball, looks around and kicks; everybody else
/// takes its place.
class Bhv_SetPlayFreeKick : public rcsc::SoccerBehavior {
public:
    /// A set-play behaviour around the home position `home`.
    explicit Bhv_SetPlayFreeKick(const rcsc::Vector2D& home) : home_pos_(home) {}

    /// True in every case.
    bool execute(rcsc::PlayerAgent* agent) override;
    /// True for the one player who takes the kick.
    bool isKicker(const rcsc::PlayerAgent* agent);
    /// The kicker's decision.
    void doKick(rcsc::PlayerAgent* agent);
    /// Every other player's move.
    void doMove(rcsc::PlayerAgent* agent);
    /// A place to receive the kick: home, or a point on the circle around the ball away
    /// from the opponents (not used by the decision).
    rcsc::Vector2D getMovePoint(const rcsc::PlayerAgent* agent);


    /// Where the kicker kicks and how fast.
    struct KickChoice {
        rcsc::Vector2D target;  ///< kick target
        double speed;           ///< first speed
    };
    /// The kick of the free kick from the pass planner's receive point `planned` (none when
    /// it found no pass) and the library's pass (`lib_found`, `lib_point`, `lib_speed`).
    /// A planned pass kicked at the library's speed gets its own speed when that speed is 0
    /// or belongs to another point; with no pass and no teammate the kick goes at the goal.
    static KickChoice choose_kick(const rcsc::WorldModel& world, const rcsc::Vector2D* planned, bool lib_found,
                                  const rcsc::Vector2D& lib_point, double lib_speed);

private:
    rcsc::Vector2D home_pos_;
};

#endif
