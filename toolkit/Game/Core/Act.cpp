#include "toolkit/Game/Core/Act.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"

Act::Act() : m_timer(Timer{}), m_self(std::make_shared<Act*>(this)) {}

void Act::BeginPlay()
{
    CancelTimer();
    engine::World* world = engine::World::Current();
    if (m_delayTime <= 0.f || world == nullptr)
    {
        if (m_delayTime > 0.f)
            engine::Log::Error("Act: no world to wait {} s in, playing at once", m_delayTime);
        Play();
        return;
    }
    // The call checks that it is still this act's pending start: a cancel made while the scheduler runs the
    // calls of this frame does not reach calls already taken out for running.
    auto pending = std::make_shared<uint64_t>(0);
    std::weak_ptr<Act*> self = m_self;
    *pending = world->scheduler().Add(nullptr, "Act", world->time() + m_delayTime, [self, pending] {
        auto act = self.lock();
        if (!act)
            return;
        Act& a = **act;
        if (!a.m_timer || a.m_timer->id != *pending)
            return;
        a.m_timer->id = 0;
        a.Play();
    });
    m_timer = Timer{world, *pending};
}

void Act::CancelTimer()
{
    if (!m_timer || m_timer->id == 0)
        return;
    // Only in the world it waits in: another world's scheduler numbers its calls independently.
    if (m_timer->world != nullptr && m_timer->world == engine::World::Current())
        m_timer->world->scheduler().Cancel(m_timer->id);
    m_timer->id = 0;
}

void Act::Play()
{
    m_finish = false;
    m_release = false;
}

void Act::Stop()
{
    if (m_timer && m_timer->id != 0)
    {
        CancelTimer();
        m_timer.reset();
    }
}

void Act::Finish()
{
    if (m_finish)
        return;
    m_finish = true;
    // A copy: the callback may release or replace this act's callback, or free the act itself.
    if (OnFinishCallBack callBack = m_finishCallBack)
        callBack(*this);
}

void Act::Release()
{
    if (m_release)
        return;
    CancelTimer();
    m_finishCallBack = nullptr;
    m_timer.reset();
    m_release = true;
    m_delayTime = 0.f;
}
