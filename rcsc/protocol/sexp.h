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
    /// What a node holds.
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

    /// The number held by an atom, when the whole atom is a finite decimal number
    /// (`1`, `-3`, `0.5`, `.5`, `+2`, `1e-3`); nan, inf, hexadecimal and trailing text give nothing.
    std::optional<double> number() const;
    /// The integer held by an atom, when it is a whole number that fits in a long
    /// (`7`, `-2`, also `3.0` and `1e3`; `2.5` gives nothing).
    std::optional<long> integer() const;

    /// For a list of (name value...) pairs: the first child list whose head is `name`;
    /// nullptr when there is none.
    const SExp* find(std::string_view name) const;

    static SExp atom(std::string text);
    static SExp string(std::string text);
    static SExp list(std::vector<SExp> children);

private:
    friend class SExpReader;  // builds nodes in place, without intermediate copies

    Kind kind_ = Kind::Atom;
    std::string text_;
    std::vector<SExp> children_;
};

/// Streaming reader over one message: yields its tokens in order without building a tree or
/// allocating, for hot paths that read a message once. Checks the same rules as parse_sexp:
/// once the single top-level expression is complete, End follows when only blanks and NULs
/// remain; any fault yields Error (then always Error) with reason().
class SExpTokenizer {
public:
    /// What next() found: a parenthesis, an atom or string (see text()), the end of a
    /// complete message, or a fault (see reason()).
    enum class Token { Open, Close, Atom, String, End, Error };

    /// Reads `text` (not copied: it must outlive the tokenizer).
    explicit SExpTokenizer(std::string_view text);

    /// The next token.
    Token next();
    /// Text of the last Atom or String token (a string without its quotes).
    std::string_view text() const { return token_; }
    /// Lists open after the last token (1 inside the top-level list).
    int depth() const { return depth_; }
    /// Why the last token is Error; empty otherwise.
    const std::string& reason() const { return reason_; }

private:
    Token fail(const char* why);

    std::string_view input_;
    std::size_t pos_ = 0;
    int depth_ = 0;
    bool done_ = false;  // the top-level expression is complete
    std::string_view token_;
    std::string reason_;
};

/// Parses exactly one S-expression from `text` (leading white space, trailing NULs and white
/// space allowed). Atoms end at blanks, parentheses and quotes; a quoted string runs to the
/// next quote (no escapes; blanks and parentheses are kept). Returns nothing for empty,
/// malformed, truncated, over-long or too deeply nested text and for bytes outside printable
/// ASCII (other than blanks), and then sets *error (when given) to a short reason with the
/// byte offset. Never throws; built without recursion, nesting bounded by MAX_DEPTH.
std::optional<SExp> parse_sexp(std::string_view text, std::string* error = nullptr);

/// Writes one line to standard error reporting a message that could not be used:
/// "<who>: <reason>: <text>" with the text cut to 200 characters and non-printing
/// characters escaped (\n, \xNN), in a single write.
void report_bad_message(std::string_view who, std::string_view reason, std::string_view text);

/// `text` cut to `max_len` characters with non-printing characters escaped, for log lines:
/// trailing NULs dropped, \n \r \t and the backslash written as C escapes, other bytes
/// outside printable ASCII as \xNN; "..." appended when the text was cut.
std::string printable_excerpt(std::string_view text, std::size_t max_len = 200);

}  // namespace rcsc

#endif
