// The whole team's behaviour in a penalty shoot-out.
#ifndef PLAYER_DEFENCE_BHV_PENALTY_KICK_H
#define PLAYER_DEFENCE_BHV_PENALTY_KICK_H

#include <rcsc/geom/vector_2d.h>
#include <rcsc/player/soccer_action.h>

/// Acts in the seven shoot-out modes: our kick taker places the ball and shoots or
/// dribbles, our goalie waits beside the goal during our kicks and defends theirs, and the
/// others wait on a slowly turning circle around the centre spot.
class Bhv_PenaltyKick : public rcsc::SoccerBehavior {
public:
    /// A behaviour with no parameters.
    Bhv_PenaltyKick() = default;

    /// False (and a line on standard error) outside the shoot-out modes; else the result
    /// of the step run.
    bool execute(rcsc::PlayerAgent* agent) override;

    /// True when this player takes our current kick: numbers 11, 10, ..., 1, then 11 again.
    bool isKickTaker(rcsc::PlayerAgent* agent);

    /// A bystander's wait on the circle around the centre spot; always true.
    bool doKickerWait(rcsc::PlayerAgent* agent);
    /// Places the taker behind the ball and faces the goal; always true.
    bool doKickerSetup(rcsc::PlayerAgent* agent);
    /// Places the taker, or takes the first kick once the ball is kickable.
    bool doKickerReady(rcsc::PlayerAgent* agent);
    /// The taker's kick: one shot, or chase, shoot and dribble when several kicks are allowed.
    bool doKicker(rcsc::PlayerAgent* agent);
    /// A shot at a target the goalie cannot reach; true when it kicked.
    bool doShoot(rcsc::PlayerAgent* agent);
    /// A single kick at the corner the goalie leaves open; true when it issued a command.
    bool doOneKickShoot(rcsc::PlayerAgent* agent);
    /// A dribble around the goalie; true when it issued a command.
    bool doDribble(rcsc::PlayerAgent* agent);
    /// A shot target and first speed the goalie cannot reach; written through the non-null
    /// pointers; false when none.
    bool getShootTarget(const rcsc::PlayerAgent* agent, rcsc::Vector2D* point, double* first_speed);

    /// Our goalie during our kicks: beside the goal, behind the goal line; always true.
    bool doGoalieWait(rcsc::PlayerAgent* agent);
    /// Our goalie before their kick: in front of the goal, side-on; always true.
    bool doGoalieSetup(rcsc::PlayerAgent* agent);
    /// Our goalie during their kick: catch, clear, slide or come out.
    bool doGoalie(rcsc::PlayerAgent* agent);
    /// Slides along the goal line onto the ball's path; always true.
    bool doGoalieSlideChase(rcsc::PlayerAgent* agent);
    /// Tackles or comes out against the taker; always true.
    bool doGoalieBasicMove(rcsc::PlayerAgent* agent);
    /// A goalie position between the ball and the goal (unused by the decisions).
    rcsc::Vector2D getGoalieMovePos(const rcsc::Vector2D& ball_pos, const rcsc::Vector2D& my_pos);
    /// Does nothing; false (unused by the decisions).
    bool doGoalieChaseBall(rcsc::PlayerAgent* agent);
};

#endif
