// Encode -> hear -> read back for every message kind over tables of values: field corners,
// values past the clamping box, zero and maximum speeds, every uniform number, and the
// precision each kind promises (error at most half its step).
#include "hearing_fixture.h"

#include <rcsc/message/say_messages.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <vector>

using rcsc::AngleDeg;
using rcsc::GameTime;
using rcsc::Vector2D;

namespace {

// Slack added to every tolerance, so a value exactly half a step off is not failed by
// floating-point rounding.
constexpr double EPS = 1e-9;

// A box each kind clamps its values into before encoding; the expected values are clamped the same
// way.
struct Box {
    double min_x, max_x, min_y, max_y;
};
// FIELD bounds positions, SPEED bounds each velocity component, and GOALIE_BOX bounds the goalie
// carried in the ball-goalie message.
constexpr Box FIELD{-55.0, 55.0, -37.0, 37.0};
constexpr Box SPEED{-3.0, 3.0, -3.0, 3.0};
constexpr Box GOALIE_BOX{35.8, 53.0, -21.0, 21.0};

// The field corners, the origin, values just off zero, and (100, -100), which lies outside FIELD
// and must come back as the corner (55, -37).
const std::vector<Vector2D> POSITIONS = {
    {-55.0, -37.0}, {55.0, 37.0}, {-55.0, 37.0}, {55.0, -37.0}, {0.0, 0.0},
    {-52.5, -34.0}, {52.5, 34.0}, {12.345, -6.789}, {-0.04, 0.06}, {100.0, -100.0},
};
// (4, -7) lies outside SPEED on both axes and is expected back as (3, -3).
const std::vector<Vector2D> VELOCITIES = {
    {0.0, 0.0}, {3.0, 3.0}, {-3.0, -3.0}, {3.0, -3.0}, {0.999, -1.731}, {-2.25, 0.013}, {4.0, -7.0},
};
// -180 and 180 name the same direction, so both must come back within half a step of it.
const std::vector<double> ANGLES = {-180.0, -179.9, -121.4, -90.0, 0.0, 0.9, 1.5, 45.3, 179.0, 180.0};

// Clamps each axis on its own, so (100, -100) in FIELD becomes (55, -37).
Vector2D clamped(const Vector2D& v, const Box& b)
{
    return Vector2D(std::clamp(v.x, b.min_x, b.max_x), std::clamp(v.y, b.min_y, b.max_y));
}

void expectPoint(const Vector2D& got, const Vector2D& sent, const Box& box, double step)
{
    const Vector2D want = clamped(sent, box);
    EXPECT_LE(std::fabs(got.x - want.x), step / 2 + EPS) << "sent " << sent << " got " << got;
    EXPECT_LE(std::fabs(got.y - want.y), step / 2 + EPS) << "sent " << sent << " got " << got;
}

// The difference is formed as an AngleDeg before its degrees are taken, leaving the wrap at ±180
// to AngleDeg's own arithmetic.
void expectAngle(const AngleDeg& got, double sent, double step)
{
    EXPECT_LE(std::fabs((got - AngleDeg(sent)).degree()), step / 2 + EPS) << "sent " << sent << " got " << got.degree();
}

// Encodes, checks the framing and hears it alone at a fresh time.
struct RoundTrip : Hearing {
    // The game cycle of the last say. Each say is heard at the next cycle, so every list starts
    // afresh and front() is the message just sent.
    long cycle = 0;

    void say(const rcsc::SayMessage& message)
    {
        const std::string text = encode(message);
        // The encoded size must match length(), its first character must be the header, and
        // hearing it must read exactly one message.
        ASSERT_EQ(static_cast<int>(text.size()), message.length());
        ASSERT_EQ(text[0], message.header());
        ASSERT_EQ(hear(text, GameTime(++cycle, 0)), 1) << text;
    }
};

}  // namespace

