/*
 * Each parse method follows the same order. read checks the header character, the sender number
 * and the payload digits through say_codec::read_message with the kind's layout. Only after all of
 * that passes does the method write to the audio memory and return the kind's fixed length, which
 * the decoder uses to move to the next message. No parser here uses the direction argument. Free
 * messages skip the codec: their characters are checked against the alphabet one by one and kept
 * as text.
 */
#include <rcsc/message/say_message_parsers.h>

#include <rcsc/message/say_payload.h>
#include <rcsc/types.h>

namespace rcsc {

namespace {

// Validates the header, the sender and the payload of one message of `length` characters and
// fills `payload`. Heard text is outside input: every character is checked, including that
// the text does not end early.
template <class Payload>
bool read(char header, int length, int sender, const char* msg, Payload& payload)
{
    // Checking msg and msg[0] first means read_message, which reads from msg + 1, never runs on a
    // null pointer or on another kind's header.
    if (!msg || msg[0] != header || !valid_say_sender(sender)) {
        return false;
    }
    // read_message also rejects a number with something left over after the layout is read. A
    // digit string the encoder cannot produce therefore fails even when every character is in the
    // alphabet.
    return say_codec::read_message(msg, length, payload);
}

}  // namespace

bool valid_say_sender(int sender)
{
    return sender >= 1 && sender <= MAX_PLAYER;
}

std::string read_free_message(int n, const char* msg)
{
    // The 1..9 range keeps n to what one header digit can state.
    if (!msg || n < 1 || n > 9) {
        return std::string();
    }
    // Counting starts at 1 because msg[0] is the header; with n = 3 it checks msg[1] to msg[3] and
    // copies those three characters.
    for (int i = 1; i <= n; ++i) {
        if (say_codec::digit_value(msg[i]) < 0) {  // NUL included: a short text stops here
            return std::string();
        }
    }
    return std::string(msg + 1, static_cast<std::size_t>(n));
}

int BallMessageParser::parse(int sender, double, const char* msg, const GameTime& current)
{
    say_payload::Ball p;
    if (!read(header(), BallMessage::slength(), sender, msg, p)) {
        return -1;
    }
    // With a null memory the message is only validated, and the length is still returned so the
    // decoder can go on to the next message.
    if (memory_) {
        memory_->setBall(sender, p.pos_, p.vel_, current);
    }
    return BallMessage::slength();
}

int PassMessageParser::parse(int sender, double, const char* msg, const GameTime& current)
{
    say_payload::Pass p;
    if (!read(header(), PassMessage::slength(), sender, msg, p)) {
        return -1;
    }
    if (memory_) {
        memory_->setPass(sender, p.receiver_, p.receive_point_, p.ball_pos_, p.ball_vel_, current);
    }
    return PassMessage::slength();
}

int InterceptMessageParser::parse(int sender, double, const char* msg, const GameTime& current)
{
    say_payload::Intercept p;
    if (!read(header(), InterceptMessage::slength(), sender, msg, p)) {
        return -1;
    }
    if (memory_) {
        memory_->setIntercept(sender, p.our_, p.unum_, p.cycle_, current);
    }
    return InterceptMessage::slength();
}

int GoalieMessageParser::parse(int sender, double, const char* msg, const GameTime& current)
{
    say_payload::Goalie p;
    if (!read(header(), GoalieMessage::slength(), sender, msg, p)) {
        return -1;
    }
    if (memory_) {
        memory_->setGoalie(sender, p.unum_, p.pos_, p.body_, current);
    }
    return GoalieMessage::slength();
}

int OffsideLineMessageParser::parse(int sender, double, const char* msg, const GameTime& current)
{
    say_payload::Line p;
    if (!read(header(), OffsideLineMessage::slength(), sender, msg, p)) {
        return -1;
    }
    if (memory_) {
        memory_->setOffsideLine(sender, p.x_, current);
    }
    return OffsideLineMessage::slength();
}

int DefenseLineMessageParser::parse(int sender, double, const char* msg, const GameTime& current)
{
    say_payload::Line p;
    if (!read(header(), DefenseLineMessage::slength(), sender, msg, p)) {
        return -1;
    }
    if (memory_) {
        memory_->setDefenseLine(sender, p.x_, current);
    }
    return DefenseLineMessage::slength();
}

int WaitRequestMessageParser::parse(int sender, double, const char* msg, const GameTime& current)
{
    say_payload::Empty p;
    if (!read(header(), WaitRequestMessage::slength(), sender, msg, p)) {
        return -1;
    }
    if (memory_) {
        memory_->setWaitRequest(sender, current);
    }
    return WaitRequestMessage::slength();
}

int PassRequestMessageParser::parse(int sender, double, const char* msg, const GameTime& current)
{
    say_payload::Point p;
    if (!read(header(), PassRequestMessage::slength(), sender, msg, p)) {
        return -1;
    }
    if (memory_) {
        memory_->setPassRequest(sender, p.pos_, current);
    }
    return PassRequestMessage::slength();
}

int DribbleMessageParser::parse(int sender, double, const char* msg, const GameTime& current)
{
    say_payload::Dribble p;
    if (!read(header(), DribbleMessage::slength(), sender, msg, p)) {
        return -1;
    }
    if (memory_) {
        memory_->setDribble(sender, p.target_, p.queue_count_, current);
    }
    return DribbleMessage::slength();
}

int BallGoalieMessageParser::parse(int sender, double, const char* msg, const GameTime& current)
{
    say_payload::BallGoalie p;
    if (!read(header(), BallGoalieMessage::slength(), sender, msg, p)) {
        return -1;
    }
    if (memory_) {
        memory_->setBall(sender, p.ball_pos_, p.ball_vel_, current);
        // This payload carries no goalie number, so the goalie is recorded as UNUM_UNKNOWN. The
        // sender and time are the same as for the ball record.
        memory_->setGoalie(sender, UNUM_UNKNOWN, p.goalie_pos_, p.goalie_body_, current);
    }
    return BallGoalieMessage::slength();
}

int OnePlayerMessageParser::parse(int sender, double, const char* msg, const GameTime& current)
{
    say_payload::OnePlayer p;
    if (!read(header(), OnePlayerMessage::slength(), sender, msg, p)) {
        return -1;
    }
    if (memory_) {
        // This payload has no body direction, so std::nullopt is passed in its place.
        memory_->setPlayer(sender, p.unum_, p.pos_, std::nullopt, current);
    }
    return OnePlayerMessage::slength();
}

int BallPlayerMessageParser::parse(int sender, double, const char* msg, const GameTime& current)
{
    say_payload::BallPlayer p;
    if (!read(header(), BallPlayerMessage::slength(), sender, msg, p)) {
        return -1;
    }
    if (memory_) {
        memory_->setBall(sender, p.ball_pos_, p.ball_vel_, current);
        // Ball and player both come from one message and are recorded with the same sender and
        // time.
        memory_->setPlayer(sender, p.unum_, p.pos_, p.body_, current);
    }
    return BallPlayerMessage::slength();
}

}  // namespace rcsc
