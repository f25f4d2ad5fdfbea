// Action trees: serial and parallel lists of acts, timed on a hand-driven world (frames of 1/60 s).
#include "toolkit/Game/Core/Act.h"
#include "toolkit/Game/Core/ActParallel.h"
#include "toolkit/Game/Core/ActSerial.h"
#include "toolkit/Game/UI/UIActPosition.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{

// At this step a move of 0.2 s takes 12 frames, which the frame counts in the tests build on.
constexpr double kFrame = 1.0 / 60.0;

// A leaf the test finishes by hand; it writes what happens to it into a shared log.
class ProbeAct : public Act
{
public:
    // The log is held by reference, so it must outlive the act. Several probes share one log,
    // which puts their calls in a single order.
    ProbeAct(std::string name, std::vector<std::string>& log) : m_name(std::move(name)), m_log(log) {}
    void Play() override
    {
        Act::Play();
        m_log.push_back("play " + m_name);
    }
    // Writes an entry even when the act never played, so a test can see a list stopping children
    // it had not reached.
    void Stop() override
    {
        Act::Stop();
        m_log.push_back("stop " + m_name);
    }

private:
    std::string m_name;
    std::vector<std::string>& m_log;
};

// A move that notes the world time of its finish.
class TimedMove : public UIActPosition
{
public:
    TimedMove(std::string name, engine::RectTransform* rect, engine::Vector3 from, engine::Vector3 to,
              std::vector<std::pair<std::string, double>>& log)
        : UIActPosition(rect, from, to, 0.2f), m_name(std::move(name)), m_log(log)
    {}
    void Finish() override
    {
        // Checked before the base call, while m_finish still tells whether this play had already
        // ended, so a repeated Finish adds no second entry. Logging first also keeps the order
        // right when the base call makes a list start its next move.
        if (!m_finish)
            m_log.emplace_back(m_name, engine::World::Current()->time());
        UIActPosition::Finish();
    }

private:
    std::string m_name;
    std::vector<std::pair<std::string, double>>& m_log;
};

// A world with one movable object, and the records the acts write into. The world comes first
// because rect is created from it, and rect is a plain pointer to a component living there.
struct ActScene
{
    engine::World world;
    engine::RectTransform* rect = world.CreateGameObject("mover")->AddComponent<engine::RectTransform>();
    std::vector<std::pair<std::string, double>> finished;
    int listFinishes = 0;

    void Frames(int n)
    {
        for (int i = 0; i < n; ++i)
            world.Frame(kFrame);
    }
    std::shared_ptr<Act> Move(const std::string& name, engine::Vector3 from, engine::Vector3 to)
    {
        return std::make_shared<TimedMove>(name, rect, from, to, finished);
    }
    // Builds the same three moves for either kind of list. Each begins where the one before ends,
    // so a serial list travels without jumps and needs 36 frames (0.6 s), while a parallel list is
    // done after 12.
    template <typename List> std::shared_ptr<List> ThreeMoves()
    {
        auto list = std::make_shared<List>();
        list->AddChildAct(
            {Move("right", {0, 0}, {100, 0}), Move("up", {100, 0}, {100, 100}), Move("left", {100, 100}, {0, 100})});
        list->SetFinishCallBack([this](Act&) { ++listFinishes; });
        return list;
    }
    engine::Vector2 at() const { return rect->anchoredPosition(); }
};

// Positions come out of float arithmetic over many frames, so they are compared with a small
// tolerance.
void ExpectNear(engine::Vector2 got, engine::Vector2 want)
{
    EXPECT_NEAR(got.x, want.x, 0.01f);
    EXPECT_NEAR(got.y, want.y, 0.01f);
}

} // namespace

// Samples the path in the middle of each move, at frames 6, 18 and 30, then on both sides of the
// end, at frames 35 and 36.
TEST(ActSerial, ThreeMovesRunInTurnAndTheListEndsAfterTheirSum)
{
    ActScene s;
    auto serial = s.ThreeMoves<ActSerial>();
    serial->Play();
    ExpectNear(s.at(), {0, 0});
    s.Frames(6); // 0.1 s: halfway through the first move, the others not begun
    ExpectNear(s.at(), {50, 0});
    s.Frames(12); // 0.3 s
    ExpectNear(s.at(), {100, 50});
    s.Frames(12); // 0.5 s
    ExpectNear(s.at(), {50, 100});
    s.Frames(5); // one frame short of 0.6 s
    EXPECT_EQ(s.listFinishes, 0);
    s.Frames(1);
    EXPECT_EQ(s.listFinishes, 1);
    ExpectNear(s.at(), {0, 100});

    ASSERT_EQ(s.finished.size(), 3u);
    const char* order[] = {"right", "up", "left"};
    for (size_t i = 0; i < 3; ++i)
    {
        EXPECT_EQ(s.finished[i].first, order[i]);
        // The finish times must be 0.2, 0.4 and 0.6 s. A list that waited a frame before starting
        // the next child would drift by 1/60 s per step, far beyond the tolerance.
        EXPECT_NEAR(s.finished[i].second, 0.2 * static_cast<double>(i + 1), 1e-6) << "no frame lost between steps";
    }
    s.Frames(60);
    EXPECT_EQ(s.listFinishes, 1) << "finishes once";
    EXPECT_FALSE(serial->m_playing);
}

