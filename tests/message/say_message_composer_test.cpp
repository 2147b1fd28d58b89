// Packing queued messages into one say: order kept, the size limit never exceeded, a message
// that does not fit (or cannot be encoded) dropped whole while later ones are still tried.
#include "hearing_fixture.h"

#include <rcsc/message/say_message_composer.h>
#include <rcsc/message/say_messages.h>

#include <memory>
#include <vector>

using namespace rcsc;

namespace {

using Queue = std::vector<std::unique_ptr<SayMessage>>;

// Wraps each raw pointer in a unique_ptr, so the Queue owns every message the helpers below
// allocate.
Queue queue(std::initializer_list<SayMessage*> messages)
{
    Queue q;
    for (SayMessage* m : messages) {
        q.emplace_back(m);
    }
    return q;
}

// The trailing numbers are encoded lengths; the expected header strings of the cases below follow
// from adding them against each limit.
SayMessage* ball() { return new BallMessage(Vector2D(10.0, -5.0), Vector2D(1.0, 0.5)); }           // 7
SayMessage* intercept() { return new InterceptMessage(true, 7, 3); }                               // 3
SayMessage* wait() { return new WaitRequestMessage(); }                                           // 1
SayMessage* pass() { return new PassMessage(9, Vector2D(30, 10), Vector2D(20, 5), Vector2D(2, 1)); }  // 10
SayMessage* dribble() { return new DribbleMessage(Vector2D(40, 0), 3); }                           // 5
SayMessage* broken() { return new OnePlayerMessage(0, Vector2D()); }                               // unencodable

}  // namespace

TEST(SayMessageComposer, PacksInOrderAndDropsWhatDoesNotFit)
{
    struct Case {
        const char* name;
        int limit;
        Queue messages;
        std::string headers;  // headers of the messages that made it, in order
    };
    std::vector<Case> cases;
    // Lengths from the helpers above: ball 7 plus intercept 3 fills a limit of 10 exactly, so in
    // the next case wait would make 11 and is dropped. Pass alone fills 10, so ball and wait after
    // it both drop. In the fourth case pass would make 17 and is dropped, yet intercept still fits
    // to reach 10.
    cases.push_back({"exactly full", 10, queue({ball(), intercept()}), "bi"});
    cases.push_back({"one too many", 10, queue({ball(), intercept(), wait()}), "bi"});
    cases.push_back({"full first message blocks the rest", 10, queue({pass(), ball(), wait()}), "P"});
    cases.push_back({"oversized skipped, later ones tried", 10, queue({ball(), pass(), intercept()}), "bi"});
    // The broken message is refused as unencodable, and the two 5-character dribbles then fill the
    // limit of 10.
    cases.push_back({"unencodable skipped", 10, queue({broken(), dribble(), dribble()}), "DD"});
    // With limit 5 the 7-character ball cannot fit, dribble fills 5 exactly, and wait would make
    // 6.
    cases.push_back({"smaller limit", 5, queue({ball(), dribble(), wait()}), "D"});
    cases.push_back({"larger limit", 20, queue({ball(), pass(), intercept()}), "bPi"});
    cases.push_back({"nothing fits", 0, queue({wait()}), ""});

    for (const Case& c : cases) {
        SayMessageComposer composer(c.limit);
        int added = 0;
        for (const auto& m : c.messages) {
            added += composer.add(*m) ? 1 : 0;
        }
        EXPECT_LE(composer.length(), c.limit) << c.name;
        EXPECT_EQ(added, static_cast<int>(c.headers.size())) << c.name;
        // Every refused message counts as dropped, whether it was too long or could not be
        // encoded.
        EXPECT_EQ(composer.dropped(), static_cast<int>(c.messages.size() - c.headers.size())) << c.name;

        // The text is the concatenation of the accepted messages' own encodings, in order.
        std::string expected;
        // Walks the queue and takes each message whose header is the next accepted one. The cases
        // keep a refused message from sharing the header expected next; for example the broken
        // message comes ahead of "DD" under its own header.
        std::size_t next = 0;
        for (const auto& m : c.messages) {
            if (next < c.headers.size() && m->header() == c.headers[next]) {
                m->appendTo(expected);
                ++next;
            }
        }
        EXPECT_EQ(composer.text(), expected) << c.name;
        // The static compose over the whole queue must give the same text as adding the messages
        // one by one.
        EXPECT_EQ(SayMessageComposer::compose(c.messages, c.limit), expected) << c.name;
    }
}

TEST(SayMessageComposer, ComposedSayIsHeardAsEachMessage)
{
    Queue q = queue({intercept(), ball()});
    q.emplace_back(nullptr);  // compose() skips empty slots
    q.emplace_back(wait());
    // Without a limit the composer behaves as the default one in the last test: intercept 3 plus
    // ball 7 makes 10, the null slot adds nothing, and the 1-character wait would make 11.
    const std::string text = SayMessageComposer::compose(q);
    ASSERT_EQ(text.size(), 10u);

    Hearing h;
    EXPECT_EQ(h.hear(text), 2);  // the wait request did not fit
    ASSERT_EQ(h.memory->intercept().size(), 1u);
    EXPECT_EQ(h.memory->intercept().front().unum_, 7);
    ASSERT_EQ(h.memory->ball().size(), 1u);
    // The tolerance is half the 0.1 step the ball position is sent with.
    EXPECT_NEAR(h.memory->ball().front().pos_.x, 10.0, 0.05 + 1e-9);
    EXPECT_TRUE(h.memory->waitRequest().empty());
}

TEST(SayMessageComposer, ClearStartsOver)
{
    SayMessageComposer composer;
    std::unique_ptr<SayMessage> p(pass());
    std::unique_ptr<SayMessage> w(wait());
    EXPECT_TRUE(composer.add(*p));
    EXPECT_FALSE(composer.add(*w));
    // The 10-character pass leaves no room, so even the 1-character wait is refused and counted as
    // dropped.
    EXPECT_EQ(composer.room(), 0);
    // clear resets both the text and the dropped count, so the refused wait now fits.
    composer.clear();
    EXPECT_EQ(composer.length(), 0);
    EXPECT_EQ(composer.dropped(), 0);
    EXPECT_TRUE(composer.add(*w));
    EXPECT_EQ(composer.text(), "w");
}
