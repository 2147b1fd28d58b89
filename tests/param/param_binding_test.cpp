// ParamBinding on a small owner of its own: how each kind of member is read from a
// "(name value)" pair, which values each range family refuses, and what is reported.
#include <rcsc/param/param_binding.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

using rcsc::ParamBinding;
using rcsc::ParamRange;

namespace {

// Each default is what a refused pair must leave behind; for example, d stays 1.0 and n stays 2.
struct Owner {
    double d = 1.0;        // closed [0, 10]
    double open_lo = 0.5;  // (0, 1]
    double open_hi = 0.5;  // [0, 1)
    int n = 2;             // closed [0, 100]
    int nz = 3;            // [-5, 5] without 0
    bool off = false;
    bool on = true;
    std::string s = "x";
};

// A function-local static, built once on first use and shared by every test.
const ParamBinding<Owner>& binding() {
    static const ParamBinding<Owner> b = {
        {"d", &Owner::d, ParamRange::closed(0.0, 10.0)},
        {"open_lo", &Owner::open_lo, ParamRange::aboveUpTo(0.0, 1.0)},
        {"open_hi", &Owner::open_hi, ParamRange::fromBelow(0.0, 1.0)},
        {"n", &Owner::n, ParamRange::closed(0.0, 100.0)},
        {"nz", &Owner::nz, ParamRange::nonZero(-5.0, 5.0)},
        {"off", &Owner::off},
        {"on", &Owner::on},
        {"s", &Owner::s},
    };
    return b;
}

struct Read {
    Owner owner;
    int count;
    std::string err;
};

// Wraps the pairs in "(params ...)" and parses them. stderr is captured only around readPairs, so
// err holds only what the binding reported. A count of -1 marks text that did not parse.
Read read(const std::string& pairs) {
    Read r;
    const std::optional<rcsc::SExp> msg = rcsc::parse_sexp("(params " + pairs + ")");
    EXPECT_TRUE(msg.has_value()) << pairs;
    testing::internal::CaptureStderr();
    r.count = msg ? binding().readPairs(r.owner, *msg, "test_params") : -1;
    r.err = testing::internal::GetCapturedStderr();
    return r;
}

// Each report ends in a newline, so this counts reports.
int lines(const std::string& s) { return static_cast<int>(std::count(s.begin(), s.end(), '\n')); }

// A member compared with what one pair should leave in it.
struct Member {
    const char* name;
    double (*get)(const Owner&);
};
double getD(const Owner& o) { return o.d; }
double getOpenLo(const Owner& o) { return o.open_lo; }
double getOpenHi(const Owner& o) { return o.open_hi; }
double getN(const Owner& o) { return o.n; }
double getNz(const Owner& o) { return o.nz; }
double getOff(const Owner& o) { return o.off; }
double getOn(const Owner& o) { return o.on; }

}  // namespace

