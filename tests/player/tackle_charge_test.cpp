// The referee's charging rule for our own tackle, judged on worlds built by hand.
#include <rcsc/game/game_mode.h>
#include <rcsc/param/player_type_set.h>
#include <rcsc/param/server_param.h>
#include <rcsc/player/player_object.h>
#include <rcsc/player/tackle_charge.h>
#include <rcsc/player/world_model.h>

#include <gtest/gtest.h>

#include <memory>
#include <string_view>

using rcsc::AngleDeg;
using rcsc::PlayerObject;
using rcsc::Vector2D;
using rcsc::WorldModel;

namespace {

constexpr int NEVER = PlayerObject::COUNT_NEVER;

// The scenes are laid out along our line to the ball and turned to this direction (degrees)
// on the pitch, so that the rule must measure along that line, not along an axis.
constexpr double LINE_DIR = 120.0;
const Vector2D SELF_POS(-10.0, 5.0);

// A point `along` metres ahead on our line to the ball and `across` to its left.
Vector2D on_line(double along, double across)
{
    return SELF_POS + Vector2D(along, across).rotatedVector(LINE_DIR);
}

// Resets the process-wide types around each test: the rule reads them.
class TackleCharge : public testing::Test {
protected:
    void SetUp() override { reset(); }
    void TearDown() override { reset(); }
    static void reset()
    {
        rcsc::ServerParam::instance().setDefaults();
        rcsc::PlayerTypeSet::instance().clear();
    }

    // Our 5 at SELF_POS (facing the ball; the rule does not read our body), the ball
    // `ball_dist` ahead on the line.
    std::unique_ptr<WorldModel> makeWorld(double ball_dist)
    {
        auto wm = std::make_unique<WorldModel>();
        wm->init("Alpha", rcsc::LEFT, 5, false);
        wm->setTime(rcsc::GameTime(10, 0));
        wm->selfRef().setPos(SELF_POS, 0);
        wm->selfRef().setBody(AngleDeg(LINE_DIR), 0);
        wm->ballRef().setPos(on_line(ball_dist, 0.0), 0);
        wm->ballRef().setVel(Vector2D(0.0, 0.0), 0);
        return wm;
    }
};

// One opponent where a tackle may meet it.
struct Opponent {
    double along;
    double across;
    double body;         // relative to our line to the ball (0: its back to us)
    int body_count = 0;  // NEVER: its body never seen
    int pos_count = 0;
    int type = -1;       // -1: unknown
    bool ghost = false;
};

}  // namespace

TEST_F(TackleCharge, OpponentsAroundTheLineToTheBall)
{
    // A type with a longer reach than the default (1.085 m): 0.3 + 0.8 + 0.085.
    ASSERT_TRUE(rcsc::PlayerTypeSet::instance().parse(std::string_view("(player_type (id 4)(kickable_margin 0.8))")));
    ASSERT_NEAR(rcsc::PlayerTypeSet::i().get(4)->kickableArea(), 1.185, 1e-9);

    struct Case {
        const char* what;
        double ball_dist;
        Opponent opp;
        bool charged;
    };
    const Case cases[] = {
        {"ahead, its back to us", 1.5, {0.8, 0.0, 0.0}, true},
        {"ahead, facing us", 1.5, {0.8, 0.0, 180.0}, false},
        {"ahead, turned 85 degrees off the line", 1.5, {0.8, 0.0, -85.0}, true},
        {"ahead, turned 95 degrees off the line", 1.5, {0.8, 0.0, 95.0}, false},
        // Across the line within the two sizes (0.3 + 0.3), or just beyond them.
        {"beside the line, within both sizes", 1.5, {0.8, 0.55, 0.0}, true},
        {"beside the line, beyond both sizes", 1.5, {0.8, -0.65, 0.0}, false},
        // Nearer to us than the ball or not.
        {"just nearer than the ball", 1.5, {1.4, 0.3, 0.0}, true},
        {"beyond the ball", 1.5, {1.6, 0.0, 0.0}, false},
        // Behind us yet within reach of a ball close in front.
        {"just ahead of us", 0.8, {0.05, 0.5, 0.0}, true},
        {"behind us", 0.8, {-0.1, 0.5, 0.0}, false},
        // Out of the ball's reach: 1.2 m from it, farther than any type's kickable area.
        {"cannot kick the ball", 1.5, {0.3, 0.0, 0.0}, false},
        // 1.15 m from the ball: beyond the default type's reach, within the longer type's.
        {"default type, out of reach", 1.5, {0.35, 0.0, 0.0, 0, 0, 0}, false},
        {"longer type, in reach", 1.5, {0.35, 0.0, 0.0, 0, 0, 4}, true},
        {"type unknown: the longest reach is assumed", 1.5, {0.35, 0.0, 0.0}, true},
        {"default type, in reach", 1.5, {0.45, 0.0, 0.0, 0, 0, 0}, true},
        // A body not seen lately is taken to face along the line.
        {"facing us, seen last game time", 1.5, {0.8, 0.0, 180.0, 1}, false},
        {"facing us, seen two game times ago", 1.5, {0.8, 0.0, 180.0, 2}, true},
        {"body never seen", 1.5, {0.8, 0.0, 180.0, NEVER}, true},
        // Estimates we cannot trust name nobody.
        {"position three game times old", 1.5, {0.8, 0.0, 0.0, 0, 3}, true},
        {"position four game times old", 1.5, {0.8, 0.0, 0.0, 0, 4}, false},
        {"a ghost", 1.5, {0.8, 0.0, 0.0, 0, 0, -1, true}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto wm = makeWorld(c.ball_dist);
        PlayerObject& opp = wm->addPlayer(rcsc::RIGHT, 9, on_line(c.opp.along, c.opp.across), c.opp.pos_count);
        opp.setBody(AngleDeg(LINE_DIR + c.opp.body), c.opp.body_count);
        opp.setPlayerType(c.opp.type);
        if (c.opp.ghost) opp.setGhostCount(1);
        wm->rebuildLists();

        const PlayerObject* charged = rcsc::tackle_charged_opponent(*wm);
        EXPECT_EQ(charged != nullptr, c.charged);
        if (charged) {
            EXPECT_EQ(charged->unum(), 9);
        }
    }
}

TEST_F(TackleCharge, NamesTheOpponentChargedAmongOthers)
{
    // Nearest the ball an opponent facing us and a teammate with its back to us, neither
    // charged; the opponent between us and them, its back to us, is.
    auto wm = makeWorld(1.5);
    wm->addPlayer(rcsc::RIGHT, 10, on_line(1.2, 0.0)).setBody(AngleDeg(LINE_DIR + 180.0), 0);
    wm->addPlayer(rcsc::LEFT, 4, on_line(1.3, 0.1)).setBody(AngleDeg(LINE_DIR), 0);
    wm->addPlayer(rcsc::RIGHT, 8, on_line(0.7, -0.2)).setBody(AngleDeg(LINE_DIR), 0);
    wm->rebuildLists();
    ASSERT_EQ(wm->opponentsFromBall().front()->unum(), 10);

    const PlayerObject* charged = rcsc::tackle_charged_opponent(*wm);
    ASSERT_NE(charged, nullptr);
    EXPECT_EQ(charged->unum(), 8);

    // The referee calls no foul in the penalty shoot-out.
    rcsc::GameMode penalty;
    ASSERT_TRUE(penalty.update("penalty_taken_l", rcsc::GameTime(10, 0)));
    wm->setGameMode(penalty);
    EXPECT_EQ(rcsc::tackle_charged_opponent(*wm), nullptr);
}
