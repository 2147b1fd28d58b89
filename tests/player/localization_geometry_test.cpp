// The fixed geometry self-localisation rests on: where each landmark stands, which true
// distances the server reports as a given seen distance, and which head direction a seen
// line implies. A wrong flag or a wrong interval shifts every fix that uses it.
#include "world_see_builder.h"

#include <rcsc/player/localization.h>

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using rcsc::AngleDeg;
using rcsc::Localization;
using rcsc::Vector2D;

namespace {

struct Named {
    std::string name;
    Vector2D pos;
};

// The server's landmarks from the pitch's dimensions: a 105 x 68 pitch, goals 14.02 wide,
// penalty areas 16.5 deep and 40.32 wide, the outer flags 5 m beyond the lines every 10 m.
std::vector<Named> server_landmarks() {
    const double hl = 52.5, hw = 34.0, goal = 7.01, pen_x = 52.5 - 16.5, pen_y = 20.16, out = 5.0;
    std::vector<Named> v = {
        {"g l", {-hl, 0.0}},         {"g r", {hl, 0.0}},           {"f c", {0.0, 0.0}},
        {"f c t", {0.0, -hw}},       {"f c b", {0.0, hw}},         {"f l t", {-hl, -hw}},
        {"f l b", {-hl, hw}},        {"f r t", {hl, -hw}},         {"f r b", {hl, hw}},
        {"f g l t", {-hl, -goal}},   {"f g l b", {-hl, goal}},     {"f g r t", {hl, -goal}},
        {"f g r b", {hl, goal}},     {"f p l t", {-pen_x, -pen_y}}, {"f p l c", {-pen_x, 0.0}},
        {"f p l b", {-pen_x, pen_y}}, {"f p r t", {pen_x, -pen_y}}, {"f p r c", {pen_x, 0.0}},
        {"f p r b", {pen_x, pen_y}}, {"f t 0", {0.0, -hw - out}}, {"f b 0", {0.0, hw + out}},
        {"f l 0", {-hl - out, 0.0}}, {"f r 0", {hl + out, 0.0}},
    };
    for (int n = 10; n <= 50; n += 10) {
        const std::string k = std::to_string(n);
        v.push_back({"f t l " + k, {-n * 1.0, -hw - out}});
        v.push_back({"f t r " + k, {n * 1.0, -hw - out}});
        v.push_back({"f b l " + k, {-n * 1.0, hw + out}});
        v.push_back({"f b r " + k, {n * 1.0, hw + out}});
    }
    for (int n = 10; n <= 30; n += 10) {
        const std::string k = std::to_string(n);
        v.push_back({"f l t " + k, {-hl - out, -n * 1.0}});
        v.push_back({"f l b " + k, {-hl - out, n * 1.0}});
        v.push_back({"f r t " + k, {hl + out, -n * 1.0}});
        v.push_back({"f r b " + k, {hl + out, n * 1.0}});
    }
    return v;
}

TEST(LocalizationGeometry, EveryLandmarkStandsWhereTheServerPutsIt) {
    const std::vector<Named> all = server_landmarks();
    ASSERT_EQ(all.size(), 55u);
    for (const Named& l : all) {
        const auto pos = Localization::landmark_position(l.name);
        ASSERT_TRUE(pos.has_value()) << l.name;
        EXPECT_NEAR(pos->x, l.pos.x, 1e-9) << l.name;
        EXPECT_NEAR(pos->y, l.pos.y, 1e-9) << l.name;
    }
    for (const char* unknown : {"", "f", "F", "G", "f c c", "g c", "f t l 60", "f l t 40"}) {
        EXPECT_FALSE(Localization::landmark_position(unknown).has_value()) << unknown;
    }
}

// The interval of true distances is exactly the set the server turns into the seen value:
// just inside either end gives it, just outside either end does not.
TEST(LocalizationGeometry, DistanceRangeIsExactlyThePreimageOfTheSeenValue) {
    struct Case {
        double d;  // a true distance
        double q;
    };
    const Case cases[] = {{0.7, 0.01}, {2.96, 0.01},  {10.0, 0.01}, {33.3, 0.01}, {61.7, 0.01},
                          {95.0, 0.01}, {3.0, 0.1},   {12.5, 0.1},  {48.0, 0.1}, {80.0, 0.1}};
    for (const Case& c : cases) {
        const double seen = world_test::quantize(c.d, c.q);
        SCOPED_TRACE(testing::Message() << "d " << c.d << " q " << c.q << " seen " << seen);
        double lo = 0.0, hi = 0.0;
        Localization::distance_range(seen, c.q, &lo, &hi);
        ASSERT_LT(lo, hi);
        const double eps = 1e-7 * hi;
        EXPECT_DOUBLE_EQ(world_test::quantize(lo + eps, c.q), seen);
        EXPECT_DOUBLE_EQ(world_test::quantize(hi - eps, c.q), seen);
        EXPECT_NE(world_test::quantize(lo - 1e-4 * lo, c.q), seen);
        EXPECT_NE(world_test::quantize(hi + 1e-4 * hi, c.q), seen);
    }
}

// Where no grid value rounds to the seen distance (or there is no grid), the interval is the
// 0.1 rounding alone, never below zero.
TEST(LocalizationGeometry, DistanceRangeWithoutAGridValueIsTheRounding) {
    struct Case {
        double seen, q, lo, hi;
    };
    const Case cases[] = {
        {2.0, 0.5, 1.95, 2.05},   // grid values 1.65 and 2.72 round to neither
        {7.3, 0.0, 7.25, 7.35},   // no grid
        {4.0, -0.1, 3.95, 4.05},  // a nonsensical step: no grid
        {0.0, 0.01, 0.0, 0.05},   // touching
        {0.02, 0.0, 0.0, 0.07},
    };
    for (const Case& c : cases) {
        double lo = -1.0, hi = -1.0;
        Localization::distance_range(c.seen, c.q, &lo, &hi);
        EXPECT_NEAR(lo, c.lo, 1e-12) << c.seen << " q " << c.q;
        EXPECT_NEAR(hi, c.hi, 1e-12) << c.seen << " q " << c.q;
    }
}

// A line seen at `dir` fixes the head relative to the line's normal; the table holds views of
// each line from both sides of its normal, as make_see reports them.
TEST(LocalizationGeometry, HeadFromLine) {
    struct Case {
        double dir, normal, head;
    };
    const Case cases[] = {
        {-30.0, 0.0, -60.0}, {30.0, 0.0, 60.0},    {-89.0, 0.0, -1.0},   {89.0, 0.0, 1.0},
        {-45.0, 90.0, 45.0}, {10.0, 90.0, 170.0},  {-20.0, 180.0, 110.0}, {60.0, 180.0, -150.0},
        {-70.0, -90.0, -110.0}, {5.0, -90.0, -5.0},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR((Localization::head_from_line(c.dir, c.normal) - AngleDeg(c.head)).abs(), 0.0, 1e-9)
            << "dir " << c.dir << " normal " << c.normal;
        // The builder reports the same line back at the same direction.
        const double s = AngleDeg::normalize(c.normal - c.head);
        EXPECT_NEAR(s > 0.0 ? s - 90.0 : s + 90.0, c.dir, 1e-9) << "dir " << c.dir << " normal " << c.normal;
    }
}

}  // namespace
