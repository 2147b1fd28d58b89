// The player library's options.
#ifndef RCSC_COMMON_PLAYER_CONFIG_H
#define RCSC_COMMON_PLAYER_CONFIG_H

#include <ostream>
#include <string>

namespace rcsc {

class CmdLineParser;
class ParamMap;

/// True for a team name the server accepts: 1 to 15 characters of [A-Za-z0-9_+-].
bool is_valid_team_name(const std::string& name);

/// Options of a player process, with their defaults. Filled from the command line and,
/// when `--player_config FILE` is given, from that file first (the command line wins).
class PlayerConfig {
public:
    /// Every option at its default.
    PlayerConfig();

    /// Registers every option of this class into `map` (bound to this object's members).
    void createParamMap(ParamMap& map);
    /// Title of the library's player option group in the help.
    static const char* helpTitle() { return "Player options"; }
    /// Writes the help of the player options with their built-in defaults.
    std::ostream& printHelp(std::ostream& os) const;

    /// Reads the options: the configuration file named by player_config (if any), then the
    /// command line over it. False, with a stderr line, on a malformed value, an unreadable
    /// configuration file or an invalid team name. Unknown arguments are left to other maps.
    bool parse(CmdLineParser& cmd);

    /// Team name; see is_valid_team_name().
    const std::string& teamName() const { return team_name_; }
    /// Server host name or address.
    const std::string& host() const { return host_; }
    /// Server port of the players.
    int port() const { return port_; }
    /// Protocol version sent in init.
    double version() const { return version_; }
    /// True when connecting as the goalie.
    bool goalie() const { return goalie_; }
    /// Uniform number to reconnect as; 0 = a normal init.
    int reconnectNumber() const { return reconnect_number_; }
    /// Directory of the formation files.
    const std::string& configDir() const { return config_dir_; }
    /// True when the team's say/attention policy is active.
    bool useCommunication() const { return use_communication_; }
    /// Informational number given by start scripts; 0 = none.
    int playerNumber() const { return player_number_; }
    /// Seconds of server silence that end the client loop.
    int serverWaitSeconds() const { return server_wait_seconds_; }
    /// Milliseconds to wait after sense_body for the see expected in this cycle.
    int waitSeeMSec() const { return wait_see_msec_; }
    /// Lowest coach-language version announced to the server.
    int clangMin() const { return clang_min_; }
    /// Highest coach-language version announced to the server.
    int clangMax() const { return clang_max_; }
    /// True when the per-player debug log is opened.
    bool debug() const { return debug_; }
    /// True when the team decision level (0x8000) of the debug log is on.
    bool debugTeam() const { return debug_team_; }
    /// Extra debug-log level mask.
    int debugLevel() const { return debug_level_; }
    /// Directory of the debug log and debug-client record.
    const std::string& logDir() const { return log_dir_; }
    /// True when the debug-client record is written.
    bool debugClient() const { return debug_client_; }
    /// UDP port of a monitor on this machine that receives the debug-client record; 0 = none.
    int debugMonitorPort() const { return debug_monitor_port_; }
    /// True when each decision's time is written, one line per decision, to
    /// LOG_DIR/TEAM-UNUM.cycle_time.
    bool debugCycleTime() const { return debug_cycle_time_; }
    /// True when a cycle without a neck action is reported on stderr.
    bool warnNoNeck() const { return warn_no_neck_; }
    /// Configuration file read before the command line; empty = none.
    const std::string& configFile() const { return config_file_; }

private:
    bool help_ = false;
    std::string config_file_;
    std::string team_name_;
    std::string host_;
    int port_;
    double version_;
    bool goalie_;
    int reconnect_number_;
    std::string config_dir_;
    bool use_communication_;
    int player_number_;
    int server_wait_seconds_;
    int wait_see_msec_;
    int clang_min_;
    int clang_max_;
    bool debug_;
    bool debug_team_;
    int debug_level_;
    std::string log_dir_;
    bool debug_client_;
    int debug_monitor_port_;
    bool debug_cycle_time_;
    bool warn_no_neck_;
};

}  // namespace rcsc

#endif
