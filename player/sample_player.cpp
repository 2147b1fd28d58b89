#include "sample_player.h"

#include "defence/bhv_goalie_free_kick.h"
#include "defence/bhv_penalty_kick.h"
#include "defence/bhv_set_play.h"
#include "defence/bhv_set_play_indirect_free_kick.h"
#include "defence/bhv_set_play_kick_in.h"
#include "movement/bhv_pre_process.h"
#include "roles/soccer_role.h"
#include "strategy.h"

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

#include <iostream>

SamplePlayer::SamplePlayer()
{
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
    bool result = rcsc::PlayerAgent::initImpl(cmd_parser);
    // Both groups are always registered, so that "help" lists them all.
    result = Strategy::instance().init(cmd_parser) && result;

    // The agent's own option group: the player adds no option to the library's.
    rcsc::ParamMap my_params;

    if (cmd_parser.count("help") > 0) {
        my_params.printHelp(std::cout, true);
        return false;
    }
    if (!result) {
        return false;
    }
    if (cmd_parser.failed()) {
        std::cerr << "player: ***WARNING*** detected unsupported options: ";
        cmd_parser.print(std::cerr);
        std::cerr << std::endl;
    }

    if (!Strategy::instance().read(config().configDir())) {
        std::cerr << "***ERROR*** Failed to read team strategy." << std::endl;
        return false;
    }
    return true;
}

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

void SamplePlayer::actionImpl()
{
    const rcsc::WorldModel& wm = world();

    if (audioSensor().trainerMessageTime() == wm.time()) {
        std::cerr << wm.teamName() << ' ' << wm.self().unum() << ": " << wm.time() << " hear trainer message ["
                  << audioSensor().trainerMessage() << "]" << std::endl;
    }
    if (audioSensor().freeformMessageTime() == wm.time()) {
        std::cerr << wm.teamName() << ' ' << wm.self().unum() << ": " << wm.time() << " hear freeform message ["
                  << audioSensor().freeformMessage() << "]" << std::endl;
    }

    Strategy::instance().update(wm);

    if (Bhv_PreProcess().execute(this)) {
        rcsc::dlog.addText(rcsc::Logger::TEAM, "%s:%d: preprocess done", "sample_player", 215);
        return;
    }

    boost::shared_ptr<SoccerRole> role = Strategy::i().createRole(wm.self().unum(), wm);
    if (!role) {
        std::cerr << config().teamName() << ": " << wm.self().unum() << " Error. Role is not registerd.\nExit ..."
                  << std::endl;
        if (client()) {
            client()->setServerAlive(false);
        }
        return;
    }

    const Route route = route_of(wm.gameMode(), wm.ourSide(), wm.self().goalie());
    if (route == Route::Role) {
        role->execute(this);
        return;
    }

    rcsc::Vector2D home = Strategy::i().getPosition(wm.self().unum());
    if (!home.isValid()) {
        std::cerr << config().teamName() << ": " << wm.self().unum() << " ***ERROR*** illegal home position."
                  << std::endl;
        home.assign(0.0, 0.0);
    }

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
    case Route::Role:
        Bhv_SetPlay(home).execute(this);
        break;
    }
}

void SamplePlayer::communicationImpl()
{
    // Interim version, to be completed with the communication policy: the player that
    // plays the ball tells its teammates where the ball goes.
    const rcsc::WorldModel& wm = world();
    if (!config().useCommunication()) {
        return;
    }
    const rcsc::GameMode::Type type = wm.gameMode().type();
    if (type == rcsc::GameMode::BeforeKickOff || type == rcsc::GameMode::AfterGoal_
        || wm.gameMode().isPenaltyKickMode()) {
        return;
    }
    if (wm.self().isKickable() && wm.ball().posCount() == 0
        && effector().getSayMessageLength() + rcsc::BallMessage::slength() <= rcsc::ServerParam::i().playerSayMsgSize()) {
        addSayMessage(new rcsc::BallMessage(effector().queuedNextBallPos(), effector().queuedNextBallVel()));
    }
}

void SamplePlayer::handleServerParam()
{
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

void SamplePlayer::handlePlayerParam()
{
}

void SamplePlayer::handlePlayerType()
{
}
