// The player program: start-up, the client loop and the exit status.
#include "sample_player.h"

#include <rcsc/common/basic_client.h>

#include <cerrno>
#include <cstring>
#include <iostream>

namespace {

// The process's one agent, built before main runs.
SamplePlayer agent;

}  // namespace

int main(int argc, char** argv)
{
    // The handlers only record SIGINT, SIGTERM or SIGHUP; the client loop then writes
    // "Killed. Exiting...", says good-bye to the server and ends the process with status 1,
    // outside the handler, where streams and memory are safe to use.
    if (!rcsc::install_stop_signal_handlers()) {
        std::cerr << "main_player: 70: could not set signal handler: " << std::strerror(errno) << std::endl;
        return 1;
    }

    rcsc::BasicClient client;

    if (!agent.init(&client, argc, argv)) {
        return 1;
    }

    std::cout << "*****************************************************************\n"
              << " Meridian soccer player\n"
              << " formation-based positioning with one role per position,\n"
              << " written for rcssserver 19 on our own client library.\n"
              << " Ten field players and a goalie run this same program.\n"
              << "*****************************************************************" << std::endl;

    client.run(&agent);

    // A refused init means the player never took part: that is a failed start.
    return agent.isConnectionRefused() ? 1 : 0;
}
