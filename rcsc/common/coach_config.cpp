/*
 * Binds every coach option to a CoachConfig member through a ParamMap and parses into those
 * members. The constructor sets the defaults, and createParamMap() registers the shared head
 * options first and the coach options after them. parse() builds a fresh map over this object and
 * hands it to the shared file-then-command-line routine, so the members hold the parsed values
 * afterwards.
 */
#include <rcsc/common/coach_config.h>

#include <rcsc/common/client_options.h>
#include <rcsc/common/param_map.h>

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
    // The option name "coach_config" must match the one parse() passes; otherwise the file option
    // is not found and the file is never read.
    add_client_head_options(map, &help_, "coach_config", &config_file_, &team_name_);
    map.add()("coach_name", "", &coach_name_, "coach name (optional)")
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
    return print_default_help<CoachConfig>(os);
}

bool CoachConfig::parse(CmdLineParser& cmd)
{
    ParamMap map(helpTitle());
    createParamMap(map);
    return parse_client_options(cmd, map, "coach_config", team_name_);
}

}  // namespace rcsc
