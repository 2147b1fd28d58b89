/*
 * Turns message fields into say characters and back. Packer folds each field into one mixed-radix
 * integer, using a Quantizer or Grid2D to map reals onto index ranges, and write_digits spells it
 * in ALPHABET at a fixed width. read_digits and Unpacker reverse this, and Unpacker must call the
 * same field methods with the same ranges in the same order as Packer.
 */
#include <rcsc/message/say_codec.h>

#include <algorithm>
#include <array>
#include <cmath>

namespace rcsc {
namespace say_codec {

namespace {

// Reverse of ALPHABET, built once; -1 marks characters outside it.
std::array<int, 256> make_digit_table()
{
    std::array<int, 256> table{};
    table.fill(-1);
    for (int i = 0; i < BASE; ++i) {
        table[static_cast<unsigned char>(ALPHABET[i])] = i;
    }
    return table;
}

}  // namespace

int digit_value(char c)
{
    // The table is built on the first call. The unsigned char cast keeps chars above 127 from
    // giving a negative index.
    static const std::array<int, 256> table = make_digit_table();
    return table[static_cast<unsigned char>(c)];
}

std::uint64_t digit_capacity(int width)
{
    std::uint64_t cap = 1;
    for (int i = 0; i < width && i < MAX_DIGITS; ++i) {
        cap *= BASE;
    }
    return cap;
}

bool write_digits(std::uint64_t value, int width, std::string& to)
{
    // The capacity check ensures the value fits in width digits, so the loop never leaves a
    // nonzero remainder.
    if (width < 1 || width > MAX_DIGITS || value >= digit_capacity(width)) {
        return false;
    }
    std::string digits(static_cast<std::size_t>(width), ALPHABET[0]);
    for (int i = width - 1; i >= 0; --i) {
        digits[static_cast<std::size_t>(i)] = ALPHABET[value % BASE];
        value /= BASE;
    }
    to += digits;
    return true;
}

std::optional<std::uint64_t> read_digits(const char* s, int width)
{
    if (width < 1 || width > MAX_DIGITS) {
        return std::nullopt;
    }
    std::uint64_t value = 0;
    for (int i = 0; i < width; ++i) {
        const int d = digit_value(s[i]);  // stops at NUL: it is not a digit
        if (d < 0) {
            return std::nullopt;
        }
        value = value * BASE + static_cast<std::uint64_t>(d);
    }
    return value;
}

std::uint64_t Quantizer::count() const
{
    // Counts grid points including both ends: min 0, max 10 and step 0.5 give round(20) + 1 = 21.
    return static_cast<std::uint64_t>(std::llround((max_ - min_) / step_)) + 1;
}

std::optional<std::uint64_t> Quantizer::index(double v) const
{
    if (!std::isfinite(v)) {
        return std::nullopt;
    }
    // Values outside the range clamp to the nearest end. On that grid, 3.3 gives round(6.6) = 7,
    // which value() maps back to 3.5, and 12 gives 20.
    const double clamped = std::clamp(v, min_, max_);
    const long long i = std::llround((clamped - min_) / step_);
    const long long last = static_cast<long long>(count()) - 1;
    return static_cast<std::uint64_t>(std::clamp(i, 0LL, last));
}

double Quantizer::value(std::uint64_t index) const
{
    return min_ + static_cast<double>(index) * step_;
}

// ---------------------------------------------------------------------------------------------

bool Packer::push(std::uint64_t digit, std::uint64_t radix)
{
    // A failure persists: once ok_ is false, every later push fails too.
    if (!ok_ || digit >= radix) {
        ok_ = false;
        return false;
    }
    // The first field pushed becomes the least significant digit: push(2, 5) then push(1, 3) gives
    // 2 + 1*5 = 7 with capacity 15.
    value_ += digit * capacity_;
    capacity_ *= radix;
    return true;
}

bool Packer::integer(int& v, int min, int max)
{
    if (v < min || v > max) {
        ok_ = false;
        return false;
    }
    return push(static_cast<std::uint64_t>(v - min), static_cast<std::uint64_t>(max - min) + 1);
}

bool Packer::flag(bool& b)
{
    return push(b ? 1 : 0, 2);
}

bool Packer::scalar(double& v, const Quantizer& q)
{
    const std::optional<std::uint64_t> i = q.index(v);
    if (!i) {
        ok_ = false;
        return false;
    }
    return push(*i, q.count());
}

bool Packer::point(Vector2D& v, const Grid2D& g)
{
    // A clamped invalidated vector would look like a real corner position: refuse it instead.
    if (!v.isValid()) {
        ok_ = false;
        return false;
    }
    return scalar(v.x, g.x_) && scalar(v.y, g.y_);
}

bool Packer::angle(AngleDeg& a, int step_deg)
{
    const int count = 360 / step_deg;
    if (!std::isfinite(a.degree())) {
        ok_ = false;
        return false;
    }
    // Bins are counted from -180. A result equal to count wraps to bin 0: with step 10, 175 gives
    // round(35.5) = 36, which becomes 0, i.e. -180. A negative C++ remainder is shifted into
    // range.
    long long i = std::llround((a.degree() + 180.0) / step_deg) % count;
    if (i < 0) {
        i += count;
    }
    return push(static_cast<std::uint64_t>(i), static_cast<std::uint64_t>(count));
}

// ---------------------------------------------------------------------------------------------

std::uint64_t Unpacker::pop(std::uint64_t radix)
{
    // Undoes push in the same order: from 7, pop(5) gives 2 and leaves 1, then pop(3) gives 1.
    const std::uint64_t digit = rest_ % radix;
    rest_ /= radix;
    return digit;
}

bool Unpacker::integer(int& v, int min, int max)
{
    v = min + static_cast<int>(pop(static_cast<std::uint64_t>(max - min) + 1));
    return true;
}

bool Unpacker::flag(bool& b)
{
    b = pop(2) != 0;
    return true;
}

bool Unpacker::scalar(double& v, const Quantizer& q)
{
    v = q.value(pop(q.count()));
    return true;
}

bool Unpacker::point(Vector2D& v, const Grid2D& g)
{
    return scalar(v.x, g.x_) && scalar(v.y, g.y_);
}

bool Unpacker::angle(AngleDeg& a, int step_deg)
{
    const int count = 360 / step_deg;
    a = AngleDeg(-180.0 + static_cast<double>(pop(static_cast<std::uint64_t>(count))) * step_deg);
    return true;
}

}  // namespace say_codec
}  // namespace rcsc
