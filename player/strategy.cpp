/*
 * Keeps the team's formations, the per-cycle home positions and the role factories in one
 * process-wide object. The constructor registers the role and formation factories by name. read
 * loads the formation files once, checking each against those factories. update recomputes the
 * homes at most once per game time, from the formation matching the game mode and a predicted ball
 * position, pulling them behind the offside line. getPosition, getPositionType and createRole then
 * answer from that state, and get_ball_area sorts a ball point into named zones.
 */
#include "strategy.h"

#include "roles/role_center_back.h"
#include "roles/role_center_forward.h"
#include "roles/role_defensive_half.h"
#include "roles/role_goalie.h"
#include "roles/role_offensive_half.h"
#include "roles/role_sample.h"
#include "roles/role_side_back.h"
#include "roles/role_side_forward.h"

#include <rcsc/common/cmd_line_parser.h>
#include <rcsc/common/logger.h>
#include <rcsc/common/param_map.h>
#include <rcsc/formation/formation.h>
#include <rcsc/formation/formation_dt.h>
#include <rcsc/formation/formation_static.h>
#include <rcsc/formation/formation_uva.h>
#include <rcsc/game/game_mode.h>
#include <rcsc/geom/circle_2d.h>
#include <rcsc/param/server_param.h>
#include <rcsc/player/world_model.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iostream>
#include <stdexcept>

// The file names are joined to the config directory in read, and each one fills one formation
// member there.
const std::string Strategy::BEFORE_KICK_OFF_CONF = "before-kick-off.conf";
const std::string Strategy::NORMAL_FORMATION_CONF = "normal-formation.conf";
const std::string Strategy::GOALIE_FORMATION_CONF = "goalie-formation.conf";
const std::string Strategy::GOAL_KICK_OPP_FORMATION_CONF = "goal-kick-opp.conf";
const std::string Strategy::GOAL_KICK_OUR_FORMATION_CONF = "goal-kick-our.conf";
const std::string Strategy::GOALIE_CATCH_OPP_FORMATION_CONF = "goalie-catch-opp.conf";
const std::string Strategy::GOALIE_CATCH_OUR_FORMATION_CONF = "goalie-catch-our.conf";
const std::string Strategy::KICKIN_OUR_FORMATION_CONF = "kickin-our-formation.conf";
const std::string Strategy::SETPLAY_OPP_FORMATION_CONF = "setplay-opp-formation.conf";
const std::string Strategy::SETPLAY_OUR_FORMATION_CONF = "setplay-our-formation.conf";
const std::string Strategy::INDIRECT_FREEKICK_OPP_FORMATION_CONF = "indirect-freekick-opp-formation.conf";
const std::string Strategy::INDIRECT_FREEKICK_OUR_FORMATION_CONF = "indirect-freekick-our-formation.conf";

namespace {

// Reach cycles are capped here: the intercept table's "nobody" value.
constexpr int MAX_STEP = 1000;
// A teammate that needs this many cycles or more does not move the offside limit forward.
constexpr int OFFSIDE_REACH_LIMIT = 50;
// Homes stay this far behind the offside limit (metres).
constexpr double OFFSIDE_BUFFER = 1.0;
// The area borders (metres).
constexpr double SIDE_Y = 17.0;
// get_ball_area tests these x borders from the opponents' goal backwards with a strict
// greater-than, so a point exactly on a border falls into the zone behind it.
constexpr double SHOOT_X = 36.0;
constexpr double HALF_X = -1.0;
constexpr double DEFENCE_X = -30.0;
constexpr double PENALTY_X = -36.5;

// Finds the fewest cycles anyone (teammate, opponent or this player) needs to reach the ball,
// capped at MAX_STEP. For example, teammate 7, opponent 4 and self 9 give 4. It serves as the step
// for predicting the ball.
int first_reach_cycle(const rcsc::WorldModel& world)
{
    const rcsc::InterceptTable& table = world.interceptTable();
    return std::min({MAX_STEP, table.teammateReachCycle(), table.opponentReachCycle(), table.selfReachCycle()});
}

}  // namespace

