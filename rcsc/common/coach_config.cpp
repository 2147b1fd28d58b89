#include <rcsc/common/coach_config.h>

#include <rcsc/common/cmd_line_parser.h>
#include <rcsc/common/param_map.h>
#include <rcsc/common/player_config.h>

#include <iostream>

namespace rcsc {

CoachConfig::CoachConfig()
    : team_name_("MyTeam"),
      host_("localhost"),
      port_(6002),
      version_(19.0),
      server_wait_seconds_(10),
      use_hetero_(true),
      use_freeform_(true),
      use_team_graphic_(false),
      max_team_graphic_per_cycle_(32)
{
}

void CoachConfig::createParamMap(ParamMap& map)
{
    map.add()("help", "h", BoolSwitch(&help_), "print this help and exit")
             ("coach_config", "", &config_file_, "file of \"name value\" lines read before the command line")
             ("team_name", "t", &team_name_, "team name, 1..15 of [A-Za-z0-9_+-]")
             ("coach_name", "", &coach_name_, "coach name (optional)")
             ("host", "", &host_, "server host")
             ("port", "p", &port_, "online coach port")
             ("version", "v", &version_, "protocol version")
             ("server_wait_seconds", "", &server_wait_seconds_, "seconds of server silence that end the client")
             ("use_hetero", "", &use_hetero_, "assign heterogeneous player types")
             ("use_freeform", "", &use_freeform_, "send free-form messages")
             ("use_team_graphic", "", &use_team_graphic_, "upload the team graphic")
             ("team_graphic_file", "", &team_graphic_file_, "XPM file of the team graphic (empty = built-in)")
             ("max_team_graphic_per_cycle", "", &max_team_graphic_per_cycle_, "team graphic tiles sent per cycle");
}

std::ostream& CoachConfig::printHelp(std::ostream& os) const
{
    // The help shows the built-in defaults, not what this command line has set.
    CoachConfig defaults;
    ParamMap map(helpTitle());
    defaults.createParamMap(map);
    return map.printHelp(os, true);
}

bool CoachConfig::parse(CmdLineParser& cmd)
{
    ParamMap map(helpTitle());
    createParamMap(map);
    if (!cmd.parseWithConfigFile(map, "coach_config")) {
        return false;
    }
    if (!is_valid_team_name(team_name_)) {
        std::cerr << "***ERROR*** invalid team name '" << team_name_ << "' (1..15 of [A-Za-z0-9_+-])" << std::endl;
        return false;
    }
    return true;
}

}  // namespace rcsc
