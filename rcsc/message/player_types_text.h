// Reader of the coach's player-types free-form text.
#ifndef RCSC_MESSAGE_PLAYER_TYPES_TEXT_H
#define RCSC_MESSAGE_PLAYER_TYPES_TEXT_H

#include <rcsc/types.h>

#include <array>
#include <optional>
#include <string>

namespace rcsc {

/// Parses "(player_types (U T)(U T)...)": exactly eleven pairs with nothing between them, each
/// opponent number U in 1..11 once, type id T >= -1 (-1 = unknown). Returns the type ids indexed
/// by U - 1, or empty when the text deviates in any way (the caller ignores such a text). Whether
/// T names an existing player type is left to the caller, which knows player_types.
std::optional<std::array<int, MAX_PLAYER>> parse_player_types_text(const std::string& text);

}  // namespace rcsc

#endif
