// The digit alphabet against the server's say character set, fixed-width digit framing, and the
// mixed-radix packing of payload fields.
#include <rcsc/message/say_codec.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <set>
#include <string>

using namespace rcsc::say_codec;
using rcsc::AngleDeg;
using rcsc::Vector2D;

// All 256 byte values are tried. Exactly the 71 characters left after removing parentheses and
// blank from the 74-character server set must have a value. Since every value lies below BASE and
// 71 distinct values are seen, each character gets its own digit.
TEST(SayCodec, AlphabetIsTheServerSetWithoutParenthesesAndBlank)
{
    const char* server_set = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz().+-*/?<>_ ";
    std::set<int> values;
    for (int c = 0; c < 256; ++c) {
        const char ch = static_cast<char>(c);
        // c != 0 is needed because strchr also finds the terminating NUL of server_set.
        const bool allowed = c != 0 && std::strchr(server_set, c) != nullptr && ch != '(' && ch != ')' && ch != ' ';
        const int v = digit_value(ch);
        EXPECT_EQ(v >= 0, allowed) << "character " << c;
        if (v >= 0) {
            EXPECT_LT(v, BASE);
            values.insert(v);
        }
    }
    EXPECT_EQ(values.size(), static_cast<std::size_t>(BASE));
}

TEST(SayCodec, DigitsRoundTripAtTheEdgesOfEachWidth)
{
    // For each width, 0, 1, the middle and the largest value that fits must round-trip. The text
    // length must equal the width exactly.
    for (int width = 1; width <= MAX_DIGITS; ++width) {
        const std::uint64_t capacity = digit_capacity(width);
        for (std::uint64_t value : {std::uint64_t{0}, std::uint64_t{1}, capacity / 2, capacity - 1}) {
            std::string text;
            ASSERT_TRUE(write_digits(value, width, text));
            ASSERT_EQ(static_cast<int>(text.size()), width);
            EXPECT_EQ(read_digits(text.c_str(), width), value);
        }
        // The capacity itself needs one more digit. The write must fail and leave the text
        // untouched, so "x" survives.
        std::string text = "x";
        EXPECT_FALSE(write_digits(capacity, width, text)) << "width " << width;
        EXPECT_EQ(text, "x");
        // A text one digit short ends in NUL, which is no digit.
        const std::string shorter(static_cast<std::size_t>(width - 1), '_');
        EXPECT_FALSE(read_digits(shorter.c_str(), width).has_value());
    }
    std::string text;
    // Widths of 0 and beyond MAX_DIGITS are refused outright.
    EXPECT_FALSE(write_digits(0, 0, text));
    EXPECT_FALSE(write_digits(0, MAX_DIGITS + 1, text));
}

TEST(SayCodec, QuantizerClampsAndRoundsToTheGrid)
{
    // The grid from -3 to 3 in steps of 0.02 has 6/0.02 + 1 = 301 points.
    const Quantizer q{-3.0, 3.0, 0.02};
    EXPECT_EQ(q.count(), 301u);
    EXPECT_EQ(X10.count(), 1101u);
    struct Case {
        double v;
        std::uint64_t index;
    };
    // The index is the rounded (v - min)/step, clamped to the grid. For example, 0.011 gives
    // 150.55, which rounds to 151; 0.009 gives 150.45, which rounds to 150; -2.989 gives 0.55,
    // which rounds to 1. Values beyond either end stick to 0 or 300.
    const Case cases[] = {
        {-3.0, 0}, {3.0, 300}, {0.0, 150}, {-10.0, 0}, {10.0, 300},
        {0.011, 151}, {0.009, 150}, {-2.989, 1}, {2.991, 300},
    };
    for (const Case& cs : cases) {
        EXPECT_EQ(q.index(cs.v), cs.index) << cs.v;
    }
    // NaN and infinity give no index instead of being clamped.
    EXPECT_FALSE(q.index(std::nan("")).has_value());
    EXPECT_FALSE(q.index(HUGE_VAL).has_value());
    EXPECT_DOUBLE_EQ(q.value(0), -3.0);
    // value(151) = -3 + 151*0.02 = 0.02.
    EXPECT_NEAR(q.value(151), 0.02, 1e-12);
    EXPECT_NEAR(q.value(300), 3.0, 1e-12);
    // Every digit count stops growing at MAX_DIGITS.
    EXPECT_EQ(digit_capacity(0), 1u);
    EXPECT_EQ(digit_capacity(2), 71u * 71u);
    EXPECT_EQ(digit_capacity(MAX_DIGITS + 3), digit_capacity(MAX_DIGITS));
    EXPECT_FALSE(read_digits("00", 0).has_value());
    EXPECT_FALSE(read_digits("0000000000", MAX_DIGITS + 1).has_value());
    // Digits are read most significant first: "10" is 1*71 + 0 = 71.
    EXPECT_EQ(read_digits("10", 2), 71u);
}

