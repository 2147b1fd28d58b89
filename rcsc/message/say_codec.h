// Character-level encoding shared by every say-message kind: the 71-character digit alphabet,
// fixed-width base-71 numbers, and the quantisers that turn field values into digits.
// Used by the message classes and their parsers; team code has no reason to include it.
#ifndef RCSC_MESSAGE_SAY_CODEC_H
#define RCSC_MESSAGE_SAY_CODEC_H

#include <rcsc/geom/angle_deg.h>
#include <rcsc/geom/vector_2d.h>

#include <cstdint>
#include <optional>
#include <string>

namespace rcsc {
namespace say_codec {

/// The digits of a payload, value 0..70 in this order. The server accepts these plus "(", ")" and
/// blank in a say; those three are left out so a payload never disturbs the S-expression around it.
constexpr char ALPHABET[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz.+-*/?<>_";
/// Number of digits in the alphabet.
constexpr int BASE = 71;
/// Widest payload (in digits) whose values fit a uint64: 71^10 would overflow.
constexpr int MAX_DIGITS = 9;

/// Value of `c` as a payload digit, or -1 when `c` is not in the alphabet (the NUL end included).
int digit_value(char c);

/// 71^width for 0 <= width <= MAX_DIGITS.
std::uint64_t digit_capacity(int width);

/// Appends `value` as exactly `width` base-71 digits, most significant first. False (nothing
/// appended) when width is outside 1..MAX_DIGITS or value does not fit.
bool write_digits(std::uint64_t value, int width, std::string& to);

/// Reads `width` base-71 digits from `s`. Empty when a character is not a digit, which also
/// catches a text shorter than `width` (its NUL terminator is not a digit).
std::optional<std::uint64_t> read_digits(const char* s, int width);

/// A uniform grid over [min, max] at `step`; encoding clamps into the range and rounds to the
/// nearest grid point, so the error inside the range is at most step / 2.
struct Quantizer {
    double min_;   ///< first grid value
    double max_;   ///< last grid value
    double step_;  ///< grid spacing

    /// Number of grid values, both ends included.
    std::uint64_t count() const;
    /// Grid index of `v` (clamped); empty when `v` is not finite.
    std::optional<std::uint64_t> index(double v) const;
    /// Grid value of `index` (< count()).
    double value(std::uint64_t index) const;
};

/// Two independent quantisers, one per axis.
struct Grid2D {
    Quantizer x_;  ///< x axis
    Quantizer y_;  ///< y axis
};

/// Field positions: x in [-55, 55], y in [-37, 37] (the pitch plus 2.5 m margin, rounded up).
constexpr Grid2D POS10{{-55.0, 55.0, 0.1}, {-37.0, 37.0, 0.1}};
/// Field positions at 0.2 m.
constexpr Grid2D POS20{{-55.0, 55.0, 0.2}, {-37.0, 37.0, 0.2}};
/// Field positions at 0.25 m.
constexpr Grid2D POS25{{-55.0, 55.0, 0.25}, {-37.0, 37.0, 0.25}};
/// Field positions at 0.5 m.
constexpr Grid2D POS50{{-55.0, 55.0, 0.5}, {-37.0, 37.0, 0.5}};
/// Velocities, each axis in [-3, 3] m/cycle (the ball's speed_max is 3) at 0.02.
constexpr Grid2D VEL02{{-3.0, 3.0, 0.02}, {-3.0, 3.0, 0.02}};
/// Velocities at 0.04.
constexpr Grid2D VEL04{{-3.0, 3.0, 0.04}, {-3.0, 3.0, 0.04}};
/// Velocities at 0.06.
constexpr Grid2D VEL06{{-3.0, 3.0, 0.06}, {-3.0, 3.0, 0.06}};
/// Opponent goalie positions near their goal: x in [35.8, 53], y in [-21, 21] at 0.2.
constexpr Grid2D GBOX20{{35.8, 53.0, 0.2}, {-21.0, 21.0, 0.2}};
/// Line x coordinates in [-55, 55] at 0.1.
constexpr Quantizer X10{-55.0, 55.0, 0.1};

/// Builds a mixed-radix number, first field least significant.
class Packer {
public:
    /// True on success; false when a value cannot be encoded (then the packer is spoiled).
    bool ok() const { return ok_; }
    /// The packed number.
    std::uint64_t value() const { return value_; }
    /// Product of the radices pushed so far: the number of distinct payloads of this layout.
    std::uint64_t capacity() const { return capacity_; }

    /// Pushes `v` in [min, max]; out of range spoils the packer (uniform numbers are never clamped).
    bool integer(int& v, int min, int max);
    /// Pushes a flag.
    bool flag(bool& b);
    /// Pushes a quantised scalar.
    bool scalar(double& v, const Quantizer& q);
    /// Pushes a quantised point; an invalidated or non-finite vector spoils the packer.
    bool point(Vector2D& v, const Grid2D& g);
    /// Pushes a direction at `step_deg` (360 divisible by it).
    bool angle(AngleDeg& a, int step_deg);

private:
    bool push(std::uint64_t digit, std::uint64_t radix);

    std::uint64_t value_ = 0;
    std::uint64_t capacity_ = 1;
    bool ok_ = true;
};

/// Takes a mixed-radix number apart in the order a Packer built it; same method names, so one
/// layout function serves both directions.
class Unpacker {
public:
    /// Starts from the number read from the digits.
    explicit Unpacker(std::uint64_t value) : rest_(value) {}
    /// True when every field was read and nothing is left over (a payload at or above the
    /// layout's capacity is not one the encoder can produce).
    bool finished() const { return rest_ == 0; }

    /// Pops an integer in [min, max].
    bool integer(int& v, int min, int max);
    /// Pops a flag.
    bool flag(bool& b);
    /// Pops a quantised scalar.
    bool scalar(double& v, const Quantizer& q);
    /// Pops a quantised point.
    bool point(Vector2D& v, const Grid2D& g);
    /// Pops a direction at `step_deg`.
    bool angle(AngleDeg& a, int step_deg);

private:
    std::uint64_t pop(std::uint64_t radix);

    std::uint64_t rest_;
};

/// Encodes `payload` through its layout and appends header + digits (`length` characters in
/// all) to `to`; false and nothing appended when a value cannot be encoded or does not fit.
template <class Payload>
bool append_message(char header, int length, Payload payload, std::string& to)
{
    Packer packer;
    if (!layout(packer, payload) || !packer.ok()) {
        return false;
    }
    const int width = length - 1;
    if (width < 0 || width > MAX_DIGITS) {
        return false;
    }
    if (width == 0) {
        to += header;
        return true;
    }
    // Refuse a layout that could not always fit, not only this value: decoding relies on it.
    if (packer.capacity() > digit_capacity(width)) {
        return false;
    }
    std::string digits;
    if (!write_digits(packer.value(), width, digits)) {
        return false;
    }
    to += header;
    to += digits;
    return true;
}

/// Decodes the `length - 1` payload digits after the header at `msg[0]` into `payload`; false
/// on a bad or missing character or a number the encoder cannot produce.
template <class Payload>
bool read_message(const char* msg, int length, Payload& payload)
{
    const int width = length - 1;
    if (width == 0) {
        return true;
    }
    const std::optional<std::uint64_t> value = read_digits(msg + 1, width);
    if (!value) {
        return false;
    }
    Unpacker unpacker(*value);
    return layout(unpacker, payload) && unpacker.finished();
}

}  // namespace say_codec
}  // namespace rcsc

#endif
