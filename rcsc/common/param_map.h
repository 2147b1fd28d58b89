// A named group of command-line options bound to variables.
#ifndef RCSC_COMMON_PARAM_MAP_H
#define RCSC_COMMON_PARAM_MAP_H

#include <boost/shared_ptr.hpp>

#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace rcsc {

/// Marks a bool target as a switch: given alone on the command line it means "on"; it may
/// still take an explicit on/off/true/false/1/0 value.
class BoolSwitch {
public:
    /// Wraps the switch's target (not owned).
    explicit BoolSwitch(bool* target) : target_(target) {}
    /// The wrapped target.
    bool* target() const { return target_; }

private:
    bool* target_;
};

/// One registered option: its names, description, default text and how to store a value.
class ParamEntity {
public:
    virtual ~ParamEntity() = default;

    /// Long name, used as `--name`.
    const std::string& longName() const { return long_name_; }
    /// Short name, used as `-x`; may be empty.
    const std::string& shortName() const { return short_name_; }
    /// One-line description for the help.
    const std::string& description() const { return description_; }
    /// The target's value at registration time, as text.
    const std::string& defaultText() const { return default_text_; }

    /// True when the option may be given without a value (meaning "on").
    virtual bool isSwitch() const { return false; }
    /// True for any bool option: a following on/off word is taken as its value.
    virtual bool isBool() const { return false; }
    /// Converts and stores `value`; false (target unchanged) when it is malformed.
    virtual bool setValue(const std::string& value) = 0;
    /// Stores the value meaning "given alone"; false for options that need a value.
    virtual bool setOn() { return false; }
    /// Placeholder shown after the names in the help, e.g. "<int>"; empty for switches.
    virtual std::string valueHint() const = 0;

protected:
    ParamEntity(const std::string& long_name, const std::string& short_name, const std::string& description,
                const std::string& default_text)
        : long_name_(long_name), short_name_(short_name), description_(description), default_text_(default_text) {}

private:
    std::string long_name_;
    std::string short_name_;
    std::string description_;
    std::string default_text_;
};

/// Shared handle of a registered option.
typedef boost::shared_ptr<ParamEntity> ParamEntityPtr;

/// Parses a switch word (on/off/true/false/1/0, any case). False when `text` is none of them.
bool parse_bool_text(const std::string& text, bool* value);

/// A titled group of options. Registration is chained:
/// `map.add()("port", "p", &port, "server port")("goalie", "g", BoolSwitch(&goalie));`
/// The targets must outlive the map's use by a CmdLineParser.
class ParamMap {
public:
    /// Registration helper returned by add(); each call registers one option.
    class Registrar {
    public:
        /// Binds the registrar to its map.
        explicit Registrar(ParamMap& map) : map_(map) {}
        /// Registers an int option (decimal, or hexadecimal with a 0x prefix).
        Registrar& operator()(const std::string& long_name, const std::string& short_name, int* target,
                              const std::string& description = "");
        /// Registers a real-valued option.
        Registrar& operator()(const std::string& long_name, const std::string& short_name, double* target,
                              const std::string& description = "");
        /// Registers a bool option taking on/off/true/false/1/0 (alone it also means on).
        Registrar& operator()(const std::string& long_name, const std::string& short_name, bool* target,
                              const std::string& description = "");
        /// Registers a string option (any text, the empty string included via --name=).
        Registrar& operator()(const std::string& long_name, const std::string& short_name, std::string* target,
                              const std::string& description = "");
        /// Registers a switch: alone means on.
        Registrar& operator()(const std::string& long_name, const std::string& short_name, BoolSwitch target,
                              const std::string& description = "");

    private:
        ParamMap& map_;
    };

    /// An untitled map; its help is empty when it has no options.
    ParamMap();
    /// A map whose help starts with "<title>:".
    explicit ParamMap(const std::string& title);
    ParamMap(const ParamMap&) = delete;
    ParamMap& operator=(const ParamMap&) = delete;

    /// Starts a chain of registrations.
    Registrar& add() { return registrar_; }
    /// Registers an already built option. A null entity, an empty long name or a name already
    /// in use is reported on stderr and ignored (false).
    bool add(ParamEntityPtr entity);

    /// The title given at construction.
    const std::string& title() const { return title_; }
    /// Options in registration order.
    const std::vector<ParamEntityPtr>& params() const { return params_; }
    /// The option with this long name, or null.
    ParamEntityPtr findLongName(const std::string& long_name) const;
    /// The option with this short name, or null (the empty name never matches).
    ParamEntityPtr findShortName(const std::string& short_name) const;

    /// Writes the title line "<title>:" (when titled) then one line per option:
    /// "  --long [ -s ] <value>  description (default: v)".
    std::ostream& printHelp(std::ostream& os, bool with_default = true) const;

private:
    std::string title_;
    Registrar registrar_;
    std::vector<ParamEntityPtr> params_;
    std::map<std::string, ParamEntityPtr> long_map_;
    std::map<std::string, ParamEntityPtr> short_map_;
};

}  // namespace rcsc

#endif
