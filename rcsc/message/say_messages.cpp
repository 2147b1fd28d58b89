/*
 * Each message class stores its values in a say_payload struct when it is built and encodes them
 * only in appendTo, through append_message with its own header and length. Integer fields outside
 * their range make appendTo return false, while positions, velocities and line values are clamped
 * by their quantisers. The intercept cycle and the dribble count are clamped here in the
 * constructors instead. Free messages are written directly: one digit giving the count, then the
 * raw characters.
 */
#include <rcsc/message/say_messages.h>

#include <algorithm>

namespace rcsc {

using say_codec::append_message;

BallMessage::BallMessage(const Vector2D& ball_pos, const Vector2D& ball_vel) : payload_{ball_pos, ball_vel} {}

bool BallMessage::appendTo(std::string& to) const
{
    // On failure append_message leaves to unchanged, so the composer can drop this message whole
    // and still try the next one.
    return append_message(sheader(), slength(), payload_, to);
}

PassMessage::PassMessage(int receiver, const Vector2D& receive_point, const Vector2D& ball_pos,
                         const Vector2D& ball_vel)
    : payload_{receiver, receive_point, ball_pos, ball_vel}
{
}

bool PassMessage::appendTo(std::string& to) const
{
    return append_message(sheader(), slength(), payload_, to);
}

// The team asks "who is fastest within 10 cycles" and sometimes passes 10000 for "never":
// clamping keeps the message meaningful (far away) instead of dropping it.
InterceptMessage::InterceptMessage(bool our, int unum, int cycle)
    : payload_{our, unum, std::clamp(cycle, 0, say_payload::MAX_INTERCEPT_CYCLE)}
{
}

bool InterceptMessage::appendTo(std::string& to) const
{
    return append_message(sheader(), slength(), payload_, to);
}

GoalieMessage::GoalieMessage(int unum, const Vector2D& pos, const AngleDeg& body) : payload_{unum, pos, body} {}

bool GoalieMessage::appendTo(std::string& to) const
{
    return append_message(sheader(), slength(), payload_, to);
}

OffsideLineMessage::OffsideLineMessage(double x) : payload_{x} {}

bool OffsideLineMessage::appendTo(std::string& to) const
{
    return append_message(sheader(), slength(), payload_, to);
}

DefenseLineMessage::DefenseLineMessage(double x) : payload_{x} {}

bool DefenseLineMessage::appendTo(std::string& to) const
{
    return append_message(sheader(), slength(), payload_, to);
}

// The Empty payload pushes no field, so its capacity is 1 and its value is 0 whatever the length.
bool WaitRequestMessage::appendTo(std::string& to) const
{
    return append_message(sheader(), slength(), say_payload::Empty{}, to);
}

PassRequestMessage::PassRequestMessage(const Vector2D& point) : payload_{point} {}

bool PassRequestMessage::appendTo(std::string& to) const
{
    return append_message(sheader(), slength(), payload_, to);
}

// A count outside the range is sent as the nearer limit instead of spoiling the packer. For
// example, a count above MAX_DRIBBLE_COUNT goes out as MAX_DRIBBLE_COUNT.
DribbleMessage::DribbleMessage(const Vector2D& target, int queue_count)
    : payload_{target, std::clamp(queue_count, say_payload::MIN_DRIBBLE_COUNT, say_payload::MAX_DRIBBLE_COUNT)}
{
}

bool DribbleMessage::appendTo(std::string& to) const
{
    return append_message(sheader(), slength(), payload_, to);
}

BallGoalieMessage::BallGoalieMessage(const Vector2D& ball_pos, const Vector2D& ball_vel, const Vector2D& goalie_pos,
                                     const AngleDeg& goalie_body)
    : payload_{ball_pos, ball_vel, goalie_pos, goalie_body}
{
}

bool BallGoalieMessage::appendTo(std::string& to) const
{
    return append_message(sheader(), slength(), payload_, to);
}

OnePlayerMessage::OnePlayerMessage(int unum, const Vector2D& pos) : payload_{unum, pos} {}

bool OnePlayerMessage::appendTo(std::string& to) const
{
    return append_message(sheader(), slength(), payload_, to);
}

BallPlayerMessage::BallPlayerMessage(const Vector2D& ball_pos, const Vector2D& ball_vel, int unum,
                                     const Vector2D& player_pos, const AngleDeg& player_body)
    : payload_{ball_pos, ball_vel, unum, player_pos, player_body}
{
}

bool BallPlayerMessage::appendTo(std::string& to) const
{
    return append_message(sheader(), slength(), payload_, to);
}

bool append_free_message(int n, const std::string& text, std::string& to)
{
    // The text must hold exactly n characters; for example, n = 3 with "AB" fails and nothing is
    // appended.
    if (n < 1 || n > 9 || static_cast<int>(text.size()) != n) {
        return false;
    }
    // Each character must be an alphabet digit, so "(", ")" or a blank is refused and cannot break
    // the say around it.
    for (char c : text) {
        if (say_codec::digit_value(c) < 0) {
            return false;
        }
    }
    // '0' + n turns the count into its digit, so 4 becomes '4'. The 1..9 check above keeps the
    // header a single digit.
    to += static_cast<char>('0' + n);
    to += text;
    return true;
}

}  // namespace rcsc