// Used only for log text; "Unknown" is returned only for a value outside the listed enumerators.
const char* ball_area_name(BallArea area)
{
    switch (area) {
    case CrossBlock: return "CrossBlock";
    case DribbleBlock: return "DribbleBlock";
    case DribbleAttack: return "DribbleAttack";
    case Cross: return "Cross";
    case Stopper: return "Stopper";
    case DefMidField: return "DefMidField";
    case OffMidField: return "OffMidField";
    case ShootChance: return "ShootChance";
    case Danger: return "Danger";
    }
    return "Unknown";
}

// The function-local static is built on the first call, so the constructor and its factory
// registration run once per process.
Strategy& Strategy::instance()
{
    static Strategy s_instance;
    return s_instance;
}

Strategy::Strategy()
{
    // "Sweeper" is an extra name that also builds RoleCenterBack, so formation files may use
    // either name.
    role_factory_[RoleSample::name()] = &RoleSample::create;
    role_factory_[RoleGoalie::name()] = &RoleGoalie::create;
    role_factory_["Sweeper"] = &RoleCenterBack::create;
    role_factory_[RoleCenterBack::name()] = &RoleCenterBack::create;
    role_factory_[RoleSideBack::name()] = &RoleSideBack::create;
    role_factory_[RoleDefensiveHalf::name()] = &RoleDefensiveHalf::create;
    role_factory_[RoleOffensiveHalf::name()] = &RoleOffensiveHalf::create;
    role_factory_[RoleSideForward::name()] = &RoleSideForward::create;
    role_factory_[RoleCenterForward::name()] = &RoleCenterForward::create;

    formation_factory_[rcsc::FormationStatic::name()] = &rcsc::FormationStatic::create;
    formation_factory_[rcsc::FormationDT::name()] = &rcsc::FormationDT::create;
    formation_factory_[rcsc::FormationUvA::name()] = &rcsc::FormationUvA::create;

    // Both tables start with MAX_PLAYER defaults, so getPosition and getPositionType give
    // centre/origin answers before the first update instead of failing.
    position_types_.assign(rcsc::MAX_PLAYER, Position_Center);
    positions_.assign(rcsc::MAX_PLAYER, rcsc::Vector2D(0.0, 0.0));
}

Strategy::~Strategy() = default;

bool Strategy::init(rcsc::CmdLineParser& cmd_parser)
{
    rcsc::ParamMap param_map("Team strategy options");

    // With "help" on the command line it prints the option help and returns false without parsing
    // anything.
    if (cmd_parser.count("help") > 0) {
        param_map.printHelp(std::cout, true);
        return false;
    }
    cmd_parser.parse(param_map);
    return true;
}

bool Strategy::read(const std::string& config_dir)
{
    // The flag is set only after every required file has loaded. A failed read can be retried, but
    // a second call after a success returns false.
    static bool s_initialized = false;

    if (s_initialized) {
        std::cerr << "strategy 173: already initialized." << std::endl;
        return false;
    }

    // Adds '/' unless the directory is empty or already ends in one: "conf" becomes "conf/". An
    // empty directory leaves the file names relative to the working directory.
    std::string dir = config_dir;
    if (!dir.empty() && dir.back() != '/') {
        dir += '/';
    }

    // File, member, message when it cannot be read (empty: none), required.
    struct FileEntry {
        const std::string* file;
        boost::shared_ptr<rcsc::Formation>* member;
        const char* failure;
        bool required;
    };
    // Only the goalie formation is optional. The four goal-kick and goalie-catch entries have no
    // message of their own, so their failure is reported only by readFormation. The first required
    // failure ends the loop, leaving later members as they were.
    const FileEntry files[] = {
        {&BEFORE_KICK_OFF_CONF, &before_kick_off_formation_, "Failed to read before_kick_off formation", true},
        {&NORMAL_FORMATION_CONF, &normal_formation_, "Failed to read normal formation", true},
        {&GOALIE_FORMATION_CONF, &goalie_formation_, "Failed to read goalie formation", false},
        {&GOAL_KICK_OPP_FORMATION_CONF, &goal_kick_opp_formation_, "", true},
        {&GOAL_KICK_OUR_FORMATION_CONF, &goal_kick_our_formation_, "", true},
        {&GOALIE_CATCH_OPP_FORMATION_CONF, &goalie_catch_opp_formation_, "", true},
        {&GOALIE_CATCH_OUR_FORMATION_CONF, &goalie_catch_our_formation_, "", true},
        {&KICKIN_OUR_FORMATION_CONF, &kickin_our_formation_, "Failed to read kickin our formation", true},
        {&SETPLAY_OPP_FORMATION_CONF, &setplay_opp_formation_, "Failed to read setplay opp formation", true},
        {&SETPLAY_OUR_FORMATION_CONF, &setplay_our_formation_, "Failed to read setplay our formation", true},
        {&INDIRECT_FREEKICK_OPP_FORMATION_CONF, &indirect_freekick_opp_formation_,
         "Failed to read indirect freekick opp formation", true},
        {&INDIRECT_FREEKICK_OUR_FORMATION_CONF, &indirect_freekick_our_formation_,
         "Failed to read indirect freekick our formation", true},
    };

    for (const FileEntry& entry : files) {
        *entry.member = readFormation(dir + *entry.file);
        if (*entry.member) {
            continue;
        }
        if (entry.failure[0] != '\0') {
            std::cerr << entry.failure << std::endl;
        }
        if (entry.required) {
            return false;
        }
    }

    s_initialized = true;
    return true;
}

