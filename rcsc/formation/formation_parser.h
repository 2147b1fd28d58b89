// Line and token reader shared by the formation kinds (internal to rcsc/formation).
#ifndef RCSC_FORMATION_FORMATION_PARSER_H
#define RCSC_FORMATION_FORMATION_PARSER_H

#include <rcsc/geom/vector_2d.h>

#include <cstddef>
#include <iosfwd>
#include <string>
#include <vector>

namespace rcsc {

/// Splits a formation file into lines of whitespace-separated tokens: '#' starts a comment,
/// lines without tokens are skipped. Every line and token is bounded, so a hostile file
/// cannot make the reader hold more than one short line. The first error wins and stops
/// the reading.
class FormationParser {
public:
    /// Longest token accepted (characters).
    static constexpr std::size_t MAX_TOKEN_LENGTH = 64;
    /// Longest line accepted (characters, comment included).
    static constexpr std::size_t MAX_LINE_LENGTH = 1024;

    /// Reads from `is`; `source` names the input in error messages.
    FormationParser(std::istream& is, const std::string& source);

    /// Moves to the next line with tokens. False at the end of the input or on an error
    /// (then failed() is true).
    bool next();

    /// Tokens of the current line.
    const std::vector<std::string>& tokens() const { return tokens_; }

    /// Number (from 1) of the current line, or of the last line at the end of the input.
    int lineNumber() const { return line_number_; }

    /// Records an error at the current line (only the first one is kept); returns false so
    /// that callers can write `return parser.fail("...")`.
    bool fail(const std::string& message);

    /// Records an error at an earlier line `line` (only the first error is kept); false.
    bool failAt(int line, const std::string& message);

    /// True once an error was recorded.
    bool failed() const { return failed_; }

    /// The recorded error as "SOURCE:LINE: message".
    const std::string& errorMessage() const { return error_; }

    /// next() and then a check that the line is exactly `count` tokens starting with `keyword`
    /// (`count` 0: any count of at least one). `what` describes the expected line in the error.
    bool expectLine(const char* keyword, std::size_t count, const char* what);

    /// Parses a whole token as an integer; false for anything else.
    static bool toInt(const std::string& token, int& value);

    /// Parses a whole token as a finite number; false for anything else (nan, inf included).
    static bool toDouble(const std::string& token, double& value);

    /// Parses a uniform number 1..11; reports the error itself.
    bool readNumber(const std::string& token, int& unum);

    /// Parses a finite coordinate pair inside the accepted field; reports the error itself,
    /// naming the point by `what`.
    bool readPoint(const std::string& tx, const std::string& ty, const char* what, Vector2D& point);

    /// Parses one finite number; reports the error itself, naming it by `what`.
    bool readValue(const std::string& token, const char* what, double& value);

private:
    /// Reads one raw line into line_; false at the end of the input or when it is too long.
    bool readRawLine();
    /// Splits line_ (without comment) into tokens_; false when a token is too long.
    bool tokenize();

    std::istream& is_;
    std::string source_;
    std::string line_;
    std::vector<std::string> tokens_;
    int line_number_ = 0;
    bool failed_ = false;
    std::string error_;
};

}  // namespace rcsc

#endif
