// Start-up and shut-down shared by the player and coach agents.
#include <rcsc/common/soccer_agent.h>

#include <rcsc/common/basic_client.h>
#include <rcsc/common/cmd_line_parser.h>

#include <iostream>
#include <string>

namespace rcsc {

namespace {

// Printed on stdout by init() unless the command line asks for help.
constexpr const char* LIBRARY_BANNER = "rcsc: our client library for rcssserver 19";

// Help is recognised by "--help", "-h" or any argument starting with "--help="; argv[0] is skipped
// and null entries are ignored, so an argv without such an argument yields false.
bool asksForHelp(int argc, const char* const* argv) {
    for (int i = 1; i < argc; ++i) {
        if (!argv[i]) continue;
        const std::string a = argv[i];
        if (a == "--help" || a == "-h" || a.rfind("--help=", 0) == 0) return true;
    }
    return false;
}

}  // namespace

SoccerAgent::SoccerAgent() = default;

SoccerAgent::~SoccerAgent() = default;

bool SoccerAgent::init(BasicClient* client, int argc, const char* const* argv) {
    client_ = client;
    if (!asksForHelp(argc, argv)) {
        std::cout << LIBRARY_BANNER << std::endl;
    }
    CmdLineParser parser(argc, argv);
    const bool ok = initImpl(parser);
    // Marking the server not alive on failure makes the client's loop end before it starts; a null
    // client is simply skipped.
    if (!ok && client_) client_->setServerAlive(false);
    return ok;
}

void SoccerAgent::finalize() {
    // The flag makes any later call a no-op, e.g. handleExit after an explicit finalize(), so
    // (bye) and the closing line appear at most once.
    if (finalized_) return;
    finalized_ = true;
    if (client_ && client_->isConnected() && client_->isServerAlive()) {
        client_->sendMessage("(bye)");
    }
    std::cout << label_ << ": finalized." << std::endl;
}

// Marking the server not alive stops the client's loop.
bool SoccerAgent::handleStartOffline() {
    std::cerr << label_ << ": offline (log replay) mode is not supported" << std::endl;
    if (client_) client_->setServerAlive(false);
    return false;
}

void SoccerAgent::handleMessageOffline() {
    std::cerr << label_ << ": offline (log replay) mode is not supported" << std::endl;
    if (client_) client_->setServerAlive(false);
}

void SoccerAgent::handleExit() { finalize(); }

}  // namespace rcsc
