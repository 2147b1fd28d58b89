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

/// Whether a ball moving through the points of `path` (straight between them) came within
/// `margin` (m) of touching a goal post (the post's radius plus the ball's size): it may
/// have rebounded off it.
bool ball_path_near_goal_post(const std::vector<Vector2D>& path, double margin);

/// Finds the kicks of other players and feeds them to a BallTouchRecord. A sight that shows
/// a player kicking (the `k` flag, the step after its kick) within reach of where the ball
/// was is that player's kick, unless the ball's seen velocity shows no change (the flag
/// follows a kick that missed the ball too). A sight whose ball its last known state does
/// not explain (the velocity beyond the sights' rounding and the ball's noise; without a
/// velocity, the position off the ball's free path) is a kick by the one team whose players
/// were within reach, seen now or remembered; a ball on its free path is a check that
/// nobody touched it. The last known state is the last sight of the velocity, our own kick
/// as we predict it, or a heard pass. A heard pass names its kicker. A step in which another
/// player could have reached the ball and that nothing checked is a kick nobody could tell,
/// unless every such player is of the last kicker's team (a touch would change nothing the
/// back-pass rule reads). While a restart that a kick would end lasts, a ball that moved was
/// placed by the referee. Our own kicks the world model records from the server's counters.
class BallKickDetector {
public:
    /// Before the decision of `wm.time()`: remembers its play mode (a kick found later
    /// happened in the mode of its own game time; the referee's play_on follows a set-play
    /// kick at once), and whether another player may touch the ball in the coming step (it
    /// stands within reach of the ball as far as we know them): until a sight of the ball's
    /// velocity shows that nobody did, a kick nobody saw is possible.
    void noteDecision(const WorldModel& wm);
    /// True when, at the decision noted last, another player may have touched the ball in
    /// an earlier step that no sight has checked yet, and such a touch would change the
    /// record's verdict: the record may miss that kick.
    bool touchUnchecked() const { return unchecked_; }
    /// A stoppage: touches before it no longer count.
    void clearRisk() {
        clearRiskState();
        unchecked_ = false;
    }
    /// The play mode in which a kick of game time `time` was made: the one noted for that
    /// decision, else `current`.
    const GameMode& modeAt(const GameTime& time, const GameMode& current) const;

    /// Our own tackle, catch, move or a collision with us moved the ball in the last step in
    /// a way we do not predict: a change of its velocity until the next sight of it is ours,
    /// not another player's.
    void ownTouch() { own_touch_since_ = true; }
    /// Our own kick in the last step: the ball as we predict it for game time `now` (at
    /// `pos` moving at `vel`) is its known state, to which later sights are compared.
    void ownKick(const GameTime& now, const Vector2D& pos, const Vector2D& vel);
    /// After the see of `wm.time()` was applied: records the kicks it shows in `record`.
    /// `kick_time` is the game time just before, when the kicks it shows were made.
    void afterSee(const WorldModel& wm, const GameTime& kick_time, BallTouchRecord* record);
    /// The passes heard in `current`: each names its kicker, who kicked in `kick_time`, and
    /// the ball's state in `current`, to which later sights are compared.
    void hear(const AudioMemory& audio, const WorldModel& wm, const GameTime& current, const GameTime& kick_time,
              BallTouchRecord* record);

private:
    // Sets the ball's last known state.
    void setKnownState(const GameTime& time, const Vector2D& pos, const Vector2D& vel, double noise);
    // True when every player that may have touched the ball unchecked is of the team of the
    // last kicker in `record`, and that kicker is not the player itself (`self_unum` of
    // `our`): whatever they did leaves a kicker of that team.
    bool riskHarmless(const BallTouchRecord& record, SideID our, int self_unum) const;
    void clearRiskState() {
        touch_risk_ = false;
        risk_players_.clear();
    }

    GameTime decision_time_ = GameTime::none();
    GameMode decision_mode_;
    // The ball's last known state: its velocity, its position and their game time; and how
    // much (m/cycle) the velocity may be off beyond a sight's error (our kick's noise, a
    // heard message's rounding).
    GameTime seen_vel_time_ = GameTime::none();
    Vector2D seen_vel_;
    Vector2D seen_pos_;
    double known_noise_ = 0.0;
    // The known state is our own kick as we predicted it.
    bool known_own_kick_ = false;
    // Own touches we do not predict since seen_vel_time_.
    bool own_touch_since_ = false;
    // The game time of the last sight of the ball.
    GameTime ball_see_time_ = GameTime::none();
    // Another player may have touched the ball since the last checked sight.
    bool touch_risk_ = false;
    // The players (side, number) that may have, since then; NEUTRAL for a player of no
    // known team, or a ball we did not know where.
    std::vector<std::pair<int, int>> risk_players_;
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
