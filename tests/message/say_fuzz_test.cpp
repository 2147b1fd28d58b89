// Hostile says for the decoder with every parser registered: random texts of the payload
// alphabet, random bytes and mutated valid messages must record only finite values inside
// the ranges the messages can carry; valid messages with random contents still round-trip.
#include "hearing_fixture.h"

#include <rcsc/message/say_codec.h>
#include <rcsc/message/say_messages.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

using namespace rcsc;

namespace {

// This slack on every bound absorbs rounding at the outer grid points.
constexpr double EPS = 1.0e-6;
// Widest ranges any message kind encodes (say_codec's grids).
constexpr double MAX_X = 55.0 + EPS;
constexpr double MAX_Y = 37.0 + EPS;
constexpr double MAX_V = 3.0 + EPS;

// Every entry of the memory, checked against the ranges; the first broken one, or empty.
std::string memoryFault(const AudioMemory& m, int sender)
{
    const auto pos = [](const Vector2D& p) {
        return std::isfinite(p.x) && std::isfinite(p.y) && std::fabs(p.x) <= MAX_X && std::fabs(p.y) <= MAX_Y;
    };
    const auto vel = [](const Vector2D& v) {
        return std::isfinite(v.x) && std::isfinite(v.y) && std::fabs(v.x) <= MAX_V && std::fabs(v.y) <= MAX_V;
    };
    const auto angle = [](const AngleDeg& a) { return std::isfinite(a.degree()) && std::fabs(a.degree()) <= 180.0 + EPS; };
    // A teammate number must lie in 1 to MAX_PLAYER.
    const auto unum = [](int u) { return u >= 1 && u <= MAX_PLAYER; };
    for (const auto& b : m.ball()) {
        if (b.sender_ != sender || !pos(b.pos_) || !vel(b.vel_)) return "ball";
    }
    for (const auto& p : m.pass()) {
        if (p.sender_ != sender || !unum(p.receiver_) || !pos(p.receive_pos_) || !pos(p.ball_pos_) || !vel(p.ball_vel_)) {
            return "pass";
        }
    }
    for (const auto& i : m.intercept()) {
        // The intercept cycle range 0 to 228 matches what the intercept builder below can produce.
        if (i.sender_ != sender || !unum(i.unum_) || i.cycle_ < 0 || i.cycle_ > 228) return "intercept";
    }
    for (const auto& g : m.goalie()) {
        // The goalie's number may also be UNUM_UNKNOWN.
        if (g.sender_ != sender || !(g.unum_ == UNUM_UNKNOWN || unum(g.unum_)) || !pos(g.pos_) || !angle(g.body_)) {
            return "goalie";
        }
    }
    // Offside and defense lines share one check on their x value.
    for (const auto* lines : {&m.offsideLine(), &m.defenseLine()}) {
        for (const auto& l : *lines) {
            if (l.sender_ != sender || !std::isfinite(l.x_) || std::fabs(l.x_) > MAX_X) return "line";
        }
    }
    for (const auto& w : m.waitRequest()) {
        if (w.sender_ != sender) return "wait request";
    }
    for (const auto& r : m.passRequest()) {
        if (r.sender_ != sender || !pos(r.pos_)) return "pass request";
    }
    for (const auto& d : m.dribble()) {
        if (d.sender_ != sender || !pos(d.target_) || d.queue_count_ < 1 || d.queue_count_ > 10) return "dribble";
    }
    for (const auto& p : m.player()) {
        // A player number may run up to twice MAX_PLAYER. The body angle is optional and only
        // checked when present.
        if (p.sender_ != sender || p.unum_ < 1 || p.unum_ > 2 * MAX_PLAYER || !pos(p.pos_)
            || (p.body_ && !angle(*p.body_))) {
            return "player";
        }
    }
    for (const auto& f : m.freeMessage()) {
        // Free messages must be 1 to 9 characters long, all of them payload digits, matching the
        // free-text parsers of lengths 1 to 9.
        if (f.sender_ != sender || f.message_.empty() || f.message_.size() > 9) return "free message";
        for (const char c : f.message_) {
            if (say_codec::digit_value(c) < 0) return "free message character";
        }
    }
    return "";
}

// This is the total number of entries over all lists, used as the upper bound for what hear
// reports.
std::size_t entries(const AudioMemory& m)
{
    return m.ball().size() + m.pass().size() + m.intercept().size() + m.goalie().size() + m.offsideLine().size()
        + m.defenseLine().size() + m.waitRequest().size() + m.passRequest().size() + m.dribble().size()
        + m.player().size() + m.freeMessage().size();
}

// A fixed seed makes every run produce the same texts, so a failure can be reproduced.
struct Rng {
    std::mt19937 gen;
    explicit Rng(std::uint32_t seed) : gen(seed) {}
    int below(int n) { return static_cast<int>(gen() % static_cast<std::uint32_t>(n)); }
    // gen()/2^32 lies in [0,1), so results fall in [lo, hi).
    double in(double lo, double hi) { return lo + (hi - lo) * (gen() / 4294967296.0); }
    // Positions and velocities stay inside the field and speed ranges, which lie within the
    // ±55/±37 and ±3 grids, so round-trips are not clamped.
    Vector2D pos() { return Vector2D(in(-52.5, 52.5), in(-34.0, 34.0)); }
    Vector2D vel() { return Vector2D(in(-2.9, 2.9), in(-2.9, 2.9)); }
};

std::string alphabet() { return say_codec::ALPHABET; }

}  // namespace

