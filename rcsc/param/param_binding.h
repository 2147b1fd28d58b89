// Shared reading of the server's "(name value)(name value)..." parameter messages into the
// members of a parameter class. Internal to rcsc/param.
#ifndef RCSC_PARAM_PARAM_BINDING_H
#define RCSC_PARAM_PARAM_BINDING_H

#include <rcsc/protocol/sexp.h>

#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <limits>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>

namespace rcsc {

/// The values a numeric parameter can meaningfully take: an interval whose ends may each be
/// open, optionally without zero. A received value outside it is refused like a malformed one.
struct ParamRange {
    double lo = -std::numeric_limits<double>::max();  ///< lower end
    double hi = std::numeric_limits<double>::max();   ///< upper end
    bool lo_open = false;                             ///< lo itself is refused
    bool hi_open = false;                             ///< hi itself is refused
    bool zero_refused = false;                        ///< 0 is refused even inside [lo, hi]

    /// Any finite value.
    static constexpr ParamRange any() { return ParamRange{}; }
    /// [lo, hi].
    static constexpr ParamRange closed(double lo, double hi) { return {lo, hi, false, false, false}; }
    /// (lo, hi].
    static constexpr ParamRange aboveUpTo(double lo, double hi) { return {lo, hi, true, false, false}; }
    /// [lo, hi).
    static constexpr ParamRange fromBelow(double lo, double hi) { return {lo, hi, false, true, false}; }
    /// [lo, hi] without 0.
    static constexpr ParamRange nonZero(double lo, double hi) { return {lo, hi, false, false, true}; }

    /// True when `v` lies in the range (never for NaN).
    bool contains(double v) const {
        if (lo_open ? !(v > lo) : !(v >= lo)) return false;
        if (hi_open ? !(v < hi) : !(v <= hi)) return false;
        return !(zero_refused && v == 0.0);
    }
    /// The range as text for reports, e.g. "[0, 1)".
    std::string text() const {
        char buf[96];
        std::snprintf(buf, sizeof(buf), "%c%g, %g%c%s", lo_open ? '(' : '[', lo, hi,
                      hi_open ? ')' : ']', zero_refused ? " without 0" : "");
        return buf;
    }
};

/// The range families the parameter tables share.
namespace param_range {
/// Share of the velocity kept per cycle: keeping all of it would make every geometric series
/// (distance to stop, top speed) infinite.
inline constexpr ParamRange DECAY = ParamRange::fromBelow(0.0, 1.0);
/// Probabilities, efficiencies, effort and recovery values, thresholds as shares of stamina_max.
inline constexpr ParamRange UNIT = ParamRange::closed(0.0, 1.0);
/// Radii and margins of bodies (metres): positive, below a player's step of ten metres.
inline constexpr ParamRange SIZE = ParamRange::aboveUpTo(0.0, 10.0);
/// Lengths on and around the pitch that may be zero (metres).
inline constexpr ParamRange LENGTH = ParamRange::closed(0.0, 1000.0);
/// Lengths the physics divides by (metres).
inline constexpr ParamRange REACH = ParamRange::aboveUpTo(0.0, 1000.0);
/// Top speeds and accelerations (metres per cycle): a body that cannot move is no player.
inline constexpr ParamRange SPEED = ParamRange::aboveUpTo(0.0, 100.0);
/// Speeds that may be zero (metres per cycle).
inline constexpr ParamRange SPEED_OR_ZERO = ParamRange::closed(0.0, 100.0);
/// Largest command powers.
inline constexpr ParamRange POWER = ParamRange::aboveUpTo(0.0, 1.0e4);
/// Smallest command powers (the negative end of the power range).
inline constexpr ParamRange NEG_POWER = ParamRange::closed(-1.0e4, 0.0);
/// Powers that may be zero (tackles).
inline constexpr ParamRange POWER_OR_ZERO = ParamRange::closed(0.0, 1.0e4);
/// Acceleration per unit of power: at most one metre per cycle per unit.
inline constexpr ParamRange POWER_RATE = ParamRange::aboveUpTo(0.0, 1.0);
/// Noise factors and multipliers.
inline constexpr ParamRange NOISE = ParamRange::closed(0.0, 100.0);
/// Largest angle of a command or of the neck (degrees).
inline constexpr ParamRange POS_ANGLE = ParamRange::closed(0.0, 180.0);
/// Smallest angle of a command or of the neck (degrees).
inline constexpr ParamRange NEG_ANGLE = ParamRange::closed(-180.0, 0.0);
/// Stamina amounts.
inline constexpr ParamRange STAMINA = ParamRange::closed(0.0, 1.0e6);
/// Turn reduction with speed: a negative moment would turn faster the faster one runs and
/// divide by zero at some speed.
inline constexpr ParamRange MOMENT = ParamRange::closed(0.0, 1000.0);
/// Quantisation steps: finer than a micrometre overflows the logarithmic quantisation.
inline constexpr ParamRange QUANTIZE = ParamRange::closed(1.0e-6, 10.0);
/// Cycle counts, wait periods and message counts.
inline constexpr ParamRange COUNT = ParamRange::closed(0.0, 1.0e6);
/// Intervals of the server clock (milliseconds): zero would divide by zero.
inline constexpr ParamRange STEP = ParamRange::closed(1.0, 1.0e5);
/// Catch-length stretch of a type: the sure catch length is catchable_area_l * (2 - stretch).
inline constexpr ParamRange STRETCH = ParamRange::aboveUpTo(0.0, 2.0);
/// Exponents of the tackle and foul probabilities.
inline constexpr ParamRange EXPONENT = ParamRange::closed(0.0, 100.0);
}  // namespace param_range

/// Maps the server's parameter names to members of `Owner` and sets them from message pairs.
/// Built once per class (a function-local static), read-only afterwards.
template <class Owner>
class ParamBinding {
public:
    /// A member that a parameter name writes to.
    using Member = std::variant<double Owner::*, int Owner::*, bool Owner::*, std::string Owner::*>;