TEST(SayMessages, HeadersAreDistinctAndLengthsFitOneSay)
{
    using namespace rcsc;
    const std::vector<std::pair<char, int>> kinds = {
        {BallMessage::sheader(), BallMessage::slength()},
        {PassMessage::sheader(), PassMessage::slength()},
        {InterceptMessage::sheader(), InterceptMessage::slength()},
        {GoalieMessage::sheader(), GoalieMessage::slength()},
        {OffsideLineMessage::sheader(), OffsideLineMessage::slength()},
        {DefenseLineMessage::sheader(), DefenseLineMessage::slength()},
        {WaitRequestMessage::sheader(), WaitRequestMessage::slength()},
        {PassRequestMessage::sheader(), PassRequestMessage::slength()},
        {DribbleMessage::sheader(), DribbleMessage::slength()},
        {BallGoalieMessage::sheader(), BallGoalieMessage::slength()},
        {OnePlayerMessage::sheader(), OnePlayerMessage::slength()},
        {BallPlayerMessage::sheader(), BallPlayerMessage::slength()},
        {FreeMessage<1>::sheader(), FreeMessage<1>::slength()},
        {FreeMessage<9>::sheader(), FreeMessage<9>::slength()},
    };
    std::string headers;
    for (const auto& [h, len] : kinds) {
        // Searching before appending catches any header already used by an earlier kind.
        EXPECT_EQ(headers.find(h), std::string::npos) << "header " << h << " used twice";
        headers += h;
        EXPECT_GE(len, 1);
        EXPECT_LE(len, 10);
    }
    // The headers in table order, which pins each kind's header character.
    EXPECT_EQ(std::string("bPigodwrDGpB19"), headers);
    // The ball's 7 and the three 10-character kinds, which fill a whole say alone.
    EXPECT_EQ(7, BallMessage::slength());
    EXPECT_EQ(10, PassMessage::slength());
    EXPECT_EQ(10, BallGoalieMessage::slength());
    EXPECT_EQ(10, BallPlayerMessage::slength());
}

TEST(SayMessages, BallRoundTrip)
{
    RoundTrip t;
    // 10 positions times 7 velocities gives 70 says.
    for (const Vector2D& pos : POSITIONS) {
        for (const Vector2D& vel : VELOCITIES) {
            t.say(rcsc::BallMessage(pos, vel));
            ASSERT_EQ(t.memory->ball().size(), 1u);
            const auto& b = t.memory->ball().front();
            // 2 is the fixture's default sender.
            EXPECT_EQ(b.sender_, 2);
            expectPoint(b.pos_, pos, FIELD, 0.1);
            expectPoint(b.vel_, vel, SPEED, 0.02);
        }
    }
    // After 70 says the counter, and so the ball time, is 70.
    EXPECT_EQ(t.memory->ballTime(), GameTime(t.cycle, 0));
}

TEST(SayMessages, PassRoundTripForEveryReceiver)
{
    RoundTrip t;
    for (int receiver = 1; receiver <= 11; ++receiver) {
        for (std::size_t i = 0; i < POSITIONS.size(); ++i) {
            const Vector2D& point = POSITIONS[i];
            // The ball position is offset by 3 and the velocity wraps at 7. For i = 8, the ball is
            // POSITIONS[1] and the velocity VELOCITIES[1].
            const Vector2D& ball = POSITIONS[(i + 3) % POSITIONS.size()];
            const Vector2D& vel = VELOCITIES[i % VELOCITIES.size()];
            t.say(rcsc::PassMessage(receiver, point, ball, vel));
            ASSERT_EQ(t.memory->pass().size(), 1u);
            const auto& p = t.memory->pass().front();
            EXPECT_EQ(p.receiver_, receiver);
            // The steps here are 0.25 for the receive point, 0.2 for the ball and 0.04 for its
            // velocity, all coarser than in BallMessage.
            expectPoint(p.receive_pos_, point, FIELD, 0.25);
            expectPoint(p.ball_pos_, ball, FIELD, 0.2);
            expectPoint(p.ball_vel_, vel, SPEED, 0.04);
        }
    }
}

