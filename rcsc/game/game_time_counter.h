// Turns the server's cycle numbers into game times with stopped counts.
#ifndef RCSC_GAME_GAME_TIME_COUNTER_H
#define RCSC_GAME_GAME_TIME_COUNTER_H

#include <rcsc/game/game_time.h>

namespace rcsc {

/// The server never sends a stopped count, so the agents count it themselves from one
/// message that arrives once per simulated step (the player's sense_body, the coach's
/// see_global): the same cycle as the previous one is the next stopped step, a larger
/// cycle starts again at stopped 0. Each call yields a new game time, e.g. cycles
/// 0, 0, 0, 1, 1, 2 give [0, 0], [0, 1], [0, 2], [1, 0], [1, 1], [2, 0].
class GameTimeCounter {
public:
    /// Starts with no time (-1, 0).
    GameTimeCounter() = default;

    /// Feeds the cycle of the next step message and returns the resulting game time. A
    /// cycle smaller than the previous one (a restarted server) is reported on stderr in one
    /// line and taken as a fresh start at (cycle, 0).
    const GameTime& update(long server_cycle);

    /// The game time of the last update; (-1, 0) before the first.
    const GameTime& current() const { return current_; }

    /// Forgets everything, back to (-1, 0).
    void reset() { current_ = GameTime::none(); }

private:
    GameTime current_ = GameTime::none();
};

}  // namespace rcsc

#endif
