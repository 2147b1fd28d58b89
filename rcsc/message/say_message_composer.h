// Packs the messages queued in one cycle into the text of one say command.
#ifndef RCSC_MESSAGE_SAY_MESSAGE_COMPOSER_H
#define RCSC_MESSAGE_SAY_MESSAGE_COMPOSER_H

#include <rcsc/message/say_message.h>

#include <string>

namespace rcsc {

/// Concatenates say messages in the order they are added. A message that would push the text
/// past the size limit, or that cannot be encoded, is dropped whole and the later ones are still
/// tried: the server ignores an over-long say entirely, so one oversized message must not cost
/// the others. Each drop is noted in the debug log (communication level).
class SayMessageComposer {
public:
    /// The server's default say_msg_size; pass ServerParam::i().playerSayMsgSize() instead.
    static constexpr int DEFAULT_MAX_LENGTH = 10;

    /// An empty text limited to `max_length` characters.
    explicit SayMessageComposer(int max_length = DEFAULT_MAX_LENGTH) : max_length_(max_length) {}

    /// Appends `message` when it can be encoded and fits; false (text unchanged) otherwise.
    bool add(const SayMessage& message);
    /// The say text so far (no quotes).
    const std::string& text() const { return text_; }
    /// Characters used so far.
    int length() const { return static_cast<int>(text_.size()); }
    /// Characters still free.
    int room() const { return max_length_ - length(); }
    /// Number of messages dropped so far.
    int dropped() const { return dropped_; }
    /// Starts a new empty text with the same limit.
    void clear();

    /// Composes a sequence of message pointers (raw, unique or shared; null entries skipped) in
    /// order and returns the text.
    template <class Range>
    static std::string compose(const Range& messages, int max_length = DEFAULT_MAX_LENGTH)
    {
        SayMessageComposer composer(max_length);
        for (const auto& m : messages) {
            if (m) {
                composer.add(*m);
            }
        }
        return composer.text();
    }

private:
    int max_length_;
    std::string text_;
    int dropped_ = 0;
};

}  // namespace rcsc

#endif