boost::shared_ptr<rcsc::Formation> Strategy::readFormation(const std::string& path) const
{
    std::ifstream fin(path.c_str());
    if (!fin.is_open()) {
        std::cerr << "strategy:283: ***ERROR*** failed to open file [" << path << "]" << std::endl;
        return boost::shared_ptr<rcsc::Formation>();
    }

    std::string first_word, type_name;
    // Only the second word, the formation type name, is used to choose the class.
    fin >> first_word >> type_name;
    // The stream is rewound so that formation->read sees the whole file. clear is needed first
    // because a file with fewer than two words leaves the stream failed, and seekg would do
    // nothing.
    fin.clear();
    fin.seekg(0);

    boost::shared_ptr<rcsc::Formation> formation = createFormation(type_name);
    if (!formation) {
        std::cerr << "strategy:297: ***ERROR*** failed to create formation [" << path << "]" << std::endl;
        return boost::shared_ptr<rcsc::Formation>();
    }

    if (!formation->read(fin, path)) {
        std::cerr << "strategy:308: ***ERROR*** failed to read formation [" << path << "]" << std::endl;
        return boost::shared_ptr<rcsc::Formation>();
    }

    // Every role name must have a role class, so that no role lookup fails during a match.
    for (int unum = 1; unum <= rcsc::MAX_PLAYER; ++unum) {
        // Checking all MAX_PLAYER numbers here means createRole should find a factory for any
        // formation that read accepted.
        const std::string role_name = formation->getRoleName(unum);
        if (role_factory_.find(role_name) == role_factory_.end()) {
            std::cerr << "strategy:335: ***ERROR*** Unsupported role name [" << role_name << "] is appered in ["
                      << path << "]" << std::endl;
            return boost::shared_ptr<rcsc::Formation>();
        }
    }

    return formation;
}

boost::shared_ptr<rcsc::Formation> Strategy::createFormation(const std::string& type_name) const
{
    const auto it = formation_factory_.find(type_name);
    if (it == formation_factory_.end()) {
        std::cerr << "strategy: 363 ***ERROR*** unsupported formation type [" << type_name << "]" << std::endl;
        return boost::shared_ptr<rcsc::Formation>();
    }

    // A factory may still yield null; that is logged and the null is passed back to readFormation,
    // which rejects the file.
    boost::shared_ptr<rcsc::Formation> formation = it->second();
    if (!formation) {
        std::cerr << "strategy: 374 ***ERROR*** unsupported formation type [" << type_name << "]" << std::endl;
    }
    return formation;
}