// A pass kicked to the ball's own spot (the told point is the receive point pushed on by a
// zero vector) with the ball at rest: the heard velocity is exactly zero, so its length is 0
// and its direction 0, also when the sent zero carried a negative sign or a speck of noise.
TEST(SayMessages, PassWithZeroVectorsIsHeardAsZero)
{
    RoundTrip t;
    const Vector2D ball(12.5, -3.25);
    // The EXPECT_EQ below confirms that adding the length-set zero vector leaves the told point
    // equal to the ball.
    const Vector2D told = ball + (ball - ball).setLengthVector(0.7);
    EXPECT_EQ(told, ball);
    // Signed zeros, plus a vector whose components both lie within half the 0.04 velocity step of
    // zero.
    const std::vector<Vector2D> still = {{0.0, 0.0}, {-0.0, 0.0}, {0.0, -0.0}, {-0.0, -0.0}, {-0.01, 0.015}};
    for (const Vector2D& vel : still) {
        t.say(rcsc::PassMessage(9, told, ball, vel));
        ASSERT_EQ(t.memory->pass().size(), 1u);
        const auto& p = t.memory->pass().front();
        EXPECT_EQ(p.receive_pos_, ball);
        EXPECT_EQ(p.ball_vel_.r(), 0.0) << vel;
        EXPECT_EQ(p.ball_vel_.th().degree(), 0.0) << vel;
        // The heard x must be +0, not -0.
        EXPECT_FALSE(std::signbit(p.ball_vel_.x)) << vel;
    }
}

TEST(SayMessages, InterceptRoundTripClampsTheCycle)
{
    // Pairs of sent and heard cycles: the cycle is clamped into [0, 228], so 10000 gives 228 and
    // -5 gives 0.
    const std::vector<std::pair<int, int>> cycles = {{0, 0}, {1, 1}, {10, 10}, {228, 228}, {229, 228}, {10000, 228}, {-5, 0}};
    RoundTrip t;
    // 2 sides times 11 numbers times 7 cycles gives 154 says.
    for (bool our : {true, false}) {
        for (int unum = 1; unum <= 11; ++unum) {
            for (const auto& [sent, heard] : cycles) {
                t.say(rcsc::InterceptMessage(our, unum, sent));
                ASSERT_EQ(t.memory->intercept().size(), 1u);
                const auto& i = t.memory->intercept().front();
                EXPECT_EQ(i.our_, our);
                EXPECT_EQ(i.unum_, unum);
                EXPECT_EQ(i.cycle_, heard);
            }
        }
    }
}

TEST(SayMessages, GoalieRoundTrip)
{
    RoundTrip t;
    for (int unum = 1; unum <= 11; ++unum) {
        for (std::size_t i = 0; i < POSITIONS.size(); ++i) {
            for (double body : ANGLES) {
                t.say(rcsc::GoalieMessage(unum, POSITIONS[i], body));
                ASSERT_EQ(t.memory->goalie().size(), 1u);
                const auto& g = t.memory->goalie().front();
                EXPECT_EQ(g.unum_, unum);
                expectPoint(g.pos_, POSITIONS[i], FIELD, 0.1);
                // A 2-degree step allows at most 1 degree of error.
                expectAngle(g.body_, body, 2.0);
            }
        }
    }
}

TEST(SayMessages, LineRoundTrips)
{
    // Pairs of sent and expected x: ±70 clamps to ±55, and the rest are within the field.
    const std::vector<std::pair<double, double>> xs = {
        {-55.0, -55.0}, {-54.95, -54.95}, {0.0, 0.0}, {12.34, 12.34}, {55.0, 55.0}, {70.0, 55.0}, {-70.0, -55.0}};
    RoundTrip t;
    for (const auto& [sent, want] : xs) {
        t.say(rcsc::OffsideLineMessage(sent));
        ASSERT_EQ(t.memory->offsideLine().size(), 1u);
        // Both line kinds share the same 0.05 tolerance, half a 0.1 step.
        EXPECT_NEAR(t.memory->offsideLineX(), want, 0.05 + EPS);
        t.say(rcsc::DefenseLineMessage(sent));
        ASSERT_EQ(t.memory->defenseLine().size(), 1u);
        EXPECT_NEAR(t.memory->defenseLineX(), want, 0.05 + EPS);
    }
}

