// The last texts heard from our online coach and from the trainer.
#ifndef RCSC_PLAYER_AUDIO_SENSOR_H
#define RCSC_PLAYER_AUDIO_SENSOR_H

#include <rcsc/game/game_time.h>

#include <cstddef>
#include <string>

namespace rcsc {

/// Keeps our coach's last free-form text and the trainer's last message, with the times they
/// carried. Only printable ASCII is kept and the texts are capped, since the team echoes them.
class AudioSensor {
public:
    /// Longest free-form text kept (the server's say_coach_msg_size).
    static constexpr std::size_t MAX_FREEFORM_LENGTH = 128;
    /// Longest trainer text kept.
    static constexpr std::size_t MAX_TRAINER_LENGTH = 512;

    /// Nothing heard; both times (-1, 0).
    AudioSensor() = default;

    /// Records our coach's free-form text heard with time `time`.
    void setFreeform(const std::string& text, const GameTime& time);
    /// Records the trainer's text heard with time `time`.
    void setTrainer(const std::string& text, const GameTime& time);

    /// Our coach's last free-form text.
    const std::string& freeformMessage() const { return freeform_; }
    /// Time carried by that message (the cycle the coach's message was sent out).
    const GameTime& freeformMessageTime() const { return freeform_time_; }
    /// The trainer's last text.
    const std::string& trainerMessage() const { return trainer_; }
    /// Time carried by that message.
    const GameTime& trainerMessageTime() const { return trainer_time_; }

    /// `text` with every character outside printable ASCII dropped, cut to `max_len`.
    static std::string sanitize(const std::string& text, std::size_t max_len);

private:
    std::string freeform_;
    GameTime freeform_time_ = GameTime::none();
    std::string trainer_;
    GameTime trainer_time_ = GameTime::none();
};

}  // namespace rcsc

#endif
