/*
 * Drives one player agent each cycle. The constructor wires the say-message parsers and the
 * freeform parser to one shared audio memory. `initImpl` reads options and the team strategy.
 * `actionImpl` updates `Strategy`, lets the pre-process behaviour take the cycle if it can, builds
 * the role from the formation, and then either runs the role (play_on) or dispatches to a set-play
 * behaviour chosen by `route_of`. After most decisions `holdIdleBall` makes sure a player with the
 * ball still sends a body command. `communicationImpl` then fills the say message in a fixed
 * order, each sender checking the room left, and picks one teammate to listen to.
 */
#include "sample_player.h"

#include "defence/bhv_goalie_free_kick.h"
#include "defence/bhv_penalty_kick.h"
#include "defence/bhv_set_play.h"
#include "defence/bhv_set_play_indirect_free_kick.h"
#include "defence/bhv_set_play_kick_in.h"
#include "movement/bhv_pre_process.h"
#include "roles/soccer_role.h"
#include "strategy.h"

#include <rcsc/action/body_clear_ball.h>
#include <rcsc/action/body_hold_ball.h>
#include <rcsc/action/kick_table.h>
#include <rcsc/common/basic_client.h>
#include <rcsc/common/cmd_line_parser.h>
#include <rcsc/common/logger.h>
#include <rcsc/common/param_map.h>
#include <rcsc/message/audio_memory.h>
#include <rcsc/message/say_message_parsers.h>
#include <rcsc/message/say_messages.h>
#include <rcsc/param/server_param.h>
#include <rcsc/player/freeform_parser.h>

#include <boost/shared_ptr.hpp>

#include <cmath>
#include <iostream>

SamplePlayer::SamplePlayer()
{
    // A single audio memory is shared by the world model and every parser, so what the parsers
    // decode from teammates' says becomes visible to the world model.
    boost::shared_ptr<rcsc::AudioMemory> audio(new rcsc::AudioMemory);
    mutableWorld().setAudioMemory(audio);

    typedef boost::shared_ptr<rcsc::SayMessageParser> ParserPtr;
    addSayMessageParser(ParserPtr(new rcsc::BallMessageParser(audio)));
    addSayMessageParser(ParserPtr(new rcsc::PassMessageParser(audio)));
    addSayMessageParser(ParserPtr(new rcsc::InterceptMessageParser(audio)));
    addSayMessageParser(ParserPtr(new rcsc::GoalieMessageParser(audio)));
    addSayMessageParser(ParserPtr(new rcsc::OffsideLineMessageParser(audio)));
    addSayMessageParser(ParserPtr(new rcsc::DefenseLineMessageParser(audio)));
    addSayMessageParser(ParserPtr(new rcsc::WaitRequestMessageParser(audio)));
    addSayMessageParser(ParserPtr(new rcsc::PassRequestMessageParser(audio)));
    addSayMessageParser(ParserPtr(new rcsc::DribbleMessageParser(audio)));
    addSayMessageParser(ParserPtr(new rcsc::BallGoalieMessageParser(audio)));
    addSayMessageParser(ParserPtr(new rcsc::OnePlayerMessageParser(audio)));
    addSayMessageParser(ParserPtr(new rcsc::BallPlayerMessageParser(audio)));
    // One free-message parser per template size, from 9 down to 1.
    addSayMessageParser(ParserPtr(new rcsc::FreeMessageParser<9>(audio)));
    addSayMessageParser(ParserPtr(new rcsc::FreeMessageParser<8>(audio)));
    addSayMessageParser(ParserPtr(new rcsc::FreeMessageParser<7>(audio)));
    addSayMessageParser(ParserPtr(new rcsc::FreeMessageParser<6>(audio)));
    addSayMessageParser(ParserPtr(new rcsc::FreeMessageParser<5>(audio)));
    addSayMessageParser(ParserPtr(new rcsc::FreeMessageParser<4>(audio)));
    addSayMessageParser(ParserPtr(new rcsc::FreeMessageParser<3>(audio)));
    addSayMessageParser(ParserPtr(new rcsc::FreeMessageParser<2>(audio)));
    addSayMessageParser(ParserPtr(new rcsc::FreeMessageParser<1>(audio)));

    setFreeformParser(boost::shared_ptr<rcsc::FreeformParser>(new rcsc::FreeformParser(world())));
}

