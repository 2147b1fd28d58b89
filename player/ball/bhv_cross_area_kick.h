// The ball holder's decision in the wide areas beside the opponents' penalty area.
#ifndef PLAYER_BALL_BHV_CROSS_AREA_KICK_H
#define PLAYER_BALL_BHV_CROSS_AREA_KICK_H

#include <rcsc/player/soccer_action.h>

namespace rcsc {
class WorldModel;
}  // namespace rcsc

/// The cascade beside the penalty area: a pass no wider than the player, dribbles toward the
/// near post and the wing, holding, the six-slice escape, another pass, and at last a cross
/// to the foremost teammate in the box or advancing the ball.
class Bhv_CrossAreaKick : public rcsc::SoccerBehavior {
public:
    /// Reads the world through `world`, which must outlive the behaviour; both goalie flags
    /// start false.
    explicit Bhv_CrossAreaKick(const rcsc::WorldModel& world) : world_(world) {}

    /// Always true.
    bool execute(rcsc::PlayerAgent* agent) override;

    /// Sets the stamina-recovery mode and the two goalie-proximity flags from the world.
    /// execute does not call it, so in play the flags stay false and the goalie branches
    /// never run.
    void updateAll();
    /// The escape from a goalie very close: a dribble 5 m away at twice the direction to the
    /// goalie (brought within +-90 degrees), else advancing the ball. Always true.
    bool forestalEscape(rcsc::PlayerAgent* agent);

private:
    const rcsc::WorldModel& world_;
    bool goalie_close = false;
    bool goalie_very_close = false;
};

#endif
