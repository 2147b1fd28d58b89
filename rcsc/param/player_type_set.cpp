/*
 * Stores received player types by id. Text goes through parse_sexp to the SExp overload, which
 * checks the head and reports a wrong one itself, then lets PlayerType::parse read the fields
 * before insert stores the result. Lookups return stored types, and id 0 falls back to a default
 * type built from ServerParam::i().
 */
#include <rcsc/param/player_type_set.h>

#include <string>

namespace rcsc {

PlayerTypeSet& PlayerTypeSet::instance() {
    static PlayerTypeSet s_instance;
    return s_instance;
}

bool PlayerTypeSet::parse(const SExp& msg, const ServerParam& sp) {
    if (msg.head() != "player_type") {
        report_bad_message("player_type", "not a player_type message", msg.head());
        return false;
    }
    PlayerType type(sp);
    if (!type.parse(msg, sp)) return false;  // already reported
    insert(type);
    return true;
}

bool PlayerTypeSet::parse(std::string_view text, const ServerParam& sp) {
    std::string error;
    const std::optional<SExp> msg = parse_sexp(text, &error);
    if (!msg) {
        report_bad_message("player_type", error, text);
        return false;
    }
    return parse(*msg, sp);
}

void PlayerTypeSet::insert(const PlayerType& type) {
    const auto it = types_.find(type.id());
    if (it != types_.end()) {
        it->second = type;  // keeps the address others may hold
    } else {
        types_.emplace(type.id(), type);
    }
}

const PlayerType* PlayerTypeSet::get(int id) const {
    const auto it = types_.find(id);
    if (it != types_.end()) return &it->second;
    // An unknown id other than 0 gives null, while id 0 always resolves, even before any message
    // arrives.
    return id == 0 ? &defaultType() : nullptr;
}

const PlayerType& PlayerTypeSet::defaultType() const {
    const auto it = types_.find(0);
    if (it != types_.end()) return it->second;
    const ServerParam& sp = ServerParam::i();
    // The fallback is rebuilt only when the server parameter revision changes, so it follows later
    // server_param updates while keeping one address.
    if (fallback_revision_ != sp.revision()) {
        fallback_default_ = PlayerType(sp);
        fallback_revision_ = sp.revision();
    }
    return fallback_default_;
}

}  // namespace rcsc
