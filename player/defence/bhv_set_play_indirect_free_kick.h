// The back-pass and indirect free kick modes, of either side.
#ifndef PLAYER_DEFENCE_BHV_SET_PLAY_INDIRECT_FREE_KICK_H
#define PLAYER_DEFENCE_BHV_SET_PLAY_INDIRECT_FREE_KICK_H

#include <rcsc/geom/vector_2d.h>
#include <rcsc/player/soccer_action.h>

namespace rcsc {
class WorldModel;
}

/// Acts always: in our kick the kicker passes and the others get placed; in theirs
/// everybody goes home around the ball.
class Bhv_SetPlayIndirectFreeKick : public rcsc::SoccerBehavior {
public:
    /// True when this player has given up the kick of the current set play.
    static bool S_kicker_canceled;

    /// An indirect free-kick behaviour around the home position `home`.
    explicit Bhv_SetPlayIndirectFreeKick(const rcsc::Vector2D& home) : home_pos_(home) {}

    /// True in every case.
    bool execute(rcsc::PlayerAgent* agent) override;
    /// True for the one player who takes our kick; nobody in theirs.
    bool isKicker(const rcsc::PlayerAgent* agent);
    /// The kicker's decision.
    void doKick(rcsc::PlayerAgent* agent);
    /// Every other player's move.
    void doMove(rcsc::PlayerAgent* agent);

    /// True when the current mode is our indirect kick (their back pass or our indirect
    /// free kick).
    static bool is_our_kick(const rcsc::PlayerAgent* agent);

    /// The detour of `target` around the ball at an indirect free kick: a point 10.5 m
    /// beside the ball when the ball stands near the player's straight path (at most 6
    /// detours deep; none for a player on our goal line in the goal mouth).
    static rcsc::Vector2D get_avoid_circle_point(const rcsc::WorldModel& world, const rcsc::Vector2D& target,
                                                 int depth);
    /// A mover's target in our kick: `home` kept 1 m onside and 2.5 m away from the nearest
    /// teammate.
    static rcsc::Vector2D our_move_target(const rcsc::WorldModel& world, const rcsc::Vector2D& home);

private:
    rcsc::Vector2D home_pos_;
};

#endif