TEST(ActLists, StoppedBeforeTheEndCallNoFinishAndHoldStill)
{
    struct Case
    {
        const char* name;
        bool parallel;
        // At 15 frames the serial list is 3 frames into its second move, so one move is done. At 6
        // frames the parallel moves are halfway and none is done.
        int framesBeforeStop;
        size_t movesDone; // finished before the stop
    } cases[] = {{"serial, in its second move", false, 15, 1}, {"parallel, halfway", true, 6, 0}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ActScene s;
        std::shared_ptr<ActList> list;
        if (c.parallel)
            list = s.ThreeMoves<ActParallel>();
        else
            list = s.ThreeMoves<ActSerial>();
        list->Play();
        s.Frames(c.framesBeforeStop);
        list->Stop();
        const engine::Vector2 held = s.at();
        // Two seconds are far more than the moves had left, so a tween that survived the stop
        // would have moved the object or finished by now.
        s.Frames(120);
        EXPECT_EQ(s.listFinishes, 0);
        EXPECT_EQ(s.finished.size(), c.movesDone);
        ExpectNear(s.at(), held);
        EXPECT_FALSE(list->m_playing);
        EXPECT_EQ(s.world.tweens().Count(), 0u) << "no tween left running";
    }
}

// The expected log has no stop for a, which had already finished, but has one for c, which never
// played.
TEST(ActSerial, StopInTheSecondChildStopsItAndTheOnesAfter)
{
    std::vector<std::string> log;
    auto a = std::make_shared<ProbeAct>("a", log), b = std::make_shared<ProbeAct>("b", log),
         c = std::make_shared<ProbeAct>("c", log);
    ActSerial serial;
    serial.AddChildAct({a, b, c});
    int finishes = 0;
    serial.SetFinishCallBack([&](Act&) { ++finishes; });
    serial.Play();
    a->Finish();
    EXPECT_EQ(log, (std::vector<std::string>{"play a", "play b"})) << "a finish starts the next child at once";
    serial.Stop();
    EXPECT_EQ(log, (std::vector<std::string>{"play a", "play b", "stop b", "stop c"}));
    // Had the list reacted, c would have played and the log would hold a fifth entry.
    b->Finish(); // late: the list is stopped and must not move on
    EXPECT_EQ(finishes, 0);
    EXPECT_EQ(log.size(), 4u);
}

TEST(ActParallel, FinishesAfterEveryChildCountingEachOnce)
{
    std::vector<std::string> log;
    auto a = std::make_shared<ProbeAct>("a", log), b = std::make_shared<ProbeAct>("b", log);
    ActParallel parallel;
    parallel.AddChildAct({a, b});
    int finishes = 0;
    parallel.SetFinishCallBack([&](Act&) { ++finishes; });
    parallel.Play();
    EXPECT_EQ(log, (std::vector<std::string>{"play a", "play b"}));
    // Reports to the list directly, because the act's own Finish lets just one call per play
    // through. The list has two children, so counting reports instead of children would end it
    // here, with b still running.
    parallel.OnChildActFinishCallBack(a.get());
    parallel.OnChildActFinishCallBack(a.get());
    EXPECT_EQ(finishes, 0) << "a child finishing twice counts once";
    b->Finish();
    EXPECT_EQ(finishes, 1);
}

// The list keeps a record of the children that have finished. It must start afresh on each Play,
// or a later round would end too early or not at all.
TEST(ActParallel, PlayedAgainFinishesEveryTime)
{
    ActScene s;
    auto parallel = s.ThreeMoves<ActParallel>();
    for (int round = 1; round <= 3; ++round)
    {
        SCOPED_TRACE(round);
        parallel->Play();
        EXPECT_TRUE(parallel->m_playing);
        // The moves last 12 frames, so after 11 the round is still open and the count is that of
        // the rounds before.
        s.Frames(11);
        EXPECT_EQ(s.listFinishes, round - 1);
        s.Frames(1);
        EXPECT_EQ(s.listFinishes, round);
        EXPECT_FALSE(parallel->m_playing);
    }
}

TEST(ActLists, ReplayFromTheirOwnFinishCallback)
{
    // A list is no longer playing when its finish callback runs, so the callback may start it again.
    ActScene s;
    auto serial = s.ThreeMoves<ActSerial>();
    // Replaces the callback set by ThreeMoves, so a run counts once. The test on the count ends
    // the chain after the second run.
    serial->SetFinishCallBack([&](Act&) {
        if (++s.listFinishes < 2)
            serial->Play();
    });
    serial->Play();
    // 72 frames are exactly two runs of 36, so the replay must begin in the frame in which the
    // first run ends. Two runs of three moves give six finishes.
    s.Frames(72);
    EXPECT_EQ(s.listFinishes, 2);
    EXPECT_EQ(s.finished.size(), 6u);
}