// The checks run in order: play_on first (the goalie formation only when it was loaded), then
// kick-in and corner kick, then back_pass and indirect free kick, goal kick, goalie catch, and
// before kick-off or after-goal of either side. Every remaining mode is split by isOurSetPlay.
boost::shared_ptr<rcsc::Formation> Strategy::getFormation(const rcsc::WorldModel& world) const
{
    const rcsc::GameMode& mode = world.gameMode();
    const rcsc::GameMode::Type type = mode.type();
    const bool ours = mode.side() == world.ourSide();
    const bool theirs = mode.side() == world.theirSide();

    if (type == rcsc::GameMode::PlayOn) {
        if (world.self().goalie() && goalie_formation_) {
            return goalie_formation_;
        }
        return normal_formation_;
    }
    if (type == rcsc::GameMode::KickIn_ || type == rcsc::GameMode::CornerKick_) {
        return ours ? kickin_our_formation_ : setplay_opp_formation_;
    }
    // A back_pass by the other side is grouped with our indirect free kick, and ours with theirs.
    if ((type == rcsc::GameMode::BackPass_ && theirs) || (type == rcsc::GameMode::IndFreeKick_ && ours)) {
        return indirect_freekick_our_formation_;
    }
    if ((type == rcsc::GameMode::BackPass_ && ours) || (type == rcsc::GameMode::IndFreeKick_ && theirs)) {
        return indirect_freekick_opp_formation_;
    }
    if (type == rcsc::GameMode::GoalKick_) {
        return ours ? goal_kick_our_formation_ : goal_kick_opp_formation_;
    }
    if (type == rcsc::GameMode::GoalieCatch_) {
        return ours ? goalie_catch_our_formation_ : goalie_catch_opp_formation_;
    }
    if (type == rcsc::GameMode::BeforeKickOff || type == rcsc::GameMode::AfterGoal_) {
        return before_kick_off_formation_;
    }
    if (mode.isOurSetPlay(world.ourSide())) {
        return setplay_our_formation_;
    }
    return setplay_opp_formation_;
}

void Strategy::update(const rcsc::WorldModel& world)
{
    // These statics are shared by all callers, so positions are recomputed at most once per game
    // time. The first call always runs because s_updated starts false.
    static bool s_updated = false;
    static rcsc::GameTime s_update_time = rcsc::GameTime::none();

    if (s_updated && s_update_time == world.time()) {
        return;
    }
    s_updated = true;
    s_update_time = world.time();

    updatePosition(world);
}

void Strategy::updatePosition(const rcsc::WorldModel& world)
{
    boost::shared_ptr<rcsc::Formation> formation = getFormation(world);
    // Without a formation the previous cycle's positions and types are kept unchanged.
    if (!formation) {
        std::cerr << world.time() << " ***ERROR*** could not get the current formation" << std::endl;
        return;
    }

    const rcsc::GameMode::Type type = world.gameMode().type();
    // In play_on and goal kick the homes follow the ball's predicted place after the first reach
    // cycle, e.g. where inertia carries it in 4 cycles. In other modes step 0 uses the ball's
    // current position.
    int step = 0;
    if (type == rcsc::GameMode::PlayOn || type == rcsc::GameMode::GoalKick_) {
        step = first_reach_cycle(world);
    }

    const rcsc::Vector2D focus = world.ball().inertiaPoint(step);
    rcsc::dlog.addText(rcsc::Logger::TEAM, "strategy: HOME POSITION: ball pos=(%.1f %.1f) step=%d", focus.x, focus.y,
                       step);

    // positions_ takes whatever size the formation fills, so the loops below check unum against
    // that size.
    positions_.clear();
    formation->getPositions(focus, positions_);

    // The limit starts at the offside line and moves forward to where the ball will be when our
    // fastest teammate reaches it, provided that takes under 50 cycles. For example, a line at 20
    // with a teammate reaching in 3 cycles at x = 26 gives a limit of 25, and a home at x = 30 is
    // moved to 25.
    if (rcsc::ServerParam::i().useOffside()) {
        double max_x = world.offsideLineX();
        const int mate_min = world.interceptTable().teammateReachCycle();
        if (mate_min < OFFSIDE_REACH_LIMIT) {
            // Where our first teammate gets the ball, the offside line will be at least there.
            const double ball_x = world.ball().inertiaPoint(mate_min).x;
            if (ball_x > max_x) {
                max_x = ball_x;
            }
        }
        const double limit_x = max_x - OFFSIDE_BUFFER;
        for (int unum = 1; unum <= static_cast<int>(positions_.size()); ++unum) {
            rcsc::Vector2D& home = positions_[unum - 1];
            if (home.x > limit_x) {
                rcsc::dlog.addText(rcsc::Logger::TEAM, "____ %d offside. home_pos_x %.2f -> %.2f", unum, home.x,
                                   limit_x);
                home.x = limit_x;
            }
        }
    }

    // Types are rebuilt for all MAX_PLAYER numbers. Side takes precedence over symmetry, and
    // anything else is centre.
    position_types_.clear();
    for (int unum = 1; unum <= rcsc::MAX_PLAYER; ++unum) {
        PositionType type_code = Position_Center;
        if (formation->isSideType(unum)) {
            type_code = Position_Side;
        } else if (formation->isSymmetryType(unum)) {
            type_code = Position_Symmetry;
        }
        position_types_.push_back(type_code);

        if (unum <= static_cast<int>(positions_.size())) {
            const rcsc::Vector2D& home = positions_[unum - 1];
            rcsc::dlog.addText(rcsc::Logger::TEAM, "__ %d home pos (%.2f %.2f) type=%d", unum, home.x, home.y,
                               static_cast<int>(type_code));
            rcsc::dlog.addCircle(rcsc::Logger::TEAM, rcsc::Circle2D(home, 0.5), "#000000", false);
        }
    }
}

