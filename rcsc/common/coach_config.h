// The coach library's options.
#ifndef RCSC_COMMON_COACH_CONFIG_H
#define RCSC_COMMON_COACH_CONFIG_H

#include <ostream>
#include <string>

namespace rcsc {

class CmdLineParser;
class ParamMap;

/// Options of an online-coach process, with their defaults. Filled from the command line
/// and, when `--coach_config FILE` is given, from that file first (the command line wins).
class CoachConfig {
public:
    /// Every option at its default.
    CoachConfig();

    /// Registers every option of this class into `map` (bound to this object's members).
    void createParamMap(ParamMap& map);
    /// Title of the library's coach option group in the help.
    static const char* helpTitle() { return "Coach options"; }
    /// Writes the help of the coach options with their built-in defaults.
    std::ostream& printHelp(std::ostream& os) const;

    /// Reads the options: the configuration file named by coach_config (if any), then the
    /// command line over it. False, with a stderr line, on a malformed value, an unreadable
    /// configuration file or an invalid team name. Unknown arguments are left to other maps.
    bool parse(CmdLineParser& cmd);

    /// Team name; see is_valid_team_name().
    const std::string& teamName() const { return team_name_; }
    /// Optional coach name; empty = none.
    const std::string& coachName() const { return coach_name_; }
    /// Server host name or address.
    const std::string& host() const { return host_; }
    /// Server port of the online coach.
    int port() const { return port_; }
    /// Protocol version sent in init.
    double version() const { return version_; }
    /// Seconds of server silence that end the client loop.
    int serverWaitSeconds() const { return server_wait_seconds_; }
    /// True when heterogeneous player types are assigned.
    bool useHetero() const { return use_hetero_; }
    /// True when free-form messages are sent.
    bool useFreeform() const { return use_freeform_; }
    /// True when the team graphic is uploaded.
    bool useTeamGraphic() const { return use_team_graphic_; }
    /// XPM file of the team graphic; empty = the built-in image.
    const std::string& teamGraphicFile() const { return team_graphic_file_; }
    /// Team graphic tiles sent at most per game time.
    int maxTeamGraphicPerCycle() const { return max_team_graphic_per_cycle_; }
    /// Configuration file read before the command line; empty = none.
    const std::string& configFile() const { return config_file_; }

private:
    bool help_ = false;
    std::string config_file_;
    std::string team_name_;
    std::string coach_name_;
    std::string host_;
    int port_;
    double version_;
    int server_wait_seconds_;
    bool use_hetero_;
    bool use_freeform_;
    bool use_team_graphic_;
    std::string team_graphic_file_;
    int max_team_graphic_per_cycle_;
};

}  // namespace rcsc

#endif
