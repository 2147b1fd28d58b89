#include <rcsc/message/say_message_composer.h>

#include <rcsc/common/logger.h>

namespace rcsc {

bool SayMessageComposer::add(const SayMessage& message)
{
    if (message.length() > room()) {
        ++dropped_;
        dlog.addText(Logger::COMMUNICATION, "say: dropped '%c' (%d characters, %d free)", message.header(),
                     message.length(), room());
        return false;
    }
    std::string encoded;
    // The length check guards the room test of callers, which trust length() before encoding.
    if (!message.appendTo(encoded) || static_cast<int>(encoded.size()) != message.length()) {
        ++dropped_;
        dlog.addText(Logger::COMMUNICATION, "say: dropped '%c' (values not encodable)", message.header());
        return false;
    }
    text_ += encoded;
    return true;
}

void SayMessageComposer::clear()
{
    text_.clear();
    dropped_ = 0;
}

}  // namespace rcsc
