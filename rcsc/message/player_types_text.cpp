/*
 * Checks the fixed prefix, then reads exactly MAX_PLAYER parenthesised pairs with read_int and
 * expect, which share and advance one position. It fills the type array by uniform number. Any
 * mismatch, repeated number, out-of-range value or trailing text yields nullopt.
 */
#include <rcsc/message/player_types_text.h>

#include <cstring>

namespace rcsc {

namespace {

constexpr char PREFIX[] = "(player_types ";
// Three digits are more than any uniform number or type id needs and keep the value in range.
constexpr int MAX_NUMBER_DIGITS = 3;

// Reads an optionally negative decimal integer at `s[pos]`, advancing pos.
bool read_int(const std::string& s, std::size_t& pos, int& value)
{
    bool negative = false;
    if (pos < s.size() && s[pos] == '-') {
        negative = true;
        ++pos;
    }
    int digits = 0;
    int v = 0;
    while (pos < s.size() && s[pos] >= '0' && s[pos] <= '9') {
        // Rejecting a fourth digit caps v at 999, so the int cannot overflow however long the run
        // of digits is.
        if (++digits > MAX_NUMBER_DIGITS) {
            return false;
        }
        v = v * 10 + (s[pos] - '0');
        ++pos;
    }
    // A lone '-' or a missing number fails here, while "-0" is accepted as 0.
    if (digits == 0) {
        return false;
    }
    value = negative ? -v : v;
    return true;
}

bool expect(const std::string& s, std::size_t& pos, char c)
{
    if (pos < s.size() && s[pos] == c) {
        ++pos;
        return true;
    }
    return false;
}

}  // namespace

std::optional<std::array<int, MAX_PLAYER>> parse_player_types_text(const std::string& text)
{
    const std::size_t prefix_length = std::strlen(PREFIX);
    if (text.compare(0, prefix_length, PREFIX) != 0) {
        return std::nullopt;
    }
    std::array<int, MAX_PLAYER> types{};
    std::array<bool, MAX_PLAYER> seen{};
    std::size_t pos = prefix_length;
    for (int i = 0; i < MAX_PLAYER; ++i) {
        int unum = 0;
        int type = 0;
        if (!expect(text, pos, '(') || !read_int(text, pos, unum) || !expect(text, pos, ' ')
            || !read_int(text, pos, type) || !expect(text, pos, ')')) {
            return std::nullopt;
        }
        // Each of the MAX_PLAYER pairs must carry a distinct number in range, so a finished loop
        // has set every slot. Pairs may come in any order: a first pair "(3 2)" sets types[2] = 2.
        if (unum < 1 || unum > MAX_PLAYER || seen[unum - 1] || type < -1) {
            return std::nullopt;
        }
        seen[unum - 1] = true;
        types[unum - 1] = type;
    }
    // The closing parenthesis must be the last character; any text after it rejects the whole
    // string.
    if (!expect(text, pos, ')') || pos != text.size()) {
        return std::nullopt;
    }
    return types;
}

}  // namespace rcsc
