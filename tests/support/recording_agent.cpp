/*
 * Implements the test agent's helpers. The constructor ties a WorldBuilder to the agent's own
 * world, and the queued say messages are rendered and decoded again through the Hearing fixture.
 * send and clear work on the effector. newCycle clears the queue before advancing the builder by
 * one cycle and updating the world.
 */
#include "recording_agent.h"

#include "../message/hearing_fixture.h"

#include <rcsc/common/cmd_line_parser.h>

namespace rcsc_test {

RecordingAgent::RecordingAgent(rcsc::SideID our_side, int unum, bool goalie)
    : builder_(mutableWorld(), our_side, unum, goalie) {}

bool RecordingAgent::parseOptions(const std::list<std::string>& args) {
    rcsc::CmdLineParser parser(args);
    return mutableConfig().parse(parser);
}

std::string RecordingAgent::sayText() const {
    std::string text;
    // Messages are appended in queue order into one text, as they would be said.
    for (const auto& m : sayMessages()) m->appendTo(text);
    return text;
}

rcsc::AudioMemory::Ptr RecordingAgent::heardSay() const {
    Hearing hearing;
    const std::string text = sayText();
    // An empty say leaves the fresh memory untouched instead of hearing an empty text.
    if (!text.empty()) hearing.hear(text, world().time(), world().self().unum());
    return hearing.memory;
}

std::string RecordingAgent::send() {
    return mutableEffector().makeCommandText(world().time(), false);
}

void RecordingAgent::clear() {
    mutableEffector().clear();
    setNeckAction(nullptr);
    setViewAction(nullptr);
    setArmAction(nullptr);
}

void RecordingAgent::newCycle() {
    // Clearing first keeps commands and actions queued in the old cycle out of the new one.
    clear();
    const rcsc::GameTime& now = world().time();
    builder_.time(now.cycle() + 1, 0).update();
}

}  // namespace rcsc_test
