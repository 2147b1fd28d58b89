// Creating a formation of the kind a file names, and reading it.
#ifndef RCSC_FORMATION_FORMATION_READER_H
#define RCSC_FORMATION_FORMATION_READER_H

#include <rcsc/formation/formation.h>

#include <boost/shared_ptr.hpp>

#include <iosfwd>
#include <string>

namespace rcsc {

/// A new, empty formation of the kind `method_name` ("Static", "DelaunayTriangulation" or
/// "UvA"); an empty pointer for any other name.
boost::shared_ptr<Formation> create_formation(const std::string& method_name);

/// Reads a formation whose kind is the second word of the stream's first line, then rewinds
/// the stream and lets that kind parse it. Errors (unknown kind, bad file) are reported in one
/// line on standard error, with `source` naming the input; the result is then empty.
boost::shared_ptr<Formation> read_formation(std::istream& is, const std::string& source);

/// read_formation() of the file at `path`; an unreadable file is reported the same way.
boost::shared_ptr<Formation> read_formation_file(const std::string& path);

}  // namespace rcsc

#endif
