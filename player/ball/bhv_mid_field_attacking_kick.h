// The ball holder's decision in the attacking mid-field areas.
#ifndef PLAYER_BALL_BHV_MID_FIELD_ATTACKING_KICK_H
#define PLAYER_BALL_BHV_MID_FIELD_ATTACKING_KICK_H

#include <rcsc/geom/vector_2d.h>
#include <rcsc/player/soccer_action.h>

namespace rcsc {
class PlayerObject;
class WorldModel;
}  // namespace rcsc

/// Acts always: the attacking mid-field cascade.
class Bhv_MidFieldAttackingKick : public rcsc::SoccerBehavior {
public:
    /// Reads the world through `world`, which must outlive the behaviour.
    explicit Bhv_MidFieldAttackingKick(const rcsc::WorldModel& world) : world_(world) {}

    /// Always true: passes, dribbles, holds, kicks to the corner or advances the ball.
    bool execute(rcsc::PlayerAgent* agent) override;

    /// A short dribble along the body direction away from `opponent`; true when issued.
    bool doDribbleAvoid(rcsc::PlayerAgent* agent, const rcsc::PlayerObject* opponent);

    /// The dribble target for a player at `self`: (47, y) with |y| from |self.y| capped to
    /// 20, else to 10 above 10, and 5 beyond x = 25, on the player's side.
    static rcsc::Vector2D dribbleTarget(const rcsc::Vector2D& self);

private:
    // The cascade reads the same world through the agent.
    [[maybe_unused]] const rcsc::WorldModel& world_;
};

#endif
