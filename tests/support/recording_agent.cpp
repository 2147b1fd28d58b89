#include "recording_agent.h"

#include <rcsc/common/cmd_line_parser.h>
#include <rcsc/message/say_message_decoder.h>
#include <rcsc/message/say_message_parsers.h>

#include <boost/make_shared.hpp>

namespace rcsc_test {

RecordingAgent::RecordingAgent(rcsc::SideID our_side, int unum, bool goalie)
    : builder_(mutableWorld(), our_side, unum, goalie) {}

bool RecordingAgent::parseOptions(const std::list<std::string>& args) {
    rcsc::CmdLineParser parser(args);
    return mutableConfig().parse(parser);
}

std::string RecordingAgent::sayText() const {
    std::string text;
    for (const auto& m : sayMessages()) m->appendTo(text);
    return text;
}

rcsc::AudioMemory::Ptr RecordingAgent::heardSay() const {
    using namespace rcsc;
    const AudioMemory::Ptr memory = boost::make_shared<AudioMemory>();
    SayMessageDecoder decoder;
    decoder.addParser(boost::make_shared<BallMessageParser>(memory));
    decoder.addParser(boost::make_shared<PassMessageParser>(memory));
    decoder.addParser(boost::make_shared<InterceptMessageParser>(memory));
    decoder.addParser(boost::make_shared<GoalieMessageParser>(memory));
    decoder.addParser(boost::make_shared<OffsideLineMessageParser>(memory));
    decoder.addParser(boost::make_shared<DefenseLineMessageParser>(memory));
    decoder.addParser(boost::make_shared<WaitRequestMessageParser>(memory));
    decoder.addParser(boost::make_shared<PassRequestMessageParser>(memory));
    decoder.addParser(boost::make_shared<DribbleMessageParser>(memory));
    decoder.addParser(boost::make_shared<BallGoalieMessageParser>(memory));
    decoder.addParser(boost::make_shared<OnePlayerMessageParser>(memory));
    decoder.addParser(boost::make_shared<BallPlayerMessageParser>(memory));
    decoder.addParser(boost::make_shared<FreeMessageParser<9>>(memory));
    decoder.addParser(boost::make_shared<FreeMessageParser<8>>(memory));
    decoder.addParser(boost::make_shared<FreeMessageParser<7>>(memory));
    decoder.addParser(boost::make_shared<FreeMessageParser<6>>(memory));
    decoder.addParser(boost::make_shared<FreeMessageParser<5>>(memory));
    decoder.addParser(boost::make_shared<FreeMessageParser<4>>(memory));
    decoder.addParser(boost::make_shared<FreeMessageParser<3>>(memory));
    decoder.addParser(boost::make_shared<FreeMessageParser<2>>(memory));
    decoder.addParser(boost::make_shared<FreeMessageParser<1>>(memory));
    const std::string text = sayText();
    if (!text.empty()) decoder.decode(world().self().unum(), 0.0, text, world().time());
    return memory;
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
    clear();
    const rcsc::GameTime& now = world().time();
    builder_.time(now.cycle() + 1, 0).update();
}

}  // namespace rcsc_test
