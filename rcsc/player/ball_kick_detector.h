// Tells from the sights and the heard passes which other player kicked the ball.
#ifndef RCSC_PLAYER_BALL_KICK_DETECTOR_H
#define RCSC_PLAYER_BALL_KICK_DETECTOR_H

#include <rcsc/game/game_mode.h>
#include <rcsc/game/game_time.h>
#include <rcsc/geom/vector_2d.h>

#include <utility>
#include <vector>

namespace rcsc {

class AudioMemory;
class BallTouchRecord;
class WorldModel;

/// Finds the kicks of other players and feeds them to a BallTouchRecord. A sight that shows
/// a player kicking (the `k` flag, the step after its kick) within reach of where the ball
/// was is that player's kick. A sight whose ball velocity its last seen velocity does not
/// explain (more than the sights' rounding and the ball's noise) is a kick by the one team
/// whose players were within reach; when both or nobody were, the record turns unknown. A
/// heard pass names its kicker. A step in which another player could have reached the ball
/// and whose result no sight of the velocity checked is a kick nobody could tell. Our own
/// kicks the world model records from the server's counters.
class BallKickDetector {
public:
    /// Before the decision of `wm.time()`: remembers its play mode (a kick found later
    /// happened in the mode of its own game time; the referee's play_on follows a set-play
    /// kick at once), and whether another player may touch the ball in the coming step (it
    /// stands within reach of the ball as far as we know them): until a sight of the ball's
    /// velocity shows that nobody did, a kick nobody saw is possible.
    void noteDecision(const WorldModel& wm);
    /// True when, at the decision noted last, another player may have touched the ball in
    /// an earlier step that no sight has checked yet: the record may miss that kick.
    bool touchUnchecked() const { return unchecked_; }
    /// A stoppage: touches before it no longer count.
    void clearRisk() { touch_risk_ = unchecked_ = false; }
    /// The play mode in which a kick of game time `time` was made: the one noted for that
    /// decision, else `current`.
    const GameMode& modeAt(const GameTime& time, const GameMode& current) const;

    /// Our own kick, tackle or a collision with us moved the ball in the last step: a change
    /// of its velocity until the next sight of it is ours, not another player's.
    void ownTouch() { own_touch_since_ = true; }
    /// After the see of `wm.time()` was applied: records the kicks it shows in `record`.
    /// `kick_time` is the game time just before, when the kicks it shows were made.
    void afterSee(const WorldModel& wm, const GameTime& kick_time, BallTouchRecord* record);
    /// The passes heard in `current`: each names its kicker, who kicked in `kick_time`.
    void hear(const AudioMemory& audio, const WorldModel& wm, const GameTime& current, const GameTime& kick_time,
              BallTouchRecord* record);

private:
    GameTime decision_time_ = GameTime::none();
    GameMode decision_mode_;
    // The last seen velocity of the ball, its position then and the game time it was seen.
    GameTime seen_vel_time_ = GameTime::none();
    Vector2D seen_vel_;
    Vector2D seen_pos_;
    // Own kicks or collisions since seen_vel_time_.
    bool own_touch_since_ = false;
    // Another player may have touched the ball since the last checked sight.
    bool touch_risk_ = false;
    // touch_risk_ as it stood at the last decision, before the coming step's risk was added.
    bool unchecked_ = false;
    // The players (side, number) shown tackling in the last see, and its game time: a tackle
    // shown now but not then has just been made.
    std::vector<std::pair<int, int>> prev_tackling_;
    GameTime prev_see_time_ = GameTime::none();
    // The game time of the last kick the sight showed players of both teams may have made.
    GameTime contested_time_ = GameTime::none();
};

}  // namespace rcsc

#endif
