// A player agent without a connection that runs behaviours on a built world and lets the
// test read what they queued.
//
//   rcsc_test::RecordingAgent agent;                  // left 7, defaults of WorldBuilder
//   agent.builder().self({0, 0}).ball({0.5, 0}).teammate(9, {12, 3});
//   agent.builder().update();
//   EXPECT_TRUE(agent.run(Bhv_Something()));          // behaviour.execute(&agent)
//   EXPECT_EQ(agent.queued().body, rcsc::CommandRecord::Body::Kick);   // + its arguments
//   EXPECT_TRUE(agent.neckAs<rcsc::Neck_TurnToBallOrScan>());
//   EXPECT_EQ(agent.heardSay()->pass().at(0).receiver_, 9);   // the say as heard
//   agent.newCycle();                                 // next game time, queue emptied
//
// queued() is the CommandRecord of this cycle: the body command (kind and arguments),
// turn_neck, change_view, say, pointto and attentionto flags; effector() has the pointto and
// attentionto details and the say messages. neckAction(), viewAction(), armAction() and
// intention() are the queued actions (not run: the real agent runs them after the decision).
#ifndef TESTS_SUPPORT_RECORDING_AGENT_H
#define TESTS_SUPPORT_RECORDING_AGENT_H

#include "world_builder.h"

#include <rcsc/geom/angle_deg.h>
#include <rcsc/message/audio_memory.h>
#include <rcsc/message/say_message.h>
#include <rcsc/player/player_agent.h>

#include <list>
#include <string>
#include <vector>

namespace rcsc_test {

/// A rcsc::PlayerAgent over a world filled by its WorldBuilder; its decision does nothing,
/// the test runs behaviours on it instead.
class RecordingAgent : public rcsc::PlayerAgent {
public:
    /// Player `unum` of `our_side`, with the world of WorldBuilder's defaults (updated).
    explicit RecordingAgent(rcsc::SideID our_side = rcsc::LEFT, int unum = 7, bool goalie = false);

    /// The builder of this agent's world; call update() on it after changing the world.
    WorldBuilder& builder() { return builder_; }
    /// The world, writable.
    using rcsc::PlayerAgent::mutableWorld;
    /// Our coach's and the trainer's last texts, writable (setFreeform).
    using rcsc::PlayerAgent::mutableAudioSensor;
    /// Reads player options as a command line would give them, e.g. {"--version", "11"};
    /// false on a malformed value.
    bool parseOptions(const std::list<std::string>& args);

    /// Runs `behaviour` (any action or behaviour with execute(PlayerAgent*)) and returns its
    /// result; what it queued stays until clear() or newCycle().
    template <class Behaviour>
    bool run(Behaviour&& behaviour) {
        return behaviour.execute(this);
    }

    /// The commands queued so far in this cycle.
    const rcsc::CommandRecord& queued() const { return effector().queuedRecord(); }
    /// The say messages queued this cycle, in order.
    const std::vector<std::unique_ptr<rcsc::SayMessage>>& sayMessages() const {
        return effector().queuedSayMessages();
    }
    /// The queued say messages as they would be said (headers and payloads, in order).
    std::string sayText() const;
    /// What a teammate hears from the queued say messages: sayText() decoded by every
    /// message parser (in the team's order) into a fresh audio memory, sent by this player
    /// at the world's time (e.g. heardSay()->pass()[0].receiver_).
    rcsc::AudioMemory::Ptr heardSay() const;
    /// The direction (degrees) the ball leaves in after the queued commands: the kick's
    /// direction when one is queued.
    double queuedKickDir() const { return effector().queuedNextBallVel().th().degree(); }
    /// The body direction (degrees) the queued turn brings a player standing still to.
    double queuedTurnTo() const { return world().self().body().degree() + queued().turn_moment; }

    /// The queued neck action as `T`; null when none or of another type.
    template <class T>
    const T* neckAs() const { return dynamic_cast<const T*>(neckAction()); }
    /// The queued view action as `T`; null when none or of another type.
    template <class T>
    const T* viewAs() const { return dynamic_cast<const T*>(viewAction()); }
    /// The queued intention as `T`; null when none or of another type.
    template <class T>
    const T* intentionAs() const { return dynamic_cast<const T*>(intention()); }
    /// The first queued say message of type `T`; null when none.
    template <class T>
    const T* sayAs() const {
        for (const auto& m : sayMessages()) {
            if (const T* t = dynamic_cast<const T*>(m.get())) return t;
        }
        return nullptr;
    }

    /// Sends the queued commands as the client does at the end of a cycle (without a
    /// socket): the effector records them as the last sent (a catch sets the catch time)
    /// and empties its queue. Returns the command text.
    std::string send();

    /// Empties the command queue and drops the neck, view and arm actions (the intention
    /// stays), to run a behaviour again in the same game time.
    void clear();
    /// clear(), then the next game time (setplayCount grows by one) and the world updated;
    /// the world's objects do not move.
    void newCycle();

protected:
    /// Decides nothing: the test runs behaviours itself.
    void actionImpl() override {}

private:
    WorldBuilder builder_;
};

/// The angle (degrees, 0 to 180) between the directions `a` and `b`.
inline double angle_diff(double a, double b) { return (rcsc::AngleDeg(a) - rcsc::AngleDeg(b)).abs(); }

}  // namespace rcsc_test

#endif
