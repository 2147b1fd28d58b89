// Known answers of the geometric-series helpers used for ball speeds and travel times.
#include <rcsc/geom/soccer_math.h>

#include <gtest/gtest.h>

#include <type_traits>

// bound(lo, v, hi) clamps v into the closed range [lo, hi]. The static_assert checks that three
// int arguments give an int result. The mixed double/int calls that follow are compared as
// doubles.
TEST(SoccerMathTest, BoundAndSign) {
    EXPECT_EQ(rcsc::bound(0, 7, 5), 5);
    EXPECT_EQ(rcsc::bound(0, -2, 5), 0);
    static_assert(std::is_same_v<decltype(rcsc::bound(0, 3, 5)), int>);
    EXPECT_DOUBLE_EQ(rcsc::bound(-1.0, 0.25, 1), 0.25);
    EXPECT_DOUBLE_EQ(rcsc::bound(0, 1.5, 1), 1.0);
    EXPECT_EQ(rcsc::sign(2.0), 1.0);
    // sign() has no zero case: 0.0 is expected to give -1.0, so only strictly positive values
    // count as positive.
    EXPECT_EQ(rcsc::sign(0.0), -1.0);
    EXPECT_EQ(rcsc::sign(-0.1), -1.0);
}

TEST(SoccerMathTest, GeometricSeriesKnownAnswers) {
    const double decay = 0.94;
    // The expected value equals sum*(1-decay) + last*decay: 20*0.06 + 0.5*0.94 = 1.2 + 0.47 =
    // 1.67.
    EXPECT_NEAR(rcsc::calc_first_term_geom_series_last(0.5, 20.0, decay), 1.67, 1e-12);
    // With first term 3 and decay 0.94 the series tends to 3/0.06 = 50. Covering 40 needs 0.94^n =
    // 1 - 40/50 = 0.2, so n = ln 0.2 / ln 0.94, about 26.0.
    EXPECT_NEAR(rcsc::calc_length_geom_series(3.0, 40.0, decay), 26.0, 0.05);
    // With first term 1 the limit is 1/0.06, about 16.7, which is below 20, so the helper reports
    // -1 instead of a step count.
    EXPECT_EQ(rcsc::calc_length_geom_series(1.0, 20.0, decay), -1.0);  // never covers 20 m
    // A zero first term can never cover a positive distance (-1), while a zero distance needs zero
    // steps.
    EXPECT_EQ(rcsc::calc_length_geom_series(0.0, 5.0, decay), -1.0);
    EXPECT_EQ(rcsc::calc_length_geom_series(1.0, 0.0, decay), 0.0);
    // The final distance is the infinite sum first/(1-decay) = 3/0.06 = 50.
    EXPECT_NEAR(rcsc::inertia_final_distance(3.0, decay), 50.0, 1e-9);

    // Sum and first term are inverse to each other, and agree with a plain loop.
    const int n = 12;
    // The reference sum is built term by term, 2.5 + 2.5*0.94 + ... for 12 terms, independent of
    // any closed formula.
    double sum = 0.0, speed = 2.5;
    for (int i = 0; i < n; ++i, speed *= decay) sum += speed;
    EXPECT_NEAR(rcsc::calc_sum_geom_series(2.5, decay, n), sum, 1e-9);
    EXPECT_NEAR(rcsc::calc_first_term_geom_series(sum, decay, n), 2.5, 1e-9);
    EXPECT_NEAR(rcsc::calc_length_geom_series(2.5, sum, decay), n, 1e-9);
    // With zero terms the first term is reported as 0 rather than dividing by 1 - decay^0 = 0.
    EXPECT_EQ(rcsc::calc_first_term_geom_series(sum, decay, 0), 0.0);
}

TEST(SoccerMathTest, InertiaPoints) {
    const rcsc::Vector2D pos(1.0, 2.0), vel(1.0, -0.5);
    // Zero or negative step counts leave the position unchanged.
    EXPECT_EQ(rcsc::inertia_n_step_point(pos, vel, 0, 0.4), pos);
    EXPECT_EQ(rcsc::inertia_n_step_point(pos, vel, -3, 0.4), pos);
    // Two steps: pos + vel + vel*decay.
    const rcsc::Vector2D two = rcsc::inertia_n_step_point(pos, vel, 2, 0.4);
    EXPECT_NEAR(two.x, 1.0 + 1.0 + 0.4, 1e-12);
    EXPECT_NEAR(two.y, 2.0 - 0.5 - 0.2, 1e-12);
    // The final point is pos + vel/(1-decay) = (1,2) + (1,-0.5)/0.5 = (3,1).
    const rcsc::Vector2D end = rcsc::inertia_final_point(pos, vel, 0.5);
    EXPECT_NEAR(end.x, 3.0, 1e-12);
    EXPECT_NEAR(end.y, 1.0, 1e-12);
    // The three-step distance is 1 + 0.5 + 0.25 = 1.75.
    EXPECT_NEAR(rcsc::inertia_n_step_distance(1.0, 3, 0.5), 1.75, 1e-12);
    // A decay of 1 never stops the ball, so there is no final point and the result is an invalid
    // vector.
    EXPECT_FALSE(rcsc::inertia_final_point(pos, vel, 1.0).isValid());
}

