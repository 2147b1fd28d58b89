// Reader of our coach's free-form messages that the library understands.
#ifndef RCSC_PLAYER_FREEFORM_PARSER_H
#define RCSC_PLAYER_FREEFORM_PARSER_H

#include <string>

namespace rcsc {

class WorldModel;

/// Reads the coach's "(player_types (U T)...)" text into the world model's opponent player
/// types. Built over the agent's world model; the agent hands it every free-form text of our
/// coach. Other texts (e.g. the team's marker message) are left alone.
class FreeformParser {
public:
    /// A parser for the texts heard by the agent owning `world`.
    explicit FreeformParser(const WorldModel& world);
    virtual ~FreeformParser() = default;

    /// Parses `text`; for a player-types text sets every opponent's type in `world` (which
    /// must be the world given at construction): t in 0..player_types-1 sets the type, -1
    /// restores the default assumption. Returns true when the text was such a message; false
    /// (nothing changed) for any other or malformed text.
    virtual bool parse(const std::string& text, WorldModel& world) const;

    /// The world model given at construction.
    const WorldModel& world() const { return world_; }

private:
    const WorldModel& world_;
};

}  // namespace rcsc

#endif
