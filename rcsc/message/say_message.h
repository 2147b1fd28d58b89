// Base classes of the messages players say to each other and of their parsers.
#ifndef RCSC_MESSAGE_SAY_MESSAGE_H
#define RCSC_MESSAGE_SAY_MESSAGE_H

#include <boost/shared_ptr.hpp>

#include <string>

namespace rcsc {

class GameTime;

/// One message a player queues for its say: a header character and a fixed-length payload.
/// Several messages share one say while room is left (ServerParam::playerSayMsgSize()).
class SayMessage {
public:
    virtual ~SayMessage() = default;
    /// The header character that identifies the kind.
    virtual char header() const = 0;
    /// Characters this message takes in a say, header included (fixed per kind).
    virtual int length() const = 0;
    /// Appends the encoded message to `to`; false (and nothing appended) when the values
    /// cannot be encoded.
    virtual bool appendTo(std::string& to) const = 0;
};

/// Reads one kind of message from a teammate's say and records it in the audio memory.
class SayMessageParser {
public:
    /// The shared pointer in which agents and the decoder hold parsers.
    using Ptr = boost::shared_ptr<SayMessageParser>;

    virtual ~SayMessageParser() = default;
    /// The header character this parser reads.
    virtual char header() const = 0;
    /// Parses the message starting at `msg` (its header first) heard from teammate `sender`
    /// in direction `dir` at `current`. Returns the characters consumed, or -1 when the text
    /// is not a valid message of this kind (nothing is recorded then).
    virtual int parse(int sender, double dir, const char* msg, const GameTime& current) = 0;
};

}  // namespace rcsc

#endif
