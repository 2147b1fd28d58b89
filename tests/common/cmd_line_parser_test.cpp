/*
 * Tests for option parsing, run through GoogleTest. Each test fills a ParamMap with pointers to
 * target variables, gives a CmdLineParser a list of arguments, and calls parse(map) to write the
 * values that match. Options that no map claims stay in the parser, where failed(), print() and a
 * later parse with another map can reach them. PlayerConfig and CoachConfig are tested the same
 * way: they read an optional config file and take the command line together, and the file's values
 * are overridden by later command-line values. Most checks compare a target against its default to
 * see whether a value was accepted.
 */
#include "temp_dir.h"

#include <rcsc/common/cmd_line_parser.h>
#include <rcsc/common/coach_config.h>
#include <rcsc/common/param_map.h>
#include <rcsc/common/player_config.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <list>
#include <sstream>
#include <string>
#include <unistd.h>

namespace {

using rcsc::BoolSwitch;
using rcsc::CmdLineParser;
using rcsc::ParamMap;

// A small option group covering every target kind.
struct Options {
    // The defaults double as verdicts: several tests read an unchanged 6000 or 19.0 as "value
    // refused".
    int port = 6000;
    double version = 19.0;
    // goalie is registered as a BoolSwitch. It can be given bare ("-g") or with a value ("--goalie
    // off", "--goalie=1"). comm is a plain bool and needs a word it can read, so "=maybe" is
    // refused.
    bool goalie = false;
    bool comm = true;
    std::string team = "MyTeam";

