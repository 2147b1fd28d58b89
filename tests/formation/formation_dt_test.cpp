// FormationDT: exact samples, blends inside triangles and along the boundary, degenerate
// sample sets, mirrored players and malformed bodies.
#include "formation_text.h"

#include <rcsc/formation/delaunay_triangulation.h>
#include <rcsc/formation/formation_dt.h>

#include <gtest/gtest.h>

#include <cmath>
#include <random>

using namespace formation_test;
using rcsc::Vector2D;

namespace {

/// Player positions of a sample: player i at (base.x + i, base.y - i).
std::string positionsText(const Vector2D& base)
{
    std::string s;
    for (int i = 1; i <= 11; ++i) {
        s += " " + std::to_string(base.x + i) + " " + std::to_string(base.y - i);
    }
    return s;
}

/// A DT file whose sample k at ball b places player i at playerAt(k, b, i): each sample
/// gets its own base so that blends are visible.
std::string dtFile(const std::vector<Vector2D>& balls)
{
    std::string s = "Formation DelaunayTriangulation\n" + plainRoles() + "Points " + std::to_string(balls.size()) + "\n";
    for (std::size_t k = 0; k < balls.size(); ++k) {
        const Vector2D base(balls[k].x * 0.5 - 2.0 * k, balls[k].y * 0.5 + 1.0 * k);
        s += std::to_string(balls[k].x) + " " + std::to_string(balls[k].y) + positionsText(base) + "\n";
    }
    return s + "End\n";
}

Vector2D playerAt(std::size_t k, const Vector2D& ball, int unum)
{
    return Vector2D(ball.x * 0.5 - 2.0 * k + unum, ball.y * 0.5 + 1.0 * k - unum);
}

void expectNear(const std::vector<Vector2D>& got, const std::vector<Vector2D>& want, const char* what)
{
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
        EXPECT_NEAR(got[i].x, want[i].x, 1e-9) << what << " player " << i + 1;
        EXPECT_NEAR(got[i].y, want[i].y, 1e-9) << what << " player " << i + 1;
    }
}

/// A 3 x 3 grid of balls over the pitch.
const std::vector<Vector2D> GRID = {{-40, -20}, {0, -20}, {40, -20}, {-40, 0}, {0, 0},
                                    {40, 0},    {-40, 20}, {0, 20},  {40, 20}};

}  // namespace

TEST(FormationDT, SampleBallsGiveTheirPositionsExactly)
{
    rcsc::FormationDT f;
    ASSERT_TRUE(readText(f, dtFile(GRID))) << f.error();
    EXPECT_EQ(f.sampleCount(), 9);
    EXPECT_EQ(f.triangleCount(), 8);
    std::vector<Vector2D> pos;
    for (std::size_t k = 0; k < GRID.size(); ++k) {
        f.getPositions(GRID[k], pos);
        for (int i = 1; i <= 11; ++i) {
            EXPECT_EQ(pos[i - 1], playerAt(k, GRID[k], i)) << "sample " << k << " player " << i;
        }
    }
}

TEST(FormationDT, CentroidOfATriangleGivesTheMeanOfItsSamples)
{
    const std::vector<Vector2D> balls = {{-30, -10}, {20, -15}, {0, 25}};
    rcsc::FormationDT f;
    ASSERT_TRUE(readText(f, dtFile(balls))) << f.error();
    ASSERT_EQ(f.triangleCount(), 1);
    std::vector<Vector2D> pos;
    f.getPositions((balls[0] + balls[1] + balls[2]) / 3.0, pos);
    std::vector<Vector2D> want;
    for (int i = 1; i <= 11; ++i) {
        want.push_back((playerAt(0, balls[0], i) + playerAt(1, balls[1], i) + playerAt(2, balls[2], i)) / 3.0);
    }
    expectNear(pos, want, "centroid");

    // The midpoint of an edge blends only that edge's two samples, from either side.
    f.getPositions((balls[0] + balls[1]) * 0.5, pos);
    want.clear();
    for (int i = 1; i <= 11; ++i) {
        want.push_back((playerAt(0, balls[0], i) + playerAt(1, balls[1], i)) * 0.5);
    }
    expectNear(pos, want, "edge midpoint");
}

TEST(FormationDT, OutsideTheHullProjectsOntoTheNearestBoundaryEdge)
{
    rcsc::FormationDT f;
    ASSERT_TRUE(readText(f, dtFile(GRID))) << f.error();
    struct Case {
        Vector2D focus;
        std::size_t a, b;  // samples of the nearest edge
        double t;          // blend weight of b
    };
    const Case cases[] = {
        {{20, -34}, 1, 2, 0.5},   // above the top edge, between (0,-20) and (40,-20)
        {{-52, 10}, 3, 6, 0.5},   // left of the left edge
        {{52.5, 30}, 8, 8, 0.0},  // beyond the corner: the corner sample itself
        {{10, 33}, 7, 8, 0.25},
    };
    std::vector<Vector2D> pos;
    for (const Case& c : cases) {
        f.getPositions(c.focus, pos);
        std::vector<Vector2D> want;
        for (int i = 1; i <= 11; ++i) {
            want.push_back(playerAt(c.a, GRID[c.a], i) * (1.0 - c.t) + playerAt(c.b, GRID[c.b], i) * c.t);
        }
        expectNear(pos, want, "outside");
    }
}

