/*
 * Holds the player's option defaults and binds each one to a named option. parse builds a fresh
 * titled ParamMap on every call, registers the shared client head options and then the player
 * options, and hands the map to parse_client_options with the team name. Because every entity
 * points at a member of this object, parsed values are written straight into the fields the
 * accessors read.
 */
#include <rcsc/common/player_config.h>

#include <rcsc/common/client_options.h>
#include <rcsc/common/param_map.h>

#include <cctype>

namespace rcsc {

// The length is checked first (1 to 15 characters), then each byte. "My Team" fails at the space,
// while "Team-2+" passes. Chars are cast to unsigned char because isalnum on a negative value is
// undefined.
bool is_valid_team_name(const std::string& name)
{
    if (name.empty() || name.size() > 15) {
        return false;
    }
    for (char c : name) {
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '+' && c != '-') {
            return false;
        }
    }
    return true;
}

PlayerConfig::PlayerConfig()
    : team_name_("MyTeam"),
      host_("localhost"),
      port_(6000),
      version_(19.0),
      goalie_(false),
      reconnect_number_(0),
      config_dir_("formations"),
      use_communication_(true),
      player_number_(0),
      server_wait_seconds_(10),
      wait_see_msec_(30),
      clang_min_(7),
      clang_max_(16),
      debug_(false),
      debug_team_(false),
      debug_level_(0),
      log_dir_("."),
      debug_client_(false),
      debug_monitor_port_(0),
      debug_cycle_time_(false),
      warn_no_neck_(true)
{
}

// The head options are registered first, so they lead the help. Because add() rejects a name
// already in use, a player option repeating one of their names would be dropped with a stderr
// line.
void PlayerConfig::createParamMap(ParamMap& map)
{
    add_client_head_options(map, &help_, "player_config", &config_file_, &team_name_);
    // use_communication and warn_no_neck are plain bool options shown with an "<on|off>" hint,
    // whereas the BoolSwitch entries show no hint. An empty short name leaves an option reachable
    // only by its long name.
    map.add()("host", "", &host_, "server host")
             ("port", "p", &port_, "server port")
             ("version", "v", &version_, "protocol version")
             ("goalie", "g", BoolSwitch(&goalie_), "connect as the goalie")
             ("reconnect", "", &reconnect_number_, "reconnect as this uniform number (0 = off)")
             ("config_dir", "", &config_dir_, "formation file directory")
             ("use_communication", "", &use_communication_, "say and attention messages")
             ("player_number", "n", &player_number_, "number given by the start script (0 = none)")
             ("server_wait_seconds", "", &server_wait_seconds_, "seconds of server silence that end the client")
             ("wait_see_msec", "", &wait_see_msec_, "milliseconds to wait for the see of a cycle")
             ("clang_min", "", &clang_min_, "lowest coach language version")
             ("clang_max", "", &clang_max_, "highest coach language version")
             ("debug", "", BoolSwitch(&debug_), "write the debug log")
             ("debug_team", "", BoolSwitch(&debug_team_), "enable the team decision level of the debug log")
             ("debug_level", "", &debug_level_, "extra debug log level mask (0x.. allowed)")
             ("log_dir", "", &log_dir_, "directory of the log files")
             ("debug_client", "", BoolSwitch(&debug_client_), "write the debug client record")
             ("debug_monitor_port", "", &debug_monitor_port_,
              "also send the debug client record to a monitor at 127.0.0.1:PORT (0 = off)")
             ("debug_cycle_time", "", BoolSwitch(&debug_cycle_time_),
              "write each decision's time to LOG_DIR/TEAM-UNUM.cycle_time")
             ("warn_no_neck", "", &warn_no_neck_, "report cycles without a neck action");
}

// Only the type is passed on; this object's current values are not used.
std::ostream& PlayerConfig::printHelp(std::ostream& os) const
{
    return print_default_help<PlayerConfig>(os);
}

bool PlayerConfig::parse(CmdLineParser& cmd)
{
    // The map is local and rebuilt on each call; it only needs to live until parsing returns,
    // since its entities write into this object's members.
    ParamMap map(helpTitle());
    createParamMap(map);
    return parse_client_options(cmd, map, "player_config", team_name_);
}

}  // namespace rcsc
