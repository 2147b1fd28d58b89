// The digit alphabet against the server's say character set, and fixed-width digit framing.
#include <rcsc/message/say_codec.h>

#include <gtest/gtest.h>

#include <cstring>
#include <set>

using namespace rcsc::say_codec;

TEST(SayCodec, AlphabetIsTheServerSetWithoutParenthesesAndBlank)
{
    const char* server_set = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz().+-*/?<>_ ";
    std::set<int> values;
    for (int c = 0; c < 256; ++c) {
        const char ch = static_cast<char>(c);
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
    for (int width = 1; width <= MAX_DIGITS; ++width) {
        const std::uint64_t capacity = digit_capacity(width);
        for (std::uint64_t value : {std::uint64_t{0}, std::uint64_t{1}, capacity / 2, capacity - 1}) {
            std::string text;
            ASSERT_TRUE(write_digits(value, width, text));
            ASSERT_EQ(static_cast<int>(text.size()), width);
            EXPECT_EQ(read_digits(text.c_str(), width), value);
        }
        std::string text = "x";
        EXPECT_FALSE(write_digits(capacity, width, text)) << "width " << width;
        EXPECT_EQ(text, "x");
        // A text one digit short ends in NUL, which is no digit.
        const std::string shorter(static_cast<std::size_t>(width - 1), '_');
        EXPECT_FALSE(read_digits(shorter.c_str(), width).has_value());
    }
    std::string text;
    EXPECT_FALSE(write_digits(0, 0, text));
    EXPECT_FALSE(write_digits(0, MAX_DIGITS + 1, text));
}
