// The player agent: init handshake, message dispatch, decision timing and the cycle.
#include <rcsc/player/player_agent.h>

#include <rcsc/common/basic_client.h>
#include <rcsc/common/cmd_line_parser.h>
#include <rcsc/common/logger.h>
#include <rcsc/message/audio_memory.h>
#include <rcsc/param/player_param.h>
#include <rcsc/param/player_type_set.h>
#include <rcsc/param/server_param.h>
#include <rcsc/player/freeform_parser.h>
#include <rcsc/protocol/player_message_parser.h>
#include <rcsc/protocol/sexp.h>

#include <cmath>
#include <cstdio>
#include <iostream>
#include <sstream>

namespace rcsc {

namespace {

constexpr const char* WHO = "player";

// Renders the protocol version for the init command: a whole number prints without a fraction, so
// 18.0 becomes "18", while 18.5 keeps the stream's default form "18.5".
std::string versionText(double version) {
    std::ostringstream os;
    if (version == std::floor(version)) os << static_cast<long>(version);
    else os << version;
    return os.str();
}

}  // namespace

PlayerAgent::PlayerAgent() : effector_(world_) {}

PlayerAgent::~PlayerAgent() = default;

// ---------------------------------------------------------------- start-up

bool PlayerAgent::initImpl(CmdLineParser& cmd_parser) {
    // Help is read before parsing and wins over the parse result, so a help request prints the
    // usage and stops start-up even when every other option parsed.
    const bool help = cmd_parser.count("help") > 0;
    const bool ok = config_.parse(cmd_parser);
    if (help) {
        config_.printHelp(std::cout);
        return false;
    }
    return ok;
}

// Connects, then sends the first command. A reconnect number above zero gives "(reconnect TEAM
// N)"; otherwise it gives "(init TEAM (version V))", with "(goalie)" added for a goalie, e.g.
// "(init Foo (version 18) (goalie))".
bool PlayerAgent::handleStart() {
    if (!client()) return false;
    // The wait time is set before connecting so that it already governs the first wait for the
    // server.
    client()->setServerWaitSeconds(config_.serverWaitSeconds());
    if (!client()->connectTo(config_.host(), config_.port())) return false;
    setAgentLabel(config_.teamName());
    std::string init;
    if (config_.reconnectNumber() > 0) {
        init = "(reconnect " + config_.teamName() + " " + std::to_string(config_.reconnectNumber()) + ")";
    } else {
        init = "(init " + config_.teamName() + " (version " + versionText(config_.version()) + ")";
        if (config_.goalie()) init += " (goalie)";
        init += ")";
    }
    // Start-up succeeds only when the send reports more than zero bytes.
    return client()->sendMessage(init) > 0;
}

bool PlayerAgent::handleStartOffline() { return SoccerAgent::handleStartOffline(); }

void PlayerAgent::handleMessageOffline() { SoccerAgent::handleMessageOffline(); }

// Only asynchronous mode forces the pending decision here; in synchronous mode decisions come from
// think messages.
void PlayerAgent::handleExit() {
    // A cycle whose see never came is still decided before leaving.
    if (readyToDecide() && !synch_mode_) action();
    finalize();
}

void PlayerAgent::finalize() {
    // Guarded so that a second call closes nothing twice; the log is flushed before closing so the
    // last game time's lines are written.
    if (isFinalized()) return;
    dlog.flush(current_time_);
    dlog.close();
    debug_client_.close();
    if (cycle_time_out_.is_open()) cycle_time_out_.close();
    SoccerAgent::finalize();
}

// ---------------------------------------------------------------- registration

void PlayerAgent::addSayMessageParser(boost::shared_ptr<SayMessageParser> parser) {
    // Parsers are collected in the decoder that analyzeHear uses for teammates' says.
    say_decoder_.addParser(parser);
}

// Replaces any earlier parser; while it is empty, analyzeHear stores the coach's free-form text
// but parses nothing.
void PlayerAgent::setFreeformParser(boost::shared_ptr<FreeformParser> parser) { freeform_parser_ = parser; }

// ---------------------------------------------------------------- messages

void PlayerAgent::handleMessage() {
    if (!client()) return;
    parseMessage(client()->message());
}

// Dispatches on the head of the parsed s-expression. Unreadable or unknown messages are reported
// and dropped, never fatal; the parser's own error text is used when it gave one.
void PlayerAgent::parseMessage(const std::string& text) {
    std::string error;
    const std::optional<SExp> msg = parse_sexp(text, &error);
    if (!msg) {
        report_bad_message(WHO, error.empty() ? "unreadable message" : error, text);
        return;
    }
    const std::string& head = msg->head();
    if (head == "sense_body") analyzeSenseBody(*msg, text);
    else if (head == "see") analyzeSee(*msg, text);
    else if (head == "hear") analyzeHear(*msg, text);
    else if (head == "think") analyzeThink();
    else if (head == "init" || head == "reconnect") analyzeInitReply(*msg);
    else if (head == "server_param") {
        // Each parameter message that fails to parse returns before its flag and handler, so
        // handlers only ever see parsed parameters.
        if (!ServerParam::instance().parse(*msg)) {
            report_bad_message(WHO, "server_param not understood", text);
            return;
        }
        // This flag is one condition of readyToDecide: no decision is taken before the server
        // parameters arrive.
        server_param_received_ = true;
        // Synchronous mode is only ever switched on, here or by a think message, and never back
        // off.
        synch_mode_ = synch_mode_ || ServerParam::i().synchMode();
        handleServerParam();
    } else if (head == "player_param") {
        if (!PlayerParam::instance().parse(*msg)) {
            report_bad_message(WHO, "player_param not understood", text);
            return;
        }
        handlePlayerParam();
    } else if (head == "player_type") {
        if (!PlayerTypeSet::instance().parse(*msg)) {
            report_bad_message(WHO, "player_type not understood", text);
            return;
        }
        handlePlayerType();
    } else if (head == "change_player_type") {
        const std::optional<PlayerTypeChange> change = parse_change_player_type(*msg);
        if (!change) {
            report_bad_message(WHO, "bad change_player_type", text);
            return;
        }
        // The first argument tells the world whether the message named the new type.
        world_.updatePlayerType(change->type.has_value(), *change);
    } else if (head == "error" || head == "warning" || head == "ok" || head == "score") {
        analyzeServerReply(*msg);
    } else {
        report_bad_message(WHO, "unexpected message", text);
    }
}

void PlayerAgent::analyzeInitReply(const SExp& msg) {
    const std::optional<InitReply> reply = parse_init_reply(msg);
    if (!reply) {
        report_bad_message(WHO, "bad init reply", printable_excerpt(msg.head()));
        return;
    }
    // Only the first valid reply initialises the world and opens the logs.
    if (init_received_) return;  // a duplicate reply changes nothing
    // A reply number of zero or less falls back to the configured reconnect number.
    const int unum = reply->unum > 0 ? reply->unum : config_.reconnectNumber();
    init_received_ = true;
    world_.init(config_.teamName(), reply->side, unum, config_.goalie());
    setAgentLabel(config_.teamName() + " " + std::to_string(unum));

    if (config_.debug()) {
        // The log always carries four base categories plus the configured extra levels; TEAM is
        // added only on request.
        dlog.setLevel(Logger::SYSTEM | Logger::SENSOR | Logger::WORLD | Logger::ACTION | config_.debugLevel());
        if (config_.debugTeam()) dlog.addLevel(Logger::TEAM);
        // Log files are named by unum, which is known only now, so logging starts here and not at
        // start-up.
        dlog.open(debug_file_path(config_.logDir(), config_.teamName(), unum, ".log"));
    }
    if (config_.debugClient()) {
        debug_client_.open(debug_file_path(config_.logDir(), config_.teamName(), unum, ".dcl"));
    }
    if (config_.debugMonitorPort() > 0) {
        debug_client_.connectMonitor(config_.debugMonitorPort());
    }
    // Without the clang announcement our coach's free-form arrives as (unsupported_clang).
    client()->sendMessage("(clang (ver " + std::to_string(config_.clangMin()) + " "
                          + std::to_string(config_.clangMax()) + "))");
    // An unknown play mode is reported, but initialisation stands.
    if (!world_.updatePlayMode(reply->play_mode, current_time_)) {
        std::cerr << config_.teamName() << " " << unum << ": unknown play mode in init reply: "
                  << printable_excerpt(reply->play_mode) << std::endl;
    }
}

// ok and score are ignored. For the others, the arguments after the head are joined by spaces into
// one detail text, a list argument adding only its head.
void PlayerAgent::analyzeServerReply(const SExp& msg) {
    const std::string& head = msg.head();
    if (head == "ok" || head == "score") return;
    std::string detail;
    for (std::size_t i = 1; i < msg.size(); ++i) {
        if (!detail.empty()) detail += ' ';
        detail += msg[i].isList() ? msg[i].head() : msg[i].text();
    }
    // An error before any init reply means the connection was refused. Marking the server dead
    // makes readyToDecide false from then on.
    if (head == "error" && !init_received_) {
        std::cerr << config_.teamName() << ": the server refused the connection: "
                  << printable_excerpt(detail) << std::endl;
        connection_refused_ = true;
        if (client()) client()->setServerAlive(false);
        return;
    }
    std::cerr << config_.teamName() << " " << world_.self().unum() << ": " << current_time_
              << " server " << head << ": " << printable_excerpt(detail) << std::endl;
}

// Only the current cycle keeps its stopped count; any other cycle gets stopped 0. With current
// time (100, 3), cycle 100 gives (100, 3) and cycle 99 gives (99, 0).
GameTime PlayerAgent::timeOf(long cycle) const {
    if (cycle == current_time_.cycle()) return current_time_;
    return GameTime(cycle, 0);
}

void PlayerAgent::analyzeSenseBody(const SExp& msg, const std::string& text) {
    const std::optional<BodySensor> body = parse_sense_body(msg);
    if (!body) {
        report_bad_message(WHO, "bad sense_body", text);
        return;
    }
    // A decision still pending for the previous game time is taken now: its see never came.
    if (readyToDecide() && !synch_mode_) action();

    // Each sense_body opens a new game time and advances steps_, the counter that the see phase
    // below is measured in.
    current_time_ = time_counter_.update(body->time);
    ++steps_;
    // Start of the see wait that handleTimeout measures.
    sense_body_clock_ = std::chrono::steady_clock::now();
    dlog.setTime(current_time_);

    effector_.checkCommandCount(*body);
    // The world update receives the effector's last command record after the effector has checked
    // this body against it.
    world_.updateAfterSenseBody(*body, effector_.lastRecord(), current_time_);

    // Synchronous vision: a see follows right away when the width's interval has passed
    // since the last one. Until the first see we do not know the phase, so we wait.
    const int interval = ViewWidth(body->view_width).seeInterval();
    // For example, with an interval of 2 and the last see at step 10, step 11 decides at once and
    // step 12 waits for a see.
    waiting_see_ = (steps_ - last_see_step_) >= interval;
    // While a see is expected, the decision is left to analyzeSee or, if the see is late, to
    // handleTimeout.
    if (!synch_mode_ && readyToDecide() && !waiting_see_) action();
}

void PlayerAgent::analyzeSee(const SExp& msg, const std::string& text) {
    const std::optional<VisualSensor> see = parse_see(msg);
    if (!see) {
        report_bad_message(WHO, "bad see", text);
        return;
    }
    // Unusable objects are reported, but the rest of the see is still used.
    if (see->rejected_objects > 0) {
        report_bad_message(WHO, std::to_string(see->rejected_objects) + " unusable object(s) in see", text);
    }
    // A see stamped with a cycle other than the latest sense_body's is dropped, so the world never
    // joins a see to another time's body. last_see_step_ stays as it was, so the wait continues.
    if (see->time != current_time_.cycle()) {
        dlog.addText(Logger::SENSOR, "see of %ld at %ld ignored", see->time, current_time_.cycle());
        return;
    }
    // Fixes the see phase used by the next sense_body's waiting_see_ test.
    last_see_step_ = steps_;
    world_.updateAfterSee(*see, current_time_);
    waiting_see_ = false;
    // If handleTimeout already decided this time, readyToDecide is false: the late see still
    // updates the world but triggers no second decision.
    if (!synch_mode_ && readyToDecide()) action();
}

void PlayerAgent::analyzeHear(const SExp& msg, const std::string& text) {
    const std::optional<HeardMessage> heard = parse_hear(msg, world_.ourSide());
    if (!heard) {
        report_bad_message(WHO, "bad hear", text);
        return;
    }
    const GameTime time = timeOf(heard->time);
    switch (heard->source) {
    case HeardMessage::Source::Referee:
        // Each distinct unknown referee text is printed once; insert().second is true only the
        // first time a text enters the set.
        if (!world_.updatePlayMode(heard->text, time) && warned_texts_.insert(heard->text).second) {
            std::cerr << config_.teamName() << " " << world_.self().unum() << ": " << time
                      << " unknown referee message: " << printable_excerpt(heard->text) << std::endl;
        }
        break;
    case HeardMessage::Source::Teammate: {
        // Passes appended by this say (the memory keeps the passes of one time) go to the
        // debug log, so a match shows which named receivers heard their pass.
        const AudioMemory* memory = world_.audioMemory().get();
        // Passes already stored for this time are skipped when logging. If the memory holds
        // another time, every pass present after decoding is new. For example, with 2 passes
        // stored at time 50 and a say at 50 adding one, only index 2 is logged.
        const std::size_t passes_before = memory && memory->passTime() == time ? memory->pass().size() : 0;
        say_decoder_.decode(heard->unum, heard->dir, heard->text, time);
        if (memory && memory->passTime() == time && dlog.isEnabled(Logger::SENSOR)) {
            for (std::size_t i = passes_before; i < memory->pass().size(); ++i) {
                dlog.addText(Logger::SENSOR, "heard pass from %d to %d at %ld", memory->pass()[i].sender_,
                             memory->pass()[i].receiver_, time.cycle());
            }
        }
        break;
    }
    case HeardMessage::Source::OurCoach:
        if (heard->unsupported_clang) {
            // This fixed key in the same set makes the warning appear once per run.
            if (warned_texts_.insert("(unsupported_clang)").second) {
                std::cerr << config_.teamName() << " " << world_.self().unum()
                          << ": our coach's message is in an unsupported clang version" << std::endl;
            }
        } else if (heard->freeform) {
            // The text is stored first; the parser then reads it back from the audio sensor
            // together with the world.
            audio_sensor_.setFreeform(heard->text, time);
            if (freeform_parser_) freeform_parser_->parse(audio_sensor_.freeformMessage(), world_);
        }
        break;
    case HeardMessage::Source::Trainer:
        audio_sensor_.setTrainer(heard->text, time);
        break;
    // Says from these sources are read and dropped.
    case HeardMessage::Source::Self:
    case HeardMessage::Source::Opponent:
    case HeardMessage::Source::TeammatePartial:
    case HeardMessage::Source::OpponentPartial:
    case HeardMessage::Source::TheirCoach:
        break;
    }
}

void PlayerAgent::analyzeThink() {
    // A think message itself switches on synchronous mode.
    synch_mode_ = true;
    if (readyToDecide()) {
        action();  // sends the commands with (done)
    } else if (client()) {
        // When no decision can be taken, a bare (done) still answers the think, so every think
        // gets a reply.
        client()->sendMessage("(done)");
    }
}

void PlayerAgent::handleTimeout(int /*timeout_count*/, int /*waited_msec*/) {
    // Acts only in asynchronous mode while a see is awaited. Once waitSeeMSec milliseconds have
    // passed since the sense_body, it decides with what the world holds.
    if (synch_mode_ || !waiting_see_ || !readyToDecide()) return;
    const auto waited = std::chrono::duration_cast<std::chrono::milliseconds>(
                            std::chrono::steady_clock::now() - sense_body_clock_).count();
    if (waited >= config_.waitSeeMSec()) {
        dlog.addText(Logger::SYSTEM, "see not arrived after %ld ms", static_cast<long>(waited));
        waiting_see_ = false;
        action();
    }
}

// ---------------------------------------------------------------- the cycle

bool PlayerAgent::readyToDecide() const {
    // Comparing against last_decision_time_ allows at most one decision per game time.
    return init_received_ && server_param_received_ && current_time_.cycle() >= 0
           && current_time_ != last_decision_time_ && client() && client()->isServerAlive();
}

void PlayerAgent::action() {
    if (!readyToDecide()) return;
    // Set before anything runs, so a nested call to action() during this cycle returns at once.
    last_decision_time_ = current_time_;
    ++decision_count_;
    // Notes are cleared here so the cycle-time line carries only this cycle's notes.
    cycle_notes_.clear();

    CycleProfile profile;
    StageClock clock;
    // The order matters: the world is updated, then the decision, then the queued arm, view and
    // neck actions, then says and debug output. Only after all of them have registered their
    // commands does sendCommands build the text.
    updateWorldForDecision();
    profile.world_ms = clock.lap();
    actionImpl();
    profile.decide_ms = clock.lap();
    runQueuedActions();
    profile.actions_ms = clock.lap();
    communicationImpl();
    outputDebug();
    profile.communication_ms = clock.lap();
    sendCommands();
    profile.send_ms = clock.lap();

    last_profile_ = profile;
    reportOverBudget(profile);
    if (config_.debugCycleTime()) writeCycleTime(profile);
    dlog.flush(current_time_);
    debug_client_.flush(current_time_);
}

void PlayerAgent::updateWorldForDecision() {
    world_.updateJustBeforeDecision(current_time_);
    const GameMode& mode = world_.gameMode();
    if (mode.type() != last_mode_type_ || mode.side() != last_mode_side_) {
        // Any change in mode type or side drops the current intention.
        intention_.reset();  // a set-play whistle ends any plan in progress
        last_mode_type_ = mode.type();
        last_mode_side_ = mode.side();
    }
}

void PlayerAgent::sendCommands() {
    // (done) closes the datagram in synchronous mode.
    const std::string text = effector_.makeCommandText(current_time_, synch_mode_);
    // An empty command text sends nothing.
    if (!text.empty() && client()) client()->sendMessage(text);
}

void PlayerAgent::reportOverBudget(const CycleProfile& p) {
    // An over-budget cycle is logged every time. Stderr gets it at most once per
    // OVER_BUDGET_WARN_INTERVAL decisions, counted from the last warning.
    if (p.total() <= CYCLE_BUDGET_MSEC) return;
    dlog.addText(Logger::SYSTEM,
                 "cycle over budget: %.1f ms (world %.1f, decide %.1f, actions %.1f, communication %.1f, send %.1f)",
                 p.total(), p.world_ms, p.decide_ms, p.actions_ms, p.communication_ms, p.send_ms);
    if (decision_count_ - last_budget_warning_ < OVER_BUDGET_WARN_INTERVAL) return;
    last_budget_warning_ = decision_count_;
    std::cerr << config_.teamName() << " " << world_.self().unum() << ": " << current_time_
              << " cycle took " << p.total() << " ms (budget " << CYCLE_BUDGET_MSEC << " ms; world "
              << p.world_ms << ", decide " << p.decide_ms << ", actions " << p.actions_ms
              << ", communication " << p.communication_ms << ", send " << p.send_ms << ")" << std::endl;
}

void PlayerAgent::writeCycleTime(const CycleProfile& p) {
    if (!cycle_time_out_.is_open()) {
        // The file is opened on first use, once the unum is known. A failed open sets
        // cycle_time_failed_, so the open is not retried every cycle.
        if (cycle_time_failed_ || world_.self().unum() < 1) return;
        const std::string path = config_.logDir() + "/" + config_.teamName() + "-"
                                 + std::to_string(world_.self().unum()) + ".cycle_time";
        cycle_time_out_.open(path);
        if (!cycle_time_out_) {
            cycle_time_failed_ = true;
            std::cerr << config_.teamName() << " " << world_.self().unum()
                      << ": cannot write the cycle time file " << path << std::endl;
            return;
        }
        // The header is written once, when the file opens; its columns match cycleTimeLine.
        cycle_time_out_ << "# cycle stopped total_ms world_ms decide_ms actions_ms communication_ms send_ms [notes]\n";
    }
    // The stream's buffer keeps this cheap; it is flushed when full and on exit.
    cycle_time_out_ << cycleTimeLine(current_time_, p, cycle_notes_) << '\n';
}

void PlayerAgent::addCycleNote(const std::string& word) {
    // Notes are joined by single spaces.
    if (!cycle_notes_.empty()) cycle_notes_ += ' ';
    cycle_notes_ += word;
}

std::string PlayerAgent::cycleTimeLine(const GameTime& time, const CycleProfile& p, const std::string& notes) {
    char buf[160];
    // Fields in header order: cycle, stopped, total, then the five stage times in milliseconds to
    // three decimals.
    std::snprintf(buf, sizeof(buf), "%ld %ld %.3f %.3f %.3f %.3f %.3f %.3f", time.cycle(), time.stopped(), p.total(),
                  p.world_ms, p.decide_ms, p.actions_ms, p.communication_ms, p.send_ms);
    std::string line = buf;
    if (!notes.empty()) line += ' ' + notes;
    return line;
}

void PlayerAgent::runQueuedActions() {
    if (arm_action_) {
        // Each queued action is moved out before it runs, so it may queue the next one without
        // being destroyed mid-run. It then runs once and is freed. The order is arm, view, neck.
        std::unique_ptr<ArmAction> a = std::move(arm_action_);
        a->execute(this);
    }
    if (view_action_) {
        std::unique_ptr<ViewAction> v = std::move(view_action_);
        v->execute(this);
    }
    if (neck_action_) {
        std::unique_ptr<NeckAction> n = std::move(neck_action_);
        n->execute(this);
    } else if (config_.warnNoNeck()) {
        std::cerr << config_.teamName() << " " << world_.self().unum() << ": " << current_time_
                  << " no neck action" << std::endl;
    }
}

// ---------------------------------------------------------------- commands

bool PlayerAgent::doDash(double power, const AngleDeg& dir) { return effector_.setDash(power, dir); }
bool PlayerAgent::doTurn(const AngleDeg& angle) { return effector_.setTurn(angle); }
bool PlayerAgent::doTurnNeck(const AngleDeg& angle) { return effector_.setTurnNeck(angle); }
bool PlayerAgent::doKick(double power, const AngleDeg& rel_dir) { return effector_.setKick(power, rel_dir); }
bool PlayerAgent::doTackle(double dir, bool foul) { return effector_.setTackle(dir, foul); }
bool PlayerAgent::doCatch() { return effector_.setCatch(); }
bool PlayerAgent::doMove(double x, double y) { return effector_.setMove(x, y); }
bool PlayerAgent::doChangeView(const ViewWidth& width) { return effector_.setChangeView(width); }
bool PlayerAgent::doPointto(double x, double y) { return effector_.setPointto(x, y); }
bool PlayerAgent::doPointtoOff() { return effector_.setPointtoOff(); }
bool PlayerAgent::doAttentionto(SideID side, int unum) { return effector_.setAttentionto(side, unum); }
bool PlayerAgent::doAttentiontoOff() { return effector_.setAttentiontoOff(); }
bool PlayerAgent::addSayMessage(SayMessage* message) {
    // With communication off the player says nothing at all, whichever decision queued it.
    if (!config_.useCommunication()) {
        // The call takes the message either way: it is deleted here when communication is off.
        delete message;
        return false;
    }
    return effector_.addSayMessage(message);
}

// Each setter takes ownership and frees any action still queued in that slot.
void PlayerAgent::setNeckAction(NeckAction* action) { neck_action_.reset(action); }
void PlayerAgent::setViewAction(ViewAction* action) { view_action_.reset(action); }
void PlayerAgent::setArmAction(ArmAction* action) { arm_action_.reset(action); }
void PlayerAgent::setIntention(SoccerIntention* intention) {
    intention_.reset(intention);
    // Every call, including one with null, advances the counter that doIntention checks.
    ++intention_changes_;
}

bool PlayerAgent::doIntention() {
    if (!intention_) return false;
    // A finished intention is dropped and reports false.
    if (intention_->finished(this)) {
        intention_.reset();
        return false;
    }
    // The intention may replace or drop itself while it runs: keep it alive until it
    // returns and put it back only when it did neither.
    std::unique_ptr<SoccerIntention> running = std::move(intention_);
    const long changes = intention_changes_;
    const bool result = running->execute(this);
    // For example, with the counter at 5, an execute that calls setIntention leaves it at 6. The
    // new intention stays and running is freed on return; otherwise running is put back.
    if (intention_changes_ == changes) intention_ = std::move(running);
    return result;
}

}  // namespace rcsc
