// Reading heard says: several messages in one say, a broken message ending the reading while
// earlier ones stay, malformed outside input leaving no trace, and the audio memory's lists
// starting afresh at each new game time.
#include "hearing_fixture.h"

#include <rcsc/message/say_messages.h>

#include <cmath>
#include <string>
#include <vector>

using namespace rcsc;

namespace {

// Sums every list the audio memory keeps, so a test can check that nothing was recorded anywhere
// beyond the lists it names.
std::size_t entries(const AudioMemory& m)
{
    return m.ball().size() + m.pass().size() + m.intercept().size() + m.goalie().size() + m.offsideLine().size()
        + m.defenseLine().size() + m.waitRequest().size() + m.passRequest().size() + m.dribble().size()
        + m.player().size() + m.freeMessage().size();
}

std::string ballText() { return encode(BallMessage(Vector2D(1.0, 2.0), Vector2D(0.1, 0.2))); }
std::string interceptText() { return encode(InterceptMessage(true, 5, 4)); }

}  // namespace

TEST(SayMessageDecoder, ReadsConcatenatedMessages)
{
    Hearing h;
    // Both messages are read from one string, one after the other. The expectations below show
    // that the fixture's default hear uses sender 2 at time [10, 0].
    EXPECT_EQ(h.hear(ballText() + interceptText()), 2);
    EXPECT_EQ(h.memory->ball().size(), 1u);
    ASSERT_EQ(h.memory->intercept().size(), 1u);
    // The cycle field comes back as the 4 given to InterceptMessage(true, 5, 4).
    EXPECT_EQ(h.memory->intercept().front().cycle_, 4);
    EXPECT_EQ(h.memory->intercept().front().sender_, 2);
    EXPECT_EQ(h.memory->interceptTime(), GameTime(10, 0));
}

TEST(SayMessageDecoder, BrokenMessageKeepsWhatCameBefore)
{
    // Each text starts with a valid ball and then breaks. Decoding stops at the first bad message,
    // so in the second case the valid "w" after the unknown "z" is not read either.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"truncated second message", ballText() + interceptText().substr(0, 2)},
        {"unknown header in the middle", ballText() + "z" + "w"},
        {"bad character in the second message", ballText() + "i( "},
    };
    for (const auto& [name, text] : cases) {
        Hearing h;
        // The return counts only the messages read before the break, here the ball.
        EXPECT_EQ(h.hear(text), 1) << name;
        EXPECT_EQ(h.memory->ball().size(), 1u) << name;
        EXPECT_EQ(entries(*h.memory), 1u) << name;
    }
}

TEST(SayMessageDecoder, MalformedSayRecordsNothing)
{
    const std::string ball = ballText();
    // Every case must be refused whole, even when its header is known, so a bad field leaves no
    // partial entry. The NUL case uses the explicit length 3 so the string keeps its trailing NUL.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"empty", ""},
        {"unknown header", "z12"},
        {"lower-case header of another kind", "W"},
        {"short ball", ball.substr(0, 6)},
        {"header only", "P"},
        {"blank in payload", "b12 456"},
        {"parenthesis in payload", "b12(456"},
        {"quote in payload", "b12\"456"},
        {"control character", std::string("b12\x01") + "456"},
        {"high byte", std::string("b12\xc3") + "456"},
        {"ball beyond its range", "b______"},
        {"intercept cycle beyond 228", "i__"},
        {"offside line off the field", "o__"},
        {"goalie beyond its range", "g_____"},
        {"pass beyond its range", "P_________"},
        {"player code beyond 22", "p____"},
        {"short free message", "3ab"},
        {"blank in free message", "3a b"},
        {"free message ending in NUL", std::string("2a\0", 3)},
    };
    for (const auto& [name, text] : cases) {
        Hearing h;
        EXPECT_EQ(h.hear(text), 0) << name;
        EXPECT_EQ(entries(*h.memory), 0u) << name;
    }
}

TEST(SayMessageDecoder, OnlyTeammateNumbersAreHeard)
{
    // Senders outside 1..11 are refused before any list is touched. Sender 11, the highest
    // accepted, is read normally.
    for (int sender : {0, -1, 12, 99}) {
        Hearing h;
        EXPECT_EQ(h.hear(ballText(), GameTime(3, 0), sender), 0) << sender;
        EXPECT_EQ(entries(*h.memory), 0u) << sender;
    }
    Hearing h;
    EXPECT_EQ(h.hear(ballText(), GameTime(3, 0), 11), 1);
}

TEST(SayMessageDecoder, RegistrationKeepsTheFirstParserOfAHeader)
{
    Hearing h;
    // The fixture registers 21 parsers. A second parser for 'b' and a null pointer are both
    // refused, the count stays 21, and the first 'b' parser keeps its place at the front.
    EXPECT_EQ(h.decoder.parsers().size(), 21u);
    EXPECT_FALSE(h.decoder.addParser(boost::make_shared<BallMessageParser>(h.memory)));
    EXPECT_FALSE(h.decoder.addParser(boost::shared_ptr<SayMessageParser>()));
    EXPECT_EQ(h.decoder.parsers().size(), 21u);
    EXPECT_EQ(h.decoder.parsers().front()->header(), 'b');
    EXPECT_EQ(h.decoder.parsers().back()->header(), '1');
    // A header with no registered parser yields a null pointer.
    EXPECT_EQ(h.decoder.parserFor('z'), nullptr);
}