TEST(SayCodec, PackerFieldsAreMixedRadixDigitsFirstFieldLowest)
{
    // Each field adds its index times the capacity of the fields before it, then multiplies the
    // capacity by its own count. Unum 5 in [1,11] is index 4 with capacity 11. The flag true adds
    // 1*11, giving 15, with capacity 22. The value 0.02 on VEL02.x_ is index 151, adding 22*151,
    // with capacity 22*301.
    Packer p;
    int unum = 5;
    bool flag = true;
    double x = 0.02;
    EXPECT_TRUE(p.integer(unum, 1, 11));
    EXPECT_EQ(p.value(), 4u);
    EXPECT_EQ(p.capacity(), 11u);
    EXPECT_TRUE(p.flag(flag));
    EXPECT_EQ(p.value(), 4u + 11u);
    EXPECT_EQ(p.capacity(), 22u);
    EXPECT_TRUE(p.scalar(x, VEL02.x_));
    EXPECT_EQ(p.value(), 4u + 11u + 22u * 151u);
    EXPECT_EQ(p.capacity(), 22u * 301u);
    EXPECT_TRUE(p.ok());

    // The unpacker must read the fields in the same order and with the same ranges as the packer.
    // It only reports finished after the last one.
    Unpacker u(p.value());
    int unum_back = 0;
    bool flag_back = false;
    double x_back = 0.0;
    EXPECT_TRUE(u.integer(unum_back, 1, 11));
    EXPECT_FALSE(u.finished());
    EXPECT_TRUE(u.flag(flag_back));
    EXPECT_TRUE(u.scalar(x_back, VEL02.x_));
    EXPECT_TRUE(u.finished());
    EXPECT_EQ(unum_back, 5);
    EXPECT_TRUE(flag_back);
    EXPECT_NEAR(x_back, 0.02, 1e-12);

    // A zero value gives every field its lowest index, so the flag comes back false.
    Unpacker zero(0);
    bool off = true;
    EXPECT_TRUE(zero.flag(off));
    EXPECT_FALSE(off);
}

TEST(SayCodec, PackerRefusesValuesOutOfRangeAndStaysSpoiled)
{
    // Out-of-range integers are refused and spoil the packer: later fields are refused too. A
    // one-value range such as [0,0] is accepted with capacity 1.
    struct Case {
        int v, min, max;
        bool ok;
    };
    const Case cases[] = {
        {1, 1, 11, true}, {11, 1, 11, true}, {0, 1, 11, false}, {12, 1, 11, false}, {0, 0, 0, true},
    };
    for (const Case& cs : cases) {
        Packer p;
        int v = cs.v;
        EXPECT_EQ(p.integer(v, cs.min, cs.max), cs.ok) << cs.v;
        EXPECT_EQ(p.ok(), cs.ok) << cs.v;
        bool b = false;
        EXPECT_EQ(p.flag(b), cs.ok) << "a spoiled packer takes nothing more";
    }
    struct Spoiler {
        const char* what;
        std::function<bool(Packer&)> push;
    };
    // A NaN scalar, an invalidated point and a point with one NaN coordinate must each fail and
    // leave the packer not ok.
    const Spoiler spoilers[] = {
        {"nan scalar", [](Packer& p) { double v = std::nan(""); return p.scalar(v, X10); }},
        {"invalid point", [](Packer& p) { Vector2D v = Vector2D::INVALIDATED; return p.point(v, POS10); }},
        {"nan point", [](Packer& p) { Vector2D v(1.0, std::nan("")); return p.point(v, POS10); }},
    };
    for (const Spoiler& s : spoilers) {
        Packer p;
        EXPECT_FALSE(s.push(p)) << s.what;
        EXPECT_FALSE(p.ok()) << s.what;
    }
    // x = -55 is index 0 on the x grid of 1101 points. y = 37 is index 740 of a 741-point y grid,
    // so the packed value is 0 + 1101*740.
    Packer p;
    Vector2D v(-55.0, 37.0);
    EXPECT_TRUE(p.point(v, POS10));
    EXPECT_EQ(p.value(), 0u + 1101u * 740u);
    EXPECT_EQ(p.capacity(), 1101u * 741u);
}

