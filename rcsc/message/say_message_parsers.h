// Parsers of the say-message kinds: each reads its kind from a teammate's say and records it
// in the shared audio memory. A parser checks everything before it records anything, so a
// malformed message leaves no trace.
#ifndef RCSC_MESSAGE_SAY_MESSAGE_PARSERS_H
#define RCSC_MESSAGE_SAY_MESSAGE_PARSERS_H

#include <rcsc/message/audio_memory.h>
#include <rcsc/message/say_message.h>
#include <rcsc/message/say_messages.h>

#include <boost/shared_ptr.hpp>

#include <string>
#include <utility>

namespace rcsc {

/// Reads the characters after a free message's header: exactly `n` alphabet characters.
/// Returns them, or an empty string when one is missing or out of the alphabet.
std::string read_free_message(int n, const char* msg);

/// True for a teammate number a heard message may come from (1..11).
bool valid_say_sender(int sender);

/// Reads a BallMessage (ball state).
class BallMessageParser : public SayMessageParser {
public:
    /// Records into `memory` (a null memory only validates).
    explicit BallMessageParser(boost::shared_ptr<AudioMemory> memory) : memory_(std::move(memory)) {}
    /// The kind's header character.
    char header() const override { return BallMessage::sheader(); }
    /// Characters consumed (BallMessage::slength()), or -1 with nothing recorded.
    int parse(int sender, double dir, const char* msg, const GameTime& current) override;

private:
    boost::shared_ptr<AudioMemory> memory_;
};

/// Reads a PassMessage (pass announcement).
class PassMessageParser : public SayMessageParser {
public:
    /// Records into `memory` (a null memory only validates).
    explicit PassMessageParser(boost::shared_ptr<AudioMemory> memory) : memory_(std::move(memory)) {}
    /// The kind's header character.
    char header() const override { return PassMessage::sheader(); }
    /// Characters consumed (PassMessage::slength()), or -1 with nothing recorded.
    int parse(int sender, double dir, const char* msg, const GameTime& current) override;

private:
    boost::shared_ptr<AudioMemory> memory_;
};

/// Reads a InterceptMessage (interception estimate).
class InterceptMessageParser : public SayMessageParser {
public:
    /// Records into `memory` (a null memory only validates).
    explicit InterceptMessageParser(boost::shared_ptr<AudioMemory> memory) : memory_(std::move(memory)) {}
    /// The kind's header character.
    char header() const override { return InterceptMessage::sheader(); }
    /// Characters consumed (InterceptMessage::slength()), or -1 with nothing recorded.
    int parse(int sender, double dir, const char* msg, const GameTime& current) override;

private:
    boost::shared_ptr<AudioMemory> memory_;
};

/// Reads a GoalieMessage (opponent goalie).
class GoalieMessageParser : public SayMessageParser {
public:
    /// Records into `memory` (a null memory only validates).
    explicit GoalieMessageParser(boost::shared_ptr<AudioMemory> memory) : memory_(std::move(memory)) {}
    /// The kind's header character.
    char header() const override { return GoalieMessage::sheader(); }
    /// Characters consumed (GoalieMessage::slength()), or -1 with nothing recorded.
    int parse(int sender, double dir, const char* msg, const GameTime& current) override;

private:
    boost::shared_ptr<AudioMemory> memory_;
};

/// Reads a OffsideLineMessage (offside line).
class OffsideLineMessageParser : public SayMessageParser {
public:
    /// Records into `memory` (a null memory only validates).
    explicit OffsideLineMessageParser(boost::shared_ptr<AudioMemory> memory) : memory_(std::move(memory)) {}
    /// The kind's header character.
    char header() const override { return OffsideLineMessage::sheader(); }
    /// Characters consumed (OffsideLineMessage::slength()), or -1 with nothing recorded.
    int parse(int sender, double dir, const char* msg, const GameTime& current) override;

private:
    boost::shared_ptr<AudioMemory> memory_;
};

/// Reads a DefenseLineMessage (defence line).
class DefenseLineMessageParser : public SayMessageParser {
public:
    /// Records into `memory` (a null memory only validates).
    explicit DefenseLineMessageParser(boost::shared_ptr<AudioMemory> memory) : memory_(std::move(memory)) {}
    /// The kind's header character.
    char header() const override { return DefenseLineMessage::sheader(); }
    /// Characters consumed (DefenseLineMessage::slength()), or -1 with nothing recorded.
    int parse(int sender, double dir, const char* msg, const GameTime& current) override;

private:
    boost::shared_ptr<AudioMemory> memory_;
};

/// Reads a WaitRequestMessage (wait request).
class WaitRequestMessageParser : public SayMessageParser {
public:
    /// Records into `memory` (a null memory only validates).
    explicit WaitRequestMessageParser(boost::shared_ptr<AudioMemory> memory) : memory_(std::move(memory)) {}
    /// The kind's header character.
    char header() const override { return WaitRequestMessage::sheader(); }
    /// Characters consumed (WaitRequestMessage::slength()), or -1 with nothing recorded.
    int parse(int sender, double dir, const char* msg, const GameTime& current) override;

private:
    boost::shared_ptr<AudioMemory> memory_;
};

/// Reads a PassRequestMessage (pass request).
class PassRequestMessageParser : public SayMessageParser {
public:
    /// Records into `memory` (a null memory only validates).
    explicit PassRequestMessageParser(boost::shared_ptr<AudioMemory> memory) : memory_(std::move(memory)) {}
    /// The kind's header character.
    char header() const override { return PassRequestMessage::sheader(); }
    /// Characters consumed (PassRequestMessage::slength()), or -1 with nothing recorded.
    int parse(int sender, double dir, const char* msg, const GameTime& current) override;

private:
    boost::shared_ptr<AudioMemory> memory_;
};

/// Reads a DribbleMessage (dribble).
class DribbleMessageParser : public SayMessageParser {
public:
    /// Records into `memory` (a null memory only validates).
    explicit DribbleMessageParser(boost::shared_ptr<AudioMemory> memory) : memory_(std::move(memory)) {}
    /// The kind's header character.
    char header() const override { return DribbleMessage::sheader(); }
    /// Characters consumed (DribbleMessage::slength()), or -1 with nothing recorded.
    int parse(int sender, double dir, const char* msg, const GameTime& current) override;

private:
    boost::shared_ptr<AudioMemory> memory_;
};

/// Reads a BallGoalieMessage (ball and opponent goalie (recorded in ball() and goalie() with an unknown goalie number)).
class BallGoalieMessageParser : public SayMessageParser {
public:
    /// Records into `memory` (a null memory only validates).
    explicit BallGoalieMessageParser(boost::shared_ptr<AudioMemory> memory) : memory_(std::move(memory)) {}
    /// The kind's header character.
    char header() const override { return BallGoalieMessage::sheader(); }
    /// Characters consumed (BallGoalieMessage::slength()), or -1 with nothing recorded.
    int parse(int sender, double dir, const char* msg, const GameTime& current) override;

private:
    boost::shared_ptr<AudioMemory> memory_;
};

/// Reads a OnePlayerMessage (player position (recorded in player() without a body)).
class OnePlayerMessageParser : public SayMessageParser {
public:
    /// Records into `memory` (a null memory only validates).
    explicit OnePlayerMessageParser(boost::shared_ptr<AudioMemory> memory) : memory_(std::move(memory)) {}
    /// The kind's header character.
    char header() const override { return OnePlayerMessage::sheader(); }
    /// Characters consumed (OnePlayerMessage::slength()), or -1 with nothing recorded.
    int parse(int sender, double dir, const char* msg, const GameTime& current) override;

private:
    boost::shared_ptr<AudioMemory> memory_;
};

/// Reads a BallPlayerMessage (ball and one player (recorded in ball() and player())).
class BallPlayerMessageParser : public SayMessageParser {
public:
    /// Records into `memory` (a null memory only validates).
    explicit BallPlayerMessageParser(boost::shared_ptr<AudioMemory> memory) : memory_(std::move(memory)) {}
    /// The kind's header character.
    char header() const override { return BallPlayerMessage::sheader(); }
    /// Characters consumed (BallPlayerMessage::slength()), or -1 with nothing recorded.
    int parse(int sender, double dir, const char* msg, const GameTime& current) override;

private:
    boost::shared_ptr<AudioMemory> memory_;
};

/// Reads a FreeMessage<N> (N raw characters) into AudioMemory::freeMessage().
template <int N>
class FreeMessageParser : public SayMessageParser {
    static_assert(N >= 1 && N <= 9, "free messages carry 1 to 9 characters");

public:
    /// Records into `memory` (a null memory only validates).
    explicit FreeMessageParser(boost::shared_ptr<AudioMemory> memory) : memory_(std::move(memory)) {}
    /// The digit N.
    char header() const override { return FreeMessage<N>::sheader(); }
    /// N + 1, or -1 with nothing recorded.
    int parse(int sender, double /*dir*/, const char* msg, const GameTime& current) override
    {
        if (!msg || msg[0] != header() || !valid_say_sender(sender)) {
            return -1;
        }
        const std::string text = read_free_message(N, msg);
        if (text.empty()) {
            return -1;
        }
        if (memory_) {
            memory_->setFreeMessage(sender, text, current);
        }
        return FreeMessage<N>::slength();
    }

private:
    boost::shared_ptr<AudioMemory> memory_;
};

}  // namespace rcsc

#endif
