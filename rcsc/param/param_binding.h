// Shared reading of the server's "(name value)(name value)..." parameter messages into the
// members of a parameter class. Internal to rcsc/param.
#ifndef RCSC_PARAM_PARAM_BINDING_H
#define RCSC_PARAM_PARAM_BINDING_H

#include <rcsc/protocol/sexp.h>

#include <cmath>
#include <initializer_list>
#include <limits>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>

namespace rcsc {

/// Maps the server's parameter names to members of `Owner` and sets them from message pairs.
/// Built once per class (a function-local static), read-only afterwards.
template <class Owner>
class ParamBinding {
public:
    /// A member that a parameter name writes to.
    using Member = std::variant<double Owner::*, int Owner::*, bool Owner::*, std::string Owner::*>;

    /// The binding of every name in `fields`.
    ParamBinding(std::initializer_list<std::pair<std::string_view, Member>> fields)
        : fields_(fields.begin(), fields.end()) {}

    /// True when `name` is bound to a member.
    bool knows(std::string_view name) const { return fields_.count(name) != 0; }

    /// Sets `owner`'s member from every `(name value)` child of `msg` after the head. Unknown
    /// names are skipped; a malformed pair or value keeps the member unchanged and is reported
    /// on standard error as coming from `who`. Returns the number of members set.
    int readPairs(Owner& owner, const SExp& msg, std::string_view who) const {
        int count = 0;
        for (std::size_t i = 1; i < msg.size(); ++i) {
            const SExp& pair = msg[i];
            if (!pair.isList() || pair.size() != 2 || !pair[0].isAtom()) {
                report_bad_message(who, "malformed parameter pair", describe(pair));
                continue;
            }
            const auto it = fields_.find(pair[0].text());
            if (it == fields_.end()) continue;  // newer servers add names; older ones drop some
            if (set(owner, it->second, pair[1])) {
                ++count;
            } else {
                report_bad_message(who, "bad value for " + pair[0].text(), describe(pair[1]));
            }
        }
        return count;
    }

private:
    static std::string describe(const SExp& e) {
        if (!e.isList()) return e.text();
        std::string out = "(";
        for (std::size_t i = 0; i < e.size(); ++i) {
            if (i > 0) out += ' ';
            out += e[i].isList() ? std::string("(...)") : e[i].text();
        }
        return out + ")";
    }

    static bool set(Owner& owner, const Member& member, const SExp& value) {
        if (const auto* d = std::get_if<double Owner::*>(&member)) {
            const std::optional<double> v = value.number();
            if (!v) return false;
            owner.*(*d) = *v;
            return true;
        }
        if (const auto* n = std::get_if<int Owner::*>(&member)) {
            const std::optional<long> v = value.integer();
            if (!v || *v < std::numeric_limits<int>::min() || *v > std::numeric_limits<int>::max()) {
                return false;
            }
            owner.*(*n) = static_cast<int>(*v);
            return true;
        }
        if (const auto* b = std::get_if<bool Owner::*>(&member)) {
            // The server prints booleans as 0/1; older configurations wrote true/false.
            if (value.isAtom() && (value.text() == "true" || value.text() == "on")) {
                owner.*(*b) = true;
                return true;
            }
            if (value.isAtom() && (value.text() == "false" || value.text() == "off")) {
                owner.*(*b) = false;
                return true;
            }
            const std::optional<double> v = value.number();
            if (!v) return false;
            owner.*(*b) = (*v != 0.0);
            return true;
        }
        const auto* s = std::get_if<std::string Owner::*>(&member);
        if (value.isList()) return false;
        owner.*(*s) = value.text();
        return true;
    }

    std::unordered_map<std::string_view, Member> fields_;
};

}  // namespace rcsc

#endif