    /// One row of the table: the server's name, the member and, for numbers, the values the
    /// member accepts.
    struct Field {
        std::string_view name;              ///< the server's parameter name
        Member member;                      ///< the member it sets
        ParamRange range = ParamRange{};    ///< accepted numbers (ignored for bool and string)
    };

    /// The binding of every row of `fields`.
    ParamBinding(std::initializer_list<Field> fields) {
        for (const Field& f : fields) fields_.emplace(f.name, Entry{f.member, f.range});
    }

    /// True when `name` is bound to a member.
    bool knows(std::string_view name) const { return fields_.count(name) != 0; }

    /// Sets `owner`'s member from every `(name value)` child of `msg` after the head. Unknown
    /// names are skipped; a malformed pair, a malformed value or a number outside the name's
    /// range keeps the member unchanged and is reported in one line on standard error as
    /// coming from `who`. Returns the number of members set.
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
            switch (set(owner, it->second, pair[1])) {
            case Outcome::Set:
                ++count;
                break;
            case Outcome::Malformed:
                report_bad_message(who, "bad value for " + pair[0].text(), describe(pair[1]));
                break;
            case Outcome::OutOfRange:
                report_bad_message(who,
                                   pair[0].text() + " outside " + it->second.range.text()
                                       + ", kept " + current(owner, it->second.member),
                                   describe(pair[1]));
                break;
            }
        }
        return count;
    }

private:
    struct Entry {
        Member member;
        ParamRange range;
    };
    enum class Outcome { Set, Malformed, OutOfRange };

    static std::string current(const Owner& owner, const Member& member) {
        char buf[48];
        if (const auto* d = std::get_if<double Owner::*>(&member)) {
            std::snprintf(buf, sizeof(buf), "%g", owner.*(*d));
        } else if (const auto* n = std::get_if<int Owner::*>(&member)) {
            std::snprintf(buf, sizeof(buf), "%d", owner.*(*n));
        } else {
            return "the previous value";
        }
        return buf;
    }

    static std::string describe(const SExp& e) {
        if (!e.isList()) return e.text();
        std::string out = "(";
        for (std::size_t i = 0; i < e.size(); ++i) {
            if (i > 0) out += ' ';
            out += e[i].isList() ? std::string("(...)") : e[i].text();
        }
        return out + ")";
    }

    static Outcome set(Owner& owner, const Entry& entry, const SExp& value) {
        const Member& member = entry.member;
        if (const auto* d = std::get_if<double Owner::*>(&member)) {
            const std::optional<double> v = value.number();
            if (!v) return Outcome::Malformed;
            if (!entry.range.contains(*v)) return Outcome::OutOfRange;
            owner.*(*d) = *v;
            return Outcome::Set;
        }
        if (const auto* n = std::get_if<int Owner::*>(&member)) {
            const std::optional<long> v = value.integer();
            if (!v || *v < std::numeric_limits<int>::min() || *v > std::numeric_limits<int>::max()) {
                return Outcome::Malformed;
            }
            if (!entry.range.contains(static_cast<double>(*v))) return Outcome::OutOfRange;
            owner.*(*n) = static_cast<int>(*v);
            return Outcome::Set;
        }
        if (const auto* b = std::get_if<bool Owner::*>(&member)) {
            // The server prints booleans as 0/1; older configurations wrote true/false.
            if (value.isAtom() && (value.text() == "true" || value.text() == "on")) {
                owner.*(*b) = true;
                return Outcome::Set;
            }
            if (value.isAtom() && (value.text() == "false" || value.text() == "off")) {
                owner.*(*b) = false;
                return Outcome::Set;
            }
            const std::optional<double> v = value.number();
            if (!v) return Outcome::Malformed;
            owner.*(*b) = (*v != 0.0);
            return Outcome::Set;
        }
        const auto* s = std::get_if<std::string Owner::*>(&member);
        if (value.isList()) return Outcome::Malformed;
        owner.*(*s) = value.text();
        return Outcome::Set;
    }

    std::unordered_map<std::string_view, Entry> fields_;
};

}  // namespace rcsc

#endif
