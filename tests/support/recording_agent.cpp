#include "recording_agent.h"

namespace rcsc_test {

RecordingAgent::RecordingAgent(rcsc::SideID our_side, int unum, bool goalie)
    : builder_(mutableWorld(), our_side, unum, goalie) {}

std::string RecordingAgent::sayText() const {
    std::string text;
    for (const auto& m : sayMessages()) m->appendTo(text);
    return text;
}

void RecordingAgent::clear() {
    mutableEffector().clear();
    setNeckAction(nullptr);
    setViewAction(nullptr);
    setArmAction(nullptr);
}

void RecordingAgent::newCycle() {
    clear();
    const rcsc::GameTime& now = world().time();
    builder_.time(now.cycle() + 1, 0).update();
}

}  // namespace rcsc_test