TEST(AudioMemory, ListsStartAfreshAtEachNewGameTime)
{
    Hearing h;
    // Before any say, the ball time is [-1, 0] and the list is empty.
    EXPECT_EQ(h.memory->ballTime(), GameTime(-1, 0));
    EXPECT_TRUE(h.memory->ball().empty());

    struct Step {
        GameTime time;
        int sender;
        std::size_t balls_after;
    };
    // At [5, 0] two balls accumulate. [5, 1] differs only in its stopped-clock part, yet still
    // resets the list to one ball. [6, 0] resets it again, and the next say at that same time
    // makes two.
    const std::vector<Step> steps = {
        {GameTime(5, 0), 2, 1},
        {GameTime(5, 0), 3, 2},  // same time: accumulates
        {GameTime(5, 1), 4, 1},  // a stopped-clock step is a new game time
        {GameTime(6, 0), 5, 1},
        {GameTime(6, 0), 6, 2},
    };
    for (const Step& s : steps) {
        h.hear(ballText(), s.time, s.sender);
        EXPECT_EQ(h.memory->ball().size(), s.balls_after) << s.time;
        EXPECT_EQ(h.memory->ballTime(), s.time);
        // back() is the ball heard last, so its sender is the one just used.
        EXPECT_EQ(h.memory->ball().back().sender_, s.sender);
    }

    // Each kind keeps its own time: a later intercept leaves the heard balls alone.
    h.hear(interceptText(), GameTime(7, 0));
    // An intercept heard at [7, 0] leaves the 2 balls from [6, 0] and their time untouched.
    EXPECT_EQ(h.memory->ball().size(), 2u);
    EXPECT_EQ(h.memory->ballTime(), GameTime(6, 0));
    EXPECT_EQ(h.memory->interceptTime(), GameTime(7, 0));
}

TEST(SayMessageParsers, EveryParserChecksHeaderAndSender)
{
    Hearing h;
    ASSERT_EQ(h.decoder.parsers().size(), 21u);
    for (const auto& parser : h.decoder.parsers()) {
        // The text is the header plus nine '0' characters, ten in all, which is long enough for
        // the longest kind.
        const char header = parser->header();
        // All digits 0: the smallest value of every field, a valid message of each kind.
        const std::string good = header + std::string(9, '0');
        // parse returns the number of characters it consumed, so a kind shorter than 10 leaves the
        // rest of the text unread.
        const int length = parser->parse(1, 0.0, good.c_str(), GameTime(1, 0));
        EXPECT_GE(length, 1) << header;
        EXPECT_LE(length, 10) << header;
        // Sender 11 reads the same length. Senders 0 and 12 and a null text are refused with -1.
        EXPECT_EQ(parser->parse(11, 0.0, good.c_str(), GameTime(1, 0)), length) << header;
        EXPECT_EQ(parser->parse(0, 0.0, good.c_str(), GameTime(1, 0)), -1) << header;
        EXPECT_EQ(parser->parse(12, 0.0, good.c_str(), GameTime(1, 0)), -1) << header;
        EXPECT_EQ(parser->parse(1, 0.0, nullptr, GameTime(1, 0)), -1) << header;
        // The first character is replaced by the next character code, or by 'y' for 'z'. Each
        // parser must refuse a text that does not start with its own header.
        const std::string other = static_cast<char>(header == 'z' ? 'y' : header + 1) + good.substr(1);
        EXPECT_EQ(parser->parse(1, 0.0, other.c_str(), GameTime(1, 0)), -1) << header;
        // A text one character short must be refused. A 1-character kind has nothing to cut, so it
        // is skipped.
        if (length > 1) {
            const std::string cut = good.substr(0, static_cast<std::size_t>(length - 1));
            EXPECT_EQ(parser->parse(1, 0.0, cut.c_str(), GameTime(1, 0)), -1) << header;
        }
    }
}

TEST(SayMessageParsers, FreeTextAndSenderBounds)
{
    // The first argument is the expected length, and "9ABCDEFGHI" yields its nine letters. Lengths
    // 0 and 10, a text shorter than its length, a parenthesis, and null each give an empty string.
    EXPECT_EQ(rcsc::read_free_message(9, "9ABCDEFGHI"), "ABCDEFGHI");
    EXPECT_EQ(rcsc::read_free_message(1, "1a"), "a");
    EXPECT_EQ(rcsc::read_free_message(0, "1a"), "");
    EXPECT_EQ(rcsc::read_free_message(10, "9ABCDEFGHIJ"), "");
    EXPECT_EQ(rcsc::read_free_message(3, "3ab"), "");
    EXPECT_EQ(rcsc::read_free_message(3, "3a(c"), "");
    EXPECT_EQ(rcsc::read_free_message(3, nullptr), "");
    // Indexed by sender: only 0 and 12 are refused, so 1 through 11 are teammates.
    const bool expected[] = {false, true, true, true, true, true, true, true, true, true, true, true, false};
    for (int sender = 0; sender <= 12; ++sender) {
        EXPECT_EQ(rcsc::valid_say_sender(sender), expected[sender]) << sender;
    }
}

TEST(SayMessageDecoder, ReportsTheHeardTextOnOneReadableLine)
{
    Hearing h;
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(h.decoder.decode(3, 0.0, std::string("\x1f ~\x7f\"\n\xc3"), GameTime(5, 0)), 0);
    const std::string report = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(report, "say decoder [5, 0]: from 3: unknown header at 0 in \"? ~????\"\n");
    // A direction that is no number is no teammate's say.
    ::testing::internal::CaptureStderr();
    // A NaN direction refuses the whole say and leaves the wait list empty. The same "w" heard
    // with direction 0 is read.
    EXPECT_EQ(h.decoder.decode(3, std::nan(""), "w", GameTime(5, 0)), 0);
    EXPECT_NE(::testing::internal::GetCapturedStderr().find("not a teammate's say"), std::string::npos);
    EXPECT_TRUE(h.memory->waitRequest().empty());
    EXPECT_EQ(h.decoder.decode(3, 0.0, "w", GameTime(5, 0)), 1);
}
