// Time spent in each stage of one player decision cycle.
#ifndef RCSC_PLAYER_CYCLE_PROFILE_H
#define RCSC_PLAYER_CYCLE_PROFILE_H

#include <chrono>

namespace rcsc {

/// Milliseconds spent in each stage of one decision, in the order the stages run.
struct CycleProfile {
    /// World update just before the decision (play-mode change included).
    double world_ms = 0.0;
    /// The team's decision (actionImpl).
    double decide_ms = 0.0;
    /// The queued arm, view and neck actions.
    double actions_ms = 0.0;
    /// The say/attention policy and the extra debug output.
    double communication_ms = 0.0;
    /// Building and sending the command datagram.
    double send_ms = 0.0;

    /// Sum of all stages.
    double total() const { return world_ms + decide_ms + actions_ms + communication_ms + send_ms; }
};

/// A stopwatch for consecutive stages: each lap() returns the milliseconds since the
/// previous lap (or since construction).
class StageClock {
public:
    /// Starts timing the first stage now.
    StageClock() : last_(std::chrono::steady_clock::now()) {}

    /// Milliseconds since the previous lap; starts the next stage.
    double lap() {
        const std::chrono::steady_clock::time_point now = std::chrono::steady_clock::now();
        const double ms = std::chrono::duration<double, std::milli>(now - last_).count();
        last_ = now;
        return ms;
    }

private:
    std::chrono::steady_clock::time_point last_;
};

}  // namespace rcsc

#endif