TEST(SayMessages, RequestsRoundTrip)
{
    RoundTrip t;
    t.say(rcsc::WaitRequestMessage());
    ASSERT_EQ(t.memory->waitRequest().size(), 1u);
    EXPECT_EQ(t.memory->waitRequest().front().sender_, 2);
    for (const Vector2D& pos : POSITIONS) {
        t.say(rcsc::PassRequestMessage(pos));
        ASSERT_EQ(t.memory->passRequest().size(), 1u);
        expectPoint(t.memory->passRequest().front().pos_, pos, FIELD, 0.2);
    }
}

TEST(SayMessages, DribbleRoundTripClampsTheCount)
{
    // The queue count is clamped into [1, 10], so 0 gives 1 and 11 gives 10.
    const std::vector<std::pair<int, int>> counts = {{1, 1}, {5, 5}, {10, 10}, {0, 1}, {11, 10}};
    RoundTrip t;
    for (const Vector2D& pos : POSITIONS) {
        for (const auto& [sent, heard] : counts) {
            t.say(rcsc::DribbleMessage(pos, sent));
            ASSERT_EQ(t.memory->dribble().size(), 1u);
            expectPoint(t.memory->dribble().front().target_, pos, FIELD, 0.1);
            EXPECT_EQ(t.memory->dribble().front().queue_count_, heard);
        }
    }
}

TEST(SayMessages, BallGoalieRoundTripFillsBallAndGoalie)
{
    // (0, 30) lies outside GOALIE_BOX on both axes and is expected back as (35.8, 21).
    const std::vector<Vector2D> goalies = {{35.8, -21.0}, {53.0, 21.0}, {52.5, 0.0}, {44.44, -7.77}, {0.0, 30.0}};
    RoundTrip t;
    for (std::size_t i = 0; i < POSITIONS.size(); ++i) {
        for (std::size_t j = 0; j < goalies.size(); ++j) {
            // The velocity and angle indexes shift with both loops, so the 50 says mix the tables.
            const Vector2D& vel = VELOCITIES[(i + j) % VELOCITIES.size()];
            const double body = ANGLES[(i + j) % ANGLES.size()];
            t.say(rcsc::BallGoalieMessage(POSITIONS[i], vel, goalies[j], body));
            ASSERT_EQ(t.memory->ball().size(), 1u);
            ASSERT_EQ(t.memory->goalie().size(), 1u);
            // The ball here is coarser than in BallMessage: 0.2 for position against 0.1, and 0.04
            // for velocity against 0.02.
            expectPoint(t.memory->ball().front().pos_, POSITIONS[i], FIELD, 0.2);
            expectPoint(t.memory->ball().front().vel_, vel, SPEED, 0.04);
            const auto& g = t.memory->goalie().front();
            // This kind carries no goalie number.
            EXPECT_EQ(g.unum_, rcsc::UNUM_UNKNOWN);
            expectPoint(g.pos_, goalies[j], GOALIE_BOX, 0.2);
            expectAngle(g.body_, body, 2.0);
        }
    }
}

TEST(SayMessages, OnePlayerRoundTripForEveryPlayerCode)
{
    RoundTrip t;
    // Player codes 1 to 22 times 10 positions gives 220 says.
    for (int unum = 1; unum <= 22; ++unum) {
        for (const Vector2D& pos : POSITIONS) {
            t.say(rcsc::OnePlayerMessage(unum, pos));
            ASSERT_EQ(t.memory->player().size(), 1u);
            const auto& p = t.memory->player().front();
            EXPECT_EQ(p.unum_, unum);
            expectPoint(p.pos_, pos, FIELD, 0.1);
            // This kind sends no body angle.
            EXPECT_FALSE(p.body_.has_value());
        }
    }
}