TEST(SayFuzz, RandomTextsRecordOnlyValuesInRange)
{
    const std::string digits = alphabet();
    // The payload alphabet plus what the server also lets through, and a few headers often.
    const std::string say_chars = digits + "() ";
    Rng rng(20240611u);
    int recorded = 0;
    // Texts of length 0 to 23 rotate through three kinds: alphabet only, the server's say
    // characters, and arbitrary bytes including NUL.
    for (int i = 0; i < 20000; ++i) {
        // A fresh Hearing per text means the memory holds only this text's records.
        Hearing h;
        std::string text;
        const int len = rng.below(24);
        const int kind = i % 3;
        for (int k = 0; k < len; ++k) {
            if (kind == 0) text += digits[rng.below(static_cast<int>(digits.size()))];
            else if (kind == 1) text += say_chars[rng.below(static_cast<int>(say_chars.size()))];
            else text += static_cast<char>(rng.below(256));
        }
        const int sender = 1 + rng.below(MAX_PLAYER);
        const int n = h.hear(text, GameTime(10, 0), sender);
        ASSERT_GE(n, 0);
        ASSERT_LE(static_cast<std::size_t>(n), entries(*h.memory)) << text;  // some messages record two kinds
        const std::string fault = memoryFault(*h.memory, sender);
        ASSERT_EQ(fault, "") << "recorded from \"" << text << "\"";
        recorded += n;
    }
    // Random alphabet texts often start with a known header: the parsers were reached.
    EXPECT_GT(recorded, 1000);
}

