// The agent's own bookkeeping, without a connection: the intention it carries across cycles
// (run, finished, replaced or dropped by itself while it runs), say messages with
// communication switched off, and the cycle-time line with its notes.
#include <rcsc/common/cmd_line_parser.h>
#include <rcsc/message/say_message.h>
#include <rcsc/param/server_param.h>
#include <rcsc/player/player_agent.h>
#include <rcsc/player/soccer_action.h>

#include <gtest/gtest.h>

#include <list>
#include <string>

namespace {

// An agent that decides nothing; options as on a command line.
class QuietAgent : public rcsc::PlayerAgent {
public:
    bool options(const std::list<std::string>& args) {
        rcsc::CmdLineParser parser(args);
        return mutableConfig().parse(parser);
    }

protected:
    void actionImpl() override {}
};

// What the intention does when it runs.
enum class Step { Act, Idle, ReplaceItself, DropItself };

struct Plan : rcsc::SoccerIntention {
    Plan(bool over, Step step, int* runs) : over_(over), step_(step), runs_(runs) {}
    bool finished(const rcsc::PlayerAgent*) override { return over_; }
    bool execute(rcsc::PlayerAgent* agent) override {
        ++*runs_;
        switch (step_) {
        case Step::Act:
            return true;
        case Step::Idle:
            return false;
        case Step::ReplaceItself:
            agent->setIntention(new Plan(false, Step::Idle, runs_));
            return true;
        case Step::DropItself:
            agent->setIntention(nullptr);
            return true;
        }
        return false;
    }
    bool over_;
    Step step_;
    int* runs_;
};

TEST(PlayerAgent, IntentionRunsUntilFinishedAndMayReplaceItself) {
    struct Case {
        const char* name;
        bool over;
        Step step;
        bool result;
        int runs;
        bool kept;      // the same intention stays queued
        bool replaced;  // another one is queued
    };
    const Case cases[] = {
        {"acts", false, Step::Act, true, 1, true, false},
        {"waits", false, Step::Idle, false, 1, true, false},
        {"finished: not run, dropped", true, Step::Act, false, 0, false, false},
        {"replaces itself", false, Step::ReplaceItself, true, 1, false, true},
        {"drops itself", false, Step::DropItself, true, 1, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QuietAgent agent;
        int runs = 0;
        Plan* plan = new Plan(c.over, c.step, &runs);
        agent.setIntention(plan);
        EXPECT_EQ(agent.doIntention(), c.result);
        EXPECT_EQ(runs, c.runs);
        if (c.kept) {
            EXPECT_EQ(agent.intention(), plan);
        } else if (c.replaced) {
            ASSERT_NE(agent.intention(), nullptr);
            EXPECT_NE(agent.intention(), plan);
        } else {
            EXPECT_EQ(agent.intention(), nullptr);
        }
    }
    QuietAgent agent;
    EXPECT_FALSE(agent.doIntention());
}

struct Letter : rcsc::SayMessage {
    char header() const override { return 'x'; }
    int length() const override { return 3; }
    bool appendTo(std::string& to) const override {
        to += "xab";
        return true;
    }
};

TEST(PlayerAgent, NothingIsSaidWithCommunicationOff) {
    rcsc::ServerParam::instance().setDefaults();
    QuietAgent on;
    EXPECT_TRUE(on.addSayMessage(new Letter));
    EXPECT_EQ(on.effector().queuedSayMessages().size(), 1u);
    QuietAgent off;
    ASSERT_TRUE(off.options({"--use_communication", "off"}));
    EXPECT_FALSE(off.addSayMessage(new Letter));
    EXPECT_TRUE(off.effector().queuedSayMessages().empty());
}

TEST(PlayerAgent, CycleTimeLineWithItsNotes) {
    rcsc::CycleProfile p;
    p.world_ms = 1.0;
    p.decide_ms = 2.5;
    p.actions_ms = 0.25;
    p.communication_ms = 0.125;
    p.send_ms = 0.0625;
    EXPECT_EQ(rcsc::PlayerAgent::cycleTimeLine(rcsc::GameTime(120, 3), p, ""),
              "120 3 3.938 1.000 2.500 0.250 0.125 0.062");
    QuietAgent agent;
    EXPECT_EQ(agent.cycleNotes(), "");
    agent.addCycleNote("pass");
    agent.addCycleNote("shoot");
    EXPECT_EQ(agent.cycleNotes(), "pass shoot");
    EXPECT_EQ(rcsc::PlayerAgent::cycleTimeLine(rcsc::GameTime(7, 0), p, agent.cycleNotes()),
              "7 0 3.938 1.000 2.500 0.250 0.125 0.062 pass shoot");
}

}  // namespace

namespace {

// An agent whose start-up is run by hand.
class UnconnectedAgent : public rcsc::PlayerAgent {
public:
    bool start() { return handleStart(); }

protected:
    void actionImpl() override {}
};

}  // namespace

// Without a client there is nobody to send the init to: the start fails.
TEST(PlayerAgent, StartWithoutAClientFails) {
    UnconnectedAgent agent;
    EXPECT_FALSE(agent.start());
}
