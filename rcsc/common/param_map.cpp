/*
 * Implements option registration and help output. Each Registrar overload wraps a non-null target
 * in a concrete ParamEntity subclass (int, real, string, bool or switch), which records the
 * target's current value as its default text and later converts text into the target.
 * ParamMap::add keeps the entities in registration order and indexes them by long name and, when
 * present, by short name, rejecting names already in use. Lookups return a null handle on a miss,
 * and printHelp walks the ordered list twice so that all descriptions start in one column.
 */
#include <rcsc/common/param_map.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <iostream>
#include <sstream>

namespace rcsc {

namespace {

// Lowercases byte by byte; each char is cast to unsigned char first because std::tolower on a
// negative char value is undefined.
std::string to_lower(std::string s)
{
    for (char& c : s) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return s;
}

// Whole-string integer conversion: "12", "-3", "0x8000". Leading zeros stay decimal, so "010"
// is ten, not eight.
bool parse_int_text(const std::string& text, int* value)
{
    // Leading whitespace is rejected here because strtol would skip it silently, so " 5" fails.
    // The target is left unchanged on every failure path.
    if (text.empty() || std::isspace(static_cast<unsigned char>(text[0]))) {
        return false;
    }
    // The hex prefix is looked for after an optional sign. With "-0x10", digits is 1, text[1] is
    // '0', text[2] is 'x' and the size 5 exceeds 3, so the base is 16 and the value is -16.
    std::size_t digits = (text[0] == '-' || text[0] == '+') ? 1 : 0;
    int base = 10;
    // At least one character must follow "0x". Alone, "0x" stays base 10, strtol stops at 'x', and
    // the trailing-text check rejects it.
    if (text.size() > digits + 2 && text[digits] == '0' && (text[digits + 1] == 'x' || text[digits + 1] == 'X')) {
        base = 16;
    }
    errno = 0;
    char* end = nullptr;
    const long v = std::strtol(text.c_str(), &end, base);
    // errno catches overflow of long itself, the end checks reject no digits or trailing text such
    // as "12abc", and the INT_MIN/INT_MAX bounds matter where long is wider than int.
    if (errno != 0 || end == text.c_str() || *end != '\0' || v < INT_MIN || v > INT_MAX) {
        return false;
    }
    *value = static_cast<int>(v);
    return true;
}

bool parse_double_text(const std::string& text, double* value)
{
    // As with ints, leading whitespace is rejected before strtod can skip it.
    if (text.empty() || std::isspace(static_cast<unsigned char>(text[0]))) {
        return false;
    }
    errno = 0;
    char* end = nullptr;
    const double v = std::strtod(text.c_str(), &end);
    // isfinite rejects "inf" and "nan" spellings, which strtod otherwise accepts; overflow to
    // infinity is also caught by errno.
    if (errno != 0 || end == text.c_str() || *end != '\0' || !std::isfinite(v)) {
        return false;
    }
    *value = v;
    return true;
}

// Uses default stream formatting (six significant digits), so a default of 0.123456789 is shown as
// "0.123457".
std::string double_text(double v)
{
    std::ostringstream os;
    os << v;
    return os.str();
}

class IntParam : public ParamEntity {
public:
    // The default text is captured from the target when the option is registered; later changes to
    // the target do not alter the help.
    IntParam(const std::string& l, const std::string& s, int* t, const std::string& d)
        : ParamEntity(l, s, d, std::to_string(*t)), target_(t) {}
    bool setValue(const std::string& value) override { return parse_int_text(value, target_); }
    std::string valueHint() const override { return "<int>"; }

private:
    int* target_;
};

class DoubleParam : public ParamEntity {
public:
    DoubleParam(const std::string& l, const std::string& s, double* t, const std::string& d)
        : ParamEntity(l, s, d, double_text(*t)), target_(t) {}
    bool setValue(const std::string& value) override { return parse_double_text(value, target_); }
    std::string valueHint() const override { return "<real>"; }

private:
    double* target_;
};

class StringParam : public ParamEntity {
public:
    // The default is quoted so that an empty string still shows visibly as "" in the help.
    StringParam(const std::string& l, const std::string& s, std::string* t, const std::string& d)
        : ParamEntity(l, s, d, "\"" + *t + "\""), target_(t) {}
    // Any text is accepted, the empty string included, so this never fails.
    bool setValue(const std::string& value) override
    {
        *target_ = value;
        return true;
    }
    std::string valueHint() const override { return "<string>"; }

private:
    std::string* target_;
};

class BoolParam : public ParamEntity {
public:
    // is_switch only changes isSwitch() and the help hint; both kinds accept on/off words and both
    // accept setOn().
    BoolParam(const std::string& l, const std::string& s, bool* t, const std::string& d, bool is_switch)
        : ParamEntity(l, s, d, *t ? "on" : "off"), target_(t), switch_(is_switch) {}
    bool isSwitch() const override { return switch_; }
    bool isBool() const override { return true; }
    bool setValue(const std::string& value) override { return parse_bool_text(value, target_); }
    bool setOn() override
    {
        *target_ = true;
        return true;
    }
    // An empty hint makes printHelp omit the placeholder after a switch's names.
    std::string valueHint() const override { return switch_ ? "" : "<on|off>"; }

private:
    bool* target_;
    bool switch_;
};

}  // namespace

// Words are compared after lowercasing, so "ON" and "True" are accepted; any other text fails and
// leaves the target unchanged.
bool parse_bool_text(const std::string& text, bool* value)
{
    const std::string t = to_lower(text);
    if (t == "on" || t == "true" || t == "1") {
        *value = true;
        return true;
    }
    if (t == "off" || t == "false" || t == "0") {
        *value = false;
        return true;
    }
    return false;
}

// A null target is skipped without a message, since it never reaches add(). Returning *this lets
// the calls be chained.
ParamMap::Registrar& ParamMap::Registrar::operator()(const std::string& long_name, const std::string& short_name,
                                                      int* target, const std::string& description)
{
    if (target) {
        map_.add(ParamEntityPtr(new IntParam(long_name, short_name, target, description)));
    }
    return *this;
}

ParamMap::Registrar& ParamMap::Registrar::operator()(const std::string& long_name, const std::string& short_name,
                                                      double* target, const std::string& description)
{
    if (target) {
        map_.add(ParamEntityPtr(new DoubleParam(long_name, short_name, target, description)));
    }
    return *this;
}

ParamMap::Registrar& ParamMap::Registrar::operator()(const std::string& long_name, const std::string& short_name,
                                                      bool* target, const std::string& description)
{
    if (target) {
        map_.add(ParamEntityPtr(new BoolParam(long_name, short_name, target, description, false)));
    }
    return *this;
}

ParamMap::Registrar& ParamMap::Registrar::operator()(const std::string& long_name, const std::string& short_name,
                                                      std::string* target, const std::string& description)
{
    if (target) {
        map_.add(ParamEntityPtr(new StringParam(long_name, short_name, target, description)));
    }
    return *this;
}

// Same as the bool overload except that the entity is marked as a switch.
ParamMap::Registrar& ParamMap::Registrar::operator()(const std::string& long_name, const std::string& short_name,
                                                      BoolSwitch target, const std::string& description)
{
    if (target.target()) {
        map_.add(ParamEntityPtr(new BoolParam(long_name, short_name, target.target(), description, true)));
    }
    return *this;
}

// The registrar holds a reference to this map, which is one reason copying a ParamMap is disabled.
ParamMap::ParamMap() : registrar_(*this) {}

ParamMap::ParamMap(const std::string& title) : title_(title), registrar_(*this) {}

bool ParamMap::add(ParamEntityPtr entity)
{
    if (!entity || entity->longName().empty()) {
        std::cerr << "ParamMap: option without a name ignored" << std::endl;
        return false;
    }
    // Both names are checked before anything is inserted, so a clash leaves every index unchanged.
    // A clash on the short name alone also rejects the option, though the message names only the
    // long name.
    if (long_map_.count(entity->longName())
        || (!entity->shortName().empty() && short_map_.count(entity->shortName()))) {
        std::cerr << "ParamMap: option --" << entity->longName() << " registered twice, the second is ignored"
                  << std::endl;
        return false;
    }
    // params_ keeps registration order for the help, while the maps serve lookups.
    params_.push_back(entity);
    long_map_[entity->longName()] = entity;
    // Empty short names are never indexed, so any number of options may lack one.
    if (!entity->shortName().empty()) {
        short_map_[entity->shortName()] = entity;
    }
    return true;
}

ParamEntityPtr ParamMap::findLongName(const std::string& long_name) const
{
    const auto it = long_map_.find(long_name);
    return it == long_map_.end() ? ParamEntityPtr() : it->second;
}

ParamEntityPtr ParamMap::findShortName(const std::string& short_name) const
{
    if (short_name.empty()) {
        return ParamEntityPtr();
    }
    const auto it = short_map_.find(short_name);
    return it == short_map_.end() ? ParamEntityPtr() : it->second;
}

std::ostream& ParamMap::printHelp(std::ostream& os, bool with_default) const
{
    if (!title_.empty()) {
        os << title_ << ":\n";
    }
    // Names and value hints form a left column padded to a common width, so the
    // descriptions line up.
    std::vector<std::string> heads;
    // The column width is the longest head. For "  --port [ -p ] <int>" (21) and "  --host
    // <string>" (17), the padding is 2 and 6 spaces, so both descriptions start at column 23.
    std::size_t width = 0;
    for (const ParamEntityPtr& p : params_) {
        std::string head = "  --" + p->longName();
        if (!p->shortName().empty()) {
            head += " [ -" + p->shortName() + " ]";
        }
        if (!p->valueHint().empty()) {
            head += " " + p->valueHint();
        }
        width = std::max(width, head.size());
        heads.push_back(head);
    }
    for (std::size_t i = 0; i < params_.size(); ++i) {
        const ParamEntityPtr& p = params_[i];
        os << heads[i] << std::string(width - heads[i].size() + 2, ' ') << p->description();
        if (with_default) {
            // The space before "(default: ...)" is added only after a non-empty description, to
            // avoid a double gap.
            os << (p->description().empty() ? "" : " ") << "(default: " << p->defaultText() << ")";
        }
        os << '\n';
    }
    return os << std::flush;
}

}  // namespace rcsc
