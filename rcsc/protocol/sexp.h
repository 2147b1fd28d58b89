// A reader for the server's S-expressions, shared by the player and the coach.
#ifndef RCSC_PROTOCOL_SEXP_H
#define RCSC_PROTOCOL_SEXP_H

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rcsc {

/// One node of a parsed S-expression: an atom (`kick_off_l`, `-3.5`), a quoted string
/// (`"Alpha"`, held without its quotes) or a list of nodes.
class SExp {
public:
    enum class Kind { Atom, String, List };

    /// Longest message the reader accepts, in bytes (the server's datagrams stay below 8 KiB;
    /// a see or server_param of protocol 19 is about 4 KiB).
    static constexpr std::size_t MAX_TEXT = 64 * 1024;
    /// Deepest nesting the reader accepts (the server nests at most 4 levels).
    static constexpr int MAX_DEPTH = 16;

    Kind kind() const { return kind_; }
    bool isAtom() const { return kind_ == Kind::Atom; }
    bool isString() const { return kind_ == Kind::String; }
    bool isList() const { return kind_ == Kind::List; }

    /// Text of an atom or string; empty for a list.
    const std::string& text() const { return text_; }
    /// Children of a list; empty for an atom or string.
    const std::vector<SExp>& children() const { return children_; }
    std::size_t size() const { return children_.size(); }
    /// The i-th child; an empty atom when out of range, so chains of lookups never fail.
    const SExp& operator[](std::size_t i) const;

    /// The first child's text when this is a list starting with an atom ("see" for
    /// `(see 12 ...)`); empty otherwise.
    const std::string& head() const;

    /// The number held by an atom, when the whole atom is a finite number.
    std::optional<double> number() const;
    /// The integer held by an atom, when it is a whole number that fits in a long.
    std::optional<long> integer() const;

    /// For a list of (name value...) pairs: the first child list whose head is `name`;
    /// nullptr when there is none.
    const SExp* find(std::string_view name) const;

    static SExp atom(std::string text);
    static SExp string(std::string text);
    static SExp list(std::vector<SExp> children);

private:
    Kind kind_ = Kind::Atom;
    std::string text_;
    std::vector<SExp> children_;
};

/// Parses exactly one S-expression from `text` (trailing NULs and white space allowed).
/// Returns nothing for malformed, truncated, over-long or too deeply nested text, and then
/// sets *error (when given) to a short reason. Never throws.
std::optional<SExp> parse_sexp(std::string_view text, std::string* error = nullptr);

/// Writes one line to standard error reporting a message that could not be used:
/// "<who>: <reason>: <text>" with the text cut to 200 characters and non-printing
/// characters escaped (\n, \xNN).
void report_bad_message(std::string_view who, std::string_view reason, std::string_view text);

/// `text` cut to `max_len` characters with non-printing characters escaped, for log lines.
std::string printable_excerpt(std::string_view text, std::size_t max_len = 200);

}  // namespace rcsc

#endif
