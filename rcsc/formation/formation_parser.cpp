/*
 * Turns a stream into numbered lines of tokens and checks tokens as integers, finite numbers,
 * uniform numbers and field points. next() drives readRawLine() and tokenize() and skips lines
 * without tokens. Each reading or checking step reports through fail() or failAt(), which record
 * only the first error, and next() refuses to read once an error is recorded, so any error stops
 * every later read.
 */
#include <rcsc/formation/formation_parser.h>

#include <rcsc/formation/formation.h>

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <istream>

namespace rcsc {

FormationParser::FormationParser(std::istream& is, const std::string& source)
    : is_(is), source_(source.empty() ? std::string("formation") : source)
{
    line_.reserve(128);
}

// The line number advances only when a line has at least one character, so the end of input does
// not count as a line; a last line without a newline still does.
bool FormationParser::readRawLine()
{
    line_.clear();
    int c = is_.get();
    if (c == std::char_traits<char>::eof()) {
        return false;
    }
    ++line_number_;
    while (c != std::char_traits<char>::eof() && c != '\n') {
        // Checked before each append, so line_ never exceeds MAX_LINE_LENGTH and the rest of an
        // overlong line is never read.
        if (line_.size() >= MAX_LINE_LENGTH) {
            return fail("line longer than " + std::to_string(MAX_LINE_LENGTH) + " characters");
        }
        line_.push_back(static_cast<char>(c));
        c = is_.get();
    }
    return true;
}

bool FormationParser::tokenize()
{
    tokens_.clear();
    std::size_t i = 0;
    const std::size_t n = line_.size();
    while (i < n) {
        const char c = line_[i];
        // A '#' anywhere ends the line; inside a word it also ends the word, so "1.5#x" gives the
        // token "1.5".
        if (c == '#') {
            break;
        }
        if (c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v') {
            ++i;
            continue;
        }
        std::size_t j = i;
        while (j < n && line_[j] != '#' && line_[j] != ' ' && line_[j] != '\t' && line_[j] != '\r'
               && line_[j] != '\f' && line_[j] != '\v') {
            ++j;
        }
        if (j - i > MAX_TOKEN_LENGTH) {
            return fail("token longer than " + std::to_string(MAX_TOKEN_LENGTH) + " characters");
        }
        // Copies characters i..j-1 of line_ as one token.
        tokens_.emplace_back(line_, i, j - i);
        i = j;
    }
    return true;
}

bool FormationParser::next()
{
    if (failed_) {
        return false;
    }
    while (readRawLine()) {
        if (!tokenize()) {
            return false;
        }
        if (!tokens_.empty()) {
            return true;
        }
    }
    // At the end of input tokens() is empty, so callers must check next()'s result before using
    // tokens().front().
    tokens_.clear();
    return false;
}

bool FormationParser::fail(const std::string& message)
{
    return failAt(line_number_, message);
}

bool FormationParser::failAt(int line, const std::string& message)
{
    // Later errors are ignored, so the message always names the first problem.
    if (!failed_) {
        failed_ = true;
        error_ = source_ + ":" + std::to_string(line) + ": " + message;
    }
    return false;
}

bool FormationParser::expectLine(const char* keyword, std::size_t count, const char* what)
{
    if (!next()) {
        // A false next() with no recorded error means the end of input; an error from reading
        // keeps its own message.
        return failed_ ? false : fail(std::string("unexpected end of file, expected ") + what);
    }
    if (tokens_.front() != keyword) {
        return fail(std::string("expected ") + what + ", found '" + tokens_.front() + "'");
    }
    if (count != 0 && tokens_.size() != count) {
        return fail(std::string("expected ") + what + " (" + std::to_string(count) + " words), found "
                    + std::to_string(tokens_.size()) + " words");
    }
    return true;
}

bool FormationParser::toInt(const std::string& token, int& value)
{
    if (token.empty()) {
        return false;
    }
    // errno is cleared because strtol() sets it only on overflow. The end check rejects trailing
    // characters such as "3x", and the range check covers a long wider than int.
    errno = 0;
    char* end = nullptr;
    const long v = std::strtol(token.c_str(), &end, 10);
    if (errno != 0 || end != token.c_str() + token.size() || v < INT_MIN || v > INT_MAX) {
        return false;
    }
    value = static_cast<int>(v);
    return true;
}

bool FormationParser::toDouble(const std::string& token, double& value)
{
    if (token.empty()) {
        return false;
    }
    char* end = nullptr;
    const double v = std::strtod(token.c_str(), &end);
    // An overflowing token such as "1e999" becomes infinity and is rejected along with nan and
    // inf.
    if (end != token.c_str() + token.size() || !std::isfinite(v)) {
        return false;
    }
    value = v;
    return true;
}

bool FormationParser::readNumber(const std::string& token, int& unum)
{
    if (!toInt(token, unum)) {
        return fail("bad uniform number '" + token + "'");
    }
    if (unum < 1 || unum > Formation::PLAYER_COUNT) {
        return fail("uniform number " + token + " out of range 1..11");
    }
    return true;
}

bool FormationParser::readValue(const std::string& token, const char* what, double& value)
{
    if (!toDouble(token, value)) {
        return fail(std::string("bad number '") + token + "' for " + what);
    }
    return true;
}

bool FormationParser::readPoint(const std::string& tx, const std::string& ty, const char* what,
                                Vector2D& point)
{
    double x = 0.0;
    double y = 0.0;
    if (!readValue(tx, what, x) || !readValue(ty, what, y)) {
        return false;
    }
    // The limits are |x| <= 57.5 and |y| <= 39.0; the message quotes the tokens as written.
    if (std::fabs(x) > Formation::FIELD_LIMIT_X || std::fabs(y) > Formation::FIELD_LIMIT_Y) {
        return fail(std::string(what) + " (" + tx + ", " + ty + ") off the field");
    }
    point.assign(x, y);
    return true;
}

}  // namespace rcsc