SamplePlayer::~SamplePlayer() = default;

bool SamplePlayer::initImpl(rcsc::CmdLineParser& cmd_parser)
{
    // Strategy's init is the left operand of `&&`, so short-circuiting never skips it even when
    // the library's init failed.
    bool result = rcsc::PlayerAgent::initImpl(cmd_parser);
    // Both groups are always registered, so that "help" lists them all.
    result = Strategy::instance().init(cmd_parser) && result;

    // The agent's own option group: the player adds no option to the library's.
    rcsc::ParamMap my_params;

    // With "help" the option lists are printed and init fails, so the player does not connect.
    if (cmd_parser.count("help") > 0) {
        my_params.printHelp(std::cout, true);
        return false;
    }
    if (!result) {
        return false;
    }
    // Unknown options only warn; the player keeps running.
    if (cmd_parser.failed()) {
        std::cerr << "player: ***WARNING*** detected unsupported options: ";
        cmd_parser.print(std::cerr);
        std::cerr << std::endl;
    }

    // The strategy is read from the configured directory; without it no role or home position
    // exists, so init fails.
    if (!Strategy::instance().read(config().configDir())) {
        std::cerr << "***ERROR*** Failed to read team strategy." << std::endl;
        return false;
    }
    return true;
}

// Maps the game mode to a decision path. PlayOn goes to the role; our kick-in or corner goes to
// the goalie free kick for the goalie and the kick-in play for others; a back pass or indirect
// free kick of either side goes to the indirect play; any penalty mode goes to the penalty play.
// Everything else, including an opponent's kick-in, gives GoalieFreeKick for the goalie and
// SetPlay for others.
SamplePlayer::Route SamplePlayer::route_of(const rcsc::GameMode& mode, rcsc::SideID our_side, bool goalie)
{
    const rcsc::GameMode::Type type = mode.type();
    if (type == rcsc::GameMode::PlayOn) {
        return Route::Role;
    }
    if ((type == rcsc::GameMode::KickIn_ || type == rcsc::GameMode::CornerKick_) && mode.side() == our_side) {
        return goalie ? Route::GoalieFreeKick : Route::SetPlayKickIn;
    }
    if (type == rcsc::GameMode::BackPass_ || type == rcsc::GameMode::IndFreeKick_) {
        return Route::IndirectFreeKick;
    }
    if (mode.isPenaltyKickMode()) {
        return Route::PenaltyKick;
    }
    return goalie ? Route::GoalieFreeKick : Route::SetPlay;
}

// Returns true only when it queued a hold or a clear. Any other mode, an already queued body
// command, an unkickable ball or a frozen self leaves the cycle untouched.
bool SamplePlayer::holdIdleBall(rcsc::PlayerAgent* agent)
{
    const rcsc::WorldModel& wm = agent->world();
    // Several kick cascades report success without a command of their own; a player that
    // ends such a decision would otherwise stand idle with the ball at its feet.
    // A player frozen after a tackle cannot kick; the server would refuse the hold.
    if (wm.gameMode().type() != rcsc::GameMode::PlayOn || agent->effector().hasBodyCommand()
        || !wm.self().isKickable() || wm.self().isFrozen()) {
        return false;
    }
    if (rcsc::Body_HoldBall2008().execute(agent)) {
        rcsc::dlog.addText(rcsc::Logger::TEAM, "sample_player: safety hold");
        agent->addCycleNote("safety_hold");
        return true;
    }
    // Opponents reach every place the ball could be kept: clear it up the field rather than
    // send nothing this cycle.
    if (!rcsc::Body_ClearBall2009().execute(agent)) {
        return false;
    }
    rcsc::dlog.addText(rcsc::Logger::TEAM, "sample_player: safety clear");
    agent->addCycleNote("safety_clear");
    return true;
}

