// Our coach's free-form texts on the player: the player-types reader and the audio sensor.
#include <rcsc/param/player_param.h>
#include <rcsc/player/audio_sensor.h>
#include <rcsc/player/freeform_parser.h>
#include <rcsc/player/world_model.h>

#include <gtest/gtest.h>

#include <string>

using namespace rcsc;

TEST(AgentFreeform, PlayerTypesTextSetsOpponentTypes) {
    WorldModel world;
    world.init("Alpha", LEFT, 2, false);
    FreeformParser parser(world);
    EXPECT_TRUE(parser.parse("(player_types (1 -1)(2 -1)(3 -1)(4 -1)(5 -1)(6 -1)(7 3)(8 -1)(9 -1)(10 -1)(11 0))", world));
    EXPECT_EQ(world.opponentPlayerTypeId(7), 3);
    EXPECT_EQ(world.opponentPlayerTypeId(11), 0);
    EXPECT_EQ(world.opponentPlayerTypeId(1), -1);

    // Anything else leaves the types alone.
    for (const char* other : {"M5/////////", "(player_types (1 2))", "(player_types (1 -1)(2 -1)(3 -1)(4 -1)(5 -1)"
                              "(6 -1)(7 99)(8 -1)(9 -1)(10 -1)(11 -1))", ""}) {
        EXPECT_FALSE(parser.parse(other, world)) << other;
    }
    EXPECT_EQ(world.opponentPlayerTypeId(7), 3);
}

TEST(AgentFreeform, AudioSensorKeepsPrintableBoundedText) {
    AudioSensor sensor;
    EXPECT_EQ(sensor.freeformMessageTime(), GameTime::none());
    sensor.setFreeform(std::string("ab\x01\n\x7f" "c", 6), GameTime(12, 0));
    EXPECT_EQ(sensor.freeformMessage(), "abc");
    EXPECT_EQ(sensor.freeformMessageTime(), GameTime(12, 0));
    sensor.setTrainer(std::string(2000, 'x'), GameTime(3, 1));
    EXPECT_EQ(sensor.trainerMessage().size(), AudioSensor::MAX_TRAINER_LENGTH);
    sensor.setFreeform(std::string(300, 'y'), GameTime(13, 0));
    EXPECT_EQ(sensor.freeformMessage().size(), AudioSensor::MAX_FREEFORM_LENGTH);
}

// The parser belongs to one world model: asked to fill another, it refuses and changes
// nothing there.
TEST(AgentFreeform, AnotherWorldIsLeftAlone) {
    WorldModel mine, other;
    mine.init("Alpha", LEFT, 2, false);
    other.init("Alpha", LEFT, 3, false);
    const FreeformParser parser(mine);
    EXPECT_FALSE(parser.parse("(player_types (1 -1)(2 -1)(3 -1)(4 -1)(5 -1)(6 -1)(7 3)(8 -1)(9 -1)(10 -1)(11 0))", other));
    EXPECT_EQ(other.opponentPlayerTypeId(7), -1);
    EXPECT_EQ(other.opponentPlayerTypeId(11), -1);
}

// Type ids run from -1 (unknown) to one below the number of types the server announced
// (18 by default): the last id is taken, the next one and below -1 are not.
TEST(AgentFreeform, TypeIdsOutsideTheAnnouncedOnesAreRefused) {
    WorldModel world;
    world.init("Alpha", LEFT, 2, false);
    const FreeformParser parser(world);
    ASSERT_EQ(PlayerParam::i().playerTypes(), 18);
    const struct {
        int type;
        bool ok;
    } cases[] = {{-2, false}, {-1, true}, {0, true}, {17, true}, {18, false}};
    for (const auto& c : cases) {
        const std::string text = "(player_types (1 -1)(2 -1)(3 -1)(4 -1)(5 -1)(6 -1)(7 -1)(8 -1)(9 -1)(10 -1)(11 "
                                 + std::to_string(c.type) + "))";
        EXPECT_EQ(parser.parse(text, world), c.ok) << c.type;
        if (c.ok) {
            EXPECT_EQ(world.opponentPlayerTypeId(11), c.type);
        }
    }
}
