/*
 * Advances one GameTime from the cycle of each step message. A repeated cycle adds one stopped
 * step, while any other cycle, including the first one, resets to (cycle, 0).
 */
#include <rcsc/game/game_time_counter.h>

#include <iostream>

namespace rcsc {

const GameTime& GameTimeCounter::update(long server_cycle) {
    if (!current_.isNone() && server_cycle == current_.cycle()) {
        current_.setStopped(current_.stopped() + 1);
        return current_;
    }
    // A backward cycle is only logged; the assignment below restarts the count either way.
    if (!current_.isNone() && server_cycle < current_.cycle()) {
        std::cerr << "GameTimeCounter: server cycle went back from " << current_.cycle() << " to " << server_cycle
                  << "; restarting the count" << std::endl;
    }
    current_.assign(server_cycle, 0);
    return current_;
}

}  // namespace rcsc