void SamplePlayer::actionImpl()
{
    const rcsc::WorldModel& wm = world();

    // Trainer and freeform messages heard this cycle are echoed to stderr for inspection.
    if (audioSensor().trainerMessageTime() == wm.time()) {
        std::cerr << wm.teamName() << ' ' << wm.self().unum() << ": " << wm.time() << " hear trainer message ["
                  << audioSensor().trainerMessage() << "]" << std::endl;
    }
    if (audioSensor().freeformMessageTime() == wm.time()) {
        std::cerr << wm.teamName() << ' ' << wm.self().unum() << ": " << wm.time() << " hear freeform message ["
                  << audioSensor().freeformMessage() << "]" << std::endl;
    }

    // Strategy is updated before anything below reads its positions or creates the role.
    Strategy::instance().update(wm);

    // A true result means the pre-process behaviour decided the cycle; the safety hold still runs
    // afterwards.
    if (Bhv_PreProcess().execute(this)) {
        rcsc::dlog.addText(rcsc::Logger::TEAM, "%s:%d: preprocess done", "sample_player", 215);
        holdIdleBall(this);
        return;
    }

    // The role is created before the route is known, so a name with no registered role stops the
    // player even during set plays.
    boost::shared_ptr<SoccerRole> role = Strategy::i().createRole(wm.self().unum(), wm);
    if (!role) {
        std::cerr << config().teamName() << ": " << wm.self().unum() << " Error. Role is not registerd.\nExit ..."
                  << std::endl;
        // Marking the server as not alive makes this an error stop rather than an idle cycle.
        if (client()) {
            client()->setServerAlive(false);
        }
        return;
    }

    const Route route = route_of(wm.gameMode(), wm.ourSide(), wm.self().goalie());
    if (route == Route::Role) {
        role->execute(this);
        holdIdleBall(this);
        return;
    }

    // Unlike `home_position`, an invalid home here is reported on stderr before it falls back to
    // the centre spot.
    rcsc::Vector2D home = Strategy::i().getPosition(wm.self().unum());
    if (!home.isValid()) {
        std::cerr << config().teamName() << ": " << wm.self().unum() << " ***ERROR*** illegal home position."
                  << std::endl;
        home.assign(0.0, 0.0);
    }

    // Draws a small cross and a 0.5 m circle at home for the debug client.
    debugClient().addLine(rcsc::Vector2D(home.x, home.y - 0.25), rcsc::Vector2D(home.x, home.y + 0.25));
    debugClient().addLine(rcsc::Vector2D(home.x - 0.25, home.y), rcsc::Vector2D(home.x + 0.25, home.y));
    debugClient().addCircle(home, 0.5);

    switch (route) {
    case Route::SetPlayKickIn:
        Bhv_SetPlayKickIn(home).execute(this);
        break;
    case Route::GoalieFreeKick:
        Bhv_GoalieFreeKick().execute(this);
        break;
    case Route::IndirectFreeKick:
        Bhv_SetPlayIndirectFreeKick(home).execute(this);
        break;
    case Route::PenaltyKick:
        rcsc::dlog.addText(rcsc::Logger::TEAM, "sample_player: penalty kick");
        Bhv_PenaltyKick().execute(this);
        break;
    case Route::SetPlay:
    // `Route::Role` already returned above; it is listed so the switch names every route.
    case Route::Role:
        Bhv_SetPlay(home).execute(this);
        break;
    }
}

namespace {

// True when a message of `length` characters still fits in this cycle's say.
bool say_has_room(const rcsc::PlayerAgent& agent, int length)
{
    // For example, with a limit of 10 and 6 characters already queued, a 4-character message fits
    // and a 5-character one does not.
    return agent.effector().getSayMessageLength() + length <= rcsc::ServerParam::i().playerSayMsgSize();
}

// The ball is seen in this cycle (position and velocity).
bool ball_seen_now(const rcsc::WorldModel& wm)
{
    // A count of 0 means the value comes from this cycle's sight.
    return wm.ball().posCount() == 0 && wm.ball().velCount() == 0;
}

// The two teammates nearest to the ball that are neither ghosts nor older than 9 cycles;
// null when missing.
void nearest_two_to_ball(const rcsc::WorldModel& wm, const rcsc::PlayerObject** first,
                         const rcsc::PlayerObject** second)
{
    *first = nullptr;
    *second = nullptr;
    // The list is taken nearest first, so the loop stops at the second usable teammate.
    for (const rcsc::PlayerObject* p : wm.teammatesFromBall()) {
        if (p->isGhost() || p->posCount() > 9) {
            continue;
        }
        if (!*first) {
            *first = p;
        } else {
            *second = p;
            return;
        }
    }
}

// The opponents' goalie when it was seen this cycle (position and body), its number is
// known and it stands nearer than 25 m; else null.
const rcsc::PlayerObject* fresh_opponent_goalie(const rcsc::WorldModel& wm)
{
    const rcsc::PlayerObject* goalie = wm.getOpponentGoalie();
    if (goalie && goalie->posCount() == 0 && goalie->bodyCount() == 0 && goalie->unum() > 0
        && goalie->distFromSelf() < 25.0) {
        return goalie;
    }
    return nullptr;
}

}  // namespace

