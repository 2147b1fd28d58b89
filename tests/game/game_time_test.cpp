// Tests of GameTime ordering and printing, and of counting stopped cycles from the
// server's cycle numbers.
#include <rcsc/game/game_time.h>
#include <rcsc/game/game_time_counter.h>

#include <gtest/gtest.h>

#include <sstream>
#include <vector>

using rcsc::GameTime;
using rcsc::GameTimeCounter;

TEST(GameTimeTest, OrderingAndPrinting) {
    // none() sorts before (0, 0). Times compare by cycle first and then by stopped step, so (0,
    // 11) comes before (1, 0).
    const std::vector<GameTime> ascending = {GameTime::none(), GameTime(0, 0), GameTime(0, 11),
                                             GameTime(1, 0), GameTime(1, 2), GameTime(3000, 0)};
    for (std::size_t i = 0; i < ascending.size(); ++i) {
        for (std::size_t j = 0; j < ascending.size(); ++j) {
            // Every pair is checked both ways, so no later entry ever compares below an earlier
            // one.
            EXPECT_EQ(ascending[i] < ascending[j], i < j) << ascending[i] << " " << ascending[j];
            EXPECT_EQ(ascending[i] == ascending[j], i == j);
            EXPECT_EQ(ascending[i] != ascending[j], i != j);
        }
    }
    std::ostringstream os;
    os << GameTime(0, 11) << GameTime::none();
    // Printed as "[cycle, stopped]"; none() prints as cycle -1.
    EXPECT_EQ(os.str(), "[0, 11][-1, 0]");
    EXPECT_TRUE(GameTime::none().isNone());
    // A default GameTime is (0, 0) in the order above, not none().
    EXPECT_FALSE(GameTime().isNone());
}

TEST(GameTimeCounterTest, RepeatedCyclesCountStoppedSteps) {
    GameTimeCounter counter;
    EXPECT_TRUE(counter.current().isNone());
    // A repeated cycle adds one stopped step. A new cycle, even after a jump from 2 to 5, starts
    // again at step 0.
    const long cycles[] = {0, 0, 0, 1, 1, 2, 5};
    const GameTime expect[] = {GameTime(0, 0), GameTime(0, 1), GameTime(0, 2), GameTime(1, 0),
                               GameTime(1, 1), GameTime(2, 0), GameTime(5, 0)};
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(counter.update(cycles[i]), expect[i]) << "step " << i;
    }
    // A server that starts again is reported and restarts the count.
    EXPECT_EQ(counter.update(3), GameTime(3, 0));
    EXPECT_EQ(counter.update(3), GameTime(3, 1));
    // After reset() the last cycle is forgotten, so 3 again gives step 0 rather than 2.
    counter.reset();
    EXPECT_EQ(counter.update(3), GameTime(3, 0));
}
