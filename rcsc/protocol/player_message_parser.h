// Turns the server's messages to a player into the plain structs of player_messages.h.
#ifndef RCSC_PROTOCOL_PLAYER_MESSAGE_PARSER_H
#define RCSC_PROTOCOL_PLAYER_MESSAGE_PARSER_H

#include <rcsc/protocol/player_messages.h>
#include <rcsc/protocol/sexp.h>
#include <rcsc/types.h>

#include <optional>

namespace rcsc {

/// Largest distance a parser accepts, in metres (the pitch diagonal plus the flags is ~125).
constexpr double MAX_SEEN_DISTANCE = 200.0;

/// (init SIDE UNUM MODE) or (reconnect SIDE MODE); nothing for any other text (an
/// (error ...) reply included: the caller looks at head() first).
std::optional<InitReply> parse_init_reply(const SExp& msg);

/// (sense_body T ...). One bad value (non-finite, out of its range, a list where a number
/// belongs) rejects the whole message; fields the server did not send keep their defaults.
std::optional<BodySensor> parse_sense_body(const SExp& msg);

/// (see T obj...). A bad object is left out (and counted in rejected_objects); only a bad
/// head or time rejects the whole message.
std::optional<VisualSensor> parse_see(const SExp& msg);

/// (hear T ...) from the referee, self, a player, a coach or the trainer. `our_side` tells
/// our online coach (online_coach_left/right) from theirs.
std::optional<HeardMessage> parse_hear(const SExp& msg, SideID our_side);

/// (change_player_type U T) for our team, (change_player_type U) for theirs.
std::optional<PlayerTypeChange> parse_change_player_type(const SExp& msg);

/// 'l' -> LEFT, 'r' -> RIGHT; nothing otherwise.
std::optional<SideID> parse_side(const std::string& text);

}  // namespace rcsc

#endif