void SamplePlayer::communicationImpl()
{
    const rcsc::WorldModel& wm = world();
    if (!config().useCommunication()) {
        return;
    }
    const rcsc::GameMode::Type type = wm.gameMode().type();
    // No messages are sent before kick-off, after a goal or in any penalty mode.
    if (type == rcsc::GameMode::BeforeKickOff || type == rcsc::GameMode::AfterGoal_
        || wm.gameMode().isPenaltyKickMode()) {
        return;
    }

    // Each say checks the room left, so a later kind may find the message full.
    sayBall();
    sayDefenseLine();
    sayGoalie();
    sayIntercept();
    sayOffsideLine();
    saySelf();

    attentiontoSomeone();
}

bool SamplePlayer::sayBall()
{
    const rcsc::WorldModel& wm = world();
    if (!say_has_room(*this, rcsc::BallMessage::slength()) || !ball_seen_now(wm)) {
        return false;
    }

    const rcsc::PlayerObject* first = nullptr;
    const rcsc::PlayerObject* second = nullptr;
    nearest_two_to_ball(wm, &first, &second);

    const double self_dist = wm.ball().distFromSelf();
    // For example, with the ball 10 m from this player, a nearest teammate at 8 m (more than 7)
    // lets it speak. At 6 m it speaks only if that teammate is beyond the visible distance minus
    // 0.5 and the second nearest is farther than 5 m.
    const bool tell = wm.self().isKickable() || !first || first->distFromBall() > self_dist - 3.0
                      || (second && first->distFromBall() > rcsc::ServerParam::i().visibleDistance() - 0.5
                          && second->distFromBall() > self_dist - 5.0);
    if (!tell) {
        return false;
    }

    // The queued values give the ball's state after this cycle's command, so listeners get where
    // the ball will be.
    const rcsc::Vector2D next_ball_pos = effector().queuedNextBallPos();
    const rcsc::Vector2D next_ball_vel = effector().queuedNextBallVel();
    const rcsc::PlayerObject* goalie = fresh_opponent_goalie(wm);
    // Near their goal, with a freshly seen goalie inside its area, the combined ball and goalie
    // message is sent instead of the plain one.
    if (say_has_room(*this, rcsc::BallGoalieMessage::slength()) && wm.ball().pos().x > 34.0
        && std::fabs(wm.ball().pos().y) < 20.0 && goalie && goalie->pos().x > 36.5 && goalie->pos().x < 52.5
        && std::fabs(goalie->pos().y) < 20.0) {
        addSayMessage(new rcsc::BallGoalieMessage(next_ball_pos, next_ball_vel, goalie->pos(), goalie->body()));
        rcsc::dlog.addText(rcsc::Logger::TEAM, "sample_player: say ball/goalie status");
        debugClient().addMessage("SayG");
        return true;
    }

    addSayMessage(new rcsc::BallMessage(next_ball_pos, next_ball_vel));
    rcsc::dlog.addText(rcsc::Logger::TEAM, "sample_player: say ball status");
    debugClient().addMessage("Sayb");
    return true;
}