TEST(SayFuzz, ValidMessagesRoundTripAndMutationsStayInRange)
{
    Rng rng(7u);
    // Each builder makes a random valid message and checks what one decoding recorded.
    using Check = std::function<void(const AudioMemory&)>;
    // Each message is paired with a check that captures its expected values by copy, so the check
    // still works after the builder has returned.
    struct Made {
        std::unique_ptr<SayMessage> message;
        Check check;
    };
    // The tolerances follow each grid's step. Positions on a 0.1 grid may move by up to about
    // 0.07, and velocities on a 0.02 grid by up to about 0.014.
    const auto near = [](const Vector2D& a, const Vector2D& b, double tol) { return a.dist(b) <= tol; };
    const std::vector<std::function<Made()>> builders = {
        [&] {
            const Vector2D p = rng.pos(), v = rng.vel();
            return Made{std::make_unique<BallMessage>(p, v), [=](const AudioMemory& m) {
                            ASSERT_EQ(m.ball().size(), 1u);
                            EXPECT_TRUE(near(m.ball()[0].pos_, p, 0.1)) << p;
                            EXPECT_TRUE(near(m.ball()[0].vel_, v, 0.02)) << v;
                        }};
        },
        [&] {
            const int r = 1 + rng.below(11);
            const Vector2D q = rng.pos(), p = rng.pos(), v = rng.vel();
            return Made{std::make_unique<PassMessage>(r, q, p, v), [=](const AudioMemory& m) {
                            ASSERT_EQ(m.pass().size(), 1u);
                            EXPECT_EQ(m.pass()[0].receiver_, r);
                            EXPECT_TRUE(near(m.pass()[0].receive_pos_, q, 0.2));
                            EXPECT_TRUE(near(m.pass()[0].ball_pos_, p, 0.15));
                            EXPECT_TRUE(near(m.pass()[0].ball_vel_, v, 0.03));
                        }};
        },
        [&] {
            const bool our = rng.below(2) == 0;
            const int u = 1 + rng.below(11), c = rng.below(229);
            return Made{std::make_unique<InterceptMessage>(our, u, c), [=](const AudioMemory& m) {
                            ASSERT_EQ(m.intercept().size(), 1u);
                            EXPECT_EQ(m.intercept()[0].our_, our);
                            EXPECT_EQ(m.intercept()[0].unum_, u);
                            EXPECT_EQ(m.intercept()[0].cycle_, c);
                        }};
        },
        [&] {
            const int u = 1 + rng.below(11);
            const Vector2D p = rng.pos();
            const AngleDeg b(rng.in(-180.0, 180.0));
            return Made{std::make_unique<GoalieMessage>(u, p, b), [=](const AudioMemory& m) {
                            ASSERT_EQ(m.goalie().size(), 1u);
                            EXPECT_EQ(m.goalie()[0].unum_, u);
                            EXPECT_TRUE(near(m.goalie()[0].pos_, p, 0.1));
                            // A 2-degree angle grid rounds the body by at most 1 degree.
                            EXPECT_LE((m.goalie()[0].body_ - b).abs(), 1.01);
                        }};
        },
        [&] {
            const int u = 1 + rng.below(22);
            const Vector2D p = rng.pos();
            return Made{std::make_unique<OnePlayerMessage>(u, p), [=](const AudioMemory& m) {
                            ASSERT_EQ(m.player().size(), 1u);
                            EXPECT_EQ(m.player()[0].unum_, u);
                            EXPECT_TRUE(near(m.player()[0].pos_, p, 0.1));
                        }};
        },
        [&] {
            const double x = rng.in(-52.5, 52.5);
            return Made{std::make_unique<OffsideLineMessage>(x), [=](const AudioMemory& m) {
                            ASSERT_EQ(m.offsideLine().size(), 1u);
                            // The offside line is checked against a 0.051 tolerance, a little
                            // above half of a 0.1 grid step.
                            EXPECT_NEAR(m.offsideLine()[0].x_, x, 0.051);
                        }};
        },
        [&] {
            const Vector2D t = rng.pos();
            const int q = 1 + rng.below(10);
            return Made{std::make_unique<DribbleMessage>(t, q), [=](const AudioMemory& m) {
                            ASSERT_EQ(m.dribble().size(), 1u);
                            EXPECT_EQ(m.dribble()[0].queue_count_, q);
                            EXPECT_TRUE(near(m.dribble()[0].target_, t, 0.1));
                        }};
        },
    };

    const std::string digits = alphabet();
    for (int i = 0; i < 3000; ++i) {
        // Builders are used in turn, i modulo their count, so each kind is built about 3000/7
        // times.
        const Made made = builders[static_cast<std::size_t>(i) % builders.size()]();
        std::string text;
        ASSERT_TRUE(made.message->appendTo(text));
        {
            Hearing h;
            // A valid text from sender 4 must yield exactly one record, which the builder's check
            // then inspects.
            ASSERT_EQ(h.hear(text, GameTime(10, 0), 4), 1) << text;
            made.check(*h.memory);
            ASSERT_EQ(memoryFault(*h.memory, 4), "");
        }
        // The same text with one character replaced, dropped or added: whatever is recorded
        // stays in range.
        std::string bad = text;
        // appendTo succeeded, so the text holds at least its header and the position is within
        // range.
        const std::size_t at = static_cast<std::size_t>(rng.below(static_cast<int>(bad.size())));
        switch (rng.below(3)) {
        case 0: bad[at] = digits[rng.below(static_cast<int>(digits.size()))]; break;
        case 1: bad.erase(at, 1); break;
        default: bad.insert(at, 1, digits[rng.below(static_cast<int>(digits.size()))]); break;
        }
        Hearing h;
        // The mutated copy is heard ahead of the unchanged text. The count is not checked, only
        // that every recorded value stays in range.
        h.hear(bad + text, GameTime(10, 0), 4);
        ASSERT_EQ(memoryFault(*h.memory, 4), "") << "recorded from \"" << bad << "\"";
    }
}
