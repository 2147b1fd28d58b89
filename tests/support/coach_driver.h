// A coach (the library's agent or the team's) driven through its receive path without a
// server: the test feeds the server's texts and reads back the datagrams it would send.
#pragma once

#include <rcsc/common/basic_client.h>

#include <string>
#include <vector>

namespace rcsc_test {

template <class Coach>
class CoachDriver : public Coach {
public:
    /// The datagrams sent since the last take().
    std::vector<std::string> sent;

    /// Initialises the coach from command-line arguments (without the program's name).
    bool start(std::vector<std::string> args, rcsc::BasicClient* client = nullptr)
    {
        args.insert(args.begin(), "coach");
        std::vector<const char*> argv;
        for (const std::string& a : args) argv.push_back(a.c_str());
        return this->init(client, static_cast<int>(argv.size()), argv.data());
    }
    /// One message from the server.
    void feed(const std::string& text) { this->processMessage(text); }
    /// The datagrams sent so far, emptying the list.
    std::vector<std::string> take()
    {
        std::vector<std::string> out;
        out.swap(sent);
        return out;
    }
    /// A receive time-out of the client's loop.
    void timeout(int count, int msec) { this->handleTimeout(count, msec); }

protected:
    bool sendToServer(const std::string& msg) override
    {
        sent.push_back(msg);
        return true;
    }
};

}  // namespace rcsc_test
