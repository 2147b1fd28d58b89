// The goalie's chase of a moving ball in play.
#ifndef PLAYER_DEFENCE_BHV_GOALIE_CHASE_BALL_H
#define PLAYER_DEFENCE_BHV_GOALIE_CHASE_BALL_H

#include <rcsc/geom/vector_2d.h>
#include <rcsc/player/soccer_action.h>

/// The goalie going for a moving ball: it intercepts a ball it can catch inside its area,
/// otherwise it moves along its body line across the ball's path to a catchable point.
class Bhv_GoalieChaseBall : public rcsc::SoccerBehavior {
public:
    /// A behaviour with no parameters.
    Bhv_GoalieChaseBall() = default;

    /// True when the goalie should chase the ball now (play_on only).
    static bool is_ball_chase_situation(const rcsc::PlayerAgent* agent);
    /// True when the ball is a shot heading for our goal that nobody can kick.
    static bool is_ball_shoot_moving(const rcsc::PlayerAgent* agent);

    /// True when a body command was issued.
    bool execute(rcsc::PlayerAgent* agent) override;

    /// Dashes forwards or backwards along the body line towards `target_point`, turning
    /// only when the point lies off that line; always queues a dash or a turn and sets
    /// the neck to the ball.
    void doGoToCatchPoint(rcsc::PlayerAgent* agent, const rcsc::Vector2D& target_point);
};

#endif