TEST(ParamBindingTest, EachPairSetsOrKeepsItsMember) {
    const Member D{"d", getD}, LO{"open_lo", getOpenLo}, HI{"open_hi", getOpenHi}, N{"n", getN},
        NZ{"nz", getNz}, OFF{"off", getOff}, ON{"on", getOn};
    struct Case {
        const char* pair;
        Member member;
        double value;  // after the pair
        bool set;      // counted as set, else reported once
    };
    // (d 10.001), just past the closed end, keeps 1.0. open_lo refuses 0 but takes 1e-9. (n 2.5)
    // is refused. Booleans take true, on, false, off and any number, where nonzero means true, so
    // (off 2) and (on 0.5) are true, while yes, no and lists are refused.
    const Case cases[] = {
        {"(d 5.5)", D, 5.5, true},
        {"(d 0)", D, 0.0, true},
        {"(d 10)", D, 10.0, true},
        {"(d 10.001)", D, 1.0, false},
        {"(d -0.001)", D, 1.0, false},
        {"(d abc)", D, 1.0, false},
        {"(d (5))", D, 1.0, false},
        {"(open_lo 0)", LO, 0.5, false},
        {"(open_lo 1)", LO, 1.0, true},
        {"(open_lo 1e-9)", LO, 1e-9, true},
        {"(open_hi 0)", HI, 0.0, true},
        {"(open_hi 1)", HI, 0.5, false},
        {"(open_hi 0.999)", HI, 0.999, true},
        {"(n 7)", N, 7, true},
        {"(n 100)", N, 100, true},
        {"(n 101)", N, 2, false},
        {"(n -1)", N, 2, false},
        {"(n 2.5)", N, 2, false},
        {"(n 3000000000)", N, 2, false},
        {"(n -3000000000)", N, 2, false},
        {"(nz 0)", NZ, 3, false},
        {"(nz -5)", NZ, -5, true},
        {"(nz 5)", NZ, 5, true},
        {"(nz 6)", NZ, 3, false},
        {"(nz -1)", NZ, -1, true},
        {"(off true)", OFF, 1, true},
        {"(off on)", OFF, 1, true},
        {"(off 1)", OFF, 1, true},
        {"(off 2)", OFF, 1, true},
        {"(off 0)", OFF, 0, true},
        {"(off yes)", OFF, 0, false},
        {"(on false)", ON, 0, true},
        {"(on off)", ON, 0, true},
        {"(on 0)", ON, 0, true},
        {"(on 0.5)", ON, 1, true},
        {"(on no)", ON, 1, false},
        {"(on (0))", ON, 1, false},
    };
    for (const Case& c : cases) {
        const Read r = read(c.pair);
        EXPECT_EQ(c.member.get(r.owner), c.value) << c.pair;
        EXPECT_EQ(r.count, c.set ? 1 : 0) << c.pair;
        // A set pair reports nothing, and a refused one exactly one line.
        EXPECT_EQ(lines(r.err), c.set ? 0 : 1) << c.pair << ": " << r.err;
        if (!c.set) {
            // The report starts with the context given to readPairs and names the member.
            EXPECT_EQ(r.err.rfind("test_params: ", 0), 0u) << r.err;
            EXPECT_NE(r.err.find(c.member.name), std::string::npos) << r.err;
        }
    }
}

TEST(ParamBindingTest, StringMembersTakeAnAtomOnly) {
    Read r = read("(s abc)");
    EXPECT_EQ(r.owner.s, "abc");
    EXPECT_EQ(r.count, 1);
    EXPECT_TRUE(r.err.empty()) << r.err;
    // A list is refused for a string member, and the report prints the list as given.
    r = read("(s (a b))");
    EXPECT_EQ(r.owner.s, "x");
    EXPECT_EQ(r.count, 0);
    EXPECT_EQ(r.err, "test_params: bad value for s: (a b)\n");
}

