// The formation-based team strategy: home positions, ball areas and role creation.
#ifndef PLAYER_STRATEGY_H
#define PLAYER_STRATEGY_H

#include <rcsc/geom/vector_2d.h>

#include <boost/shared_ptr.hpp>

#include <map>
#include <string>
#include <vector>

namespace rcsc {
class CmdLineParser;
class Formation;
class WorldModel;
}  // namespace rcsc

class SoccerRole;

/// The nine field areas by which roles and defensive moves choose their behaviour.
enum BallArea {
    CrossBlock = 0,     ///< wide in our third
    DribbleBlock = 1,   ///< wide in our half
    DribbleAttack = 2,  ///< wide in their half
    Cross = 3,          ///< wide beside their penalty area
    Stopper = 4,        ///< central, in front of our penalty area
    DefMidField = 5,    ///< central, our half
    OffMidField = 6,    ///< central, their half
    ShootChance = 7,    ///< central, in front of their goal
    Danger = 8,         ///< central, in our penalty area
};

/// The name of an area as the debug log writes it ("ShootChance"); "Unknown" out of range.
const char* ball_area_name(BallArea area);

/// The process-wide strategy. It owns the twelve formations read at start-up (one per game
/// situation), recomputes the eleven home positions once per game time from the formation
/// that applies, and creates each cycle's role object from the formation's role name.
class Strategy {
public:
    /// The formation's side or symmetry mark of a uniform number.
    enum PositionType {
        Position_Side = -1,
        Position_Center = 0,
        Position_Symmetry = 1,
    };

    /// Creates a new role object.
    typedef boost::shared_ptr<SoccerRole> (*RoleCreator)();
    /// Creates a new, empty formation of one kind.
    typedef boost::shared_ptr<rcsc::Formation> (*FormationCreator)();

    // The twelve formation files, read in this order from the configuration directory.
    /// Formation file for before kick-off and after a goal.
    static const std::string BEFORE_KICK_OFF_CONF;
    /// Formation file for play_on.
    static const std::string NORMAL_FORMATION_CONF;
    /// Formation file for play_on, for the goalie only (optional).
    static const std::string GOALIE_FORMATION_CONF;
    /// Formation file for their goal kick.
    static const std::string GOAL_KICK_OPP_FORMATION_CONF;
    /// Formation file for our goal kick.
    static const std::string GOAL_KICK_OUR_FORMATION_CONF;
    /// Formation file for their goalie's catch.
    static const std::string GOALIE_CATCH_OPP_FORMATION_CONF;
    /// Formation file for our goalie's catch.
    static const std::string GOALIE_CATCH_OUR_FORMATION_CONF;
    /// Formation file for our kick-in and corner kick.
    static const std::string KICKIN_OUR_FORMATION_CONF;
    /// Formation file for every set play of theirs not listed here.
    static const std::string SETPLAY_OPP_FORMATION_CONF;
    /// Formation file for every set play of ours not listed here.
    static const std::string SETPLAY_OUR_FORMATION_CONF;
    /// Formation file for their indirect free kick and our back pass.
    static const std::string INDIRECT_FREEKICK_OPP_FORMATION_CONF;
    /// Formation file for our indirect free kick and their back pass.
    static const std::string INDIRECT_FREEKICK_OUR_FORMATION_CONF;

    /// The singleton, created on the first call.
    static Strategy& instance();
    /// Short form of instance().
    static Strategy& i() { return instance(); }

    /// One strategy per process: not copyable.
    Strategy(const Strategy&) = delete;
    /// One strategy per process: not assignable.
    Strategy& operator=(const Strategy&) = delete;
    /// Releases the formations with their last shared owner.
    ~Strategy();

    /// Registers the strategy's (empty) option group; false when "help" was given, after
    /// printing the group's help.
    bool init(rcsc::CmdLineParser& cmd_parser);

    /// Reads the twelve formation files from `config_dir` (a '/' is added when missing).
    /// False when a required file cannot be read or on a second call; a missing goalie
    /// formation is reported and tolerated.
    bool read(const std::string& config_dir);

    /// Recomputes the home positions, at most once per game time.
    void update(const rcsc::WorldModel& world);

    /// The area of a field point.
    static BallArea get_ball_area(const rcsc::Vector2D& point);
    /// The area of the ball's point when the first player reaches it.
    static BallArea get_ball_area(const rcsc::WorldModel& world);

    /// Home position of `unum` this cycle; INVALIDATED for a number outside 1..11.
    rcsc::Vector2D getPosition(int unum) const;
    /// Position type of `unum`; Position_Center for a number outside 1..11.
    PositionType getPositionType(int unum) const;

    /// A new role object for `unum` from the current formation; empty (with one error line)
    /// for a number outside 1..11, no formation or an unknown role name.
    boost::shared_ptr<SoccerRole> createRole(int unum, const rcsc::WorldModel& world) const;

    /// The formation that applies to the world's play mode (empty when it was not read).
    boost::shared_ptr<rcsc::Formation> getFormation(const rcsc::WorldModel& world) const;

private:
    Strategy();

    boost::shared_ptr<rcsc::Formation> readFormation(const std::string& path) const;
    boost::shared_ptr<rcsc::Formation> createFormation(const std::string& type_name) const;
    void updatePosition(const rcsc::WorldModel& world);

    std::map<std::string, RoleCreator> role_factory_;
    std::map<std::string, FormationCreator> formation_factory_;

    boost::shared_ptr<rcsc::Formation> before_kick_off_formation_;
    boost::shared_ptr<rcsc::Formation> normal_formation_;
    boost::shared_ptr<rcsc::Formation> goalie_formation_;
    boost::shared_ptr<rcsc::Formation> goal_kick_opp_formation_;
    boost::shared_ptr<rcsc::Formation> goal_kick_our_formation_;
    boost::shared_ptr<rcsc::Formation> goalie_catch_opp_formation_;
    boost::shared_ptr<rcsc::Formation> goalie_catch_our_formation_;
    boost::shared_ptr<rcsc::Formation> kickin_our_formation_;
    boost::shared_ptr<rcsc::Formation> setplay_opp_formation_;
    boost::shared_ptr<rcsc::Formation> setplay_our_formation_;
    boost::shared_ptr<rcsc::Formation> indirect_freekick_opp_formation_;
    boost::shared_ptr<rcsc::Formation> indirect_freekick_our_formation_;

    std::vector<PositionType> position_types_;
    std::vector<rcsc::Vector2D> positions_;
};

#endif