    // Each call in the chain passes the long name, the short name ("" for none), the target
    // pointer and an optional help text. version has no help text.
    void registerTo(ParamMap& map)
    {
        map.add()("port", "p", &port, "server port")
                 ("version", "v", &version)
                 ("goalie", "g", BoolSwitch(&goalie), "goalie")
                 ("use_communication", "", &comm)
                 ("team_name", "t", &team, "team name");
    }
};

// Returns the arguments the parser still holds, that is, the unknown leftovers. Tests append it to
// failure messages and compare it directly.
std::string printed(const CmdLineParser& cmd)
{
    std::ostringstream os;
    cmd.print(os);
    return os.str();
}

// These cases show accepted forms: "=" or a separate token, short names, hex ("0x10" gives 16),
// the last of repeated options winning (port 2), a negative number taken as a value rather than as
// an option, and "--team_name=" giving an empty string.
TEST(CmdLineParserTest, AcceptedSyntaxes)
{
    struct Case {
        std::list<std::string> args;
        int port;
        double version;
        bool goalie;
        bool comm;
        std::string team;
    };
    const Case cases[] = {
        { {}, 6000, 19.0, false, true, "MyTeam" },
        { { "--team_name=A", "--port", "6001" }, 6001, 19.0, false, true, "A" },
        { { "-t", "B", "-p", "7000", "-g" }, 7000, 19.0, true, true, "B" },
        { { "--goalie", "--version", "18.5" }, 6000, 18.5, true, true, "MyTeam" },
        { { "--goalie", "off", "--use_communication", "false" }, 6000, 19.0, false, false, "MyTeam" },
        { { "--goalie=1", "--use_communication=OFF" }, 6000, 19.0, true, false, "MyTeam" },
        { { "--use_communication", "--port=0x10" }, 16, 19.0, false, true, "MyTeam" },
        { { "--port", "1", "--port", "2" }, 2, 19.0, false, true, "MyTeam" },
        { { "--version", "-1.5", "--team_name=" }, 6000, -1.5, false, true, "" },
    };
    // Each case gets a fresh Options, map and parser, so no value carries over from one case to
    // the next.
    for (const Case& c : cases) {
        Options o;
        ParamMap map("Test");
        o.registerTo(map);
        CmdLineParser cmd(c.args);
        EXPECT_TRUE(cmd.parse(map)) << printed(cmd);
        EXPECT_FALSE(cmd.failed()) << printed(cmd);
        EXPECT_EQ(o.port, c.port);
        EXPECT_DOUBLE_EQ(o.version, c.version);
        EXPECT_EQ(o.goalie, c.goalie);
        EXPECT_EQ(o.comm, c.comm);
        EXPECT_EQ(o.team, c.team);
    }
}

// Each argument list must make parse() return false and set failed(). "--port --goalie" fails
// because the next option is not taken as the port's value. "99999999999" is too large for an int.
TEST(CmdLineParserTest, MalformedValuesFail)
{
    const std::list<std::string> cases[] = {
        { "--port", "x" },
        { "--port=6000x" },
        { "--port" },
        { "--port", "--goalie" },
        { "--version", "abc" },
        { "--use_communication=maybe" },
        { "-p", "99999999999" },
    };
    for (const auto& args : cases) {
        Options o;
        ParamMap map;
        o.registerTo(map);
        CmdLineParser cmd(args);
        EXPECT_FALSE(cmd.parse(map)) << args.front();
        EXPECT_TRUE(cmd.failed()) << args.front();
        EXPECT_EQ(o.port, 6000);  // a bad value never reaches the target
    }
}

// The argv constructor drops the program name "player". "-p 6001" is consumed and "--foo bare" is
// kept. parse() still returns true, but failed() reports the leftovers.
TEST(CmdLineParserTest, UnknownArgumentsAreLeftOver)
{
    Options o;
    ParamMap map;
    o.registerTo(map);
    const char* argv[] = { "player", "--foo", "-p", "6001", "bare" };
    CmdLineParser cmd(5, argv);
    EXPECT_TRUE(cmd.parse(map));
    EXPECT_TRUE(cmd.failed());
    EXPECT_EQ(printed(cmd), "--foo bare");
    EXPECT_EQ(o.port, 6001);

    // A second map consumes what the first left.
    bool foo = false;
    // The same parser can be parsed again with another map, which takes --foo from the leftovers
    // and keeps only "bare".
    ParamMap other;
    other.add()("foo", "", BoolSwitch(&foo));
    EXPECT_TRUE(cmd.parse(other));
    EXPECT_TRUE(foo);
    EXPECT_EQ(printed(cmd), "bare");
}

// count() matches whole names, so "--helpme" is not counted as help, while "--verbose=2" counts as
// verbose. Arguments that were already consumed are still counted after parse().
TEST(CmdLineParserTest, CountSeesRegisteredAndUnknownNames)
{
    bool help = false;
    ParamMap map;
    map.add()("help", "h", BoolSwitch(&help));
    CmdLineParser cmd(std::list<std::string>{ "-h", "--help", "--verbose=2", "--helpme", "-v" });
    EXPECT_EQ(cmd.count("verbose"), 1u);  // "-v" is not known before a map declares it
    EXPECT_EQ(cmd.count("help"), 2u);
    int verbose = 0;
    map.add()("verbose", "v", &verbose);
    EXPECT_FALSE(cmd.parse(map));  // "-v" lacks its value
    EXPECT_EQ(cmd.count("verbose"), 2u);
    EXPECT_EQ(cmd.count("help"), 2u);
    EXPECT_EQ(cmd.count("nothing"), 0u);
    // parse() failed on "-v", but the earlier help switch had already been set.
    EXPECT_TRUE(help);
}

// Each help entry has the form "  --long [ -short ] <type>", followed by the help text and a
// default. String defaults are quoted, and switches show no value hint. Passing false leaves out
// the defaults. A map with no entries prints only its title, or nothing if it has none.
TEST(ParamMapTest, HelpFormat)
{
    Options o;
    ParamMap map("Test options");
    o.registerTo(map);
    std::ostringstream os;
    map.printHelp(os);
    const std::string text = os.str();
    EXPECT_EQ(text.rfind("Test options:\n", 0), 0u);
    EXPECT_NE(text.find("  --port [ -p ] <int>"), std::string::npos);
    EXPECT_NE(text.find("server port (default: 6000)"), std::string::npos);
    EXPECT_NE(text.find("  --goalie [ -g ]  "), std::string::npos);  // switches take no value
    EXPECT_NE(text.find("(default: \"MyTeam\")"), std::string::npos);

    std::ostringstream no_default;
    map.printHelp(no_default, false);
    EXPECT_EQ(no_default.str().find("default"), std::string::npos);

    std::ostringstream titled, untitled;
    ParamMap empty_titled("Team options");
    ParamMap empty;
    empty_titled.printHelp(titled);
    empty.printHelp(untitled);
    EXPECT_EQ(titled.str(), "Team options:\n");
    EXPECT_EQ(untitled.str(), "");
}

// A clash on either the long or the short name rejects the later entry, so only the first "port"
// stays.
TEST(ParamMapTest, DuplicateNamesAreIgnored)
{
    int a = 1, b = 2;
    ParamMap map;
    map.add()("port", "p", &a)("port", "", &b)("other", "p", &b);
    EXPECT_EQ(map.params().size(), 1u);
}

// An option with names only, for adding entities directly.
class NamedOption : public rcsc::ParamEntity {
public:
    // An entity with empty help and default text that accepts any value. It is used only to test
    // registration and lookup.
    NamedOption(const std::string& long_name, const std::string& short_name)
        : ParamEntity(long_name, short_name, "", "")
    {
    }
    bool setValue(const std::string&) override { return true; }
    std::string valueHint() const override { return ""; }
};

// add() returns whether the entity was stored. It refuses a null pointer, an empty long name and
// any long or short name already taken. findShortName("") never matches, even though one entry has
// an empty short name.
TEST(ParamMapTest, AddAnswersWhetherTheOptionWasTaken)
{
    const rcsc::ParamEntityPtr port(new NamedOption("port", "p"));
    const rcsc::ParamEntityPtr host(new NamedOption("host", ""));
    ParamMap map;
    EXPECT_TRUE(map.add(port));
    EXPECT_TRUE(map.add(host));
    EXPECT_TRUE(map.add(rcsc::ParamEntityPtr(new NamedOption("team", ""))));  // empty short names never clash
    EXPECT_FALSE(map.add(rcsc::ParamEntityPtr(new NamedOption("port", ""))));
    EXPECT_FALSE(map.add(rcsc::ParamEntityPtr(new NamedOption("other", "p"))));
    EXPECT_FALSE(map.add(rcsc::ParamEntityPtr(new NamedOption("", "x"))));
    EXPECT_FALSE(map.add(rcsc::ParamEntityPtr()));
    EXPECT_EQ(map.params().size(), 3u);
    EXPECT_EQ(map.findLongName("port"), port);
    EXPECT_EQ(map.findLongName("host"), host);
    EXPECT_FALSE(map.findLongName("other"));
    EXPECT_EQ(map.findShortName("p"), port);
    EXPECT_FALSE(map.findShortName(""));
    EXPECT_FALSE(map.findShortName("x"));
}

// Writes a configuration file in the test's temporary directory.
std::string writeFile(const std::string& name, const std::string& text)
{
    // The ofstream is a temporary, so it is closed and flushed at the end of the statement, before
    // the path is used.
    const std::string path = rcsc_test::temp_dir() + name;
    std::ofstream(path) << text;
    return path;
}

// Checks the built-in player defaults with no arguments given.
TEST(PlayerConfigTest, DefaultsAndTeamNameCheck)
{
    rcsc::PlayerConfig config;
    CmdLineParser empty(std::list<std::string>{});
    ASSERT_TRUE(config.parse(empty));
    EXPECT_EQ(config.teamName(), "MyTeam");
    EXPECT_EQ(config.host(), "localhost");
    EXPECT_EQ(config.port(), 6000);
    EXPECT_DOUBLE_EQ(config.version(), 19.0);
    EXPECT_FALSE(config.goalie());
    EXPECT_EQ(config.configDir(), "formations");
    EXPECT_TRUE(config.useCommunication());
    EXPECT_EQ(config.serverWaitSeconds(), 10);
    EXPECT_EQ(config.waitSeeMSec(), 30);
    EXPECT_EQ(config.clangMin(), 7);
    EXPECT_EQ(config.clangMax(), 16);
    EXPECT_EQ(config.logDir(), ".");
    EXPECT_TRUE(config.warnNoNeck());
    // Off unless asked for: no reconnection, no start-script number, no debug output.
    EXPECT_EQ(config.reconnectNumber(), 0);
    EXPECT_EQ(config.playerNumber(), 0);
    EXPECT_FALSE(config.debug());
    EXPECT_FALSE(config.debugTeam());
    EXPECT_EQ(config.debugLevel(), 0);
    EXPECT_FALSE(config.debugClient());
    EXPECT_EQ(config.debugMonitorPort(), 0);
    EXPECT_FALSE(config.debugCycleTime());

    // The limits shown: 15 characters pass and 16 fail, and an empty name, a space, a quote or a
    // parenthesis are refused. parse() rejects the same names given by --team_name.
    const struct {
        const char* name;
        bool valid;
    } names[] = {
        { "A", true }, { "Team_1+x-y", true }, { "abcdefghijklmno", true },
        { "", false }, { "abcdefghijklmnop", false }, { "my team", false }, { "a\"b", false }, { "a(b", false },
    };
    for (const auto& n : names) {
        EXPECT_EQ(rcsc::is_valid_team_name(n.name), n.valid) << n.name;
        rcsc::PlayerConfig c;
        CmdLineParser cmd(std::list<std::string>{ std::string("--team_name=") + n.name });
        EXPECT_EQ(c.parse(cmd), n.valid) << n.name;
    }
}

// A malformed value stops PlayerConfig::parse and marks the parser failed.
TEST(PlayerConfigTest, BadPortFailsStartUp)
{
    rcsc::PlayerConfig config;
    CmdLineParser cmd(std::list<std::string>{ "--port", "x" });
    EXPECT_FALSE(config.parse(cmd));
    EXPECT_TRUE(cmd.failed());
}

// The file format shown: "#" comments (also at the end of a line), blank lines, "name value" or
// "name=value", and hex numbers. Here the command line, read after the file, wins: port 6200 over
// 6100 and goalie off over on. team_name and log_dir come only from the file.
TEST(PlayerConfigTest, ConfigFileIsOverriddenByCommandLine)
{
    const std::string path = writeFile("player_config_test.conf",
                                       "# comment line\n"
                                       "team_name FileTeam\n"
                                       "port 6100   # trailing comment\n"
                                       "\n"
                                       "goalie on\n"
                                       "debug_level=0x8000\n"
                                       "log_dir /tmp/logs\n");
    rcsc::PlayerConfig config;
    CmdLineParser cmd(std::list<std::string>{ "--player_config", path, "--port", "6200", "-g", "off" });
    ASSERT_TRUE(config.parse(cmd));
    EXPECT_FALSE(cmd.failed());
    EXPECT_EQ(config.configFile(), path);
    EXPECT_EQ(config.teamName(), "FileTeam");
    EXPECT_EQ(config.port(), 6200);
    EXPECT_FALSE(config.goalie());
    EXPECT_EQ(config.debugLevel(), 0x8000);
    EXPECT_EQ(config.logDir(), "/tmp/logs");
    std::remove(path.c_str());
}

// A missing file or a value it cannot parse makes parse() fail. An unknown name in a file is
// reported but does not set failed(), and the lines after it still apply (port 6300).
TEST(PlayerConfigTest, BadConfigFiles)
{
    rcsc::PlayerConfig missing;
    CmdLineParser no_file(std::list<std::string>{ "--player_config=/nonexistent/dir/file.conf" });
    EXPECT_FALSE(missing.parse(no_file));

    const std::string bad = writeFile("player_config_bad.conf", "port six\n");
    rcsc::PlayerConfig malformed;
    CmdLineParser cmd(std::list<std::string>{ "--player_config", bad });
    EXPECT_FALSE(malformed.parse(cmd));
    std::remove(bad.c_str());

    // Unknown names in a file are reported and survived.
    const std::string unknown = writeFile("player_config_unknown.conf", "no_such_option 3\nport 6300\n");
    rcsc::PlayerConfig tolerant;
    CmdLineParser cmd2(std::list<std::string>{ "--player_config", unknown });
    EXPECT_TRUE(tolerant.parse(cmd2));
    EXPECT_FALSE(cmd2.failed());
    EXPECT_EQ(tolerant.port(), 6300);
    std::remove(unknown.c_str());
}

// With --help, parse() still succeeds. The help text shows the built-in defaults, so the 7000
// given here does not appear.
TEST(PlayerConfigTest, HelpListsLibraryOptions)
{
    rcsc::PlayerConfig config;
    CmdLineParser cmd(std::list<std::string>{ "--help", "--port", "7000" });
    ASSERT_TRUE(config.parse(cmd));
    EXPECT_EQ(cmd.count("help"), 1u);
    EXPECT_FALSE(cmd.failed());
    std::ostringstream os;
    config.printHelp(os);
    EXPECT_EQ(os.str().rfind("Player options:\n", 0), 0u);
    EXPECT_NE(os.str().find("(default: 6000)"), std::string::npos);  // built-in defaults, not this line's
    // The switches are off until given.
    for (const char* line : { "print this help and exit (default: off)", "connect as the goalie (default: off)" }) {
        EXPECT_NE(os.str().find(line), std::string::npos) << line;
    }
    rcsc::CoachConfig coach;
    std::ostringstream coach_help;
    coach.printHelp(coach_help);
    EXPECT_NE(coach_help.str().find("print this help and exit (default: off)"), std::string::npos);
    for (const char* name : { "--help [ -h ]", "--team_name [ -t ]", "--goalie [ -g ]", "--config_dir",
                              "--debug_team", "--wait_see_msec", "--warn_no_neck" }) {
        EXPECT_NE(os.str().find(name), std::string::npos) << name;
    }
}

// The coach defaults differ from the player's (port 6002). use_hetero comes from the file, while
// team_graphic_file from the file (logo.xpm) is overridden by the command line (b.xpm).
TEST(CoachConfigTest, DefaultsAndOptions)
{
    rcsc::CoachConfig defaults;
    CmdLineParser empty(std::list<std::string>{});
    ASSERT_TRUE(defaults.parse(empty));
    EXPECT_EQ(defaults.teamName(), "MyTeam");
    EXPECT_EQ(defaults.host(), "localhost");
    EXPECT_EQ(defaults.port(), 6002);
    EXPECT_DOUBLE_EQ(defaults.version(), 19.0);
    EXPECT_EQ(defaults.serverWaitSeconds(), 10);
    EXPECT_TRUE(defaults.useHetero());
    EXPECT_TRUE(defaults.useFreeform());
    EXPECT_FALSE(defaults.useTeamGraphic());
    EXPECT_EQ(defaults.teamGraphicFile(), "");
    EXPECT_EQ(defaults.maxTeamGraphicPerCycle(), 32);
    EXPECT_EQ(defaults.coachName(), "");

    const std::string path = writeFile("coach_config_test.conf", "use_hetero off\nteam_graphic_file logo.xpm\n");
    rcsc::CoachConfig config;
    CmdLineParser cmd(std::list<std::string>{ "--coach_config", path, "--use_team_graphic", "-t", "Coach_T",
                                              "--max_team_graphic_per_cycle=8", "--team_graphic_file=b.xpm" });
    ASSERT_TRUE(config.parse(cmd));
    EXPECT_FALSE(cmd.failed());
    EXPECT_FALSE(config.useHetero());
    EXPECT_TRUE(config.useTeamGraphic());
    EXPECT_EQ(config.teamName(), "Coach_T");
    EXPECT_EQ(config.maxTeamGraphicPerCycle(), 8);
    EXPECT_EQ(config.teamGraphicFile(), "b.xpm");
    std::remove(path.c_str());
}

}  // namespace

