// The first step of the defensive move: tackle, intercept, or block the dribbler's run.
#ifndef PLAYER_DEFENCE_BHV_ZENTORIK_BLOCK_H
#define PLAYER_DEFENCE_BHV_ZENTORIK_BLOCK_H

#include <rcsc/geom/vector_2d.h>
#include <rcsc/player/soccer_action.h>

/// Tries in order: a tackle, an interception when the player wins the race to the ball or
/// stands well for it, and, for numbers up to 8 with the ball in our half and an opponent
/// first at it, a block: a run to the point of the dribbler's way toward our goal that the
/// player reaches in time, or a press on the dribbler when already close.
class Bhv_ZentorikBlock : public rcsc::SoccerBehavior {
public:
    /// A behaviour with no parameters.
    Bhv_ZentorikBlock() = default;

    /// True when it queued a body command.
    bool execute(rcsc::PlayerAgent* agent) override;

    /// The dash power of the block run to `block_point`: the server's maximum.
    double getBlockDashPower(const rcsc::PlayerAgent* agent, const rcsc::Vector2D& block_point) const;

    /// Where to meet the dribbler: the first point of its assumed straight run toward our
    /// goal (0.78 m per cycle from the moment it has the ball) that the player reaches no
    /// later than the dribbler; (-48, ball y) when no such point lies within 30 cycles or no
    /// opponent is known.
    rcsc::Vector2D getBlockPoint(const rcsc::PlayerAgent* agent) const;

private:
    /// Intercepts when the player is first at the ball or stands goal-side of it close by.
    bool doInterceptBall(rcsc::PlayerAgent* agent);
    /// Runs to the block point or presses the dribbler; intercepts instead when chasing
    /// the ball is the better choice. False only when no opponent is known.
    bool doBlockMove(rcsc::PlayerAgent* agent);
};

#endif
