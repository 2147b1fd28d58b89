// The self-registration registry behind the role classes.
#include <rcsc/common/factory.h>

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace {

int one() { return 1; }
int two() { return 2; }

typedef rcss::Factory<int (*)(), std::string> IntFactory;

}  // namespace

TEST(Factory, HoldersOwnTheirRegistrationOnly)
{
    IntFactory factory;
    {
        IntFactory::RegHolder first = factory.autoReg(&one, "a");
        EXPECT_TRUE(first.owns());

        // A second registration under a taken key changes nothing and owns nothing.
        IntFactory::RegHolder duplicate = factory.autoReg(&two, "a");
        EXPECT_FALSE(duplicate.owns());

        int (*creator)() = nullptr;
        ASSERT_TRUE(factory.getCreator(creator, "a"));
        EXPECT_EQ(creator(), 1);
        EXPECT_FALSE(factory.getCreator(creator, "b"));
        EXPECT_EQ(creator(), 1) << "an unknown key leaves the output alone";

        // Moving a holder moves the duty to deregister; the moved-from one does nothing.
        IntFactory::RegHolder moved(std::move(first));
        EXPECT_FALSE(first.owns());
        EXPECT_TRUE(moved.owns());
        {
            IntFactory::RegHolder b = factory.autoReg(&two, "b");
            EXPECT_EQ(factory.size(), 2u);
        }
        EXPECT_FALSE(factory.has("b"));
        EXPECT_TRUE(factory.has("a"));
    }
    EXPECT_EQ(factory.size(), 0u);
}
