// The player itself: what its sensors and its own commands tell it.
#ifndef RCSC_PLAYER_SELF_OBJECT_H
#define RCSC_PLAYER_SELF_OBJECT_H

#include <rcsc/game/game_time.h>
#include <rcsc/player/abstract_player_object.h>
#include <rcsc/player/command_record.h>
#include <rcsc/player/view_width.h>
#include <rcsc/protocol/player_messages.h>

namespace rcsc {

class BallObject;
class PlayerType;

/// The player's own state in its own frame. Between sights it is predicted from the
/// sense_body (which reports the velocity) and the commands the server confirmed; each
/// sight corrects position and direction through the localisation.
class SelfObject : public AbstractPlayerObject {
public:
    /// Position counts up to which posValid() holds.
    static constexpr int POS_VALID_COUNT = 10;

    SelfObject();

    /// Resets for a player of `side`, number `unum`.
    void init(SideID side, int unum, bool goalie);

    /// Neck angle relative to the body.
    const AngleDeg& neck() const { return neck_; }
    /// Current view width.
    const ViewWidth& viewWidth() const { return view_width_; }
    double stamina() const { return stamina_; }
    double effort() const { return effort_; }
    /// Modelled recovery (the server does not send it).
    double recovery() const { return recovery_; }
    double staminaCapacity() const { return stamina_capacity_; }
    /// The player's own type.
    const PlayerType& playerType() const { return *playerTypePtr(); }

    /// Error sigmas of the ball's relative position kept inside the kickable area edge.
    static constexpr double KICKABLE_ERROR_SIGMAS = 2.0;
    /// Largest safety margin (m): below the intercept's control buffer, so that a player that
    /// stopped where the intercept aims has the ball kickable.
    static constexpr double KICKABLE_MARGIN_MAX = 0.09;

    /// True while the ball estimate is reliable (BallObject::posReliable) and within the
    /// kickable area less kickableSafetyMargin.
    bool isKickable() const { return kickable_; }
    /// The part of the kickable area (m) at its edge where a ball at `dist` is not taken as
    /// kickable: KICKABLE_ERROR_SIGMAS times the expected error of the ball's relative
    /// position (the sight's distance rounding, grown by the movement noise of each
    /// predicted cycle), at most KICKABLE_MARGIN_MAX.
    double kickableSafetyMargin(const BallObject& ball, double dist) const;
    /// Kick power rate for the current ball distance and direction; 0 when not kickable.
    double kickRate() const { return kick_rate_; }
    /// effort x the type's dash power rate.
    double dashRate() const;
    /// Distance at which an aimed catch succeeds with probability >= 0.5
    /// (catchable_area_l for every stretch).
    double catchableArea() const;
    /// Game time at which the last catch command was sent.
    const GameTime& catchTime() const { return catch_time_; }
    /// Tackle success probability for the current ball estimate.
    double tackleProbability() const { return tackle_probability_; }
    /// Cycles of the tackle freeze still to come.
    int tackleExpires() const { return tackle_expires_; }
    /// True while body commands are ignored (tackle or foul freeze).
    bool isFrozen() const { return tackle_expires_ > 0 || foul_charged_ > 0; }
    /// Cycles left lying after a foul.
    int foulCharged() const { return foul_charged_; }
    /// Pointed field point while the arm points; INVALIDATED (x >= 100) otherwise.
    const Vector2D& pointtoPos() const { return pointto_pos_; }
    /// Game times the arm has been pointing at pointtoPos(); COUNT_NEVER when not pointing.
    int pointtoCount() const { return arm_count_; }
    /// Attention target: absolute side (NEUTRAL = none) and number (0 = none).
    SideID attentiontoSide() const { return attention_side_; }
    int attentiontoUnum() const { return attention_unum_; }
    /// Collisions reported by the last sense_body.
    bool collidesWithBall() const { return collision_ball_; }
    bool collidesWithPlayer() const { return collision_player_; }
    bool collidesWithPost() const { return collision_post_; }
    /// One-sigma errors of the position (m) and the face direction (deg).
    double posError() const { return pos_error_; }
    /// One-sigma error (m) the last sense_body's dead reckoning added to the position (0
    /// when we did not move by our own motion).
    double stepError() const { return step_error_; }
    double faceError() const { return face_error_; }
    /// The last sense_body.
    const BodySensor& lastBodySensor() const { return last_sense_; }