bool SamplePlayer::sayDefenseLine()
{
    const rcsc::WorldModel& wm = world();
    // Only players within 40 m of our defence line in x send it.
    if (!say_has_room(*this, rcsc::DefenseLineMessage::slength())
        || std::fabs(wm.self().pos().x - wm.defenseLineX()) > 40.0) {
        return false;
    }
    const int opp_min = wm.interceptTable().opponentReachCycle();
    // Only the goalie sends it, and only while the ball's inertia point at the opponents' reach
    // cycle lies beyond x = 10.
    if (!wm.self().goalie() || wm.ball().inertiaPoint(opp_min).x <= 10.0) {
        return false;
    }
    addSayMessage(new rcsc::DefenseLineMessage(wm.defenseLineX()));
    rcsc::dlog.addText(rcsc::Logger::TEAM, "sample_player: say defense line %.1f", wm.defenseLineX());
    debugClient().addMessage("Sayd");
    return true;
}

bool SamplePlayer::sayGoalie()
{
    const rcsc::WorldModel& wm = world();
    // The goalie is reported only with the ball beyond x = 34 and within 20 m of the middle.
    if (!say_has_room(*this, rcsc::GoalieMessage::slength()) || wm.ball().pos().x < 34.0
        || std::fabs(wm.ball().pos().y) > 20.0) {
        return false;
    }
    const rcsc::PlayerObject* goalie = fresh_opponent_goalie(wm);
    if (!goalie) {
        return false;
    }
    addSayMessage(new rcsc::GoalieMessage(goalie->unum(), goalie->pos(), goalie->body()));
    rcsc::dlog.addText(rcsc::Logger::TEAM, "sample_player: say goalie info: %d pos=(%.1f %.1f) body=%.1f",
                       goalie->unum(), goalie->pos().x, goalie->pos().y, goalie->body().degree());
    debugClient().addMessage("Sayg");
    return true;
}

bool SamplePlayer::sayIntercept()
{
    const rcsc::WorldModel& wm = world();
    if (!say_has_room(*this, rcsc::InterceptMessage::slength()) || !ball_seen_now(wm)) {
        return false;
    }

    const rcsc::InterceptTable& table = wm.interceptTable();
    int reach = table.selfReachCycle();
    if (wm.self().isKickable()) {
        // A kick that sends the ball out of reach after this cycle leaves nothing to claim.
        const double next_dist = effector().queuedNextBallPos().dist(effector().queuedNextMyPos());
        // With the ball at its feet the player claims reach 0. If the queued kick leaves the ball
        // outside the kickable area of its next position, 10000 makes the test below reject the
        // message.
        reach = next_dist > wm.self().playerType().kickableArea() ? 10000 : 0;
    }
    // This player must be no slower than any teammate or opponent and reach within 10 cycles; for
    // example, self 3, teammate 4, opponent 3 is said, while self 11 is not.
    if (reach > table.teammateReachCycle() || reach > table.opponentReachCycle() || reach > 10) {
        return false;
    }
    addSayMessage(new rcsc::InterceptMessage(true, wm.self().unum(), reach));
    rcsc::dlog.addText(rcsc::Logger::TEAM, "sample_player: say self intercept info %d", reach);
    debugClient().addMessage("Sayi_self");
    return true;
}

bool SamplePlayer::sayOffsideLine()
{
    const rcsc::WorldModel& wm = world();
    // An offside line not updated in this or the previous cycle is not sent.
    if (!say_has_room(*this, rcsc::OffsideLineMessage::slength()) || wm.offsideLineCount() > 1) {
        return false;
    }
    // Ghosts are players no longer where remembered: they do not count as known.
    int known = 0;
    for (const rcsc::PlayerObject* p : wm.opponents()) {
        if (!p->isGhost()) {
            ++known;
        }
    }
    const double line = wm.offsideLineX();
    const double ball_x = wm.ball().pos().x;
    // Requires more than 7 known opponents, the ball strictly between x = 0 and 37 and less than
    // 20 m behind the line, and the player within 20 m of the line.
    if (known <= 7 || ball_x <= 0.0 || ball_x >= 37.0 || ball_x <= line - 20.0
        || std::fabs(wm.self().pos().x - line) >= 20.0) {
        return false;
    }
    addSayMessage(new rcsc::OffsideLineMessage(line));
    rcsc::dlog.addText(rcsc::Logger::TEAM, "sample_player: say offside line %.1f", line);
    debugClient().addMessage("Sayo");
    return true;
}

