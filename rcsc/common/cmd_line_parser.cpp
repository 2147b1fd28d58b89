/*
 * Matches argument tokens against ParamMap entries and keeps a consumed flag per argument, so
 * several maps can share one argument list and the leftovers can be reported later. parse() walks
 * the unconsumed tokens, resolves long or short names, and takes a value from an '=' suffix or
 * from the next token; a bool option's value is optional. parseWithConfigFile() first takes only
 * the file option off the command line, turns the file into "--name=value" tokens with
 * readConfigFile(), parses those with a second parser, and only then parses the real command line
 * so that it overrides the file. count(), failed() and print() read the same flags afterwards.
 */
#include <rcsc/common/cmd_line_parser.h>

#include <rcsc/common/param_map.h>

#include <cctype>
#include <fstream>
#include <iostream>

namespace rcsc {

namespace {

// True when the first character after an optional sign is a digit or '.', e.g. "-1" and "-.5" pass
// but "-x" fails; an empty or sign-only string fails because i reaches the size.
bool is_number_text(const std::string& s)
{
    std::size_t i = (!s.empty() && (s[0] == '-' || s[0] == '+')) ? 1 : 0;
    return i < s.size() && (std::isdigit(static_cast<unsigned char>(s[i])) || s[i] == '.');
}

// A token that can serve as the value of the option before it: anything but another option.
// Negative numbers ("-1", "-0.5") are values.
bool is_value_token(const std::string& s)
{
    // A lone "-" and an empty token count as values; "--foo" and "-x" do not.
    return s.empty() || s[0] != '-' || s.size() == 1 || is_number_text(s);
}

std::string trim(const std::string& s)
{
    const char* ws = " \t\r\n";
    const std::size_t b = s.find_first_not_of(ws);
    if (b == std::string::npos) {
        return std::string();
    }
    return s.substr(b, s.find_last_not_of(ws) - b + 1);
}

}  // namespace

CmdLineParser::CmdLineParser(int argc, const char* const* argv)
{
    for (int i = 1; i < argc && argv; ++i) {
        if (argv[i]) {
            args_.emplace_back(argv[i]);
        }
    }
    consumed_.assign(args_.size(), false);
    short_names_["help"] = "h";  // so that count("help") sees "-h" even before any parse
}

CmdLineParser::CmdLineParser(const std::list<std::string>& args) : args_(args.begin(), args.end())
{
    consumed_.assign(args_.size(), false);
    short_names_["help"] = "h";  // so that count("help") sees "-h" even before any parse
}

bool CmdLineParser::parse(ParamMap& map)
{
    // Short names are remembered here so that count() can match them even for options this parser
    // never consumes.
    for (const ParamEntityPtr& p : map.params()) {
        if (!p->shortName().empty()) {
            short_names_[p->longName()] = p->shortName();
        }
    }

    bool ok = true;
    const std::size_t n = args_.size();
    for (std::size_t i = 0; i < n; ++i) {
        // Tokens taken by an earlier map, or as the value of an earlier option, are skipped.
        if (consumed_[i]) {
            continue;
        }
        const std::string& tok = args_[i];
        std::string body;
        bool is_long = false;
        // "--" alone and "-" alone fall to the bare-word branch, and "-5" is a number rather than
        // a short option.
        if (tok.size() > 2 && tok.compare(0, 2, "--") == 0) {
            body = tok.substr(2);
            is_long = true;
        } else if (tok.size() > 1 && tok[0] == '-' && tok[1] != '-' && !is_number_text(tok)) {
            body = tok.substr(1);
        } else {
            continue;  // a bare word: belongs to no option here
        }

        const std::size_t eq = body.find('=');
        const std::string name = body.substr(0, eq);
        const ParamEntityPtr p = is_long ? map.findLongName(name) : map.findShortName(name);
        // Unknown names stay unconsumed, for a later map or for failed() to report.
        if (!p) {
            continue;
        }

        // E.g. "--port=6002" passes "6002" to setValue(); an empty value after '=' is still
        // passed.
        if (eq != std::string::npos) {
            const std::string value = body.substr(eq + 1);
            if (p->setValue(value)) {
                consumed_[i] = true;
            } else {
                std::cerr << origin_ << "option " << tok.substr(0, tok.find('=')) << ": bad value '" << value << "'"
                          << std::endl;
                malformed_ = true;
                ok = false;
            }
            continue;
        }

        // A next token already taken by another map cannot serve as this option's value.
        const bool has_next = i + 1 < n && !consumed_[i + 1];
        if (p->isBool()) {
            bool dummy = false;
            // A bool option takes the next token only when it reads as a bool, so "--use_hetero
            // off" consumes two tokens while "--use_hetero --port 1" turns the option on and
            // leaves "--port" for the next iteration.
            if (has_next && parse_bool_text(args_[i + 1], &dummy)) {
                p->setValue(args_[i + 1]);
                consumed_[i] = consumed_[i + 1] = true;
                ++i;
            } else {
                p->setOn();
                consumed_[i] = true;
            }
            continue;
        }

        // Without a usable value this option stays unconsumed, and the next token is examined on
        // its own in the following iteration.
        if (!has_next || !is_value_token(args_[i + 1])) {
            std::cerr << origin_ << "option " << tok << ": missing value" << std::endl;
            malformed_ = true;
            ok = false;
            continue;
        }
        if (p->setValue(args_[i + 1])) {
            consumed_[i] = consumed_[i + 1] = true;
        } else {
            std::cerr << origin_ << "option " << tok << ": bad value '" << args_[i + 1] << "'" << std::endl;
            malformed_ = true;
            ok = false;
        }
        ++i;  // the value, good or bad, is not an option of its own
    }
    return ok;
}

bool CmdLineParser::parseWithConfigFile(ParamMap& map, const std::string& file_option)
{
    const ParamEntityPtr file_param = map.findLongName(file_option);
    if (!file_param) {
        return parse(map);
    }
    // Take the file option off the command line first: its file must be applied before the
    // other command-line values.
    std::string path;
    ParamMap file_map;
    // A throwaway map holding only the file option, under the same long and short names, so that
    // no other option of the real map is set from the command line before the file.
    file_map.add()(file_option, file_param->shortName(), &path);
    if (!parse(file_map)) {
        return false;
    }
    if (!path.empty()) {
        // The file option's token is now consumed, so the final parse(map) would skip it; the real
        // map's entry is set here directly.
        file_param->setValue(path);
        std::list<std::string> file_args;
        if (!readConfigFile(path, &file_args)) {
            return false;
        }
        // A separate parser keeps the file's consumed flags apart from the command line's, and its
        // origin_ prefixes its error lines with the file name.
        CmdLineParser file_parser(file_args);
        file_parser.origin_ = "config file " + path + ": ";
        if (!file_parser.parse(map)) {
            return false;
        }
        // Leftover names from the file are listed but not treated as an error; the command-line
        // parse still runs.
        if (file_parser.failed()) {
            std::cerr << "config file " << path << ": unknown options ignored: ";
            file_parser.print(std::cerr) << std::endl;
        }
    }
    return parse(map);
}

std::size_t CmdLineParser::count(const std::string& name) const
{
    if (name.empty()) {
        return 0;
    }
    const auto s = short_names_.find(name);
    // A token counts when it equals the form or continues with '=', so "--help=1" counts for
    // "help" but "--helpme" does not; an unknown short name leaves only the long form.
    const std::string long_form = "--" + name;
    const std::string short_form = s == short_names_.end() ? std::string() : "-" + s->second;
    std::size_t result = 0;
    for (const std::string& tok : args_) {
        for (const std::string& form : { long_form, short_form }) {
            if (!form.empty() && tok.compare(0, form.size(), form) == 0
                && (tok.size() == form.size() || tok[form.size()] == '=')) {
                ++result;
                break;
            }
        }
    }
    return result;
}

bool CmdLineParser::failed() const
{
    if (malformed_) {
        return true;
    }
    // Any unconsumed argument, including a bare word no map takes, makes this true.
    for (bool c : consumed_) {
        if (!c) {
            return true;
        }
    }
    return false;
}

std::ostream& CmdLineParser::print(std::ostream& os) const
{
    bool first = true;
    for (std::size_t i = 0; i < args_.size(); ++i) {
        if (!consumed_[i]) {
            os << (first ? "" : " ") << args_[i];
            first = false;
        }
    }
    return os;
}

bool CmdLineParser::readConfigFile(const std::string& path, std::list<std::string>* args)
{
    std::ifstream in(path);
    if (!in) {
        std::cerr << "config file " << path << ": cannot open" << std::endl;
        return false;
    }
    std::list<std::string> result;
    std::string line;
    int line_no = 0;
    while (std::getline(in, line)) {
        ++line_no;
        // Everything from '#' on is dropped, so a value cannot contain '#'.
        const std::size_t hash = line.find('#');
        if (hash != std::string::npos) {
            line.erase(hash);
        }
        line = trim(line);
        if (line.empty()) {
            continue;
        }
        // The name ends at the first blank, tab or '='; e.g. "port = 6002" gives name "port" and
        // rest "= 6002", whose '=' is then stripped to leave "6002". A line like "name=" still
        // yields "--name=".
        const std::size_t end = line.find_first_of(" \t=");
        const std::string name = line.substr(0, end);
        std::string value = end == std::string::npos ? std::string() : trim(line.substr(end));
        if (!value.empty() && value[0] == '=') {
            value = trim(value.substr(1));
        }
        // A line starting with '=' has an empty name and aborts the whole file.
        if (name.empty()) {
            std::cerr << "config file " << path << ":" << line_no << ": no option name" << std::endl;
            return false;
        }
        // One "--name=value" token, so a value starting with '-' or holding blanks stays whole.
        result.push_back(value.empty() && end == std::string::npos ? "--" + name : "--" + name + "=" + value);
    }
    if (args) {
        args->splice(args->end(), result);
    }
    return true;
}

}  // namespace rcsc
