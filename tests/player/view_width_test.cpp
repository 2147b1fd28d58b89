// The view widths: cone angle, see interval, name and the protocol's kind, both ways.
#include <rcsc/player/view_width.h>

#include <gtest/gtest.h>

#include <string>

// Each legal width is checked for its cone angle, see interval and name, and converted to the
// protocol's kind and back; wider cones come with a longer see interval.
TEST(ViewWidth, ConeIntervalNameAndKind) {
    struct Case {
        rcsc::ViewWidth::Type type;
        rcsc::ViewWidthKind kind;
        double width;
        int interval;
        const char* name;
    };
    const Case cases[] = {
        {rcsc::ViewWidth::NARROW, rcsc::ViewWidthKind::Narrow, 60.0, 1, "narrow"},
        {rcsc::ViewWidth::NORMAL, rcsc::ViewWidthKind::Normal, 120.0, 2, "normal"},
        {rcsc::ViewWidth::WIDE, rcsc::ViewWidthKind::Wide, 180.0, 3, "wide"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const rcsc::ViewWidth w(c.type);
        EXPECT_DOUBLE_EQ(w.width(), c.width);
        EXPECT_EQ(w.seeInterval(), c.interval);
        EXPECT_EQ(std::string(w.str()), c.name);
        EXPECT_TRUE(w.kind() == c.kind);
        // The round trip through the kind must give the same type, and == and != must agree on it.
        EXPECT_EQ(rcsc::ViewWidth(c.kind).type(), c.type);
        EXPECT_TRUE(rcsc::ViewWidth(c.kind) == w);
        EXPECT_FALSE(rcsc::ViewWidth(c.kind) != w);
    }
    // ILLEGAL carries no cone angle or name, and differs from a default-constructed width, which
    // is NORMAL.
    const rcsc::ViewWidth illegal(rcsc::ViewWidth::ILLEGAL);
    EXPECT_DOUBLE_EQ(illegal.width(), 0.0);
    EXPECT_EQ(std::string(illegal.str()), "");
    EXPECT_TRUE(illegal != rcsc::ViewWidth());
    EXPECT_EQ(rcsc::ViewWidth().type(), rcsc::ViewWidth::NORMAL);
}
