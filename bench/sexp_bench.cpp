// Speed of the S-expression reader on the largest messages of a match: the longest recorded
// see (parsed every cycle) and server_param (parsed once, ~4 KiB).
#include <rcsc/protocol/sexp.h>

#include <benchmark/benchmark.h>

#include <fstream>
#include <string>

#ifndef FIXTURE_DIR
#define FIXTURE_DIR "tests/fixtures"
#endif

namespace {

// The longest line of the fixture starting with `prefix`; empty when the file is missing.
std::string longestLine(const char* prefix) {
    std::ifstream in(std::string(FIXTURE_DIR) + "/server-v19/player-alpha-2.txt");
    std::string best;
    for (std::string line; std::getline(in, line);) {
        if (line.rfind(prefix, 0) == 0 && line.size() > best.size()) best = line;
    }
    return best;
}

void parseLine(benchmark::State& state, const char* prefix) {
    const std::string line = longestLine(prefix);
    if (line.empty()) {
        state.SkipWithError("fixture not found (run from the project root)");
        return;
    }
    for (auto _ : state) {
        auto e = rcsc::parse_sexp(line);
        benchmark::DoNotOptimize(e);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * line.size()));
}

void BM_ParseSee(benchmark::State& state) { parseLine(state, "(see "); }
void BM_ParseServerParam(benchmark::State& state) { parseLine(state, "(server_param "); }

void BM_ParseSeeAndReadNumbers(benchmark::State& state) {
    const std::string line = longestLine("(see ");
    if (line.empty()) {
        state.SkipWithError("fixture not found (run from the project root)");
        return;
    }
    for (auto _ : state) {
        auto e = rcsc::parse_sexp(line);
        double sum = 0.0;
        if (e) {
            for (const rcsc::SExp& obj : e->children()) {
                for (std::size_t i = 1; i < obj.size(); ++i) sum += obj[i].number().value_or(0.0);
            }
        }
        benchmark::DoNotOptimize(sum);
    }
}

// The tokens alone, as a hot parser reading the message once would use them.
void BM_TokenizeSee(benchmark::State& state) {
    const std::string line = longestLine("(see ");
    if (line.empty()) {
        state.SkipWithError("fixture not found (run from the project root)");
        return;
    }
    for (auto _ : state) {
        rcsc::SExpTokenizer tokens(line);
        int count = 0;
        for (auto t = tokens.next(); t != rcsc::SExpTokenizer::Token::End
                                     && t != rcsc::SExpTokenizer::Token::Error;
             t = tokens.next()) {
            ++count;
        }
        benchmark::DoNotOptimize(count);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * line.size()));
}

}  // namespace

BENCHMARK(BM_TokenizeSee);
BENCHMARK(BM_ParseSee);
BENCHMARK(BM_ParseServerParam);
BENCHMARK(BM_ParseSeeAndReadNumbers);

BENCHMARK_MAIN();
