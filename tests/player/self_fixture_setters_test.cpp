// The self object's fixture setters for the tackle freeze and the arm, as the behaviour
// tests use them.
#include <rcsc/player/self_object.h>

#include <gtest/gtest.h>

TEST(SelfFixtureSetters, TackleFreezeAndArm)
{
    rcsc::SelfObject self;
    self.setTackleExpires(3);
    EXPECT_EQ(self.tackleExpires(), 3);
    EXPECT_TRUE(self.isFrozen());
    self.setTackleExpires(-2);
    EXPECT_EQ(self.tackleExpires(), 0);
    EXPECT_FALSE(self.isFrozen());

    self.setPointto({10.0, -5.0});
    EXPECT_EQ(self.pointtoPos(), rcsc::Vector2D(10.0, -5.0));
    EXPECT_EQ(self.pointtoCount(), 0);
    self.setPointto(rcsc::Vector2D::INVALIDATED);
    EXPECT_FALSE(self.pointtoPos().isValid());
    EXPECT_GE(self.pointtoPos().x, 100.0);
    EXPECT_EQ(self.pointtoCount(), rcsc::SelfObject::COUNT_NEVER);
}
