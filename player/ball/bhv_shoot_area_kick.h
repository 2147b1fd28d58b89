// The ball holder's decision in front of the opponents' goal.
#ifndef PLAYER_BALL_BHV_SHOOT_AREA_KICK_H
#define PLAYER_BALL_BHV_SHOOT_AREA_KICK_H

#include <rcsc/player/soccer_action.h>

namespace rcsc {
class WorldModel;
}  // namespace rcsc

/// The cascade of the shoot area (x >= 32, |y| <= 20): passes into the goal area, dribbles
/// toward a point in front of the goal, an escape when crowded, going round the goalie, hold
/// and pass choices by the centre zone's attack type, the six-slice escape, and at last a
/// relaxed pass or holding the ball.
class Bhv_ShootAreaKick : public rcsc::SoccerBehavior {
public:
    /// Reads the world through `world`, which must outlive the behaviour.
    explicit Bhv_ShootAreaKick(const rcsc::WorldModel& world) : world_(world) {}

    /// False only outside the shoot area (nothing issued); otherwise true.
    bool execute(rcsc::PlayerAgent* agent) override;

    /// True when three or more opponents stand within 7 m (those more than 1 m behind the
    /// player left out when he stands at |y| < 7.6 or x < 45).
    bool isEmergency(rcsc::PlayerAgent* agent);
    /// The crowded player's escape: a pass into the box, the six-slice escape, any pass, or
    /// holding the ball. Always true.
    bool doEmergencyAction(rcsc::PlayerAgent* agent);
    /// Going round the opponents' goalie: past him to the goal, a pass ahead, or a side step
    /// away from him (or holding). Always true.
    bool roundGoalie(rcsc::PlayerAgent* agent);

private:
    const rcsc::WorldModel& world_;
};

#endif
