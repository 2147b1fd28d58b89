// The team's online coach.
#include "sample_coach.h"

#include <rcsc/common/cmd_line_parser.h>
#include <rcsc/common/param_map.h>
#include <rcsc/game/game_mode.h>
#include <rcsc/message/audio_memory.h>
#include <rcsc/message/say_message_parsers.h>
#include <rcsc/param/player_param.h>
#include <rcsc/param/player_type.h>
#include <rcsc/param/player_type_set.h>
#include <rcsc/param/server_param.h>

#include <boost/shared_ptr.hpp>

#include <algorithm>
#include <cstdio>
#include <iostream>

#include "team_logo.xpm"

using namespace rcsc;

bool RealSpeedMaxCmp::operator()(const PlayerType* lhs, const PlayerType* rhs) const
{
    // getFastestType calls this with its arguments swapped to sort fastest first.
    return lhs->realSpeedMax() < rhs->realSpeedMax();
}

SampleCoach::SampleCoach()
{
    // One audio memory is shared by the world model and every parser, so what the parsers decode
    // is what the world reads.
    boost::shared_ptr<AudioMemory> audio(new AudioMemory);
    mutableWorld().setAudioMemory(audio);

    addSayMessageParser(boost::shared_ptr<SayMessageParser>(new BallMessageParser(audio)));
    addSayMessageParser(boost::shared_ptr<SayMessageParser>(new PassMessageParser(audio)));
    addSayMessageParser(boost::shared_ptr<SayMessageParser>(new InterceptMessageParser(audio)));
    addSayMessageParser(boost::shared_ptr<SayMessageParser>(new GoalieMessageParser(audio)));
    addSayMessageParser(boost::shared_ptr<SayMessageParser>(new OffsideLineMessageParser(audio)));
    addSayMessageParser(boost::shared_ptr<SayMessageParser>(new DefenseLineMessageParser(audio)));
    addSayMessageParser(boost::shared_ptr<SayMessageParser>(new WaitRequestMessageParser(audio)));
    addSayMessageParser(boost::shared_ptr<SayMessageParser>(new PassRequestMessageParser(audio)));
    addSayMessageParser(boost::shared_ptr<SayMessageParser>(new DribbleMessageParser(audio)));
    addSayMessageParser(boost::shared_ptr<SayMessageParser>(new BallGoalieMessageParser(audio)));
    addSayMessageParser(boost::shared_ptr<SayMessageParser>(new OnePlayerMessageParser(audio)));
    addSayMessageParser(boost::shared_ptr<SayMessageParser>(new BallPlayerMessageParser(audio)));
    // The free-message parsers are registered from size 9 down to 1.
    addSayMessageParser(boost::shared_ptr<SayMessageParser>(new FreeMessageParser<9>(audio)));
    addSayMessageParser(boost::shared_ptr<SayMessageParser>(new FreeMessageParser<8>(audio)));
    addSayMessageParser(boost::shared_ptr<SayMessageParser>(new FreeMessageParser<7>(audio)));
    addSayMessageParser(boost::shared_ptr<SayMessageParser>(new FreeMessageParser<6>(audio)));
    addSayMessageParser(boost::shared_ptr<SayMessageParser>(new FreeMessageParser<5>(audio)));
    addSayMessageParser(boost::shared_ptr<SayMessageParser>(new FreeMessageParser<4>(audio)));
    addSayMessageParser(boost::shared_ptr<SayMessageParser>(new FreeMessageParser<3>(audio)));
    addSayMessageParser(boost::shared_ptr<SayMessageParser>(new FreeMessageParser<2>(audio)));
    addSayMessageParser(boost::shared_ptr<SayMessageParser>(new FreeMessageParser<1>(audio)));

    // Starting at 0 means a default-type opponent (id 0) is not seen as a change, while an unknown
    // one (-1) is stored without being counted.
    std::fill(opponent_types_, opponent_types_ + MAX_PLAYER, 0);
}

SampleCoach::~SampleCoach() = default;

