// The kick-and-run dribble: kick the ball ahead into free space and run onto it.
#ifndef PLAYER_BALL_BHV_VADRINDRIBBLE_H
#define PLAYER_BALL_BHV_VADRINDRIBBLE_H

#include <rcsc/geom/angle_deg.h>
#include <rcsc/geom/sector_2d.h>
#include <rcsc/geom/vector_2d.h>
#include <rcsc/player/soccer_action.h>

#include <vector>

namespace rcsc {
class PlayerObject;
}

/// Acts when the ball holder can kick the ball ahead and reach it before any opponent: one
/// kick now, then an IntentionVadrindribble runs after the ball in the following cycles.
class Bhv_Vadrindribble : public rcsc::SoccerBehavior {
public:
    /// Half-disc sizes of Clear_Dribble's opponent check (radius 4, 7 or 10 m).
    enum DRIBBLE_TYPE {
        DRIBBLE_SHORT = 0,
        DRIBBLE_MIDDLE = 1,
        DRIBBLE_LONG = 2,
    };

    /// Most turns counted for one opponent in checkOpponent (beyond this it is never first).
    static constexpr int MAX_OPPONENT_TURNS = 10;

    /// True when a kick was made and the run (IntentionVadrindribble) queued this cycle.
    bool execute(rcsc::PlayerAgent* agent) override;

    /// `target` (a candidate 20 m from `ball`) moved to where a run is useful: with the ball
    /// beyond x = 33 a target wider than the ball's line (by more than 1 m) comes onto it; x is
    /// at most 45 and y at most 30. There is no lower y bound: a target at y = -34 stays (the
    /// dash plan stops at the touch line anyway).
    static rcsc::Vector2D adjustTarget(rcsc::Vector2D target, const rcsc::Vector2D& ball);

    /// Plans a kick, one turn toward `target` and up to 23 dashes; true when it kicked.
    static bool doKickTurnDashes(rcsc::PlayerAgent* agent, const rcsc::Vector2D& target);
    /// Plans a kick and up to 18 dashes along the body; true when it kicked.
    static bool doKickDashes(rcsc::PlayerAgent* agent);

    /// Fills `cache` with the player's predicted positions after the kick cycle: one entry per
    /// turn cycle (drifting), then one per dash toward `dash_angle` while the stamina above the
    /// recovery reserve lasts and the player stays off the goal line and touch lines.
    static void createSelfCache(const rcsc::PlayerAgent* agent, int n_turn, int n_dash,
                                const rcsc::AngleDeg& dash_angle, std::vector<rcsc::Vector2D>& cache);

    /// True when no opponent reaches `receive_point` within the player's n_turn + n_dash cycles.
    static bool checkOpponent(const rcsc::PlayerAgent* agent, int n_turn, int n_dash,
                              const rcsc::Vector2D& receive_point);

    /// Kicks the ball to arrive at `receive_point` after n_turn + n_dash + 1 cycles and queues
    /// the wide view, the neck action and the run; false (nothing set) when the kick fails.
    static bool doKick(rcsc::PlayerAgent* agent, int n_turn, int n_dash, const rcsc::Vector2D& receive_point);

    /// The opponent nearest to the player inside `sector` that is no ghost and whose position
    /// count is at most `count_thr`; null when there is none.
    static const rcsc::PlayerObject* getNearestOppInSector(const rcsc::PlayerAgent* agent,
                                                           const rcsc::Sector2D& sector, double count_thr);

    /// A short kick toward `target`, its y shifted alternately by +CLEAR_Y_OFFSET and
    /// -CLEAR_Y_OFFSET from one call to the next. Refuses (false, no command) near the
    /// opponent goalie (15 m) or beyond x = 42, and when an opponent stands in the half-disc
    /// toward the target on the ball's side of the line from the player to the target.
    /// Nothing calls it.
    bool Clear_Dribble(rcsc::PlayerAgent* agent, const rcsc::Vector2D& target, DRIBBLE_TYPE type);

    /// Clear_Dribble's sideways shift of the kick target (metres).
    static constexpr double CLEAR_Y_OFFSET = 2.0;
};

#endif
