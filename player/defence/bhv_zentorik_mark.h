// Marking the opponent that our coach assigned to this player for the opponents' set plays.
#ifndef PLAYER_DEFENCE_BHV_ZENTORIK_MARK_H
#define PLAYER_DEFENCE_BHV_ZENTORIK_MARK_H

#include <rcsc/geom/vector_2d.h>
#include <rcsc/player/soccer_action.h>

#include <string>

/// Runs to a point 1 m from the coach-assigned opponent on the side of the ball; false (no
/// command) when no opponent is assigned or the mark point is useless.
class Bhv_ZentorikMark : public rcsc::SoccerBehavior {
public:
    /// A mark move for the player whose home position is `home`.
    explicit Bhv_ZentorikMark(const rcsc::Vector2D& home) : home_(home) {}

    /// True when it issued a body command.
    bool execute(rcsc::PlayerAgent* agent) override;

    /// The opponent number that the marker text `message` assigns to our player `unum`; 0
    /// when none (not a marker text, no character for the player, or one naming nobody).
    static int assigned_opponent(const std::string& message, int unum);

private:
    rcsc::Vector2D home_;
};

#endif