bool SampleCoach::initImpl(CmdLineParser& cmd_parser)
{
    // The base result is kept, but the options are still parsed and help is still handled before a
    // failure returns.
    const bool result = CoachAgent::initImpl(cmd_parser);

    // The coach has no options of its own; the empty table keeps the help complete.
    ParamMap my_params;
    cmd_parser.parse(my_params);

    // With "help" the options are printed and init fails, so the coach stops.
    if (cmd_parser.count("help") > 0) {
        my_params.printHelp(std::cout, true);
        return false;
    }
    // Unknown options only produce a warning; init goes on.
    if (cmd_parser.failed()) {
        std::cerr << "coach: ***WARNING*** detected unsupported options: ";
        cmd_parser.print(std::cerr);
        std::cerr << std::endl;
    }
    if (!result) return false;

    if (config().useTeamGraphic()) {
        // A logo that cannot be read leaves no tiles (the library says why); play goes on.
        if (config().teamGraphicFile().empty()) {
            // With no file configured, the logo compiled into the program is used.
            team_graphic_.createXpmTiles(team_logo_xpm);
        } else {
            team_graphic_.readXpmFile(config().teamGraphicFile().c_str());
        }
    }
    return true;
}

void SampleCoach::actionImpl()
{
    // Only at cycle 0, and only while some tiles are still unacknowledged by the server.
    if (world().time().cycle() == 0 && config().useTeamGraphic()
        && team_graphic_.tiles().size() != teamGraphicOKSet().size()) {
        std::cerr << world().time() << "sendTeamGraphic " << std::endl;
        sendTeamGraphic();
    }

    // Called every cycle; doSubstitute lets the assignment run only once.
    doSubstitute();

    // Reset each cycle, so the marker loop visits opponent indices 0 to 5, the six nearest to the
    // ball.
    marker_count_ = 5;
    // The player-types message goes out only in a cycle where no marker message was sent.
    if (!sayMarkers()) sayPlayerTypes();
}

void SampleCoach::sendTeamGraphic()
{
    int count = 0;
    const TeamGraphic::Map& tiles = team_graphic_.tiles();
    // Walks the tiles from the highest key down, skips acknowledged ones and stops at the first
    // refused upload, so the rest waits for a later call.
    for (auto it = tiles.rbegin(); it != tiles.rend(); ++it) {
        if (teamGraphicOKSet().count(it->first) > 0) continue;
        if (!doTeamGraphic(it->first.first, it->first.second, team_graphic_)) break;
        ++count;
    }
    if (count > 0) {
        std::cout << config().teamName() << " coach: " << world().time() << " send team_graphic "
                  << count << " tiles" << std::endl;
    }
}

// ---------------------------------------------------------------- player-type assignment

void SampleCoach::doSubstitute()
{
    if (config().useHetero() && !first_substituted_ && world().time().cycle() == 0
        && world().time().stopped() > 10) {
        doFirstSubstitute();
        first_substituted_ = true;
    }
}

void SampleCoach::doFirstSubstitute()
{
    std::cerr << "id speed step inc  power  stam decay moment dprate   karea  krand effmax effmin\n";

    const PlayerParam& pp = PlayerParam::i();
    const ServerParam& sp = ServerParam::i();
    std::vector<const PlayerType*> candidates;
    for (const auto& [id, type] : PlayerTypeSet::i().playerTypeMap()) {
        int copies = pp.ptMax();
        // Each type gets ptMax copies; type 0 gets MAX_PLAYER copies when several default players
        // are allowed, otherwise ptMax - 1 (none when ptMax is 1). Pool and candidates receive one
        // entry per copy.
        if (id == 0) copies = pp.allowMultDefaultType() ? MAX_PLAYER : pp.ptMax() - 1;
        for (int i = 0; i < copies; ++i) {
            type_pool_.push_back(id);
            candidates.push_back(&type);
        }
        char row[256];
        // Output that would go past 255 characters is cut off by snprintf.
        std::snprintf(row, sizeof(row),
                      "%d  %.3f  %2d  %.1f %5.1f %5.1f %.3f  %4.1f  %.5f  %.3f  %.2f  %.3f  %.3f\n",
                      type.id(), type.realSpeedMax(), type.cyclesToReachMaxSpeed(),
                      type.staminaIncMax(), type.getDashPowerToKeepMaxSpeed(sp),
                      type.getOneStepStaminaComsumption(sp), type.playerDecay(),
                      type.inertiaMoment(), type.dashPowerRate(), type.kickableArea(),
                      type.kickRand(), type.effortMax(), type.effortMin());
        std::cerr << row;
    }
    std::cerr << std::flush;

    // The forwards get the fastest types, then the wide players, then the rest.
    static const int ORDER[] = {9, 10, 11, 2, 3, 6, 4, 5, 7, 8};
    // With several default players allowed, each assignment is a command of its own; otherwise all
    // go out in one call.
    if (pp.allowMultDefaultType()) {
        for (int unum : ORDER) {
            const int type = getFastestType(candidates);
            // Each call removes one copy; once candidates run out it returns -1 and that number
            // keeps its type.
            if (type != -1) substituteTo(unum, type);
        }
    } else {
        std::vector<std::pair<int, int>> assignments;
        assignments.reserve(10);
        for (int unum : ORDER) {
            const int type = getFastestType(candidates);
            if (type != -1) assignments.emplace_back(unum, type);
        }
        substituteTo(assignments);
    }
}

