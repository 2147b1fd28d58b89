// Positioning at the opponents' goal kick.
#ifndef PLAYER_DEFENCE_BHV_THEIR_GOAL_KICK_MOVE_H
#define PLAYER_DEFENCE_BHV_THEIR_GOAL_KICK_MOVE_H

#include <rcsc/geom/vector_2d.h>
#include <rcsc/player/soccer_action.h>

/// At the opponents' goal kick: chases a ball leaving their penalty area, marks the
/// coach-assigned opponent, waits at the area's edge where the ball will come out, or goes
/// home.
class Bhv_TheirGoalKickMove : public rcsc::SoccerBehavior {
public:
    /// A goal-kick move around the home position `home`.
    explicit Bhv_TheirGoalKickMove(const rcsc::Vector2D& home) : home_pos_(home) {}

    /// True in every case.
    bool execute(rcsc::PlayerAgent* agent) override;
    /// Intercepts a moving ball that this player reaches soon outside their penalty area;
    /// true when it did.
    bool doChaseBall(rcsc::PlayerAgent* agent);
    /// Goes home, drawn toward the ball's side and kept out of their penalty area.
    void doNormal(rcsc::PlayerAgent* agent);

private:
    rcsc::Vector2D home_pos_;
};

#endif
