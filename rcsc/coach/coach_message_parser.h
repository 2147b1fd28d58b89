// Turns the server's messages to the online coach into the plain structs of coach_messages.h.
#ifndef RCSC_COACH_COACH_MESSAGE_PARSER_H
#define RCSC_COACH_COACH_MESSAGE_PARSER_H

#include <rcsc/coach/coach_messages.h>
#include <rcsc/protocol/sexp.h>

#include <optional>
#include <string>
#include <string_view>

namespace rcsc {

/// Largest coordinate (absolute value, metres) a see_global position may carry; the field
/// with its surroundings stays well inside it.
constexpr double MAX_GLOBAL_COORD = 1000.0;
/// Largest velocity component a see_global object may carry, metres per cycle.
constexpr double MAX_GLOBAL_SPEED = 100.0;

/// Parses one whole datagram. A message the coach does not use (an unknown head) gives
/// std::monostate; malformed text, or a known message with bad values, gives nothing and a
/// short reason in *error (when given). *error is also set, with the message still returned,
/// when see_global objects were left out. Never throws.
std::optional<CoachMessage> parse_coach_message(std::string_view text, std::string* error = nullptr);

/// The same on text already read as an S-expression.
std::optional<CoachMessage> parse_coach_message(const SExp& msg, std::string* error = nullptr);

/// (see_global T obj...). A bad object (unknown kind, missing or non-finite values, a number
/// outside 1..11, a position beyond MAX_GLOBAL_COORD) is left out and counted in
/// *rejected (when given); a bad head or time rejects the whole message.
std::optional<SeeGlobalMessage> parse_see_global(const SExp& msg, int* rejected = nullptr);

}  // namespace rcsc

#endif
