// The coach program: start-up, the client loop and the exit status.
#include "sample_coach.h"

#include <rcsc/common/basic_client.h>

#include <cerrno>
#include <cstring>
#include <iostream>

namespace {

// The process's one agent, built before main runs.
SampleCoach agent;

}  // namespace

int main(int argc, char** argv)
{
    // The handlers only record the signal; the client loop then writes "Killed. Exiting...",
    // says good-bye to the server and ends the process with status 1, outside the handler.
    if (!rcsc::install_stop_signal_handlers()) {
        std::cerr << "main_coach: 71: could not set signal handler: "
                  << std::strerror(errno) << std::endl;
        return 1;
    }

    rcsc::BasicClient client;

    if (!agent.init(&client, argc, argv)) {
        return 1;
    }

    std::cout << "*****************************************************************\n"
              << " team2d online coach\n"
              << " assigns player types, uploads the team logo and tells the players\n"
              << " whom to mark and which types the opponents use.\n"
              << " Built on our own client library for rcssserver 19.\n"
              << "*****************************************************************"
              << std::endl;

    client.run(&agent);
    return 0;
}
