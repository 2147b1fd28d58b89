// The field players' positioning and marking moves without the ball in play_on.
#ifndef PLAYER_DEFENCE_DEFENSE_MARK_MOVE_H
#define PLAYER_DEFENCE_DEFENSE_MARK_MOVE_H

#include <rcsc/geom/vector_2d.h>

#include <vector>

namespace rcsc {
class AbstractPlayerObject;
class PlayerAgent;
}  // namespace rcsc

/// Holding the home position, marking goal-side or ball-side of the most dangerous opponent.
/// Every move first tries a tackle, then intercepts when this player is among the first at
/// the ball, and only then positions the player; each returns true on every path.
class Defense_MarkMove {
public:
    /// The opponents to mark, most urgent first, each at most once (valid for this cycle).
    typedef std::vector<const rcsc::AbstractPlayerObject*> Candidates;

    /// Moves around the home position `home`.
    explicit Defense_MarkMove(const rcsc::Vector2D& home) : home_pos_(home) {}

    /// Holds the home position.
    bool basicMove(rcsc::PlayerAgent* agent);
    /// Stands goal-side of the chosen opponent, in line with the back four.
    bool mark_move(rcsc::PlayerAgent* agent);
    /// Stands ball-side of the chosen opponent.
    bool danger_mark(rcsc::PlayerAgent* agent);
    /// Stands ball-side of the chosen opponent, handing the mark to the midfielders 6 to 8
    /// when the player is a back.
    bool Stop_by_mark(rcsc::PlayerAgent* agent);

    /// Appends the opponents to mark to `out`, most urgent first: the opponents nearer our
    /// goal line, nearer the home position and less covered by our players 2 to 7 score
    /// higher; an opponent with an unknown number or a score of 0 is never proposed.
    void get_mark_pos(rcsc::PlayerAgent* agent, Candidates* out);

    /// The moves' dash power: a third of the maximum while the ball rolls forward more than
    /// 20 m beyond our defence line, otherwise the maximum. `point` is not used.
    double getDashPower(rcsc::PlayerAgent* agent, const rcsc::Vector2D& point);

    /// The opponent nearest to the player, passed on to the next one while teammate 6 is
    /// nearer to it than the player (over the first two); (0, 0) when no opponent is known.
    /// No move uses it.
    rcsc::Vector2D get_mark_pos_defmid(rcsc::PlayerAgent* agent);

    /// Target of mark_move this cycle; updates the remembered mark point `my_targrt`.
    rcsc::Vector2D markMoveTarget(rcsc::PlayerAgent* agent);
    /// Target of danger_mark this cycle.
    rcsc::Vector2D dangerMarkTarget(rcsc::PlayerAgent* agent);
    /// Target of Stop_by_mark this cycle.
    rcsc::Vector2D stopByMarkTarget(rcsc::PlayerAgent* agent);

private:
    // A move's target for this cycle.
    typedef rcsc::Vector2D (Defense_MarkMove::*TargetOf)(rcsc::PlayerAgent* agent);

    // The common opening: logs `move_name`, then tackles, then intercepts. True when one of
    // them acted.
    bool tackleOrIntercept(rcsc::PlayerAgent* agent, const char* move_name, double tackle_prob,
                           double tackle_body_thr);
    // Goes to `target` (announced in the debug client); false when no command was needed.
    bool goTo(rcsc::PlayerAgent* agent, const rcsc::Vector2D& target, double dist_thr);
    // The ball-side point of danger_mark and Stop_by_mark for the mark after switching.
    rcsc::Vector2D ballSideTarget(rcsc::PlayerAgent* agent, const rcsc::Vector2D& mark, bool cap_to_home);
    // danger_mark and Stop_by_mark: goes to the point `target_of` picks, the neck on the ball
    // while an opponent can kick it within `watch_dist`.
    bool ballSideMove(rcsc::PlayerAgent* agent, TargetOf target_of, double watch_dist);

    rcsc::Vector2D home_pos_;
};

#endif
