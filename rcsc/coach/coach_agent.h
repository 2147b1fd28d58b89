// The online coach's agent: connection, per-cycle dispatch and the coach commands.
#ifndef RCSC_COACH_COACH_AGENT_H
#define RCSC_COACH_COACH_AGENT_H

#include <rcsc/coach/coach_messages.h>
#include <rcsc/coach/global_world_model.h>
#include <rcsc/common/coach_config.h>
#include <rcsc/common/soccer_agent.h>
#include <rcsc/game/game_time.h>
#include <rcsc/message/say_message_decoder.h>

#include <boost/shared_ptr.hpp>

#include <set>
#include <string>
#include <utility>
#include <vector>

namespace rcsc {

class SayMessageParser;
class TeamGraphic;

/// Base of an online coach. It connects as the coach of its team with protocol version 19
/// on the online-coach port, switches the global view on, keeps the GlobalWorldModel and
/// calls actionImpl() exactly once per new game time (every repeated cycle-0 see_global is a
/// new stopped game time). Each coach command goes out as a datagram of its own, since the
/// server reads one command per coach datagram; they are sent at the end of the cycle's
/// action, followed by (done) when the server runs in synchronous mode.
class CoachAgent : public SoccerAgent {
public:
    /// Milliseconds between two init attempts while the server says our players are not there.
    static constexpr int INIT_RETRY_MSEC = 1000;

    /// An unconnected coach with default options.
    CoachAgent();
    /// Nothing is sent: finalize() says good-bye.
    ~CoachAgent() override;

    /// The coach's world model.
    const GlobalWorldModel& world() const { return world_; }
    /// The library's coach options.
    const CoachConfig& config() const { return config_; }

    /// Queues `(change_player_type U T)`. False for a number outside 1..11, a type the
    /// server did not announce, or in play_on (the server refuses it then).
    bool doChangePlayerType(int unum, int type);
    /// Queues the types of all pairs at once: one `(change_player_type U T)` per pair, since
    /// the server does not understand its many-pairs form. False, and nothing queued, when
    /// the list is empty, a pair is invalid as for doChangePlayerType, or after kick-off
    /// (cycle > 0).
    bool doChangePlayerTypes(const std::vector<std::pair<int, int>>& assignments);
    /// Queues `(say (freeform "TEXT"))` and counts it. False when the text is empty, longer
    /// than sayCoachMsgSize(), holds a character the server does not accept in a free-form
    /// message, or the world model says the server would refuse it now.
    bool doSayFreeform(const std::string& msg);
    /// Queues the team_graphic command of the tile at (x, y) of `graphic`. False when the
    /// tile is unknown or maxTeamGraphicPerCycle() tiles were already queued in this game time.
    bool doTeamGraphic(int x, int y, const TeamGraphic& graphic);
    /// The tiles the server acknowledged with `(ok team_graphic X Y)`.
    const std::set<std::pair<int, int>>& teamGraphicOKSet() const { return team_graphic_ok_set_; }
    /// Registers a parser for our players' say messages that the coach hears. False for a
    /// null parser or a header already taken.
    bool addSayMessageParser(boost::shared_ptr<SayMessageParser> parser);

    /// Characters the server accepts in a free-form message.
    static bool isFreeformText(const std::string& msg);

protected:
    /// Registers and parses the library's coach options. Derived classes call it first.
    bool initImpl(CmdLineParser& cmd_parser) override;
    /// The coach's decision, once per new game time after the parameters arrived.
    virtual void actionImpl() = 0;
    /// Called after server_param was read (the parameters are in ServerParam::i()).
    virtual void handleServerParam() {}
    /// Called after player_param was read.
    virtual void handlePlayerParam() {}
    /// Called after each player_type was read.
    virtual void handlePlayerType() {}

    /// Connects to the server and sends the init message.
    bool handleStart() override;
    /// Reads client()->message().
    void handleMessage() override;
    /// Retries a refused init once a second, up to serverWaitSeconds().
    void handleTimeout(int timeout_count, int waited_msec) override;

    /// Reads and acts on one datagram from the server (the whole receive path; tests feed
    /// it directly).
    void processMessage(const std::string& text);
    /// Sends one datagram; false when it could not be sent. Tests replace it.
    virtual bool sendToServer(const std::string& msg);
    /// The world model, writable.
    GlobalWorldModel& mutableWorld() { return world_; }
    /// The library's coach options, writable (for tests).
    CoachConfig& mutableConfig() { return config_; }

private:
    /// The init message for our options.
    std::string initMessage() const;
    /// Runs actionImpl() for a new game time and sends the queued commands.
    void action();
    /// Sends the queued commands, one datagram each.
    void flushCommands();

    void handleReply(const ServerReply& reply);
    void handleParam(const ParamMessage& param);

    CoachConfig config_;
    GlobalWorldModel world_;
    SayMessageDecoder say_decoder_;
    std::vector<std::string> commands_;
    std::set<std::pair<int, int>> team_graphic_ok_set_;
    int team_graphic_sent_ = 0;       // tiles queued in the current game time
    GameTime last_action_time_ = GameTime::none();
    bool connected_ = false;          // (init SIDE ok) received
    bool server_param_received_ = false;
    bool init_refused_ = false;       // waiting to retry after (error no_such_team)
    int init_attempts_ = 0;
    int next_retry_msec_ = INIT_RETRY_MSEC;  // silence after which the next attempt goes
};

}  // namespace rcsc

#endif