// Outside the anonymous namespace, unlike the tests above. Because 6000 and 19.0 mean "refused"
// here, neither can be tested as an accepted value.
TEST(CmdLineParserTest, NumberTextsAndEdges)
{
    // Whole-text numbers only: a leading blank, a trailing letter or an overflow fails.
    struct Case {
        const char* port;     // value given to --port
        int expect_port;      // 6000 = refused
        const char* version;  // value given to --version
        double expect_version;
    };
    // "010" reads as decimal 10, not octal, while "0x8" reads as hex. "2147483648" is one past the
    // int maximum. "inf" and "1e999" are refused as doubles.
    const Case cases[] = {
        { "0x10", 16, "1e2", 100.0 },
        { "0x8", 8, "0.25", 0.25 },
        { "010", 10, "-0.5", -0.5 },
        { "-12", -12, "+3", 3.0 },
        { " 12", 6000, " 1", 19.0 },
        { "12 ", 6000, "1 ", 19.0 },
        { "", 6000, "", 19.0 },
        { "2147483648", 6000, "inf", 19.0 },
        { "-2147483649", 6000, "1e999", 19.0 },
    };
    for (const Case& c : cases) {
        // Each option alone, so that one refused value does not hide the other's verdict.
        Options o;
        // One map serves both parsers, so o.port keeps its value while --version is tested.
        ParamMap map;
        o.registerTo(map);
        CmdLineParser port(std::list<std::string>{ "--port", c.port });
        EXPECT_EQ(port.parse(map), c.expect_port != 6000) << c.port;
        EXPECT_EQ(o.port, c.expect_port) << c.port;
        CmdLineParser version(std::list<std::string>{ "--version", c.version });
        EXPECT_EQ(version.parse(map), c.expect_version != 19.0) << c.version;
        // Exact comparison works because every accepted value here is exactly representable (0.25,
        // -0.5, 100.0, 3.0).
        EXPECT_EQ(o.version, c.expect_version) << c.version;
    }
    // Neither "--" nor "-" yields a name, so nothing is counted under the empty name.
    CmdLineParser cmd(std::list<std::string>{ "--", "-" });
    EXPECT_EQ(cmd.count(""), 0u);

    ParamMap map;
    EXPECT_FALSE(map.add(rcsc::ParamEntityPtr()));
    EXPECT_TRUE(map.params().empty());
}

// --player_config with no value fails. readConfigFile rejects a line with no name before "=", and
// PlayerConfig::parse fails on the same file.
TEST(PlayerConfigTest, ConfigFileOptionWithoutValueOrNameFails)
{
    rcsc::PlayerConfig no_value;
    CmdLineParser cmd(std::list<std::string>{ "--player_config" });
    EXPECT_FALSE(no_value.parse(cmd));

    const std::string nameless = writeFile("player_config_nameless.conf", "port 6100\n= 5\n");
    std::list<std::string> args;
    EXPECT_FALSE(CmdLineParser::readConfigFile(nameless, &args));
    rcsc::PlayerConfig config;
    CmdLineParser cmd2(std::list<std::string>{ "--player_config", nameless });
    EXPECT_FALSE(config.parse(cmd2));
    std::remove(nameless.c_str());
}