TEST(SayCodec, AnglesWrapOntoTheirSteps)
{
    // Digit 0 is the direction 180 (= -180); a tie rounds away from -180.
    struct Case {
        // With 2-degree steps there are 180 digits, and the digit is the rounded (deg + 180)/2,
        // taken modulo 180. For example, 90 gives 135; -91 gives 44.5, which rounds to 45 and
        // reads back as -90; 3.1 gives 91.55, which rounds to 92 and reads back as 4; 179.2 gives
        // 179.6, which rounds to 180 and wraps to digit 0.
        double deg;
        std::uint64_t digit;
        double back;
    };
    const Case cases[] = {
        {180.0, 0, 180.0}, {0.0, 90, 0.0}, {90.0, 135, 90.0}, {-91.0, 45, -90.0},
        {178.0, 179, 178.0}, {179.2, 0, 180.0}, {-179.2, 0, 180.0}, {3.1, 92, 4.0},
    };
    for (const Case& cs : cases) {
        Packer p;
        AngleDeg a(cs.deg);
        ASSERT_TRUE(p.angle(a, 2)) << cs.deg;
        EXPECT_EQ(p.value(), cs.digit) << cs.deg;
        EXPECT_EQ(p.capacity(), 180u) << cs.deg;
        Unpacker u(p.value());
        AngleDeg back;
        EXPECT_TRUE(u.angle(back, 2));
        EXPECT_DOUBLE_EQ(back.degree(), cs.back) << cs.deg;
        EXPECT_TRUE(u.finished());
    }
}

namespace {

// A payload of one integer field over [0, span - 1], for the message framing.
struct Span {
    int v = 0;
    int span = 1;
};
// Taking the packer or unpacker as C lets one field list serve both writing and reading.
template <class C>
bool layout(C& c, Span& p)
{
    return c.integer(p.v, 0, p.span - 1);
}

}  // namespace

TEST(SayCodec, MessagesAreHeaderAndFixedDigits)
{
    std::string to = "x";
    // The width counts the header character. Width 1 leaves no digits, and a one-value layout fits
    // the empty capacity of 1. Text is appended after what is already there.
    EXPECT_TRUE(append_message('h', 1, Span{0, 1}, to));
    EXPECT_EQ(to, "xh");
    // A layout whose every value fits the width: the number written most significant first.
    to.clear();
    // Two digits hold 71*71 values. 72 = 1*71 + 1 is written as "11".
    EXPECT_TRUE(append_message('h', 3, Span{72, 71 * 71}, to));
    EXPECT_EQ(to, "h11");
    Span back{0, 71 * 71};
    EXPECT_TRUE(read_message(to.c_str(), 3, back));
    EXPECT_EQ(back.v, 72);
    // A layout that could overflow the width is refused even for a small value.
    to.clear();
    // Width 2 leaves one digit of capacity 71, which a layout of 72 values exceeds. Its largest
    // value, 70, is written as '_'.
    EXPECT_FALSE(append_message('h', 2, Span{0, 72}, to));
    EXPECT_TRUE(append_message('h', 2, Span{70, 71}, to));
    EXPECT_EQ(to, "h_");
    to.clear();
    // Width 0 has no room for the header, MAX_DIGITS + 2 is too wide, and value 5 lies outside
    // [0,4]. None of these failures appends anything to the text.
    EXPECT_FALSE(append_message('h', 0, Span{0, 1}, to));
    EXPECT_FALSE(append_message('h', MAX_DIGITS + 2, Span{0, 1}, to));
    EXPECT_FALSE(append_message('h', 2, Span{5, 5}, to));
    EXPECT_EQ(to, "");
    // Reading: a value the layout cannot produce, a bad digit, a header-only message.
    Span small{0, 5};
    // The digit read here is outside the layout's range [0,4], so reading fails. '(' is not a
    // digit at all, and a header-only text fits the no-digit layout.
    EXPECT_FALSE(read_message("h5", 2, small));
    EXPECT_TRUE(read_message("h4", 2, small));
    EXPECT_EQ(small.v, 4);
    EXPECT_FALSE(read_message("h(", 2, small));
    Span none{0, 1};
    EXPECT_TRUE(read_message("h", 1, none));
}
