// The S-expression reader: one table-driven pass over the text; nesting bounded by SExp::MAX_DEPTH.
#include <rcsc/protocol/sexp.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <limits>
#include <string>
#include <utility>

namespace rcsc {

namespace {

// Byte classes of the reader, looked up once per byte.
enum ByteClass : unsigned char {
    PLAIN = 0,      // part of an atom or string
    BLANK = 1,      // space, tab, newline, carriage return
    OPEN = 2,       // (
    CLOSE = 3,      // )
    QUOTE = 4,      // "
    FORBIDDEN = 5,  // other control bytes, DEL and bytes outside 7-bit ASCII: never sent by the server
};

// Every byte is first classed by range (below 0x20 or from 0x7f up is FORBIDDEN), then the seven
// special bytes are set. The overrides must follow the loop: tab, newline and carriage return lie
// below 0x20 and would otherwise stay FORBIDDEN.
struct ByteClassTable {
    unsigned char cls[256];
    constexpr ByteClassTable() : cls() {
        for (int c = 0; c < 256; ++c) {
            cls[c] = (c < 0x20 || c >= 0x7f) ? FORBIDDEN : PLAIN;
        }
        cls[static_cast<unsigned char>(' ')] = BLANK;
        cls[static_cast<unsigned char>('\t')] = BLANK;
        cls[static_cast<unsigned char>('\n')] = BLANK;
        cls[static_cast<unsigned char>('\r')] = BLANK;
        cls[static_cast<unsigned char>('(')] = OPEN;
        cls[static_cast<unsigned char>(')')] = CLOSE;
        cls[static_cast<unsigned char>('"')] = QUOTE;
    }
};

// Built at compile time by the constexpr constructor, so the table is complete before any code
// reads it.
constexpr ByteClassTable BYTE_CLASS;

// The cast to unsigned char keeps bytes such as 0xE9 in 0..255 where char is signed, instead of
// giving a negative index.
inline unsigned char classOf(char c) { return BYTE_CLASS.cls[static_cast<unsigned char>(c)]; }

}  // namespace

// Trailing NULs are stripped before the length check, so padding never counts toward MAX_TEXT. An
// over-long text sets reason_ here, and the first next() then returns Error.
SExpTokenizer::SExpTokenizer(std::string_view text) : input_(text) {
    // The server terminates each datagram with a NUL; receive buffers may hold several.
    while (!input_.empty() && input_.back() == '\0') input_.remove_suffix(1);
    if (input_.size() > SExp::MAX_TEXT) {
        reason_ = "message longer than " + std::to_string(SExp::MAX_TEXT) + " bytes";
    }
}

// Records the reason with the current offset, for example "unbalanced ')' at byte 7". A non-empty
// reason_ makes every later next() return Error.
SExpTokenizer::Token SExpTokenizer::fail(const char* why) {
    reason_ = why;
    reason_ += " at byte ";
    reason_ += std::to_string(pos_);
    return Token::Error;
}

SExpTokenizer::Token SExpTokenizer::next() {
    if (!reason_.empty()) return Token::Error;
    const std::size_t size = input_.size();
    while (pos_ < size && classOf(input_[pos_]) == BLANK) ++pos_;
    // After the single top-level expression only blanks may follow. For "(a) b" this reports "text
    // after the expression at byte 4".
    if (done_) {
        if (pos_ >= size) return Token::End;
        return fail(classOf(input_[pos_]) == FORBIDDEN ? "non-printing byte after the expression"
                                                      : "text after the expression");
    }
    // Running out of text inside a list is a truncation, for example "(a" gives "unterminated list
    // at byte 2". Running out before any token means the message held only blanks.
    if (pos_ >= size) return fail(depth_ > 0 ? "unterminated list" : "empty message");

    switch (classOf(input_[pos_])) {
    case OPEN:
        // Depth is checked before it grows, so with MAX_DEPTH 16 the seventeenth nested '(' fails.
        if (depth_ >= SExp::MAX_DEPTH) return fail("nested too deeply");
        ++depth_;
        ++pos_;
        return Token::Open;
    case CLOSE:
        if (depth_ == 0) return fail("unbalanced ')'");
        ++pos_;
        // Closing the outermost list completes the message, so later text is rejected.
        done_ = (--depth_ == 0);
        return Token::Close;
    // Blanks and parentheses inside quotes are kept. Strings have no escapes, so the first quote
    // after the opening one always ends the string.
    case QUOTE: {
        const std::size_t start = ++pos_;
        for (; pos_ < size; ++pos_) {
            const unsigned char cls = classOf(input_[pos_]);
            if (cls == QUOTE) break;
            if (cls == FORBIDDEN) return fail("non-printing byte in a string");
        }
        if (pos_ >= size) return fail("unterminated string");
        token_ = input_.substr(start, pos_ - start);
        ++pos_;  // closing quote
        // A string standing alone at the top level is itself a whole message.
        done_ = (depth_ == 0);
        return Token::String;
    }
    case FORBIDDEN:
        return fail("non-printing byte");
    // A plain byte starts an atom. The scan stops without consuming a blank, parenthesis or quote,
    // so "a(b" yields the atom a and then Open.
    default: {
        const std::size_t start = pos_;
        for (; pos_ < size; ++pos_) {
            const unsigned char cls = classOf(input_[pos_]);
            if (cls == PLAIN) continue;
            if (cls == FORBIDDEN) return fail("non-printing byte");
            break;
        }
        token_ = input_.substr(start, pos_ - start);
        done_ = (depth_ == 0);
        return Token::Atom;
    }
    }
}

// Builds the tree from the tokens. Every node is built once and moved once: the children of
// the open lists sit on one shared stack and are moved into an exactly sized vector when
// their list closes, so a list costs a single allocation whatever its length.
class SExpReader {
public:
    // list_starts holds, for each open list, the stack index where its children begin. On Close
    // those children are moved off the stack and replaced by the one list node. A Close always has
    // a matching entry, because the tokenizer yields Close only at depth above zero.
    static std::optional<SExp> read(std::string_view text, std::string* error) {
        SExpTokenizer tokens(text);
        std::vector<SExp> stack;
        std::vector<std::size_t> list_starts;
        stack.reserve(64);
        // list_starts never grows past the nesting depth, which the tokenizer caps at MAX_DEPTH.
        list_starts.reserve(SExp::MAX_DEPTH);
        for (;;) {
            switch (tokens.next()) {
            case SExpTokenizer::Token::Open:
                list_starts.push_back(stack.size());
                break;
            case SExpTokenizer::Token::Atom:
                addText(stack, SExp::Kind::Atom, tokens.text());
                break;
            case SExpTokenizer::Token::String:
                addText(stack, SExp::Kind::String, tokens.text());
                break;
            case SExpTokenizer::Token::Close: {
                const std::size_t first = list_starts.back();
                list_starts.pop_back();
                std::vector<SExp> children(std::make_move_iterator(stack.begin() + first),
                                           std::make_move_iterator(stack.end()));
                stack.resize(first);
                SExp& node = stack.emplace_back();
                node.kind_ = SExp::Kind::List;
                node.children_ = std::move(children);
                break;
            }
            case SExpTokenizer::Token::End:
                // End follows only a complete top-level expression, so the stack holds exactly
                // that one node here.
                return std::move(stack.front());
            case SExpTokenizer::Token::Error:
                if (error) *error = tokens.reason();
                return std::nullopt;
            }
        }
    }

private:
    // The text is copied into the node, so the tree stays valid after the input buffer is gone.
    static void addText(std::vector<SExp>& stack, SExp::Kind kind, std::string_view text) {
        SExp& node = stack.emplace_back();
        node.kind_ = kind;
        node.text_.assign(text.data(), text.size());
    }
};

namespace {

// A default SExp is an empty atom. Because it is static, the reference that operator[] returns for
// an out-of-range index stays valid.
const SExp& emptyNode() {
    static const SExp EMPTY;
    return EMPTY;
}

const std::string& emptyText() {
    static const std::string EMPTY;
    return EMPTY;
}

// True when `s` has the shape of a decimal number as the server prints it: optional sign,
// digits with at most one point (at least one digit), optional exponent with digits.
// Rejects nan, inf and hexadecimal forms that the library parsers would accept.
bool looksDecimal(std::string_view s) {
    std::size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    bool digits = false;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i, digits = true;
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i, digits = true;
    }
    if (!digits) return false;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
        bool exp_digits = false;
        while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i, exp_digits = true;
        if (!exp_digits) return false;
    }
    return i == s.size();
}

}  // namespace