TEST(FormationDT, DegenerateSampleSets)
{
    std::vector<Vector2D> pos;
    {
        // One sample: its positions everywhere.
        rcsc::FormationDT f;
        ASSERT_TRUE(readText(f, dtFile({{10, 5}}))) << f.error();
        for (const Vector2D focus : {Vector2D(10, 5), Vector2D(-50, 30)}) {
            f.getPositions(focus, pos);
            EXPECT_EQ(pos[0], playerAt(0, Vector2D(10, 5), 1));
        }
    }
    {
        // Collinear samples, given out of order: a linear blend along their line, clamped.
        const std::vector<Vector2D> balls = {{20, 10}, {-20, -10}, {0, 0}};
        rcsc::FormationDT f;
        ASSERT_TRUE(readText(f, dtFile(balls))) << f.error();
        EXPECT_EQ(f.triangleCount(), 0);
        f.getPositions(Vector2D(10, 5), pos);
        EXPECT_NEAR(pos[0].x, (playerAt(0, balls[0], 1).x + playerAt(2, balls[2], 1).x) / 2, 1e-9);
        // Off the line, the projection decides.
        f.getPositions(Vector2D(-10, -5) + Vector2D(-1, 2) * 3.0, pos);
        EXPECT_NEAR(pos[0].y, (playerAt(1, balls[1], 1).y + playerAt(2, balls[2], 1).y) / 2, 1e-9);
        f.getPositions(Vector2D(50, 25), pos);
        EXPECT_EQ(pos[0], playerAt(0, balls[0], 1));
    }
}

TEST(FormationDT, MirroredPlayersCopyTheMirroredSample)
{
    // Player 2 walks with the ball's y; its mirror 3 must stand at 2's point of the
    // mirrored ball, y negated, so that the shape is symmetric.
    std::string text = "Formation DelaunayTriangulation\n" + mirroredRoles() + "Points 3\n";
    for (const Vector2D ball : {Vector2D(0, -20), Vector2D(0, 20), Vector2D(30, 0)}) {
        text += std::to_string(ball.x) + " " + std::to_string(ball.y);
        for (int i = 1; i <= 11; ++i) {
            const bool mirror = (i == 3 || i == 5 || i == 8 || i == 10);
            text += mirror ? " - -"
                           : " " + std::to_string(-i + ball.x * 0.1) + " " + std::to_string(-i + ball.y * 0.5);
        }
        text += "\n";
    }
    rcsc::FormationDT f;
    ASSERT_TRUE(readText(f, text + "End\n")) << f.error();
    std::vector<Vector2D> pos;
    f.getPositions(Vector2D(0, 20), pos);
    EXPECT_EQ(pos[1], Vector2D(-2, 8));   // player 2 at ball y 20
    EXPECT_EQ(pos[2], Vector2D(-2, 12));  // player 2 at ball y -20 is (-2, -12), mirrored
    std::vector<Vector2D> other;
    for (const Vector2D focus : {Vector2D(10, 7), Vector2D(25, -3), Vector2D(-20, 30)}) {
        f.getPositions(focus, pos);
        f.getPositions(Vector2D(focus.x, -focus.y), other);
        for (const auto& pair : {std::make_pair(2, 3), std::make_pair(4, 5), std::make_pair(9, 10)}) {
            EXPECT_NEAR(pos[pair.first - 1].x, other[pair.second - 1].x, 1e-9);
            EXPECT_NEAR(pos[pair.first - 1].y, -other[pair.second - 1].y, 1e-9);
        }
    }
}

