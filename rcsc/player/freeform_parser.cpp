// Player-types free-form text -> opponent player types.
#include <rcsc/player/freeform_parser.h>

#include <rcsc/message/player_types_text.h>
#include <rcsc/param/player_param.h>
#include <rcsc/player/world_model.h>

#include <iostream>

namespace rcsc {

FreeformParser::FreeformParser(const WorldModel& world) : world_(world) {}

bool FreeformParser::parse(const std::string& text, WorldModel& world) const {
    // Only the world given at construction is accepted; any other is refused with a stderr message
    // and left unchanged.
    if (&world != &world_) {
        std::cerr << "FreeformParser: called with another world model; ignored" << std::endl;
        return false;
    }
    const std::optional<std::array<int, MAX_PLAYER>> types = parse_player_types_text(text);
    if (!types) return false;
    const int n_types = PlayerParam::i().playerTypes();
    // All entries are checked before any is applied, so one out-of-range type changes nothing; -1
    // passes.
    for (int t : *types) {
        if (t < -1 || t >= n_types) return false;  // a type the server never announced
    }
    for (int unum = 1; unum <= MAX_PLAYER; ++unum) {
        // Entry unum - 1 holds opponent unum's type, e.g. index 0 for number 1.
        world.setOpponentPlayerType(unum, (*types)[unum - 1]);
    }
    return true;
}

}  // namespace rcsc
