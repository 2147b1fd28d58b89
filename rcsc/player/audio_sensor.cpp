// Free-form and trainer texts, kept printable and bounded.
#include <rcsc/player/audio_sensor.h>

#include <algorithm>

namespace rcsc {

// The cap counts kept characters, not input ones: "a\tbc" with max_len 2 gives "ab".
std::string AudioSensor::sanitize(const std::string& text, std::size_t max_len) {
    std::string out;
    out.reserve(std::min(text.size(), max_len));
    for (char c : text) {
        if (out.size() >= max_len) break;
        // The cast keeps bytes above 0x7f, negative as plain char, out of the printable range
        // check.
        const unsigned char u = static_cast<unsigned char>(c);
        if (u >= 0x20 && u < 0x7f) out += c;
    }
    return out;
}

void AudioSensor::setFreeform(const std::string& text, const GameTime& time) {
    // Each call replaces the previous text and time, whatever their order.
    freeform_ = sanitize(text, MAX_FREEFORM_LENGTH);
    freeform_time_ = time;
}

void AudioSensor::setTrainer(const std::string& text, const GameTime& time) {
    trainer_ = sanitize(text, MAX_TRAINER_LENGTH);
    trainer_time_ = time;
}

}  // namespace rcsc