TEST(FormationDT, MalformedBodiesAreRefused)
{
    const std::string head = "Formation DelaunayTriangulation\n" + plainRoles();
    const std::string row = positionsText(Vector2D(0, 0));
    struct Case {
        const char* what;
        std::string body;
        const char* error;
    };
    const Case cases[] = {
        {"no Points", "End\n", "expected 'Points <count>'"},
        {"zero points", "Points 0\nEnd\n", "sample count '0'"},
        {"too many points", "Points 257\nEnd\n", "sample count '257'"},
        {"fewer rows", "Points 2\n0 0" + row + "\nEnd\n", "test:17: only 1 of 2 samples"},
        {"more rows", "Points 1\n0 0" + row + "\n5 5" + row + "\nEnd\n", "test:17: expected 'End'"},
        {"short row", "Points 1\n0 0 1 1\nEnd\n", "sample line must hold 24 values"},
        {"duplicate ball", "Points 3\n0 0" + row + "\n10 0" + row + "\n0.001 0" + row + "\nEnd\n",
         "test:18: sample ball (0.001, 0) repeats the sample of line 16"},
        {"ball off the field", "Points 1\n60 0" + row + "\nEnd\n", "sample ball (60, 0) off the field"},
        {"nan position", "Points 1\n0 0 nan" + row.substr(row.find(' ', 1)) + "\nEnd\n", "bad number 'nan'"},
        {"dash for a centre", "Points 1\n0 0 - -" + row.substr(row.find(' ', row.find(' ', 1) + 1)) + "\nEnd\n",
         "player 1 is not a mirror"},
        {"no End", "Points 1\n0 0" + row + "\n", "expected 'End' after the samples"},
    };
    for (const Case& c : cases) {
        rcsc::FormationDT f;
        EXPECT_FALSE(readText(f, head + c.body)) << c.what;
        EXPECT_NE(f.error().find(c.error), std::string::npos) << c.what << ": " << f.error();
        EXPECT_EQ(f.sampleCount(), 0) << c.what;
        EXPECT_EQ(f.triangleCount(), 0) << c.what;
    }

    // A mirror needs the sample of the mirrored ball.
    std::string text = "Formation DelaunayTriangulation\n" + mirroredRoles() + "Points 1\n0 5";
    for (int i = 1; i <= 11; ++i) {
        text += (i == 3 || i == 5 || i == 8 || i == 10) ? " - -" : " 1 1";
    }
    rcsc::FormationDT f;
    EXPECT_FALSE(readText(f, text + "\nEnd\n"));
    EXPECT_NE(f.error().find("test:16: player 3 needs a sample at (0, -5) to mirror"), std::string::npos) << f.error();
}

TEST(DelaunayTriangulation, RandomPointsTileTheirHull)
{
    // The triangles of a Delaunay triangulation cover the hull once and each has an empty
    // circumcircle; check both on random sets, and on a grid full of cocircular points.
    std::mt19937 rng(7);
    std::uniform_real_distribution<double> ux(-52.5, 52.5), uy(-34.0, 34.0);
    std::vector<std::vector<Vector2D>> sets;
    for (int n : {3, 10, 40, 120}) {
        std::vector<Vector2D> pts;
        for (int i = 0; i < n; ++i) {
            pts.emplace_back(ux(rng), uy(rng));
        }
        sets.push_back(pts);
    }
    std::vector<Vector2D> grid;
    for (int x = -50; x <= 50; x += 10) {
        for (int y = -30; y <= 30; y += 10) {
            grid.emplace_back(x, y);
        }
    }
    sets.push_back(grid);
    for (const std::vector<Vector2D>& pts : sets) {
        rcsc::DelaunayTriangulation dt;
        ASSERT_TRUE(dt.build(pts));
        ASSERT_FALSE(dt.triangles().empty());
        // Euler: a triangulation of n points with h on the hull has 2n - 2 - h triangles,
        // h counted with collinear hull points, which the boundary edges give.
        const std::size_t h = dt.boundaryEdges().size();
        EXPECT_EQ(dt.triangles().size(), 2 * pts.size() - 2 - h) << pts.size() << " points";
        for (const auto& t : dt.triangles()) {
            const Vector2D& a = pts[t[0]];
            const Vector2D& b = pts[t[1]];
            const Vector2D& c = pts[t[2]];
            EXPECT_GT((b - a).outerProduct(c - a), 0.0);
            // Empty circumcircle (up to rounding), via the in-circle determinant.
            for (const Vector2D& p : pts) {
                const Vector2D ap = a - p, bp = b - p, cp = c - p;
                const double det = ap.r2() * bp.outerProduct(cp) - bp.r2() * ap.outerProduct(cp)
                                   + cp.r2() * ap.outerProduct(bp);
                EXPECT_LE(det, 1e-6 * (1.0 + ap.r2() * bp.r2()));
            }
        }
    }
}

TEST(FormationDT, TheFirstPlayerCanBeAMirrorToo)
{
    std::string text = "Formation DelaunayTriangulation\nRoles\n1 Goalie M2\n2 CenterBack S\n";
    for (int i = 3; i <= 11; ++i) text += std::to_string(i) + " Sample C\n";
    text += "End\nPoints 2\n";
    for (const double by : {5.0, -5.0}) {
        text += "0 " + std::to_string(by) + " - - " + std::to_string(by) + " 2";
        for (int i = 3; i <= 11; ++i) text += " -" + std::to_string(i) + " 0";
        text += "\n";
    }
    rcsc::FormationDT f;
    ASSERT_TRUE(readText(f, text + "End\n")) << f.error();
    std::vector<Vector2D> pos;
    f.getPositions(Vector2D(0, 5), pos);
    ASSERT_EQ(pos.size(), 11u);
    // Player 2 of the sample at (0, -5) stands at (-5, 2): mirrored, (-5, -2).
    EXPECT_EQ(pos[0], Vector2D(-5, -2));
    EXPECT_EQ(pos[1], Vector2D(5, 2));
}