int SampleCoach::getFastestType(std::vector<const PlayerType*>& candidates)
{
    if (candidates.empty()) return -1;

    // Fastest first; the stable sort keeps equal speeds in id order, so runs repeat.
    const RealSpeedMaxCmp cmp;
    // Sorted fastest first.
    std::stable_sort(candidates.begin(), candidates.end(),
                     [&cmp](const PlayerType* a, const PlayerType* b) { return cmp(b, a); });

    auto best = candidates.begin();
    double max_speed = (*best)->realSpeedMax();
    int min_cycle = 100;
    const ServerParam& sp = ServerParam::i();
    for (auto it = candidates.begin(); it != candidates.end(); ++it) {
        // Only types within 0.01 of max_speed are compared; max_speed follows the chosen type, so
        // the window can slide down: with speeds 1.050, 1.045, 1.038, choosing 1.045 for fewer
        // cycles makes 1.038 eligible too (limit 1.035).
        if ((*it)->realSpeedMax() < max_speed - 0.01) break;
        if ((*it)->cyclesToReachMaxSpeed() < min_cycle) {
            best = it;
            max_speed = (*best)->realSpeedMax();
            min_cycle = (*best)->cyclesToReachMaxSpeed();
        } else if ((*it)->cyclesToReachMaxSpeed() == min_cycle
                   && (*best)->getOneStepStaminaComsumption(sp) > (*it)->getOneStepStaminaComsumption(sp)) {
            best = it;
            max_speed = (*best)->realSpeedMax();
        }
    }
    const int id = (*best)->id();
    // Only this copy goes; other copies of the same type remain available.
    candidates.erase(best);
    return id;
}

void SampleCoach::substituteTo(int unum, int type)
{
    // A type with no copy left in the pool is logged and no command is sent.
    auto it = std::find(type_pool_.begin(), type_pool_.end(), type);
    if (it == type_pool_.end()) {
        std::cerr << "***ERROR*** " << config().teamName() << " coach: "
                  << " cannot change the player " << unum << " to type " << type << std::endl;
        return;
    }
    type_pool_.erase(it);
    std::cout << config().teamName() << " coach: " << "change player " << unum << " to type "
              << type << std::endl;
    doChangePlayerType(unum, type);
}

void SampleCoach::substituteTo(const std::vector<std::pair<int, int>>& assignments)
{
    if (assignments.empty()) {
        std::cerr << "***WARNING*** " << config().teamName() << " coach: "
                  << " empty player type assignment." << std::endl;
        return;
    }
    // Every pair is checked against the pool as it stands before any is taken, so one type
    // the pool lacks stops the whole list. Two pairs may name the last copy of one type: the
    // pool gives up the one copy it has, and the server decides on the second change, which
    // reaches it as a command of its own.
    for (const auto& [unum, type] : assignments) {
        if (std::find(type_pool_.begin(), type_pool_.end(), type) == type_pool_.end()) {
            std::cerr << "***ERROR*** " << config().teamName() << " coach: "
                      << " cannot change the player " << unum << " to type " << type << std::endl;
            return;
        }
    }
    for (const auto& [unum, type] : assignments) {
        auto it = std::find(type_pool_.begin(), type_pool_.end(), type);
        if (it != type_pool_.end()) type_pool_.erase(it);
        std::cout << config().teamName() << " coach: " << "change player " << unum << " to type "
                  << type << std::endl;
    }
    // One library call for the whole list, after every change has been printed.
    doChangePlayerTypes(assignments);
}

// ---------------------------------------------------------------- free-form messages

namespace {

// `players` ordered by distance to `point`, nearest first; equal distances keep their order.
std::vector<const GlobalPlayerObject*> sorted_by_distance(std::vector<const GlobalPlayerObject*> players,
                                                          const Vector2D& point)
{
    // Distances are computed anew in each comparison; the list is taken by value, so the caller's
    // order is left untouched.
    std::stable_sort(players.begin(), players.end(),
                     [&point](const GlobalPlayerObject* a, const GlobalPlayerObject* b) {
                         return a->pos().dist(point) < b->pos().dist(point);
                     });
    return players;
}

}  // namespace

