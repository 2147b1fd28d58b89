// The default move without the ball: tackle, chase the ball when among the first, else go home.
#ifndef PLAYER_MOVEMENT_BHV_BASIC_MOVE_H
#define PLAYER_MOVEMENT_BHV_BASIC_MOVE_H

#include <rcsc/geom/vector_2d.h>
#include <rcsc/player/soccer_action.h>

/// Acts always: tackles when it is very likely, intercepts when this player is among the
/// first at the ball, otherwise goes to (or waits at) the home position with a dash power
/// that spares stamina.
class Bhv_BasicMove : public rcsc::SoccerBehavior {
public:
    /// A move around the home position `home`.
    explicit Bhv_BasicMove(const rcsc::Vector2D& home) : home_pos_(home) {}

    /// Always true.
    bool execute(rcsc::PlayerAgent* agent) override;

    /// The dash power for going to `target`; also updates the stamina-recovery state.
    double getDashPower(const rcsc::PlayerAgent* agent, const rcsc::Vector2D& target);

    /// The chase rule of the moves without the ball: no teammate can kick the ball and the
    /// player reaches it within 3 cycles, or not 3 cycles later than the fastest teammate
    /// and not 4 cycles later than the fastest opponent (reach cycles of the intercept table).
    static bool is_intercept_turn(bool kickable_teammate, int self_min, int mate_min, int opp_min);

    /// The chase of the moves without the ball: intercepts, then the neck looks at the
    /// teammates seen least recently while the ball is within the visible distance, else at
    /// the ball (or scans).
    static void chase_ball(rcsc::PlayerAgent* agent);

private:
    rcsc::Vector2D home_pos_;
};

#endif