const SExp& SExp::operator[](std::size_t i) const {
    return i < children_.size() ? children_[i] : emptyNode();
}

const std::string& SExp::head() const {
    if (kind_ == Kind::List && !children_.empty() && children_.front().isAtom()) {
        return children_.front().text_;
    }
    return emptyText();
}

std::optional<double> SExp::number() const {
    if (kind_ != Kind::Atom || !looksDecimal(text_)) return std::nullopt;
    const char* first = text_.data();
    const char* last = first + text_.size();
    // A '+' only reaches here as the first character, because looksDecimal allows a sign only
    // there or after the exponent mark.
    if (*first == '+') ++first;  // from_chars takes no plus sign
    double value = 0.0;
    const auto [ptr, ec] = std::from_chars(first, last, value);
    // Values outside the range of a double come back from from_chars as an error code and are
    // rejected; the finiteness test guards the rest.
    if (ec != std::errc() || ptr != last || !std::isfinite(value)) return std::nullopt;
    return value;
}

// An exact integer is tried first. For "3.0" from_chars stops at the '.', so the fallback through
// number() accepts 3, and "1e3" gives 1000. A bare "+" fails on both paths.
std::optional<long> SExp::integer() const {
    if (kind_ != Kind::Atom || text_.empty()) return std::nullopt;
    const char* first = text_.data();
    const char* last = first + text_.size();
    if (*first == '+') ++first;
    long value = 0;
    const auto [ptr, ec] = std::from_chars(first, last, value);
    if (ec == std::errc() && ptr == last) return value;
    // "3.0" or "1e3" still hold whole numbers.
    const std::optional<double> d = number();
    if (!d || std::floor(*d) != *d) return std::nullopt;
    // The upper test uses >= because the maximum long converted to double rounds up to 2^63, which
    // does not fit back into a long.
    if (*d < static_cast<double>(std::numeric_limits<long>::min())
        || *d >= static_cast<double>(std::numeric_limits<long>::max())) {
        return std::nullopt;
    }
    return static_cast<long>(*d);
}

