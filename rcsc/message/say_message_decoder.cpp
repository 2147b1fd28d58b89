/*
 * Reads a heard say. Each registered parser sits in a 256-entry table indexed by its header byte,
 * and decode walks the text front to back, handing the parser at the current position the rest of
 * the text and moving on by the count it consumed. parsers_ owns the parsers while by_header_
 * holds raw pointers into them, so registration must go through addParser to keep both in step. An
 * unknown header or a rejected message stops the walk and writes one line to standard error;
 * messages parsed before it stay recorded.
 */
#include <rcsc/message/say_message_decoder.h>

#include <rcsc/game/game_time.h>
#include <rcsc/types.h>

#include <cmath>
#include <iostream>

namespace rcsc {

namespace {

// Heard text is printed back in error lines; keep those lines single and readable.
std::string printable(const std::string& text)
{
    std::string out;
    for (char c : text) {
        const unsigned char u = static_cast<unsigned char>(c);
        // Control bytes, bytes from 0x7f up and the double quote all become '?', so the quoted
        // text in the report cannot be split or closed early.
        out += (u >= 0x20 && u < 0x7f && c != '"') ? c : '?';
    }
    return out;
}

void report(const GameTime& current, int sender, const std::string& text, std::size_t pos, const char* why)
{
    std::cerr << "say decoder " << current << ": from " << sender << ": " << why << " at " << pos << " in \""
              << printable(text) << "\"\n";
}

}  // namespace

bool SayMessageDecoder::addParser(boost::shared_ptr<SayMessageParser> parser)
{
    if (!parser) {
        return false;
    }
    // The unsigned char cast keeps a header byte above 0x7f from becoming a negative index.
    SayMessageParser*& slot = by_header_[static_cast<unsigned char>(parser->header())];
    if (slot) {
        return false;
    }
    slot = parser.get();
    parsers_.push_back(std::move(parser));
    return true;
}

SayMessageParser* SayMessageDecoder::parserFor(char header) const
{
    return by_header_[static_cast<unsigned char>(header)];
}

int SayMessageDecoder::decode(int sender, double dir, const std::string& text, const GameTime& current) const
{
    if (sender < 1 || sender > MAX_PLAYER || !std::isfinite(dir)) {
        report(current, sender, text, 0, "not a teammate's say");
        return 0;
    }
    int recorded = 0;
    std::size_t pos = 0;
    while (pos < text.size()) {
        SayMessageParser* parser = parserFor(text[pos]);
        if (!parser) {
            report(current, sender, text, pos, "unknown header");
            break;
        }
        // c_str() keeps the NUL after the text, which every parser takes as "too short".
        const int consumed = parser->parse(sender, dir, text.c_str() + pos, current);
        // Rejecting a count larger than what remains keeps pos within the text.
        if (consumed <= 0 || static_cast<std::size_t>(consumed) > text.size() - pos) {
            report(current, sender, text, pos, "malformed message");
            break;
        }
        ++recorded;
        pos += static_cast<std::size_t>(consumed);
    }
    return recorded;
}

}  // namespace rcsc
