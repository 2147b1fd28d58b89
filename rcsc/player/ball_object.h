// The ball as the player knows it.
#ifndef RCSC_PLAYER_BALL_OBJECT_H
#define RCSC_PLAYER_BALL_OBJECT_H

#include <rcsc/geom/angle_deg.h>
#include <rcsc/geom/vector_2d.h>

namespace rcsc {

/// Ball estimate in the player's own frame, with counts (game times since each value was
/// observed; 0 = this cycle) and a one-sigma position error used to blend sight and
/// prediction.
class BallObject {
public:
    /// Count of a value never observed.
    static constexpr int COUNT_NEVER = 1000;
    /// Position counts up to which the position is usable.
    static constexpr int POS_VALID_COUNT = 30;
    /// Velocity counts up to which the velocity is usable.
    static constexpr int VEL_VALID_COUNT = 30;
    /// Position counts up to which the estimate is reliable enough to decide who can kick:
    /// seen this game time, or predicted (or heard) from the last game time when nothing
    /// could have touched the ball in between.
    static constexpr int RELIABLE_COUNT = 1;

    const Vector2D& pos() const { return pos_; }
    const Vector2D& vel() const { return vel_; }
    /// Position relative to the player.
    const Vector2D& rpos() const { return rpos_; }
    int posCount() const { return pos_count_; }
    int velCount() const { return vel_count_; }
    int rposCount() const { return rpos_count_; }
    const Vector2D& seenPos() const { return seen_pos_; }
    int seenPosCount() const { return seen_pos_count_; }
    const Vector2D& seenVel() const { return seen_vel_; }
    int seenVelCount() const { return seen_vel_count_; }
    const Vector2D& heardPos() const { return heard_pos_; }
    int heardPosCount() const { return heard_pos_count_; }
    /// One-sigma error of the position estimate (metres).
    double posError() const { return pos_error_; }
    bool posValid() const { return pos_count_ <= POS_VALID_COUNT; }
    bool velValid() const { return vel_count_ <= VEL_VALID_COUNT; }
    /// True while the position is seen this game time, or predicted within RELIABLE_COUNT
    /// game times of a sight (or a heard ball) by a step in which nobody could have touched
    /// the ball (see markTouchable).
    bool posReliable() const { return pos_count_ == 0 || (pos_count_ <= RELIABLE_COUNT && !touchable_); }
    double distFromSelf() const { return dist_from_self_; }
    const AngleDeg& angleFromSelf() const { return angle_from_self_; }

    /// Position after `n` cycles of free rolling; n <= 0 -> pos (huge n: the final point).
    Vector2D inertiaPoint(int n) const;
    /// Where the ball stops rolling.
    Vector2D inertiaFinalPoint() const;

    /// Cycles a ball kicked at `first_speed` needs to cover `distance` (decay ball_decay):
    /// ceil of the geometric series length; -1 when it never gets there; 0 for distance <= 0.
    static int calc_travel_step(double distance, double first_speed);

    /// One game time passes: decay and move; counts + 1. `accel` (our own kick, already
    /// capped) is added first; `collided` applies the -0.1 bounce of a collision with us.
    void predict(const Vector2D& accel, bool collided);
    /// A sight at relative position `rpos` from a player at `self_pos` (own frame), with
    /// `seen_error` the one-sigma error of the relative position (the sight's distance and
    /// direction rounding; our own position error is not part of it). A fresh prediction is
    /// blended with it relative to `self_pos`. `vel` when the changes were seen.
    void updateBySee(const Vector2D& self_pos, const Vector2D& rpos, double seen_error,
                     const Vector2D* vel);
    /// A ball heard from a teammate, with `heard_error` the one-sigma error of its position
    /// (the speaker's sight and the message's rounding). Ignored while we see the ball this
    /// game time (posCount 0). A fresh estimate of ours that agrees with it is blended with
    /// it by their errors; an old or disagreeing one (a kick we did not see) is replaced.
    /// A replacing message is not reliable for kicking (posReliable) until the next sight.
    void updateByHear(const Vector2D& pos, const Vector2D& vel, double heard_error);
    /// Largest correction of our own position (m) that moveWithSelf follows: a larger jump is
    /// a move (by the referee) or a lost self, not a correction of a small error.
    static constexpr double SELF_CORRECTION_MAX = 1.0;
    /// Our own position estimate was corrected by `correction` at a sight: a ball placed by
    /// our own sights (relative to where we believed ourselves) moves with it, so that its
    /// position relative to us stays as seen and predicted. Nothing happens for a ball not
    /// seen by us within POS_VALID_COUNT game times or a correction over SELF_CORRECTION_MAX.
    void moveWithSelf(const Vector2D& correction);
    /// Our own step was dead-reckoned with the one-sigma error `step_error` (m): the ball's
    /// position relative to us, which posError describes, is that much less certain.
    void addRelativeError(double step_error);
    /// Our own evidence says the ball is not where we believe it (not seen although the
    /// estimate lies in view, or a kick the server did not carry out): the position and
    /// velocity become unknown (counts COUNT_NEVER) until the ball is seen or heard again.
    /// The last estimate stays readable through pos().
    void setLost();
    /// A player (another one, or we with a kick or a bounce) could have touched the ball in
    /// the step just predicted: the prediction is no longer reliable (posReliable) until
    /// the ball is seen or heard again.
    void markTouchable() { touchable_ = true; }
    /// Another player had the ball within its kickable area in the step just predicted: it
    /// may well have kicked it, which we learn only from the next sight (see kickedByOther).
    void markKickableByOther() {
        touchable_ = true;
        other_kickable_ = true;
    }
    /// True when, since the last sight or heard ball, another player could have kicked the
    /// ball (markKickableByOther).
    bool kickableByOther() const { return other_kickable_; }
    /// Recomputes rpos and the distances after the player's own position changed.
    void updateSelfRelated(const Vector2D& self_pos);

    /// Fixture setters; setPos makes it a sight `count` game times old.
    void setPos(const Vector2D& pos, int count);
    void setVel(const Vector2D& vel, int count);

private:
    Vector2D pos_;
    Vector2D vel_;
    Vector2D rpos_;
    int pos_count_ = COUNT_NEVER;
    int vel_count_ = COUNT_NEVER;
    int rpos_count_ = COUNT_NEVER;
    Vector2D seen_pos_;
    int seen_pos_count_ = COUNT_NEVER;
    Vector2D seen_vel_;
    int seen_vel_count_ = COUNT_NEVER;
    Vector2D heard_pos_;
    int heard_pos_count_ = COUNT_NEVER;
    double pos_error_ = 100.0;
    double dist_from_self_ = 0.0;
    AngleDeg angle_from_self_;
    // Two sights close in time give the velocity when the changes were not seen.
    bool touchable_ = false;
    bool other_kickable_ = false;
    Vector2D prev_seen_pos_;
    int prev_seen_age_ = COUNT_NEVER;
};

}  // namespace rcsc

#endif
