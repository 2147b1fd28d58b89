// The player types the server announced, by id.
#ifndef RCSC_PARAM_PLAYER_TYPE_SET_H
#define RCSC_PARAM_PLAYER_TYPE_SET_H

#include <rcsc/param/player_type.h>
#include <rcsc/protocol/sexp.h>

#include <map>
#include <string_view>

namespace rcsc {

/// Every player type received in `(player_type ...)` messages. One process-wide instance,
/// `PlayerTypeSet::i()`. Types are held by value in a std::map, so their addresses stay
/// valid while later types arrive (a re-sent id overwrites its entry in place).
class PlayerTypeSet {
public:
    /// An empty set.
    PlayerTypeSet() = default;

    /// The process-wide set, read-only.
    static const PlayerTypeSet& i() { return instance(); }
    /// The process-wide set, writable: for the message parser and for tests.
    static PlayerTypeSet& instance();

    /// Reads one `(player_type ...)` message with the parameters of `sp` and stores the type
    /// under its id. Returns false (and reports on standard error) when the message is not a
    /// usable player_type message.
    bool parse(const SExp& msg, const ServerParam& sp = ServerParam::i());
    /// The same from the message text.
    bool parse(std::string_view text, const ServerParam& sp = ServerParam::i());
    /// Stores `type` under its id, replacing an earlier one.
    void insert(const PlayerType& type);
    /// Forgets every type (for tests).
    void clear() { types_.clear(); }

    /// The received types in ascending id.
    const std::map<int, PlayerType>& playerTypeMap() const { return types_; }
    /// The type with `id`; for id 0 the default type even before it arrived; null otherwise.
    const PlayerType* get(int id) const;
    /// Type 0 as received, or until then the default type built from ServerParam::i()
    /// (rebuilt whenever ServerParam::i() changes).
    const PlayerType& defaultType() const;

private:
    std::map<int, PlayerType> types_;
    // Fallback default type and the ServerParam::i() revision it was built from.
    mutable PlayerType fallback_default_;
    mutable int fallback_revision_ = -1;
};

}  // namespace rcsc

#endif
