/*
 * Builds and runs the option handling common to client configurations: one function binds the help
 * switch, the config-file option and the team name into a ParamMap, the other does the
 * file-then-command-line parse and then checks the team name.
 */
#include <rcsc/common/client_options.h>

#include <rcsc/common/cmd_line_parser.h>
#include <rcsc/common/player_config.h>

#include <iostream>

namespace rcsc {

void add_client_head_options(ParamMap& map, bool* help, const char* config_option, std::string* config_file,
                             std::string* team_name)
{
    map.add()("help", "h", BoolSwitch(help), "print this help and exit")
             (config_option, "", config_file, "file of \"name value\" lines read before the command line")
             ("team_name", "t", team_name, "team name, 1..15 of [A-Za-z0-9_+-]");
}

bool parse_client_options(CmdLineParser& cmd, ParamMap& map, const char* config_option,
                          const std::string& team_name)
{
    if (!cmd.parseWithConfigFile(map, config_option)) {
        return false;
    }
    // The name is checked only after both sources are applied, so a valid name on the command line
    // can replace an invalid one from the file.
    if (!is_valid_team_name(team_name)) {
        std::cerr << "***ERROR*** invalid team name '" << team_name << "' (1..15 of [A-Za-z0-9_+-])" << std::endl;
        return false;
    }
    return true;
}

}  // namespace rcsc
