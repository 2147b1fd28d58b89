// Option handling shared by the player and coach configurations (internal to rcsc/common).
#ifndef RCSC_COMMON_CLIENT_OPTIONS_H
#define RCSC_COMMON_CLIENT_OPTIONS_H

#include <rcsc/common/param_map.h>

#include <ostream>
#include <string>

namespace rcsc {

class CmdLineParser;

/// Registers the options every client lists first: the help switch, the configuration file
/// option named `config_option` and the team name.
void add_client_head_options(ParamMap& map, bool* help, const char* config_option, std::string* config_file,
                             std::string* team_name);

/// Reads `map` from the configuration file named by `config_option` (if given), then from the
/// command line over it, and checks `team_name` (bound in `map`) afterwards. False, with a
/// stderr line, on a malformed value, an unreadable file or an invalid team name.
bool parse_client_options(CmdLineParser& cmd, ParamMap& map, const char* config_option,
                          const std::string& team_name);

/// Writes the help of `Config`'s options with its built-in defaults, not the parsed values.
template <typename Config>
std::ostream& print_default_help(std::ostream& os)
{
    Config defaults;
    ParamMap map(Config::helpTitle());
    defaults.createParamMap(map);
    return map.printHelp(os, true);
}

}  // namespace rcsc

#endif