// A linear scan that returns the first match only. The pointer refers into children_ and is valid
// only while this node lives and is not changed.
const SExp* SExp::find(std::string_view name) const {
    for (const SExp& child : children_) {
        if (child.isList() && !child.children_.empty() && child.children_.front().isAtom()
            && child.children_.front().text_ == name) {
            return &child;
        }
    }
    return nullptr;
}

SExp SExp::atom(std::string text) {
    SExp e;
    e.kind_ = Kind::Atom;
    e.text_ = std::move(text);
    return e;
}

SExp SExp::string(std::string text) {
    SExp e;
    e.kind_ = Kind::String;
    e.text_ = std::move(text);
    return e;
}

SExp SExp::list(std::vector<SExp> children) {
    SExp e;
    e.kind_ = Kind::List;
    e.children_ = std::move(children);
    return e;
}

std::optional<SExp> parse_sexp(std::string_view text, std::string* error) {
    return SExpReader::read(text, error);
}

std::string printable_excerpt(std::string_view text, std::size_t max_len) {
    while (!text.empty() && text.back() == '\0') text.remove_suffix(1);
    // The cut is made before escaping, so the result can be longer than max_len: each cut byte may
    // grow to four characters, plus "...".
    const bool cut = text.size() > max_len;
    if (cut) text = text.substr(0, max_len);
    std::string out;
    out.reserve(text.size() + 8);
    for (const char ch : text) {
        const unsigned char c = static_cast<unsigned char>(ch);
        switch (c) {
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        case '\\': out += "\\\\"; break;
        default:
            if (c < 0x20 || c >= 0x7f) {
                // Five bytes hold the four characters of "\xNN" and the terminating NUL.
                char buf[5];
                std::snprintf(buf, sizeof(buf), "\\x%02X", static_cast<unsigned>(c));
                out += buf;
            } else {
                out += ch;
            }
        }
    }
    if (cut) out += "...";
    return out;
}

void report_bad_message(std::string_view who, std::string_view reason, std::string_view text) {
    // The whole line is built before the single write below.
    const std::string line = std::string(who) + ": " + std::string(reason) + ": "
                             + printable_excerpt(text) + "\n";
    // One write, so lines from the players sharing a terminal do not interleave.
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fflush(stderr);
}

}  // namespace rcsc