// With no child to report back, Play itself has to end the list. Two lists played twice each make
// four finishes.
TEST(ActLists, EmptyListsFinishAtOnceAndCanPlayAgain)
{
    ActSerial serial;
    ActParallel parallel;
    int finishes = 0;
    // The casts give both pointers one type, without which the braced list could not be deduced.
    for (ActList* list : {static_cast<ActList*>(&serial), static_cast<ActList*>(&parallel)})
    {
        list->SetFinishCallBack([&](Act&) { ++finishes; });
        list->Play();
        EXPECT_FALSE(list->m_playing);
        list->Play();
    }
    EXPECT_EQ(finishes, 4);
}

// Adding and removing are refused while the list plays, in silence, and work again after Stop. The
// children are compared by pointer, so the same act added twice is kept once.
TEST(ActLists, ChildrenChangeOnlyWhileNotPlaying)
{
    std::vector<std::string> log;
    auto a = std::make_shared<ProbeAct>("a", log), b = std::make_shared<ProbeAct>("b", log);
    ActSerial serial;
    serial.AddChildAct(a);
    serial.AddChildAct(a);
    serial.AddChildAct(std::shared_ptr<Act>());
    ASSERT_EQ(serial.m_childAct.size(), 1u) << "no duplicates, no empty acts";

    serial.Play();
    serial.AddChildAct(b);
    serial.RemoveChildAct(a);
    EXPECT_EQ(serial.m_childAct, (std::vector<std::shared_ptr<Act>>{a})) << "refused while playing";

    serial.Stop();
    serial.AddChildAct(b);
    serial.RemoveChildAct(a);
    EXPECT_EQ(serial.m_childAct, (std::vector<std::shared_ptr<Act>>{b}));
}

// Release comes in the middle of a play here, so it must clear the record of finished children and
// the playing flag as well as the children themselves.
TEST(ActLists, ReleaseEmptiesTheListAndReleasesTheChildren)
{
    std::vector<std::string> log;
    auto a = std::make_shared<ProbeAct>("a", log);
    ActParallel parallel;
    parallel.AddChildAct(a);
    parallel.Play();
    parallel.Release();
    EXPECT_TRUE(parallel.m_childAct.empty());
    EXPECT_TRUE(parallel.m_finishChildAct.empty());
    EXPECT_FALSE(parallel.m_playing);
    EXPECT_TRUE(a->m_release);
    EXPECT_FALSE(a->m_finishCallBack) << "the child no longer reports to the list";
}

TEST(Act, ADelayedStartPlaysOnceAfterTheDelayUnlessStoppedOrReleased)
{
    engine::World world;
    std::vector<std::string> log;
    ProbeAct waits("waits", log), stopped("stopped", log), released("released", log), now("now", log);
    for (ProbeAct* act : {&waits, &stopped, &released})
    {
        // The delay has to be set before BeginPlay, which decides between starting now and
        // waiting.
        act->SetDely(0.5f);
        act->BeginPlay();
    }
    now.BeginPlay();
    EXPECT_EQ(log, (std::vector<std::string>{"play now"})) << "only the act without a delay starts at once";
    stopped.Stop();
    released.Release();
    // The delay of 0.5 s is 30 frames: after 29 nothing may have started, and the next frame
    // starts the one act still waiting.
    for (int i = 0; i < 29; ++i)
        world.Frame(kFrame);
    // The two entries are the play of now and the stop of stopped. Release writes none, so it does
    // not go through Stop.
    EXPECT_EQ(log.size(), 2u) << "stopped was logged, nothing played yet";
    world.Frame(kFrame);
    EXPECT_EQ(log, (std::vector<std::string>{"play now", "stop stopped", "play waits"}));
    for (int i = 0; i < 60; ++i)
        world.Frame(kFrame);
    EXPECT_EQ(log.size(), 3u) << "played once";
    EXPECT_EQ(released.m_delayTime, 0.f);
}

// The second Finish in a row is ignored because the act is already finished. Play opens it again,
// so the count goes from 1 to 2.
TEST(Act, FinishCallsTheCallbackOncePerPlay)
{
    std::vector<std::string> log;
    ProbeAct act("a", log);
    int calls = 0;
    const Act* seen = nullptr;
    act.SetFinishCallBack([&](Act& a) {
        ++calls;
        seen = &a;
    });
    act.Play();
    act.Finish();
    act.Finish();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(seen, &act);
    act.Play();
    act.Finish();
    EXPECT_EQ(calls, 2);
    // Release drops the callback for good: playing and finishing again still runs, but reports to
    // nobody.
    act.Release();
    act.Play();
    act.Finish();
    EXPECT_EQ(calls, 2) << "a released act has no callback";
}

// The test holds the child through its own shared pointer, so the child outlives the list, which
// goes at the end of the inner block while still playing. Finishing afterwards must complete the
// child without touching the list.
TEST(Act, AFreedListIsNotReachedByItsChildren)
{
    std::vector<std::string> log;
    auto child = std::make_shared<ProbeAct>("child", log);
    {
        ActSerial serial;
        serial.AddChildAct(child);
        serial.Play();
    }
    child->Finish(); // its callback still points at the freed list
    EXPECT_TRUE(child->m_finish);
}
