// A decoder with every parser registered in the team's order, over one audio memory.
#ifndef TESTS_MESSAGE_HEARING_FIXTURE_H
#define TESTS_MESSAGE_HEARING_FIXTURE_H

#include <rcsc/game/game_time.h>
#include <rcsc/message/audio_memory.h>
#include <rcsc/message/say_message_decoder.h>
#include <rcsc/message/say_message_parsers.h>

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <string>

// Each parser gets the same memory pointer, so whatever any parser records lands in one
// AudioMemory. The fuzz tests build a fresh Hearing per text, so each memory starts empty.
struct Hearing {
    // This is initialised before the constructor body runs, so every parser below receives the
    // same, already existing memory.
    boost::shared_ptr<rcsc::AudioMemory> memory = boost::make_shared<rcsc::AudioMemory>();
    rcsc::SayMessageDecoder decoder;

    // The parsers are added one after another in a fixed sequence. The free-text parsers come
    // last, from length 9 down to 1.
    Hearing()
    {
        using namespace rcsc;
        decoder.addParser(boost::make_shared<BallMessageParser>(memory));
        decoder.addParser(boost::make_shared<PassMessageParser>(memory));
        decoder.addParser(boost::make_shared<InterceptMessageParser>(memory));
        decoder.addParser(boost::make_shared<GoalieMessageParser>(memory));
        decoder.addParser(boost::make_shared<OffsideLineMessageParser>(memory));
        decoder.addParser(boost::make_shared<DefenseLineMessageParser>(memory));
        decoder.addParser(boost::make_shared<WaitRequestMessageParser>(memory));
        decoder.addParser(boost::make_shared<PassRequestMessageParser>(memory));
        decoder.addParser(boost::make_shared<DribbleMessageParser>(memory));
        decoder.addParser(boost::make_shared<BallGoalieMessageParser>(memory));
        decoder.addParser(boost::make_shared<OnePlayerMessageParser>(memory));
        decoder.addParser(boost::make_shared<BallPlayerMessageParser>(memory));
        decoder.addParser(boost::make_shared<FreeMessageParser<9>>(memory));
        decoder.addParser(boost::make_shared<FreeMessageParser<8>>(memory));
        decoder.addParser(boost::make_shared<FreeMessageParser<7>>(memory));
        decoder.addParser(boost::make_shared<FreeMessageParser<6>>(memory));
        decoder.addParser(boost::make_shared<FreeMessageParser<5>>(memory));
        decoder.addParser(boost::make_shared<FreeMessageParser<4>>(memory));
        decoder.addParser(boost::make_shared<FreeMessageParser<3>>(memory));
        decoder.addParser(boost::make_shared<FreeMessageParser<2>>(memory));
        decoder.addParser(boost::make_shared<FreeMessageParser<1>>(memory));
    }

    // Returns the decoder's result for the text, heard from sender at GameTime(10, 0) with
    // direction 0.0. The fuzz tests treat that result as a non-negative count of recorded
    // messages.
    int hear(const std::string& text, const rcsc::GameTime& time = rcsc::GameTime(10, 0), int sender = 2)
    {
        return decoder.decode(sender, 0.0, text, time);
    }
};

/// The message's text; fails the test when it cannot be encoded.
inline std::string encode(const rcsc::SayMessage& message)
{
    // A failed appendTo only marks the test as failed. The function still returns whatever text
    // was appended, and the test carries on.
    std::string text;
    EXPECT_TRUE(message.appendTo(text));
    return text;
}

#endif
