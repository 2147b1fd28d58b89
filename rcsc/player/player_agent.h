// The player agent: connection, sensors, decision timing and commands of one player.
#ifndef RCSC_PLAYER_PLAYER_AGENT_H
#define RCSC_PLAYER_PLAYER_AGENT_H

#include <rcsc/common/debug_client.h>
#include <rcsc/common/player_config.h>
#include <rcsc/common/soccer_agent.h>
#include <rcsc/game/game_mode.h>
#include <rcsc/game/game_time.h>
#include <rcsc/game/game_time_counter.h>
#include <rcsc/geom/angle_deg.h>
#include <rcsc/message/say_message_decoder.h>
#include <rcsc/player/action_effector.h>
#include <rcsc/player/audio_sensor.h>
#include <rcsc/player/cycle_profile.h>
#include <rcsc/player/soccer_action.h>
#include <rcsc/player/view_width.h>
#include <rcsc/player/world_model.h>

#include <boost/shared_ptr.hpp>

#include <chrono>
#include <fstream>
#include <memory>
#include <set>
#include <string>

namespace rcsc {

class FreeformParser;
class SayMessage;
class SayMessageParser;
class SExp;

/// Base of the team's player. Subclasses implement actionImpl() (one call per game time,
/// only after the init reply and server_param) and may override the other hooks.
/// One cycle: world update, actionImpl(), arm/view/neck actions, communicationImpl(), one
/// datagram (with (done) in synchronous mode).
class PlayerAgent : public SoccerAgent {
public:
    /// A decision taking longer than this is logged (milliseconds). A synchronous cycle is
    /// 100 ms and the see may come up to wait_see_msec (30 ms) after sense_body, so 20 ms
    /// leaves the command well inside the cycle.
    static constexpr double CYCLE_BUDGET_MSEC = 20.0;
    /// Decisions between two over-budget warnings on stderr (the debug log gets every one).
    static constexpr long OVER_BUDGET_WARN_INTERVAL = 100;

    /// An agent with an empty world, not yet connected.
    PlayerAgent();
    ~PlayerAgent() override;

    /// The world model.
    const WorldModel& world() const { return world_; }
    /// The library's options.
    const PlayerConfig& config() const { return config_; }
    /// The command slots and their predictions.
    const ActionEffector& effector() const { return effector_; }
    /// The per-cycle debug-client record.
    DebugClient& debugClient() { return debug_client_; }
    /// Our coach's and the trainer's last texts.
    const AudioSensor& audioSensor() const { return audio_sensor_; }

    /// Registers a say-message parser (constructor time); the first for a header wins.
    void addSayMessageParser(boost::shared_ptr<SayMessageParser> parser);
    /// Installs the reader of our coach's free-form texts.
    void setFreeformParser(boost::shared_ptr<FreeformParser> parser);

    // ---- commands; each returns true when queued

    /// Dash; a negative power is a back dash (sent as |power| towards dir + 180).
    bool doDash(double power, const AngleDeg& dir = AngleDeg(0.0));
    /// Turn the body by `angle` (the moment accounts for the inertia).
    bool doTurn(const AngleDeg& angle);
    /// Turn the neck by `angle` relative to its current direction.
    bool doTurnNeck(const AngleDeg& angle);
    /// Kick (false when the ball is not kickable by our estimate).
    bool doKick(double power, const AngleDeg& rel_dir);
    /// Tackle pushing towards `dir` relative to the body.
    bool doTackle(double dir, bool foul = false);
    /// Goalie catch towards the ball.
    bool doCatch();
    /// Move (our frame) in the modes that allow it.
    bool doMove(double x, double y);
    /// Change the view width.
    bool doChangeView(const ViewWidth& width);
    /// Point at a field point.
    bool doPointto(double x, double y);
    /// Stop pointing.
    bool doPointtoOff();
    /// Listen to player `unum` of `side`.
    bool doAttentionto(SideID side, int unum);
    /// Stop listening to one player.
    bool doAttentiontoOff();
    /// Queues a say message (ownership taken); refused (and freed) when the communication
    /// option is off.
    bool addSayMessage(SayMessage* message);

    /// Sets the neck action run after actionImpl (ownership taken; the previous is deleted).
    void setNeckAction(NeckAction* action);
    /// Sets the view action run after actionImpl (ownership taken).
    void setViewAction(ViewAction* action);
    /// Sets the arm action run after actionImpl (ownership taken).
    void setArmAction(ArmAction* action);
    /// Replaces the queued intention (ownership taken); null drops it.
    void setIntention(SoccerIntention* intention);
    /// Runs the queued intention: false when none or finished (then deleted), else its
    /// execute() result (an intention returning false stays queued).
    bool doIntention();

    /// The neck action queued for this cycle; null when none (read-only, for tests and logs).
    const NeckAction* neckAction() const { return neck_action_.get(); }
    /// The view action queued for this cycle; null when none.
    const ViewAction* viewAction() const { return view_action_.get(); }
    /// The arm action queued for this cycle; null when none.
    const ArmAction* armAction() const { return arm_action_.get(); }
    /// The queued intention; null when none.
    const SoccerIntention* intention() const { return intention_.get(); }

    /// Good-bye to the server and close the logs; idempotent.
    void finalize() override;

