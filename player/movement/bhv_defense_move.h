// The backs' defensive move: block the dribbler, otherwise hold or mark by ball area.
#ifndef PLAYER_MOVEMENT_BHV_DEFENSE_MOVE_H
#define PLAYER_MOVEMENT_BHV_DEFENSE_MOVE_H

#include <rcsc/geom/vector_2d.h>
#include <rcsc/player/soccer_action.h>

namespace rcsc {
class WorldModel;
}  // namespace rcsc

/// Tries the block of the dribbler first, then runs the marking move that the ball area
/// calls for around the player's home position of this cycle.
class Bhv_DefenseMove : public rcsc::SoccerBehavior {
public:
    /// The marking moves the defence chooses from.
    enum Move {
        BASIC_MOVE,   ///< hold the home position
        MARK_MOVE,    ///< goal-side of an opponent, in line with the backs
        DANGER_MARK,  ///< ball-side of an opponent
    };

    /// What the defence does after a first block that did not act.
    struct Plan {
        bool block_again;     ///< one more block attempt before the move
        Move move;            ///< the marking move
        rcsc::Vector2D home;  ///< the home position the move is built with
    };

    /// A move for the player whose home position is `home` (the callers pass the strategy's
    /// home of this cycle, which the move reads itself).
    explicit Bhv_DefenseMove(const rcsc::Vector2D& home) : home_pos_(home) {}

    /// The result of the block or of the marking move.
    bool execute(rcsc::PlayerAgent* agent) override;

    /// The plan for `area` (a BallArea) with the home position `home`: wide areas deep in
    /// our third mark ball-side, our half holds a home shifted 3 m back and 3 m inward
    /// (numbers 2 and 3 mark from it), the middle marks unless the ball rolls out of our box.
    static Plan plan(const rcsc::WorldModel& world, int area, const rcsc::Vector2D& home);

private:
    rcsc::Vector2D home_pos_;
};

#endif