// The edge answers of the series helpers: no terms, a ratio of 1, a ratio whose powers
// cancel, a decay that never stops, and both bounds of bound() itself.
TEST(SoccerMathTest, SeriesEdgesAndEndlessMotion) {
    // A zero or negative term count sums to 0.
    EXPECT_EQ(rcsc::calc_sum_geom_series(2.0, 0.5, 0), 0.0);
    EXPECT_EQ(rcsc::calc_sum_geom_series(2.0, 0.5, -1), 0.0);
    EXPECT_DOUBLE_EQ(rcsc::calc_sum_geom_series(2.0, 0.5, 1), 2.0);
    // The three terms are 2 + 1 + 0.5 = 3.5.
    EXPECT_DOUBLE_EQ(rcsc::calc_sum_geom_series(2.0, 0.5, 3), 3.5);
    // A ratio of 1 is handled as n*first = 3*2, avoiding the 0/0 of the closed formula.
    EXPECT_DOUBLE_EQ(rcsc::calc_sum_geom_series(2.0, 1.0, 3), 6.0);
    // Recovering the first term inverts the sum above: 3.5 with ratio 0.5 over 3 terms gives back
    // 2.
    EXPECT_DOUBLE_EQ(rcsc::calc_first_term_geom_series(3.5, 0.5, 3), 2.0);
    EXPECT_DOUBLE_EQ(rcsc::calc_first_term_geom_series(6.0, 1.0, 3), 2.0);
    // With a single term, the first term is the whole sum.
    EXPECT_DOUBLE_EQ(rcsc::calc_first_term_geom_series(6.0, 0.5, 1), 6.0);
    EXPECT_EQ(rcsc::calc_first_term_geom_series(6.0, 0.5, -2), 0.0);
    EXPECT_EQ(rcsc::calc_first_term_geom_series(6.0, -1.0, 2), 0.0);  // 1 - (-1)^2 = 0
    // The expected value is 10*0.2 + 0.5*0.8 = 2.4, the same sum*(1-decay) + last*decay relation
    // as above.
    EXPECT_DOUBLE_EQ(rcsc::calc_first_term_geom_series_last(0.5, 10.0, 0.8), 2.4);
    EXPECT_DOUBLE_EQ(rcsc::calc_length_geom_series(2.0, 6.0, 1.0), 3.0);
    EXPECT_NEAR(rcsc::calc_length_geom_series(2.0, 3.5, 0.5), 3.0, 1e-12);
    EXPECT_EQ(rcsc::calc_length_geom_series(2.0, 4.0, 0.5), -1.0);    // the limit itself: log(0)
    // A decay of 0 only ever covers the first term of 2, so 3 is unreachable.
    EXPECT_EQ(rcsc::calc_length_geom_series(2.0, 3.0, 0.0), -1.0);
    EXPECT_NEAR(rcsc::calc_length_geom_series(2.0, 6.0, 2.0), 2.0, 1e-12);  // a growing series: 2 + 4
    // A negative distance is treated like zero: no steps are needed.
    EXPECT_EQ(rcsc::calc_length_geom_series(2.0, -3.0, 0.5), 0.0);
    // A distance equal to the first term takes exactly one step.
    EXPECT_NEAR(rcsc::calc_length_geom_series(1.0, 1.0, 0.5), 1.0, 1e-12);

    EXPECT_EQ(rcsc::inertia_n_step_distance(1.0, 0, 0.5), 0.0);
    // The final distance is 1/(1-0.75) = 4.
    EXPECT_DOUBLE_EQ(rcsc::inertia_final_distance(1.0, 0.75), 4.0);
    // A decay of 1 yields the Vector2D error value instead of an infinite distance.
    EXPECT_EQ(rcsc::inertia_final_distance(1.0, 1.0), rcsc::Vector2D::ERROR_VALUE);
    // Just below 1 the answer is large but finite: 1/0.01 = 100.
    EXPECT_NEAR(rcsc::inertia_final_distance(1.0, 0.99), 100.0, 1e-9);
    // The end point is (1,1) + (0.5,-1)/0.25 = (1,1) + (2,-4) = (3,-3).
    const rcsc::Vector2D end = rcsc::inertia_final_point(rcsc::Vector2D(1.0, 1.0), rcsc::Vector2D(0.5, -1.0), 0.75);
    EXPECT_EQ(end, rcsc::Vector2D(3.0, -3.0));

    // Both bounds are inclusive: values equal to lo or hi come back unchanged.
    EXPECT_EQ(rcsc::bound(1, 1, 5), 1);
    EXPECT_EQ(rcsc::bound(1, 5, 5), 5);
    EXPECT_EQ(rcsc::bound(1, 3, 5), 3);
    EXPECT_DOUBLE_EQ(rcsc::bound(-2.0, -3.5, 2.0), -2.0);
    // Even the tiniest positive value counts as positive.
    EXPECT_EQ(rcsc::sign(1e-300), 1.0);
}