TEST(SayMessages, BallPlayerRoundTripFillsBallAndPlayer)
{
    RoundTrip t;
    for (std::size_t i = 0; i < POSITIONS.size(); ++i) {
        for (std::size_t j = 0; j < VELOCITIES.size(); ++j) {
            // The number cycles through 1..22 over the 70 combinations; for example, i = 3 and j =
            // 2 gives 1 + 23 % 22 = 2.
            const int unum = 1 + static_cast<int>((i * VELOCITIES.size() + j) % 22);
            const Vector2D& player = POSITIONS[(i + j + 1) % POSITIONS.size()];
            const double body = ANGLES[(i + j) % ANGLES.size()];
            t.say(rcsc::BallPlayerMessage(POSITIONS[i], VELOCITIES[j], unum, player, body));
            ASSERT_EQ(t.memory->ball().size(), 1u);
            ASSERT_EQ(t.memory->player().size(), 1u);
            expectPoint(t.memory->ball().front().pos_, POSITIONS[i], FIELD, 0.25);
            expectPoint(t.memory->ball().front().vel_, VELOCITIES[j], SPEED, 0.06);
            const auto& p = t.memory->player().front();
            EXPECT_EQ(p.unum_, unum);
            // This is the coarsest kind: 0.5 for the player position and 8 degrees for the body.
            expectPoint(p.pos_, player, FIELD, 0.5);
            ASSERT_TRUE(p.body_.has_value());
            expectAngle(*p.body_, body, 8.0);
        }
    }
}

TEST(SayMessages, FreeMessagesOfEveryLengthRoundTrip)
{
    const std::string source = "09AZaz.+-*/?<>_";
    RoundTrip t;
    const auto check = [&](const rcsc::SayMessage& m, const std::string& text) {
        t.say(m);
        ASSERT_EQ(t.memory->freeMessage().size(), 1u);
        EXPECT_EQ(t.memory->freeMessage().front().message_, text);
    };
    check(rcsc::FreeMessage<1>(source.substr(0, 1)), source.substr(0, 1));
    check(rcsc::FreeMessage<2>(source.substr(1, 2)), source.substr(1, 2));
    check(rcsc::FreeMessage<3>(source.substr(2, 3)), source.substr(2, 3));
    check(rcsc::FreeMessage<4>(source.substr(3, 4)), source.substr(3, 4));
    check(rcsc::FreeMessage<5>(source.substr(4, 5)), source.substr(4, 5));
    check(rcsc::FreeMessage<6>(source.substr(5, 6)), source.substr(5, 6));
    check(rcsc::FreeMessage<7>(source.substr(6, 7)), source.substr(6, 7));
    check(rcsc::FreeMessage<8>(source.substr(7, 8)), source.substr(7, 8));
    check(rcsc::FreeMessage<9>(source.substr(6, 9)), source.substr(6, 9));
}

TEST(SayMessages, UnencodableValuesAppendNothing)
{
    using namespace rcsc;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    std::vector<std::unique_ptr<SayMessage>> bad;
    // The values include receivers, numbers or player codes outside their ranges, a NaN, an
    // invalidated or infinite position, and free text of the wrong length or holding a blank,
    // parenthesis or quote.
    bad.emplace_back(new PassMessage(0, Vector2D(), Vector2D(), Vector2D()));
    bad.emplace_back(new PassMessage(12, Vector2D(), Vector2D(), Vector2D()));
    bad.emplace_back(new InterceptMessage(true, 0, 3));
    bad.emplace_back(new GoalieMessage(12, Vector2D(50, 0), 0.0));
    bad.emplace_back(new OnePlayerMessage(0, Vector2D()));
    bad.emplace_back(new OnePlayerMessage(23, Vector2D()));
    bad.emplace_back(new BallPlayerMessage(Vector2D(), Vector2D(), 23, Vector2D(), 0.0));
    bad.emplace_back(new BallMessage(Vector2D(nan, 0.0), Vector2D()));
    bad.emplace_back(new BallMessage(Vector2D::INVALIDATED, Vector2D()));
    bad.emplace_back(new OffsideLineMessage(nan));
    bad.emplace_back(new PassRequestMessage(Vector2D(0.0, std::numeric_limits<double>::infinity())));
    bad.emplace_back(new FreeMessage<3>("ab"));
    bad.emplace_back(new FreeMessage<3>("abcd"));
    bad.emplace_back(new FreeMessage<3>("a b"));
    bad.emplace_back(new FreeMessage<2>("(x"));
    bad.emplace_back(new FreeMessage<2>("x\""));
    for (const auto& m : bad) {
        // The text starts non-empty, so the check proves a refused message appends nothing at all,
        // not even part of itself.
        std::string text = "w";
        EXPECT_FALSE(m->appendTo(text)) << m->header();
        EXPECT_EQ(text, "w");
    }
}
