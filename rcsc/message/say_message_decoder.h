// Splits a teammate's say into its messages and hands each to the parser of its header.
#ifndef RCSC_MESSAGE_SAY_MESSAGE_DECODER_H
#define RCSC_MESSAGE_SAY_MESSAGE_DECODER_H

#include <rcsc/message/say_message.h>

#include <boost/shared_ptr.hpp>

#include <array>
#include <string>
#include <vector>

namespace rcsc {

/// The registered say-message parsers and the loop that reads a heard say with them.
/// Messages are read front to back; an unknown header or a message its parser rejects ends
/// the reading (the rest cannot be framed any more), while the messages before it stay recorded.
/// Each such stop is reported in one line on standard error.
class SayMessageDecoder {
public:
    /// Registers `parser` for its header. False (and ignored) for a null parser or a header
    /// already taken: the first registration wins.
    bool addParser(boost::shared_ptr<SayMessageParser> parser);
    /// The parsers in registration order.
    const std::vector<boost::shared_ptr<SayMessageParser>>& parsers() const { return parsers_; }
    /// The parser of `header`, or null.
    SayMessageParser* parserFor(char header) const;

    /// Reads `text` (the say's characters, without quotes) heard from teammate `sender` (1..11)
    /// in direction `dir` at `current`. Returns the number of messages recorded.
    int decode(int sender, double dir, const std::string& text, const GameTime& current) const;

private:
    std::vector<boost::shared_ptr<SayMessageParser>> parsers_;
    std::array<SayMessageParser*, 256> by_header_{};
};

}  // namespace rcsc

#endif