bool SamplePlayer::saySelf()
{
    const rcsc::WorldModel& wm = world();
    if (!say_has_room(*this, rcsc::OnePlayerMessage::slength())
        || std::fabs(wm.self().pos().x - wm.defenseLineX()) > 40.0) {
        return false;
    }

    // When some message is already queued this cycle, the player's own status is added to it.
    bool tell = effector().getSayMessageLength() > 0;
    if (!tell) {
        const rcsc::PlayerObject* first = nullptr;
        const rcsc::PlayerObject* second = nullptr;
        nearest_two_to_ball(wm, &first, &second);
        const double self_dist = wm.ball().distFromSelf();
        // Otherwise it speaks only when it is exactly the second-nearest usable teammate to the
        // ball: the nearest is closer, and any next one is farther.
        tell = first && first->distFromBall() < self_dist && (!second || second->distFromBall() > self_dist);
    }
    if (!tell) {
        return false;
    }
    // The queued next position is where this player will be after its command.
    addSayMessage(new rcsc::OnePlayerMessage(wm.self().unum(), effector().queuedNextMyPos()));
    rcsc::dlog.addText(rcsc::Logger::TEAM, "sample_player: say self status");
    debugClient().addMessage("Say1_self");
    return true;
}

void SamplePlayer::attentiontoSomeone()
{
    const rcsc::WorldModel& wm = world();
    const rcsc::InterceptTable& table = wm.interceptTable();
    const int self_min = table.selfReachCycle();
    const double line = wm.offsideLineX();

    // The loop walks teammates nearest first, stops past 20 m, and skips the goalie, unknown
    // numbers and anyone more than 1 m beyond the offside line, keeping the one with the largest
    // x.
    if (wm.self().pos().x > line - 15.0 && self_min <= 3) {
        // About to get the ball near the line: listen to the frontmost teammate close by.
        const rcsc::PlayerObject* front = nullptr;
        for (const rcsc::PlayerObject* p : wm.teammatesFromSelf()) {
            if (p->distFromSelf() > 20.0) {
                break;
            }
            if (p->goalie() || p->unum() < 0 || p->pos().x > line + 1.0) {
                continue;
            }
            if (!front || p->pos().x > front->pos().x) {
                front = p;
            }
        }
        if (front) {
            rcsc::dlog.addText(rcsc::Logger::TEAM, "sample_player: attentionto most front teammate");
            debugClient().addMessage("AttFrontMate");
            doAttentionto(wm.ourSide(), front->unum());
        } else if (wm.self().attentiontoUnum() > 0) {
            rcsc::dlog.addText(rcsc::Logger::TEAM, "sample_player: attentionto off. maybe ball owner");
            debugClient().addMessage("AttOffBOwner");
            doAttentiontoOff();
        }
        return;
    }

    const rcsc::PlayerObject* fastest = table.fastestTeammate();
    if (!fastest) {
        if (wm.self().attentiontoUnum() > 0) {
            rcsc::dlog.addText(rcsc::Logger::TEAM, "sample_player: attentionto off. no fastest teammate");
            debugClient().addMessage("AttOffNoMate");
            doAttentiontoOff();
        }
        return;
    }

    const int mate_min = table.teammateReachCycle();
    // It listens to the fastest teammate only when that teammate beats this player, is no slower
    // than the opponents and has a known number.
    if (mate_min < self_min && mate_min <= table.opponentReachCycle() && fastest->unum() > 0) {
        debugClient().addMessage("AttBallOwner");
        doAttentionto(wm.ourSide(), fastest->unum());
        return;
    }

    // Turned off every cycle, even when nobody is listened to.
    debugClient().addMessage("AttOff");
    doAttentiontoOff();
}

void SamplePlayer::handleServerParam()
{
    // Kick tables depend on the server parameters, so they are built when those arrive; failure
    // stops the player.
    if (rcsc::KickTable::instance().createTables()) {
        std::cerr << world().teamName() << ' ' << world().self().unum() << ": "
                  << " KickTable created." << std::endl;
    } else {
        std::cerr << world().teamName() << ' ' << world().self().unum() << ": "
                  << " KickTable failed..." << std::endl;
        if (client()) {
            client()->setServerAlive(false);
        }
    }
}

// Player parameters need no handling here.
void SamplePlayer::handlePlayerParam()
{
}

// New player types need no handling here.
void SamplePlayer::handlePlayerType()
{
}