// |y| above 17 marks the wide zones. For example, (40, 20) is Cross, (-33, 5) is Stopper and (-40,
// -20) is CrossBlock. Behind -36.5 the wide zone is also CrossBlock, so Danger covers only the
// centre.
BallArea Strategy::get_ball_area(const rcsc::Vector2D& point)
{
    const bool wide = std::fabs(point.y) > SIDE_Y;
    BallArea area;
    if (point.x > SHOOT_X) {
        area = wide ? Cross : ShootChance;
    } else if (point.x > HALF_X) {
        area = wide ? DribbleAttack : OffMidField;
    } else if (point.x > DEFENCE_X) {
        area = wide ? DribbleBlock : DefMidField;
    } else if (point.x > PENALTY_X) {
        area = wide ? CrossBlock : Stopper;
    } else {
        area = wide ? CrossBlock : Danger;
    }
    rcsc::dlog.addText(rcsc::Logger::TEAM, "strategy: get_ball_area: %s", ball_area_name(area));
    return area;
}

// This overload predicts the ball with the first reach cycle in every game mode, unlike
// updatePosition, which does so only in play_on and goal kick.
BallArea Strategy::get_ball_area(const rcsc::WorldModel& world)
{
    return get_ball_area(world.ball().inertiaPoint(first_reach_cycle(world)));
}

// A number outside 1..MAX_PLAYER, or past the end of a shorter positions_ list, gives INVALIDATED,
// so callers must check the result.
rcsc::Vector2D Strategy::getPosition(int unum) const
{
    if (unum < 1 || rcsc::MAX_PLAYER < unum) {
        std::cerr << "strategy 577: Illegal number : " << unum << std::endl;
        return rcsc::Vector2D::INVALIDATED;
    }
    try {
        return positions_.at(unum - 1);
    } catch (const std::exception& e) {
        std::cerr << "strategy:589: Exception caught! " << e.what() << std::endl;
        return rcsc::Vector2D::INVALIDATED;
    }
}

// Invalid numbers fall back to Position_Center, which is indistinguishable from a real centre
// type.
Strategy::PositionType Strategy::getPositionType(int unum) const
{
    if (unum < 1 || rcsc::MAX_PLAYER < unum) {
        std::cerr << "strategy 549: Illegal number : " << unum << std::endl;
        return Position_Center;
    }
    try {
        return position_types_.at(unum - 1);
    } catch (const std::exception& e) {
        std::cerr << "strategy:561: Exception caught! " << e.what() << std::endl;
        return Position_Center;
    }
}

// The role comes from the current mode's formation, so the same player can get a different role
// class in another game mode. The result is null for a bad number, a missing formation or an
// unregistered role name.
boost::shared_ptr<SoccerRole> Strategy::createRole(int unum, const rcsc::WorldModel& world) const
{
    if (unum < 1 || rcsc::MAX_PLAYER < unum) {
        std::cerr << "strategy: 413 ***ERROR*** Invalid player number " << unum << std::endl;
        return boost::shared_ptr<SoccerRole>();
    }

    boost::shared_ptr<rcsc::Formation> formation = getFormation(world);
    if (!formation) {
        std::cerr << "strategy: 422 ***ERROR*** faled to create role. Null formation" << std::endl;
        return boost::shared_ptr<SoccerRole>();
    }

    const std::string role_name = formation->getRoleName(unum);
    boost::shared_ptr<SoccerRole> role;
    const auto it = role_factory_.find(role_name);
    if (it != role_factory_.end()) {
        role = it->second();
    }
    if (!role) {
        std::cerr << "strategy: 441 ***ERROR*** unsupported role name [" << role_name << "]" << std::endl;
    }
    return role;
}
