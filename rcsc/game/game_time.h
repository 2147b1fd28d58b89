// Game time: the server cycle plus the number of stopped cycles spent at it.
#ifndef RCSC_GAME_GAME_TIME_H
#define RCSC_GAME_GAME_TIME_H

#include <ostream>

namespace rcsc {

/// One moment of the match: the server's `cycle()` and how many cycles the clock has
/// stood still at it (`stopped()`; the server does not advance its cycle in before_kick_off
/// and after fouls, goals and offsides, but objects keep moving). Ordered by cycle, then by
/// stopped count. (-1, 0) stands for "no time yet".
class GameTime {
public:
    /// The time (cycle, stopped).
    constexpr GameTime(long cycle = 0, long stopped = 0) : cycle_(cycle), stopped_(stopped) {}

    /// The "no time yet" value (-1, 0).
    static constexpr GameTime none() { return GameTime(-1, 0); }

    /// Server cycle.
    constexpr long cycle() const { return cycle_; }
    /// Stopped cycles spent at this server cycle.
    constexpr long stopped() const { return stopped_; }
    /// True for the "no time yet" value.
    constexpr bool isNone() const { return cycle_ < 0; }

    /// Sets both parts.
    GameTime& assign(long cycle, long stopped) {
        cycle_ = cycle;
        stopped_ = stopped;
        return *this;
    }
    /// Sets the cycle part.
    GameTime& setCycle(long cycle) { cycle_ = cycle; return *this; }
    /// Sets the stopped part.
    GameTime& setStopped(long stopped) { stopped_ = stopped; return *this; }

private:
    long cycle_;
    long stopped_;
};

/// Same cycle and same stopped count.
constexpr bool operator==(const GameTime& a, const GameTime& b) { return a.cycle() == b.cycle() && a.stopped() == b.stopped(); }
/// Not equal.
constexpr bool operator!=(const GameTime& a, const GameTime& b) { return !(a == b); }
/// Earlier cycle, or the same cycle with fewer stopped cycles.
constexpr bool operator<(const GameTime& a, const GameTime& b) {
    return a.cycle() < b.cycle() || (a.cycle() == b.cycle() && a.stopped() < b.stopped());
}
/// Later.
constexpr bool operator>(const GameTime& a, const GameTime& b) { return b < a; }
/// Not later.
constexpr bool operator<=(const GameTime& a, const GameTime& b) { return !(b < a); }
/// Not earlier.
constexpr bool operator>=(const GameTime& a, const GameTime& b) { return !(a < b); }

/// Prints "[cycle, stopped]", e.g. "[0, 11]".
inline std::ostream& operator<<(std::ostream& os, const GameTime& t) {
    return os << '[' << t.cycle() << ", " << t.stopped() << ']';
}

}  // namespace rcsc

#endif
