// Command-line (and configuration-file) option parsing against ParamMaps.
#ifndef RCSC_COMMON_CMD_LINE_PARSER_H
#define RCSC_COMMON_CMD_LINE_PARSER_H

#include <cstddef>
#include <list>
#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace rcsc {

class ParamMap;

/// Holds the program's arguments and hands them to one ParamMap after another. Accepted forms:
/// `--name value`, `--name=value`, `-x value`; a bool option given alone means on and takes a
/// following on/off/true/false/1/0 as its value. An argument no map knows stays unconsumed.
class CmdLineParser {
public:
    /// Takes argv[1..argc-1]; argv[0] (the program name) is skipped.
    CmdLineParser(int argc, const char* const* argv);
    /// Takes the arguments as given (no program name in front).
    explicit CmdLineParser(const std::list<std::string>& args);

    /// Sets every option of `map` found among the not yet consumed arguments and marks them
    /// consumed. False when a value of a known option is missing or malformed (that option
    /// and its value then stay unconsumed, and failed() becomes true).
    bool parse(ParamMap& map);

    /// Like parse(), after applying a configuration file: when the string option
    /// `file_option` of `map` (e.g. "player_config") is on the command line, the file it names
    /// is read with readConfigFile() and its values are set in `map` first, so the command
    /// line wins. Names in the file that `map` does not know are reported on stderr and
    /// ignored. False when the file cannot be read or a value is malformed.
    bool parseWithConfigFile(ParamMap& map, const std::string& file_option);

    /// Occurrences of `--name` (also `--name=...`) and of its short form, registered or not.
    /// The short form is known once a map that registers it has been parsed; "-h" always
    /// counts as "help".
    std::size_t count(const std::string& name) const;
    /// True when some argument was consumed by no map so far, or a value was malformed.
    bool failed() const;
    /// Writes the offending (unconsumed) arguments, blank separated, no newline.
    std::ostream& print(std::ostream& os) const;

    /// The arguments, in order.
    const std::vector<std::string>& args() const { return args_; }

    /// Reads a configuration file of "name value" lines ('#' starts a comment, blank lines
    /// skipped, "name=value" also accepted) and appends one "--name=value" argument per line
    /// ("--name" for a line with a name only) to `args`. False with one stderr line when the
    /// file cannot be opened or a line has no name; `args` is then left unchanged.
    static bool readConfigFile(const std::string& path, std::list<std::string>* args);

private:
    std::vector<std::string> args_;
    std::vector<bool> consumed_;
    bool malformed_ = false;
    // Prefix of the error lines: empty for the command line, "config file PATH: " for a file.
    std::string origin_;
    // long name -> short name, learnt from the maps parsed so far (used by count()).
    std::map<std::string, std::string> short_names_;
};

}  // namespace rcsc

#endif
