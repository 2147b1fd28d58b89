// The online coach's connection, receive path and commands.
#include <rcsc/coach/coach_agent.h>

#include <rcsc/coach/coach_message_parser.h>
#include <rcsc/common/basic_client.h>
#include <rcsc/common/cmd_line_parser.h>
#include <rcsc/common/team_graphic.h>
#include <rcsc/message/say_message.h>
#include <rcsc/param/player_param.h>
#include <rcsc/param/player_type.h>
#include <rcsc/param/player_type_set.h>
#include <rcsc/param/server_param.h>
#include <rcsc/protocol/sexp.h>

#include <cmath>
#include <iostream>
#include <sstream>

namespace rcsc {

namespace {
// The protocol version we speak; the server serves version-19 formats to it.
constexpr int PROTOCOL_VERSION = 19;
}

CoachAgent::CoachAgent() = default;

CoachAgent::~CoachAgent() = default;

bool CoachAgent::initImpl(CmdLineParser& cmd_parser)
{
    // A failed option parse or a help request returns false, so the agent does not start; the help
    // text goes to standard output.
    if (!config_.parse(cmd_parser)) return false;
    if (cmd_parser.count("help") > 0) {
        config_.printHelp(std::cout);
        return false;
    }
    setAgentLabel(config_.teamName() + " coach");
    return true;
}

// Builds for example (init TEAM (version 19)); the coach name follows the team only when it is
// set.
std::string CoachAgent::initMessage() const
{
    std::ostringstream os;
    os << "(init " << config_.teamName();
    if (!config_.coachName().empty()) os << ' ' << config_.coachName();
    // The server reads the version as a real and truncates it; we only speak 19 or lower.
    double version = config_.version();
    // A version that is not finite or lies outside 5..19 falls back to 19; 18.7 passes and is sent
    // truncated as 18.
    if (!std::isfinite(version) || version > PROTOCOL_VERSION || version < 5) version = PROTOCOL_VERSION;
    os << " (version " << static_cast<int>(version) << "))";
    return os.str();
}

bool CoachAgent::handleStart()
{
    // Fails without a client or when the connection cannot be made; a client that is already
    // connected is reused.
    BasicClient* c = client();
    if (!c) return false;
    c->setServerWaitSeconds(config_.serverWaitSeconds());
    if (!c->isConnected() && !c->connectTo(config_.host(), config_.port())) return false;
    // The first attempt counts toward the retry limit that handleTimeout checks.
    ++init_attempts_;
    return sendToServer(initMessage());
}

void CoachAgent::handleMessage()
{
    if (client()) processMessage(client()->message());
}

void CoachAgent::handleTimeout(int /*timeout_count*/, int waited_msec)
{
    // Retries only after a no_such_team refusal, only before the init reply, and only once the
    // wait has reached the scheduled retry time.
    if (!init_refused_ || connected_ || waited_msec < next_retry_msec_) return;
    // Gives up when attempts times one second reach the wait limit. With serverWaitSeconds 5, the
    // fifth attempt is the last, and the next due retry marks the server dead instead.
    if (init_attempts_ * INIT_RETRY_MSEC >= config_.serverWaitSeconds() * 1000) {
        std::cerr << config_.teamName() << " coach: no players of team " << config_.teamName()
                  << " connected; giving up." << std::endl;
        if (client()) client()->setServerAlive(false);
        return;
    }
    // Schedules the next attempt one interval past the current wait.
    next_retry_msec_ = waited_msec + INIT_RETRY_MSEC;
    ++init_attempts_;
    sendToServer(initMessage());
}

bool CoachAgent::sendToServer(const std::string& msg)
{
    // A send counts only when a client exists and sendMessage returns a positive value.
    return client() && client()->sendMessage(msg) > 0;
}

void CoachAgent::processMessage(const std::string& text)
{
    // Any datagram resets the retry schedule to one interval.
    next_retry_msec_ = INIT_RETRY_MSEC;
    std::string error;
    std::optional<CoachMessage> msg = parse_coach_message(text, &error);
    // Unparsable text is reported and dropped.
    if (!msg) {
        report_bad_message(config_.teamName() + " coach", error, text);
        return;
    }
    // The parse can succeed with objects left out; that reason is reported and the message is
    // still used.
    if (!error.empty()) report_bad_message(config_.teamName() + " coach", error, text);

    if (const auto* init = std::get_if<CoachInitReply>(&*msg)) {
        connected_ = true;
        init_refused_ = false;
        world_.init(config_.teamName(), init->side);
        // The global view request is sent at once rather than left for action(). action() only
        // runs on see_global after server_param has arrived.
        commands_.push_back("(eye on)");
        flushCommands();
    } else if (const auto* see = std::get_if<SeeGlobalMessage>(&*msg)) {
        // A see_global that arrives before the init reply is ignored, so the world model is never
        // updated before init() has set our side.
        if (!connected_) return;
        world_.updateSeeGlobal(*see);
        action();
    } else if (const auto* ref = std::get_if<RefereeHear>(&*msg)) {
        world_.updateReferee(*ref);
    } else if (const auto* hear = std::get_if<PlayerHear>(&*msg)) {
        // Only our own players' messages are decoded; the opponent's are dropped.
        if (hear->team == config_.teamName()) {
            say_decoder_.decode(hear->unum, 0.0, hear->text, world_.time());
        }
    } else if (const auto* change = std::get_if<ChangePlayerTypeNotice>(&*msg)) {
        world_.updateChangePlayerType(*change);
    } else if (const auto* reply = std::get_if<ServerReply>(&*msg)) {
        handleReply(*reply);
    } else if (const auto* param = std::get_if<ParamMessage>(&*msg)) {
        handleParam(*param);
    } else if (std::holds_alternative<ThinkNotice>(*msg)) {
        // Synchronous mode: the cycle's action already ran on its see_global.
        sendToServer("(done)");
    }
}

void CoachAgent::handleReply(const ServerReply& reply)
{
    const std::vector<std::string>& w = reply.words;
    if (reply.kind == ServerReply::Kind::Ok) {
        // An ok for change_player_type U T records the type; a word that is not an integer drops
        // it silently.
        if (w.size() == 3 && w[0] == "change_player_type") {
            std::optional<long> unum = SExp::atom(w[1]).integer();
            std::optional<long> type = SExp::atom(w[2]).integer();
            if (unum && type) world_.setOurPlayerType(static_cast<int>(*unum), static_cast<int>(*type));
        } else if (w.size() == 3 && w[0] == "team_graphic") {
            std::optional<long> x = SExp::atom(w[1]).integer();
            std::optional<long> y = SExp::atom(w[2]).integer();
            // A tile acknowledged twice is stored once.
            if (x && y) team_graphic_ok_set_.emplace(static_cast<int>(*x), static_cast<int>(*y));
        }
        // Other ok replies need no action.
        return;
    }
    // A no_such_team error before connecting starts the one-second retry loop in handleTimeout
    // instead of ending the agent.
    if (reply.kind == ServerReply::Kind::Error && !connected_ && !w.empty() && w[0] == "no_such_team") {
        // Our players are not there yet: try again in a second.
        init_refused_ = true;
        return;
    }
    std::cerr << config_.teamName() << " coach: " << world_.time() << " server "
              << (reply.kind == ServerReply::Kind::Error ? "error: " : "warning: ") << reply.text()
              << std::endl;
    if (reply.kind == ServerReply::Kind::Error && !connected_) {
        // Any other refusal of init (already_have_coach, illegal_client_version ...) is final.
        if (client()) client()->setServerAlive(false);
    }
}

void CoachAgent::handleParam(const ParamMessage& param)
{
    switch (param.kind) {
    case ParamMessage::Kind::Server: {
        // A parameter message that fails to parse is dropped without calling the hook, so the
        // hooks see only parsed values.
        if (!ServerParam::instance().parse(param.sexp)) return;
        server_param_received_ = true;
        const ServerParam& sp = ServerParam::i();
        FreeformRules rules;
        rules.wait_period = sp.freeformWaitPeriod();
        rules.send_period = sp.freeformSendPeriod();
        rules.count_max = sp.sayCoachCountMax();
        // Game length in cycles: a half of 3000 with 2 halves gives 6000. The cast makes the
        // product long.
        rules.game_length = static_cast<long>(sp.halfTime()) * sp.nrNormalHalfs();
        world_.setFreeformRules(rules);
        handleServerParam();
        break;
    }
    case ParamMessage::Kind::Player:
        if (!PlayerParam::instance().parse(param.sexp)) return;
        handlePlayerParam();
        break;
    case ParamMessage::Kind::Type: {
        if (!PlayerTypeSet::instance().parse(param.sexp)) return;
        std::vector<std::pair<int, double>> decays;
        // Collects each announced type's decay, keyed by its id, for the world model.
        for (const auto& [id, type] : PlayerTypeSet::i().playerTypeMap()) {
            decays.emplace_back(id, type.playerDecay());
        }
        world_.setPlayerTypeDecays(decays);
        handlePlayerType();
        break;
    }
    }
}

void CoachAgent::action()
{
    // No decision before the parameters: the team code latches some of them.
    if (!server_param_received_ || world_.time() == last_action_time_) return;
    // Recording the time before actionImpl keeps a repeated see_global of the same time from
    // running the decision twice.
    last_action_time_ = world_.time();
    // The team graphic quota counts per game time.
    team_graphic_sent_ = 0;
    actionImpl();
    // Commands go out only after the decision, in the order they were queued.
    flushCommands();
}

void CoachAgent::flushCommands()
{
    // Failed sends are not retried, and the queue is cleared either way.
    for (const std::string& cmd : commands_) sendToServer(cmd);
    commands_.clear();
}

bool CoachAgent::addSayMessageParser(boost::shared_ptr<SayMessageParser> parser)
{
    return say_decoder_.addParser(std::move(parser));
}

bool CoachAgent::doChangePlayerType(int unum, int type)
{
    if (unum < 1 || unum > MAX_PLAYER || !PlayerTypeSet::i().get(type)
        || world_.gameMode().type() == GameMode::PlayOn) {
        return false;
    }
    // The command is only queued; it goes out at the next flush, after actionImpl returns.
    commands_.push_back("(change_player_type " + std::to_string(unum) + ' ' + std::to_string(type) + ')');
    return true;
}

bool CoachAgent::doChangePlayerTypes(const std::vector<std::pair<int, int>>& assignments)
{
    if (assignments.empty() || world_.time().cycle() > 0) return false;
    // Every pair is checked before any is queued, so one invalid pair leaves the queue unchanged.
    for (const auto& [unum, type] : assignments) {
        if (unum < 1 || unum > MAX_PLAYER || !PlayerTypeSet::i().get(type)) return false;
    }
    // rcssserver 19 answers (error unknown_command) to the many-pairs command
    // change_player_types, which would lose the whole assignment; one change_player_type
    // datagram per pair is understood (before kick-off these changes use up no substitution).
    for (const auto& [unum, type] : assignments) {
        commands_.push_back("(change_player_type " + std::to_string(unum) + ' ' + std::to_string(type) + ')');
    }
    return true;
}

bool CoachAgent::isFreeformText(const std::string& msg)
{
    // Reading bytes as unsigned char makes any byte above 127 fail the test instead of comparing
    // as negative. The double quote is not allowed, so the text cannot close the quoted string it
    // is sent in. An empty string passes here.
    for (unsigned char c : msg) {
        const bool ok = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')
            || c == '(' || c == ')' || c == '.' || c == '+' || c == '-' || c == '*' || c == '/'
            || c == '?' || c == '<' || c == '>' || c == '_' || c == ' ';
        if (!ok) return false;
    }
    return true;
}

bool CoachAgent::doSayFreeform(const std::string& msg)
{
    // The length limit is read from ServerParam::i() as last parsed.
    if (msg.empty() || static_cast<int>(msg.size()) > ServerParam::i().sayCoachMsgSize()
        || !isFreeformText(msg) || !world_.canSendFreeform()) {
        return false;
    }
    commands_.push_back("(say (freeform \"" + msg + "\"))");
    // The count rises when the message is queued, not when it is sent, so a failed send still uses
    // up the allowance.
    world_.incFreeformSendCount();
    return true;
}

bool CoachAgent::doTeamGraphic(int x, int y, const TeamGraphic& graphic)
{
    // The quota is checked first, and the counter rises only when a tile is queued, so unknown
    // tiles do not use it up.
    if (team_graphic_sent_ >= config_.maxTeamGraphicPerCycle()) return false;
    TeamGraphic::Ptr tile = graphic.tile(x, y);
    if (!tile) return false;
    commands_.push_back("(team_graphic " + tile->toServerArgument(x, y) + ')');
    ++team_graphic_sent_;
    return true;
}

}  // namespace rcsc
