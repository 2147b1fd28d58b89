// Option handling shared by the trial agents in tools/ (header only; each tool is one file).
#ifndef TOOLS_TOOL_AGENT_OPTIONS_H
#define TOOLS_TOOL_AGENT_OPTIONS_H

#include <rcsc/common/cmd_line_parser.h>
#include <rcsc/common/param_map.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iostream>
#include <string>

namespace tools {

/// Finishes a trial agent's option reading after the library's own (`library_ok`): prints
/// the tool's help and stops on --help, reads `options`, and reports arguments nobody took
/// on stderr (they do not stop the tool). False when the agent must not start.
inline bool parse_tool_options(const char* tool, rcsc::CmdLineParser& cmd, rcsc::ParamMap& options,
                               bool library_ok)
{
    if (cmd.count("help") > 0) {
        options.printHelp(std::cout);
        return false;
    }
    if (!library_ok) return false;
    if (!cmd.parse(options)) return false;
    if (cmd.failed()) {
        std::cerr << tool << ": unsupported options: ";
        cmd.print(std::cerr) << std::endl;
    }
    return true;
}

/// Opens the output file `path` when it is not empty; false, with a stderr line, when it
/// cannot be opened.
inline bool open_tool_output(const char* tool, const std::string& path, std::ofstream& out)
{
    if (path.empty()) return true;
    out.open(path);
    if (!out) {
        std::cerr << tool << ": cannot open " << path << ": " << std::strerror(errno) << std::endl;
        return false;
    }
    return true;
}

}  // namespace tools

#endif
