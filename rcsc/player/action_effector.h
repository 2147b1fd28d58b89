// Queues the player's commands of one cycle, sends them in one datagram and predicts their
// effect on the player and the ball.
#ifndef RCSC_PLAYER_ACTION_EFFECTOR_H
#define RCSC_PLAYER_ACTION_EFFECTOR_H

#include <rcsc/game/game_time.h>
#include <rcsc/geom/angle_deg.h>
#include <rcsc/geom/vector_2d.h>
#include <rcsc/player/command_record.h>
#include <rcsc/player/view_width.h>
#include <rcsc/protocol/player_messages.h>
#include <rcsc/types.h>

#include <memory>
#include <string>
#include <vector>

namespace rcsc {

class SayMessage;
class WorldModel;

/// The command slots of one cycle. One body slot (dash, turn, kick, tackle, catch, move; the
/// last one set wins) and one slot each for turn_neck, change_view, say, pointto and
/// attentionto. The set* methods check the command against our own estimate and return
/// false (queueing nothing) when it is impossible.
class ActionEffector {
public:
    /// An effector reading `world` (which must outlive it).
    explicit ActionEffector(const WorldModel& world);
    ~ActionEffector();
    ActionEffector(const ActionEffector&) = delete;
    ActionEffector& operator=(const ActionEffector&) = delete;

    // ------------------------------------------------------------ queueing

    /// Dash with `power` (negative: a back dash, sent as |power| towards dir + 180) in
    /// direction `dir` relative to the body, rounded to 1 degree.
    bool setDash(double power, const AngleDeg& dir = AngleDeg(0.0));
    /// Turn the body by `angle`: the moment sent is angle x (1 + inertia x speed), clamped.
    bool setTurn(const AngleDeg& angle);
    /// Kick with `power` towards `rel_dir` (relative to the body); false when the ball is not
    /// kickable by our estimate, or in a play mode in which our side may not kick (the
    /// opponents' restarts and every stoppage: offside, fouls, faults, back pass, after a
    /// goal, before kick-off; a penalty kick only while it is ready or being taken).
    bool setKick(double power, const AngleDeg& rel_dir);
    /// Tackle pushing towards `dir` (relative to the body). The foul flag is recorded but
    /// never sent: an intentional foul only earns cards.
    bool setTackle(double dir, bool foul = false);
    /// Catch towards the ball; false for a non-goalie, outside play_on and the penalty
    /// modes, or when the ball lies outside the catch angles.
    bool setCatch();
    /// Move to (x, y) in our own frame; false outside before_kick_off, after-goal and our
    /// goalie's catch.
    bool setMove(double x, double y);
    /// Turn the neck by `angle`; the neck stays within the server's limits.
    bool setTurnNeck(const AngleDeg& angle);
    /// Change the view width; nothing is sent when it is already that width.
    bool setChangeView(const ViewWidth& width);
    /// Point at the field point (x, y) (our frame).
    bool setPointto(double x, double y);
    /// Stop pointing.
    bool setPointtoOff();
    /// Listen to player `unum` of `side` (absolute side; our own number refused).
    bool setAttentionto(SideID side, int unum);
    /// Listen to nobody in particular.
    bool setAttentiontoOff();
    /// Adds a say message (ownership taken). False, and the message deleted, when it would
    /// make this cycle's say longer than the server accepts.
    bool addSayMessage(SayMessage* message);
    /// Drops everything queued (start of a new decision).
    void clear();

    // ------------------------------------------------------------ sending

    /// Text of the one datagram of this cycle: body command, turn_neck, change_view, say,
    /// pointto, attentionto, then (done) when `done`. Records what it contains in
    /// lastRecord(), updates the counters used by checkCommandCount(), clears the queue.
    /// Empty when nothing is to be sent.
    std::string makeCommandText(const GameTime& current, bool done);

