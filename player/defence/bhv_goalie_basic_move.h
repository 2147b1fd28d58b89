// The goalie's positioning in play when it does not chase the ball: its place on the line
// x = -50.9 between the ball and our goal (or in front of the goal mouth for a cross, or by
// a post), the corrections of its line and body, the tackle of a ball entering our goal,
// and, with the ball away from our goal, the sweeper's moves out of the goal.
#ifndef PLAYER_DEFENCE_BHV_GOALIE_BASIC_MOVE_H
#define PLAYER_DEFENCE_BHV_GOALIE_BASIC_MOVE_H

#include <rcsc/geom/angle_deg.h>
#include <rcsc/geom/vector_2d.h>
#include <rcsc/player/soccer_action.h>

/// Each cycle computes one move point and tries its steps in a fixed order (tackles,
/// offensive intercept, one-on-one, offensive positioning, deep cross, stop, block, line,
/// body, move); the first that issues a body command ends the cycle. Always acts.
class Bhv_GoalieBasicMove : public rcsc::SoccerBehavior {
public:
    /// A behaviour with no parameters.
    Bhv_GoalieBasicMove() = default;

    /// Always true: a body command and a neck action are queued.
    bool execute(rcsc::PlayerAgent* agent) override;

    /// The move point of this cycle: on the line x = -50.9 between the ball and the goal,
    /// in front of the goal mouth for a ball near a post, or by the post for a ball beside
    /// the goal.
    rcsc::Vector2D getTargetPoint(rcsc::PlayerAgent* agent);
    /// The point in front of the goal mouth for a ball coming from near a post.
    rcsc::Vector2D getCrosstimePos(rcsc::PlayerAgent* agent);
    /// Tackles a ball that is about to enter our goal toward the opponents' half; true when
    /// it tackled.
    bool goalieTackle(rcsc::PlayerAgent* agent);

    /// For a move point by a post and the ball out wide: moves to the point or, once there,
    /// faces across the goal mouth.
    bool doPrepareDeepCross(rcsc::PlayerAgent* agent, const rcsc::Vector2D& move_point);
    /// Brakes on the move point unless the drift alone stops there.
    bool doStopAtMovePoint(rcsc::PlayerAgent* agent, const rcsc::Vector2D& move_point);
    /// Steps in front of an opponent with the ball close to our goal.
    bool doMoveForDangerousState(rcsc::PlayerAgent* agent, const rcsc::Vector2D& move_point);
    /// Corrects the goalie's x when the opponents give it time.
    bool doCorrectX(rcsc::PlayerAgent* agent, const rcsc::Vector2D& move_point);
    /// Turns the body along the goal line toward the ball's side; with `consider_opp` only
    /// when no opponent near the ball makes it urgent to move instead.
    bool doCorrectBodyDir(rcsc::PlayerAgent* agent, const rcsc::Vector2D& move_point, bool consider_opp);
    /// Corrects the goalie's y along the goal line.
    bool doGoToMovePoint(rcsc::PlayerAgent* agent, const rcsc::Vector2D& move_point);
    /// Moves to `target` keeping the ball in sight in play; in other modes goes there or
    /// turns to `body_angle`. `dir_thr` is the back-dash power rate of the in-play move.
    void doGoToPointLookBall(rcsc::PlayerAgent* agent, const rcsc::Vector2D& target, const rcsc::AngleDeg& body_angle,
                             const double& dist_thr, const double& dash_power, const double& dir_thr);
    /// The dash power of the near-goal moves to `move_point`.
    double getBasicDashPower(rcsc::PlayerAgent* agent, const rcsc::Vector2D& move_point);

    /// Moves `point` up the field as the ball advances beyond x = -22, behind the defence
    /// line by at least 15 m and never behind x = -47.
    void getOffenseivePos(rcsc::PlayerAgent* agent, rcsc::Vector2D& point);
    /// The dash power of the moves out of the goal to `target_point`.
    double getOffensiveMoveDashPower(rcsc::PlayerAgent* agent, const rcsc::Vector2D target_point);
    /// Intercepts a free ball that the goalie reaches clearly first.
    bool doOffensiveIntercept(rcsc::PlayerAgent* agent);
    /// Comes out to meet an opponent breaking through alone.
    bool doOneByOne(rcsc::PlayerAgent* agent);
    /// Advances as a sweeper with the ball far away, or returns to the line as it nears.
    bool doOffensivePositioning(rcsc::PlayerAgent* agent);
};

#endif
