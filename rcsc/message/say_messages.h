// The say-message kinds a player can queue. Each kind is one header character followed by a
// fixed number of base-71 digits (see say_payload.h for every field's precision); a message
// whose values cannot be encoded appends nothing.
#ifndef RCSC_MESSAGE_SAY_MESSAGES_H
#define RCSC_MESSAGE_SAY_MESSAGES_H

#include <rcsc/geom/angle_deg.h>
#include <rcsc/geom/vector_2d.h>
#include <rcsc/message/say_message.h>
#include <rcsc/message/say_payload.h>

#include <string>

namespace rcsc {

/// Ball position (0.1 m) and velocity (0.02 per axis). Header 'b', 7 characters.
class BallMessage : public SayMessage {
public:
    /// Header character of the kind.
    static char sheader() { return 'b'; }
    /// Characters taken in a say, header included.
    static int slength() { return 7; }
    /// Ball position and velocity (clamped into the field box and [-3, 3]).
    BallMessage(const Vector2D& ball_pos, const Vector2D& ball_vel);
    /// Same as sheader().
    char header() const override { return sheader(); }
    /// Same as slength().
    int length() const override { return slength(); }
    /// Appends the encoded message; false and nothing appended when it cannot be encoded.
    bool appendTo(std::string& to) const override;

private:
    say_payload::Ball payload_;
};

/// A pass: receiver 1..11, receive point (0.25 m), ball position (0.2 m) and velocity (0.04).
/// Header 'P', 10 characters.
class PassMessage : public SayMessage {
public:
    /// Header character of the kind.
    static char sheader() { return 'P'; }
    /// Characters taken in a say, header included.
    static int slength() { return 10; }
    /// Receiver outside 1..11 makes the message unencodable.
    PassMessage(int receiver, const Vector2D& receive_point, const Vector2D& ball_pos, const Vector2D& ball_vel);
    /// Same as sheader().
    char header() const override { return sheader(); }
    /// Same as slength().
    int length() const override { return slength(); }
    /// Appends the encoded message; false and nothing appended when it cannot be encoded.
    bool appendTo(std::string& to) const override;

private:
    say_payload::Pass payload_;
};

/// Who reaches the ball first and when: side flag, unum 1..11, cycle 0..228 (larger clamped,
/// negative taken as 0). Header 'i', 3 characters.
class InterceptMessage : public SayMessage {
public:
    /// Header character of the kind.
    static char sheader() { return 'i'; }
    /// Characters taken in a say, header included.
    static int slength() { return 3; }
    /// `our` = the interceptor is a teammate of the sender.
    InterceptMessage(bool our, int unum, int cycle);
    /// Same as sheader().
    char header() const override { return sheader(); }
    /// Same as slength().
    int length() const override { return slength(); }
    /// Appends the encoded message; false and nothing appended when it cannot be encoded.
    bool appendTo(std::string& to) const override;

private:
    say_payload::Intercept payload_;
};

/// Opponent goalie: unum 1..11, position (0.1 m), body (2 deg). Header 'g', 6 characters.
class GoalieMessage : public SayMessage {
public:
    /// Header character of the kind.
    static char sheader() { return 'g'; }
    /// Characters taken in a say, header included.
    static int slength() { return 6; }
    /// Goalie number, position and body direction.
    GoalieMessage(int unum, const Vector2D& pos, const AngleDeg& body);
    /// Same as sheader().
    char header() const override { return sheader(); }
    /// Same as slength().
    int length() const override { return slength(); }
    /// Appends the encoded message; false and nothing appended when it cannot be encoded.
    bool appendTo(std::string& to) const override;

private:
    say_payload::Goalie payload_;
};

/// Offside line x (0.1 m). Header 'o', 3 characters.
class OffsideLineMessage : public SayMessage {
public:
    /// Header character of the kind.
    static char sheader() { return 'o'; }
    /// Characters taken in a say, header included.
    static int slength() { return 3; }
    /// The line's x, clamped into [-55, 55].
    explicit OffsideLineMessage(double x);
    /// Same as sheader().
    char header() const override { return sheader(); }
    /// Same as slength().
    int length() const override { return slength(); }
    /// Appends the encoded message; false and nothing appended when it cannot be encoded.
    bool appendTo(std::string& to) const override;

private:
    say_payload::Line payload_;
};

/// Our defence line x (0.1 m). Header 'd', 3 characters.
class DefenseLineMessage : public SayMessage {
public:
    /// Header character of the kind.
    static char sheader() { return 'd'; }
    /// Characters taken in a say, header included.
    static int slength() { return 3; }
    /// The line's x, clamped into [-55, 55].
    explicit DefenseLineMessage(double x);
    /// Same as sheader().
    char header() const override { return sheader(); }
    /// Same as slength().
    int length() const override { return slength(); }
    /// Appends the encoded message; false and nothing appended when it cannot be encoded.
    bool appendTo(std::string& to) const override;

private:
    say_payload::Line payload_;
};

/// Asks the ball holder to wait. Header 'w', 1 character.
class WaitRequestMessage : public SayMessage {
public:
    /// Header character of the kind.
    static char sheader() { return 'w'; }
    /// Characters taken in a say, header included.
    static int slength() { return 1; }
    /// No content.
    WaitRequestMessage() = default;
    /// Same as sheader().
    char header() const override { return sheader(); }
    /// Same as slength().
    int length() const override { return slength(); }
    /// Appends the encoded message; false and nothing appended when it cannot be encoded.
    bool appendTo(std::string& to) const override;
};

/// Asks for a pass to a point (0.2 m). Header 'r', 4 characters.
class PassRequestMessage : public SayMessage {
public:
    /// Header character of the kind.
    static char sheader() { return 'r'; }
    /// Characters taken in a say, header included.
    static int slength() { return 4; }
    /// Where the sender wants the ball.
    explicit PassRequestMessage(const Vector2D& point);
    /// Same as sheader().
    char header() const override { return sheader(); }
    /// Same as slength().
    int length() const override { return slength(); }
    /// Appends the encoded message; false and nothing appended when it cannot be encoded.
    bool appendTo(std::string& to) const override;

private:
    say_payload::Point payload_;
};

/// A dribble: target (0.1 m) and queued action count 1..10 (clamped). Header 'D', 5 characters.
class DribbleMessage : public SayMessage {
public:
    /// Header character of the kind.
    static char sheader() { return 'D'; }
    /// Characters taken in a say, header included.
    static int slength() { return 5; }
    /// Dribble target and number of queued actions.
    DribbleMessage(const Vector2D& target, int queue_count);
    /// Same as sheader().
    char header() const override { return sheader(); }
    /// Same as slength().
    int length() const override { return slength(); }
    /// Appends the encoded message; false and nothing appended when it cannot be encoded.
    bool appendTo(std::string& to) const override;

private:
    say_payload::Dribble payload_;
};

/// Ball (0.2 m, velocity 0.04) and opponent goalie (0.2 m inside x [35.8, 53], y [-21, 21],
/// body 2 deg). Header 'G', 10 characters.
class BallGoalieMessage : public SayMessage {
public:
    /// Header character of the kind.
    static char sheader() { return 'G'; }
    /// Characters taken in a say, header included.
    static int slength() { return 10; }
    /// Ball state and the goalie's position (clamped into its box) and body.
    BallGoalieMessage(const Vector2D& ball_pos, const Vector2D& ball_vel, const Vector2D& goalie_pos,
                      const AngleDeg& goalie_body);
    /// Same as sheader().
    char header() const override { return sheader(); }
    /// Same as slength().
    int length() const override { return slength(); }
    /// Appends the encoded message; false and nothing appended when it cannot be encoded.
    bool appendTo(std::string& to) const override;

private:
    say_payload::BallGoalie payload_;
};

/// One player: number 1..22 (12..22 = opponents 1..11) and position (0.1 m). Header 'p',
/// 5 characters.
class OnePlayerMessage : public SayMessage {
public:
    /// Header character of the kind.
    static char sheader() { return 'p'; }
    /// Characters taken in a say, header included.
    static int slength() { return 5; }
    /// `unum` is a player code 1..22; anything else makes the message unencodable.
    OnePlayerMessage(int unum, const Vector2D& pos);
    /// Same as sheader().
    char header() const override { return sheader(); }
    /// Same as slength().
    int length() const override { return slength(); }
    /// Appends the encoded message; false and nothing appended when it cannot be encoded.
    bool appendTo(std::string& to) const override;

private:
    say_payload::OnePlayer payload_;
};

/// Ball (0.25 m, velocity 0.06) and one player (code 1..22, 0.5 m, body 8 deg). Header 'B',
/// 10 characters.
class BallPlayerMessage : public SayMessage {
public:
    /// Header character of the kind.
    static char sheader() { return 'B'; }
    /// Characters taken in a say, header included.
    static int slength() { return 10; }
    /// Ball state and the player's code, position and body.
    BallPlayerMessage(const Vector2D& ball_pos, const Vector2D& ball_vel, int unum, const Vector2D& player_pos,
                      const AngleDeg& player_body);
    /// Same as sheader().
    char header() const override { return sheader(); }
    /// Same as slength().
    int length() const override { return slength(); }
    /// Appends the encoded message; false and nothing appended when it cannot be encoded.
    bool appendTo(std::string& to) const override;

private:
    say_payload::BallPlayer payload_;
};

/// Appends header + text when the text has exactly `n` characters, all in the payload
/// alphabet; shared by every FreeMessage length.
bool append_free_message(int n, const std::string& text, std::string& to);

/// N (1..9) raw characters of the payload alphabet. Header the digit N, N+1 characters.
template <int N>
class FreeMessage : public SayMessage {
    static_assert(N >= 1 && N <= 9, "free messages carry 1 to 9 characters");

public:
    /// Header character of the kind.
    static char sheader() { return static_cast<char>('0' + N); }
    /// Characters taken in a say, header included.
    static int slength() { return N + 1; }
    /// A text of another length or with characters outside the alphabet is not encodable.
    explicit FreeMessage(const std::string& text) : text_(text) {}
    /// Same as sheader().
    char header() const override { return sheader(); }
    /// Same as slength().
    int length() const override { return slength(); }
    /// Appends header + text; false and nothing appended when the text is not encodable.
    bool appendTo(std::string& to) const override { return append_free_message(N, text_, to); }

private:
    std::string text_;
};

}  // namespace rcsc

#endif