    /// Compares the server's command counters with what we sent; returns how many of our
    /// commands the server did not count since the previous check (a dropped datagram, a
    /// command sent too late, or one the server refused).
    int checkCommandCount(const BodySensor& body);
    /// Total of the commands found missing by checkCommandCount().
    int lostCommandCount() const { return lost_total_; }

    /// The commands sent in the last makeCommandText().
    const CommandRecord& lastRecord() const { return last_record_; }
    /// The commands queued so far in this cycle.
    const CommandRecord& queuedRecord() const { return queued_; }

    // ------------------------------------------------------------ predictions

    /// Own position after this cycle's queued body command (no noise).
    Vector2D queuedNextMyPos() const;
    /// Own velocity after this cycle's queued body command.
    Vector2D queuedNextMyVel() const;
    /// Own body direction after the queued turn.
    AngleDeg queuedNextMyBody() const;
    /// Neck angle (relative to the body) after the queued turn_neck.
    AngleDeg queuedNextMyNeck() const;
    /// Ball position after the queued kick or tackle.
    Vector2D queuedNextBallPos() const;
    /// Ball velocity after the queued kick or tackle.
    Vector2D queuedNextBallVel() const;
    /// Direction of `point` seen from the next position, relative to the next body.
    AngleDeg queuedNextAngleFromBody(const Vector2D& point) const;
    /// View width after the queued change_view (width() gives 60 / 120 / 180 degrees).
    ViewWidth queuedNextViewWidth() const;
    /// Cycles until the next see with that width: max(1, interval - cycles since the last see).
    int queuedNextSeeCycles() const;
    /// Characters of the say messages queued this cycle.
    int getSayMessageLength() const { return say_length_; }
    /// Game time of the last (catch ...) sent.
    const GameTime& getCatchTime() const { return catch_time_; }

    /// True when a body command is queued.
    bool hasBodyCommand() const { return queued_.body != CommandRecord::Body::None; }

    // ------------------------------------------------------------ queued details (read-only)

    /// Target of the queued pointto (our frame); meaningful when queuedRecord().pointto and
    /// not queuedPointtoOff().
    const Vector2D& queuedPointtoTarget() const { return pointto_target_; }
    /// True when the queued pointto is a "pointto off".
    bool queuedPointtoOff() const { return pointto_off_; }
    /// Side and number of the queued attentionto; meaningful when queuedRecord().attentionto
    /// and not queuedAttentiontoOff().
    SideID queuedAttentiontoSide() const { return attention_side_; }
    int queuedAttentiontoUnum() const { return attention_unum_; }
    /// True when the queued attentionto is an "attentionto off".
    bool queuedAttentiontoOff() const { return attention_off_; }
    /// The say messages queued this cycle, in the order they will be said.
    const std::vector<std::unique_ptr<SayMessage>>& queuedSayMessages() const { return say_messages_; }

private:
    /// Ball acceleration of the queued kick or tackle.
    Vector2D queuedBallAccel() const;
    /// False (with a debug note) when a body command cannot be executed now.
    bool bodyAllowed(const char* what) const;

    const WorldModel& world_;
    CommandRecord queued_;
    CommandRecord last_record_;
    // pointto / attentionto details (the record only says that one was sent)
    bool pointto_off_ = false;
    Vector2D pointto_target_;
    bool attention_off_ = false;
    SideID attention_side_ = NEUTRAL;
    int attention_unum_ = 0;
    std::vector<std::unique_ptr<SayMessage>> say_messages_;
    int say_length_ = 0;
    GameTime catch_time_;

    // Counters of commands sent since the last sense_body check.
    struct Counts {
        int kick = 0, dash = 0, turn = 0, say = 0, turn_neck = 0, catch_ = 0, move = 0,
            change_view = 0, tackle = 0;
    };
    Counts sent_since_check_;
    Counts server_counts_;
    bool have_server_counts_ = false;
    int lost_total_ = 0;
};

}  // namespace rcsc

#endif