TEST(ParamBindingTest, MalformedPairsAreReportedUnknownNamesSkipped) {
    // Each malformed pair is one line; an unknown name is silent; the good pairs around them
    // are all read.
    const Read r = read("(d 4) (d) (n 1 2) ((n) 3) bare (zz 1) (n 9) (off 1)");
    EXPECT_EQ(r.count, 3);
    EXPECT_EQ(r.owner.d, 4.0);
    EXPECT_EQ(r.owner.n, 9);
    EXPECT_TRUE(r.owner.off);
    EXPECT_EQ(lines(r.err), 4) << r.err;
    EXPECT_NE(r.err.find("malformed parameter pair: (d)"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("malformed parameter pair: (n 1 2)"), std::string::npos) << r.err;
    // A list in the name position is shown as "(...)".
    EXPECT_NE(r.err.find("malformed parameter pair: ((...) 3)"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("malformed parameter pair: bare"), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find("zz"), std::string::npos) << r.err;
    EXPECT_TRUE(binding().knows("nz"));
    EXPECT_FALSE(binding().knows("zz"));
}

TEST(ParamBindingTest, OutOfRangeReportNamesTheRangeAndTheKeptValue) {
    struct Case {
        const char* pair;
        const char* report;
    };
    // The format is "<context>: <name> outside <range>, kept <old value>: <given value>". A square
    // bracket marks a closed end, a round bracket an open end, and "without 0" a nonZero range.
    const Case cases[] = {
        {"(d 11)", "test_params: d outside [0, 10], kept 1: 11\n"},
        {"(open_lo 0)", "test_params: open_lo outside (0, 1], kept 0.5: 0\n"},
        {"(open_hi 1)", "test_params: open_hi outside [0, 1), kept 0.5: 1\n"},
        {"(n 200)", "test_params: n outside [0, 100], kept 2: 200\n"},
        {"(nz 0)", "test_params: nz outside [-5, 5] without 0, kept 3: 0\n"},
    };
    for (const Case& c : cases) EXPECT_EQ(read(c.pair).err, c.report) << c.pair;
}

TEST(ParamBindingTest, RangeFamiliesAtTheirEnds) {
    using namespace rcsc::param_range;
    struct Case {
        const char* name;
        ParamRange range;
        double inside_lo, inside_hi, outside_lo, outside_hi;
    };
    // Each row gives two inside ends and two values just outside. For example, DECAY holds 0 but
    // not 1, and SIZE holds 1e-9 but not 0.
    const Case cases[] = {
        {"DECAY", DECAY, 0.0, 0.999999, -1e-9, 1.0},
        {"UNIT", UNIT, 0.0, 1.0, -1e-9, 1.000001},
        {"SIZE", SIZE, 1e-9, 10.0, 0.0, 10.000001},
        {"LENGTH", LENGTH, 0.0, 1000.0, -1e-9, 1000.001},
        {"REACH", REACH, 1e-9, 1000.0, 0.0, 1000.001},
        {"SPEED", SPEED, 1e-9, 100.0, 0.0, 100.001},
        {"SPEED_OR_ZERO", SPEED_OR_ZERO, 0.0, 100.0, -1e-9, 100.001},
        {"POWER", POWER, 1e-9, 1.0e4, 0.0, 10000.01},
        {"NEG_POWER", NEG_POWER, -1.0e4, 0.0, -10000.01, 1e-9},
        {"POWER_OR_ZERO", POWER_OR_ZERO, 0.0, 1.0e4, -1e-9, 10000.01},
        {"POWER_RATE", POWER_RATE, 1e-9, 1.0, 0.0, 1.000001},
        {"NOISE", NOISE, 0.0, 100.0, -1e-9, 100.001},
        {"POS_ANGLE", POS_ANGLE, 0.0, 180.0, -1e-9, 180.001},
        {"NEG_ANGLE", NEG_ANGLE, -180.0, 0.0, -180.001, 1e-9},
        {"STAMINA", STAMINA, 0.0, 1.0e6, -1e-9, 1000000.1},
        {"MOMENT", MOMENT, 0.0, 1000.0, -1e-9, 1000.001},
        {"QUANTIZE", QUANTIZE, 1.0e-6, 10.0, 0.999e-6, 10.000001},
        {"COUNT", COUNT, 0.0, 1.0e6, -1e-9, 1000000.1},
        {"STEP", STEP, 1.0, 1.0e5, 0.999999, 100000.1},
        {"STRETCH", STRETCH, 1e-9, 2.0, 0.0, 2.000001},
        {"EXPONENT", EXPONENT, 0.0, 100.0, -1e-9, 100.001},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(c.range.contains(c.inside_lo)) << c.name << " " << c.inside_lo;
        EXPECT_TRUE(c.range.contains(c.inside_hi)) << c.name << " " << c.inside_hi;
        EXPECT_FALSE(c.range.contains(c.outside_lo)) << c.name << " " << c.outside_lo;
        EXPECT_FALSE(c.range.contains(c.outside_hi)) << c.name << " " << c.outside_hi;
        // NaN lies in no range.
        EXPECT_FALSE(c.range.contains(std::nan(""))) << c.name;
    }
    EXPECT_TRUE(ParamRange::any().contains(-1e300));
    EXPECT_TRUE(ParamRange::any().contains(0.0));
    // any() spans minus to plus the largest double, and its text prints them to six significant
    // digits.
    EXPECT_EQ(ParamRange::any().text(), "[-1.79769e+308, 1.79769e+308]");
}
