#pragma once
// A timed action that can be started, stopped, finished and released; the leaves of an action tree (ActSerial,
// ActParallel) and the base of the UI tween actions (UIActColor, UIActPosition, UIActScale).
//
// An act is idle, playing, finished (its finish callback called once per play) or released (callback and timer
// dropped). BeginPlay starts it once: at once without a delay, otherwise once the delay has passed in the world's
// scheduler (Stop cancels that wait). Acts run on the main thread, inside the world that was current when they
// were started, and must not outlive that world while a start is pending.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace engine
{
class World;
}

class Act
{
public:
    using OnFinishCallBack = std::function<void(Act& act)>;

    Act();
    virtual ~Act() = default;
    Act(const Act&) = delete;
    Act& operator=(const Act&) = delete;

    // The delayed start in the world's scheduler: where it waits and which call it is (0: none pending).
    struct Timer
    {
        engine::World* world = nullptr;
        uint64_t id = 0;
    };

    OnFinishCallBack m_finishCallBack;
    // Dropped by Stop and Release; the next delayed start makes a fresh one.
    std::optional<Timer> m_timer;
    float m_delayTime = 0.f; // seconds
    bool m_finish = false;
    bool m_release = false;

    void SetFinishCallBack(OnFinishCallBack callBack) { m_finishCallBack = std::move(callBack); }
    void SetDely(float delyTime) { m_delayTime = delyTime; }

    // Plays the act once: now when there is no delay, else after m_delayTime seconds of engine time.
    void BeginPlay();

    // Clears the finished and released marks.
    virtual void Play();
    // Cancels a pending delayed start.
    virtual void Stop();
    // Marks the act finished and calls the finish callback, once until the next Play.
    virtual void Finish();
    // Drops the callback and the timer and resets the delay.
    virtual void Release();

protected:
    // Lets callbacks reach this act only while it lives: an act may be freed while a scheduler call or a
    // child's finish still points at it.
    std::weak_ptr<Act*> Handle() const { return m_self; }

private:
    void CancelTimer();

    std::shared_ptr<Act*> m_self;
};