std::vector<const GlobalPlayerObject*> SampleCoach::getSortedTeammatesFromPos(Vector2D point)
{
    return sorted_by_distance(world().teammates(), point);
}

std::vector<const GlobalPlayerObject*> SampleCoach::getSortedOppsFromPos(Vector2D point)
{
    return sorted_by_distance(world().opponents(), point);
}

std::string SampleCoach::markerText(const int (&targets)[MAX_PLAYER])
{
    std::string text = "M";
    // One character per number 2 to 11: targets 1 to 9 as digits, 10 as 'A', 11 as 'B', anything
    // else as '/'. Only number 3 marking 10 gives "M/A////////".
    for (int unum = 2; unum <= MAX_PLAYER; ++unum) {
        const int t = targets[unum - 1];
        if (t >= 1 && t <= 9) text += static_cast<char>('0' + t);
        else if (t == 10) text += 'A';
        else if (t == 11) text += 'B';
        else text += '/';
    }
    return text;
}

std::string SampleCoach::playerTypesText(const int (&types)[MAX_PLAYER])
{
    std::string text = "(player_types ";
    for (int u = 1; u <= MAX_PLAYER; ++u) {
        // Eight bytes fit the longest pair with two-character ids, such as "(11 -1)", plus the
        // terminator.
        char pair[8];
        std::snprintf(pair, sizeof(pair), "(%d %d)", u, types[u - 1]);
        text += pair;
    }
    text += ')';
    return text;
}

bool SampleCoach::sayMarkers()
{
    const GameMode& mode = world().gameMode();
    // No markers before kick-off or after a goal.
    if (mode.type() == GameMode::BeforeKickOff || mode.type() == GameMode::AfterGoal_) return false;

    // Markers are sent only on the exact cycle 40 (kick-in) or 20 (other modes) after the mode
    // began, so at most once per mode, never at cycle 0, at a kick-off or in our own set plays.
    const long wait = mode.type() == GameMode::KickIn_ ? 40 : 20;
    const long cycle = world().time().cycle();
    if (!config().useFreeform() || !world().canSendFreeform() || cycle == 0
        || mode.type() == GameMode::KickOff_ || mode.isOurSetPlay(world().ourSide())
        || cycle - mode.time().cycle() != wait) {
        return false;
    }

    bool taken[MAX_PLAYER] = {};
    int targets[MAX_PLAYER] = {};
    // Both arrays are indexed by our number - 1.
    taken[0] = true;  // the goalie marks nobody

    const std::vector<const GlobalPlayerObject*> opps = getSortedOppsFromPos(world().ball().pos());
    // i <= marker_count_ visits up to six opponents; a goalie among them is skipped and yields no
    // marker.
    for (int i = 0; i <= marker_count_ && i < static_cast<int>(opps.size()); ++i) {
        const GlobalPlayerObject* opp = opps[i];
        if (opp->goalie()) continue;
        // The nearest teammate still free takes the opponent; each teammate marks at most one, and
        // numbers outside 1..11 are ignored.
        for (const GlobalPlayerObject* mate : getSortedTeammatesFromPos(opp->pos())) {
            const int u = mate->unum();
            if (u < 1 || u > MAX_PLAYER || taken[u - 1]) continue;
            taken[u - 1] = true;
            targets[u - 1] = opp->unum();
            break;
        }
    }

    std::cout << "\n######################\n";
    // Only numbers up to the count of known opponents are printed.
    const int shown = std::min(static_cast<int>(opps.size()), MAX_PLAYER);
    for (int k = 1; k <= shown; ++k) {
        if (targets[k - 1] != 0) std::cout << k << " mark " << targets[k - 1] << '\n';
    }
    std::cout << "\n######################\n" << std::flush;

    // The send result decides whether sayPlayerTypes runs in this cycle.
    return doSayFreeform(markerText(targets));
}

void SampleCoach::sayPlayerTypes()
{
    if (!config().useFreeform() || !world().canSendFreeform()) return;

    int changes = 0;
    for (int u = 1; u <= MAX_PLAYER; ++u) {
        const int id = world().heteroID(world().theirSide(), u);
        // Every change is stored, but only those to a known id (not -1) count toward sending.
        if (id != opponent_types_[u - 1]) {
            opponent_types_[u - 1] = id;
            if (id != -1) ++changes;
        }
    }
    if (changes == 0) return;

    const std::string text = playerTypesText(opponent_types_);
    // The whole table goes out, -1 entries included.
    doSayFreeform(text);
    std::cout << config().teamName() << " coach: " << world().time() << " send freeform " << text
              << std::endl;
}