    /// True when the server refused our init (the loop was stopped; the program exits 1).
    bool isConnectionRefused() const { return connection_refused_; }
    /// Game times for which actionImpl ran.
    long decisionCount() const { return decision_count_; }
    /// Stage times of the last decision.
    const CycleProfile& lastCycleProfile() const { return last_profile_; }
    /// Adds `word` (no spaces) to this decision's line of the --debug_cycle_time file, after
    /// the stage times, so that log tools can count what the decision did.
    void addCycleNote(const std::string& word);
    /// The words added by addCycleNote in this decision, space-separated ("" when none).
    const std::string& cycleNotes() const { return cycle_notes_; }
    /// One line of the --debug_cycle_time file: "cycle stopped total world decide actions
    /// communication send" in milliseconds with three decimals, then " notes" when any.
    static std::string cycleTimeLine(const GameTime& time, const CycleProfile& profile, const std::string& notes);

protected:
    /// Registers and parses the library's options; on "help" prints the library help.
    bool initImpl(CmdLineParser& cmd_parser) override;
    /// Connects and sends the init.
    bool handleStart() override;
    /// Log replay is not supported.
    bool handleStartOffline() override;
    /// One server datagram.
    void handleMessage() override;
    /// Log replay is not supported.
    void handleMessageOffline() override;
    /// Silent tick: decides once the expected see is overdue.
    void handleTimeout(int timeout_count, int waited_msec) override;
    /// The loop ended.
    void handleExit() override;

    /// The team's decision of one game time.
    virtual void actionImpl() = 0;
    /// The team's say and attention policy, run after the view and neck actions.
    virtual void communicationImpl() {}
    /// Extra debug output at the end of the cycle.
    virtual void outputDebug() {}
    /// server_param was read.
    virtual void handleServerParam() {}
    /// player_param was read.
    virtual void handlePlayerParam() {}
    /// One player_type was read.
    virtual void handlePlayerType() {}

    /// The world model, writable (constructor time: setAudioMemory).
    WorldModel& mutableWorld() { return world_; }
    /// The command slots, writable (a test agent clears them to start another cycle).
    ActionEffector& mutableEffector() { return effector_; }
    /// The options, writable (a test agent sets them without a command line).
    PlayerConfig& mutableConfig() { return config_; }
    /// The heard texts, writable (a test agent sets them without a hear message).
    AudioSensor& mutableAudioSensor() { return audio_sensor_; }

private:
    void parseMessage(const std::string& text);
    void analyzeInitReply(const SExp& msg);
    void analyzeServerReply(const SExp& msg);
    void analyzeSenseBody(const SExp& msg, const std::string& text);
    void analyzeSee(const SExp& msg, const std::string& text);
    void analyzeHear(const SExp& msg, const std::string& text);
    void analyzeThink();
    /// Game time of a message that carries `cycle` (hear, see).
    GameTime timeOf(long cycle) const;
    /// The decision of the current game time, at most once.
    void action();
    /// Stage 1 of action(): the world as it stands for the decision; a play-mode change
    /// drops the queued intention.
    void updateWorldForDecision();
    /// Runs and frees the queued arm, view and neck actions.
    void runQueuedActions();
    /// The last stage of action(): one datagram with the queued commands.
    void sendCommands();
    /// Logs a decision over CYCLE_BUDGET_MSEC, and warns on stderr at most once per
    /// OVER_BUDGET_WARN_INTERVAL decisions.
    void reportOverBudget(const CycleProfile& profile);
    /// With --debug_cycle_time: one line per decision (cycle, stopped cycle, total and stage
    /// milliseconds) to LOG_DIR/TEAM-UNUM.cycle_time, opened once the uniform number is known.
    void writeCycleTime(const CycleProfile& profile);
    bool readyToDecide() const;

    PlayerConfig config_;
    WorldModel world_;
    ActionEffector effector_;
    AudioSensor audio_sensor_;
    DebugClient debug_client_;
    SayMessageDecoder say_decoder_;
    boost::shared_ptr<FreeformParser> freeform_parser_;

    std::unique_ptr<NeckAction> neck_action_;
    std::unique_ptr<ViewAction> view_action_;
    std::unique_ptr<ArmAction> arm_action_;
    std::unique_ptr<SoccerIntention> intention_;

    GameTimeCounter time_counter_;
    GameTime current_time_ = GameTime::none();
    GameTime last_decision_time_ = GameTime::none();
    GameMode::Type last_mode_type_ = GameMode::BeforeKickOff;
    SideID last_mode_side_ = NEUTRAL;

    bool init_received_ = false;
    bool server_param_received_ = false;
    bool connection_refused_ = false;
    bool synch_mode_ = false;
    bool waiting_see_ = false;              // a see is due for current_time_
    long steps_ = 0;                        // sense_body count (stopped cycles included)
    long last_see_step_ = -1000;
    std::chrono::steady_clock::time_point sense_body_clock_;
    long decision_count_ = 0;
    long intention_changes_ = 0;
    CycleProfile last_profile_;
    long last_budget_warning_ = -OVER_BUDGET_WARN_INTERVAL;  // decision_count_ at the last stderr warning
    std::set<std::string> warned_texts_;
    std::ofstream cycle_time_out_;          // --debug_cycle_time file; closed until needed
    bool cycle_time_failed_ = false;        // the file could not be opened; not retried
    std::string cycle_notes_;               // addCycleNote words of the current decision
};

}  // namespace rcsc

#endif
