#include <rcsc/formation/formation_reader.h>

#include <rcsc/formation/formation_dt.h>
#include <rcsc/formation/formation_static.h>
#include <rcsc/formation/formation_uva.h>

#include <fstream>
#include <iostream>
#include <sstream>

namespace rcsc {

namespace {

/// Lines searched for the kind before giving up (blank and comment lines).
constexpr int MAX_HEADER_LINES = 1000;
/// Characters of a line looked at for the kind.
constexpr std::size_t MAX_HEADER_LENGTH = 1024;

}  // namespace

boost::shared_ptr<Formation> create_formation(const std::string& method_name)
{
    if (method_name == FormationStatic::name()) {
        return FormationStatic::create();
    }
    if (method_name == FormationDT::name()) {
        return FormationDT::create();
    }
    if (method_name == FormationUvA::name()) {
        return FormationUvA::create();
    }
    return boost::shared_ptr<Formation>();
}

boost::shared_ptr<Formation> read_formation(std::istream& is, const std::string& source)
{
    const std::istream::pos_type start = is.tellg();
    // The kind is the second word of the first line with words. Lines are read a character
    // at a time with a bound, so that a binary file is not swallowed whole; the kind's own
    // reader reports what is wrong with such a file.
    std::string kind;
    std::string line;
    for (int lines = 0; lines < MAX_HEADER_LINES && kind.empty() && is; ++lines) {
        line.clear();
        int c = is.get();
        while (c != std::char_traits<char>::eof() && c != '\n' && line.size() < MAX_HEADER_LENGTH) {
            line.push_back(static_cast<char>(c));
            c = is.get();
        }
        std::istringstream words(line.substr(0, line.find('#')));
        std::string first;
        if (words >> first) {
            words >> kind;
            break;
        }
    }
    boost::shared_ptr<Formation> formation = create_formation(kind);
    if (!formation) {
        std::cerr << source << ": unknown formation kind '" << kind << "'" << std::endl;
        return formation;
    }
    is.clear();
    is.seekg(start);
    if (!formation->read(is, source)) {
        formation.reset();
    }
    return formation;
}

boost::shared_ptr<Formation> read_formation_file(const std::string& path)
{
    std::ifstream is(path.c_str());
    if (!is) {
        std::cerr << path << ": cannot open the formation file" << std::endl;
        return boost::shared_ptr<Formation>();
    }
    return read_formation(is, path);
}

}  // namespace rcsc
