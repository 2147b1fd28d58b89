// Naming a player's type from its motion: the real session, then steps built by hand.
#include <rcsc/coach/coach_message_parser.h>
#include <rcsc/coach/player_type_analyzer.h>

#include <gtest/gtest.h>

#include <fstream>
#include <string>

using namespace rcsc;

namespace {

// The decays of the 18 types the server sent in the recorded session.
std::vector<std::pair<int, double>> fixtureDecays()
{
    std::ifstream in(std::string(FIXTURE_DIR) + "/server-v19/coach-alpha.txt");
    std::vector<std::pair<int, double>> decays;
    std::string line;
    while (std::getline(in, line)) {
        std::optional<CoachMessage> msg = parse_coach_message(line);
        if (!msg || !std::holds_alternative<ParamMessage>(*msg)) continue;
        const ParamMessage& p = std::get<ParamMessage>(*msg);
        if (p.kind != ParamMessage::Kind::Type) continue;
        decays.emplace_back(static_cast<int>(*(*p.sexp.find("id"))[1].integer()),
                            *(*p.sexp.find("player_decay"))[1].number());
    }
    return decays;
}

}  // namespace

TEST(PlayerTypeAnalyzer, NamesTheTypeOfTheRealSession)
{
    // Alpha's coach changed number 2 to type 3 before kick-off; number 1 only turned.
    PlayerTypeAnalyzer analyzer;
    analyzer.setTypeDecays(fixtureDecays());
    ASSERT_EQ(analyzer.typeCount(), 18u);

    std::ifstream in(std::string(FIXTURE_DIR) + "/server-v19/coach-alpha.txt");
    std::string line;
    long last = -1, stopped = 0;
    while (std::getline(in, line)) {
        std::optional<CoachMessage> msg = parse_coach_message(line);
        if (!msg || !std::holds_alternative<SeeGlobalMessage>(*msg)) continue;
        const SeeGlobalMessage& see = std::get<SeeGlobalMessage>(*msg);
        stopped = see.time == last ? stopped + 1 : 0;
        last = see.time;
        for (const GlobalSeenPlayer& p : see.players) {
            if (p.team == "Alpha") analyzer.observe(see.time, stopped, p.unum, p.pos, p.vel);
        }
    }
    EXPECT_EQ(analyzer.typeOf(2), 3);
    EXPECT_EQ(analyzer.typeOf(1), -1);
}

TEST(PlayerTypeAnalyzer, OnlyFreeConsecutiveStepsCount)
{
    const double decay = 0.45;
    struct Case {
        const char* what;
        long cycle_gap;       // cycles between the two records
        long stopped;         // stopped count of the second record
        Vector2D step;        // where the player went
        Vector2D vel;         // the velocity shown after the step
        bool counts;
    };
    const Case cases[] = {
        {"free step", 1, 0, Vector2D(0.5, 0.2), Vector2D(0.5, 0.2) * decay, true},
        {"cycle skipped", 2, 0, Vector2D(0.5, 0.2), Vector2D(0.5, 0.2) * decay, false},
        {"stopped repetition", 0, 1, Vector2D(0.5, 0.2), Vector2D(0.5, 0.2) * decay, false},
        {"too short", 1, 0, Vector2D(0.1, 0.05), Vector2D(0.1, 0.05) * decay, false},
        {"collision", 1, 0, Vector2D(0.5, 0.2), Vector2D(0.5, 0.2) * -0.1, false},
        {"teleport", 1, 0, Vector2D(10, 3), Vector2D(0, 0), false},
        {"sideways", 1, 0, Vector2D(0.5, 0.0), Vector2D(0.2, 0.1), false},
    };
    for (const Case& c : cases) {
        PlayerTypeAnalyzer analyzer;
        analyzer.setTypeDecays({{0, 0.4}, {1, decay}, {2, 0.5}});
        Vector2D pos(0, 0);
        long cycle = 10;
        // MIN_VOTES repetitions of the same kind of step.
        analyzer.observe(cycle, 0, 5, pos, Vector2D());
        for (int i = 0; i < PlayerTypeAnalyzer::MIN_VOTES; ++i) {
            cycle += c.cycle_gap;
            pos += c.step;
            analyzer.observe(cycle, c.stopped + i * (c.cycle_gap == 0), 5, pos, c.vel);
        }
        EXPECT_EQ(analyzer.typeOf(5), c.counts ? 1 : -1) << c.what;
    }
}

TEST(PlayerTypeAnalyzer, AmbiguityResetAndBadNumbers)
{
    PlayerTypeAnalyzer analyzer;
    // Two types closer than the tolerance: no step can name either.
    analyzer.setTypeDecays({{0, 0.4}, {4, 0.4001}});
    Vector2D pos;
    for (long c = 0; c < 10; ++c) {
        pos += Vector2D(0.5, 0);
        analyzer.observe(c, 0, 3, pos, Vector2D(0.2, 0));
    }
    EXPECT_EQ(analyzer.typeOf(3), -1);

    analyzer.setTypeDecays({{0, 0.4}, {4, 0.45}});
    for (long c = 10; c < 15; ++c) {
        pos += Vector2D(0.5, 0);
        analyzer.observe(c, 0, 3, pos, Vector2D(0.225, 0));
    }
    EXPECT_EQ(analyzer.typeOf(3), 4);
    analyzer.reset(3);
    EXPECT_EQ(analyzer.typeOf(3), -1);

    analyzer.observe(1, 0, 0, pos, pos);
    analyzer.observe(1, 0, 12, pos, pos);
    analyzer.reset(-4);
    EXPECT_EQ(analyzer.typeOf(0), -1);
    EXPECT_EQ(analyzer.typeOf(12), -1);
}

TEST(PlayerTypeAnalyzer, VotesDecideOnlyWithAClearMajority)
{
    // Steps of exactly MIN_STEP back and forth, each a vote for the type of `decay`.
    struct Voter {
        PlayerTypeAnalyzer& analyzer;
        int unum;
        long cycle = 0;
        double x = 0.0;
        void vote(double decay)
        {
            const double next = x == 0.0 ? PlayerTypeAnalyzer::MIN_STEP : 0.0;
            const Vector2D step(next - x, 0.0);
            x = next;
            analyzer.observe(++cycle, 0, unum, Vector2D(x, 0.0), step * decay);
        }
    };
    PlayerTypeAnalyzer analyzer;
    analyzer.setTypeDecays({{1, 0.45}, {2, 0.5}});

    Voter first{analyzer, 1};
    first.vote(0.45);  // the first record has nothing to compare with
    for (int i = 1; i < PlayerTypeAnalyzer::MIN_VOTES; ++i) first.vote(0.45);
    EXPECT_EQ(analyzer.typeOf(1), -1);
    first.vote(0.45);
    EXPECT_EQ(analyzer.typeOf(1), 1);

    // Two stray votes: the steady type needs more than twice as many.
    Voter last{analyzer, 11};
    last.vote(0.5);
    last.vote(0.5);
    last.vote(0.5);
    for (int i = 0; i < 4; ++i) last.vote(0.45);
    EXPECT_EQ(analyzer.typeOf(11), -1);
    last.vote(0.45);
    EXPECT_EQ(analyzer.typeOf(11), 1);

    // New decays forget every decision.
    analyzer.setTypeDecays({{1, 0.45}, {2, 0.5}});
    EXPECT_EQ(analyzer.typeOf(1), -1);
    EXPECT_EQ(analyzer.typeOf(11), -1);
}