    bool posValid() const override { return pos_count_ <= POS_VALID_COUNT; }

    /// Dash power that keeps stamina above the recovery threshold: sign kept, magnitude
    /// limited to stamina - (recover_dec_thr x stamina_max + 1), never below 0 (extra stamina
    /// not counted).
    double getSafetyDashPower(double power) const;

    /// Applies a sense_body: checks which of `last_sent`'s commands the server executed
    /// (command counters), predicts position and direction, reads stamina, velocity, neck,
    /// arm, attention, tackle and foul state. `last_time` is the game time the commands were
    /// sent in; `objects_move` is false while the server keeps everything still
    /// (before_kick_off).
    void updateAfterSenseBody(const BodySensor& body, const CommandRecord& last_sent,
                              const GameTime& last_time, bool objects_move);
    /// Applies a localisation result (own-frame position, absolute face direction).
    void updateByLocalization(const Vector2D& pos, double pos_error, const AngleDeg& face, double face_error);
    /// Derives kickable, kick rate and tackle probability from the ball estimate.
    void updateBallInfo(const BallObject& ball);
    /// The ball is not ours to play now (a set-play kicker that dashed): neither kickable
    /// nor to be tackled.
    void clearKickable() {
        kickable_ = false;
        kick_rate_ = 0.0;
        tackle_probability_ = 0.0;
    }
    /// Full stamina restore at the kick-off of a normal half.
    void resetRecovery();

    // Fixture setters.
    void setNeck(const AngleDeg& neck) { neck_ = neck; }
    void setStamina(double stamina, double effort, double capacity);
    void setViewWidth(const ViewWidth& w) { view_width_ = w; }
    void setRecovery(double recovery) { recovery_ = recovery; }
    /// The game time of the player's last catch command (as a sensed catch would set it).
    void setCatchTime(const GameTime& time) { catch_time_ = time; }
    /// Cycles the tackle still freezes the player (0 = free).
    void setTackleExpires(int cycles) { tackle_expires_ = cycles < 0 ? 0 : cycles; }
    /// The arm points at `pos` (an invalid pos: not pointing).
    void setPointto(const Vector2D& pos) {
        pointto_pos_ = pos.isValid() ? pos : Vector2D::INVALIDATED;
        arm_count_ = pos.isValid() ? 0 : COUNT_NEVER;
    }

private:
    /// The velocity we moved with in a step that ended in a collision.
    Vector2D velocityBeforeCollision(const BodySensor& sb, const CommandRecord& last_sent, bool record_fresh) const;

    AngleDeg neck_;
    ViewWidth view_width_;
    double stamina_;
    double effort_ = 1.0;
    double recovery_ = 1.0;
    double stamina_capacity_;
    bool kickable_ = false;
    double kick_rate_ = 0.0;
    double tackle_probability_ = 0.0;
    GameTime catch_time_ = GameTime::none();
    int tackle_expires_ = 0;
    int foul_charged_ = 0;
    Vector2D pointto_pos_ = Vector2D::INVALIDATED;
    int arm_count_ = COUNT_NEVER;
    SideID attention_side_ = NEUTRAL;
    int attention_unum_ = 0;
    bool collision_ball_ = false;
    bool collision_player_ = false;
    bool collision_post_ = false;
    double pos_error_ = 100.0;
    double step_error_ = 0.0;
    double face_error_ = 180.0;
    BodySensor last_sense_;
    bool has_sense_ = false;
};

}  // namespace rcsc

#endif
